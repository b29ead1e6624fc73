#pragma once

// All that a system needs.
#include "engine/ecs/command_buffer.h"
#include "engine/ecs/query.h"
#include "engine/ecs/system.h"
#include "engine/ecs/transform.h"
#include "engine/ecs/world.h"
