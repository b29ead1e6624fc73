/*
 * Evaluates a comparison whose operator comes as data. The tolerance applies just to Equal and
 * NotEqual; the four orderings are exact, so a float slightly below b is both Equal and LessThan.
 */
#pragma once

#include <cmath>
#include <concepts>

#include "blackboard/operators.h"
#include "engine/math/scalar.h"

namespace rr {

// Floats are equal within kEpsilon. An operator outside the list never holds.
template <class T>
bool Compare(T a, CompareOp op, T b) {
    if constexpr (std::floating_point<T>) {
        if (op == CompareOp::Equal) return std::abs(a - b) < kEpsilon;
        if (op == CompareOp::NotEqual) return std::abs(a - b) > kEpsilon;
    }
    switch (op) {
        case CompareOp::Equal: return a == b;
        case CompareOp::NotEqual: return a != b;
        case CompareOp::LessThan: return a < b;
        case CompareOp::LessThanOrEqual: return a <= b;
        case CompareOp::GreaterThan: return a > b;
        case CompareOp::GreaterThanOrEqual: return a >= b;
    }
    // Reached by a number cast to CompareOp without a matching enumerator, such as 9.
    return false;
}

}  // namespace rr
