/*
 * Converts variables between the text of the tables and typed values. TextToValue picks a reader
 * by type name, and the vector and entity readers cut their text with SplitInto before reading
 * numbers. ObjectValueToText goes the other way, with one ValueWriter overload chosen by the type
 * that the variant holds.
 */
#include "blackboard/blackboard_value.h"

#include <algorithm>
#include <array>

#include "engine/core/number_reader.h"

namespace rr {

namespace {

constexpr std::string_view kEntityPrefix = "Entity(";

// Nothing unless there are exactly N pieces, empty ones included.
template <size_t N>
std::optional<std::array<std::string_view, N>> SplitInto(std::string_view text, char separator) {
    if (std::ranges::count(text, separator) != N - 1) return std::nullopt;
    std::array<std::string_view, N> pieces;
    for (std::string_view& piece : pieces) {
        piece = text.substr(0, text.find(separator));
        // Drops the piece and its separator: "1.5/0/-2" leaves "0/-2", then "-2". The last piece
        // has no separator after it, so min keeps the cut within the text.
        text.remove_prefix(std::min(piece.size() + 1, text.size()));
    }
    return pieces;
}

// A wrong number of pieces leaves the whole vector zero, as "1/2" does for a Vec3; a piece that
// does not read zeroes just its own component.
template <class Vector>
Vector ReadVector(std::string_view text) {
    Vector vector(0);
    if (const auto pieces = SplitInto<Vector::length()>(text, '/')) {
        for (int i = 0; i < Vector::length(); ++i) vector[i] = ReadFloat((*pieces)[i]).value_or(0);
    }
    return vector;
}

Entity ReadEntity(std::string_view text) {
    const size_t close = text.find(')');
    // A ')' before position 7 would make the second substr below start past the end and throw. In
    // "Entity(12:3)" it is at 11, which leaves "12:3", so index 12 and version 3.
    if (close == text.npos || close < kEntityPrefix.size()) return kNullEntity;
    const auto pieces = SplitInto<2>(text.substr(0, close).substr(kEntityPrefix.size()), ':');
    if (!pieces) return kNullEntity;
    return {ReadInt((*pieces)[0]).value_or(0), ReadInt((*pieces)[1]).value_or(0)};
}

// The bool overload is needed because fmt would write "true", while TextToValue reads a bool as an
// integer. Int, float and text fall to the generic overload.
struct ValueWriter {
    std::string operator()(bool value) const { return value ? "1" : "0"; }
    std::string operator()(Vec2 v) const { return fmt::format("{0}/{1}", v.x, v.y); }
    std::string operator()(Vec3 v) const { return fmt::format("{0}/{1}/{2}", v.x, v.y, v.z); }
    std::string operator()(Vec4 v) const { return fmt::format("{0}/{1}/{2}/{3}", v.x, v.y, v.z, v.w); }
    std::string operator()(Entity e) const { return e ? fmt::format("Entity({0}:{1})", e.index, e.version) : ""; }
    std::string operator()(const auto& numberOrText) const { return fmt::format("{}", numberOrText); }
};

}  // namespace

std::optional<BlackboardValue> TextToValue(std::string_view type, std::string_view text) {
    if (type == "bool") return ReadInt(text).value_or(0) > 0;
    if (type == "int") return ReadInt(text).value_or(0);
    if (type == "float") return ReadFloat(text).value_or(0);
    if (type == "Vector2") return ReadVector<Vec2>(text);
    if (type == "Vector3") return ReadVector<Vec3>(text);
    if (type == "Vector4") return ReadVector<Vec4>(text);
    if (type == "string") return FixedText128(text);
    if (type == "Entity") return ReadEntity(text);
    // Tells callers to leave the variable out, whereas a bad value of a known type is still stored
    // as zero.
    return std::nullopt;
}

std::string ObjectValueToText(const BlackboardValue& value) { return std::visit(ValueWriter{}, value); }

}  // namespace rr
