// What a designer writes on the nodes of a character's template.
#include <algorithm>

#include "assets/authoring/baker.h"
#include "characters/character.h"
#include "characters/character_colors.h"
#include "characters/character_view.h"
#include "engine/core/log.h"
#include "engine/ecs/query.h"
#include "engine/render/renderers.h"

namespace rr {
namespace {

bool Carries(const AuthoredNode& node, std::string_view authoring) {
    return std::ranges::count(node.authored, authoring, &AuthoredNode::Component::name) > 0;
}

}  // namespace

// On the root.
struct CharacterBodyAuthoring {
    Entity body;  // the node that is animated
    FixedText64 animationDirectory;
    RR_FIELDS(body, animationDirectory)

    void Bake(Baker& baker) const {
        const AuthoredNode* node = baker.NodeOf(body);
        if (!node) return baker.Error("it names no body");
        baker.Add(CharacterBody{
            .animMap = Carries(*node, "AnimMapAuthoring"),
            .frameAnim = Carries(*node, "FrameAnimationAuthoring") || Carries(*node, "SkeletalAnimationAuthoring"),
            .body = body,
            .animationDirectory = animationDirectory});
    }
};

// On each node that draws the character, and so is tinted, faded and hidden with it. A node without a renderer is
// named in the log and left out; the rest of the template still builds.
struct CharacterRendererAuthoring {};

struct CharacterShadowAuthoringAuthoring {
    void Bake(Baker& baker) const { baker.Add<CharacterShadow>(); }
};

// On a node that effects and boss parts can be attached to.
struct CharacterSlotAuthoring {
    FixedText64 slotName;
    RR_FIELDS(slotName)
};

namespace {

void BakeSuffixesAndSlots(Baker& baker, const AnimSuffix& suffixes) {
    baker.Add(suffixes);
    baker.Add<AnimCurSuffix>();
    Buffer<SlotEntity>& slots = baker.AddBuffer<SlotEntity>();
    for (const AuthoredNode* node : baker.Node().Hierarchy()) {
        if (const auto* slot = node->Get<CharacterSlotAuthoring>()) slots.push_back({node->entity, slot->slotName});
    }
}

// A step of its own, because a skinned or skeletal node gets its renderer from a baker.
void BakeCharacterRenderers(Baker& root) {
    World& world = root.Entities();
    Buffer<CharacterRenderer> renderers;
    for (const AuthoredNode* node : root.Node().Hierarchy()) {
        if (!node->Get<CharacterRendererAuthoring>()) continue;
        if (FindRenderer(world, node->entity)) {
            renderers.push_back({node->entity});
        } else {
            LogError("[CharacterBodyPartBaker.Bake] {} does not contain Renderer!", node->name);
        }
    }

    world.Each<const CharacterBody>().IncludingDisabled().Run([&](Entity character, const CharacterBody& body) {
        root.Add(character, renderers);
        root.Add(character, CharacterRenderable{body.body});
        for (const auto [renderer] : renderers) {
            root.Add<CharacterColor>(renderer);
            root.Add<CharacterBaseColor>(renderer);
            root.Add<CharacterSrcBlend>(renderer);
            root.Add<CharacterDstBlend>(renderer);
        }
    });
}

}  // namespace

// On the root of every character but the player. The suffixes go on its clips' names as it faces -z, sideways and +z.
struct MonsterAuthoring {
    FixedText32 frontSuffix;
    FixedText32 middleSuffix;
    FixedText32 backSuffix;
    RR_FIELDS(frontSuffix, middleSuffix, backSuffix)

    void Bake(Baker& baker) const { BakeSuffixesAndSlots(baker, {frontSuffix, middleSuffix, backSuffix}); }
};

// On the root of the player character. NumberPlayers gives it its index.
struct PlayerAuthoring {
    int32_t id = 0;
    RR_FIELDS(id)

    void Bake(Baker& baker) const {
        baker.Add(Player{.id = id});
        BakeSuffixesAndSlots(baker, {});
    }
};

// Numbers the player templates of the whole build from 1, in the order of their project paths and, within one world,
// of its nodes. The worlds are baked in parallel, so each starts where the ones before it leave the count.
void NumberPlayers(Baker& root) {
    int32_t GlobalIndex = root.PlayersBefore();
    for (const AuthoredNode* node : root.Node().Hierarchy()) {
        if (Player* player = node->Get<PlayerAuthoring>() ? root.Entities().Find<Player>(node->entity) : nullptr) {
            player->index = ++GlobalIndex;
        }
    }
}

RR_REGISTER_AUTHORING(CharacterBodyAuthoring, CharacterRendererAuthoring, CharacterShadowAuthoringAuthoring,
                      CharacterSlotAuthoring, MonsterAuthoring, PlayerAuthoring);
RR_REGISTER_BAKING_STEP("character renderers", BakeCharacterRenderers);
RR_REGISTER_BAKING_STEP("player numbers", NumberPlayers);

}  // namespace rr
