#include "skills/runtime/skill_cd_system.h"

#include "characters/character.h"
#include "engine/ecs/ecs.h"
#include "level/level_global_data.h"

namespace rr {

void SkillCDSystem::OnUpdate(Frame& frame) {
    const float elapsed = LevelGlobalData::Instance().levelPause ? 0 : frame.deltaTime;
    auto& published = SkillCDSharedDatas::Instance().cdTimes;
    published.clear();
    frame.Each<const CharacterInfo, Buffer<SkillCD>>().Run([&](const CharacterInfo& info, Buffer<SkillCD>& cooldowns) {
        // The newest first, because it is the one to publish when a skill is listed twice.
        for (size_t i = cooldowns.size(); i-- > 0;) {
            SkillCD& cooldown = cooldowns[i];
            cooldown.coldTime -= elapsed;
            if (cooldown.coldTime <= 0) {
                cooldowns.RemoveAt(i);
            } else {
                published.TryAdd(SkillCDSharedDatas::Key(info.index, cooldown.skillID), cooldown.coldTime);
            }
        }
    });
}

}  // namespace rr
