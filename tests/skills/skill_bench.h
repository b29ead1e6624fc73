// The skill and effect systems on a bare world, where nobody walks, thinks or dies. A friendly caster stands at the
// origin, facing +z.
//
// An event is written as its cells, with short names: `type`, `on` (the trigger; SkillBegin if left out), `t1` to `t3`
// for the trigger's literals, and `i1` and `n1` for a slot's literal and name. `$owner`, `$target`, `$hit`, `$self` and
// `$aim` are the built-in variables; other names need no declaring.
#pragma once

#include <gmock/gmock.h>

#include "app/messages/event_message_manager.h"
#include "characters/attributes/character_atb_tree.h"
#include "characters/forbid_flag.h"
#include "engine/core/log.h"
#include "skills/runtime/skill_run.h"
#include "skills/skill_requests.h"
#include "support/shared_data.h"
#include "support/test_tables.h"
#include "tables/rows/skill_rows.h"

namespace rr {

class SkillBench : public testing::Test {
protected:
    using Events = std::vector<std::string>;

    static constexpr int kSkill = 1;
    static constexpr int kEffect = 50;
    static constexpr int64_t kMaxHp = 1000;
    static constexpr int64_t kAttack = 100;
    static constexpr const char* kHurtOnHit = "on=4 t1=1 type=2 i1=1";
    // Adds one to the int "n".
    static constexpr const char* kCount = "type=31 n1=n n2=n i3=1";

    SkillBench();
    ~SkillBench() override;

    void Step(int frames = 1);
    Entity Add(CharacterCamp camp, Vec2 place, float radius = 0);
    Entity Enemy(Vec2 place, float radius = 0) { return Add(CharacterCamp::Enemy, place, radius); }

    // Both write the row, which never ends unless `cells` says so.
    void DefineSkill(const Events& events, const std::string& cells = "");
    void DefineEffect(const Events& events, const std::string& cells = "");
    // Both run up to the new run's frame 0, at `target` and `aim`, and give the newest run.
    Entity Cast(const Events& events, const std::string& cells = "");
    Entity Launch(const Events& events, const std::string& cells = "");
    Entity Request(int32_t msgID, const MessageBody auto& body) {
        EventDispatcher::DispatchEvent(msgID, body, world);
        Step(2);
        return NewestRun();
    }
    Entity NewestRun();

    // The caster's, which its skills inherit.
    template <class T>
    void Give(const std::string& name, const T& value) {
        BlackboardSharedData::Instance().Add(name);
        world.Get<Blackboard>(caster).Set(name, value);
    }
    template <class T>
    std::optional<T> Var(Entity run, const std::string& name) {
        return world.Get<Blackboard>(run).Find<T>(name);
    }

    CharacterAtbTree& Atbs(Entity character) { return world.Get<CharacterAtbTree>(character); }
    int64_t Lost(Entity character) { return kMaxHp - Atbs(character).GetAtb(AtbType::Hp); }
    int IndexOf(Entity character) { return world.Get<CharacterInfo>(character).index; }
    void Forbid(Entity character, ForbidFlagType flag, bool on = true) {
        world.Get<ForbidFlag>(character).SetForbidFlag(flag, SystemType::CharacterSystem, on);
    }

    // The messages of that id since the last call.
    template <MessageBody T>
    std::vector<T> Sent(int32_t msgID) {
        std::ranges::copy(inbox_.Take(), std::back_inserter(heard_));
        std::vector<T> bodies;
        std::erase_if(heard_, [&](const EventMessage& message) {
            if (message.msgID == msgID) bodies.push_back(message.GetEventBody<T>());
            return message.msgID == msgID;
        });
        return bodies;
    }
    // The warnings and errors since the last call. Any that are left fail the test.
    std::vector<std::string> Complaints();

    FreshSharedData shared;
    LogCapture log;
    TestTables tables;
    World world;
    float frameSeconds = 1.0f / 60;
    Entity caster;
    Entity target;
    Vec3 aim{0};

private:
    std::string PutEvents(const Events& events);

    EventMessageManager inbox_{world};
    std::vector<EventMessage> heard_;
    int nextIndex_ = 10001;
    int nextEventID_ = 1;
};

MATCHER_P(IsNear, expected, "") { return glm::distance(Vec3(arg), Vec3(expected)) < 1e-4f; }

}  // namespace rr
