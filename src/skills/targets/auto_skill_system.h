#pragma once

#include <vector>

#include "app/messages/system_groups.h"
#include "skills/auto_skill.h"

namespace rr {

// Keeps each range circle on its owner, lists the enemies inside it and announces when the owner starts and stops
// fighting. It also gives each group of units its row in CharacterSkillPanelInfos.
class AutoSkillSystem : public System {
public:
    using Group = CharacterSystemGroup;

    // An enemy that can be selected at all.
    struct MonsterInfo {
        Entity monsterEntity;
        Vec3 position{0};
        bool enableSelectBySameCamp = true;
        bool enableSelectByDiffCamp = true;
    };

    void OnCreate(World& world) override { world.Add<CharacterSkillPanelInfos>(Self()); }
    void OnUpdate(Frame& frame) override;

private:
    void CollectEnemies(World& world);
    void UpdateRanges(Frame& frame) const;

    std::vector<MonsterInfo> enemyEntities_;
};

namespace CharacterSkillExtensions {

// Null outside a level.
inline const CharacterSkillPanelInfos* TryGetCharacterSkillPanelInfos(World& world) {
    return world.Systems().FindComponent<AutoSkillSystem, CharacterSkillPanelInfos>();
}

}  // namespace CharacterSkillExtensions
}  // namespace rr
