// SPDX-FileCopyrightText: 2026 The segment-intersection developers
// SPDX-License-Identifier: MIT

// Included, after floating_point_conditions.hpp, by the files whose answers
// hold in each of the four rounding modes: compiled in any other way, a
// compiler may evaluate, fold or move their arithmetic as if rounding were
// always to nearest, which would void that promise. GCC and Clang are told
// by -frounding-math, which the build gives these files (GCC says so, and
// this refuses a file compiled without it; for Clang a test checks the
// build's compile commands); MSVC by the pragma below.
#pragma once

#if defined(__GNUC__) && !defined(__clang__) && !defined(__ROUNDING_MATH__)
#error \
    "this file's answers hold in every rounding mode, so it must be compiled with -frounding-math"
#endif

#if defined(_MSC_VER) && !defined(__clang__)
#pragma fenv_access(on)
#endif
