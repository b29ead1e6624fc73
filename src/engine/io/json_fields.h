#pragma once

#include <functional>
#include <limits>
#include <string>
#include <utility>

#include "engine/core/asset.h"
#include "engine/core/fields.h"
#include "engine/core/type_name.h"
#include "engine/ecs/entity.h"
#include "engine/io/json.h"
#include "engine/math/vector.h"

namespace rr {

// Fills values from JSON by their field lists. A missing field keeps its value; anything else that does not fit throws
// DataError naming the place, such as "waves[2].count: expected a whole number, found a text".
//
// Vectors are lists, or one number for every component. A colour may be "#rrggbb" or "#rrggbbaa". A rotation is three
// Euler angles in degrees. An enum is its name or its number; an asset or an entity is its path. A type with a form
// of its own defines `void ReadJson(const Json&, JsonReader&)`, which may fall back on ReadFields.
class JsonReader {
public:
    AssetResolver assets;                                     // without one, references keep only their paths
    std::function<Entity(const std::string& path)> entities;  // without one, an entity field cannot be authored
    bool allowUnknownFields = false;

    template <class T>
    void Read(const Json& json, T& value);

    template <class T>
    T Read(const Json& json) {
        T value{};
        Read(json, value);
        return value;
    }

    template <HasFields T>
    void ReadFields(const Json& json, T& value) {
        const Json::Object& members = json.AsObject();
        if (!allowUnknownFields) RefuseUnknownFields(members, T::kFieldNames);
        ForEachField(value, [&](std::string_view name, auto& field) {
            if (const Json* member = json.Find(name)) Within(name, [&] { Read(*member, field); });
        });
    }

    // Runs fn, and puts `place` (a member's name or an item's index) before the place of any DataError it throws.
    template <class Place, class Fn>
    static void Within(const Place& place, Fn&& fn) {
        try {
            fn();
        } catch (const DataError& error) {
            RethrowWithin(place, error);
        }
    }

private:
    [[noreturn]] static void RethrowWithin(std::string_view member, const DataError& error);
    [[noreturn]] static void RethrowWithin(size_t index, const DataError& error);
    static void RefuseUnknownFields(const Json::Object& members, std::string_view names);
    static void RefuseOverCapacity(size_t size, size_t capacity);
    [[noreturn]] static void RefuseName(std::string_view name, std::string_view names);
    static int64_t ReadInteger(const Json& json, int64_t min, uint64_t max);
    static int64_t ReadIntegerKey(const std::string& key);
    static void ReadFloats(const Json& json, std::span<float> floats);
    static Vec4 ReadVec4(const Json& json);
    Entity ReadEntity(const Json& json) const;

    template <class T>
    void ReadItems(const Json::Array& items, T& list) {
        for (size_t i = 0; i < items.size(); ++i) {
            Within(i, [&] {
                if constexpr (ListField<T>) {
                    list.push_back(Read<typename T::value_type>(items[i]));
                } else {
                    Read(items[i], list[i]);
                }
            });
        }
    }

    template <class T>
    void ReadEntries(const Json::Object& members, T& map) {
        using Key = typename T::key_type;
        for (const auto& member : members) {
            Within(member.first, [&] {
                const Json key = std::is_integral_v<Key> ? Json(ReadIntegerKey(member.first)) : Json(member.first);
                Read(member.second, map[Read<Key>(key)]);
            });
        }
    }

    template <class T>
    void ReadAsset(const std::string& path, AssetRef<T>& ref) {
        if (!ref.Resolve(path, assets && !path.empty() ? assets(path) : nullptr)) {
            throw DataError("\"" + path + "\" is not a " + TypeName<T>());
        }
    }
};

template <class T>
void JsonReader::Read(const Json& json, T& value) {
    if constexpr (requires { value.ReadJson(json, *this); }) {
        value.ReadJson(json, *this);
    } else if constexpr (HasFields<T>) {
        ReadFields(json, value);
    } else if constexpr (std::is_same_v<T, Json>) {
        value = json;
    } else if constexpr (std::is_same_v<T, bool>) {
        value = json.AsBool();
    } else if constexpr (std::is_integral_v<T>) {
        value = static_cast<T>(ReadInteger(json, std::numeric_limits<T>::min(), std::numeric_limits<T>::max()));
    } else if constexpr (std::is_floating_point_v<T>) {
        value = static_cast<T>(json.AsNumber());
    } else if constexpr (std::is_enum_v<T>) {
        if constexpr (NamedEnum<T>) {
            if (json.IsString()) {
                const std::optional<T> named = EnumFromName<T>(json.AsString());
                if (!named) RefuseName(json.AsString(), TableOfEnum(value).names);
                value = *named;
                return;
            }
        }
        value = static_cast<T>(Read<std::underlying_type_t<T>>(json));
    } else if constexpr (std::is_same_v<T, Vec2> || std::is_same_v<T, Vec3>) {
        ReadFloats(json, {&value.x, sizeof(T) / sizeof(float)});
    } else if constexpr (std::is_same_v<T, Vec4>) {
        value = ReadVec4(json);
    } else if constexpr (std::is_same_v<T, Mat4>) {
        ReadFloats(json, {&value[0].x, 16});
    } else if constexpr (std::is_same_v<T, Quat>) {
        value = Euler(Read<Vec3>(Json(json.AsArray())));
    } else if constexpr (std::is_same_v<T, Entity>) {
        value = ReadEntity(json);
    } else if constexpr (std::is_base_of_v<AssetRefBase, T>) {
        ReadAsset(json.IsNull() ? std::string() : json.AsString(), value);
    } else if constexpr (TextField<T>) {
        if constexpr (requires { T::kCapacity; }) RefuseOverCapacity(json.AsString().size(), T::kCapacity);
        value = T(json.AsString());
    } else if constexpr (OptionalField<T>) {
        value.reset();
        if (!json.IsNull()) value = Read<typename T::value_type>(json);
    } else if constexpr (MapField<T>) {
        ReadEntries(json.AsObject(), value);
    } else if constexpr (ListField<T>) {
        if constexpr (requires { T::kCapacity; }) RefuseOverCapacity(json.AsArray().size(), T::kCapacity);
        value.clear();
        ReadItems(json.AsArray(), value);
    } else if constexpr (ArrayField<T>) {
        RefuseOverCapacity(json.AsArray().size(), value.size());
        ReadItems(json.AsArray(), value);
    } else {
        static_assert(!sizeof(T), "this type has no JSON form: give it RR_FIELDS or a ReadJson member");
    }
}

}  // namespace rr
