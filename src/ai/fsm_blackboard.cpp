/*
 * Sorts a variable buffer into a list of ints and a list of floats, each searched by key. Startup
 * fills the lists, the getters and setters work on them, and Flush writes them back. Until Flush,
 * the buffer does not see any change.
 */
#include "ai/fsm_blackboard.h"

#include <algorithm>

namespace rr {
namespace {

using Variables = std::vector<FSMBlackboardElement>;

// Each list holds values of one type only, which std::get relies on: it throws on a value of
// another type.
template <class T>
T ValueOf(const Variables& variables, const BlackboardKey& name, T defaultValue) {
    const auto found = std::ranges::find(variables, name, &FSMBlackboardElement::key);
    return found == variables.end() ? defaultValue : std::get<T>(found->value);
}

void Store(Variables& variables, const FSMBlackboardElement& variable) {
    // When a key comes twice, the later value replaces the earlier one in its place.
    const auto found = std::ranges::find(variables, variable.key, &FSMBlackboardElement::key);
    if (found == variables.end()) return variables.push_back(variable);
    *found = variable;
}

}  // namespace

void FSMBlackboard::Startup(const Buffer<FSMBlackboardElement>& buffer) {
    *this = {};
    for (const FSMBlackboardElement& element : buffer) {
        // An int and a float of the same name end up in separate lists and do not affect each
        // other.
        if (std::holds_alternative<int32_t>(element.value)) Store(intVars_, element);
        if (std::holds_alternative<float>(element.value)) Store(floatVars_, element);
    }
}

int32_t FSMBlackboard::GetInt(const BlackboardKey& name, int32_t defaultValue) const {
    return ValueOf(intVars_, name, defaultValue);
}

float FSMBlackboard::GetFloat(const BlackboardKey& name, float defaultValue) const {
    return ValueOf(floatVars_, name, defaultValue);
}

void FSMBlackboard::SetInt(const BlackboardKey& name, int32_t value) { Store(intVars_, {name, value}); }

void FSMBlackboard::SetFloat(const BlackboardKey& name, float value) { Store(floatVars_, {name, value}); }

// Afterwards the getters give their defaults until the lists are filled again.
void FSMBlackboard::Flush(Buffer<FSMBlackboardElement>& buffer) {
    buffer.clear();
    for (const FSMBlackboardElement& element : intVars_) buffer.push_back(element);
    for (const FSMBlackboardElement& element : floatVars_) buffer.push_back(element);
    *this = {};
}

}  // namespace rr
