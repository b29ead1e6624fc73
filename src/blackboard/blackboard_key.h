// Variable names, and the registry that gives each a small number.
#pragma once

#include <concepts>
#include <cstdint>
#include <optional>
#include <string_view>
#include <unordered_map>

#include "engine/core/fixed_text.h"

namespace rr {

// Written on the main thread while no job runs. A name keeps its key until the game stops.
class BlackboardSharedData {
public:
    static BlackboardSharedData& Instance();

    // Knows the built-in names and no other.
    BlackboardSharedData();
    // Forgets every name, the built-in ones too: none resolves until a new registry takes this one's place.
    void Dispose();

    // Gives the name the next key, unless it has one.
    void Add(const FixedText32& name);

    bool ContainsKey(const FixedText32& name) const { return blackboardNameToKey_.contains(name); }
    std::optional<int32_t> FindKey(const FixedText32& name) const;

    // An unknown name warns every time, and its hash serves as its key.
    int32_t GetKey(const FixedText32& name) const;
    // An unknown key warns, and its digits serve as its name.
    FixedText32 GetKeyName(int32_t key) const;

private:
    int32_t keyIndex_ = 1;  // the last key handed out
    std::unordered_map<FixedText32, int32_t> blackboardNameToKey_;
    std::unordered_map<int32_t, FixedText32> keyToBlackboardName_;
};

// A variable's name together with its key. Any text converts to one, at the cost of a look-up: keep the result, and
// every later access is free of it. A name that is not registered yet is looked up again on each access, so a kept key
// always behaves exactly as its name would.
class BlackboardKey {
public:
    // The empty name, which is a name like any other.
    constexpr BlackboardKey() = default;

    template <std::convertible_to<std::string_view> Text>
    BlackboardKey(const Text& name) : name_(name) {
        key_ = static_cast<uint16_t>(BlackboardSharedData::Instance().FindKey(name_).value_or(kUnresolved));
    }

    // For the names that the code itself uses. Without a key, the tables decide it.
    static constexpr BlackboardKey BuiltIn(std::string_view name, uint16_t key = kUnresolved) {
        BlackboardKey builtIn;
        builtIn.name_ = name;
        builtIn.key_ = key;
        return builtIn;
    }

    constexpr const FixedText32& Name() const { return name_; }

    constexpr uint16_t Key() const {
        return key_ != kUnresolved ? key_ : static_cast<uint16_t>(BlackboardSharedData::Instance().GetKey(name_));
    }

    friend bool operator==(const BlackboardKey& a, const BlackboardKey& b) { return a.name_ == b.name_; }

private:
    static constexpr uint16_t kUnresolved = 0;

    uint16_t key_ = kUnresolved;
    FixedText32 name_;
};

}  // namespace rr
