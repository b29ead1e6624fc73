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

// Throws DataError.
TemplateSource ExpandTemplate(const Json& file, const TemplateFinder& find);

// "/label" is a child, "Image" a part, "position" a property; any other key is a field of the inline part.
enum class TemplateKey { Child, Part, Property, InlineField };
TemplateKey KindOfKey(std::string_view key);

// Throws DataError.
const PartType& FindPartType(std::string_view name);

}  // namespace rr
