#include <fmt/core.h>

#include "bench.h"

int main(int argc, char** argv) {
    using Benches = rr::TypeRegistry<rr::Bench>;
    if (const rr::Bench* bench = argc > 1 ? Benches::Find(argv[1]) : nullptr) return bench->run(argc - 1, argv + 1);

    fmt::print(stderr, "usage: ringrail-bench NAME [options]\n");
    for (const auto& [name, bench] : Benches::All()) fmt::print(stderr, "  {:8}{}\n", name, bench.summary);
    return 2;
}
