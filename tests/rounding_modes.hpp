// SPDX-FileCopyrightText: 2026 The segment-intersection developers
// SPDX-License-Identifier: MIT

// The four rounding modes of IEEE 754, for the tests that run the exact and
// the checked answers in each: those a platform does not have (a
// soft-float one may have only rounding to nearest) are reported as such.
// A test file that sets a mode is compiled so that its own arithmetic is
// not evaluated as if it were always to nearest (-frounding-math).
#pragma once

#include <cfenv>
#include <vector>

namespace rounding_modes {

struct Mode {
  int value;  // FE_..., or -1 where <cfenv> does not define it
  const char* name;
};

inline Mode to_nearest() { return {FE_TONEAREST, "to nearest"}; }

inline Mode upward() {
#if defined(FE_UPWARD)
  return {FE_UPWARD, "upward"};
#else
  return {-1, "upward"};
#endif
}

inline Mode downward() {
#if defined(FE_DOWNWARD)
  return {FE_DOWNWARD, "downward"};
#else
  return {-1, "downward"};
#endif
}

inline Mode toward_zero() {
#if defined(FE_TOWARDZERO)
  return {FE_TOWARDZERO, "toward zero"};
#else
  return {-1, "toward zero"};
#endif
}

inline std::vector<Mode> all() { return {to_nearest(), upward(), downward(), toward_zero()}; }

// Whether this platform can set the mode.
inline bool supported(const Mode& mode) {
  if (mode.value < 0) {
    return false;
  }
  const bool set = std::fesetround(mode.value) == 0 && std::fegetround() == mode.value;
  std::fesetround(FE_TONEAREST);
  return set;
}

// The mode, for as long as this lives; then rounding to nearest again.
struct Rounding {
  explicit Rounding(const Mode& mode) { std::fesetround(mode.value); }
  ~Rounding() { std::fesetround(FE_TONEAREST); }
  Rounding(const Rounding&) = delete;
  Rounding& operator=(const Rounding&) = delete;
};

}  // namespace rounding_modes
