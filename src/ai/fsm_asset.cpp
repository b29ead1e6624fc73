/*
 * Turns a machine's JSON into the states, conditions, actions and variables of an FSMAsset.
 * FSMAsset::ReadJson applies the definitions, reads everything into the Written types, checks the
 * state ids, and only then builds the final states. That order matters, because a transition names
 * its goal by a name that may be written further down, and StateOf relies on ids that have been
 * checked. A choice such as a state or a condition goes through ReadChoice and ReadMember, which
 * pick a variant member by its enum name and fill its fields. Bad content is reported by throwing
 * DataError.
 */
#include "ai/fsm_asset.h"

#include <algorithm>

#include <fmt/core.h>

#include "engine/io/asset_types.h"
#include "engine/scene/template_source.h"

namespace rr {
namespace {

RR_REGISTER_ASSET(FSMAssetCatalog);
RR_REGISTER_ASSET(FSMAsset);

// The space belongs to the prefix, so that "not HasTarget" leaves exactly "HasTarget" once it is
// cut off.
constexpr std::string_view kReversed = "not ";
constexpr char kVariableMark = '@';
// StateKey shifts the machine's id up by 16 bits, so state 65536 of machine 0 would encode the
// same as state 0 of machine 1.
constexpr int32_t kMaxStateID = 0xFFFF;  // it shares a key with the machine's id

// A choice is written "Name" or {"Name": value}.
std::pair<std::string, Json> ReadChoice(const Json& json) {
    // A bare name is a choice without parameters.
    if (json.IsString()) return {json.AsString(), Json::Object{}};
    if (json.AsObject().size() != 1) throw DataError("expected a name, or an object with one member");
    return json.AsObject().front();
}

// Parameters are written by name, as a list in order, or as the first one alone.
Json ParametersByName(const Json& written, std::string_view names) {
    // Values in a list take the field names in their declared order. For PlayerDistance, ["Less",
    // 5] becomes compareOp "Less" and distance 5, while a lone "Less" gives only compareOp.
    if (written.IsObject()) return written;
    Json named = Json::Object{};
    for (const Json& value : written.IsArray() ? written.AsArray() : Json::Array(1, written)) {
        // A member without fields lands here at its first value, as with {"HasTarget": 1}.
        if (names.empty()) throw DataError("too many parameters");
        named[PopName(names)] = value;
    }
    return named;
}

// Makes `chosen` the member that `Type` lists under the choice's name.
template <class Type, class... Members>
void ReadMember(const std::pair<std::string, Json>& choice, JsonReader& reader, std::variant<Members...>& chosen) {
    const std::span types = TableOfEnum(Type{}).values;
    // A variant cannot be switched to an index known only at run time, so one blank of each member
    // is built and the right one copied. The enum's values must stand in the order of the
    // variant's members: "IsSkillCD" is found at place 4, and blanks[4] holds an IsSkillCDEvent.
    // Out of step, a name would silently choose another member.
    const std::variant<Members...> blanks[] = {Members{}...};
    chosen = blanks[std::ranges::find(types, reader.Read<Type>(choice.first)) - types.begin()];
    JsonReader::Within(choice.first, [&] {
        std::visit([&](auto& member) { reader.Read(ParametersByName(choice.second, member.kFieldNames), member); },
                   chosen);
    });
}

template <class Type, class Variant>
struct Choice {
    Variant value;
    void ReadJson(const Json& json, JsonReader& reader) { ReadMember<Type>(ReadChoice(json), reader, value); }
};

// An object whose members keep their written order.
template <class T>
struct InOrder {
    std::vector<std::pair<std::string, T>> members;

    void ReadJson(const Json& json, JsonReader& reader) {
        for (const auto& member : json.AsObject()) {
            JsonReader::Within(member.first,
                               [&] { members.emplace_back(member.first, reader.Read<T>(member.second)); });
        }
    }
};

struct WrittenCondition {
    bool reverse = false;
    FSMCondition condition = IsOutOfAutoSkillRangeEvent{};
    bool written = false;

    void ReadJson(const Json& json, JsonReader& reader) {
        written = true;
        auto choice = ReadChoice(json);
        reverse = choice.first.starts_with(kReversed);
        // The prefix has to go before ReadMember looks the name up among the enum's values.
        if (reverse) choice.first.erase(0, kReversed.size());
        ReadMember<FSMStateEventType>(choice, reader, condition);
    }
};

struct WrittenTransition {
    std::string to;
    int16_t priority = 0;
    std::vector<WrittenCondition> when = {WrittenCondition{}};  // always, unless it says otherwise
    RR_FIELDS(to, priority, when)
};

struct WrittenAction {
    // Both are optional so that a missing one can be told from a written one. A plain Choice would
    // quietly hold its variant's first member.
    std::optional<Choice<FSMStateActionTriggerType, FSMStateActionTrigger>> trigger;
    std::optional<Choice<FSMStateActionEventType, FSMStateActionEvent>> event;
    FSMValue<bool> skip;
    int64_t index = 0;
    RR_FIELDS(trigger, event, skip, index)

    void ReadJson(const Json& json, JsonReader& reader) {
        reader.ReadFields(json, *this);
        if (!trigger || !event) throw DataError("an action needs a trigger and an event");
    }
};

struct WrittenState {
    // Optional because 0 is a valid id and could not stand for a missing one.
    std::optional<int32_t> id;
    Choice<FSMStateType, FSMState> state;
    std::vector<WrittenAction> actions;
    std::vector<WrittenTransition> transitions;
    RR_FIELDS(id, state, actions, transitions)
};

// Its type as the variable tables name it, with or without a value.
struct WrittenVariable {
    BlackboardValue value;

    void ReadJson(const Json& json, JsonReader& reader) {
        const auto choice = ReadChoice(json);
        // The value takes on the named type first, so that the visit below reads the JSON into
        // that type. A bare type name keeps this starting value.
        const auto zero = TextToValue(choice.first, "");
        if (!zero) throw DataError(fmt::format("\"{}\" is not a variable's type", choice.first));
        value = *zero;
        if (!json.IsString()) std::visit([&](auto& typed) { reader.Read(choice.second, typed); }, value);
    }
};

struct WrittenMachine {
    uint16_t id = 0;
    InOrder<WrittenVariable> variables;
    InOrder<WrittenState> states;
    RR_FIELDS(id, variables, states)

    int32_t StateID(const std::string& name) const {
        const auto found = std::ranges::find_if(states.members, [&](const auto& state) { return state.first == name; });
        if (found == states.members.end()) throw DataError(fmt::format("there is no state \"{}\"", name));
        // CheckStateIDs has run before StateOf asks for an id, so the fallback is not reached from
        // there.
        return found->second.id.value_or(kNoFSMState);
    }
};

Json WithDefinitionsApplied(Json json) {
    // "$self" thus turns into the mark and the owner variable's name, which ReadWrittenValue takes
    // for a variable like any other.
    Json definitions = Json::Object{{"self", kVariableMark + kFSMOwner.key.Name().Str()},
                                    {"target", kVariableMark + kFSMTarget.key.Name().Str()}};
    if (const Json* own = json.Find("define")) definitions.Merge(own->AsObject());
    // Taken out before the substitution, so that the definitions are not themselves rewritten, and
    // WrittenMachine is not given a member that it does not list.
    json.Erase("define");
    SubstituteDefinitions(json, definitions);
    return json;
}

// Rows and other machines name a state by its id, which the file gives, so that it never depends on the order.
void CheckStateIDs(const WrittenMachine& machine) {
    for (auto state = machine.states.members.begin(); state != machine.states.members.end(); ++state) {
        JsonReader::Within("states." + state->first, [&] {
            const std::optional<int32_t> id = state->second.id;
            if (!id || *id < 0 || *id > kMaxStateID) {
                throw DataError(fmt::format("a state needs an \"id\" of its own, from 0 to {}", kMaxStateID));
            }
            // Searches only the states before this one, so a state never matches itself, and not
            // finding any gives back `state`. With the ids 1, 2, 1 the third state fails, and the
            // message names the first.
            const auto same = std::find_if(machine.states.members.begin(), state,
                                           [&](const auto& other) { return other.second.id == id; });
            if (same != state) throw DataError(fmt::format("the id {} is also that of \"{}\"", *id, same->first));
        });
    }
}

// Needs checked ids, since it reads the optional without a test. The conditions of all transitions
// go into one flat list, where those of one transition share a key.
FSMStateAsset StateOf(const std::string& name, const WrittenState& written, const WrittenMachine& machine) {
    FSMStateAsset state{.id = *written.id, .name = name, .state = written.state.value};
    for (const WrittenAction& action : written.actions) {
        state.actions.push_back({action.skip, action.trigger->value, action.event->value, action.index});
    }
    // Numbers the transitions, so that two with the same goal and priority stay apart instead of
    // becoming one that needs the conditions of both. Two transitions with two conditions and one
    // give the group ids 0, 0, 1.
    uint16_t groupID = 0;
    for (const WrittenTransition& transition : written.transitions) {
        // When EventGroupKey is encoded, the sign bits of a negative priority would spill over the
        // goal's id in the upper half.
        if (transition.priority < 0) throw DataError("a priority is 0 or more");
        // With an empty list no event would carry the key, and the transition would vanish without
        // a word.
        if (transition.when.empty()) throw DataError("a transition without conditions leaves \"when\" out");
        const EventGroupKey key{machine.StateID(transition.to), groupID++, transition.priority};
        for (const auto& [reverse, condition, written] : transition.when)
            state.events.push_back({key, reverse, condition, written});
    }
    return state;
}

// Either part may be absent: a key names a variable, a value is a literal.
struct WrittenValue {
    FixedText32 key;
    Json value;
    RR_FIELDS(key, value)
};

// Takes three forms: an object with "key" and "value", a marked name, or a plain literal.
// "@BossPart1" gives the key BossPart1 and a null value; 2.5 gives an empty key and the value 2.5.
WrittenValue ReadWrittenValue(const Json& json, JsonReader& reader) {
    if (json.IsObject()) return reader.Read<WrittenValue>(json);
    const bool isVariable = json.IsString() && json.AsString().starts_with(kVariableMark);
    if (isVariable) return {.key = reader.Read<FixedText32>(json.AsString().substr(1))};
    return {.value = json};
}

}  // namespace

void Thousandths::ReadJson(const Json& json, JsonReader& reader) { *this = reader.Read<float>(json); }

template <class T>
void FSMValue<T>::ReadJson(const Json& json, JsonReader& reader) {
    const WrittenValue written = ReadWrittenValue(json, reader);
    this->key = written.key;
    // With only a key written, the value keeps its default. For an Entity this is the one way past
    // the throw below.
    if (written.value.IsNull()) return;
    if constexpr (std::is_same_v<T, Entity>) {
        throw DataError("an entity is always a variable, such as \"$self\", \"$target\" or \"@BossPart1\"");
    } else if constexpr (std::is_same_v<T, float>) {
        this->value = reader.Read<Thousandths>(written.value);
    } else if constexpr (std::is_same_v<T, Vec3>) {
        // A point is written as two numbers on the ground plane: [3, 5] becomes (3, 0, 5).
        const auto [x, z] = reader.Read<std::array<Thousandths, 2>>(written.value);
        this->value = Vec3(x, 0, z);
    } else {
        reader.Read(written.value, this->value);
    }
}

void FSMAsset::ReadJson(const Json& json, JsonReader& reader) {
    const auto machine = reader.Read<WrittenMachine>(WithDefinitionsApplied(json));
    CheckStateIDs(machine);
    id = machine.id;
    for (const auto& variable : machine.variables.members) {
        JsonReader::Within("variables", [&] {
            blackboardElements.push_back({reader.Read<FixedText32>(variable.first), variable.second.value});
        });
    }
    for (const auto& state : machine.states.members) {
        JsonReader::Within("states." + state.first,
                           [&] { states.push_back(StateOf(state.first, state.second, machine)); });
    }
}

const FSMStateAsset* FSMAsset::FindState(int32_t stateID) const {
    // Ids are unique within a machine read from JSON, so the first match is the only one.
    const auto found = std::ranges::find(states, stateID, &FSMStateAsset::id);
    return found == states.end() ? nullptr : &*found;
}

}  // namespace rr
