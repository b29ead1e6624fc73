/*
 * Loads an SVG drawing for an importer, replacing colours in its text before it is parsed, and
 * reports missing drawings, colours and groups as DataError.
 */
#include "content/bake/drawings.h"

#include "engine/io/json_fields.h"

namespace rr {
namespace {

// Every colour is looked for in the original, so that two can be swapped.
std::string Recolored(const std::string& text, const std::map<std::string, std::string>& colors) {
    // Replacing from the back keeps the earlier positions valid when a new colour differs in
    // length.
    std::map<size_t, std::string, std::greater<>> found;  // from the last place to the first
    for (const auto& [color, replacement] : colors) {
        // With its quotes, "#fff" is not found inside "#ffffff", nor within a longer style value.
        // Positions are stored one past the opening quote, so both quotes stay.
        const std::string quoted = '"' + color + '"';
        size_t at = text.find(quoted);
        if (at == text.npos) throw DataError("the drawing has no colour " + quoted);
        for (; at != text.npos; at = text.find(quoted, at + 1)) found[at + 1] = color;
    }
    std::string result = text;
    for (const auto& [at, color] : found) result.replace(at, color.size(), colors.at(color));
    return result;
}

}  // namespace

SvgDocument ReadDrawing(Import& import, const std::string& name, const std::map<std::string, std::string>& colors) {
    const std::string file = "art/" + name;
    if (!import.Exists(file)) throw DataError("there is no drawing \"" + file + "\"");
    try {
        return SvgDocument(Recolored(import.Read(file), colors));
    } catch (const DataError& error) {
        // Names the drawing, since the file being imported is a different one.
        throw DataError(file + ": " + error.what());
    }
}

std::string NamesakeDrawing(const std::string& file) {
    const std::string fromArt = file.substr(file.find('/') + 1);
    return fromArt.substr(0, fromArt.find('.')) + ".svg";
}

void RequireGroup(const SvgDocument& drawing, const std::string& id) {
    if (!drawing.HasGroup(id)) throw DataError("the drawing has no group \"" + id + "\"");
}

}  // namespace rr
