// The character systems alone on a bare world: nobody walks, thinks or casts, and there is no content. Every template
// has a body, a second renderer "cape", a shadow and the slots "left" and "right", and is there as soon as it is asked
// for. The rows below have 1000 hit points and take 0.1 s to die.
#pragma once

#include <gmock/gmock.h>

#include "app/messages/event_dispatcher.h"
#include "app/messages/event_message_manager.h"
#include "characters/actions/character_action.h"
#include "characters/attributes/character_atb_tree.h"
#include "characters/character_life.h"
#include "characters/forbid_flag.h"
#include "characters/spawning/spawn_monster_request.h"
#include "engine/core/log.h"
#include "engine/ecs/ecs.h"
#include "support/shared_data.h"
#include "support/test_tables.h"
#include "tables/rows/character_rows.h"

namespace rr {

class Arena : public testing::Test {
protected:
    // LevelSpawn rows. All but the keep wear one template, so they share a pool.
    static constexpr int kKeep = 1;
    static constexpr int kTurret = 101;
    static constexpr int kSlime = 1001;
    static constexpr int kElite = 2001;
    static constexpr int kBoss = 3001;  // its parts are the next two rows, on "left" and "right"
    static constexpr int kLeftClaw = 3002;
    static constexpr int kRightClaw = 3003;

    static constexpr float kStep = 0.02f;    // seconds a frame
    static constexpr int kDeathFrames = 10;  // from the killing blow until it is back in its pool

    Arena();
    ~Arena() override;

    void Step(int frames = 1);
    Entity Spawn(SpawnMonsterRequest request);
    Entity Spawn(int id, Vec3 position = Vec3(0)) { return Spawn({.id = id, .markerSpawner = {.position = position}}); }
    // On a carriage of its own, unless the request has one.
    Entity SpawnUnit(SpawnMonsterRequest request = {.id = kTurret, .camp = CharacterCamp::Friend});
    Entity SpawnKeep();
    // Returns the boss and its two parts.
    std::array<Entity, 3> SpawnBoss(SpawnMonsterRequest request = {.id = kBoss});

    // A TriggerList row with its template, which declares the int variable "Stacks".
    void DefineTrigger(int id);

    int64_t Atb(Entity character, AtbType type) const { return world.Get<CharacterAtbTree>(character).GetAtb(type); }
    void Kill(Entity character) { world.Get<CharacterAtbTree>(character).SetAtb(AtbType::Hp, 0); }
    bool Forbids(Entity character, ForbidFlagType flag) const {
        return world.Get<ForbidFlag>(character).IsForbid(flag);
    }
    Vec3 Position(Entity entity) const { return WorldPosition(world, entity); }
    Entity Body(Entity character) const;
    std::vector<int32_t> Skills(Entity character) const;

    // The first update of the action is in the next Step.
    void Start(Entity character, std::initializer_list<ActionPayload> actions);

    template <MessageBody T>
    void Post(int32_t msgID, const T& body) {
        EventDispatcher::DispatchEvent(msgID, body, world);
    }

    // Every such message since the test began.
    template <MessageBody T>
    std::vector<T> Posted(int32_t msgID) const {
        std::vector<T> bodies;
        for (const EventMessage& message : messages_) {
            if (message.msgID == msgID) bodies.push_back(message.GetEventBody<T>());
        }
        return bodies;
    }

    FreshSharedData shared;
    LogCapture log;
    TestTables tables;
    World world;
    bool templatesLoad = true;

private:
    void PutRows();
    void CreateSystems();

    Entity keepTemplate_;
    Entity monsterTemplate_;
    EventMessageManager inbox_{world};
    std::vector<EventMessage> messages_;
};

}  // namespace rr
