// Turns an authored tree into entities. The content builder does this; the game only loads the result.
// content/README.md has the format.
#pragma once

#include <string>
#include <vector>

#include "assets/authoring/baker.h"
#include "engine/scene/template_source.h"

namespace rr {

enum class WorldKind { Template, Scene };

struct BakeOptions {
    std::string projectPath;  // without extension; the root is called like its last part
    WorldKind kind = WorldKind::Template;
    AssetResolver assets;
    int32_t playersBefore = 0;  // player templates that the build numbers before this world; see Baker::PlayersBefore
};

// Works imports, definitions and bases into one plain tree. Throws DataError.
TemplateSource ExpandEntityTemplate(const Json& file, const TemplateFinder& find);

// Fills an empty world from an expanded tree, the root first. A template's root links every entity. JSON that does not
// fit throws DataError; what the bakers object to is returned.
std::vector<BakeError> BakeEntities(const Json& root, const BakeOptions& options, World& world);

}  // namespace rr
