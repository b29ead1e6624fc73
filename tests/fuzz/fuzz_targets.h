// Every reader of bytes from outside the program, as a function that must survive any input. `run` beside this file
// gives them to libFuzzer; mutation_test.cpp runs them briefly with no more than the usual compiler.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/type_registry.h"

// In a .cpp: RR_FUZZ_TARGET("csv", ReadTable, TableSeeds);
#define RR_FUZZ_TARGET(name, ...) RR_AT_STARTUP(::rr::FuzzTargets::Add(name, {__VA_ARGS__}))

namespace rr {

using Seeds = std::vector<std::string>;

struct FuzzTarget {
    // Catches only what the game's own caller catches. Anything else that it throws is a finding, as a crash is.
    void (*read)(std::string_view input);
    // Sound inputs to start from, taken from the built content where it has some.
    Seeds (*seeds)();
};

using FuzzTargets = TypeRegistry<FuzzTarget>;

// Throws when the reader has broken its promise.
inline void Require(bool kept, const char* promise) {
    if (!kept) throw std::logic_error(promise);
}

}  // namespace rr
