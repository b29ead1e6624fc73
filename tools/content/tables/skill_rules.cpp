// Rules for skills, effects and their events, nearly all of whose mistakes would otherwise do nothing, in silence.
#include "content/tables/table_check.h"
#include "skills/nodes/skill_node.h"

namespace rr {
namespace {

using Demand = SkillNodeDemand;

// The table stores the trigger as a plain number, so the enumerator is cast to compare them. A
// number outside the enum matches no trigger.
bool HasTrigger(const ExcelSkillEvent& event, SkillEventTriggerType trigger) {
    return event.triggerType == static_cast<int>(trigger);
}

// Checks one demand of a node against one slot of its event. A slot is a pair of columns: slot 2
// is eventIntName2 and eventIntParams2. A filled name means that the value is found at run time,
// so where a name is allowed the number beside it proves little.
void CheckDemand(TableCheck& check, const ExcelSkillEvent& event, const Demand& demand) {
    const BaseSkillEvent columns{&event};
    const bool isNamed = !columns.Name(demand.slot).empty();
    const int32_t literal = columns.Literal(demand.slot);
    const std::string nameColumn = fmt::format("eventIntName{}", demand.slot);
    const std::string literalColumn = fmt::format("eventIntParams{}", demand.slot);
    switch (demand.kind) {
        case Demand::Kind::Name:
            if (!isNamed) check.Error(event, nameColumn, "the node needs the name of an entity variable");
            break;
        case Demand::Kind::Output:
            if (!isNamed) check.Error(event, nameColumn, "the node's output needs a name");
            break;
        case Demand::Kind::NonZero:
            // Zero is accepted beside a name, because the name supplies the value.
            if (!isNamed && literal == 0) check.Error(event, literalColumn, "the node does nothing with 0");
            break;
        case Demand::Kind::Row:
            // The lookup is skipped in one case only: a name with 0 beside it. A bare 0 is looked
            // up, and so is a number such as 7 that stands next to a name.
            if (!isNamed || literal != 0) check.RequireID(event, literalColumn, demand.subject, literal);
            break;
        case Demand::Kind::Asset: check.RequireAsset(event, nameColumn, demand.subject); break;
        case Demand::Kind::Choice:
            // The number is judged even when the slot has a name, and both ends of the range are
            // allowed.
            if (literal >= demand.first && literal <= demand.last) break;
            check.Error(event, literalColumn,
                        fmt::format("{} is not from {} to {}", literal, demand.first, demand.last));
            break;
        // EventsSuitTheirNodes sees one event at a time. TimelinesReachTheirEvents does the
        // matching, through MayHitWith.
        case Demand::Kind::HitID: break;  // only a whole skill can meet it
    }
}

void EventsSuitTheirNodes(TableCheck& check) {
    for (const ExcelSkillEvent& event : ExcelSkillEvent::Rows()) {
        std::vector<Demand> demands;
        // An unknown type is an error, but the walk goes on with whatever demands Parse has filled
        // in.
        if (!SkillEventRegister::Parse(event, &demands)) {
            check.Error(event, "eventType", fmt::format("no node has the type {}", event.eventType));
        }
        for (const Demand& demand : demands) CheckDemand(check, event, demand);
    }
}
RR_REGISTER_TABLE_RULE(EventsSuitTheirNodes);

void EventsCanFire(TableCheck& check) {
    using enum SkillEventTriggerType;
    for (const ExcelSkillEvent& event : ExcelSkillEvent::Rows()) {
        // The second parameter is the interval. A name in its column lets any number pass, as the
        // value is not known until run time.
        if (HasTrigger(event, Loop) && event.triggerIntName2.empty() && event.triggerIntParam2 <= 0) {
            check.Error(event, "triggerIntParam2", "a loop needs an interval");
        }
        // Frame 0 is valid and stands for the start, so only numbers below it are refused.
        if (HasTrigger(event, Frame) && event.triggerIntName1.empty() && event.triggerIntParam1 < 0) {
            check.Error(event, "triggerIntParam1", "a negative frame never comes, and holds back the later ones");
        }
        if (event.eventType == static_cast<int>(SkillEventType::SkillEffect) && !HasTrigger(event, Hit)) {
            check.Error(event, "triggerType", "only a Hit trigger gives the node a target");
        }
    }
}
RR_REGISTER_TABLE_RULE(EventsCanFire);

// Tells whether an event could cause a hit with this id. A named slot counts as a match for each
// id, since its value is not known here, which keeps the rule from refusing data that may be
// right. The result of Parse is ignored because EventsSuitTheirNodes already reports unknown
// types.
bool MayHitWith(const ExcelSkillEvent& event, int32_t hitID) {
    std::vector<Demand> demands;
    SkillEventRegister::Parse(event, &demands);
    const BaseSkillEvent columns{&event};
    return std::ranges::any_of(demands, [&](const Demand& demand) {
        return demand.kind == Demand::Kind::HitID &&
               (!columns.Name(demand.slot).empty() || columns.Literal(demand.slot) == hitID);
    });
}

// Works for any row type that has eventIDs, duration and durationName, and is registered once for
// skills and once for special effects.
template <class Row>
void TimelinesReachTheirEvents(TableCheck& check) {
    for (const Row& row : Row::Rows()) {
        // The events are gathered before any is judged, because the one that hits may stand later
        // in the list than the one that waits for it.
        std::vector<const ExcelSkillEvent*> events;
        for (const int id : row.eventIDs) {
            // An id without a row is left out, so the loops below never meet a null pointer.
            if (const ExcelSkillEvent* event = ExcelSkillEvent::Find(id)) events.push_back(event);
        }
        for (const ExcelSkillEvent* event : events) {
            // With a name, the frame or hit id is not known yet, so neither test can be made.
            if (!event->triggerIntName1.empty()) continue;
            const int32_t when = event->triggerIntParam1;
            // A negative duration does not count as an end, nor does one that is read from a name.
            const bool hasFixedEnd = row.durationName.empty() && row.duration >= 0;
            // The last frame still counts: with a duration of 30, frame 30 passes and 31 is
            // refused.
            if (HasTrigger(*event, SkillEventTriggerType::Frame) && hasFixedEnd && when > row.duration) {
                check.Error(row, "duration", fmt::format("it ends before frame {} of event {}", when, event->id));
            }
            // For a Hit trigger the same first parameter is a hit id and not a frame. The search
            // covers the whole list, the waiting event included.
            if (HasTrigger(*event, SkillEventTriggerType::Hit) &&
                std::ranges::none_of(events, [&](const auto* other) { return MayHitWith(*other, when); })) {
                check.Error(row, "eventIDs", fmt::format("nothing hits with the id {} of event {}", when, event->id));
            }
        }
    }
}
RR_REGISTER_TABLE_RULE(TimelinesReachTheirEvents<ExcelSkill>);
RR_REGISTER_TABLE_RULE(TimelinesReachTheirEvents<ExcelSpecialEffects>);

void DrawnEffectsHaveAScale(TableCheck& check) {
    for (const ExcelSpecialEffects& effect : ExcelSpecialEffects::Rows()) {
        // A row passes if it draws nothing, takes its scale from a name, or has a scale other than
        // 0.
        if (effect.path.empty() || !effect.scaleName.empty() || effect.scale != 0) continue;
        check.Error(effect, "scale", "an effect of scale 0 cannot be seen");
    }
}
RR_REGISTER_TABLE_RULE(DrawnEffectsHaveAScale);

}  // namespace
}  // namespace rr
