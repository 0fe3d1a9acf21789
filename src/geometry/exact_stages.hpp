// SPDX-FileCopyrightText: 2026 The segment-intersection developers
// SPDX-License-Identifier: MIT

// The stages of the exact answers, each usable on its own (the tests force
// each one on every input): the filter, which decides the sign of the exact
// cross product from the rule's own rounded terms when their error cannot
// reach it; the sign from the differences, when those are exact; and the
// sign from the coordinates, always exact. Nothing here assumes a rounding
// mode: every bound holds under each of the four, and the two last stages
// use no floating point beyond taking the doubles apart.
//
// The cross product is that of (point - start) and (end - start),
// (px - sx)(ey - sy) - (py - sy)(ex - sx), whose sign is +1 when the point
// is to the right of the directed segment (y axis up) and -1 to the left,
// as orientation() says.
//
// The records and constants are shared; the functions are internal to each
// file that includes them (an unnamed namespace), so that the library's
// files, compiled for every rounding mode, keep their own copies, which no
// copy from another file or from a test can replace at link time. The
// tests reach the library's own stages through stage_entries.hpp.
// docs/arithmetic.md derives the bounds and tells how the stages reach an
// exact answer.
#pragma once

#include "geometry/floating_point_conditions.hpp"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include <segment-intersection/segment.hpp>

#include "geometry/points.hpp"
#include "geometry/rule.hpp"

namespace segment_intersection::stages {

// ---- What the stages answer, and with what ----

// What a stage says of the sign of the cross product: the sign, or that it
// cannot tell, or, past the filter, that a coordinate is a NaN or an
// infinity. Not an int, so that no sentinel can be read as a side: sign()
// reads a decided one.
enum class Side : signed char {
  negative = -1,
  zero = 0,
  positive = +1,
  undecided = 2,
  not_finite = 3,
};

// The filter's range and bound (derived in docs/arithmetic.md): the four
// differences' magnitudes, added as doubles, at most 2^1022, so that none
// overflowed in any mode; and the cross terms' magnitudes, added, from
// 2^-900 to 2^1020, so that neither term nor their sum was rounded to the
// largest double or to infinity, and a product among the subnormals is off
// by a negligible part of the bound.
//   - FilteredSidesAreExact (proven): there, in every rounding mode, when
//     |a - b| > C1 (|a| + |b|) as doubles compute it, C1 = 6u + 128u^2 (u =
//     2^-53), a - b has the sign of the exact cross product; 6u is not
//     enough, and the range's limits are what the proof assumes.
constexpr double kLargestDifferences = 0x1p1022;
constexpr double kSmallestTerms = 0x1p-900;
constexpr double kLargestTerms = 0x1p1020;
constexpr double kSideBound = 0x1.8000000000010p-51;

// An exact value as a sign, an integer below 2^64 and a power of two:
// (negative ? -1 : 1) * significand * 2^exponent. decompose() gives a
// finite non-zero double an integer from 2^52 to below 2^53 (a subnormal's
// shifted up, its exponent down to -1126), and zero an integer of zero.
struct Decomposed {
  std::uint64_t significand;
  int exponent;
  bool negative;
};

// The exact product of two integers below 2^64: high * 2^64 + low.
struct Wide {
  std::uint64_t high;
  std::uint64_t low;
};

// One term of a sum: the product of two finite doubles, added or taken
// away.
struct Product {
  double x;
  double y;
  bool subtracted;
};

// A term multiplied out: its sign (-1, 0 or +1), its product of integers
// (below 2^128), the power of two it is scaled by, and the place of its
// leading bit, floor(log2 |term|).
struct Term {
  int sign;
  Wide product;
  int exponent;
  int leading;
};

// The fixed-point accumulators of the last stage. A term of two decomposed
// doubles weighs at least 2^(2 * -1126) and, its 106 bits included, less
// than 2^(2 * 971 + 106), 971 being the exponent of the largest double's
// 53-bit significand; bit 0 weighs the least, and a sum of six needs 3
// bits more than its largest term.
constexpr int kLeastSignificandExponent =
    std::numeric_limits<double>::min_exponent - 2 * std::numeric_limits<double>::digits + 1;
constexpr int kLargestSignificandExponent =
    std::numeric_limits<double>::max_exponent - std::numeric_limits<double>::digits;
constexpr int kLeastExponent = 2 * kLeastSignificandExponent;
constexpr int kTermBits = 2 * std::numeric_limits<double>::digits;
constexpr int kSumBits = 3;
constexpr int kWords = 68;
static_assert(kLeastSignificandExponent == -1126 && kLargestSignificandExponent == 971,
              "the exponents of binary64's significands");
static_assert((2 * kLargestSignificandExponent - kLeastExponent + kTermBits + kSumBits) / 64 <
                  kWords,
              "the accumulators hold the highest word a sum of six terms reaches");
static_assert((2 * kLargestSignificandExponent - kLeastExponent + kTermBits + kSumBits) / 64 ==
                  kWords - 1,
              "the accumulators have no word that no sum reaches");

// The accumulators: the words a sum reaches, and one above them, which a
// term's three words may reach with a zero.
using Words = std::array<std::uint64_t, kWords + 1>;

namespace {

// The side of a sign, -1, 0 or +1, and the sign of a decided side.
constexpr Side side_of(int sign) { return static_cast<Side>(sign); }

constexpr int sign(Side decided_side) { return static_cast<int>(decided_side); }

// ---- Stage 1: the filter ----

inline bool differences_in_range(const rule::Terms& t) {
  return std::fabs(t.dx1) + std::fabs(t.dy1) + std::fabs(t.dx2) + std::fabs(t.dy2) <=
         kLargestDifferences;
}

// The exact side, from the rule's own terms, or undecided. A NaN or an
// infinity among the coordinates fails the comparisons, and is undecided.
inline Side filtered_side(const rule::Terms& t) {
  const double terms = std::fabs(t.a) + std::fabs(t.b);
  const double difference = t.a - t.b;
  const double bound = kSideBound * terms;
  // Every condition is worked out and they are combined without branches,
  // so that only the outcome is branched on: where the range fails or the
  // terms are close varies from call to call, the outcome much less.
  const auto differences_fit = static_cast<unsigned>(differences_in_range(t));
  const unsigned in_range = differences_fit & static_cast<unsigned>(terms <= kLargestTerms) &
                            static_cast<unsigned>(terms >= kSmallestTerms);
  const int side = static_cast<int>(difference > bound) - static_cast<int>(-difference > bound);
  if ((in_range & static_cast<unsigned>(side != 0)) != 0) {
    return side_of(side);
  }
  // Both terms zero, each from a zero difference (which is zero only for
  // equal coordinates): then the exact cross product is zero. Tiny terms
  // otherwise may have underflowed.
  const unsigned a_is_zero = static_cast<unsigned>(t.dx2 == 0) | static_cast<unsigned>(t.dy1 == 0);
  const unsigned b_is_zero = static_cast<unsigned>(t.dy2 == 0) | static_cast<unsigned>(t.dx1 == 0);
  if ((differences_fit & a_is_zero & b_is_zero) != 0) {
    return Side::zero;
  }
  return Side::undecided;
}

// ---- Exact sums of products, in integers ----

constexpr std::uint64_t kHiddenBit = std::uint64_t{1} << 52U;

// The bits of a double.
inline std::uint64_t bits_of(double v) {
  std::uint64_t bits = 0;
  std::memcpy(&bits, &v, sizeof bits);
  return bits;
}

// The number of bits of a value: 0 for 0, else floor(log2 v) + 1.
inline int bit_length(std::uint64_t v) {
#if defined(__GNUC__) || defined(__clang__)
  return v == 0 ? 0 : 64 - __builtin_clzll(v);
#else
  int bits = 0;
  for (unsigned step = 32; step != 0; step >>= 1U) {
    const bool above = (v >> step) != 0;
    v = above ? v >> step : v;
    bits += above ? static_cast<int>(step) : 0;
  }
  return bits + static_cast<int>(v);
#endif
}

inline Decomposed decompose(double v) {
  std::uint64_t bits = 0;
  static_assert(sizeof bits == sizeof v, "double is 64 bits");
  std::memcpy(&bits, &v, sizeof bits);
  const bool negative = (bits >> 63U) != 0;
  const auto biased = static_cast<int>((bits >> 52U) & 0x7FFU);
  std::uint64_t significand = bits & (kHiddenBit - 1);
  if (biased != 0) {
    return {significand | kHiddenBit, biased - 1075, negative};
  }
  if (significand == 0) {
    return {0, -1074, negative};
  }
  // A subnormal's bits moved up at once to where a normal double's are.
  const int shift = 53 - bit_length(significand);
  return {significand << static_cast<unsigned>(shift), -1074 - shift, negative};
}

inline Wide multiply(std::uint64_t a, std::uint64_t b) {
#if defined(__SIZEOF_INT128__)
  __extension__ using Product128 = unsigned __int128;
  const Product128 product = static_cast<Product128>(a) * b;
  return {static_cast<std::uint64_t>(product >> 64U), static_cast<std::uint64_t>(product)};
#else
  // In four products of halves where the compiler has no 128-bit integers.
  constexpr std::uint64_t kHalf = 0xFFFFFFFFU;
  const std::uint64_t a_low = a & kHalf;
  const std::uint64_t a_high = a >> 32U;
  const std::uint64_t b_low = b & kHalf;
  const std::uint64_t b_high = b >> 32U;
  const std::uint64_t low_low = a_low * b_low;
  const std::uint64_t low_high = a_low * b_high;
  const std::uint64_t high_low = a_high * b_low;
  const std::uint64_t middle = (low_low >> 32U) + (low_high & kHalf) + (high_low & kHalf);
  return {a_high * b_high + (low_high >> 32U) + (high_low >> 32U) + (middle >> 32U),
          (low_low & kHalf) | (middle << 32U)};
#endif
}

// The product of two exact values, each an integer below 2^64 times a power
// of two (a decomposed double's is below 2^53, an integer difference's
// below 2^63 + 2^53).
inline Term term_of(const Decomposed& x, const Decomposed& y, bool subtracted) {
  if (x.significand == 0 || y.significand == 0) {
    return {0, {0, 0}, 0, 0};
  }
  const Wide product = multiply(x.significand, y.significand);
  const int exponent = x.exponent + y.exponent;
  const bool negative = subtracted != (x.negative != y.negative);
  const int bits = product.high != 0 ? 64 + bit_length(product.high) : bit_length(product.low);
  return {negative ? -1 : +1, product, exponent, exponent + bits - 1};
}

// The product of two finite doubles.
inline Term term_of(const Product& p) {
  return term_of(decompose(p.x), decompose(p.y), p.subtracted);
}

// Adds a term's significand product, times 2^(bit + kLeastExponent): its
// three words with the carries between them, then a carry out of the third
// carried on. The third lies at most one word above the highest a sum
// reaches, and a sum never carries past that.
inline void add_shifted(Words& words, const Wide& p, int bit) {
  const auto word = static_cast<std::size_t>(bit / 64);
  const auto shift = static_cast<unsigned>(bit % 64);
  const std::array<std::uint64_t, 3> parts{
      p.low << shift, shift == 0 ? p.high : (p.low >> (64U - shift)) | (p.high << shift),
      shift == 0 ? 0 : p.high >> (64U - shift)};
  std::uint64_t carry = 0;
  for (std::size_t k = 0; k < parts.size(); ++k) {
    const std::uint64_t before = words[word + k];
    const std::uint64_t part = parts[k] + carry;
    const std::uint64_t sum = before + part;
    // At most one of the two wraps: a part that wrapped is zero.
    carry = static_cast<std::uint64_t>(part < carry) + static_cast<std::uint64_t>(sum < before);
    words[word + k] = sum;
  }
  for (std::size_t i = word + parts.size(); carry != 0; ++i) {
    words[i] += 1;
    carry = words[i] == 0 ? 1 : 0;
  }
}

// The exact sign of a sum of terms: the terms added in two fixed-point
// accumulators, those with a plus sign and those with a minus, so that every
// carry runs one way, and the two compared from the top. Only the words
// the terms reach are cleared and read.
template <std::size_t N>
int sign_by_accumulating(const std::array<Term, N>& terms) {
  int lowest = 1 << 30;
  int highest = -1;
  for (const Term& t : terms) {
    if (t.sign != 0) {
      const int bit = t.exponent - kLeastExponent;
      lowest = bit < lowest ? bit : lowest;
      highest = bit > highest ? bit : highest;
    }
  }
  if (highest < 0) {
    return 0;
  }
  const int low = lowest / 64;
  const int high = (highest + kTermBits + kSumBits) / 64;
  Words added;
  Words taken;
  for (int i = low; i <= high + 1; ++i) {
    added[static_cast<std::size_t>(i)] = 0;
    taken[static_cast<std::size_t>(i)] = 0;
  }
  for (const Term& t : terms) {
    if (t.sign != 0) {
      add_shifted(t.sign > 0 ? added : taken, t.product, t.exponent - kLeastExponent);
    }
  }
  for (int i = high; i >= low; --i) {
    const std::uint64_t plus = added[static_cast<std::size_t>(i)];
    const std::uint64_t minus = taken[static_cast<std::size_t>(i)];
    if (plus != minus) {
      return plus > minus ? +1 : -1;
    }
  }
  return 0;
}

// The exact sign of a sum of products of finite doubles: no rounding, no
// overflow and no underflow, whatever their magnitudes. A term's leading
// bit lies 104 or 105 places above the sum of its factors' exponents; when
// the largest such sum is 5 or more above every other, its term outweighs
// the five others together (each below 2^(leading + 1)) and decides alone,
// before anything is multiplied. Otherwise the terms are taken from the
// largest down (see sign_from_the_top()).
template <std::size_t N>
int sign_of_sum(const std::array<Product, N>& products);

// The exact sign of p - q for two terms: their signs, then the places of
// their leading bits, then their products aligned, which the equal leading
// bits keep within 128 bits.
inline int sign_of_difference(const Term& p, const Term& q) {
  if (p.sign != q.sign) {
    return p.sign > q.sign ? +1 : -1;
  }
  if (p.sign == 0) {
    return 0;
  }
  int larger = 0;
  if (p.leading != q.leading) {
    larger = p.leading > q.leading ? +1 : -1;
  } else {
    const auto shifted = [](const Wide& w, int by) {
      const auto k = static_cast<unsigned>(by);
      if (k == 0) {
        return w;
      }
      if (k >= 64) {
        return Wide{w.low << (k - 64), 0};
      }
      return Wide{(w.high << k) | (w.low >> (64U - k)), w.low << k};
    };
    const Wide a = shifted(p.product, p.exponent > q.exponent ? p.exponent - q.exponent : 0);
    const Wide b = shifted(q.product, q.exponent > p.exponent ? q.exponent - p.exponent : 0);
    if (a.high != b.high) {
      larger = a.high > b.high ? +1 : -1;
    } else if (a.low != b.low) {
      larger = a.low > b.low ? +1 : -1;
    }
  }
  return p.sign > 0 ? larger : -larger;
}

// The exact sign of a sum of at most six products of decomposed doubles,
// from the largest terms down. Each nonzero term is M 2^e, e its exponent
// (the sum of its factors'), 2^104 <= M < 2^106. One whose exponent is 5
// above every other's outweighs the others together and decides alone.
// Otherwise, the sum of the two of largest exponent, e1 and e2, is a
// multiple of 2^min(e1, e2); the others, at most four, each below
// 2^(e3 + 106), e3 the largest of their exponents, are together below
// 2^(e3 + 108). Where min(e1, e2) >= e3 + 108, then, the two decide,
// unless their sum is zero, and then the others do, in the same way.
// Where neither holds, the terms are accumulated. Only the terms asked
// about are multiplied out.
constexpr int kTwoTermsGap = 108;

template <std::size_t N>
int sign_from_the_top(const std::array<Decomposed, N>& xs, const std::array<Decomposed, N>& ys,
                      const std::array<Product, N>& products) {
  static_assert(N <= 6, "at most four terms below the two largest");
  constexpr int kNone = -(1 << 30);  // a zero term's, or one taken already
  std::array<int, N> exponents{};
  for (std::size_t i = 0; i < N; ++i) {
    const bool zero = xs[i].significand == 0 || ys[i].significand == 0;
    exponents[i] = zero ? kNone : xs[i].exponent + ys[i].exponent;
  }
  const auto term = [&](std::size_t i) {
    return exponents[i] == kNone ? Term{0, {0, 0}, 0, 0}
                                 : term_of(xs[i], ys[i], products[i].subtracted);
  };
  for (;;) {
    // Selections rather than branches: which term is the largest so far
    // is as good as random.
    std::size_t top = 0;
    std::size_t second = 0;
    int top_exponent = kNone;
    int second_exponent = kNone;
    for (std::size_t i = 0; i < N; ++i) {
      const int e = exponents[i];
      const bool above_top = e > top_exponent;
      const bool above_second = e > second_exponent;
      second = above_top ? top : (above_second ? i : second);
      second_exponent = above_top ? top_exponent : (above_second ? e : second_exponent);
      top = above_top ? i : top;
      top_exponent = above_top ? e : top_exponent;
    }
    if (top_exponent == kNone) {
      return 0;
    }
    if (second_exponent == kNone || top_exponent >= second_exponent + 5) {
      const bool negative = products[top].subtracted != (xs[top].negative != ys[top].negative);
      return negative ? -1 : +1;
    }
    bool two_decide = true;
    for (std::size_t i = 0; i < N; ++i) {
      two_decide =
          two_decide && (i == top || i == second || exponents[i] <= second_exponent - kTwoTermsGap);
    }
    if (!two_decide) {
      std::array<Term, N> terms;
      for (std::size_t i = 0; i < N; ++i) {
        terms[i] = term(i);
      }
      return sign_by_accumulating(terms);
    }
    Term negated = term(second);
    negated.sign = -negated.sign;
    const int two = sign_of_difference(term(top), negated);
    if (two != 0) {
      return two;
    }
    exponents[top] = kNone;
    exponents[second] = kNone;
  }
}

// The shortcut of sign_of_sum() from the doubles' bits alone, for factors
// that are all normal doubles: their binades (floor(log2 |v|), the biased
// exponent less 1023) are the exponents decompose() gives, plus 52 each,
// so that the same gap of 5 decides. 0 when it cannot tell (a zero or a
// subnormal factor, or no term outweighs the others).
template <std::size_t N>
int sign_by_binades(const std::array<Product, N>& products) {
  unsigned normal = 1;
  int top = -(1 << 30);
  int second = -(1 << 30);
  bool top_negative = false;
  for (const Product& p : products) {
    const std::uint64_t x = bits_of(p.x);
    const std::uint64_t y = bits_of(p.y);
    const auto x_biased = static_cast<int>((x >> 52U) & 0x7FFU);
    const auto y_biased = static_cast<int>((y >> 52U) & 0x7FFU);
    normal &= static_cast<unsigned>(x_biased != 0) & static_cast<unsigned>(y_biased != 0);
    const int exponent = x_biased + y_biased;
    const bool negative = p.subtracted != (((x ^ y) >> 63U) != 0);
    if (exponent > top) {
      second = top;
      top = exponent;
      top_negative = negative;
    } else if (exponent > second) {
      second = exponent;
    }
  }
  if (normal == 0 || top < second + 5) {
    return 0;
  }
  return top_negative ? -1 : +1;
}

template <std::size_t N>
int sign_of_sum(const std::array<Product, N>& products) {
  const int by_binades = sign_by_binades(products);
  if (by_binades != 0) {
    return by_binades;
  }
  std::array<Decomposed, N> xs;
  std::array<Decomposed, N> ys;
  for (std::size_t i = 0; i < N; ++i) {
    xs[i] = decompose(products[i].x);
    ys[i] = decompose(products[i].y);
  }
  return sign_from_the_top(xs, ys, products);
}

// ---- Stage 2: the sign from exact differences ----

// Whether d, the difference x - y as rounded in the current mode, is the
// exact difference.
//   - ExactDifferencesAreRecognised (proven): for finite doubles, in each
//     of the four modes, d + y == x and x - d == y, each rounded in that
//     mode, only when d is exact; and always when it is, since exact
//     results round to themselves.
inline bool difference_is_exact(double x, double y, double d) {
  return (static_cast<unsigned>(d + y == x) & static_cast<unsigned>(x - d == y)) != 0U;
}

// All four, each check made (one branch for all of them).
inline bool differences_exact(const Point& start, const Point& end, const Point& point,
                              const rule::Terms& t) {
  unsigned exact = 1;
  exact &= static_cast<unsigned>(difference_is_exact(end.x, start.x, t.dx1));
  exact &= static_cast<unsigned>(difference_is_exact(end.y, start.y, t.dy1));
  exact &= static_cast<unsigned>(difference_is_exact(point.x, start.x, t.dx2));
  exact &= static_cast<unsigned>(difference_is_exact(point.y, start.y, t.dy2));
  return exact != 0;
}

// Whether each of four doubles has at most 26 significant bits: the low 27
// bits of its stored fraction are zero. A product of two such has at most
// 52, and is exact unless it overflows or falls below the normal doubles.

inline bool all_short(double a, double b, double c, double d) {
  constexpr std::uint64_t kLowBits = (std::uint64_t{1} << 27U) - 1;
  return ((bits_of(a) | bits_of(b) | bits_of(c) | bits_of(d)) & kLowBits) == 0;
}

// The product of two short doubles as a term: their significands without
// the 27 low zero bits, from 2^25 to below 2^26, make a product of 51 or 52
// bits, which one 64-bit multiplication gives and bit 51 tells.
inline Term short_term(double x, double y) {
  const Decomposed a = decompose(x);
  const Decomposed b = decompose(y);
  if (a.significand == 0 || b.significand == 0) {
    return {0, {0, 0}, 0, 0};
  }
  const std::uint64_t product = (a.significand >> 27U) * (b.significand >> 27U);
  const int exponent = a.exponent + b.exponent + 54;
  return {a.negative != b.negative ? -1 : +1,
          {0, product},
          exponent,
          exponent + 50 + static_cast<int>(product >> 51U)};
}

// The exact side, from dx2 * dy1 - dy2 * dx1, for differences that are
// exact: rounding is monotone in every mode, so cross terms that differ
// once rounded differ the same way exactly. Equal ones are multiplied out,
// in one 64-bit multiplication each when the differences are short.
inline Side side_from_differences(const rule::Terms& t) {
  if (t.a != t.b) {
    return t.a > t.b ? Side::positive : Side::negative;
  }
  if (all_short(t.dx2, t.dy1, t.dy2, t.dx1)) {
    return side_of(sign_of_difference(short_term(t.dx2, t.dy1), short_term(t.dy2, t.dx1)));
  }
  return side_of(
      sign_of_difference(term_of({t.dx2, t.dy1, false}), term_of({t.dy2, t.dx1, false})));
}

// Whether p, the rounded product of two short doubles x and y, is their
// exact product: the exact one has at most 52 significant bits, so it is a
// double unless it lies below the normal doubles or beyond the largest. A
// rounded product beyond the smallest normal double and below the largest
// comes from an exact one in that range (rounding moves a value no further
// than the next double), and zero is exact from a zero factor only.
inline bool short_product_exact(double p, double x, double y) {
  const double magnitude = std::fabs(p);
  const unsigned normal = static_cast<unsigned>(magnitude > std::numeric_limits<double>::min()) &
                          static_cast<unsigned>(magnitude < std::numeric_limits<double>::max());
  const unsigned zero = static_cast<unsigned>(p == 0) &
                        (static_cast<unsigned>(x == 0) | static_cast<unsigned>(y == 0));
  return (normal | zero) != 0;
}

// The exact side for exact and short differences, undecided for others: a
// shortcut of side_from_differences for the commonest case the filter
// leaves, points on one line through small integers of any scale and their
// neighbours. Their cross terms are then exact too, and compared as they
// are, but where a product fell below the normal doubles or beyond the
// largest.
inline Side side_from_short_differences(const Point& start, const Point& end, const Point& point,
                                        const rule::Terms& t) {
  const unsigned usable = static_cast<unsigned>(differences_exact(start, end, point, t)) &
                          static_cast<unsigned>(all_short(t.dx2, t.dy1, t.dy2, t.dx1));
  if (usable == 0) {
    return Side::undecided;
  }
  const unsigned products_exact = static_cast<unsigned>(short_product_exact(t.a, t.dx2, t.dy1)) &
                                  static_cast<unsigned>(short_product_exact(t.b, t.dy2, t.dx1));
  if (products_exact != 0) {
    return side_of(static_cast<int>(t.a > t.b) - static_cast<int>(t.a < t.b));
  }
  return side_of(sign_of_difference(short_term(t.dx2, t.dy1), short_term(t.dy2, t.dx1)));
}

// ---- Stage 2b: the sign from differences taken exactly in integers ----

// The exact difference x - y as a value of Decomposed's form, when the two
// exponents are within 10 of each other (or either is zero); false
// otherwise. Its integer is below 2^63 + 2^53: a significand below 2^53
// shifted by 10 places, plus one below 2^53 when the signs differ.
inline bool integer_difference(double x, double y, Decomposed& difference) {
  const Decomposed a = decompose(x);
  const Decomposed b = decompose(y);
  if (b.significand == 0) {
    difference = a;
    return true;
  }
  if (a.significand == 0) {
    difference = {b.significand, b.exponent, !b.negative};
    return true;
  }
  const int gap = a.exponent - b.exponent;
  if (gap > 10 || gap < -10) {
    return false;
  }
  const std::uint64_t a_aligned =
      gap > 0 ? a.significand << static_cast<unsigned>(gap) : a.significand;
  const std::uint64_t b_aligned =
      gap < 0 ? b.significand << static_cast<unsigned>(-gap) : b.significand;
  const int exponent = gap > 0 ? b.exponent : a.exponent;
  // x - y = (+-a_aligned) - (+-b_aligned), times 2^exponent.
  if (a.negative != b.negative) {
    difference = {a_aligned + b_aligned, exponent, a.negative};
  } else if (a_aligned >= b_aligned) {
    difference = {a_aligned - b_aligned, exponent, a.negative};
  } else {
    difference = {b_aligned - a_aligned, exponent, !a.negative};
  }
  return true;
}

// The exact side from the four differences taken in integers, or undecided
// when a pair of coordinates is too far apart.
inline Side side_from_integer_differences(const Point& start, const Point& end,
                                          const Point& point) {
  Decomposed dx1{};
  Decomposed dy1{};
  Decomposed dx2{};
  Decomposed dy2{};
  // The point's differences first: a point of a magnitude far from the
  // segment's is what refuses most often.
  if (!integer_difference(point.x, start.x, dx2) || !integer_difference(point.y, start.y, dy2) ||
      !integer_difference(end.x, start.x, dx1) || !integer_difference(end.y, start.y, dy1)) {
    return Side::undecided;
  }
  return side_of(sign_of_difference(term_of(dx2, dy1, false), term_of(dy2, dx1, false)));
}

// ---- Stage 3: the sign from the coordinates ----

// The cross product multiplied out: the products sx * sy cancel, and six
// products of coordinates are left. Exact for every finite double.
inline std::array<Product, 6> coordinate_products(const Point& start, const Point& end,
                                                  const Point& point) {
  return {{
      {point.x, end.y, false},
      {point.x, start.y, true},
      {start.x, end.y, true},
      {point.y, end.x, true},
      {point.y, start.x, false},
      {start.y, end.x, false},
  }};
}

inline Side side_from_coordinates(const Point& start, const Point& end, const Point& point) {
  return side_of(sign_of_sum(coordinate_products(start, end, point)));
}

// The same without the shortcut of a term that outweighs the others: every
// term accumulated, which the tests force on every input.
inline Side side_from_coordinates_accumulated(const Point& start, const Point& end,
                                              const Point& point) {
  const std::array<Product, 6> products = coordinate_products(start, end, point);
  std::array<Term, 6> terms{};
  for (std::size_t i = 0; i < terms.size(); ++i) {
    terms[i] = term_of(products[i]);
  }
  return side_of(sign_by_accumulating(terms));
}

// ---- Stage 1b: the sign on one fixed-point grid ----

// Each axis's coordinates of a few points, as integers on one grid: v is
// the integer v * 2^shift, below 2^62 in magnitude, for the shift that puts
// the largest there. When they all are, every difference of two is an
// exact 64-bit integer and every cross product of differences an exact
// 128-bit one, whose sign is the exact side.

// One axis's grid.
struct AxisGrid {
  int shift;  // v is the integer v * 2^shift
};

struct Grid {
  AxisGrid x;
  AxisGrid y;
};

// floor(log2 m) of a finite positive double, from its bits: its biased
// exponent less 1023, or, for a subnormal, the place of its leading bit.
inline int floor_log2(std::uint64_t bits) {
  const auto biased = static_cast<int>((bits >> 52U) & 0x7FFU);
  if (biased != 0) {
    return biased - 1023;
  }
  return bit_length(bits & (kHiddenBit - 1)) - 1075;
}

// Whether v, finite, lies on the grid, given |v| * 2^shift < 2^62, and its
// integer v * 2^shift there: v's significand moved by the shift, on the
// grid where no bit of it is moved out below. Integers alone: nothing is
// rounded, in any mode.
//   - GridValuesAreExact (tested): a coordinate this accepts is exactly
//     its integer times 2^-shift, and one it refuses is not an integer
//     there, at every scale, for subnormals, zeros and the largest doubles.
//   - GridProductsFit (proven): for integers below 2^62 in magnitude, each
//     difference lies below 2^63, each product of two differences below
//     2^126, and a difference of two such products below 2^127.
inline bool on_grid(double v, const AxisGrid& grid, std::int64_t& integer) {
  const std::uint64_t bits = bits_of(v);
  const auto biased = static_cast<int>((bits >> 52U) & 0x7FFU);
  const std::uint64_t significand = (bits & (kHiddenBit - 1)) | (biased != 0 ? kHiddenBit : 0);
  // v is the significand times 2^(its lowest bit's exponent); on the grid
  // it is the significand times 2^moved, below 2^62 as the largest
  // magnitude is there, so that no bit is moved out above.
  const int moved = (biased != 0 ? biased : 1) - 1075 + grid.shift;
  std::uint64_t magnitude = 0;
  bool whole = true;
  if (moved >= 0) {
    magnitude = significand << static_cast<unsigned>(moved);
  } else if (moved > -64) {
    const auto right = static_cast<unsigned>(-moved);
    magnitude = significand >> right;
    whole = (significand & ((std::uint64_t{1} << right) - 1)) == 0;
  } else {
    whole = significand == 0;
  }
  const auto value = static_cast<std::int64_t>(magnitude);
  integer = (bits >> 63U) != 0 ? -value : value;
  return whole;
}

// One axis's grid for N coordinates, and their integers, when each is
// finite and all lie on the grid that puts the largest magnitude below
// 2^62. A finite double's magnitude orders as its bits do.
template <std::size_t N>
inline bool axis_on_grid(const std::array<double, N>& values, AxisGrid& grid,
                         std::array<std::int64_t, N>& integers) {
  constexpr std::uint64_t kMagnitude = ~std::uint64_t{0} >> 1U;
  constexpr std::uint64_t kInfinity = std::uint64_t{0x7FF} << 52U;
  std::uint64_t largest = 0;
  for (const double v : values) {
    const std::uint64_t magnitude = bits_of(v) & kMagnitude;
    largest = magnitude > largest ? magnitude : largest;
  }
  if (largest >= kInfinity) {
    return false;  // a NaN or an infinity
  }
  grid.shift = largest == 0 ? 0 : 61 - floor_log2(largest);
  unsigned on = 1;
  for (std::size_t i = 0; i < N; ++i) {
    on &= static_cast<unsigned>(on_grid(values[i], grid, integers[i]));
  }
  return on != 0;
}

// The grid of N points, and their coordinates' integers on it.
template <std::size_t N>
struct OnGrid {
  Grid grid;
  std::array<std::int64_t, N> x;
  std::array<std::int64_t, N> y;
};

template <std::size_t N>
inline bool grid_of(const std::array<Point, N>& points, OnGrid<N>& on) {
  std::array<double, N> xs{};
  std::array<double, N> ys{};
  for (std::size_t i = 0; i < N; ++i) {
    xs[i] = points[i].x;
    ys[i] = points[i].y;
  }
  return axis_on_grid(xs, on.grid.x, on.x) && axis_on_grid(ys, on.grid.y, on.y);
}

// The sign of p * q - r * s for integers below 2^63 in magnitude: in
// 128-bit integers where the compiler has them, else as two terms of the
// sums above, each product exact in two 64-bit words.
inline int sign_of_cross_portable(std::int64_t p, std::int64_t q, std::int64_t r, std::int64_t s) {
  const auto as_value = [](std::int64_t v) {
    const std::uint64_t magnitude =
        v < 0 ? std::uint64_t{0} - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
    return Decomposed{magnitude, 0, v < 0};
  };
  return sign_of_difference(term_of(as_value(p), as_value(q), false),
                            term_of(as_value(r), as_value(s), false));
}

#if defined(__SIZEOF_INT128__)
__extension__ using Int128 = __int128;

inline int sign_of_cross(std::int64_t p, std::int64_t q, std::int64_t r, std::int64_t s) {
  const Int128 pq = static_cast<Int128>(p) * q;
  const Int128 rs = static_cast<Int128>(r) * s;
  return static_cast<int>(pq > rs) - static_cast<int>(pq < rs);
}
#else
inline int sign_of_cross(std::int64_t p, std::int64_t q, std::int64_t r, std::int64_t s) {
  return sign_of_cross_portable(p, q, r, s);
}
#endif

// The exact side of three points from their integers on one grid: their
// differences are each below 2^63, and their products below 2^126.
template <bool kPortable = false>
inline Side side_of_integers(std::int64_t sx, std::int64_t sy, std::int64_t ex, std::int64_t ey,
                             std::int64_t px, std::int64_t py) {
  const std::int64_t dx1 = ex - sx;
  const std::int64_t dy1 = ey - sy;
  const std::int64_t dx2 = px - sx;
  const std::int64_t dy2 = py - sy;
  return side_of(kPortable ? sign_of_cross_portable(dx2, dy1, dy2, dx1)
                           : sign_of_cross(dx2, dy1, dy2, dx1));
}

// The same, of points on a grid given, whose integers are worked out again.
template <bool kPortable = false>
inline Side side_on_grid(const Grid& grid, const Point& start, const Point& end,
                         const Point& point) {
  const auto integer = [](double v, const AxisGrid& axis) {
    std::int64_t i = 0;
    on_grid(v, axis, i);
    return i;
  };
  return side_of_integers<kPortable>(integer(start.x, grid.x), integer(start.y, grid.y),
                                     integer(end.x, grid.x), integer(end.y, grid.y),
                                     integer(point.x, grid.x), integer(point.y, grid.y));
}

// ---- Together ----

// The exact side of three points, by the stages after the filter, for
// terms it left undecided: not_finite for a NaN or an infinity.
inline Side side_beyond_the_filter(const Point& start, const Point& end, const Point& point,
                                   const rule::Terms& t) {
  // A difference of a NaN or an infinity is never taken for exact.
  if (differences_exact(start, end, point, t)) {
    return side_from_differences(t);
  }
  if (!finite(start) || !finite(end) || !finite(point)) {
    return Side::not_finite;
  }
  const Side from_integers = side_from_integer_differences(start, end, point);
  if (from_integers != Side::undecided) {
    return from_integers;
  }
  return side_from_coordinates(start, end, point);
}

// The exact side of three points: each stage in turn, the first that
// decides; not_finite for a NaN or an infinity. The stages after the filter
// are reached through `beyond(start, end, point, terms)`, which a file may
// keep out of line, since most calls never need them.
template <typename Beyond>
inline Side exact_side(const Point& start, const Point& end, const Point& point,
                       const Beyond& beyond) {
  const rule::Terms t = rule::terms(start, end, point);
  const Side side = filtered_side(t);
  if (side != Side::undecided) {
    return side;
  }
  const Side short_differences = side_from_short_differences(start, end, point, t);
  if (short_differences != Side::undecided) {
    return short_differences;
  }
  return beyond(start, end, point, t);
}

// Where `value` lies against the interval from `start` to `end` of one
// axis, in the segment's direction: -1 behind the start, 0 on, +1 beyond.
inline int place_along(double start, double end, double value) {
  if (start < end) {
    return value < start ? -1 : (value > end ? +1 : 0);
  }
  return value > start ? -1 : (value < end ? +1 : 0);
}

// Where a point exactly on the segment's line lies along it, decided on an
// axis along which the segment extends, by comparisons alone; for a
// segment of zero length, 0 for its own point and +1 for any other.
inline int exact_place(const Point& start, const Point& end, const Point& point) {
  if (start.x != end.x) {
    return place_along(start.x, end.x, point.x);
  }
  if (start.y != end.y) {
    return place_along(start.y, end.y, point.y);
  }
  return same_point(point, start) ? 0 : +1;
}

}  // namespace
}  // namespace segment_intersection::stages
