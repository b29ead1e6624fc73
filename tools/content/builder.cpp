/*
 * Runs the importers over the source tree in three stages and packs the result. In each stage slow
 * files are looked up in the cache, what remains is imported in parallel, and one thread then
 * merges the results, so that later stages can use what earlier ones left. Import errors are
 * gathered rather than thrown, and a single error keeps the bundles from being written. When the
 * cache finds the last build up to date, none of this runs.
 */
#include "content/builder.h"

#include <algorithm>
#include <array>
#include <map>
#include <mutex>
#include <set>

#include "content/asset_library.h"
#include "content/build_cache.h"
#include "content/bundle_writer.h"
#include "content/importer.h"
#include "content/json_place.h"
#include "content/source_tree.h"
#include "engine/jobs/jobs.h"

namespace rr {
namespace {

enum class Stage { Plain, Gathering, ReadingAssets };

// Reading assets wins over gathering, since it needs the library as the other two stages have
// filled it.
Stage StageOf(const Importer& importer) {
    if (importer.readsAssets) return Stage::ReadingAssets;
    return importer.gathers ? Stage::Gathering : Stage::Plain;
}

// The readers name a place in a file by its members ("clips.Run"), at the head of their message when the error has no
// place of its own. An editor would rather have the line.
void AddLines(std::vector<ContentError>& errors, const SourceTree& sources) {
    for (ContentError& error : errors) {
        const std::string* text = error.file.ends_with(".json") ? sources.Find(error.file) : nullptr;
        if (!text) continue;
        std::string_view place = error.place;
        // For "clips.Run: no such frame" this takes "clips.Run". A message with no ": " yields
        // itself whole, which the next test rejects, as it does anything with a space.
        if (place.empty()) place = std::string_view(error.message).substr(0, error.message.find(": "));
        if (place.empty() || place.size() == error.message.size() || place.find(' ') != std::string_view::npos)
            continue;
        if (const auto at = FindJsonPlace(*text, place)) {
            error.place = fmt::format("line {}, column {}{}{}", at->line, at->column, error.place.empty() ? "" : ": ",
                                      error.place);
        }
    }
}

struct Task {
    std::string file;
    const Importer* importer;
    std::optional<ImportResult> result;
    int32_t players = 0;
    int32_t playersBefore = 0;

    // An importer that reads assets is never cached, because the cache checks source files and not
    // the library.
    bool IsSlow() const { return importer->version != 0 && !importer->readsAssets; }
};

class Build {
public:
    explicit Build(const BuildOptions& options)
        : options_(options), sources_(options.source), cache_(options.out, sources_) {}

    BuildReport Run() {
        // The record is written only for a build without errors, so an up-to-date one has none to
        // report.
        report_.upToDate = cache_.IsUpToDate();
        if (report_.upToDate) return report_;

        // Every stage runs, so that one build tells every mistake.
        ImportAll(Stage::Plain);
        ImportAll(Stage::Gathering);
        ImportAll(Stage::ReadingAssets);
        library_.DecodeAll();
        Report(library_.Errors());
        CheckAndPack();
        AddLines(report_.errors, sources_);
        std::ranges::stable_sort(report_.errors, {}, &ContentError::file);
        return report_;
    }

private:
    void ImportAll(Stage stage) {
        std::vector<Task> tasks;
        for (const std::string& file : sources_.List("")) {
            const Importer* importer = FindImporter(file);
            if (importer && StageOf(*importer) == stage) tasks.push_back({file, importer});
        }
        CountPlayers(tasks);
        ParallelFor(tasks.size(), [&](size_t i) {
            if (tasks[i].IsSlow()) tasks[i].result = cache_.FindImport(*tasks[i].importer, tasks[i].file);
        });
        // Counted after the lookup and before the stage's first import, so that progress is told
        // against a total that covers the whole stage.
        toBake_ += std::ranges::count_if(tasks, [](const Task& task) { return task.IsSlow() && !task.result; });
        ParallelFor(tasks.size(), [&](size_t i) {
            if (!tasks[i].result) tasks[i].result = RunImport(tasks[i]);
        });

        // Merged in the order of the list, so the outcome does not depend on which import finished
        // first.
        for (Task& task : tasks) {
            for (BuiltAsset& asset : task.result->assets) library_.Add(std::move(asset), task.IsSlow());
            for (auto& [file, bytes] : task.result->left) sources_.Add(file, std::move(bytes));
            for (const auto& [input, digest] : task.result->inputs) used_.insert(input);
            Report(task.result->errors);
        }
    }

    // Every file of the stage is counted, whether it is imported now or answered from the cache, so that the numbers do
    // not depend on what has changed.
    void CountPlayers(std::vector<Task>& tasks) const {
        ParallelFor(tasks.size(), [&](size_t i) {
            if (!tasks[i].importer->countsPlayers) return;
            Import import(sources_, tasks[i].file);
            try {
                tasks[i].players = tasks[i].importer->countsPlayers(import);
            } catch (const std::exception&) {
                // The import itself reports it.
            }
        });
        int32_t before = 0;
        // Counts of 2, 0 and 3 give 0, 2 and 2 players before.
        for (Task& task : tasks) {
            task.playersBefore = before;
            before += task.players;
        }
    }

    ImportResult RunImport(const Task& task) {
        if (task.IsSlow()) AnnounceBaking(task.file);
        // Only the last stage can look up assets; the others get an empty resolver.
        Import import(sources_, task.file, task.importer->readsAssets ? library_.Resolver() : AssetResolver(),
                      task.playersBefore);
        try {
            task.importer->run(import);
        } catch (const std::exception& error) {
            import.Error("", error.what());
        }
        ImportResult result = import.TakeResult();
        // A failed import is not stored, so it runs and reports again in the next build.
        if (task.IsSlow() && result.errors.empty()) cache_.StoreImport(*task.importer, task.file, result);
        return result;
    }

    void AnnounceBaking(const std::string& file) {
        // Imports run on several threads. The callback is called under the lock, so calls come one
        // at a time and with rising numbers.
        const std::scoped_lock lock(progressMutex_);
        ++report_.baked;
        if (options_.onBaking) options_.onBaking(report_.baked, toBake_, file);
    }

    void CheckAndPack() {
        const std::vector<BuiltAsset> assets = library_.Assets();
        report_.assets = assets.size();
        ReportUnusedFiles();
        BuiltContent content(assets, library_.Resolver());
        if (options_.check) options_.check(content);
        Report(content.Errors());
        // After an error the earlier bundles stay as they were, and so does the record of the last
        // build.
        if (report_.errors.empty() && !options_.checkOnly) cache_.WriteOutputs(PackBundles(assets));
    }

    // Needs all stages done, since `used_` grows as they merge. It adds to the report directly, so
    // such a file is not marked as failed and hides no other error.
    void ReportUnusedFiles() {
        for (const std::string& file : sources_.List("")) {
            if (used_.contains(file) || !IsInImportedFolder(file)) continue;
            report_.errors.push_back({file, "", "nothing is built from this kind of file"});
        }
    }

    // What is missing because a file failed would be reported again by everything that refers to it: an error that
    // names what a failed file makes is left out.
    void Report(const std::vector<ContentError>& errors) {
        // The files of the whole batch are marked first, so that the order of the errors does not
        // decide which are left out. The marks stay for later calls.
        for (const ContentError& error : errors) {
            if (error.file.empty() || failed_.contains(error.file)) continue;
            // As a project path, or as a reference from the content folder: "$art/Monsters/jelly.clips".
            const std::string stem = error.file.substr(0, error.file.find('.', error.file.rfind('/') + 1));
            // "art/Monsters/jelly.clips.json" gives "$art/Monsters/jelly." here; the closing dot
            // keeps it from matching a jellyfish.
            failed_.emplace(error.file, std::array{ProjectPathOf(error.file, "") + ".", "$" + stem + "."});
        }
        for (const ContentError& error : errors) {
            const bool followsFromAnother = std::ranges::any_of(failed_, [&](const auto& failed) {
                // Naming what the file itself makes does not drop its own error.
                return failed.first != error.file && std::ranges::any_of(failed.second, [&](const std::string& name) {
                           return error.message.find(name) != std::string::npos;
                       });
            });
            if (!followsFromAnother) report_.errors.push_back(error);
        }
    }

    const BuildOptions& options_;
    SourceTree sources_;
    // Refers to `sources_`, so it must be declared after it.
    const BuildCache cache_;
    AssetLibrary library_;
    std::set<std::string> used_;
    std::mutex progressMutex_;
    size_t toBake_ = 0;
    BuildReport report_;
    std::map<std::string, std::array<std::string, 2>> failed_;  // each file that has an error, and what it makes
};

}  // namespace

BuildReport BuildContent(const BuildOptions& options) { return Build(options).Run(); }

}  // namespace rr
