/*
 * Runs the sub-command that the first argument names and returns its exit code, or prints the list
 * and returns 2 for a missing or unknown name, or prints the message and returns 1 when the bench
 * throws.
 */
#include <exception>

#include <fmt/core.h>

#include "bench.h"
#include "engine/core/huge_pages.h"

int main(int argc, char** argv) {
    rr::GiveLargeBlocksBack();  // as the game does
    using Benches = rr::TypeRegistry<rr::Bench>;
    if (const rr::Bench* bench = argc > 1 ? Benches::Find(argv[1]) : nullptr) {
        try {
            return bench->run(argc - 1, argv + 1);
        } catch (const std::exception& error) {
            fmt::print(stderr, "ringrail-bench: {}\n", error.what());
            return 1;
        }
    }

    fmt::print(stderr, "usage: ringrail-bench NAME [options]\n");
    for (const auto& [name, bench] : Benches::All()) fmt::print(stderr, "  {:8}{}\n", name, bench.summary);
    return 2;
}
