// The first half of reading a template: imports, definitions, bases and shorthands are worked into plain JSON.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/io/json.h"

namespace rr {

class PartType;

struct TemplateSource {
    Json root = Json::Object{};         // only properties, parts as objects, and direct children
    Json definitions = Json::Object{};  // its own and the imported ones, by name
    bool complete = true;               // false when another template that it needs was not to be had
};

using TemplateFinder = std::function<std::shared_ptr<const TemplateSource>(const std::string& path)>;

// What the keys of one kind of template name: parts for scene objects, components for entities. Both functions throw
// DataError for a name they do not know.
struct TemplateVocabulary {
    // The field that a value other than an object stands for. When empty, such a value is the part as a whole.
    std::string_view (*mainField)(std::string_view part);
    // The part whose fields are written on the object itself.
    std::string (*inlinePart)(std::string_view field);
};

// Both throw DataError. The first is for scene objects.
TemplateSource ExpandTemplate(const Json& file, const TemplateFinder& find);
TemplateSource ExpandTemplate(const Json& file, const TemplateFinder& find, const TemplateVocabulary& vocabulary);

// Replaces every text "$name" or "$name/rest" inside `json`. Throws DataError for a name that is not defined.
void SubstituteDefinitions(Json& json, const Json& definitions);

// "/label" is a child, "Image" a part, "position" a property; any other key is a field of the inline part.
enum class TemplateKey { Child, Part, Property, InlineField };
TemplateKey KindOfKey(std::string_view key);

// Throws DataError.
const PartType& FindPartType(std::string_view name);

}  // namespace rr
