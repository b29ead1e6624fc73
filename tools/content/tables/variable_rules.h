#pragma once

#include "blackboard/blackboard_key.h"

namespace rr {

class TableCheck;

// The built-in variable names and those that the tables declare.
BlackboardSharedData DeclaredVariables(TableCheck& check);

}  // namespace rr
