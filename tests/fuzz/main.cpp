// The program that libFuzzer drives. It leaves the options that begin with two dashes to us:
//     ringrail-fuzz --list
//     ringrail-fuzz --target=NAME [--write-seeds=FOLDER] [libFuzzer's options] [FOLDER or FILE]
#include <cstdlib>
#include <span>

#include "engine/core/log.h"
#include "engine/io/file.h"
#include "fuzz/fuzz_targets.h"

namespace {

// Set once in LLVMFuzzerInitialize, before the first input runs. The functions below dereference
// it without a check, so nothing may call them earlier.
const rr::FuzzTarget* target = nullptr;

// Gives what follows the prefix in the first argument that begins with it. A bare flag such as
// --list gives an empty view, which still counts as present and differs from nullopt.
std::optional<std::string_view> Option(std::span<char*> arguments, std::string_view prefix) {
    for (const std::string_view argument : arguments) {
        if (argument.starts_with(prefix)) return argument.substr(prefix.size());
    }
    return std::nullopt;
}

void WriteSeeds(const std::filesystem::path& folder) {
    const rr::LogCapture quiet;
    int number = 0;
    for (const std::string& seed : target->seeds()) {
        // ReplaceFile's result is true in a condition when it failed, hence the negation.
        rr::Require(!rr::ReplaceFile(folder / fmt::format("seed-{}", ++number), seed), "the seeds can be written");
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* count, char*** values) {
    const std::span<char*> arguments(*values, *count);
    target = rr::FuzzTargets::Find(Option(arguments, "--target=").value_or(""));
    if (!target) {
        // An unknown name ends here with the list of targets, and only --list makes that a
        // success.
        for (const auto& entry : rr::FuzzTargets::All()) fmt::print("{}\n", entry.first);
        std::exit(Option(arguments, "--list") ? EXIT_SUCCESS : EXIT_FAILURE);
    }
    if (const auto folder = Option(arguments, "--write-seeds=")) WriteSeeds(*folder);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const char* bytes, size_t size) {
    const rr::LogCapture quiet;
    target->read({bytes, size});
    return 0;
}
