// The variables that the game itself writes, under the names by which content reads them.
#pragma once

#include "blackboard/blackboard_key.h"

namespace rr {

// Keys for a character state: its source and its target, each as an entity and as a position. The
// numbers in this and the following structs run from 2 to 18 without a gap or a repeat.
struct CharacterStateBaseVar {
    // Content looks the variable up by this text, so changing it cuts off content that uses the
    // old one.
    static constexpr auto BaseEntity_Src = BlackboardKey::BuiltIn("状态来源", 2);
    static constexpr auto BaseEntity_Target = BlackboardKey::BuiltIn("状态目标", 3);  // who carries the state
    static constexpr auto BaseVector3_SrcPos = BlackboardKey::BuiltIn("状态来源位置", 4);
    static constexpr auto BaseVector3_TargetPos = BlackboardKey::BuiltIn("状态目标位置", 5);
};

// Keys for a trigger, which tells apart three parties: source, target and carrier. Each has an
// entity and a position.
struct TriggerBlackboardBaseVar {
    static constexpr auto BaseEntity_Src = BlackboardKey::BuiltIn("触发来源", 6);
    static constexpr auto BaseEntity_Target = BlackboardKey::BuiltIn("触发目标", 7);
    static constexpr auto BaseEntity_Owner = BlackboardKey::BuiltIn("触发器携带者", 8);  // who carries the trigger
    static constexpr auto BaseFloat_Distance = BlackboardKey::BuiltIn("距离", 9);
    static constexpr auto BaseFloat3_PosOfOwner = BlackboardKey::BuiltIn("携带者位置", 10);
    static constexpr auto BaseFloat3_PosOfSrc = BlackboardKey::BuiltIn("触发来源位置", 11);
    static constexpr auto BaseFloat3_PosOfTarget = BlackboardKey::BuiltIn("触发目标位置", 12);
};

// Keys for a skill. The first four carry numbers and the last five are given by name alone.
struct SkillBlackboardBaseVar {
    static constexpr auto BaseFloat_AtkRange = BlackboardKey::BuiltIn("攻击范围", 13);
    static constexpr auto BaseFloat_CDTime = BlackboardKey::BuiltIn("冷却时间", 14);  // seconds
    static constexpr auto BaseEntity_SFXSelf = BlackboardKey::BuiltIn("特效自己", 15);
    static constexpr auto BaseInt_SFXIndex = BlackboardKey::BuiltIn("特效索引", 16);  // an effect's place in its fan

    // A variable table must declare these five.
    static constexpr auto BaseVector3_SrcPos = BlackboardKey::BuiltIn("技能起始位置");
    // CharacterStateBaseVar has a member of the same name but with another text, so the two are
    // different variables.
    static constexpr auto BaseVector3_TargetPos = BlackboardKey::BuiltIn("技能目标位置");
    static constexpr auto BaseEntity_Owner = BlackboardKey::BuiltIn("技能施放者");
    static constexpr auto BaseEntity_Target = BlackboardKey::BuiltIn("技能目标");
    static constexpr auto BaseEntity_HitTarget = BlackboardKey::BuiltIn("判定目标");
};

// Keys for a state machine: its carrier and its target.
struct FSMBaseVar {
    static constexpr auto BaseEntity_FSMOwner = BlackboardKey::BuiltIn("状态机携带者", 17);
    static constexpr auto BaseEntity_FSMTarget = BlackboardKey::BuiltIn("状态机目标", 18);
};

}  // namespace rr
