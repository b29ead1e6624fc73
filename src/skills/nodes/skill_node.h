// How an event node is written. It is a struct whose members take its parameters from the row's numbered columns, and
// a line in the table at the end of its file:
//
//     struct EventEndSkill : BaseSkillEvent {
//         SharedBoolData isEndSkill = Bool(1);
//         void operator()(SkillRun& run) const { ... run.Read(isEndSkill) ... }
//     };
//     RR_REGISTER_SKILL_NODES(Node<EventEndSkill>(SkillEventType::EndSkill));
//
// The content check learns from the same members what a row must name. Designers read content/tables/SKILLS.md.
#pragma once

#include <string>

#include "app/util/reach.h"
#include "engine/core/type_registry.h"
#include "skills/nodes/skill_event_type.h"
#include "skills/runtime/skill_event.h"
#include "tables/rows/skill_rows.h"

namespace rr {

// Something without which a row cannot work.
struct SkillNodeDemand {
    enum class Kind {
        Name,     // the slot's name is not empty
        Output,   // the same, for a name that the node writes to
        NonZero,  // the slot has a name, or a literal other than 0
        Row,      // the slot's literal is an id of the table `subject`, or 0 beside a name
        Asset,    // something is built at the path `subject`, below "Assets/Bundles/"
        Choice,   // the slot's literal is from `first` to `last`
        HitID,    // the slot gives the id that Hit triggers wait for
    };

    Kind kind;
    int slot;
    std::string subject;
    int32_t first = 0;
    int32_t last = 0;
};

// A row's columns by slot: slot n is the pair eventIntName<n> and eventIntParams<n>. Only for initialising members.
struct BaseSkillEvent {
    const ExcelSkillEvent* row = nullptr;
    std::vector<SkillNodeDemand>* demands = nullptr;  // collects them, if it is not null

    int32_t Literal(int slot) const;
    const FixedText32& Name(int slot) const;

    SharedIntData Int(int slot) const { return IntParam(Name(slot), Literal(slot)); }
    SharedFloatData Float(int slot) const { return FloatParam(Name(slot), Literal(slot)); }
    SharedBoolData Bool(int slot) const { return BoolParam(Name(slot), Literal(slot)); }
    SharedStringData String() const { return StringParam(row->eventStringName, row->eventStringParam); }
    SharedEntityData OptionalEntity(int slot) const { return EntityParam(Name(slot)); }
    SharedEntityData RequiredEntity(int slot) const;
    SharedIntData IdOf(std::string_view table, int slot) const;
    SharedIntData Count(int slot) const;  // of something that is pointless at 0
    SharedIntData HitID(int slot) const;
    BlackboardKey Output(int slot) const;

    // A value of any type whose literal starts at slot `first`, with one slot for each component.
    template <class T>
    SharedVariableData<T> Value(int nameSlot, int first) const {
        SharedVariableData<T> parameter{Name(nameSlot)};
        if constexpr (std::is_same_v<T, int32_t>) {
            parameter.value = Literal(first);
        } else if constexpr (std::is_same_v<T, float>) {
            parameter.value = FromThousandths(Literal(first));
        } else {
            for (int i = 0; i < T::length(); ++i) parameter.value[i] = FromThousandths(Literal(first + i));
        }
        return parameter;
    }
    // A position whose literal is x and z.
    SharedVector3Data Ground(int nameSlot, int first) const {
        return GroundParam(Name(nameSlot), Literal(first), Literal(first + 1));
    }

    // A literal that no variable overrides. The node must cope with any value, but content may use only these.
    template <class Enum>
    Enum Choice(int slot, Enum last, Enum first = Enum{}) const {
        Demand({SkillNodeDemand::Kind::Choice, slot, "", static_cast<int32_t>(first), static_cast<int32_t>(last)});
        return static_cast<Enum>(Literal(slot));
    }

    void Demand(SkillNodeDemand demand) const;
};

struct SkillNodeType {
    SkillEventType type;
    EventCallback (*parse)(const BaseSkillEvent& columns);
};

template <class T>
constexpr SkillNodeType Node(SkillEventType type) {
    return {type, [](const BaseSkillEvent& columns) -> EventCallback {
                return [node = T{columns}, type = static_cast<SkillEventType>(columns.row->eventType)](SkillRun& run) {
                    MarkRan(type);
                    node(run);
                };
            }};
}

struct SkillEventRegister {
    static void Add(std::initializer_list<SkillNodeType> nodes);
    // Empty for a row of an unknown type. The result refers to the row.
    static EventCallback Parse(const ExcelSkillEvent& row, std::vector<SkillNodeDemand>* demands = nullptr);
};

#define RR_REGISTER_SKILL_NODES(...) RR_AT_STARTUP(::rr::SkillEventRegister::Add({__VA_ARGS__}))

}  // namespace rr
