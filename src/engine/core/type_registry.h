#pragma once

#include <map>
#include <string>
#include <string_view>

namespace rr {

// The program's types of one kind (components, assets, parts), found by name. `Entry` is what that kind knows of a
// type. Filled before main by RR_AT_STARTUP and only read afterwards.
template <class Entry>
class TypeRegistry {
public:
    using Entries = std::map<std::string, Entry, std::less<>>;

    static void Add(std::string name, Entry entry) { Storage().insert_or_assign(std::move(name), std::move(entry)); }

    static const Entry* Find(std::string_view name) {
        const auto found = Storage().find(name);
        return found == Storage().end() ? nullptr : &found->second;
    }

    static const Entries& All() { return Storage(); }

private:
    static Entries& Storage() {
        static Entries entries;
        return entries;
    }
};

}  // namespace rr

#define RR_JOIN_EXPANDED(a, b) a##b
#define RR_JOIN(a, b) RR_JOIN_EXPANDED(a, b)

// Evaluates an expression before main. For registrations, at namespace scope in a .cpp.
#define RR_AT_STARTUP(...) [[maybe_unused]] static const bool RR_JOIN(kAtStartup, __COUNTER__) = ((__VA_ARGS__), true)
