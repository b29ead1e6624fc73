// Assets that stay JSON in their bundles: settings, materials and object templates. Decoding them afterwards is what
// holds them to their field lists.
#include <map>

#include "content/importers/localized_widgets.h"
#include "content/importers/source_files.h"
#include "engine/scene/object_template.h"

namespace rr {
namespace {

constexpr std::string_view kTypeKey = "$type";
constexpr std::string_view kExtendsKey = "extends";

// The file that wrote each member of the top level.
using MemberSources = std::map<std::string, std::string>;

// The base is resolved first, through as many files as extend one another, and the extending file
// is merged over it. `sources` is filled in the same order, so the last writer stays: if the base
// has a and b and the file has b, a is noted for the base and b for the file.
Json WithBase(Json json, SourceFiles& files, MemberSources& sources) {
    const std::string file = files.Reading();
    const Json* reference = json.Find(kExtendsKey);
    Json merged;
    if (reference) {
        merged =
            files.Follow(reference->AsString(), [&](Json base) { return WithBase(std::move(base), files, sources); });
        // `reference` points into `json`, so this must wait until it has been followed. From here
        // on the pointer serves just for the null test.
        json.Erase(kExtendsKey);
    }
    if (json.IsObject()) {
        for (const auto& [key, value] : json.AsObject()) sources[key] = file;
    }
    if (!reference) return json;
    merged.Merge(json);
    return merged;
}

void ImportFields(Import& import, std::string_view extension, std::string type = {}) {
    if (IsBaseFile(import.File())) return;
    SourceFiles files(import);
    MemberSources sources;
    Json json = WithBase(Json::Parse(import.Text()), files, sources);
    // A type in the file, or inherited from its base, goes before the one passed in.
    if (const Json* named = json.Find(kTypeKey)) type = named->AsString();
    if (type.empty()) return import.Error(std::string(kTypeKey), "the file must name its asset type");
    // The type travels in the asset's own field, so it is taken out of the bytes.
    json.Erase(kTypeKey);
    BuiltAsset& asset = import.Emit(import.ProjectPath(extension), std::move(type), json.Dump());
    // SourceOf falls back to the asset's source, so the file's own members need no entry. A member
    // that the file changes in part counts as its own.
    std::erase_if(sources, [&](const auto& member) { return member.second == import.File(); });
    asset.memberSources = std::move(sources);
}

void ImportSettings(Import& import) { ImportFields(import, ".asset"); }
void ImportBuiltinSettings(Import& import) { ImportFields(import, ""); }
void ImportMaterial(Import& import) { ImportFields(import, ".mat", "Material"); }

// The root is called like the file unless it says otherwise.
void ImportObjects(Import& import, std::string_view extension) {
    Json json = Json::Parse(import.Text());
    const std::string stem = import.ProjectPath("");
    if (!json.Find("name")) json["name"] = stem.substr(stem.rfind('/') + 1);
    // Must come before the Dump, since it rewrites `json` in place.
    LocalizeWidgets(json, import);
    import.Emit(import.ProjectPath(extension), TypeName<ObjectTemplate>(), json.Dump());
}

void ImportObjectTemplate(Import& import) { ImportObjects(import, ".prefab"); }
void ImportBuiltinObjectTemplate(Import& import) { ImportObjects(import, ""); }

RR_REGISTER_IMPORTER({"settings", "settings/", ".json", ImportSettings});
RR_REGISTER_IMPORTER({"settings", "builtin/", ".json", ImportBuiltinSettings});
RR_REGISTER_IMPORTER({"material", "materials/", ".json", ImportMaterial});
RR_REGISTER_IMPORTER({"object template", "screens/", ".json", ImportObjectTemplate});
// Longer than the ".json" of the entity templates in this folder, so a ".prefab.json" file comes
// here.
RR_REGISTER_IMPORTER({"object template", "templates/", ".prefab.json", ImportObjectTemplate});
RR_REGISTER_IMPORTER({"object template", "builtin/", ".prefab.json", ImportBuiltinObjectTemplate});

}  // namespace
}  // namespace rr
