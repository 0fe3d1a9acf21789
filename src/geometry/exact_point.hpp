// SPDX-FileCopyrightText: 2026 The segment-intersection developers
// SPDX-License-Identifier: MIT

// The point where two segments cross, each coordinate the double nearest
// the exact one, found in integers alone: the crossing's coordinates are
// rationals num / den * 2^exponent of integers made of the doubles given,
// which nothing here rounds. A double near the quotient, worked out in
// floating point in whatever mode the caller's is, is then only a
// candidate: its place against the midpoints to its neighbours is decided
// by comparing integers, and it is stepped to a neighbour until it is the
// nearest. So the answer owes nothing to the rounding mode.
//
// Internal to each file that includes it, as the stages are; docs/arithmetic.md
// tells why the nearest double is found.
#pragma once

#include "geometry/floating_point_conditions.hpp"

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>

#include <segment-intersection/segment.hpp>

#include "geometry/exact_stages.hpp"

namespace segment_intersection::exact_point {

// ---- Natural numbers of up to N words ----

// Least significant word first; `size` words in use, the highest of them
// not zero (none for zero).
template <std::size_t N>
struct Natural {
  std::array<std::uint64_t, N> words;
  std::size_t size;
};

// An integer: a magnitude and its sign (never negative for zero).
template <std::size_t N>
struct Integer {
  Natural<N> magnitude;
  bool negative;
};

// The words a crossing needs at most. A finite double is an integer times
// 2^-1074 below 2^2098, so each axis's coordinates are integers of a common
// scale below that; their differences are below 2^2099, the cross products
// of two below 2^4199, and a numerator of a coordinate below 2^6299: 99
// words. A candidate's midpoint (below 2^55) times a denominator is
// compared with a numerator without being shifted.
constexpr std::size_t kWords = 99;

// With coordinates below 2^62 on each axis's scale, a numerator is below
// 2^191: three words, and the product of a midpoint and a denominator below
// 2^182. With coordinates below 2^120 (doubles whose magnitudes differ by
// up to 2^67 or so, as points of one map's region do), a numerator is
// below 2^365: six words.
constexpr std::size_t kGridWords = 3;
constexpr std::size_t kMidWords = 6;

namespace {

using stages::Wide;

template <std::size_t N>
constexpr Natural<N> zero() {
  return {{}, 0};
}

template <std::size_t N>
inline void trim(Natural<N>& n) {
  while (n.size > 0 && n.words[n.size - 1] == 0) {
    --n.size;
  }
}

template <std::size_t N>
inline Natural<N> natural_of(std::uint64_t v) {
  Natural<N> n = zero<N>();
  n.words[0] = v;
  n.size = v != 0 ? 1 : 0;
  return n;
}

// v * 2^shift, for a shift that keeps it within N words.
template <std::size_t N>
inline Natural<N> shifted_natural(std::uint64_t v, int shift) {
  Natural<N> n = zero<N>();
  if (v == 0) {
    return n;
  }
  const auto word = static_cast<std::size_t>(shift / 64);
  const auto bit = static_cast<unsigned>(shift % 64);
  n.words[word] = v << bit;
  if (bit != 0 && word + 1 < N) {
    n.words[word + 1] = v >> (64U - bit);
  }
  n.size = word + 2 <= N ? word + 2 : N;
  trim(n);
  return n;
}

template <std::size_t N>
inline int bit_length(const Natural<N>& n) {
  if (n.size == 0) {
    return 0;
  }
  return static_cast<int>(64 * (n.size - 1)) + stages::bit_length(n.words[n.size - 1]);
}

// The sign of a - b.
template <std::size_t N>
inline int compare(const Natural<N>& a, const Natural<N>& b) {
  if (a.size != b.size) {
    return a.size > b.size ? +1 : -1;
  }
  for (std::size_t i = a.size; i-- > 0;) {
    if (a.words[i] != b.words[i]) {
      return a.words[i] > b.words[i] ? +1 : -1;
    }
  }
  return 0;
}

// Word k of a * 2^s, s >= 0.
template <std::size_t N>
inline std::uint64_t shifted_word(const Natural<N>& a, std::size_t k, std::size_t q, unsigned r) {
  const auto word = [&](std::size_t i) { return i < a.size ? a.words[i] : 0; };
  if (k < q) {
    return 0;
  }
  const std::uint64_t high = word(k - q) << r;
  if (r == 0 || k == q) {
    return high;
  }
  return high | (word(k - q - 1) >> (64U - r));
}

// The sign of a * 2^s - b, s >= 0, without forming a * 2^s: their lengths
// first, then word by word from the top.
template <std::size_t N>
inline int compare_shifted(const Natural<N>& a, int s, const Natural<N>& b) {
  const int la = a.size == 0 ? 0 : bit_length(a) + s;
  const int lb = bit_length(b);
  if (la != lb) {
    return la > lb ? +1 : -1;
  }
  if (la == 0) {
    return 0;
  }
  const auto q = static_cast<std::size_t>(s / 64);
  const auto r = static_cast<unsigned>(s % 64);
  for (std::size_t k = b.size; k-- > 0;) {
    const std::uint64_t x = shifted_word(a, k, q, r);
    if (x != b.words[k]) {
      return x > b.words[k] ? +1 : -1;
    }
  }
  return 0;
}

template <std::size_t N>
inline Natural<N> add(const Natural<N>& a, const Natural<N>& b) {
  Natural<N> sum = zero<N>();
  const std::size_t longer = a.size > b.size ? a.size : b.size;
  std::uint64_t carry = 0;
  for (std::size_t i = 0; i < longer; ++i) {
    const std::uint64_t x = i < a.size ? a.words[i] : 0;
    const std::uint64_t y = i < b.size ? b.words[i] : 0;
    const std::uint64_t s = x + y;
    const std::uint64_t t = s + carry;
    carry = static_cast<std::uint64_t>(s < x) + static_cast<std::uint64_t>(t < s);
    sum.words[i] = t;
  }
  sum.size = longer;
  if (carry != 0) {
    sum.words[longer] = carry;
    sum.size = longer + 1;
  }
  return sum;
}

// a - b, for a >= b.
template <std::size_t N>
inline Natural<N> subtract(const Natural<N>& a, const Natural<N>& b) {
  Natural<N> difference = zero<N>();
  std::uint64_t borrow = 0;
  for (std::size_t i = 0; i < a.size; ++i) {
    const std::uint64_t y = i < b.size ? b.words[i] : 0;
    const std::uint64_t d = a.words[i] - y;
    const std::uint64_t e = d - borrow;
    borrow = static_cast<std::uint64_t>(a.words[i] < y) + static_cast<std::uint64_t>(d < borrow);
    difference.words[i] = e;
  }
  difference.size = a.size;
  trim(difference);
  return difference;
}

template <std::size_t N>
inline Natural<N> multiply(const Natural<N>& a, const Natural<N>& b) {
  Natural<N> product = zero<N>();
  if (a.size == 0 || b.size == 0) {
    return product;
  }
  for (std::size_t i = 0; i < a.size; ++i) {
    std::uint64_t carry = 0;
    for (std::size_t j = 0; j < b.size; ++j) {
      const Wide p = stages::multiply(a.words[i], b.words[j]);
      // p + product word + carry fits two words: (2^64 - 1)^2 + 2 (2^64 - 1)
      // is 2^128 - 1.
      std::uint64_t low = p.low + product.words[i + j];
      std::uint64_t high = p.high + static_cast<std::uint64_t>(low < p.low);
      const std::uint64_t with_carry = low + carry;
      high += static_cast<std::uint64_t>(with_carry < low);
      low = with_carry;
      product.words[i + j] = low;
      carry = high;
    }
    product.words[i + b.size] = carry;
  }
  product.size = a.size + b.size;
  trim(product);
  return product;
}

// ---- Integers ----

template <std::size_t N>
inline Integer<N> integer_of(const Natural<N>& magnitude, bool negative) {
  return {magnitude, negative && magnitude.size != 0};
}

// a + b, each with its sign; subtracted when `minus`.
template <std::size_t N>
inline Integer<N> add(const Integer<N>& a, const Integer<N>& b, bool minus) {
  const bool b_negative = b.negative != minus;
  if (a.negative == b_negative) {
    return integer_of(add(a.magnitude, b.magnitude), a.negative);
  }
  const int order = compare(a.magnitude, b.magnitude);
  if (order >= 0) {
    return integer_of(subtract(a.magnitude, b.magnitude), a.negative);
  }
  return integer_of(subtract(b.magnitude, a.magnitude), b_negative);
}

template <std::size_t N>
inline Integer<N> multiply(const Integer<N>& a, const Integer<N>& b) {
  return integer_of(multiply(a.magnitude, b.magnitude), a.negative != b.negative);
}

// ---- The nearest double to num / den * 2^exponent ----

// A double's magnitude as m * 2^e with m an integer: m below 2^53.
struct Dyadic {
  std::uint64_t m;
  int e;
};

inline Dyadic dyadic_of(double v) {
  const std::uint64_t bits = stages::bits_of(v) & ~(std::uint64_t{1} << 63U);
  const auto biased = static_cast<int>(bits >> 52U);
  const std::uint64_t fraction = bits & (stages::kHiddenBit - 1);
  if (biased == 0) {
    return {fraction, -1074};
  }
  return {fraction | stages::kHiddenBit, biased - 1075};
}

inline double double_of_bits(std::uint64_t bits) {
  double v = 0;
  std::memcpy(&v, &bits, sizeof v);
  return v;
}

// The sign of num / den * 2^exponent - m * 2^e, all positive but m, which
// may be zero.
template <std::size_t N>
inline int compare_with(const Natural<N>& num, const Natural<N>& den, int exponent, std::uint64_t m,
                        int e) {
  const Natural<N> md = multiply(natural_of<N>(m), den);
  if (exponent >= e) {
    return compare_shifted(num, exponent - e, md);
  }
  return -compare_shifted(md, e - exponent, num);
}

// The place of x = num / den * 2^exponent against the midpoints between the
// positive double `bits` and its neighbours: -1 below the lower one, +1
// above the upper one, 0 between them, and, on a midpoint, -2 (lower) or +2
// (upper).
template <std::size_t N>
inline int place_among_neighbours(const Natural<N>& num, const Natural<N>& den, int exponent,
                                  std::uint64_t bits) {
  const Dyadic c = dyadic_of(double_of_bits(bits));
  // The upper midpoint, (2m + 1) 2^(e - 1).
  const int upper = compare_with(num, den, exponent, 2 * c.m + 1, c.e - 1);
  if (upper > 0) {
    return +1;
  }
  if (bits == 0) {
    return upper == 0 ? +2 : 0;
  }
  // The lower one: (2m - 1) 2^(e - 1), but (4m - 1) 2^(e - 2) at the start
  // of a binade above the subnormals, whose lower neighbour is half as far.
  const bool binade_start = c.m == stages::kHiddenBit && c.e > -1074;
  const int lower = binade_start ? compare_with(num, den, exponent, 4 * c.m - 1, c.e - 2)
                                 : compare_with(num, den, exponent, 2 * c.m - 1, c.e - 1);
  if (lower < 0) {
    return -1;
  }
  if (upper == 0) {
    return +2;
  }
  return lower == 0 ? -2 : 0;
}

constexpr std::uint64_t kLargestFiniteBits = 0x7FEFFFFFFFFFFFFFU;

// The leading 64 bits of a natural number that has `length` bits.
template <std::size_t N>
inline std::uint64_t leading_word(const Natural<N>& n, int length) {
  const int below = length - 64;
  if (below <= 0) {
    return n.words[0] << static_cast<unsigned>(-below);
  }
  const auto q = static_cast<std::size_t>(below / 64);
  const auto r = static_cast<unsigned>(below % 64);
  std::uint64_t top = n.words[q] >> r;
  if (r != 0 && q + 1 < n.size) {
    top |= n.words[q + 1] << (64U - r);
  }
  return top;
}

// The bits of the double nearest r.m 2^e from below, r.m from 2^52 to
// below 2^53: the largest double above its range, truncated among the
// subnormals.
inline std::uint64_t bits_near(const Dyadic& r, long e) {
  if (e + 52 > 1023) {
    return kLargestFiniteBits;
  }
  if (e >= -1074) {
    return (static_cast<std::uint64_t>(e + 1075) << 52U) | (r.m & (stages::kHiddenBit - 1));
  }
  const long shift = -1074 - e;
  return shift >= 53 ? 0 : r.m >> static_cast<unsigned>(shift);
}

// From a candidate within a few units of the last place, the nearest
// double: each step moves it one double nearer, and the last is decided
// between two neighbours. `place(bits)` says where the exact value lies
// against the candidate: +1 or -1 nearer the next double up or down, +2 or
// -2 halfway to it, 0 nearest the candidate.
template <typename Place>
inline double walk_to_nearest(std::uint64_t bits, const Place& place) {
  for (;;) {
    const int p = place(bits);
    if (p == +1) {
      ++bits;
    } else if (p == -1) {
      --bits;
    } else if (p == +2) {
      // Halfway to the next: the even of the two.
      return double_of_bits((bits & 1U) == 0 ? bits : bits + 1);
    } else if (p == -2) {
      return double_of_bits((bits & 1U) == 0 ? bits : bits - 1);
    } else {
      return double_of_bits(bits);
    }
  }
}

// The bits of a positive double within a few units of the last place of
// x = num / den * 2^exponent, num and den not zero: the quotient of their
// leading 64 bits each, a double from 1/2 to 2 however the caller's mode
// rounds it, then scaled in integers, truncated among the subnormals, so
// that no flushing of tiny results to zero can move it.
template <std::size_t N>
inline std::uint64_t candidate(const Natural<N>& num, const Natural<N>& den, int exponent) {
  const int ln = bit_length(num);
  const int ld = bit_length(den);
  const double ratio =
      static_cast<double>(leading_word(num, ln)) / static_cast<double>(leading_word(den, ld));
  const Dyadic r = dyadic_of(ratio);  // r.m from 2^52 to below 2^53
  return bits_near(r, static_cast<long>(r.e) + exponent + ln - ld);
}

// The double nearest x = num / den * 2^exponent, num and den positive, the
// even one of two equally near; x lies below the largest double.
template <std::size_t N>
inline double nearest(const Natural<N>& num, const Natural<N>& den, int exponent) {
  std::uint64_t bits = candidate(num, den, exponent);
  if (bits > kLargestFiniteBits) {
    bits = kLargestFiniteBits;
  }
  return walk_to_nearest(
      bits, [&](std::uint64_t b) { return place_among_neighbours(num, den, exponent, b); });
}

// The nearest double to num / den * 2^exponent, with the signs of num and
// den; zero for num zero.
template <std::size_t N>
inline double nearest(const Integer<N>& num, const Integer<N>& den, int exponent) {
  if (num.magnitude.size == 0) {
    return 0.0;
  }
  const double magnitude = nearest(num.magnitude, den.magnitude, exponent);
  return num.negative != den.negative ? -magnitude : magnitude;
}

// ---- The crossing ----

// The coordinates of K points on one axis as integers of one scale,
// 2^exponent; for a crossing, the four points l1.p1, l1.p2, l2.p1, l2.p2.
template <std::size_t N, std::size_t K = 4>
struct Axis {
  std::array<Integer<N>, K> v;
  int exponent;
};

// The crossing of l1 (P to Q) and l2 (R to S), points i to i + 3 of the
// axes, which cross at one point inside both: P + t (Q - P), t = T / D,
// with the cross products T = (R - P) x (S - R) and D = (Q - P) x (S - R),
// a x b being a.x b.y - a.y b.x; so x = (P.x D + T (Q.x - P.x)) / D, and
// the same for y. The numerators and the denominator, with their signs.
template <std::size_t N>
struct Fraction {
  Integer<N> x;
  Integer<N> y;
  Integer<N> den;
};

template <std::size_t N, std::size_t K>
inline Fraction<N> crossing_fraction(const Axis<N, K>& x, const Axis<N, K>& y, std::size_t i) {
  const auto difference = [](const Integer<N>& a, const Integer<N>& b) { return add(a, b, true); };
  const Integer<N> dx = difference(x.v[i + 1], x.v[i]);
  const Integer<N> dy = difference(y.v[i + 1], y.v[i]);
  const Integer<N> ex = difference(x.v[i + 2], x.v[i]);
  const Integer<N> ey = difference(y.v[i + 2], y.v[i]);
  const Integer<N> fx = difference(x.v[i + 3], x.v[i + 2]);
  const Integer<N> fy = difference(y.v[i + 3], y.v[i + 2]);
  const Integer<N> den = add(multiply(dx, fy), multiply(dy, fx), true);
  const Integer<N> t = add(multiply(ex, fy), multiply(ey, fx), true);
  return {add(multiply(x.v[i], den), multiply(t, dx), false),
          add(multiply(y.v[i], den), multiply(t, dy), false), den};
}

// The crossing point of l1 and l2 on the axes' scales, each coordinate
// the nearest double.
template <std::size_t N>
inline Point crossing_of(const Axis<N>& x, const Axis<N>& y) {
  const Fraction<N> c = crossing_fraction(x, y, 0);
  return {nearest(c.x, c.den, x.exponent), nearest(c.y, c.den, y.exponent)};
}

// The number of zero bits below the lowest one of v, not zero.
inline int trailing_zeros(std::uint64_t v) {
  int zeros = 0;
  for (unsigned step = 32; step != 0; step >>= 1U) {
    const std::uint64_t low = (std::uint64_t{1} << step) - 1;
    const bool none = (v & low) == 0;
    v = none ? v >> step : v;
    zeros += none ? static_cast<int>(step) : 0;
  }
  return zeros;
}

// One axis of the points in integers of the scale of their lowest
// significand bit, when each fits `bits` bits there.
template <std::size_t N, std::size_t K>
inline bool axis_of(const std::array<double, K>& values, int bits, Axis<N, K>& axis) {
  std::array<stages::Decomposed, K> d{};
  int lowest = std::numeric_limits<int>::max();
  for (std::size_t i = 0; i < K; ++i) {
    d[i] = stages::decompose(values[i]);
    if (d[i].significand != 0) {
      // The significand's trailing zeros are not needed.
      const int zeros = trailing_zeros(d[i].significand);
      d[i].significand >>= static_cast<unsigned>(zeros);
      d[i].exponent += zeros;
      lowest = d[i].exponent < lowest ? d[i].exponent : lowest;
    }
  }
  if (lowest == std::numeric_limits<int>::max()) {
    lowest = 0;
  }
  for (std::size_t i = 0; i < K; ++i) {
    if (d[i].significand != 0 &&
        d[i].exponent - lowest + stages::bit_length(d[i].significand) > bits) {
      return false;
    }
  }
  for (std::size_t i = 0; i < K; ++i) {
    axis.v[i] =
        integer_of(shifted_natural<N>(d[i].significand, d[i].exponent - lowest), d[i].negative);
  }
  axis.exponent = lowest;
  return true;
}

#if defined(__SIZEOF_INT128__)

// ---- The crossing on the pair's grid, in 128-bit integers ----

// Where the four points lie on one grid a axis (stages::grid_of), below
// 2^62 there: their differences are 64-bit integers, the cross products of
// two 128-bit ones, and each coordinate's numerator below 2^191, which
// four words of fixed size hold with room for its comparisons. The same
// arithmetic as above, in words the compiler keeps in registers.

__extension__ using U128 = unsigned __int128;
__extension__ using I128 = __int128;

// Four words, the least significant first.
struct U256 {
  std::array<std::uint64_t, 4> w;
};

inline U256 wide_of(U128 v) {
  return {{static_cast<std::uint64_t>(v), static_cast<std::uint64_t>(v >> 64U), 0, 0}};
}

// a * b, below 2^192.
inline U256 product(U128 a, std::uint64_t b) {
  const U128 low = static_cast<U128>(static_cast<std::uint64_t>(a)) * b;
  const U128 high = static_cast<U128>(static_cast<std::uint64_t>(a >> 64U)) * b + (low >> 64U);
  return {{static_cast<std::uint64_t>(low), static_cast<std::uint64_t>(high),
           static_cast<std::uint64_t>(high >> 64U), 0}};
}

inline int compare(const U256& a, const U256& b) {
  for (std::size_t i = 4; i-- > 0;) {
    if (a.w[i] != b.w[i]) {
      return a.w[i] > b.w[i] ? +1 : -1;
    }
  }
  return 0;
}

inline U256 add(const U256& a, const U256& b) {
  U256 sum{};
  std::uint64_t carry = 0;
  for (std::size_t i = 0; i < 4; ++i) {
    const U128 s = static_cast<U128>(a.w[i]) + b.w[i] + carry;
    sum.w[i] = static_cast<std::uint64_t>(s);
    carry = static_cast<std::uint64_t>(s >> 64U);
  }
  return sum;
}

// a - b, for a >= b.
inline U256 subtract(const U256& a, const U256& b) {
  U256 difference{};
  std::uint64_t borrow = 0;
  for (std::size_t i = 0; i < 4; ++i) {
    const U128 d = static_cast<U128>(a.w[i]) - b.w[i] - borrow;
    difference.w[i] = static_cast<std::uint64_t>(d);
    borrow = static_cast<std::uint64_t>(d >> 64U) != 0 ? 1 : 0;
  }
  return difference;
}

inline int bit_length(const U256& a) {
  for (std::size_t i = 4; i-- > 0;) {
    if (a.w[i] != 0) {
      return 64 * static_cast<int>(i) + stages::bit_length(a.w[i]);
    }
  }
  return 0;
}

// a * 2^s, for a product that stays below 2^256.
inline U256 shifted(const U256& a, int s) {
  U256 r{};
  const auto q = static_cast<std::size_t>(s / 64);
  const auto b = static_cast<unsigned>(s % 64);
  for (std::size_t i = 4; i-- > q;) {
    std::uint64_t v = a.w[i - q] << b;
    if (b != 0 && i > q) {
      v |= a.w[i - q - 1] >> (64U - b);
    }
    r.w[i] = v;
  }
  return r;
}

// An integer as its sign and magnitude.
struct Signed256 {
  U256 magnitude;
  bool negative;
};

inline Signed256 signed_sum(const Signed256& a, const Signed256& b) {
  if (a.negative == b.negative) {
    return {add(a.magnitude, b.magnitude), a.negative};
  }
  if (compare(a.magnitude, b.magnitude) >= 0) {
    return {subtract(a.magnitude, b.magnitude), a.negative};
  }
  return {subtract(b.magnitude, a.magnitude), b.negative};
}

inline U128 magnitude_of(I128 v) {
  return v < 0 ? U128{0} - static_cast<U128>(v) : static_cast<U128>(v);
}

inline std::uint64_t magnitude_of(std::int64_t v) {
  return v < 0 ? std::uint64_t{0} - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
}

// v * w of a 128-bit and a 64-bit integer, signed.
inline Signed256 signed_product(I128 v, std::int64_t w) {
  return {product(magnitude_of(v), magnitude_of(w)), (v < 0) != (w < 0)};
}

// The leading 64 bits of a number of `length` bits.
inline std::uint64_t leading_word(const U256& a, int length) {
  if (length <= 64) {
    return a.w[0] << static_cast<unsigned>(64 - length);
  }
  const U256 top = shifted(a, 256 - length);
  return top.w[3];
}

// The place of x = s / den * 2^exponent against the midpoints between the
// positive double c and its neighbours, as place_among_neighbours() says;
// s, den below 2^191 and 2^127, c within a few units of the last place of
// x. With c = m 2^e, the midpoints are (2m +- 1) 2^(e - 1), but
// (4m - 1) 2^(e - 2) below the start of a binade: r = x / 2^(e - 1) - 2m,
// times den, is compared with den, or with den / 2 below such a start.
inline int place_on_grid(const U256& s, U128 den, int exponent, std::uint64_t bits) {
  const Dyadic c = dyadic_of(double_of_bits(bits));
  const int f = c.e - 1;
  const U256 d = wide_of(den);
  // r = s 2^(exponent - f) - 2m den, and its threshold den, both scaled by
  // 2^(f - exponent) where that is the way up, and doubled for the lower
  // midpoint's half distance.
  U256 a = s;
  U256 b = product(den, 2 * c.m);
  U256 threshold = d;
  if (exponent >= f) {
    a = shifted(s, exponent - f);
  } else {
    b = shifted(b, f - exponent);
    threshold = shifted(d, f - exponent);
  }
  const int order = compare(a, b);
  if (order == 0) {
    return 0;
  }
  const U256 r = order > 0 ? subtract(a, b) : subtract(b, a);
  if (order > 0) {
    const int upper = compare(r, threshold);
    return upper < 0 ? 0 : (upper == 0 ? +2 : +1);
  }
  if (bits == 0) {
    return 0;
  }
  const bool binade_start = c.m == stages::kHiddenBit && c.e > -1074;
  const int lower = binade_start ? compare(add(r, r), threshold) : compare(r, threshold);
  return lower < 0 ? 0 : (lower == 0 ? -2 : -1);
}

// The double nearest x = s / den * 2^exponent, s not zero, den positive.
inline double nearest_on_grid(const U256& s, U128 den, int exponent) {
  const int ls = bit_length(s);
  const int ld = stages::bit_length(static_cast<std::uint64_t>(den >> 64U)) > 0
                     ? 64 + stages::bit_length(static_cast<std::uint64_t>(den >> 64U))
                     : stages::bit_length(static_cast<std::uint64_t>(den));
  const double ratio = static_cast<double>(leading_word(s, ls)) /
                       static_cast<double>(leading_word(wide_of(den), ld));
  const Dyadic r = dyadic_of(ratio);
  return walk_to_nearest(bits_near(r, static_cast<long>(r.e) + exponent + ls - ld),
                         [&](std::uint64_t b) { return place_on_grid(s, den, exponent, b); });
}

// One coordinate of the crossing: (v0 den + t d) / den times 2^exponent,
// den positive.
inline double coordinate_on_grid(std::int64_t v0, std::int64_t d, I128 t, I128 den, int exponent) {
  const Signed256 s = signed_sum(signed_product(den, v0), signed_product(t, d));
  if (bit_length(s.magnitude) == 0) {
    return 0.0;
  }
  const double magnitude = nearest_on_grid(s.magnitude, static_cast<U128>(den), exponent);
  return s.negative ? -magnitude : magnitude;
}

// The crossing point of two segments whose four points lie on one grid.
inline Point crossing_on_grid(const stages::OnGrid<4>& on) {
  const std::int64_t dx = on.x[1] - on.x[0];
  const std::int64_t dy = on.y[1] - on.y[0];
  const std::int64_t ex = on.x[2] - on.x[0];
  const std::int64_t ey = on.y[2] - on.y[0];
  const std::int64_t fx = on.x[3] - on.x[2];
  const std::int64_t fy = on.y[3] - on.y[2];
  I128 den = static_cast<I128>(dx) * fy - static_cast<I128>(dy) * fx;
  I128 t = static_cast<I128>(ex) * fy - static_cast<I128>(ey) * fx;
  if (den < 0) {
    den = -den;
    t = -t;
  }
  return {coordinate_on_grid(on.x[0], dx, t, den, -on.grid.x.shift),
          coordinate_on_grid(on.y[0], dy, t, den, -on.grid.y.shift)};
}

#endif

// The crossing point of two segments that cross at one point inside both,
// coordinates finite: where the four points lie on one grid of 62 bits (as
// those of points of one region commonly do), in its integers, in 128-bit
// ones where the compiler has them and in three words else; otherwise in
// as many words as the widest doubles need.
inline Point crossing_point(const Segment& l1, const Segment& l2) {
#if defined(__SIZEOF_INT128__)
  stages::OnGrid<4> on{};
  if (stages::grid_of(std::array<Point, 4>{l1.p1, l1.p2, l2.p1, l2.p2}, on)) {
    return crossing_on_grid(on);
  }
#endif
  const std::array<double, 4> xs{l1.p1.x, l1.p2.x, l2.p1.x, l2.p2.x};
  const std::array<double, 4> ys{l1.p1.y, l1.p2.y, l2.p1.y, l2.p2.y};
  Axis<kGridWords + 1> gx{};
  Axis<kGridWords + 1> gy{};
  if (axis_of(xs, 62, gx) && axis_of(ys, 62, gy)) {
    return crossing_of(gx, gy);
  }
  Axis<kMidWords + 1> mx{};
  Axis<kMidWords + 1> my{};
  if (axis_of(xs, 120, mx) && axis_of(ys, 120, my)) {
    return crossing_of(mx, my);
  }
  Axis<kWords + 1> wx{};
  Axis<kWords + 1> wy{};
  axis_of(xs, 64 * static_cast<int>(kWords), wx);
  axis_of(ys, 64 * static_cast<int>(kWords), wy);
  return crossing_of(wx, wy);
}

}  // namespace
}  // namespace segment_intersection::exact_point
