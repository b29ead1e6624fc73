/*
 * Supplies the parts of JSON reading that the templates of JsonReader share. A value that does not
 * fit throws a DataError without a place; each enclosing Within then passes it to RethrowWithin,
 * which puts one more step in front, so the path grows from the innermost value outwards.
 */
#include "engine/io/json_fields.h"

#include <charconv>

#include <fmt/core.h>

#include "engine/math/hex_color.h"

namespace rr {
namespace {

// Keeps place and reason apart so that an outer level can lengthen the place without parsing the
// message. The base is built before the members, so it reads both strings before they are moved
// from.
class PlacedError : public DataError {
public:
    PlacedError(std::string where, std::string what)
        : DataError(where + ": " + what), place(std::move(where)), reason(std::move(what)) {}

    std::string place;
    std::string reason;
};

template <class Integer>
bool ParseWhole(std::string_view text, Integer& value, int base) {
    // from_chars stops at the first character that does not fit, so the end is checked too: "12a"
    // yields 12 but is refused.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    return error == std::errc() && end == text.data() + text.size();
}

Color ReadHexColor(std::string_view text) {
    if (const std::optional<Color> color = ParseHexColor(text)) return *color;
    throw DataError(fmt::format("\"{}\" is not a colour such as \"#2b2140\"", text));
}

bool HasName(std::string_view names, std::string_view wanted) {
    while (!names.empty()) {
        if (PopName(names) == wanted) return true;
    }
    return false;
}

}  // namespace

void JsonReader::RethrowWithin(std::string_view member, const DataError& error) {
    const auto* inner = dynamic_cast<const PlacedError*>(&error);
    if (!inner) throw PlacedError(std::string(member), error.what());
    // A failing count goes from "count" to "[2].count" to "waves[2].count": an index joins without
    // a dot.
    throw PlacedError(fmt::format("{}{}{}", member, inner->place.starts_with('[') ? "" : ".", inner->place),
                      inner->reason);
}

void JsonReader::RethrowWithin(size_t index, const DataError& error) {
    RethrowWithin(fmt::format("[{}]", index), error);
}

void JsonReader::RefuseUnknownFields(const Json::Object& members, std::string_view names) {
    for (const auto& member : members) {
        if (!HasName(names, member.first)) RefuseName(member.first, names);
    }
}

void JsonReader::RefuseOverCapacity(size_t size, size_t capacity) {
    if (size > capacity) throw DataError(fmt::format("its length is {}, but only {} fit", size, capacity));
}

void JsonReader::RefuseName(std::string_view name, std::string_view names) {
    throw DataError(fmt::format("\"{}\" is none of: {}", name, names));
}

int64_t JsonReader::ReadInteger(const Json& json, int64_t min, uint64_t max) {
    const int64_t value = json.AsInt();
    // cmp_greater compares by value across signedness. For an int8_t, a plain > would turn -1 into
    // a huge unsigned number and refuse it as above 127.
    if (value < min || std::cmp_greater(value, max))
        throw DataError(fmt::format("{} is outside {} to {}", value, min, max));
    return value;
}

int64_t JsonReader::ReadIntegerKey(const std::string& key) {
    int64_t value = 0;
    if (!ParseWhole(key, value, 10)) throw DataError("the key must be a whole number");
    return value;
}

void JsonReader::ReadFloats(const Json& json, std::span<float> floats) {
    // One number fills every float; a list must match in length, which is checked before anything
    // is written.
    if (!json.IsNumber() && json.AsArray().size() != floats.size()) {
        throw DataError(fmt::format("expected {} numbers, found {}", floats.size(), json.AsArray().size()));
    }
    for (size_t i = 0; i < floats.size(); ++i) {
        floats[i] = static_cast<float>((json.IsNumber() ? json : json.AsArray()[i]).AsNumber());
    }
}

Vec4 JsonReader::ReadVec4(const Json& json) {
    if (json.IsString()) return ReadHexColor(json.AsString());
    Vec4 value;
    ReadFloats(json, {&value.x, 4});
    return value;
}

Entity JsonReader::ReadEntity(const Json& json) const {
    // Null comes first, so it is accepted even where no resolver is set.
    if (json.IsNull()) return kNullEntity;
    if (!entities) throw DataError("an entity cannot be named here");
    return entities(json.AsString());
}

}  // namespace rr
