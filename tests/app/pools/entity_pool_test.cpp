/*
 * Checks that instances of a prefab are disabled when despawned and handed out again by later
 * spawns. The fixture makes a new EntityPool for each call, so what is remembered between calls
 * lives in the world. A first spawn gives an instance at once, but its pool can be found only
 * after a world update, and a despawn before that fails. The last two tests check entity helper
 * functions in the same world.
 */
#include "app/pools/entity_pool.h"

#include <gmock/gmock.h>

#include "app/util/entity_utility.h"

namespace rr {
namespace {

using namespace testing;

struct Pools : Test {
    Pools() {
        world.MakeDefault();
        CreateSystemGroups(world);
        world.Systems().Create<EntityPoolSystem>();
        const Entity child = world.Create();
        SetParent(world, child, prefab);
        world.Add(prefab, Buffer<LinkedEntity>{{prefab}, {child}});
    }

    EntityPool Pool() { return EntityPool(world); }
    Entity ChildOf(Entity instance) { return world.Get<Buffer<Child>>(instance)[0].value; }

    std::vector<Entity> Stock(int count) {
        std::vector<Entity> instances;
        for (int i = 0; i < count; ++i) instances.push_back(Pool().Spawn(prefab));
        // Without this update there would be no pool yet to take the instances back.
        world.Update(1);
        for (const Entity instance : instances) Pool().Despawn(prefab, instance);
        return instances;
    }

    World world;
    // Created after world and before the constructor body, which already hangs a child on it.
    Entity prefab = world.Create();
    LogCapture log;
};

TEST_F(Pools, TheOldestStoredHierarchyComesBackFirst) {
    const auto stock = Stock(2);
    EXPECT_FALSE(world.IsEnabled(ChildOf(stock[0])));
    EXPECT_TRUE(world.Has<DespawnTag>(ChildOf(stock[0])));
    world.Update(1);
    EXPECT_FALSE(world.Has<DespawnTag>(ChildOf(stock[0])));

    CommandBuffer commands(world);
    // The choice is made at once, so the next spawn gets stock[1], but enabling stock[0] waits for
    // Playback.
    EXPECT_EQ(Pool().Spawn(prefab, commands), stock[0]);
    EXPECT_EQ(Pool().Spawn(prefab), stock[1]);
    EXPECT_FALSE(world.IsEnabled(stock[0]));
    commands.Playback();
    EXPECT_TRUE(world.IsEnabled(ChildOf(stock[0])));
    // The pool is empty now, so a new instance has to be made.
    EXPECT_THAT(stock, Not(Contains(Pool().Spawn(prefab))));
    EXPECT_THAT(log.Errors(), IsEmpty());
}

TEST_F(Pools, ADestroyedInstanceIsDroppedAndARefusedOneStays) {
    const auto stock = Stock(3);
    world.Destroy(stock[0]);
    // stock[0] no longer exists and is passed over, the condition refuses stock[1], and stock[2]
    // is taken. stock[1] stays stored for the next spawn.
    EXPECT_EQ(Pool().Spawn(prefab, [&](Entity instance) { return instance != stock[1]; }), stock[2]);
    EXPECT_EQ(Pool().SpawnShaped<DespawnTag>(prefab), stock[1]);
    EXPECT_TRUE(world.Has<Buffer<Child>>(stock[1]));
    // With nothing stored, the new entity has no children; the stored one above kept its own.
    EXPECT_FALSE(world.Has<Buffer<Child>>(Pool().SpawnShaped<DespawnTag>(prefab)));

    // A null entity is stored like an instance. Each spawn below then takes one out, logs an error
    // and returns null instead of making a new instance.
    for (int i = 0; i < 2; ++i) Pool().Despawn(prefab, kNullEntity);
    EXPECT_EQ(Pool().Spawn(prefab), kNullEntity);
    EXPECT_EQ(Pool().SpawnShaped<DespawnTag>(prefab), kNullEntity);
    EXPECT_THAT(log.Errors(), ElementsAre("Entity pool spawning error! @Spawn(Entity, EntityStore)",
                                          "Entity pool spawning error! @Spawn(Entity, Archetype, EntityStore)"));
}

TEST_F(Pools, TwoFirstSpawnsInOneFrameMakeTwoPoolsAndTheFirstAloneServes) {
    // Neither call finds a pool, as none appears before the update, so both ask for one.
    const Entity first = Pool().Spawn(prefab), second = Pool().Spawn(prefab);
    world.Update(1);
    world.Update(1);
    Pool().Despawn(prefab, first);
    Pool().Despawn(prefab, second);
    std::vector<size_t> stored;
    world.Each<const Buffer<EntityPoolingObject>>().Run(
        [&](Entity, const Buffer<EntityPoolingObject>& objects) { stored.push_back(objects.size()); });
    EXPECT_THAT(stored, ElementsAre(2, 0));
}

TEST_F(Pools, ADespawnWithoutAPoolLeavesTheInstanceInPlay) {
    const Entity stored = Stock(1)[0];
    Pool().ClearAllPools();
    EXPECT_FALSE(world.Exists(stored));

    const Entity instance = Pool().Spawn(prefab);
    Pool().Despawn(prefab, instance);
    EXPECT_TRUE(world.IsEnabled(instance));
    EXPECT_THAT(log.Errors(), ElementsAre(HasSubstr("Could not find PrefabPool!")));
}

TEST_F(Pools, EntityHelpersAnswerWithTheValueOrAZeroedOne) {
    const Entity holder = world.Create(EntityPoolKey{prefab});
    EntityPoolKey key;
    EXPECT_TRUE(EntityUtility::TryGetComponentData(world, holder, key));
    EXPECT_EQ(key.prefab, prefab);
    world.Destroy(holder);
    EXPECT_FALSE(EntityUtility::TryGetComponentData(world, holder, key));
    EXPECT_EQ(key.prefab, kNullEntity);

    Buffer<LinkedEntity>* linked = nullptr;
    ASSERT_TRUE(EntityUtility::TryGetBuffer(world, prefab, linked));
    // The pointer leads to the prefab's own buffer, not to a copy: its two entries become three.
    linked->push_back({holder});
    EXPECT_THAT(world.Get<Buffer<LinkedEntity>>(prefab), SizeIs(3));
    EXPECT_FALSE(EntityUtility::TryGetBuffer(world, holder, linked));
    EXPECT_EQ(linked, nullptr);

    const Entity target = world.Create();
    for (const Entity value : {holder, prefab})
        EntityUtility::SetOrAddComponentData(world, target, EntityPoolKey{value});
    EXPECT_EQ(world.Get<EntityPoolKey>(target).prefab, prefab);

    FixedList32<int> copy{1, 2, 3};
    const FixedList32<int> source{4, 5};
    EntityUtility::CopyFrom(copy, source);
    // Compares the whole object, so the old third element, 3, must be overwritten as well, though
    // it lies beyond the new length.
    EXPECT_EQ(std::memcmp(&copy, &source, sizeof(copy)), 0);
    EntityUtility::CopyFrom(copy, {});
    EXPECT_TRUE(copy.empty());
}

TEST_F(Pools, EntityHelpersOnASystemReportOnlyTheCallersMistakes) {
    Pool().Spawn(prefab);
    world.Update(1);
    EntityPoolSharedDatas shared;
    Buffer<Child>* children = nullptr;
    EXPECT_TRUE((EntityUtility::TryGetComponentData<EntityPoolSystem>(world, shared)));
    EXPECT_THAT(shared.poolEntities, SizeIs(1));
    EXPECT_FALSE((EntityUtility::TryGetBuffer<EntityPoolSystem>(world, children)));
    EntityUtility::SetOrAddComponentData(world, kNullEntity, DespawnTag{});

    world.Systems().Destroy<EntityPoolSystem>();
    EXPECT_FALSE((EntityUtility::TryGetComponentData<EntityPoolSystem>(world, shared)));
    EXPECT_THAT(shared.poolEntities, IsEmpty());
    EXPECT_FALSE((EntityUtility::TryGetBuffer<EntityPoolSystem>(world, children)));
    EXPECT_EQ(children, nullptr);
    // The missing buffer on an existing system and the null entity are reported; asking for a
    // destroyed system just gives false and an empty result.
    EXPECT_THAT(log.Errors(), ElementsAre(HasSubstr("has no buffer"), HasSubstr("does not exist")));
}

}  // namespace
}  // namespace rr
