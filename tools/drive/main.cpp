/*
 * Runs one script against a new Driver and turns the outcome into an exit code. Play opens the
 * script, settles where the save lives, runs the commands, shuts the game down and then asks for
 * errors. Failures travel as exceptions to main, which prints them and returns failure. Once the
 * driver exists, its log is reported on the way out, whether the run succeeded or threw.
 */
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>

#include <CLI/CLI.hpp>

#include "drive/scratch_folder.h"
#include "drive/script.h"

namespace {

namespace fs = std::filesystem;

rr::ScreenSize ParseSize(const std::string& text) {
    constexpr int kLargest = 8192;
    rr::ScreenSize size;
    char extra = 0;
    // The trailing %c catches leftovers: \"1280x720p\" reads three items and is refused, as is
    // \"1280x\" with one. Five characters for each number are too few to overflow an int.
    const bool read = std::sscanf(text.c_str(), "%5dx%5d%c", &size.width, &size.height, &extra) == 2;
    if (!read || std::min(size.width, size.height) < 1 || std::max(size.width, size.height) > kLargest) {
        throw rr::DriveError(text + " is not a size such as 1280x720");
    }
    return size;
}

// Writes what the game has logged to standard error, however the run ends.
struct LogReport {
    ~LogReport() {
        constexpr const char* kLevelNames[] = {"info", "warning", "error"};
        std::map<std::string_view, int> counts;
        // Counts each text first, so that the second pass can give the total at the first
        // occurrence.
        for (const rr::LogLine& line : driver.Log()) ++counts[line.text];
        for (const rr::LogLine& line : driver.Log()) {
            // Zeroing the count silences the repeats: lines A, B, A come out as \"A (2 times)\"
            // and then B.
            const int count = std::exchange(counts[line.text], 0);
            if (count == 0 || line.level < lowest) continue;
            std::cerr << kLevelNames[static_cast<int>(line.level)] << ": " << line.text
                      << (count > 1 ? fmt::format(" ({} times)", count) : "") << '\n';
        }
    }

    // Held by reference, so the driver must outlive the report.
    rr::Driver& driver;
    rr::LogLevel lowest;
};

void Play(const std::string& scriptName, rr::DriverOptions options, bool verbose) {
    std::ifstream file;
    if (scriptName != "-") file.open(scriptName);
    // A stream that was never opened is still good, so \"-\" passes. Directories are tested apart
    // because on Linux opening one can succeed, and only reading it fails.
    if (!file || fs::is_directory(scriptName)) throw rr::DriveError("cannot read " + scriptName);

    // Declared before the driver so that it is destroyed after it, when the game no longer uses
    // the folder. It stays empty when a data folder was given.
    std::optional<rr::ScratchFolder> scratch;
    if (options.dataDir.empty()) options.dataDir = scratch.emplace().path;

    rr::Driver driver(options);
    // Declared after the driver, so its destructor runs while the log still exists, also when the
    // script throws.
    const LogReport report{driver, verbose ? rr::LogLevel::Info : rr::LogLevel::Warning};
    rr::RunScript(driver, file.is_open() ? file : std::cin, std::cout);
    // The game quits before the check, so errors logged during shutdown fail the run too.
    driver.Quit();
    rr::RequireNoErrors(driver);
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App program("Plays Ringrail from a script, with no display.", "ringrail-drive");
    rr::DriverOptions options;
    std::string script;
    std::string size = "1280x720";
    bool verbose = false;
    program.add_option("script", script, "A file of commands, or - for standard input")->required();
    program.add_option("--data-dir", options.dataDir, "Where the save lives; without it, a new player every time");
    program.add_option("--seed", options.seed, "Of the game's random numbers and the monkey's")->capture_default_str();
    program.add_option("--workers", options.workers, "Job threads; 0 is one for each processor")
        ->check(CLI::Range(0, 256));
    program.add_option("--size", size, "The window, in pixels")->capture_default_str();
    program.add_flag("--verbose", verbose, "Report every logged line, not only warnings and errors");
    // Returns from main by itself on bad arguments and on --help.
    CLI11_PARSE(program, argc, argv);

    try {
        options.size = ParseSize(size);
        Play(script, options, verbose);
        return EXIT_SUCCESS;
    } catch (const std::exception& error) {
        std::cerr << "ringrail-drive: " << error.what() << '\n';
        return EXIT_FAILURE;
    }
}
