// Which shader property each component of the battle drives.
#include "characters/character_colors.h"
#include "presentation/effects/skill_warning.h"
#include "presentation/materials/material_property.h"
#include "presentation/tweens/tween_base_color.h"

namespace rr {

// The five components let one entity tint its material slots separately. An index beyond the
// renderer's slots is skipped when the change is applied.
RR_MATERIAL_PROPERTY(CharacterColor, "_LerpColor", 0);
RR_MATERIAL_PROPERTY(CharacterColor1, "_LerpColor", 1);
RR_MATERIAL_PROPERTY(CharacterColor2, "_LerpColor", 2);
RR_MATERIAL_PROPERTY(CharacterColor3, "_LerpColor", 3);
RR_MATERIAL_PROPERTY(CharacterColor4, "_LerpColor", 4);
RR_MATERIAL_PROPERTY(CharacterBaseColor, "_BaseColor", 0);
RR_MATERIAL_PROPERTY(CharacterBaseColor1, "_BaseColor", 1);
RR_MATERIAL_PROPERTY(CharacterBaseColor2, "_BaseColor", 2);
RR_MATERIAL_PROPERTY(CharacterBaseColor3, "_BaseColor", 3);
RR_MATERIAL_PROPERTY(CharacterBaseColor4, "_BaseColor", 4);
// One value goes to every slot of the renderer. A component first seen holding zero counts as
// unchanged and queues nothing.
RR_MATERIAL_PROPERTY(CharacterSrcBlend, "_SrcBlend", kEveryMaterial);
RR_MATERIAL_PROPERTY(CharacterDstBlend, "_DstBlend", kEveryMaterial);
RR_MATERIAL_PROPERTY(CharacterBoneIndex, "_BoneIndex", kEveryMaterial);
RR_MATERIAL_PROPERTY(DraggingModelAlpha, "_Alpha", 0);
// Shares _BaseColor with the CharacterBaseColor components: on an entity with both, the change
// queued last stands in a common slot.
RR_MATERIAL_PROPERTY(TweenBaseColor, "_BaseColor", kEveryMaterial);
RR_MATERIAL_PROPERTY(SkillWarningParam, "_WarningParam", kEveryMaterial);

}  // namespace rr
