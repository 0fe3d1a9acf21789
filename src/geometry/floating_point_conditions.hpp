// SPDX-FileCopyrightText: 2026 The segment-intersection developers
// SPDX-License-Identifier: MIT

// The conditions under which the geometry's arithmetic is the rule's, bit
// for bit, for the files that do it: included first by each, it refuses to
// compile them in any other.
#pragma once

#include <cfloat>
#include <limits>

// Every product in a file that includes this is rounded to double on its own
// and every comparison is exact; the answers depend on it wherever the
// products are inexact. So no multiply-add may be fused there. GCC is told
// so by -ffp-contract=off alone (it ignores these pragmas); Clang and MSVC
// also by the file itself.
#if defined(_MSC_VER) && !defined(__clang__)
#pragma fp_contract(off)
#elif defined(__clang__)
#pragma STDC FP_CONTRACT OFF
#endif

static_assert(std::numeric_limits<double>::is_iec559 && std::numeric_limits<double>::digits == 53,
              "orientation() needs double to be IEEE 754 binary64");
// Where the floating-point unit keeps a wider format between operations,
// the advice depends on the CPU.
#if defined(FLT_EVAL_METHOD)
#if defined(__i386__)
static_assert(FLT_EVAL_METHOD == 0,
              "orientation() needs double arithmetic evaluated in double, without excess "
              "precision (for 32-bit x86 with GCC or Clang: -msse2 -mfpmath=sse)");
#elif defined(__m68k__)
static_assert(FLT_EVAL_METHOD == 0,
              "orientation() needs double arithmetic evaluated in double, without excess "
              "precision (for m68k, whose 68881 arithmetic keeps extended precision, with "
              "GCC: -msoft-float, which rounds each operation to double in software)");
#else
static_assert(FLT_EVAL_METHOD == 0,
              "orientation() needs double arithmetic evaluated in double, without excess "
              "precision: this compiler's FLT_EVAL_METHOD is not 0, so choose the options "
              "of this CPU that make it 0");
#endif
#endif
#if defined(_M_IX86_FP)
static_assert(_M_IX86_FP >= 2,
              "orientation() needs double arithmetic evaluated in double, without excess "
              "precision (for 32-bit x86 with MSVC: /arch:SSE2)");
#endif
#if defined(__FAST_MATH__)
static_assert(false,
              "orientation() must not be compiled with -ffast-math: it fuses and "
              "reorders the arithmetic whose rounding decides the answers");
#endif
// Differences of finite coordinates can overflow to infinity, and a product
// of infinity and zero is NaN. The comparisons are written so that a NaN
// fails them, which keeps endpoints on their own segment; a compiler told
// that no NaN or infinity occurs may rewrite them into forms that it
// passes.
#if defined(__FINITE_MATH_ONLY__) && __FINITE_MATH_ONLY__
static_assert(false,
              "orientation() must not be compiled with -ffinite-math-only: differences of "
              "finite coordinates can overflow to infinity, and its comparisons must see "
              "the NaN that an infinity times zero gives");
#endif
