/*
 * Runs a floating number from its loaded template to its return to the pool. FloatingUpWordSystem
 * poses and ages the live numbers, then makes new ones from the spawners whose template has come.
 * It reports both the ended and the new through two buffers on the entity of
 * FloatingUpWordSpawnSystem, which runs after it, empties them in the same frame and ties each
 * number to a mesh. Those meshes are cached by text and counted by user, so each number that takes
 * one must release it once.
 */
#include "presentation/hud/floating_word_systems.h"

#include <cmath>

#include "app/pools/entity_pool.h"
#include "assets/authoring/baker.h"
#include "assets/entities/asset_load.h"
#include "engine/core/time.h"
#include "engine/math/geometry.h"
#include "engine/math/random.h"
#include "engine/render/renderers.h"
#include "skills/skill_hurt.h"

namespace rr {

// On the root of the numbers' template, beside a FloatingUpWordFontReference.
struct FloatingUpWordAuthoring {
    float duration = 0;  // seconds; each number brings its own
    Entity textMeshRenderer;
    RR_FIELDS(duration, textMeshRenderer)

    void Bake(Baker& baker) const {
        // Without its font or its text renderer it is no number template, and that is not an error.
        const World& nodes = baker.Entities();
        if (!nodes.ValueOr<FloatingUpWordFontReference>(baker.Self()).font) return;
        if (!nodes.Has<MeshRenderer>(textMeshRenderer)) return;
        baker.Add(FloatingUpWordRenderEntity{textMeshRenderer});
        baker.Add(FloatingUpWordTime{duration});
    }
};
RR_REGISTER_AUTHORING(FloatingUpWordAuthoring);
RR_REGISTER_COMPONENTS(FloatingUpWordFontReference);

namespace {

constexpr float kGlyphScale = 0.5f;

// One after the other, so that the offsets come from the generator in the order of the spawners.
void FloatingUpWordSpawnJob(Frame& frame, Buffer<FloatingUpWordCreateInfo>& created) {
    World& world = frame.world;
    EntityPool pool(world);
    Random random = Random::ForUpdate(static_cast<float>(frame.elapsedTime));
    for (const Entity loader : world.Each<const AssetLoadResult, const FloatingUpWordSpawner>().Entities()) {
        const Entity prefab = world.Get<AssetLoadResult>(loader).asset;
        // A copy, because the calls below change the world while its values are still being read.
        const FloatingUpWordSpawner spawner = world.Get<FloatingUpWordSpawner>(loader);
        const Entity number = pool.Spawn(prefab);
        world.Add(number, FloatingUpWordTemplate{prefab});
        world.Add(number, spawner.text);
        world.Add(number, spawner.color);
        world.Add(number, spawner.chaIndex);
        world.Add(number, spawner.duration);
        world.Add(number, spawner.scale);
        // Braces evaluate from left to right, so x is drawn before z. A draw of 0.75 gives an
        // offset of 0.25; y stays 0, since the update job sets the height.
        world.Add(number, FloatingUpWordOffset{{random.NextFloat() - 0.5f, 0, random.NextFloat() - 0.5f}});
        // At the origin until its first update puts it over its character.
        world.Set(number, LocalTransform{.scale = spawner.scale.scale});
        world.SetName(number, "FloatingUpWord_" + std::to_string(spawner.chaIndex.chaIndex));
        world.Destroy(loader);
        created.push_back({number});
    }
}

struct FloatingUpWordUpdateJob {
    static constexpr float MaxScale = 4;  // the swell turns back half way to it
    static constexpr float kHeight = 109;
    static constexpr float kEasing = 0.3f;  // puts the peak at a tenth of the life

    const IntMap<int32_t, Vec3>& positions;
    float deltaTime;
    Entity spawnSystem;

    // Eases the share of life that has passed, then swells up to t = 0.5 and shrinks after it.
    // With a rest of 1, both branches give 2.5 at t = 0.5, so the scale does not jump there; at
    // the end of life t is 1 and the scale is back at rest. A duration of 0 skips the division and
    // gives the rest scale at once.
    static float ScaleAt(const FloatingUpWordTime& life, float rest) {
        const float t = life.duration > 0 ? std::pow(life.time / life.duration, kEasing) : 1;
        return t < 0.5f ? Lerp(rest, MaxScale, t) : Lerp(MaxScale, rest, t);
    }

    void operator()(Job job, FloatingUpWordBelongChaIndex owner, const FloatingUpWordOffset& beside,
                    FloatingUpWordScale rest, FloatingUpWordTime& life, LocalTransform& pose) const {
        // A number whose character has no position keeps its last pose, but still ages below and
        // so still ends.
        if (const Vec3* position = positions.Find(owner.chaIndex)) {
            pose.position = FlattenY(*position + beside.offset, kHeight);
            pose.scale = ScaleAt(life, rest.scale);
        }
        // Aged after it is posed, so the first pose of a new number is the one for time 0, at its
        // rest scale.
        life.time += deltaTime;
        // The job runs in parallel, so it only records the end; the number itself is released
        // later by FloatingUpWordSpawnSystem.
        if (life.time >= life.duration) job.commands.Append(spawnSystem, FloatingUpWordDestroyInfo{job.entity});
    }
};

}  // namespace

// OnUpdate looks up the entity that holds this buffer, so it must not run before
// FloatingUpWordSpawnSystem has added it.
void FloatingUpWordSystem::OnCreate(World&) { RequireForUpdate<Buffer<FloatingUpWordCreateInfo>>(); }

void FloatingUpWordSystem::OnUpdate(Frame& frame) {
    World& world = frame.world;
    const Entity spawnSystem = world.SingletonEntity<Buffer<FloatingUpWordCreateInfo>>();

    CommandBuffer commands(world);
    frame
        .Each<const FloatingUpWordBelongChaIndex, const FloatingUpWordOffset, const FloatingUpWordScale,
              FloatingUpWordTime, LocalTransform>()
        .Parallel(commands, FloatingUpWordUpdateJob{SharedSkillHurtDatas::Instance().entitiesPositions, frame.deltaTime,
                                                    spawnSystem});
    // Played back before anything is spawned, so that the ended numbers are in their buffer when
    // FloatingUpWordSpawnSystem runs in this frame. Numbers made below are not posed or aged until
    // the next update.
    commands.Playback();

    FloatingUpWordSpawnJob(frame, *world.FindBuffer<FloatingUpWordCreateInfo>(spawnSystem));
}

// A number still waiting for its template belongs to this level, and would otherwise show in the next.
void FloatingUpWordSystem::OnDestroy(World& world) {
    for (const Entity loader : world.Each<>().With<FloatingUpWordSpawner>().Entities()) {
        DestroyRequester(world, loader);
    }
}

void FloatingUpWordSpawnSystem::OnCreate(World& world) {
    world.AddBuffer<FloatingUpWordCreateInfo>(Self());
    world.AddBuffer<FloatingUpWordDestroyInfo>(Self());
}

void FloatingUpWordSpawnSystem::OnUpdate(Frame& frame) {
    World& world = frame.world;
    UpdateTextMesh();

    auto& created = *world.FindBuffer<FloatingUpWordCreateInfo>(Self());
    for (const FloatingUpWordCreateInfo number : created) OnFloatingWordCreated(world, number.entity);
    created.clear();

    EntityPool pool(world);
    // The numbers are given back at playback, after the loop has read `ended` and the buffer has
    // been cleared.
    CommandBuffer commands(world);
    auto& ended = *world.FindBuffer<FloatingUpWordDestroyInfo>(Self());
    for (const FloatingUpWordDestroyInfo number : ended) OnFloatingWordDestroyed(world, number.entity, pool, commands);
    ended.clear();
    commands.Playback();
}

void FloatingUpWordSpawnSystem::OnDestroy(World& world) {
    EntityPool pool(world);
    CommandBuffer commands(world);
    // Numbers still on show when the level ends take the same way out as ended ones, so that the
    // user counts drop with them.
    world.Each<>().With<FloatingUpWordTemplate>().Run(
        [&](Entity number) { OnFloatingWordDestroyed(world, number, pool, commands); });
    commands.Playback();
}

// A mesh released by its last user at 100 s goes in the first update from 115 s on. If its text is
// wanted before that, the user count rises again and the mesh stays.
void FloatingUpWordSpawnSystem::UpdateTextMesh() {
    std::erase_if(textMeshInfos_, [now = Time::RealTime()](const auto& entry) {
        return entry.second.users == 0 && now - entry.second.time >= LRUBufferDuration;
    });
}

void FloatingUpWordSpawnSystem::OnFloatingWordCreated(World& world, Entity number) {
    const FixedText32& text = world.Get<FloatingUpWordText>(number).text;
    // Makes an empty entry for a text that is new or was erased, and the mesh is then built once.
    // The key is the text alone: the font of the first number to bring a text draws it for the
    // others too.
    TextMeshInfo& shared = textMeshInfos_[text];
    if (!shared.mesh) {
        shared.mesh = world.Get<FloatingUpWordFontReference>(number).font->CreateMesh(text, kGlyphScale, 0);
        shared.mesh->name = "FloatingUpWord_" + text.Str();
    }
    ++shared.users;

    auto& renderer = world.Get<MeshRenderer>(world.Get<FloatingUpWordRenderEntity>(number).entity);
    renderer.mesh = shared.mesh;
    // The colour belongs to the renderer and not to the mesh, so numbers of different colours can
    // share one.
    renderer.properties.Set(PropertyId("_Color"), world.Get<FloatingUpWordColor>(number).color);
}

void FloatingUpWordSpawnSystem::OnFloatingWordDestroyed(World& world, Entity number, EntityPool& pool,
                                                        CommandBuffer& commands) {
    // Finds the entry by text, so a number's text must not change between OnFloatingWordCreated
    // and here.
    TextMeshInfo& shared = textMeshInfos_[world.Get<FloatingUpWordText>(number).text];
    --shared.users;
    // Set at each release, but it counts only once `users` is 0.
    shared.time = Time::RealTime();

    // A number that waits in the pool must not hold on to the mesh of its last text.
    world.Get<MeshRenderer>(world.Get<FloatingUpWordRenderEntity>(number).entity).mesh = {};
    // The first number of a template, made in the frame the level was left, has no pool that can take it back yet.
    const Entity prefab = world.Get<FloatingUpWordTemplate>(number).prefab;
    pool.TryGetPool(prefab) ? pool.Despawn(prefab, number, commands) : commands.Destroy(number);
}

}  // namespace rr
