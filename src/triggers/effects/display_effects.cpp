/*
 * Applies and undoes the changes that states make to a character's look: an accompanying effect,
 * the scale, the base colour, and whether renderers and HP bar show. Exit restores a fixed default
 * or a table value, not one saved at Enter, and leaves it to OnOverlay of the newest effect left
 * to apply its own again. Colour and HP bar changes reach the world at once, while scale and
 * renderer changes wait in the command buffer. The accompanying effect is requested through that
 * buffer too, and its entity comes back through a mailbox that lives from Enter to Exit.
 */
#include "triggers/effects/display_effects.h"

#include "app/messages/event_dispatcher.h"
#include "characters/boss_part.h"
#include "characters/character_colors.h"
#include "characters/character_life.h"
#include "characters/character_view.h"
#include "characters/view/character_tint.h"
#include "engine/core/log.h"
#include "engine/ecs/transform.h"
#include "skills/skill_context.h"
#include "tables/rows/character_rows.h"
#include "triggers/sfx_variables.h"

namespace rr {
namespace {

using Parameters = CharacterStateEffectParameters;

void SetScale(Entity owner, Parameters& parameters, float scale) {
    if (!parameters.world.Has<LocalTransform>(owner)) {
        return LogError("[StateEffectSetEntityScale.OnOverlay] Fail to get local transform");
    }
    // The lambda runs at playback, after this call has returned, so it must hold the scale by
    // value.
    parameters.ecb.Modify<LocalTransform>(owner, [scale](LocalTransform& pose) { pose.scale = scale; });
}

// A boss draws its parts, so a part's colour shows on the boss.
void SetBaseColor(World& world, Entity owner, Color color) {
    // A boss part needs a CharacterRenderable of its own to get past this test, although its
    // colour is then set through the boss's renderable entity.
    const auto* renderable = world.Find<CharacterRenderable>(owner);
    if (!renderable) return;
    if (const auto* part = world.Find<BossPart>(owner)) {
        SetPartBaseColor(world, world.ValueOr<CharacterRenderable>(part->bossEntity).entity, part->partID, color);
    } else {
        world.Set(renderable->entity, CharacterBaseColor{color});
    }
}

// Only the renderers that are not so already at this moment: of two live hiding effects, the newer one's end shows
// the character while the older one is still in force.
void ShowRenderers(Entity owner, Parameters& parameters, bool shown) {
    const World& world = parameters.world;
    const auto* renderers = world.FindBuffer<CharacterRenderer>(owner);
    if (!renderers) return;
    for (const auto [renderer] : *renderers) {
        if (world.IsEnabled(renderer) != shown) parameters.ecb.SetEnabled(renderer, shown);
    }
}

}  // namespace

void StateEffectStateSFX::Awake(const CreateInfo& info) {
    const ParameterColumns& columns = info.columns;
    sfxID = info.Int(1);
    target = info.Who(2);
    targetPos = columns.Ground(3).Read(info.blackboard);
    // The target must be read before this, as it is the default owner. Column 4 serves twice: its
    // name gives the owner, its literal the z of targetPos.
    sfxOwner = info.blackboard.Get(columns.Name(4), target);
    // Without a variable, a literal of 0 gives true and 1 gives false, the reverse of the test in
    // TActionCreateSfx.
    onlyRender = info.blackboard.Get(columns.Name(5), columns.Literal(5) <= 0);
}

void StateEffectStateSFX::Enter(const CreateInfo& info, Parameters& parameters) {
    World& world = parameters.world;
    // Made before any early return, so that Exit has a mailbox to destroy even if no request went
    // out.
    onCreateCompleted = world.Create(StateSFXMailbox{});
    const auto* character = world.Find<CharacterInfo>(sfxOwner);
    if (!character) return LogError("Owner of CharacterState SFX was not found");

    const bool isPlayer = character->index == kPlayerIndex;
    RequestSFX request{.entityType = isPlayer ? CastSkillEntityType::Player : CastSkillEntityType::Monster,
                       .characterIndex = character->index,
                       .sfxID = sfxID,
                       .target = target,
                       .targetPos = targetPos,
                       .onCreateResult = onCreateCompleted};
    if (!onlyRender) {
        const auto* variables = world.Find<Blackboard>(target);
        // Without variables to hand over, the effect is not requested at all.
        if (!variables) return;
        const Entity lastSFX = world.Create(LocalTransform{Vec3(0), 0, Quat(0, 0, 0, 0)});
        // The snapshot is made in the world at once, so it already exists when the request leaves
        // the command buffer.
        AttachVariables(request, *variables, lastSFX,
                        {SFXSnapshotOrigin::Writer::State, character->index, info.stateEffectIndex},
                        parameters.sfxBBRecorder, world);
    }
    EventDispatcher::DispatchEvent(EventIDs::EventRequestSFX, request, parameters.ecb);
}

void StateEffectStateSFX::Update(Entity, Parameters& parameters) {
    if (const auto* result = parameters.world.Find<SFXCreateResult>(onCreateCompleted)) sfxEntity = result->sfxEntity;
}

void StateEffectStateSFX::Exit(Entity, Parameters& parameters) const {
    World& world = parameters.world;
    // The mailbox must be read before it is destroyed below; sfxEntity is the fallback when it
    // holds no result.
    const Entity made = world.ValueOr<SFXCreateResult>(onCreateCompleted, {sfxEntity}).sfxEntity;
    if (auto* run = world.Find<SkillContext>(made)) run->isBreak = true;
    // This also cancels a request that is still unanswered, since its receiver drops it once the
    // mailbox is gone.
    world.Destroy(onCreateCompleted);
}

void StateEffectSetEntityScale::OnOverlay(Entity owner, Parameters& parameters) const {
    SetScale(owner, parameters, scale);
}

// The size that the character's row gives it, which a turret drawn smaller than 1 must get back too.
void StateEffectSetEntityScale::Exit(Entity owner, Parameters& parameters) const {
    const auto* info = parameters.world.Find<CharacterInfo>(owner);
    // A row scale of 0.8 comes back as 0.8; 1 is used if the owner has no CharacterInfo or its id
    // has no row.
    const auto* row = info ? ExcelCharacterList::Find(info->id) : nullptr;
    SetScale(owner, parameters, row ? row->scale : 1);
}

void StateEffectStateChaColor::Awake(const CreateInfo& info) {
    const ParameterColumns& columns = info.columns;
    // One variable, named in column 1, stands for the whole colour; the literals of columns 1 to 3
    // are its components otherwise.
    color =
        Vector3Param(columns.Name(1), columns.Literal(1), columns.Literal(2), columns.Literal(3)).Read(info.blackboard);
}

void StateEffectStateChaColor::OnOverlay(Entity owner, Parameters& parameters) const {
    SetBaseColor(parameters.world, owner, {color, 0});
}

void StateEffectStateChaColor::Exit(Entity owner, Parameters& parameters) const {
    // The colour from before Enter is not kept, so any base colour set by other means is lost
    // here.
    SetBaseColor(parameters.world, owner, Color(1));
}

void StateEffectHideRenderer::OnOverlay(Entity owner, Parameters& parameters) const {
    ShowRenderers(owner, parameters, false);
}

void StateEffectHideRenderer::Exit(Entity owner, Parameters& parameters) const {
    const bool isDead = parameters.world.ValueOr<CharacterStatus>(owner).status == CharacterStatusType::Dead;
    if (!isDead) ShowRenderers(owner, parameters, true);
}

void StateEffectHideHPBar::OnOverlay(Entity owner, Parameters& parameters) const {
    // Switched in the world at once, unlike the renderers, so an older hiding effect that gets
    // OnOverlay after this one's Exit hides the bar again.
    parameters.world.SetComponentEnabled<ShowHUD>(owner, false);
}

void StateEffectHideHPBar::Exit(Entity owner, Parameters& parameters) const {
    parameters.world.SetComponentEnabled<ShowHUD>(owner, true);
}

}  // namespace rr
