/*
 * Parses, edits and prints JSON values, using the nlohmann library only for the text at either
 * end. Parsing feeds the library's events to Builder, which keeps a stack of unfinished containers
 * and drops each finished value into the one on top. Printing first converts the whole tree to the
 * library's own type. The As methods go through Expect, so asking for the wrong kind throws
 * DataError, and their non-const versions reuse the const ones.
 */
#include "engine/io/json.h"

#include <limits>
#include <set>

#include <fmt/core.h>
#include <nlohmann/json.hpp>

namespace rr {
namespace {

using Foreign = nlohmann::ordered_json;

constexpr size_t kMaxDepth = 200;  // values are copied and destroyed recursively

// Builds a Json straight from the parser's events.
class Builder final : public nlohmann::json_sax<Foreign> {
public:
    Json root;

    bool null() override { return Put({}); }
    bool boolean(bool value) override { return Put(value); }
    bool number_integer(int64_t value) override { return Put(value); }
    bool number_unsigned(uint64_t value) override {
        // Whole numbers are stored signed. 9223372036854775807 still fits; one more becomes a
        // double and may lose digits.
        const bool fits = value <= static_cast<uint64_t>(std::numeric_limits<int64_t>::max());
        return fits ? Put(static_cast<int64_t>(value)) : Put(static_cast<double>(value));
    }
    bool number_float(double value, const std::string&) override { return Put(value); }
    bool string(std::string& value) override { return Put(std::move(value)); }
    bool binary(binary_t&) override { return false; }
    bool start_object(size_t) override { return Open(Json::Object{}); }
    bool start_array(size_t) override { return Open(Json::Array{}); }
    bool end_array() override { return Close(); }

    bool key(std::string& name) override {
        // The member starts as null. The next finished value replaces it through Put, which relies
        // on it being the last one.
        open_.back().AsObject().emplace_back(std::move(name), Json());
        return true;
    }

    bool end_object() override {
        // The names are viewed, not copied, which works because the object has stopped growing by
        // now.
        std::set<std::string_view> keys;
        for (const auto& member : open_.back().AsObject()) {
            if (!keys.insert(member.first).second)
                throw DataError(fmt::format("the key \"{}\" is repeated", member.first));
        }
        return Close();
    }

    bool parse_error(size_t, const std::string&, const nlohmann::detail::exception& error) override {
        const std::string_view text = error.what();
        // Drops everything through the first space; with no space, npos + 1 wraps to 0 and the
        // whole text is kept.
        throw DataError(std::string(text.substr(text.find(' ') + 1)));  // without the library's error code
    }

private:
    bool Put(Json value) {
        if (open_.empty()) {
            root = std::move(value);
        } else if (open_.back().IsArray()) {
            open_.back().AsArray().push_back(std::move(value));
        } else {
            open_.back().AsObject().back().second = std::move(value);
        }
        return true;
    }

    bool Open(Json container) {
        // 200 containers may be open at once; opening one more throws.
        if (open_.size() == kMaxDepth) throw DataError("values are nested too deeply");
        open_.push_back(std::move(container));
        return true;
    }

    bool Close() {
        // Popped before Put, so that the container lands in its parent, or in root when it was the
        // outermost.
        Json container = std::move(open_.back());
        open_.pop_back();
        return Put(std::move(container));
    }

    std::vector<Json> open_;
};

Foreign ToForeign(const Json& json) {
    if (json.IsBool()) return json.AsBool();
    // Whole numbers go first because IsNumber accepts them too, and 3 would then come out as 3.0.
    if (json.IsInt()) return json.AsInt();
    if (json.IsNumber()) return json.AsNumber();
    if (json.IsString()) return json.AsString();
    if (json.IsArray()) {
        Foreign items = Foreign::array();
        for (const Json& item : json.AsArray()) items.push_back(ToForeign(item));
        return items;
    }
    if (json.IsObject()) {
        Foreign members = Foreign::object();
        for (const auto& [key, value] : json.AsObject()) members[key] = ToForeign(value);
        return members;
    }
    return nullptr;
}

}  // namespace

Json::Json() = default;
Json::Json(bool value) : value_(value) {}
Json::Json(int value) : value_(int64_t{value}) {}
Json::Json(int64_t value) : value_(value) {}
Json::Json(double value) : value_(value) {}
// Without this overload a literal would convert to bool, as any pointer does, instead of becoming
// text.
Json::Json(const char* value) : value_(std::string(value)) {}
Json::Json(std::string value) : value_(std::move(value)) {}
Json::Json(Array items) : value_(std::move(items)) {}
Json::Json(Object members) : value_(std::move(members)) {}
Json::Json(const Json&) = default;
Json::Json(Json&&) noexcept = default;
Json& Json::operator=(const Json&) = default;
Json& Json::operator=(Json&&) noexcept = default;
Json::~Json() = default;

Json Json::Parse(std::string_view text) {
    Builder builder;
    // The result can be ignored: Builder's handlers return true or throw, except binary, which
    // JSON text does not trigger.
    Foreign::sax_parse(text.begin(), text.end(), &builder, Foreign::input_format_t::json, /*strict=*/true,
                       /*ignore_comments=*/true);
    return std::move(builder.root);
}

std::string Json::Dump(int indent) const {
    // Invalid UTF-8 is replaced instead of making the library throw, and valid non-ASCII text is
    // written unescaped.
    return ToForeign(*this).dump(indent, ' ', /*ensure_ascii=*/false, Foreign::error_handler_t::replace);
}

template <class T>
const T& Json::Expect(std::string_view expected) const {
    // Indexed by the variant's position, so the order must match the types of value_ in the
    // header.
    constexpr const char* kKinds[] = {"null",   "true or false", "a whole number", "a fraction",
                                      "a text", "a list",        "an object"};
    if (const T* value = std::get_if<T>(&value_)) return *value;
    throw DataError(fmt::format("expected {}, found {}", expected, kKinds[value_.index()]));
}

bool Json::AsBool() const { return Expect<bool>("true or false"); }
int64_t Json::AsInt() const { return Expect<int64_t>("a whole number"); }
double Json::AsNumber() const { return IsInt() ? static_cast<double>(AsInt()) : Expect<double>("a number"); }
const std::string& Json::AsString() const { return Expect<std::string>("a text"); }
const Json::Array& Json::AsArray() const { return Expect<Array>("a list"); }
Json::Array& Json::AsArray() { return const_cast<Array&>(std::as_const(*this).AsArray()); }
const Json::Object& Json::AsObject() const { return Expect<Object>("an object"); }
Json::Object& Json::AsObject() { return const_cast<Object&>(std::as_const(*this).AsObject()); }

const Json* Json::Find(std::string_view key) const {
    if (!IsObject()) return nullptr;
    for (const auto& [name, value] : AsObject()) {
        if (name == key) return &value;
    }
    return nullptr;
}

Json* Json::Find(std::string_view key) { return const_cast<Json*>(std::as_const(*this).Find(key)); }

Json& Json::operator[](std::string_view key) {
    if (IsNull()) value_ = Object{};
    if (Json* member = Find(key)) return *member;
    // Adding may move the members, so references and pointers from earlier lookups may no longer
    // hold.
    return AsObject().emplace_back(key, Json()).second;
}

void Json::Erase(std::string_view key) {
    std::erase_if(AsObject(), [&](const auto& member) { return member.first == key; });
}

void Json::Merge(const Json& overrides) {
    if (!IsObject() || !overrides.IsObject()) {
        *this = overrides;
        return;
    }
    // {a: 1, b: 2} under {a: null, b: 3, c: 4} becomes {b: 3, c: 4}; c is first added as null,
    // then replaced by 4.
    for (const auto& [key, value] : overrides.AsObject()) {
        if (value.IsNull()) {
            Erase(key);
        } else {
            (*this)[key].Merge(value);
        }
    }
}

// Kinds must match as well as values: 1 and 1.0 differ, and so do objects whose members are in
// another order.
bool Json::operator==(const Json& other) const { return value_ == other.value_; }

}  // namespace rr
