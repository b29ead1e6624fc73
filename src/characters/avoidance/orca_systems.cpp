/*
 * Moves the crowd in two stages. The obstacle system gathers the wall outlines, when asked to,
 * into an edge list and a tree. The simulator then, in each frame that is not paused, copies what
 * others may see of the valid agents into a second tree and moves the agents in parallel against
 * it. Neighbours are therefore read as they stood before the step, whatever order the threads
 * take.
 */
#include "characters/avoidance/orca_systems.h"

#include "characters/avoidance/velocity_constraints.h"
#include "characters/forbid_flag.h"
#include "engine/ecs/transform.h"
#include "level/level_global_data.h"

namespace rr {
namespace {

constexpr float kGuessMargin = 1.15f;  // on the squared distance of the farthest neighbour

// One for each thread, so that solving allocates nothing once the game is warm.
struct Workspace {
    std::vector<ObstacleNeighbor> obstacles;
    std::vector<AgentNeighbor> agents;
    std::vector<Line> lines;
    std::vector<Line> scratch;
};

Vec2 PreferredVelocity(const ORCAAgent& agent) {
    const Vec2 toTarget = agent.targetPos - agent.position;
    const float nearEnough = 0.5f * agent.radius;
    return LengthSq(toTarget) < nearEnough * nearEnough ? Vec2(0) : NormalizeSafe(toTarget) * agent.maxSpeed;
}

struct MoveJob {
    const AgentTree& crowd;
    const ObstacleCollection& walls;
    const ORCAFlagLut& layers;
    // Each entity writes only the slot of its own index, which is what lets the threads share
    // this.
    std::span<float> guessesSq;
    float deltaTime;
    bool levelPause;

    void operator()(Entity entity, ORCAAgent& agent, LocalTransform& transform, const ForbidFlag& forbid) const {
        const bool mayMove = agent.enabled && !forbid.IsForbid(ForbidFlagType::ForbidMove);
        if (!mayMove) agent.valid = false;
        // A pause leaves `valid` as it was, so the crowd is still seen on the first step after it;
        // a forbidden agent drops out of the next tree.
        if (!mayMove || levelPause) {
            agent.position = ToGround(transform.position);
            return;
        }

        agent.valid = true;
        agent.prefVelocity = PreferredVelocity(agent);
        agent.velocity = agent.maxSpeed == 0 ? Vec2(0) : ComputeNewVelocity(agent, guessesSq[entity.index]);
        // The agent's own position leads: whatever else moved the transform since the last step is
        // overwritten here.
        agent.position += agent.velocity * deltaTime;
        transform.position = FromGround(agent.position);
    }

    Vec2 ComputeNewVelocity(const ORCAAgent& agent, float& guessSq) const {
        thread_local Workspace threadWorkspace;
        Workspace& work = threadWorkspace;

        work.lines.clear();
        AddObstacleLines(agent, work);
        // Walls come first because the solver tells them from agents only by this count, and gives
        // way on the agents' lines alone when not all can be met.
        const size_t obstacleLineCount = work.lines.size();
        AddAgentLines(agent, guessSq, work);
        return SolveVelocity(work.lines, obstacleLineCount, agent.prefVelocity, agent.maxSpeed, work.scratch);
    }

    void AddObstacleLines(const ORCAAgent& agent, Workspace& work) const {
        // Radius 0.5, a horizon of 1 second and a speed of 4 make 4.5, the farthest that a wall
        // can matter within the horizon.
        const float reach = agent.radius + agent.timeHorizonObst * agent.maxSpeed;
        walls.FindNeighbors(agent.position, reach * reach, work.obstacles);
        for (const ObstacleNeighbor& near : work.obstacles) {
            if (!layers.IsCollision(agent.flag, near.obstacle->flag)) continue;
            if (const auto line = ObstacleLine(agent, *near.obstacle, walls, work.lines)) work.lines.push_back(*line);
        }
    }

    // A neighbour of a layer that the agent ignores still takes one of its `maxNeighbors` places.
    void AddAgentLines(const ORCAAgent& agent, float& guessSq, Workspace& work) const {
        crowd.FindNeighbors(agent, work.agents, guessSq);
        const bool isSurrounded = !work.agents.empty() && std::ssize(work.agents) == agent.maxNeighbors;
        // Only a full list tells how far to look next time: a farthest neighbour at squared
        // distance 4 gives 4.6. A short list lifts the limit again.
        guessSq = isSurrounded ? work.agents.back().distanceSq * kGuessMargin : kFloatMax;
        for (const AgentNeighbor& near : work.agents) {
            if (!layers.IsCollision(agent.flag, near.agent->flag)) continue;
            if (const auto line = AgentLine(agent, *near.agent, deltaTime)) work.lines.push_back(*line);
        }
    }
};

}  // namespace

void ORCAObstacleSystem::OnCreate(World& world) {
    RequireForUpdate<NeighborsEdge>();
    world.Add(Self(), ObstacleCollection{.updateObstacleKDTree = true});
}

void ORCAObstacleSystem::OnUpdate(Frame& frame) {
    ObstacleCollection& walls = frame.world.Get<ObstacleCollection>(Self());
    if (!walls.updateObstacleKDTree) return;

    walls.obstacles.clear();
    frame.Each<const Buffer<ObstacleVertex>>().Run([&](const Buffer<ObstacleVertex>& outline) {
        if (outline.size() >= 2) walls.AddOutline(outline.Items());
    });
    walls.updateObstacleKDTree = walls.obstacles.empty();  // the first wall may still be on its way

    // Hard collision gets the edges as they were authored, before the tree cuts some of them.
    std::vector<ObstacleEdge>& edges = frame.world.Singleton<NeighborsEdge>()->neighborsEdge;
    edges.clear();
    for (const Obstacle& edge : walls.obstacles) edges.push_back({Vec4(edge.point, walls.Next(edge).point), edge.flag});

    walls.BuildObstacleTree();
}

// OnUpdate dereferences both singletons unchecked, and the layer table comes from an asynchronous
// load.
void ORCASimulatorSystem::OnCreate(World&) { RequireForUpdate<ORCAFlagLut, ObstacleCollection>(); }

void ORCASimulatorSystem::OnUpdate(Frame& frame) {
    const bool levelPause = LevelGlobalData::Instance().levelPause;
    // While paused, MoveJob returns before it reads the tree or the guesses, so both may stay
    // stale.
    if (!levelPause) {
        const auto agents = frame.Each<const ORCAAgent>().InBatchesOf(kLightBatchSize);
        if (const Entity last = agents.Last(); last.index >= std::ssize(guessesSq_)) {
            guessesSq_.resize(last.index + 1, kFloatMax);
        }
        agents.ParallelCollect(agentTree_.Agents(), [](const ORCAAgent& agent) {
            return agent.valid ? std::optional(SeenOf(agent)) : std::nullopt;
        });
        agentTree_.Build();
    }

    const MoveJob move{agentTree_,
                       *frame.world.Singleton<ObstacleCollection>(),
                       *frame.world.Singleton<ORCAFlagLut>(),
                       guessesSq_,
                       frame.deltaTime,
                       levelPause};
    frame.Each<ORCAAgent, LocalTransform, const ForbidFlag>().Parallel(move);
}

}  // namespace rr
