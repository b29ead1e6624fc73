// Entity templates and scenes: each becomes a serialised world and the list of the assets that it refers to.
#include "assets/authoring/baking.h"
#include "assets/entities/serialize_tool.h"
#include "assets/text_asset.h"
#include "content/importers/source_files.h"

namespace rr {
namespace {

// The folders that templates refer to most, ready as "$art/Monsters/slime.png".
constexpr const char* kPredefinedFolders[] = {"art", "materials", "rigs", "settings", "sounds", "templates"};

// Gives the file a "define" that holds the predefined folders together with its own definitions.
Json WithPredefinedFolders(Json file) {
    Json definitions;
    for (const std::string folder : kPredefinedFolders) {
        // The slash is needed to match the folder table, and the one at the end of the answer is
        // cut off again because a reference writes its own: "art" becomes
        // "Assets/Bundles/Textures".
        const std::string path = ProjectPathOf(folder + "/", "");
        definitions[folder] = path.substr(0, path.size() - 1);
    }
    // Merged second, so that a file's own definition takes precedence over a predefined folder of
    // the same name.
    if (const Json* own = file.Find("define")) definitions.Merge(*own);
    file["define"] = std::move(definitions);
    return file;
}

// Calls itself for each file that a reference leads to, so those files get the predefined folders
// too. One SourceFiles is passed down through the whole chain.
TemplateSource Expand(Json file, SourceFiles& files) {
    return ExpandEntityTemplate(WithPredefinedFolders(std::move(file)), [&](const std::string& reference) {
        return files.Follow(reference, [&](Json other) {
            return std::make_shared<const TemplateSource>(Expand(std::move(other), files));
        });
    });
}

Json ExpandFile(Import& import) {
    SourceFiles files(import);
    return Expand(Json::Parse(import.Text()), files).root;
}

// Counts the node itself and goes down through child keys alone. A root with PlayerAuthoring and
// one child that has it too gives 2.
int32_t CountPlayers(const Json& node) {
    int32_t players = node.Find("PlayerAuthoring") ? 1 : 0;
    for (const auto& [key, child] : node.AsObject()) {
        if (KindOfKey(key) == TemplateKey::Child) players += CountPlayers(child);
    }
    return players;
}

// Expands the file as ImportWorld does, so players that come from another file are counted, and
// gives 0 for a base file because ImportWorld bakes nothing from it.
int32_t CountPlayerTemplates(Import& import) {
    return IsBaseFile(import.File()) ? 0 : CountPlayers(ExpandFile(import));
}

void ImportWorld(Import& import, WorldKind kind) {
    if (IsBaseFile(import.File())) return;
    const Json root = ExpandFile(import);

    World world;
    const BakeOptions options{import.ProjectPath(""), kind, import.Assets(), import.PlayersBefore()};
    // An error does not end the import here, so all the mistakes that baking returns are reported
    // in one build.
    for (auto& [place, message] : BakeEntities(root, options, world)) {
        import.Error(std::move(place), std::move(message));
    }
    SerializedWorld serialized = SerializeWorld(world);
    import.Emit(import.ProjectPath(kWorldExtension), TypeName<TextAsset>(), std::move(serialized.bytes));

    // The scene loader insists on a list, however empty.
    if (serialized.assetPaths.empty() && kind == WorldKind::Template) return;
    const Json::Array paths(serialized.assetPaths.begin(), serialized.assetPaths.end());
    import.Emit(import.ProjectPath(kReferencesExtension), TypeName<ReferencedObjects>(), Json(Json::Object{{
                                                                                             "objects",
                                                                                             paths
                                                                                         }}).Dump());
}

void ImportTemplate(Import& import) { ImportWorld(import, WorldKind::Template); }
void ImportScene(Import& import) { ImportWorld(import, WorldKind::Scene); }

// Baking asks for decoded assets, so this has to run after the importers that build them.
RR_REGISTER_IMPORTER({.name = "entity template",
                      .folder = "templates/",
                      .suffix = ".json",
                      .run = ImportTemplate,
                      .readsAssets = true,
                      .countsPlayers = CountPlayerTemplates});
RR_REGISTER_IMPORTER({"scene", "scenes/", ".json", ImportScene, 0, /*readsAssets=*/true});
// The longer suffix takes these files away from the settings importer, which has ".json" in the
// same folder.
RR_REGISTER_IMPORTER({"scene", "builtin/", ".scene.json", ImportScene, 0, /*readsAssets=*/true});

}  // namespace
}  // namespace rr
