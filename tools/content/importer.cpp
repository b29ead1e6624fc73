/*
 * Serves an importer while it runs on one source file, and finds the importer and the project path
 * for a file. Read, Exists and List note a digest of what they were asked for in `inputs`, beside
 * the emitted assets and errors of the same result. Importers are registered under a pattern of
 * folder and suffix, and the longest fitting suffix wins.
 */
#include "content/importer.h"

#include <algorithm>

#include <fmt/core.h>

#include "assets/builtin_resources.h"
#include "content/source_tree.h"
#include "engine/io/data_error.h"

namespace rr {
namespace {

struct ProjectFolder {
    std::string_view source;
    std::string_view project;
};

// The first entry that fits is taken, so a folder inside another one would have to stand before
// it.
constexpr ProjectFolder kProjectFolders[] = {
    {"art/", "Assets/Bundles/Textures/"},        {"builtin/", kBuiltinPathPrefix},
    {"materials/", "Assets/Bundles/Materials/"}, {"scenes/", "Assets/Bundles/Scenes/"},
    {"screens/", "Assets/Bundles/Prefabs/GUI/"}, {"settings/", "Assets/Bundles/Settings/"},
    {"sounds/", "Assets/Bundles/Sounds/"},       {"tables/", "Assets/Bundles/Excels/"},
    {"templates/", "Assets/Bundles/Prefabs/"},   {"rigs/", "Assets/Bundles/Rigs/"},
};

}  // namespace

Import::Import(const SourceTree& sources, std::string file, AssetResolver assets, int32_t playersBefore)
    : sources_(sources), file_(std::move(file)), assets_(std::move(assets)), playersBefore_(playersBefore) {
    // Notes the file itself as an input, and throws when it is missing, so Text can dereference
    // what Find gives.
    Read(file_);
}

const std::string& Import::Text() const { return *sources_.Find(file_); }

std::string Import::ProjectPath(std::string_view extension) const { return ProjectPathOf(file_, extension); }

const std::string& Import::Read(const std::string& file) {
    if (!Exists(file)) throw DataError(fmt::format("there is no file \"{}\"", file));
    return *sources_.Find(file);
}

bool Import::Exists(const std::string& file) {
    // Noted before the answer is known, so a file that turns out to be missing is an input as
    // well.
    result_.inputs[file] = sources_.DigestOf(file);
    return sources_.Find(file) != nullptr;
}

std::vector<std::string> Import::List(const std::string& prefix) {
    result_.inputs[prefix + '*'] = sources_.DigestOf(prefix + '*');
    return sources_.List(prefix);
}

BuiltAsset& Import::Emit(std::string path, std::string type, std::string bytes, std::vector<std::string> dependencies) {
    // The reference points into a vector and is good until the next Emit.
    return result_.assets.emplace_back(
        BuiltAsset{std::move(path), std::move(type), std::move(bytes), std::move(dependencies), file_});
}

void Import::Error(std::string place, std::string message) {
    result_.errors.push_back({file_, std::move(place), std::move(message)});
}

void RegisterImporter(const Importer& importer) {
    TypeRegistry<Importer>::Add(fmt::format("{}*{}", importer.folder, importer.suffix), importer);
}

const Importer* FindImporter(std::string_view file) {
    const Importer* best = nullptr;
    for (const auto& [pattern, importer] : TypeRegistry<Importer>::All()) {
        if (!file.starts_with(importer.folder) || !file.ends_with(importer.suffix)) continue;
        // "builtin/menu.prefab.json" fits both ".json" and ".prefab.json" and goes to the second.
        // Between equal lengths the first in the registry stays.
        if (!best || importer.suffix.size() > best->suffix.size()) best = &importer;
    }
    return best;
}

bool IsInImportedFolder(std::string_view file) {
    return std::ranges::any_of(TypeRegistry<Importer>::All(),
                               [&](const auto& entry) { return file.starts_with(entry.second.folder); });
}

std::string ProjectPathOf(std::string_view file, std::string_view extension) {
    // The search for the dot starts after the last slash, so "art/v1.2/gold.svg" gives
    // "art/v1.2/gold". Without a slash, npos + 1 wraps to 0 and the whole name is searched.
    const std::string_view stem = file.substr(0, file.find('.', file.rfind('/') + 1));
    for (const auto& [source, project] : kProjectFolders) {
        if (stem.starts_with(source)) return fmt::format("{}{}{}", project, stem.substr(source.size()), extension);
    }
    return {};
}

}  // namespace rr
