#pragma once

#include <string_view>

#include "engine/core/type_registry.h"

// Adds a sub-command to ringrail-bench: RR_BENCH("ecs", "what it measures", RunEcsBench);
#define RR_BENCH(name, summary, run) RR_AT_STARTUP(::rr::TypeRegistry<::rr::Bench>::Add(name, {summary, run}))

namespace rr {

struct Bench {
    std::string_view summary;
    int (*run)(int argc, char** argv);  // a main whose argv[0] is the sub-command
};

}  // namespace rr
