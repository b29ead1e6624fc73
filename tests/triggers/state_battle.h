// A real level with a source and an owner that stand still, 3 apart, and with short ways to define states.
#pragma once

#include <gmock/gmock.h>

#include "blackboard/blackboard.h"
#include "characters/character.h"
#include "support/battle.h"
#include "tables/rows/character_rows.h"
#include "tables/rows/state_rows.h"
#include "tables/rows/variable_rows.h"
#include "triggers/character_state.h"

namespace rr {

class StateBattle : public testing::Test, public Battle {
protected:
    static constexpr int kDummy = 9001;  // 1000 hit points, a speed of 1 and no AI
    static constexpr int kAura = 11;     // an endless effect
    static constexpr int kDelivery = 2;  // frames from a test's message until a system has acted on it

    using Battle::Run;

    StateBattle() : Battle({.tables = PutRows}) { SpawnPair(); }

    static void PutRows(TestTables& tables) {
        tables.Put<ExcelLevelSpawn>(
            "id=9001 chaID=1001 chaType=1 camp=1 moveSpeedMin=1000 moveSpeedMax=1000 maxHP=1000 attackDamage=600 "
            "defaultStateID=-1 maxAggro=-1");
        tables.Put<ExcelTriggerBlackboard>("id=901 name=X type=int");
        tables.Put<ExcelTriggerBlackboard>("id=902 name=Y type=int");
    }

    void SpawnPair() {
        source = Spawn(kDummy, {20, 0});
        owner = Spawn(kDummy, {23, 0});
    }

    // A new state of those effects, each given as its row's cells. It stacks freely unless `cells` says otherwise.
    int State(const std::vector<std::string>& effects, const std::string& cells = "overlay=-1") {
        const int id = ++lastID_;
        ExcelStateGroup state{.id = id};
        for (const std::string& effect : effects) {
            state.stateEffectIDs.push_back(++lastID_);
            tables.Put<ExcelStateEffect>(fmt::format("id={} {}", lastID_, effect));
        }
        tables.Put(state);
        tables.Put<ExcelStateGroup>(fmt::format("id={} {}", id, cells));
        return id;
    }

    void PostAdd(int id, Entity from) {
        Post(EventIDs::EventRequestAddChaState,
             ReqeustAddChaState{id, GetWorld().ValueOr<CharacterInfo>(from).index, owner, from});
    }
    void PostDelete(int id, Entity by) { Post(EventIDs::EventRequestDelChaState, RequestDelChaState{id, owner, by}); }

    // Each of these two handles all its states in one update.
    void Add(std::initializer_list<int> ids) {
        for (const int id : ids) PostAdd(id, source);
        RunFrames(kDelivery);
    }
    void Delete(std::initializer_list<int> ids) {
        for (const int id : ids) PostDelete(id, source);
        RunFrames(kDelivery);
    }

    const std::vector<CharacterStateGroup>& Groups() const { return Get<Buffer<CharacterStateGroup>>(owner).Items(); }
    std::vector<int> States() const {
        std::vector<int> ids;
        for (const CharacterStateGroup& group : Groups()) ids.push_back(group.id);
        return ids;
    }
    int64_t Hp() const { return Atb(owner, AtbType::Hp); }
    Blackboard& Variables(Entity character) const { return Get<Blackboard>(character); }

    Entity source;
    Entity owner;

private:
    int lastID_ = 900000;
};

}  // namespace rr
