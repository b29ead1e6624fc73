/*
 * Reports which of the game's kinds of behaviour have run so far. ReachSoFar builds one family for
 * each enum or handwritten list and asks HasRun about each member, and DescribeReach turns the
 * families into a line of text each. Nothing is stored here: the result is a snapshot, and
 * behaviour that runs later shows only in a new call.
 */
#include "drive/reach.h"

#include <algorithm>

#include "ai/fsm_conditions.h"
#include "ai/states/state_types.h"
#include "ai/states/timeline_actions.h"
#include "app/util/reach.h"
#include "level/events/level_config.h"
#include "presentation/effects/skill_warning.h"
#include "progress/quest_manager.h"
#include "skills/nodes/skill_event_type.h"
#include "skills/skill_context.h"
#include "skills/skill_hurt.h"
#include "skills/special_effects_config.h"
#include "triggers/character_state.h"
#include "triggers/trigger_actions.h"
#include "triggers/trigger_conditions.h"

namespace rr {
namespace {

// `E` appears in the parameters only inside a defaulted list, so a caller that leaves nothing out
// has to name the enum.
template <NamedEnum E>
ReachFamily Enumerated(std::string_view family, std::initializer_list<E> leftOut = {}) {
    ReachFamily result{family, {}};
    auto [names, values] = TableOfEnum(E{});
    for (const E value : values) {
        // `names` is consumed from the front in step with the values. A name must be popped even
        // for a value that is left out, or every later name would belong to the wrong value.
        const std::string_view name = PopName(names);
        // Values such as None or Count stand for no behaviour. If they were listed, their family
        // could never be complete.
        if (std::ranges::find(leftOut, value) == leftOut.end()) result.members.push_back({name, HasRun(value)});
    }
    return result;
}

// For behaviour that has no enum. HasRun is asked by family and name together, so both must be
// spelt as they are where the run is recorded, or the member stays unrun.
ReachFamily Named(std::string_view family, std::initializer_list<std::string_view> members) {
    ReachFamily result{family, {}};
    for (const std::string_view name : members) result.members.push_back({name, HasRun(family, name)});
    return result;
}

}  // namespace

// The enum families follow their tables, so a new value there appears by itself. The Named lists
// have to be extended by hand. The order here is the order of the report.
std::vector<ReachFamily> ReachSoFar() {
    return {
        Enumerated<SkillEventType>("skill event"),
        Enumerated<SFXMoveType>("effect move"),
        Enumerated<SFXInitPosType>("effect start"),
        Enumerated<SFXInitDirType>("effect facing"),
        Enumerated<TriggerActionType>("trigger action", {TriggerActionType::None}),
        Enumerated<TriggerConditionType>("trigger condition", {TriggerConditionType::None}),
        Enumerated<CharacterStateEffectType>("state effect",
                                             {CharacterStateEffectType::None, CharacterStateEffectType::Count}),
        Enumerated<FSMStateType>("machine state", {FSMStateType::None}),
        Enumerated<FSMStateEventType>("machine condition"),
        Enumerated<FSMStateActionEventType>("timeline event"),
        Enumerated<FSMStateActionTriggerType>("timeline timing"),
        Enumerated<LevelTriggerType>("level trigger", {LevelTriggerType::None}),
        Enumerated<LevelActionType>("level action", {LevelActionType::None}),
        Enumerated<SkillTraitType>("skill trait", {SkillTraitType::None}),
        Enumerated<HurtPctType>("hurt share", {HurtPctType::None}),
        Enumerated<SkillWarningPoseType>("warning pose"),
        Enumerated<QuestTermType>("quest term"),
        // The shared widgets that work on their own; those that wait for a press are not counted.
        Named("widget", {"ImageEx", "RawImageFrameAnimation", "UIScrollToElement", "UISyncContentSize"}),
        Named("run-time area", {"EventCreateArea", "EventDestroyArea"}),
    };
}

// If only RawImageFrameAnimation is missing, the widget family reads \"reach widget: 3 of 4 ran;
// not run: RawImageFrameAnimation\". A complete family ends after \"ran\".
std::string DescribeReach(const std::vector<ReachFamily>& families) {
    std::string lines;
    for (const auto& [family, members] : families) {
        const auto ran = std::ranges::count(members, true, &ReachMember::ran);
        lines += fmt::format("reach {}: {} of {} ran", family, ran, members.size());
        // `count` gives a signed number, so the size is taken as signed too and the comparison
        // does not mix the two.
        if (ran < std::ssize(members)) {
            lines += "; not run:";
            for (const ReachMember& member : members) {
                if (!member.ran) lines += fmt::format(" {}", member.name);
            }
        }
        // Outside the condition, so complete families end their line as well.
        lines += '\n';
    }
    return lines;
}

}  // namespace rr
