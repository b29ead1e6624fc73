/*
 * Reads the numbered columns of a skill row and turns the row into a callback. Node tables are
 * added to one map by event type, and Parse looks the row's type up there and builds the node,
 * whose member initialisers call back into the column readers. Those readers also report what the
 * row must provide, if the caller passed a list.
 */
#include "skills/nodes/skill_node.h"

#include <map>

namespace rr {
namespace {

using Row = ExcelSkillEvent;

constexpr std::array kLiterals = {&Row::eventIntParams1, &Row::eventIntParams2, &Row::eventIntParams3,
                                  &Row::eventIntParams4, &Row::eventIntParams5, &Row::eventIntParams6,
                                  &Row::eventIntParams7, &Row::eventIntParams8, &Row::eventIntParams9};
// Must keep the same order as kLiterals, since one slot number indexes both.
constexpr std::array kNames = {&Row::eventIntName1, &Row::eventIntName2, &Row::eventIntName3,
                               &Row::eventIntName4, &Row::eventIntName5, &Row::eventIntName6,
                               &Row::eventIntName7, &Row::eventIntName8, &Row::eventIntName9};

// A static local is built on first use, so nodes can be added during startup whichever file is
// initialised first.
std::map<SkillEventType, SkillNodeType>& NodeTypes() {
    static std::map<SkillEventType, SkillNodeType> types;
    return types;
}

}  // namespace

// Slots count from 1. A slot outside 1 to 9 makes at() throw.
int32_t BaseSkillEvent::Literal(int slot) const { return row->*kLiterals.at(slot - 1); }

const FixedText32& BaseSkillEvent::Name(int slot) const { return row->*kNames.at(slot - 1); }

SharedEntityData BaseSkillEvent::RequiredEntity(int slot) const {
    // Only records the demand; an empty name is not refused here.
    Demand({SkillNodeDemand::Kind::Name, slot});
    return OptionalEntity(slot);
}

SharedIntData BaseSkillEvent::IdOf(std::string_view table, int slot) const {
    Demand({SkillNodeDemand::Kind::Row, slot, std::string(table)});
    return Int(slot);
}

SharedIntData BaseSkillEvent::Count(int slot) const {
    Demand({SkillNodeDemand::Kind::NonZero, slot});
    return Int(slot);
}

SharedIntData BaseSkillEvent::HitID(int slot) const {
    Demand({SkillNodeDemand::Kind::HitID, slot});
    return Int(slot);
}

BlackboardKey BaseSkillEvent::Output(int slot) const {
    Demand({SkillNodeDemand::Kind::Output, slot});
    return Name(slot);
}

void BaseSkillEvent::Demand(SkillNodeDemand demand) const {
    // Without a list the demand is dropped, so the same initialisers serve both playing and
    // checking.
    if (demands) demands->push_back(std::move(demand));
}

void SkillEventRegister::Add(std::initializer_list<SkillNodeType> nodes) {
    // emplace keeps the first entry, so a second node for the same type is ignored.
    for (const SkillNodeType& node : nodes) NodeTypes().emplace(node.type, node);
}

EventCallback SkillEventRegister::Parse(const ExcelSkillEvent& row, std::vector<SkillNodeDemand>* demands) {
    const auto found = NodeTypes().find(static_cast<SkillEventType>(row.eventType));
    // The node copies the pointer to the row, so the row must outlive the callback.
    return found == NodeTypes().end() ? EventCallback() : found->second.parse({&row, demands});
}

}  // namespace rr
