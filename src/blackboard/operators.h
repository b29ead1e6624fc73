// The operators with which content changes and compares variables and attributes.
#pragma once

#include <cstdint>

namespace rr {

enum class BinaryOp : int32_t { Add, Sub, Mult, Div };

// Of skills and triggers. State machines number theirs differently.
enum class CompareOp : int32_t { Equal, NotEqual, LessThan, LessThanOrEqual, GreaterThan, GreaterThanOrEqual };

// How bought goods, and the state effect that imitates them, change a variable.
enum class EntryOp : int32_t { Add = 1, Replace = 2, Multiple = 3 };

}  // namespace rr
