/*
 * Sets up the small world that the avoidance tests share. The constructor creates the layer table
 * and the movement, obstacle and simulation systems, AddWalker and AddWall fill the world, Run
 * advances it in fixed steps and PositionOf reads the outcome on the ground plane. Between runs a
 * test may change components directly through the public world.
 */
#pragma once

#include "characters/attributes/character_atb_tree.h"
#include "characters/avoidance/monster_move_system.h"
#include "characters/avoidance/obstacle_collection.h"
#include "characters/avoidance/orca_systems.h"
#include "characters/character.h"
#include "characters/character_life.h"
#include "characters/character_motion.h"
#include "characters/character_view.h"
#include "characters/forbid_flag.h"
#include "engine/ecs/ecs.h"
#include "engine/math/geometry.h"
#include "level/level_global_data.h"

namespace rr {

// A bare world in which monsters walk. They respect each other and the walls of Layer3.
class Crowd {
public:
    static constexpr float kStep = 1 / 60.0f;
    static constexpr float kRadius = 0.3f;
    static constexpr float kSpeed = 2;

    Crowd() {
        ORCAFlagLut layers;
        layers.Add(ORCAAgentFlag::Layer2, ORCAAgentFlag::Layer2);
        // The table has a direction, so walker and wall are entered both ways round.
        layers.Add(ORCAAgentFlag::Layer2, ORCAAgentFlag::Layer3);
        layers.Add(ORCAAgentFlag::Layer3, ORCAAgentFlag::Layer2);
        world.Create(layers, NeighborsEdge{});

        CreateSystemGroups(world);
        world.Systems().Create<MonsterMoveSystem>();
        world.Systems().Create<ORCAObstacleSystem>();
        world.Systems().Create<ORCASimulatorSystem>();
    }
    // The level data is shared by the process, so a pause set by one test must not reach the next
    // Crowd.
    ~Crowd() { LevelGlobalData::Instance().Dispose(); }

    Entity AddWalker(Vec2 from, Vec2 to) {
        CharacterAtbTree attributes;
        // SetAtb ignores a type that has no node, so the tree must reach up to and including
        // MoveSpeed. With no links the value stays as it is set.
        for (int node = 0; node <= static_cast<int>(AtbType::MoveSpeed); ++node) attributes.AddNode(0, false);
        // Attributes are whole thousandths: a speed of 2 is stored as 2000.
        attributes.SetAtb(AtbType::MoveSpeed, static_cast<int64_t>(kSpeed * 1000));
        // Ids start at 1 and rise in order of creation, which decides who goes left when two
        // walkers share a spot.
        const ORCAAgent agent{.id = ++walkers_,
                              .flag = ORCAAgentFlag::Layer2,
                              .position = from,
                              .radius = kRadius,
                              .weight = 1,
                              .timeHorizon = 1,
                              .timeHorizonObst = 0.12f,
                              .enabled = true};
        return world.Create(agent, attributes, ORCAFlag{agent.flag}, LocalTransform{FromGround(from)},
                            MonsterMove{.targetPos = FromGround(to)}, CharacterTypeInfo{CharacterType::Monster},
                            CharacterStatus{}, ForbidFlag{}, EnableSelfRot{}, LogicRotation{}, Character2DMirror{},
                            AnimSuffix{"_F", "_M", "_B"}, AnimCurSuffix{});
    }

    // Two points make a fence that can be met from both sides, more make a closed outline, to be
    // given counter-clockwise. A single point has no edge.
    void AddWall(std::initializer_list<Vec2> outline, ORCAAgentFlag flag = ORCAAgentFlag::Layer3) {
        Buffer<ObstacleVertex>& vertices = *world.AddBuffer<ObstacleVertex>(world.Create());
        for (const Vec2& point : outline) vertices.push_back({point, flag});
    }

    void Run(int frames) {
        for (int frame = 0; frame < frames; ++frame) world.Update(kStep);
    }

    Vec2 PositionOf(Entity walker) const { return ToGround(world.Get<LocalTransform>(walker).position); }

    World world;

private:
    int32_t walkers_ = 0;
};

}  // namespace rr
