// An importer turns one source file of content/ into assets. Each registers itself beside its definition:
//
//     void ImportTable(Import& import) { import.Emit(import.ProjectPath(".csv"), "TextAsset", import.Text()); }
//     RR_REGISTER_IMPORTER({.name = "table", .folder = "tables/", .suffix = ".csv", .run = ImportTable});
//
// Imports run on many threads at once, and must give the same bytes for the same sources. A slow one is redone only
// when something it asked its `Import` for has changed, so none may open files by itself.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "content/built_asset.h"
#include "engine/core/asset.h"
#include "engine/core/type_registry.h"

namespace rr {

class SourceTree;

// One run of an importer on one file. Files are named from the content folder: "art/Icons/gold.svg".
// An exception that leaves the importer is reported as an error in its file.
class Import {
public:
    Import(const SourceTree& sources, std::string file, AssetResolver assets = {}, int32_t playersBefore = 0);

    const std::string& File() const { return file_; }
    const std::string& Text() const;
    // The file's project path with `extension` in place of everything from its name's first dot:
    // ProjectPath(".png") of "art/Icons/gold.svg" is "Assets/Bundles/Textures/Icons/gold.png".
    std::string ProjectPath(std::string_view extension) const;

    // Other source files. Read throws when there is no such file; List gives, sorted, every file whose name begins
    // with `prefix`.
    const std::string& Read(const std::string& file);
    bool Exists(const std::string& file);
    std::vector<std::string> List(const std::string& prefix);

    // For an importer that `readsAssets`: what the others have built, decoded. It throws for an unknown path.
    const AssetResolver& Assets() const { return assets_; }
    // For an importer that `countsPlayers`: how many player templates the files before this one hold.
    int32_t PlayersBefore() const { return playersBefore_; }

    // `type` is a registered asset type. `dependencies` are the project paths that must be loaded before this asset.
    // Only a slow importer need list them: the others' assets are decoded, which shows what they ask for.
    BuiltAsset& Emit(std::string path, std::string type, std::string bytes, std::vector<std::string> dependencies = {});
    // Half-made work for an importer that `gathers`, which lists and reads it as if it were a source file.
    void Leave(std::string file, std::string bytes) { result_.left[std::move(file)] = std::move(bytes); }
    // Fails the build. `place` says where in the file: "line 12", "children[2].position".
    void Error(std::string place, std::string message);

    ImportResult TakeResult() { return std::move(result_); }

private:
    const SourceTree& sources_;
    std::string file_;
    AssetResolver assets_;
    int32_t playersBefore_ = 0;
    ImportResult result_;
};

struct Importer {
    std::string_view name;
    // It takes the files whose names begin with `folder` and end with `suffix`; when several importers would, the one
    // with the longest suffix does. A file that none takes and no import reads is an error.
    std::string_view folder;
    std::string_view suffix;
    void (*run)(Import&);
    // At 0, its work is redone in every build that has anything to do. A slow importer gives a number instead, which
    // has its results cached, and raises it whenever its output changes.
    int version = 0;
    // It runs after the others, and is never cached.
    bool readsAssets = false;
    // It runs once the plain importers are done, and can read what they have left.
    bool gathers = false;
    // How many player templates the file holds. Before any of its stage is imported, the files are counted in order,
    // and each is told how many came before it.
    int32_t (*countsPlayers)(Import&) = nullptr;
};

void RegisterImporter(const Importer& importer);
// Null when no importer takes the file.
const Importer* FindImporter(std::string_view file);
// Some importer takes files from its folder. Shaders, for one, are compiled into the game instead.
bool IsInImportedFolder(std::string_view file);

// The project path of a source file, with `extension` in place of everything from its name's first dot. Empty for a
// file outside the known folders.
std::string ProjectPathOf(std::string_view file, std::string_view extension);

#define RR_REGISTER_IMPORTER(...) RR_AT_STARTUP(::rr::RegisterImporter(__VA_ARGS__))

}  // namespace rr
