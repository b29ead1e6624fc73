/*
 * Expands a template as written into one plain tree, with imports, "$" references, bases and
 * shorthands worked in. Run gathers definitions first, replaces references throughout the file,
 * and only then lays the members over the root. Apply sorts each member by its key and calls
 * itself for children and inline bases, so later layers win over earlier ones. When another
 * template is absent or itself incomplete, the complete flag is cleared and the result is partial.
 */
#include "engine/scene/template_source.h"

#include <algorithm>

#include <fmt/core.h>

#include "engine/scene/part_type.h"

namespace rr {
namespace {

constexpr std::string_view kImport = "import";
constexpr std::string_view kDefine = "define";
constexpr std::string_view kExtends = "extends";
constexpr std::string_view kProperties[] = {"name", "active", "position", "rotation", "scale"};
constexpr size_t kMaxValuesInDefinition = 2000;  // definitions that each use the last twice would double without end

std::string_view MainFieldOfPart(std::string_view part) { return FindPartType(part).MainField(); }

std::string InlinePart(std::string_view field) {
    // The field plays no part in the choice: the first registered type marked as inline takes
    // every such field, and the name serves only for the error.
    for (const auto& [name, type] : PartTypes::All()) {
        if (type->IsAuthoredInline()) return name;
    }
    throw DataError(fmt::format("an object has no \"{}\"", field));
}

template <class Fn>
void ForOneOrEach(const Json& json, Fn&& fn) {
    if (!json.IsArray()) return fn(json);
    for (size_t i = 0; i < json.AsArray().size(); ++i) JsonReader::Within(i, [&] { fn(json.AsArray()[i]); });
}

// Null deletes; an object is laid over what is there; anything else replaces it.
void Override(Json& target, std::string_view key, const Json& value) {
    target.Merge(Json::Object{{std::string(key), value}});
}

// "plum" or "kit/panel.png"; a second "$" stands for itself.
Json ValueOf(std::string_view reference, const Json& definitions) {
    // The caller has cut off one "$", so "$$5" arrives as "$5" and is returned as that text
    // without a lookup.
    if (reference.starts_with('$')) return std::string(reference);
    const std::string_view name = reference.substr(0, reference.find('/'));
    const Json* value = definitions.Find(name);
    if (!value) throw DataError(fmt::format("\"${}\" is not defined", name));
    // With "kit" defined as "ui", the reference "kit/panel.png" gives "ui/panel.png". Only a text
    // value can be extended this way, while a bare name may stand for any value.
    return name == reference ? *value : Json(value->AsString() + std::string(reference.substr(name.size())));
}

size_t CountValues(const Json& json) {
    // A container counts as well as its contents: [1, 2] makes 3.
    size_t count = 1;
    if (json.IsArray()) {
        for (const Json& item : json.AsArray()) count += CountValues(item);
    } else if (json.IsObject()) {
        for (const auto& member : json.AsObject()) count += CountValues(member.second);
    }
    return count;
}

// Serves a single Run, since source_ gathers the definitions, the tree and the complete flag as
// the work goes on.
class Expander {
public:
    Expander(const TemplateFinder& find, const TemplateVocabulary& vocabulary) : find_(find), vocabulary_(vocabulary) {}

    TemplateSource Run(Json file) {
        if (const Json* imports = file.Find(kImport)) {
            JsonReader::Within(kImport, [&] { ForOneOrEach(*imports, [&](const Json& path) { Import(path); }); });
        }
        // Without all imports a reference might seem undefined and throw, so the work stops before
        // any is replaced.
        if (!source_.complete) return source_;

        if (const Json* definitions = file.Find(kDefine)) JsonReader::Within(kDefine, [&] { Define(*definitions); });
        file.Erase(kImport);
        file.Erase(kDefine);
        // Done before Apply, so that the paths under "extends" may use definitions as well.
        SubstituteDefinitions(file, source_.definitions);
        Apply(file, source_.root);
        return source_;
    }

private:
    std::shared_ptr<const TemplateSource> Load(const Json& path) {
        std::shared_ptr<const TemplateSource> other = find_(path.AsString());
        // The flag passes on from template to template, so one absent file marks everything built
        // on it.
        if (!other || !other->complete) source_.complete = false;
        return other;
    }

    void Import(const Json& path) {
        const auto other = Load(path);
        if (!other) return;
        // Where two imports define the same name, the later one wins; the file's own definitions
        // come after both.
        for (const auto& [name, value] : other->definitions.AsObject()) source_.definitions[name] = value;
    }

    void Define(const Json& definitions) {
        for (auto definition : definitions.AsObject()) {
            // A definition sees the imports and the definitions handled before it, never itself or
            // later ones, so references cannot run in a circle.
            JsonReader::Within(definition.first,
                               [&] { SubstituteDefinitions(definition.second, source_.definitions); });
            // If the first is [1, 1] with 3 values and each next one is a pair of the last, the
            // sizes run 3, 7, 15 and so on. The ninth has 1023, and the tenth, with 2047, is
            // refused.
            if (CountValues(definition.second) > kMaxValuesInDefinition) {
                throw DataError(fmt::format("\"${}\" is too large", definition.first));
            }
            source_.definitions[definition.first] = std::move(definition.second);
        }
    }

    // Lays an object as it was written over `target`, which is already in plain form.
    void Apply(const Json& written, Json& target) {
        // Bases go in first wherever "extends" stands among the members, so the object's own
        // members override them.
        if (const Json* bases = written.Find(kExtends)) {
            JsonReader::Within(kExtends,
                               [&] { ForOneOrEach(*bases, [&](const Json& base) { Extend(base, target); }); });
        }
        for (const auto& member : written.AsObject()) {
            if (member.first == kExtends) continue;
            JsonReader::Within(member.first, [&] { ApplyMember(member.first, member.second, target); });
        }
    }

    void Extend(const Json& base, Json& target) {
        if (base.IsObject()) return Apply(base, target);
        const auto other = Load(base);
        if (!other) return;
        // A copy, because the loaded template is shared and read-only. Its name is dropped so that
        // extending it does not rename the target.
        Json root = other->root;
        root.Erase("name");
        target.Merge(root);
    }

    void ApplyMember(std::string_view key, const Json& value, Json& target) {
        switch (KindOfKey(key)) {
            case TemplateKey::Child: return ApplyChild(key, value, target);
            case TemplateKey::Part: return ApplyPart(key, value, target);
            case TemplateKey::Property: return Override(target, key, value);
            case TemplateKey::InlineField:
                // The field is wrapped in an object and then handled like any other part: "layer":
                // 3 is laid over the inline part as {"layer": 3}.
                return ApplyPart(vocabulary_.inlinePart(key), Json::Object{{std::string(key), value}}, target);
        }
    }

    // "/face/label" reaches into a child that a base brought along.
    void ApplyChild(std::string_view path, const Json& value, Json& target) {
        // The search starts at 1 to skip the leading slash: "/face/label" splits into "/face" and
        // the rest, "/label", which is again a valid child path.
        const std::string_view key = path.substr(0, path.find('/', 1));
        Json* child = target.Find(key);
        if (key != path) {
            if (child) return ApplyChild(path.substr(key.size()), value, *child);
            // While a base is absent the child might have come from it, so the member is passed
            // over without an error.
            if (source_.complete) throw DataError(fmt::format("there is no child \"{}\"", key));
        } else if (value.IsNull()) {
            target.Erase(key);
        } else {
            Apply(value, child ? *child : target[key] = Json::Object{});
        }
    }

    void ApplyPart(std::string_view part, const Json& value, Json& target) const {
        // Looked up even when the value is null, so that a vocabulary which throws for an unknown
        // part also catches a misspelt removal.
        const std::string_view mainField = vocabulary_.mainField(part);
        if (value.IsNull()) return target.Erase(part);
        if (!target.Find(part)) target[part] = Json::Object{};
        if (value.IsObject() || mainField.empty()) return target[part].Merge(value);
        // Only the main field changes: "Hi" laid over {"text": "Yo", "size": 3} gives {"text":
        // "Hi", "size": 3}.
        Override(target[part], mainField, value);
    }

    // Held by reference, so both must outlive the Expander; a vocabulary built in the call to
    // ExpandTemplate lasts until that call returns.
    const TemplateFinder& find_;
    const TemplateVocabulary& vocabulary_;
    TemplateSource source_;
};

}  // namespace

TemplateSource ExpandTemplate(const Json& file, const TemplateFinder& find) {
    return ExpandTemplate(file, find, {MainFieldOfPart, InlinePart});
}

TemplateSource ExpandTemplate(const Json& file, const TemplateFinder& find, const TemplateVocabulary& vocabulary) {
    return Expander(find, vocabulary).Run(file);
}

void SubstituteDefinitions(Json& json, const Json& definitions) {
    if (json.IsString() && json.AsString().starts_with('$')) {
        // The inserted value is not searched again, since Define has already replaced the
        // references inside it.
        json = ValueOf(std::string_view(json.AsString()).substr(1), definitions);
    } else if (json.IsArray()) {
        for (Json& item : json.AsArray()) SubstituteDefinitions(item, definitions);
    } else if (json.IsObject()) {
        for (auto& member : json.AsObject()) {
            JsonReader::Within(member.first, [&] { SubstituteDefinitions(member.second, definitions); });
        }
    }
}

TemplateKey KindOfKey(std::string_view key) {
    // The first character decides before the list of properties does: "/face" is a child, "Text" a
    // part, "scale" a property, and "text" or an empty key an inline field.
    if (key.starts_with('/')) return TemplateKey::Child;
    if (!key.empty() && key[0] >= 'A' && key[0] <= 'Z') return TemplateKey::Part;
    return std::ranges::count(kProperties, key) > 0 ? TemplateKey::Property : TemplateKey::InlineField;
}

const PartType& FindPartType(std::string_view name) {
    const PartType* const* type = PartTypes::Find(name);
    if (!type) throw DataError("there is no such part");
    return **type;
}

}  // namespace rr
