/*
 * Builds small worlds for tests of the state machines and gives short names to what those tests do
 * to characters. Add is the root of the character helpers: it compiles a machine from JSON if
 * states are given, then creates an entity with the components that the machines read. The other
 * helpers change those components or the shared rosters directly, and Tick lets the systems react.
 * Requests to cast skills collect in an inbox until a test takes them.
 */
#include "field.h"

#include "ai/fsm_system.h"
#include "engine/io/json_fields.h"
#include "engine/math/geometry.h"

namespace rr {

Field::Field() {
    BlackboardSharedData::Instance().Add("");
    CreateSystemGroups(world);
    // The machine data sits on the system's own entity, where Machine finds it as a singleton. The
    // rosters on the next line are likewise what Keep and Kill write to.
    world.Add<FSMAllDatas>(world.Systems().Create<FSMSystem>().Self());
    world.Create(DeadEntityIndices{}, PlayerEntities{});
}

// Every state uses up a place, even one with an id of its own: A, B with id 9, and C become 0, 9
// and 2. Ids of machines count up from 1 within a Field.
int32_t Field::Machine(const std::string& states, const std::string& variables) {
    const std::string text =
        fmt::format(R"({{"id": {}, "states": {{{}}}, "variables": {{{}}}}})", ++lastMachine_, states, variables);
    Json machine = Json::Parse(text);
    int32_t place = 0;
    for (auto& [name, state] : machine["states"].AsObject()) {
        if (!state.Find("id")) state["id"] = Json(int64_t{place});
        ++place;
    }
    world.Singleton<FSMAllDatas>()->InitFSMAsset(JsonReader().Read<FSMAsset>(machine));
    return lastMachine_;
}

Entity Field::Add(CharacterCamp camp, Vec2 place, const std::string& states, const std::string& variables) {
    // Only a character with states compiles a machine, so the others do not use up an id. State 0
    // is merely the next state here; the first tick enters it.
    const FSM fsm = states.empty() ? FSM{} : FSM{.nextStateID = 0, .id = Machine(states, variables)};
    const Entity character = world.Create(
        CharacterInfo{.index = ++lastIndex_}, CharacterFightData{camp}, SkillAgent{.radius = kRadius}, LocalTransform{},
        ForbidFlag{}, OnTheWall{}, AggroInfo{}, SpaceLocation{}, MonsterMove{.targetPos = FromGround(place)},
        CharacterPathID{}, CharacterPathPointIndex{}, CharacterRunningSkill{}, Buffer<CharacterSkillInfo>{}, fsm,
        StateComponent{}, Blackboard{}, Buffer<StateEventComponent>{}, Buffer<FSMSkillPreCD>{});
    Place(character, place);
    Board(character).InitFSMBlackboard(FSMSharedData::Instance().Defaults(fsm.id));
    // The owner is set after the defaults, so that loading them cannot replace it.
    Board(character).Set(FSMBaseVar::BaseEntity_FSMOwner, character);
    return character;
}

// The index that Add gave out is replaced by the player's. The roster is overwritten too, so after
// a second call only the later keep is listed.
Entity Field::Keep(Vec2 place, const std::string& states) {
    const Entity keep = Friend(place, states);
    world.Add<Player>(keep);
    world.Get<CharacterInfo>(keep).index = kPlayerIndex;
    world.Singleton<PlayerEntities>()->playerEntities = {keep};
    return keep;
}

// A gets id 0 and Left id 1. There is no transition between them, so the character stays in A
// until Leave asks for state 1.
Entity Field::Doing(const std::string& state, Vec2 place) {
    return Enemy(place, R"("A": {"state": )" + state + R"(}, "Left": {})");
}

void Field::Leave(Entity character) {
    world.Get<FSM>(character).nextStateID = 1;
    Tick();
}

void Field::Tick(int count, float seconds) {
    while (count-- > 0) world.Update(seconds);
}

// The position is held twice, and nothing walks here that would bring the two together, so both
// are written.
void Field::Place(Entity character, Vec2 place) {
    world.Get<LocalTransform>(character).position = FromGround(place);
    world.Get<SkillAgent>(character).dynamicData.position = FromGround(place);
}

// The blackboard is passed along because it holds the target as well, and the two must agree.
void Field::Aim(Entity character, Entity target) {
    world.Get<FSM>(character).context.SetTarget(target, Board(character));
}

// Only the roster of the dead changes; the entity and its components stay.
void Field::Kill(Entity character) {
    world.Singleton<DeadEntityIndices>()->deadEntityIndices.insert(world.Get<CharacterInfo>(character).index);
}

void Field::Forbid(Entity character, ForbidFlagType flag, bool on) {
    world.Get<ForbidFlag>(character).SetForbidFlag(flag, SystemType::SkillSystem, on);
}

void Field::GiveSkills(Entity character, std::initializer_list<int32_t> skillIDs) {
    for (const int32_t skillID : skillIDs) world.Append(character, CharacterSkillInfo{skillID});
}

// Cooldowns are kept by character index, not by entity, so the index must be final before this is
// called.
void Field::Cool(Entity character, int32_t skillID, float seconds) {
    const int64_t key = SkillCDSharedDatas::Key(world.Get<CharacterInfo>(character).index, skillID);
    SkillCDSharedDatas::Instance().cdTimes.Set(key, seconds);
}

// The circle is an entity of its own that starts out empty. A test puts monsters in range by
// appending to the buffer of the returned entity.
Entity Field::GiveRangeCircle(Entity character, float range) {
    const Entity circle = world.Create(AutoSkillRange{range}, Buffer<InRangeMonster>{});
    world.Add(character, AutoSkillRangeEntity{circle});
    return circle;
}

std::vector<RequestSkill> Field::TakeRequests() {
    std::vector<RequestSkill> requests;
    for (const EventMessage& message : inbox_.Take()) requests.push_back(message.GetEventBody<RequestSkill>());
    return requests;
}

// It empties the same inbox as TakeRequests, so a test can read a given request through only one
// of the two.
std::vector<int32_t> Field::TakeSkillIDs() {
    std::vector<int32_t> skillIDs;
    for (const RequestSkill& request : TakeRequests()) skillIDs.push_back(request.skillID);
    return skillIDs;
}

}  // namespace rr
