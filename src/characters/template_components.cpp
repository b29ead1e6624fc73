// The records of a character that templates and scenes may carry.
#include "characters/avoidance/obstacle_edge.h"
#include "characters/character.h"
#include "characters/character_colors.h"
#include "characters/character_view.h"
#include "engine/ecs/serialization.h"

namespace rr {

RR_REGISTER_COMPONENTS(Player, CharacterBody, CharacterRenderable, Buffer<CharacterRenderer>, CharacterShadow,
                       AnimSuffix, AnimCurSuffix, Buffer<SlotEntity>, Sort2DTag);
RR_REGISTER_COMPONENTS(CharacterBaseColor, CharacterColor, CharacterSrcBlend, CharacterDstBlend, CharacterBoneIndex);
RR_REGISTER_COMPONENTS(Buffer<ObstacleVertex>);

}  // namespace rr
