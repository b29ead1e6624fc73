/*
 * Reads the running game and tells it as JSON. The table kFields pairs each name with a function
 * that reads one value; GameState calls them all, and StateField calls just the one asked for. The
 * readers draw on the level's world, the player's profile, the main camera and the managers, and
 * fall back to zero or empty text where their source is absent. EnemyDetails stands apart from the
 * table and gives a fuller record of each enemy.
 */
#include "drive/state.h"

#include <algorithm>

#include "ai/fsm.h"
#include "characters/attributes/character_atb_tree.h"
#include "characters/character.h"
#include "characters/character_life.h"
#include "characters/forbid_flag.h"
#include "drive/driver.h"
#include "engine/ecs/ecs.h"
#include "engine/render/camera.h"
#include "level/level_global_data.h"
#include "level/level_manager.h"
#include "level/train/train.h"
#include "progress/Profile.pb.h"
#include "progress/game_profile_manager.h"
#include "tables/rows/unit_rows.h"
#include "triggers/character_state.h"
#include "ui/lobby/lobby_manager.h"
#include "ui/lobby/login_manager.h"

namespace rr {
namespace {

// The instance is tested before its status because it may be null. Having an instance is not
// enough: a manager counts only while it is attached.
template <class Manager>
bool IsAttached() {
    return Manager::Instance() && Manager::Instance()->Status() == NodeStatus::Attached;
}

Json PhaseName(Driver&) {
    // Indexed by the value of GamePhase, so the two must keep the same order: Lobby is 2 and gives
    // "lobby". A new phase needs a name here.
    constexpr const char* kNames[] = {"starting", "title", "lobby", "level"};
    return kNames[static_cast<int>(CurrentPhase())];
}

// Returns a copy, so that callers need no test of their own: without a level they read the default
// values.
LevelGameResource Resources(Driver& driver) {
    const LevelGameResource* resources = driver.GetWorld().Singleton<LevelGameResource>();
    return resources ? *resources : LevelGameResource{};
}

Json Carriages(Driver& driver) {
    const auto* carriages = driver.GetWorld().Singleton<Buffer<TrainNode>>();
    return carriages ? static_cast<int>(carriages->size()) : 0;
}

// The units from the head of the train to its end, numbered from the oldest: "2-3-1" has the oldest last.
Json TrainOrder(Driver& driver) {
    const World& world = driver.GetWorld();
    const auto* carriages = world.Singleton<Buffer<TrainNode>>();
    if (!carriages) return "";

    std::vector<int32_t> indices;
    for (const auto [carriage] : *carriages) {
        indices.push_back(world.ValueOr<CharacterInfo>(world.ValueOr<TrainPassenger>(carriage).passenger).index);
    }
    std::string order;
    for (const int32_t index : indices) {
        // A unit's number is how many indices are smaller than its own, plus one. Indices 14, 20
        // and 7 give "2-3-1". Equal indices share a number, as carriages without a passenger do,
        // since they all read the default index.
        const auto older = std::ranges::count_if(indices, [index](int32_t other) { return other < index; });
        order += (order.empty() ? "" : "-") + std::to_string(older + 1);
    }
    return order;
}

Json LivingEnemies(Driver& driver) {
    int count = 0;
    driver.GetWorld().Each<const CharacterFightData, const CharacterStatus>().Run(
        [&](const CharacterFightData& fight, const CharacterStatus& status) {
            // The condition adds 1 or 0. The status has to be tested because a dead character can
            // still have its components.
            count += fight.camp == CharacterCamp::Enemy && status.status != CharacterStatusType::Dead;
        });
    return count;
}

// "@x,y": the window pixel on which a character stands, counted from the top left.
std::string WindowPoint(const LocalToWorld& pose) {
    const Camera* camera = Camera::Main();
    if (!camera) return "@0,0";
    const Vec3 point = camera->WorldToScreenPoint(pose.Position());
    // The camera's y grows upwards and the window's downwards, hence the subtraction: at a height
    // of 720, a y of 500 becomes 220. The casts drop the fraction.
    return "@" + std::to_string(static_cast<int>(point.x)) + "," +
           std::to_string(static_cast<int>(camera->PixelSize().y - point.y));
}

// The living monsters by their LevelSpawn row, with where they stand: "1010@640,310 1001@200,95".
Json Foes(Driver& driver) {
    std::string foes;
    driver.GetWorld()
        .Each<const CharacterInfo, const CharacterFightData, const CharacterStatus, const LocalToWorld>()
        .Run([&](const CharacterInfo& info, const CharacterFightData& fight, const CharacterStatus& status,
                 const LocalToWorld& pose) {
            // The same test as in LivingEnemies, but this query also asks for CharacterInfo and
            // LocalToWorld. An enemy that lacks either is counted there and not listed here.
            if (fight.camp != CharacterCamp::Enemy || status.status == CharacterStatusType::Dead) return;
            foes += (foes.empty() ? "" : " ") + std::to_string(info.spawnID) + WindowPoint(pose);
        });
    return foes;
}

// The states that living characters carry, each as its row, its holder's LevelSpawn row and where that stands:
// "10110:1030@420,180".
Json States(Driver& driver) {
    std::string states;
    driver.GetWorld()
        .Each<const CharacterInfo, const CharacterStatus, const Buffer<CharacterStateGroup>, const LocalToWorld>()
        .Run([&](const CharacterInfo& info, const CharacterStatus& status, const Buffer<CharacterStateGroup>& groups,
                 const LocalToWorld& pose) {
            // Only the dead are passed over; the camp is not tested, so the player's own
            // characters appear too. A character with two states gives two entries, both with the
            // same holder and place.
            if (status.status == CharacterStatusType::Dead) return;
            for (const CharacterStateGroup& group : groups) {
                states += (states.empty() ? "" : " ") + std::to_string(group.id) + ":" + std::to_string(info.spawnID) +
                          WindowPoint(pose);
            }
        });
    return states;
}

// A save may list a stage twice; it is won once.
Json StagesWon(Driver&) {
    const GameProfileManager* profile = GameProfileManager::Instance();
    if (!profile) return 0;
    // A copy, because sorting and removing duplicates rearrange the list, and the profile's own
    // must stay as it is.
    std::vector<uint32_t> won(profile->GetCompletedLevelIDs().begin(), profile->GetCompletedLevelIDs().end());
    std::ranges::sort(won);
    // unique drops only neighbouring duplicates, which is why the list is sorted first. It returns
    // the leftover tail, so the distance to that tail's start is the count of distinct stages: 3,
    // 1, 3 sorts to 1, 3, 3 and gives 2.
    return static_cast<int>(std::ranges::distance(won.begin(), std::ranges::unique(won).begin()));
}

// Empty when there is no profile, so that callers can count or loop without testing for one.
std::vector<GameProfile::RoleInfo*> OwnedUnits() {
    const GameProfileManager* profile = GameProfileManager::Instance();
    return profile ? profile->GetRoleInfos() : std::vector<GameProfile::RoleInfo*>();
}

// The profile's purse, beside the level's own gold and gems.
Json ProfileItem(int itemID) {
    const GameProfileManager* profile = GameProfileManager::Instance();
    return profile ? profile->GetItemCount(itemID) : 0;
}

// Units of the roster that the player has yet to own.
Json UnitsToOwn(Driver&) {
    // Without a profile nothing is owned, and every row counts as missing.
    const GameProfileManager* profile = GameProfileManager::Instance();
    int missing = 0;
    for (const ExcelRoleInitList& unit : ExcelRoleInitList::Rows())
        missing += !profile || !profile->GetRoleInfo(unit.spawnID);
    return missing;
}

// A unit starts at level 1, which is not bought. Units at levels 1, 3 and 4 give 0 + 2 + 3 = 5.
Json LevelsBought(Driver&) {
    int levels = 0;
    for (const GameProfile::RoleInfo* unit : OwnedUnits()) levels += static_cast<int>(unit->level()) - 1;
    return levels;
}

// FNV-1a over values that have no padding.
struct Digest {
    uint32_t value = 2166136261u;

    // Takes the items from left to right. The order matters, since the same values in another
    // order give another digest.
    void Add(const auto&... items) { (AddBytes(std::as_bytes(std::span(&items, 1))), ...); }
    void AddBytes(std::span<const std::byte> bytes) {
        // The product is meant to wrap at 32 bits, which is well defined for an unsigned type.
        for (const std::byte byte : bytes) value = (value ^ static_cast<uint8_t>(byte)) * 16777619u;
    }
};

// Two battles that have parted differ here within a few frames: in who stands where, to the bit, with what health.
Json BattleHash(Driver& driver) {
    Digest digest;
    // The whole struct goes in byte by byte. A new member that leaves a gap between members would
    // bring in bytes of no fixed value, and equal battles could then differ.
    digest.Add(Resources(driver));
    // The digest depends on the order in which the entities are visited, so two runs agree only if
    // they also visit them alike.
    driver.GetWorld().Each<const CharacterInfo, const LocalTransform, const CharacterAtbTree>().Run(
        [&](const CharacterInfo& info, const LocalTransform& transform, const CharacterAtbTree& attributes) {
            digest.Add(info.index, info.spawnID, transform.position, attributes.GetAtb(AtbType::Hp));
        });
    driver.GetWorld().Each<const TrainNodeCurT>().Run([&](const TrainNodeCurT& carriage) { digest.Add(carriage.t); });
    // Widened to 64 bits so that a digest above 2147483647 stays positive in the report.
    return int64_t{digest.value};
}

struct Field {
    std::string_view name;
    Json (*read)(Driver&);
};

// A row here is all that a new field needs to appear in `state` and be found by StateField.
// Lambdas whose value is not already a Json must name it as their return type, or they would not
// convert to the pointer in Field.
constexpr Field kFields[] = {
    {"phase", PhaseName},
    {"stage", [](Driver&) -> Json { return IsAttached<LevelManager>() ? LevelManager::Instance()->levelStageID : 0; }},
    {"level_time",
     [](Driver&) -> Json { return IsAttached<LevelManager>() ? LevelManager::Instance()->LevelTime() : 0.0; }},
    {"gold", [](Driver& driver) -> Json { return Resources(driver).gold; }},
    {"carriages", Carriages},
    {"train", TrainOrder},
    {"paused", [](Driver&) -> Json { return LevelGlobalData::Instance().levelPause ? 1 : 0; }},
    {"camera_size", [](Driver&) -> Json { return Camera::Main() ? Camera::Main()->orthographicSize : 0.0; }},
    {"monsters", LivingEnemies},
    {"foes", Foes},
    {"states", States},
    {"gem", [](Driver& driver) -> Json { return Resources(driver).gem; }},
    {"player_hp", [](Driver& driver) -> Json { return KeepHp(driver); }},
    {"stages_won", StagesWon},
    {"units_owned", [](Driver&) -> Json { return static_cast<int>(OwnedUnits().size()); }},
    {"units_to_own", UnitsToOwn},
    {"levels_bought", LevelsBought},
    {"profile_gold", [](Driver&) { return ProfileItem(GameProfileManager::ItemID_Gold); }},
    {"diamonds", [](Driver&) { return ProfileItem(GameProfileManager::ItemID_Diamond); }},
    {"entities", [](Driver& driver) -> Json { return static_cast<int>(driver.GetWorld().EntityCount()); }},
    {"warnings", [](Driver& driver) -> Json { return driver.WarningCount(); }},
    {"hash", BattleHash},
};

}  // namespace

// The order of the tests decides if more than one manager is attached: a level comes before the
// lobby, and the lobby before the title.
GamePhase CurrentPhase() {
    if (IsAttached<LevelManager>()) return GamePhase::Level;
    if (IsAttached<LobbyManager>()) return GamePhase::Lobby;
    return IsAttached<LoginManager>() ? GamePhase::Title : GamePhase::Starting;
}

namespace {

// Gives 0 both when there is no player and when the player has no attribute tree.
int64_t KeepAttribute(Driver& driver, AtbType type) {
    World& world = driver.GetWorld();
    const CharacterAtbTree* attributes = world.Find<CharacterAtbTree>(world.SingletonEntity<Player>());
    return attributes ? attributes->GetAtb(type) : 0;
}

}  // namespace

Json EnemyDetails(Driver& driver) {
    constexpr const char* kStatuses[] = {"none", "idle", "run", "dead"};
    constexpr const char* kForbids[] = {"ForbidMove",
                                        "ForbidSelected",
                                        "ForbidAI",
                                        "ForbidSkill",
                                        "ForbidHurt",
                                        "ForbidDebuff",
                                        "ForbidSelectedBySameCamp",
                                        "ForbidSelectedByDiffCamp",
                                        "ForbidBeAITarget"};
    // Stops the build when a flag is added without a name, since the loop below uses the same
    // index for names and values.
    static_assert(std::size(kForbids) == static_cast<size_t>(ForbidFlagType::Count));

    const World& world = driver.GetWorld();
    Json::Array enemies;
    driver.GetWorld()
        .Each<const CharacterInfo, const CharacterFightData, const CharacterStatus, const LocalTransform>()
        .Run([&](Entity entity, const CharacterInfo& info, const CharacterFightData& fight,
                 const CharacterStatus& status, const LocalTransform& transform) {
            if (fight.camp != CharacterCamp::Enemy || status.status == CharacterStatusType::Dead) return;
            Json enemy;
            enemy["index"] = info.index;
            enemy["entity"] = entity.index;
            enemy["spawn"] = info.spawnID;
            enemy["name"] = std::string(info.name.View());
            enemy["position"] = Json::Array{transform.position.x, transform.position.y, transform.position.z};
            // The clamp keeps the index within the four names: a value below 0 reads as "none" and
            // one above 3 as "dead".
            enemy["status"] = kStatuses[std::clamp(static_cast<int>(status.status), 0, 3)];
            // Attributes and state machine are optional, and their keys are left out when the
            // enemy lacks them. The arrays "forbids" and "states" are written in any case, empty
            // if there is nothing to list.
            if (const auto* attributes = world.Find<CharacterAtbTree>(entity)) {
                enemy["hp"] = attributes->GetAtb(AtbType::Hp);
                enemy["max_hp"] = attributes->GetAtb(AtbType::MaxHp);
            }
            if (const auto* machine = world.Find<FSM>(entity)) {
                enemy["fsm"] = machine->id;
                enemy["fsm_state"] = machine->currentStateID;
                enemy["fsm_target"] = machine->context.target.index;
            }
            Json::Array forbids;
            if (const auto* forbid = world.Find<ForbidFlag>(entity)) {
                for (size_t flag = 0; flag < std::size(kForbids); ++flag) {
                    // Each flag holds a number, not just on or off. Those at 0 are passed over,
                    // and a ForbidMove of 2 is listed as "ForbidMove:2".
                    if (forbid->value[flag] != 0)
                        forbids.push_back(fmt::format("{}:{}", kForbids[flag], forbid->value[flag]));
                }
            }
            enemy["forbids"] = std::move(forbids);
            Json::Array states;
            if (const auto* groups = world.FindBuffer<CharacterStateGroup>(entity)) {
                for (const CharacterStateGroup& group : *groups) states.push_back(group.id);
            }
            enemy["states"] = std::move(states);
            enemies.push_back(std::move(enemy));
        });
    return enemies;
}

int64_t KeepHp(Driver& driver) { return KeepAttribute(driver, AtbType::Hp); }

int64_t KeepMaxHp(Driver& driver) { return KeepAttribute(driver, AtbType::MaxHp); }

Json GameState(Driver& driver) {
    Json state;
    for (const Field& field : kFields) state[field.name] = field.read(driver);
    return state;
}

// Runs only the reader asked for, which suits a caller that asks again every frame. An unknown
// name gives nullopt, which stays distinct from a field whose value is 0.
std::optional<Json> StateField(Driver& driver, std::string_view name) {
    const auto field = std::ranges::find(kFields, name, &Field::name);
    return field == std::end(kFields) ? std::nullopt : std::optional(field->read(driver));
}

}  // namespace rr
