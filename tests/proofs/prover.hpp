// SPDX-FileCopyrightText: 2026 The segment-intersection developers
// SPDX-License-Identifier: MIT

// Asking the solver whether a claim holds for every value of its symbolic
// doubles, and showing a counterexample when it does not.
#pragma once

#include <gtest/gtest.h>
#include <z3++.h>

#include <cstdint>
#include <cstring>
#include <iostream>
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

// How much work the solver may do on one query, in its own deterministic
// units (Z3's resource count, "rlimit"), not in seconds: a proof's outcome
// then depends only on the query, never on how busy the machine is. The
// budget and what the proofs were measured to use are set beside the
// other limits, in tests/proofs/CMakeLists.txt.
constexpr unsigned kBudget = SEGMENT_INTERSECTION_PROOF_BUDGET;

// The same without putting operands in order or solving equations before
// bit-blasting: for a claim with no products to show equal, whose circuits
// the SAT solver then works through in half the time (the test of an
// exact difference: 194 million units for the four modes, against 396).
inline z3::solver make_plain_solver(z3::context& c) {
  const z3::tactic tactics = z3::tactic(c, "simplify") & z3::tactic(c, "fpa2bv") &
                             z3::tactic(c, "simplify") & z3::tactic(c, "bit-blast") &
                             z3::tactic(c, "sat");
  return tactics.mk_solver();
}

// The ways of asking: bit-blasting, by one of the chains of tactics above,
// for claims about doubles; the solver's general procedure for claims over
// the reals. A bit-blasting query the chain cannot decide (its claim has
// uninterpreted functions, of which it cannot build a counterexample) goes
// to the general procedure, with what is left of its budget.
enum class Procedure { kBitBlasting, kPlainBitBlasting, kGeneral };

// What the solver says of a claim under assumptions: unsat when no values
// of the symbolic doubles satisfy the assumptions and break the claim;
// otherwise, with sat, the values of one such counterexample, and the whole
// model as text.
struct Answer {
  z3::check_result result;
  std::string reason_unknown;
  std::map<std::string, double> counterexample;
  std::string model;
  std::uint64_t work;  // in the units of kBudget
};

// The work the context has done so far, as the solver counts it.
inline std::uint64_t work_done(const z3::solver& solver) {
  const z3::stats stats = solver.statistics();
  for (unsigned i = 0; i < stats.size(); ++i) {
    if (stats.key(i) == "rlimit count") {
      return stats.is_uint(i) ? stats.uint_value(i)
                              : static_cast<std::uint64_t>(stats.double_value(i));
    }
  }
  return 0;
}

// Checks the solver's assertions with what is left of the budget.
inline z3::check_result check_within(z3::solver& solver, std::uint64_t& work) {
  const std::uint64_t before = work_done(solver);
  z3::params limit(solver.ctx());
  limit.set("rlimit", static_cast<unsigned>(work < kBudget ? kBudget - work : 1));
  solver.set(limit);
  const z3::check_result result = solver.check();
  work += work_done(solver) - before;
  return result;
}

inline Answer ask(const z3::expr& assumptions, const z3::expr& claim,
                  Procedure procedure = Procedure::kBitBlasting) {
  z3::context& c = assumptions.ctx();
  z3::solver solver = procedure == Procedure::kBitBlasting        ? make_solver(c)
                      : procedure == Procedure::kPlainBitBlasting ? make_plain_solver(c)
                                                                  : z3::solver(c);
  solver.add(assumptions && !claim);
  std::uint64_t work = 0;
  z3::check_result result = check_within(solver, work);
  if (result == z3::unknown && procedure != Procedure::kGeneral && work < kBudget) {
    solver = z3::solver(c);
    solver.add(assumptions && !claim);
    result = check_within(solver, work);
  }
  Answer answer{result, {}, {}, {}, work};
  if (result == z3::unknown) {
    answer.reason_unknown = solver.reason_unknown();
  }
  if (result == z3::sat) {
    const z3::model m = solver.get_model();
    answer.model = m.to_string();
    for (int i = 0; i < static_cast<int>(m.size()); ++i) {
      const z3::func_decl decl = m[i];
      if (decl.arity() == 0 && decl.range().is_fpa()) {
        answer.counterexample[decl.name().str()] = as_double(m, decl());
      }
    }
  }
  return answer;
}

inline std::string shown(const Answer& answer) {
  std::ostringstream text;
  if (answer.counterexample.empty()) {
    text << answer.model;
  }
  text.precision(std::numeric_limits<double>::max_digits10);
  for (const auto& [name, value] : answer.counterexample) {
    text << "  " << name << " = " << value << "\n";
  }
  return text.str();
}

inline std::string work_line(const Answer& answer) {
  return "the solver's work: " + std::to_string(answer.work) + " of its budget of " +
         std::to_string(kBudget);
}

// Whether the solver gave the answer it was to give, within its budget:
// unsat, for a claim that holds; sat, with a counterexample, for one that
// does not. A solver that gives up proves nothing and refutes nothing.
inline testing::AssertionResult answered(const Answer& answer, z3::check_result expected) {
  std::cout << work_line(answer) << std::endl;
  if (answer.result == z3::unknown) {
    return testing::AssertionFailure()
           << "the solver gave up (" << answer.reason_unknown << "); " << work_line(answer);
  }
  if (answer.result == expected) {
    return testing::AssertionSuccess();
  }
  if (answer.result == z3::sat) {
    return testing::AssertionFailure() << "counterexample:\n" << shown(answer);
  }
  return testing::AssertionFailure() << "the claim holds: no counterexample exists";
}

// The claim holds for every value of the symbolic doubles.
inline testing::AssertionResult holds(const z3::expr& assumptions, const z3::expr& claim,
                                      Procedure procedure = Procedure::kBitBlasting) {
  return answered(ask(assumptions, claim, procedure), z3::unsat);
}

// The claim does not hold: the solver finds a counterexample.
inline testing::AssertionResult refuted(const z3::expr& assumptions, const z3::expr& claim,
                                        Procedure procedure = Procedure::kBitBlasting) {
  return answered(ask(assumptions, claim, procedure), z3::sat);
}

}  // namespace prover
