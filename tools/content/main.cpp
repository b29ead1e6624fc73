/*
 * Command-line front end of the content build: main turns the arguments into options, and Run
 * passes them to BuildContent, prints the errors it reports and picks the exit code. The default
 * folders are worked out from where the program lies. One subcommand must be given, and "check"
 * differs from "build" only in setting checkOnly.
 */
#include <cstdio>
#include <iostream>

#include <CLI/CLI.hpp>
#include <fmt/core.h>
#include <unistd.h>

#include "content/builder.h"
#include "engine/io/directories.h"

namespace rr {
namespace {

// Goes back to the start of the line and erases it, so a short file name leaves no tail of a
// longer one.
constexpr const char* kClearLine = "\r\033[K";

// A terminal gets one line that is rewritten, a log a line for each file.
void ShowBaking(size_t number, size_t total, const std::string& file) {
    const bool terminal = isatty(STDOUT_FILENO);
    fmt::print("{}Baking [{}/{}] {}{}", terminal ? kClearLine : "", number, total, file, terminal ? "" : "\n");
    // On a terminal the text has no newline, so without a flush it could sit in the buffer.
    std::fflush(stdout);
}

int Run(const BuildOptions& options) {
    const BuildReport report = BuildContent(options);
    if (isatty(STDOUT_FILENO)) fmt::print("{}", kClearLine);
    // Clears the progress line before stderr, a separate stream, writes to the same terminal.
    std::fflush(stdout);

    for (const ContentError& error : report.errors) std::cerr << options.source.string() << '/' << error << '\n';
    if (!report.errors.empty()) return EXIT_FAILURE;

    if (report.upToDate) {
        fmt::print("The content is up to date.\n");
    } else {
        fmt::print("{} {} assets.\n", options.checkOnly ? "Checked" : "Built", report.assets);
    }
    return EXIT_SUCCESS;
}

}  // namespace
}  // namespace rr

int main(int argc, char** argv) {
    const auto directories = rr::Directories::BesideProgram();
    rr::BuildOptions options{.source = directories.application.parent_path().parent_path() / "content",
                             .out = directories.streaming,
                             .onBaking = rr::ShowBaking};

    CLI::App app("Builds Ringrail's content into the bundles that the game loads.");
    // Fallthrough lets --source and --out stand after the subcommand too; subcommands inherit it
    // when they are added, so it is set first.
    app.fallthrough()->require_subcommand(1);
    app.add_option("--source", options.source, "The content folder")->check(CLI::ExistingDirectory);
    app.add_option("--out", options.out, "Where the bundles go");
    app.add_subcommand("build", "Check the content and write what has changed");
    const CLI::App* check = app.add_subcommand("check", "Check the content and leave the bundles as they are");
    CLI11_PARSE(app, argc, argv);
    options.checkOnly = check->parsed();

    try {
        return rr::Run(options);
    } catch (const std::exception& error) {
        fmt::print(stderr, "ringrail-content: error: {}\n", error.what());
        return EXIT_FAILURE;
    }
}
