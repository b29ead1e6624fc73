#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

// A type lists its fields once, and JSON reading, binary serialisation and reference remapping all follow the list:
//
//     struct Wave {
//         int count = 1;
//         Entity marker;
//         RR_FIELDS(count, marker)
//     };
//
// The type stays an aggregate. A derived type lists its base's fields too.
#define RR_FIELDS(...)                                            \
    static constexpr std::string_view kFieldNames = #__VA_ARGS__; \
    template <class Visitor>                                      \
    void VisitFields(Visitor&& fieldVisitor) {                    \
        fieldVisitor(__VA_ARGS__);                                \
    }                                                             \
    template <class Visitor>                                      \
    void VisitFields(Visitor&& fieldVisitor) const {              \
        fieldVisitor(__VA_ARGS__);                                \
    }

// Lets data spell an enum's values by name. At namespace scope, after the enum: RR_ENUM(Camp, None, Friend, Enemy)
#define RR_ENUM(Type, ...)                                            \
    [[maybe_unused]] inline ::rr::EnumTable<Type> TableOfEnum(Type) { \
        using enum Type;                                              \
        static constexpr Type kEnumValues[] = {__VA_ARGS__};          \
        return {#__VA_ARGS__, kEnumValues};                           \
    }

namespace rr {

// Takes the first name off a list such as "a, b, c".
constexpr std::string_view PopName(std::string_view& names) {
    const size_t comma = names.find(',');
    const std::string_view name = names.substr(0, comma);
    names.remove_prefix(comma == names.npos ? names.size() : comma + 1);
    while (names.starts_with(' ')) names.remove_prefix(1);
    return name;
}

template <class T>
concept HasFields = requires {
    T::kFieldNames;
};

// Calls fn(name, field) for each listed field, in order.
template <HasFields T, class Fn>
void ForEachField(T& value, Fn&& fn) {
    value.VisitFields([&](auto&... fields) {
        [[maybe_unused]] std::string_view names = T::kFieldNames;
        (fn(PopName(names), fields), ...);
    });
}

template <class E>
struct EnumTable {
    std::string_view names;
    std::span<const E> values;
};

template <class E>
concept NamedEnum = requires(E value) {
    TableOfEnum(value);
};

// Empty for a value that has no name.
template <NamedEnum E>
std::string_view EnumName(E value) {
    auto [names, values] = TableOfEnum(value);
    for (const E candidate : values) {
        const std::string_view name = PopName(names);
        if (candidate == value) return name;
    }
    return {};
}

template <NamedEnum E>
std::optional<E> EnumFromName(std::string_view name) {
    auto [names, values] = TableOfEnum(E{});
    for (const E candidate : values) {
        if (PopName(names) == name) return candidate;
    }
    return std::nullopt;
}

// The shapes a field may have, beside numbers, enums, vectors and types with fields of their own.
template <class T>
concept TextField = std::is_convertible_v<const T&, std::string_view> && std::is_constructible_v<T, std::string_view>;

template <class T>
concept OptionalField = std::is_same_v<std::remove_const_t<T>, std::optional<typename T::value_type>>;

template <class T>
concept MapField = requires {
    typename T::mapped_type;
};

template <class T>
concept ListField = !TextField<T> && requires(std::remove_const_t<T> list, typename T::value_type item) {
    list.push_back(item);
};

template <class T>
concept ArrayField = std::is_same_v<std::remove_const_t<T>,
                                    std::array<typename T::value_type, sizeof(T) / sizeof(typename T::value_type)>>;

// Calls fn on every `Leaf` (or class derived from it) inside a value, however deeply its fields and lists nest.
template <class Leaf, class T, class Fn>
void ForEachNested(T& value, Fn&& fn) {
    if constexpr (std::is_base_of_v<Leaf, T>) {
        fn(value);
    } else if constexpr (HasFields<T>) {
        value.VisitFields([&](auto&... fields) { (ForEachNested<Leaf>(fields, fn), ...); });
    } else if constexpr (OptionalField<T>) {
        if (value) ForEachNested<Leaf>(*value, fn);
    } else if constexpr (MapField<T>) {
        for (auto& entry : value) ForEachNested<Leaf>(entry.second, fn);
    } else if constexpr (ListField<T> || ArrayField<T>) {
        if constexpr (std::is_class_v<typename T::value_type>) {
            for (auto& item : value) ForEachNested<Leaf>(item, fn);
        }
    }
}

}  // namespace rr
