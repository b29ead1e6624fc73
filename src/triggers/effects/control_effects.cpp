/*
 * Takes control of a character away or moves it: forbidden flags, pushes, speed changes, blocked
 * effect types, wandering, attraction and a change of space. Enter or OnOverlay applies an effect,
 * Update moves the owner where there is movement, and Exit releases what was taken. Flags from the
 * forbid lists are counted in `forbidFlagCounter`, which the effects share through the parameters,
 * so each claim needs exactly one release. Pushes and attraction plan a position first and let the
 * obstacles correct it before it is written.
 */
#include "triggers/effects/control_effects.h"

#include "characters/attributes/character_atb_tree.h"
#include "characters/avoidance/obstacle_utility.h"
#include "characters/character.h"
#include "characters/forbid_flag.h"
#include "characters/riding.h"
#include "engine/ecs/transform.h"
#include "engine/math/geometry.h"
#include "engine/math/rotation.h"
#include "skills/skill_agent.h"
#include "tables/rows/state_rows.h"
#include "triggers/effects/run_pace.h"

namespace rr {
namespace {

using Parameters = CharacterStateEffectParameters;

constexpr float kGravity = 9.8f;
constexpr float kSnapDistance = 0.5f;  // a slide that a wall has held further back than this stays there
constexpr float kWanderArrivalDistance = 0.5f;

constexpr std::pair<int ExcelForbidFlagList::*, ForbidFlagType> kForbidColumns[] = {
    {&ExcelForbidFlagList::forbidMove, ForbidFlagType::ForbidMove},
    {&ExcelForbidFlagList::forbidSelect, ForbidFlagType::ForbidSelected},
    {&ExcelForbidFlagList::forbidSkill, ForbidFlagType::ForbidSkill},
    {&ExcelForbidFlagList::forbidHurt, ForbidFlagType::ForbidHurt},
    {&ExcelForbidFlagList::forbidSelectedBySameCamp, ForbidFlagType::ForbidSelectedBySameCamp},
    {&ExcelForbidFlagList::forbidSelectedByDiffCamp, ForbidFlagType::ForbidSelectedByDiffCamp},
    {&ExcelForbidFlagList::forbidBeAITarget, ForbidFlagType::ForbidBeAITarget},
};

// Writes the flag outright, without touching `forbidFlagCounter`, so one release undoes any number
// of claims by the same holder.
void SetUncountedFlag(World& world, Entity entity, ForbidFlagType flag, SystemType holder, bool isForbid) {
    if (auto* flags = world.Find<ForbidFlag>(entity)) flags->SetForbidFlag(flag, holder, isForbid);
}

void SetForbidFlag(ForbidFlagType flag, Entity entity, Parameters& parameters, bool add) {
    auto* flags = parameters.world.Find<ForbidFlag>(entity);
    const auto* info = parameters.world.Find<CharacterInfo>(entity);
    if (!flags || !info) return;

    // One counter per character and flag: the character's index fills the upper 32 bits and the
    // flag the lower, so index 3 with flag 2 gives 12884901890.
    const int64_t key = int64_t{info->index} << 32 | static_cast<int64_t>(flag);
    // A new key starts at 0. Two claims count 1 and 2; the first release leaves 1 and the flag
    // stays on, the second leaves 0 and lifts it.
    const int32_t claims = parameters.forbidFlagCounter[key] += add ? 1 : -1;
    // Dropping the key at 0 or below keeps the map small, and a release without a claim leaves no
    // debt that would swallow the next claim.
    if (claims <= 0) parameters.forbidFlagCounter.erase(key);
    flags->SetForbidFlag(flag, SystemType::ChaStateSystem, claims > 0);
}

// Claims and releases go through the same row and columns, which keeps the counts in balance. An
// ID without a row changes nothing.
void SetForbidFlagList(int32_t id, Entity entity, Parameters& parameters, bool add) {
    const ExcelForbidFlagList* row = ExcelForbidFlagList::Find(id);
    if (!row) return;
    for (const auto& [column, flag] : kForbidColumns) {
        if (row->*column > 0) SetForbidFlag(flag, entity, parameters, add);
    }
}

Vec3 Collide(const Parameters& parameters, ORCAFlag layer, Vec3 from, Vec3 planned, float speed) {
    return ObstacleUtility::CollideObstacles(parameters.neighborsEdge, layer.flag, parameters.agentFlags, from, planned,
                                             speed, parameters.deltaTime);
}

// Gives a vector of zero a tiny diagonal, so that it can still be normalized into a direction.
Vec3 NeverZero(Vec3 level) { return level == Vec3(0) ? Vec3(kEpsilon, 0, kEpsilon) : level; }

void AddSpeedPct(World& world, Entity owner, int64_t change) {
    auto* tree = world.Find<CharacterAtbTree>(owner);
    auto* agent = world.Find<ORCAAgent>(owner);
    if (!tree || !agent || !world.Has<LocalmotionSpeed>(owner)) return;

    // The change is added to the present percentage, so overlapping effects add up and can end in
    // any order: -300 and 100 make -200, and ending the first leaves 100.
    tree->SetAtb(AtbType::PctMoveSpeed, tree->GetAtb(AtbType::PctMoveSpeed) + change);
    // Has to follow the write above, as the agent's top speed and the run animation are derived
    // from the tree.
    agent->maxSpeed = tree->GetScaled(AtbType::MoveSpeed);
    PaceRunAnimation(world, owner, *tree);
}

void MoveToSpace(World& world, Entity owner, SpaceType space, ORCAAgentFlag enemyLayer, ORCAAgentFlag otherLayer) {
    auto* location = world.Find<SpaceLocation>(owner);
    auto* agent = world.Find<ORCAAgent>(owner);
    const auto* fight = world.Find<CharacterFightData>(owner);
    // An owner that is already in the space is left as it is, layer included.
    if (!location || location->spaceType == space || !agent || !fight) return;

    location->spaceType = space;
    agent->flag = fight->camp == CharacterCamp::Enemy ? enemyLayer : otherLayer;
    // The layer is held both in the agent and in a component of its own, which Collide's callers
    // read, so the two must change together.
    world.Set(owner, ORCAFlag{agent->flag});
}

}  // namespace

void StateEffectForbidFlag::Enter(const CreateInfo& info, Parameters& parameters) const {
    SetForbidFlagList(forbidFlagListID, info.owner, parameters, true);
}

void StateEffectForbidFlag::Exit(Entity owner, Parameters& parameters) const {
    SetForbidFlagList(forbidFlagListID, owner, parameters, false);
}

void StatePush::Aim(const CreateInfo& info, float distance) {
    const auto* owner = info.world.Find<LocalTransform>(info.owner);
    const auto* source = info.world.Find<LocalTransform>(info.group.srcEntity);
    // The duration is a divisor in the Awake of both pushes, so 0 has to be ruled out here.
    moves = owner && source && info.group.duration != 0;
    if (!moves) return;
    pos0 = owner->position;
    // With the source at (0, 0, 0), the owner at (3, 0, 4) and a distance of 5, the target is (6,
    // 0, 8). An owner that is its own source has no direction away from it and goes along
    // -kForward.
    targetPos = FlattenY(pos0) + distance * (owner == source ? -kForward : GroundDirection(source->position, pos0));
}

void StatePush::Enter(const CreateInfo& info, Parameters& parameters) const {
    // Claimed even if `moves` is false, and Land releases it in that case too.
    SetForbidFlagList(kForbidFlagListID, info.owner, parameters, true);
}

void StatePush::MoveTo(Entity owner, Parameters& parameters, float covered, float height, float speed) const {
    auto* transform = parameters.world.Find<LocalTransform>(owner);
    const auto* layer = parameters.world.Find<ORCAFlag>(owner);
    if (!moves || !transform || !layer) return;
    // The plan is measured from the start of the push, not from where the owner stands, so an
    // obstacle met in one update does not shift the rest of the path.
    const Vec3 planned = FlattenY(pos0 + GroundDirection(pos0, targetPos) * covered, height);
    transform->position = Collide(parameters, *layer, transform->position, planned, speed);
}

void StatePush::Land(Entity owner, Parameters& parameters, float reach) const {
    // Comes before the early return, or an owner that cannot be moved would keep its flags
    // forbidden.
    SetForbidFlagList(kForbidFlagListID, owner, parameters, false);
    auto* transform = parameters.world.Find<LocalTransform>(owner);
    // Compares squares, which spares a root. At exactly `reach` the owner is not moved.
    if (!moves || !transform || DistanceSq(transform->position, targetPos) >= reach * reach) return;
    transform->position = targetPos;
}

void StateEffectHitFly::Awake(const CreateInfo& info) {
    const float distance = info.Float(1);
    const float duration = info.group.duration;
    Aim(info, distance);
    if (!moves) return;
    // For a start at height 0 the upward speed is half of gravity times duration. A distance of 4
    // in 1 second gives 4 along the ground and 4.9 upward, with the top of 1.225 reached after
    // half a second.
    v0 = {distance / duration, kGravity * (kGravity * duration * duration + 2 * pos0.y) / (2 * kGravity * duration)};
}

void StateEffectHitFly::Update(Entity owner, Parameters& parameters) {
    // The time moves on before the position is worked out, so the first update already leaves the
    // start.
    time += parameters.deltaTime;
    MoveTo(owner, parameters, time * v0.x, pos0.y + v0.y * time - kGravity / 2 * time * time, v0.x);
}

void StateEffectHitFly::Exit(Entity owner, Parameters& parameters) const {
    // An infinite reach makes any finite distance near enough, so the owner ends on the target
    // wherever the obstacles left it.
    Land(owner, parameters, std::numeric_limits<float>::infinity());
}

void StateEffectHitBackwards::Awake(const CreateInfo& info) {
    const float distance = info.Float(1);
    const float duration = info.group.duration;
    Aim(info, distance);
    if (!moves) return;
    // Chosen so that the speed reaches 0 just as the distance is covered. A distance of 4 in 2
    // seconds gives a start speed of 4 and an acceleration of -2: 3 are covered after 1 second and
    // 4 after 2.
    v0 = 2 * distance / duration;
    a = -2 * distance / (duration * duration);
}

void StateEffectHitBackwards::Update(Entity owner, Parameters& parameters) {
    time += parameters.deltaTime;
    MoveTo(owner, parameters, v0 * time + 0.5f * a * time * time, 0, v0 + a * time);
}

void StateEffectHitBackwards::Exit(Entity owner, Parameters& parameters) const {
    // Makes up for small differences at the end of the slide without pulling an owner through the
    // wall that stopped it.
    Land(owner, parameters, kSnapDistance);
}

void StateEffectChangeSpeed::Awake(const CreateInfo& info) {
    constexpr int32_t kThousandthsPerPercent = 10;
    // The column holds percent and the attribute thousandths, so -30 becomes -300.
    speedDecRate = WrapMul(info.Int(1), kThousandthsPerPercent);
}

void StateEffectChangeSpeed::Enter(const CreateInfo& info, Parameters& parameters) const {
    AddSpeedPct(parameters.world, info.owner, speedDecRate);
}

void StateEffectChangeSpeed::Exit(Entity owner, Parameters& parameters) const {
    // Widened before the sign is turned, because the lowest 32-bit value has no positive
    // counterpart in 32 bits.
    AddSpeedPct(parameters.world, owner, -int64_t{speedDecRate});
}

void StateEffectBlockCertainType::Enter(const CreateInfo& info, Parameters& parameters) const {
    // Each effect adds an element of its own, even if the type is already blocked.
    parameters.world.Append(info.owner, CharacterStateEffectBlock{blockType});
}

void StateEffectBlockCertainType::Exit(Entity owner, Parameters& parameters) const {
    auto* blocks = parameters.world.FindBuffer<CharacterStateEffectBlock>(owner);
    if (!blocks) return;
    const auto found = std::ranges::find(blocks->Items(), blockType, &CharacterStateEffectBlock::type);
    // Removes a single element, so a second effect that blocks the same type keeps its block.
    if (found != blocks->Items().end()) blocks->Items().erase(found);
}

void StateEffectConfusion::Awake(const CreateInfo& info) {
    minInterval = info.Float(1);
    maxInterval = info.Float(2);
    radius = info.Float(3);
}

void StateEffectConfusion::BeginMove(Entity owner, Parameters& parameters) {
    Random& random = parameters.random;
    // The draws come in a fixed order: interval, x, z, then the share of the radius. Changing it
    // would change what follows from the same random sequence.
    movingTime = random.NextFloat(minInterval, maxInterval);
    const float x = random.NextFloat(-1, 1);
    const float z = random.NextFloat(-1, 1);
    const Vec3 targetPos = parameters.world.ValueOr<LocalTransform>(owner).position +
                           NormalizeSafe(NeverZero({x, 0, z})) * (radius * random.NextFloat());
    if (const auto* move = parameters.world.Find<MonsterMove>(owner)) {
        // `lastPos` is carried over, because the whole component is replaced.
        parameters.ecb.Set(owner, MonsterMove{targetPos, move->lastPos, kWanderArrivalDistance});
    }
}

void StateEffectConfusion::Enter(const CreateInfo& info, Parameters& parameters) {
    BeginMove(info.owner, parameters);
    SetUncountedFlag(parameters.world, info.owner, ForbidFlagType::ForbidAI, SystemType::ChaStateSystem, true);
}

void StateEffectConfusion::Update(Entity owner, Parameters& parameters) {
    // A drawn interval of 0 or less ends the wandering here, though the AI stays off until Exit.
    if (movingTime <= 0) return;
    movingTime -= parameters.deltaTime;
    // The new interval replaces what is left of the old one; time run over is not carried on.
    if (movingTime <= 0) BeginMove(owner, parameters);
}

void StateEffectConfusion::Exit(Entity owner, Parameters& parameters) const {
    SetUncountedFlag(parameters.world, owner, ForbidFlagType::ForbidAI, SystemType::ChaStateSystem, false);
}

void StateEffectAttractMove::Awake(const CreateInfo& info) {
    speed = info.Float(1);
    target = info.Who(2);
    angleSpeed = info.Float(3);
}

void StateEffectAttractMove::Enter(const CreateInfo& info, Parameters& parameters) const {
    // Held under CharacterActionSystem, while the counted claims use ChaStateSystem.
    SetUncountedFlag(parameters.world, info.owner, ForbidFlagType::ForbidMove, SystemType::CharacterActionSystem, true);
}

void StateEffectAttractMove::Update(Entity owner, Parameters& parameters) const {
    const World& world = parameters.world;
    const auto* transform = world.Find<LocalTransform>(owner);
    const auto* agent = world.Find<SkillAgent>(owner);
    const auto* layer = world.Find<ORCAFlag>(owner);
    const auto* centre = world.Find<LocalTransform>(target);
    // The target is looked up anew in each update, so the pull pauses while it has no transform.
    if (!transform || !agent || !layer || !centre) return;

    Vec3 planned = transform->position;
    const Vec3 inward = NeverZero(FlattenY(centre->position - planned));
    // The pull stops once the centre is within the agent's radius; the turn below goes on
    // regardless.
    if (agent->radius * agent->radius < LengthSq(inward)) {
        planned += NormalizeSafe(inward) * speed * parameters.deltaTime;
    }
    if (angleSpeed != 0) {
        // Turns the pulled position about the centre, so the pull has to come first. At 90 degrees
        // a second, an update of 0.1 seconds turns it by 9 degrees.
        planned = FlattenY(centre->position + Yaw(angleSpeed * parameters.deltaTime) * (planned - centre->position));
    }
    const Vec3 position = Collide(parameters, *layer, transform->position, planned, speed);
    // The lambda holds the position by value and sets nothing else, so the rest of the pose is
    // kept.
    parameters.ecb.Modify<LocalTransform>(owner, [position](LocalTransform& pose) { pose.position = position; });
}

void StateEffectAttractMove::Exit(Entity owner, Parameters& parameters) const {
    World& world = parameters.world;
    SetUncountedFlag(world, owner, ForbidFlagType::ForbidMove, SystemType::CharacterActionSystem, false);

    const auto riding = world.ValueOr<RidingCompanion>(owner);
    // If the ride type is Mount, the companion is the one to be stopped, not the owner.
    const Entity mover = riding.rideType == RideType::Mount ? riding.companion : owner;
    if (const auto* transform = world.Find<LocalTransform>(mover)) {
        // Makes the present place the target, so that the mover does not set off for one from
        // before the pull.
        world.Set(mover, MonsterMove{.targetPos = transform->position, .lastPos = transform->position});
    }
}

void StateEffectSetSpaceLocation::OnOverlay(Entity owner, Parameters& parameters) const {
    // Enemies go to Layer7 and all other camps to Layer6.
    MoveToSpace(parameters.world, owner, spaceType, ORCAAgentFlag::Layer7, ORCAAgentFlag::Layer6);
}

void StateEffectSetSpaceLocation::Exit(Entity owner, Parameters& parameters) const {
    // Leads to the ground whatever space the owner was in before the state; on the ground already,
    // it keeps its layer.
    MoveToSpace(parameters.world, owner, SpaceType::Ground, ORCAAgentFlag::Layer2, ORCAAgentFlag::Layer1);
}

}  // namespace rr
