// SPDX-FileCopyrightText: 2026 The segment-intersection developers
// SPDX-License-Identifier: MIT

// Asking the solver whether a claim holds for every value of its symbolic
// doubles, and showing a counterexample when it does not.
#pragma once

#include <gtest/gtest.h>
#include <z3++.h>

#include <cstdint>
#include <cstring>
#include <limits>
#include <map>
#include <sstream>
#include <string>

#include "model.hpp"

namespace prover {

inline z3::expr symbolic(z3::context& c, const std::string& name) {
  return c.constant(name.c_str(), model::double_sort(c));
}

inline model::Point symbolic_point(z3::context& c, const std::string& name) {
  return {symbolic(c, name + ".x"), symbolic(c, name + ".y")};
}

inline z3::expr finite(const z3::expr& v) { return !v.mk_is_inf() && !v.mk_is_nan(); }

inline z3::expr finite(const model::Point& p) { return finite(p.x) && finite(p.y); }

// The solver, as a chain of tactics: the floating-point terms are turned
// into bit-vector circuits, the operands of commutative operations put in
// one order (so that a * b and b * a become one circuit, which no SAT
// solver could otherwise show equal in reasonable time), then everything
// is turned into clauses for the SAT solver.
inline z3::solver make_solver(z3::context& c) {
  z3::params ordered(c);
  ordered.set("bv_sort_ac", true);
  ordered.set("som", true);
  const z3::tactic tactics =
      z3::tactic(c, "simplify") & z3::tactic(c, "fpa2bv") &
      z3::with(z3::tactic(c, "simplify"), ordered) & z3::tactic(c, "propagate-values") &
      z3::with(z3::tactic(c, "simplify"), ordered) & z3::tactic(c, "solve-eqs") &
      z3::tactic(c, "bit-blast") & z3::tactic(c, "sat");
  return tactics.mk_solver();
}

// NaN has no single bit pattern in the solver's theory.
inline double as_double(const z3::model& m, const z3::expr& v) {
  if (m.eval(v.mk_is_nan(), true).is_true()) {
    return std::numeric_limits<double>::quiet_NaN();
  }
  const z3::expr bits =
      m.eval(z3::expr(v.ctx(), Z3_mk_fpa_to_ieee_bv(v.ctx(), v)), true).simplify();
  std::uint64_t raw = 0;
  if (!bits.is_numeral_u64(raw)) {
    return std::numeric_limits<double>::quiet_NaN();
  }
  double value = 0;
  std::memcpy(&value, &raw, sizeof value);
  return value;
}

// What the solver says of a claim under assumptions: unsat when no values
// of the symbolic doubles satisfy the assumptions and break the claim;
// otherwise, with sat, the values of one such counterexample.
struct Answer {
  z3::check_result result;
  std::string reason_unknown;
  std::map<std::string, double> counterexample;
};

// The chain of tactics cannot build a counterexample where the claim has
// uninterpreted functions; there the solver's general procedure, slower
// but complete, looks for one.
inline Answer ask(const z3::expr& assumptions, const z3::expr& claim) {
  z3::solver solver = make_solver(assumptions.ctx());
  solver.add(assumptions && !claim);
  z3::check_result result = solver.check();
  if (result == z3::unknown) {
    solver = z3::solver(assumptions.ctx());
    solver.add(assumptions && !claim);
    result = solver.check();
  }
  Answer answer{result, {}, {}};
  if (result == z3::unknown) {
    answer.reason_unknown = solver.reason_unknown();
  }
  if (result == z3::sat) {
    const z3::model m = solver.get_model();
    for (int i = 0; i < static_cast<int>(m.size()); ++i) {
      const z3::func_decl decl = m[i];
      if (decl.arity() == 0 && decl.range().is_fpa()) {
        answer.counterexample[decl.name().str()] = as_double(m, decl());
      }
    }
  }
  return answer;
}

inline testing::AssertionResult holds(const z3::expr& assumptions, const z3::expr& claim) {
  const Answer answer = ask(assumptions, claim);
  switch (answer.result) {
    case z3::unsat:
      return testing::AssertionSuccess();
    case z3::unknown:
      return testing::AssertionFailure() << "the solver gave up: " << answer.reason_unknown;
    case z3::sat:
      break;
  }
  std::ostringstream shown;
  shown.precision(std::numeric_limits<double>::max_digits10);
  for (const auto& [name, value] : answer.counterexample) {
    shown << "  " << name << " = " << value << "\n";
  }
  return testing::AssertionFailure() << "counterexample:\n" << shown.str();
}

}  // namespace prover
