/*
 * Runs the field lists of a part's class and of its registered bases to read, copy and link the
 * part. FieldLists gathers those lists at first use, and the methods that handle fields walk the
 * result. Reading leaves handles with their authored paths, so ResolveHandles is a later pass;
 * likewise CopyFields comes before PointHandlesAtClones.
 */
#include "engine/scene/part_type.h"

#include <algorithm>

#include <fmt/core.h>

#include "engine/scene/scene_object.h"

namespace rr {
namespace {

constexpr std::string_view kEnabledKey = "enabled";

bool Lists(std::string_view names, std::string_view wanted) {
    while (!names.empty()) {
        if (PopName(names) == wanted) return true;
    }
    return false;
}

}  // namespace

const std::vector<PartType::FieldList>& PartType::FieldLists(const Part& part) const {
    // The first part asked about settles the lists for good. Any other part of this class has the
    // same bases, so the answer holds for it too.
    std::call_once(fieldListsFound_, [&] {
        const auto take = [&](const FieldList& list) {
            // A class that lists no fields of its own shows those of its base.
            const bool known = std::ranges::count(fieldLists_, list.names, &FieldList::names) > 0;
            if (list.names && !known) fieldLists_.push_back(list);
        };
        take(ownFields_);
        for (const auto& [name, type] : PartTypes::All()) {
            if (type->Describes(part)) take(type->ownFields_);
        }
    });
    return fieldLists_;
}

void PartType::Read(const Json& json, JsonReader& reader, Part& part) const {
    // Works on a copy, because "enabled" belongs to every part and must be gone before a class's
    // own form or the name check sees the fields.
    Json fields = json;
    if (const Json* enabled = json.Find(kEnabledKey)) {
        reader.Within(kEnabledKey, [&] { part.SetEnabled(enabled->AsBool()); });
        fields.Erase(kEnabledKey);
    }
    if (readOwnForm_) return readOwnForm_(fields, reader, part);

    std::string known(kEnabledKey);
    for (const FieldList& list : FieldLists(part)) known += fmt::format(", {}", *list.names);
    // Checked before any list is read, so an unknown name throws while the listed fields are still
    // untouched.
    for (const auto& [name, value] : fields.AsObject()) {
        if (!Lists(known, name)) throw DataError(fmt::format("\"{}\" is none of: {}", name, known));
    }
    for (const FieldList& list : FieldLists(part)) list.read(fields, reader, part);
}

void PartType::ResolveHandles(Part& part) const {
    for (const FieldList& list : FieldLists(part)) list.resolve(part);
}

void PartType::CopyFields(const Part& from, Part& to) const {
    for (const FieldList& list : FieldLists(from)) list.copy(from, to);
}

void PartType::PointHandlesAtClones(Part& part) const {
    for (const FieldList& list : FieldLists(part)) list.followClones(part);
}

void PartType::Resolve(HandleBase& handle, Part& owner, std::string_view field, const PartType* wanted, bool required) {
    const std::string authored = handle.link_ ? handle.link_->authoredPath : "";
    // A handle that is already set stays as it is, and an optional one without a path stays empty.
    if (handle || (authored.empty() && !required)) return;

    JsonReader::Within(field, [&] {
        const SceneObject& from = owner.Object();
        // A required handle without a path goes by its field's name: "label" looks for an object
        // "label" below the owner, but not around its ancestors.
        SceneObject* object = authored.empty() ? from.FindBelow(field) : from.FindNearest(authored);
        if (!object) throw DataError(fmt::format("there is no object \"{}\"", authored.empty() ? field : authored));
        if (!wanted) return handle.PointAt(object);

        const Part* part = object->Get(*wanted);
        if (!part) throw DataError(fmt::format("\"{}\" has no {}", object->Name(), wanted->Name()));
        handle.PointAt(part);
    });
}

}  // namespace rr
