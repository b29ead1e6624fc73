// For importers whose files refer to drawings. A fault throws DataError.
#pragma once

#include <map>
#include <string>

#include "content/bake/svg_document.h"
#include "content/importer.h"

namespace rr {

// `name` is named from art/. `colors` maps colours of the drawing, as it spells them, to those that replace them.
SvgDocument ReadDrawing(Import& import, const std::string& name, const std::map<std::string, std::string>& colors);

// "Monsters/slime.svg" for "art/Monsters/slime.clips.json".
std::string NamesakeDrawing(const std::string& file);

void RequireGroup(const SvgDocument& drawing, const std::string& id);

}  // namespace rr
