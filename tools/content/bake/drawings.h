// For importers whose files refer to drawings. Both functions throw DataError.
#pragma once

#include <map>
#include <string>

#include "content/bake/svg_document.h"
#include "content/importer.h"

namespace rr {

// `name` is named from art/. `colors` maps colours of the drawing, as it spells them, to those that replace them.
SvgDocument ReadDrawing(Import& import, const std::string& name, const std::map<std::string, std::string>& colors);

void RequireGroup(const SvgDocument& drawing, const std::string& id);

}  // namespace rr
