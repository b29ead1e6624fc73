/*
 * Manages the colour components of a renderable entity, one main pair and a pair for each of four
 * boss parts. The parts' component types differ, so a table of functions made from one template
 * turns a part's number into the right types. The public functions check the number and call
 * through that table.
 */
#include "characters/view/character_tint.h"

#include <array>

#include "app/constants/global_constant.h"
#include "app/util/entity_utility.h"
#include "characters/character_colors.h"
#include "engine/render/renderers.h"

namespace rr {
namespace {

// Black if the constant is missing. The fourth component is the flash weight, and 1 means no
// flash.
Color HitColor() { return {GlobalConstant::GetFloat3("HitColor").value_or(Vec3(0)), 1}; }

struct PartTint {
    void (*add)(World&, Entity);
    void (*remove)(World&, Entity);
    void (*setBaseColor)(World&, Entity, Color);
    void (*setFlash)(World&, Entity, float);
};

template <class Flash, class Base>
constexpr PartTint kPartTint{
    // The reverse of the main pair: the part's material is drawn in the hit colour and flashes white.
    .add =
        [](World& world, Entity renderable) {
            world.Add<Flash>(renderable);
            world.Add(renderable, Base{HitColor()});
        },
    .remove = [](World& world, Entity renderable) { world.Remove<Flash, Base>(renderable); },
    .setBaseColor = [](World& world, Entity renderable, Color color) { world.Set(renderable, Base{color}); },
    .setFlash =
        [](World& world, Entity renderable, float weight) {
            // Changes the weight and keeps the colour. A part whose pair has not been added is
            // passed over.
            if (auto* flash = world.Find<Flash>(renderable)) flash->color.w = weight;
        },
};

// The position is the part's ID, so ID 0 uses CharacterColor1 and ID 3 uses CharacterColor4.
constexpr std::array kPartTints{
    kPartTint<CharacterColor1, CharacterBaseColor1>, kPartTint<CharacterColor2, CharacterBaseColor2>,
    kPartTint<CharacterColor3, CharacterBaseColor3>, kPartTint<CharacterColor4, CharacterBaseColor4>};

// The cast turns a negative ID into a huge number, so -1 fails the same comparison as 4.
bool HasTint(int32_t partID) { return static_cast<size_t>(partID) < kPartTints.size(); }

}  // namespace

// Sets or adds, so it serves both a new entity and one that still has colours from earlier use.
void ResetTint(World& world, Entity renderable) {
    EntityUtility::SetOrAddComponentData(world, renderable, CharacterBaseColor{});
    EntityUtility::SetOrAddComponentData(world, renderable, CharacterColor{HitColor()});
}

void AddPartTint(World& world, Entity renderable, int32_t partID) {
    if (HasTint(partID)) kPartTints[partID].add(world, renderable);
}

void RemovePartTints(World& world, Entity renderable) {
    for (const PartTint& tint : kPartTints) tint.remove(world, renderable);
    // Or else a flash in progress would stay, with no component left to end it.
    if (RendererBase* renderer = FindRenderer(world, renderable)) {
        // The first block is left alone. There must be at least one, since subspan(1) needs an
        // element to skip.
        for (PropertyBlock& block : std::span(renderer->slotProperties).subspan(1)) block.Clear();
    }
}

void SetPartBaseColor(World& world, Entity renderable, int32_t partID, Color color) {
    if (HasTint(partID)) kPartTints[partID].setBaseColor(world, renderable, color);
}

void SetPartFlash(World& world, Entity renderable, int32_t partID, float weight) {
    if (HasTint(partID)) kPartTints[partID].setFlash(world, renderable, weight);
}

}  // namespace rr
