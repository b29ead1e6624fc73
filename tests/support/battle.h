// The real game in a real level: the first stage's field with the keep on it, and no waves, carriages or screens.
//
//     Battle battle({.tables = [](TestTables& tables) { tables.Put<ExcelLevelSpawn>("id=1001 maxHP=5000"); }});
//     const Entity turret = battle.AddUnit(101);
//     const Entity slime = battle.Spawn(1001, {6, 1});
//     battle.Run(2s);
//     EXPECT_LT(battle.Atb(slime, AtbType::Hp), 5000);
//     battle.SaveScreenshot("battle.png");
//
// It is a TestGame, so an error that the game logs fails the test unless Allow names it or TakeErrors takes it.
// Spawning runs the few frames that it takes. The keep stands at (0, 1), the track within 5 of it; markers 1 to 4 are
// at the ends of the trails and 5 is a ring round the view.
#pragma once

#include <chrono>

#include "app/messages/event_dispatcher.h"
#include "app/messages/event_manager.h"
#include "characters/attributes/atb_type.h"
#include "drive/staging.h"
#include "engine/ecs/ecs.h"
#include "level/level_manager.h"
#include "support/test_game.h"
#include "support/test_tables.h"

namespace rr {

using namespace std::chrono_literals;

struct BattleOptions {
    // Changes the tables as they load, before any manager has read them.
    std::function<void(TestTables&)> tables;
    // The level's events, as the list in a configuration file. Battle::kShowScreens brings up the play screen,
    // which needs a stage that has a row.
    std::string events = "[]";
    int stage = kSandboxStage;  // whose waves, goods and rewards it has
    DriverOptions driver;
};

namespace detail {
// A base, because the changes must be known before the game starts.
struct BattleTables {
    explicit BattleTables(const BattleOptions& options);

    TestTables tables;  // what is changed here later takes effect at once
};
}  // namespace detail

class Battle : public detail::BattleTables, public TestGame {
public:
    static constexpr const char* kShowScreens =
        R"([{"levelTrigger": "LevelBegin", "action": {"CreateLevelUI": {"isShowLevelUI": true}}}])";

    explicit Battle(const BattleOptions& options = {});

    // Leave runs the frames that the clean-up takes. Enter starts the same level afresh.
    void Leave();
    void Enter();

    void Run(std::chrono::duration<double> time);

    LevelManager& Level() const { return *LevelManager::Instance(); }
    Entity Keep() const;  // the player character

    // A character of a LevelSpawn row, in its row's camp, at (x, z).
    Entity Spawn(int spawnID, Vec2 place) { return Spawn(SpawnRequestAt(spawnID, place)); }
    Entity Spawn(const SpawnMonsterRequest& request) { return StageCharacter(*this, request); }

    // Both add a carriage with that unit at the end of the train. One returns the carriage, the other the unit.
    Entity AddCarriage(int spawnID) { return StageCarriage(*this, spawnID); }
    Entity AddUnit(int spawnID) { return PassengerOf(AddCarriage(spawnID)); }
    std::vector<Entity> Carriages() const;  // the head first
    Entity PassengerOf(Entity carriage) const;

    // These throw when the entity has no such thing.
    template <class T>
    T& Get(Entity entity) const {
        return GetWorld().Get<T>(entity);
    }
    Vec3 Position(Entity entity) const;
    int64_t Atb(Entity character, AtbType type) const;
    void SetAtb(Entity character, AtbType type, int64_t value) const;

    // Posts a message to the systems and the managers, as the game would.
    template <MessageBody T>
    void Post(int32_t msgID, const T& body) const {
        EventDispatcher::DispatchEvent(msgID, body, GetWorld());
    }

    // How many lines of the log, of any level, contain the text.
    int TimesLogged(std::string_view text);

private:
    int stage_;
    std::shared_ptr<LevelConfig> config_;
};

// Collects the bodies of one message from now on. A posted message is heard in the frame after it was posted.
template <MessageBody T>
class Heard final : public std::vector<T>, private IMessageListener {
public:
    explicit Heard(int32_t msgID) : subscription_(*this, {msgID}) {}

private:
    void OnDispatchMsg(const EventMessage& msg) override { this->push_back(msg.GetEventBody<T>()); }

    MessageSubscription subscription_;
};

}  // namespace rr
