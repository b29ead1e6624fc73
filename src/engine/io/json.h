#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "engine/io/data_error.h"

namespace rr {

// A JSON value that is cheap to include. Objects keep their members in written order. Asking a value for what it is
// not throws DataError.
class Json {
public:
    using Array = std::vector<Json>;
    using Object = std::vector<std::pair<std::string, Json>>;

    Json();
    Json(bool value);
    Json(int value);
    Json(int64_t value);
    Json(double value);
    Json(const char* value);
    Json(std::string value);
    Json(Array items);
    Json(Object members);
    Json(const Json&);
    Json(Json&&) noexcept;
    Json& operator=(const Json&);
    Json& operator=(Json&&) noexcept;
    ~Json();

    // Comments are allowed, a repeated key is not. Throws DataError, with the line and column of bad syntax.
    static Json Parse(std::string_view text);
    // On one line, or indented by `indent` spaces.
    std::string Dump(int indent = -1) const;

    bool IsNull() const { return std::holds_alternative<std::monostate>(value_); }
    bool IsBool() const { return std::holds_alternative<bool>(value_); }
    bool IsInt() const { return std::holds_alternative<int64_t>(value_); }
    bool IsNumber() const { return IsInt() || std::holds_alternative<double>(value_); }
    bool IsString() const { return std::holds_alternative<std::string>(value_); }
    bool IsArray() const { return std::holds_alternative<Array>(value_); }
    bool IsObject() const { return std::holds_alternative<Object>(value_); }

    bool AsBool() const;
    int64_t AsInt() const;
    double AsNumber() const;
    const std::string& AsString() const;
    const Array& AsArray() const;
    Array& AsArray();
    const Object& AsObject() const;
    Object& AsObject();

    // Null when this is no object or lacks the member.
    const Json* Find(std::string_view key) const;
    Json* Find(std::string_view key);
    // The member, added as null when missing. A null value becomes an object.
    Json& operator[](std::string_view key);
    void Erase(std::string_view key);

    // Lays `overrides` over this value: objects merge member by member, a null member deletes, anything else replaces.
    void Merge(const Json& overrides);

    bool operator==(const Json& other) const;

private:
    template <class T>
    const T& Expect(std::string_view expected) const;

    std::variant<std::monostate, bool, int64_t, double, std::string, Array, Object> value_;
};

}  // namespace rr
