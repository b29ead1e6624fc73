/*
 * Draws the outlines of hits for a short time, as debug lines. The manager subscribes on entering,
 * and for each message takes an idle marker from the pool, or creates one when none is left. The
 * marker then runs by itself: it redraws its outline in each update, and puts itself back into the
 * pool when its time is up. The pool is shared between manager and markers.
 */
#include "skills/hits/skill_hit_debug_manager.h"

#include "app/messages/event_ids.h"
#include "app/util/game_config.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/host/engine.h"
#include "engine/math/integer.h"
#include "engine/math/rotation.h"
#include "engine/scene/part_type.h"
#include "engine/scene/scene_object.h"

namespace rr {
namespace {

constexpr int kCirclePoints = 64;
constexpr Color kOutlineColor{1, 0, 0, 1};

}  // namespace

RR_REGISTER_PART(SkillHitDebugger);

// Serves new and reused markers alike, so it must set everything that an earlier showing left
// behind.
void SkillHitDebugger::Show(const SkillHitDebugRequest& request, const std::shared_ptr<SkillHitDebugPool>& pool) {
    request_ = request;
    pool_ = pool;
    time_ = Duration;
    Object().SetWorldPosition(FromGround(request.position));
    Object().SetWorldRotation(LookRotation(FromGround(request.forward)));
    SetActive(true);
}

// Corners in world space, in order round the shape. A shape that is neither rectangle nor circle
// gives none, and nothing is drawn.
std::vector<Vec3> SkillHitDebugger::Outline() const {
    std::vector<Vec3> corners;
    const auto add = [&](float right, float ahead) { corners.push_back(Object().LocalToWorld({right, 0, ahead})); };
    const float size = FromThousandths(request_.data1);
    if (request_.hitShape == Hit_Shape::Rect) {
        // With 2000, 5000 and 1000 as the data, the rectangle is 2 wide and runs from 1 behind the
        // position to 4 ahead of it.
        const float near = -FromThousandths(request_.data3);
        const float far = near + FromThousandths(request_.data2);
        add(-size / 2, near);
        add(size / 2, near);
        add(size / 2, far);
        add(-size / 2, far);
    } else if (request_.hitShape == Hit_Shape::Circle) {
        for (int i = 0; i < kCirclePoints; ++i) {
            const float angle = static_cast<float>(i) * (kTwoPi / kCirclePoints);
            add(size * std::cos(angle), size * std::sin(angle));
        }
    }
    return corners;
}

void SkillHitDebugger::OnUpdate() {
    // Tested before the time is reduced, so the outline is still drawn in the update that uses up
    // the time, and the marker goes idle in the next.
    if (time_ <= 0) {
        SetActive(false);
        // The marker does not keep the pool alive, and one that outlasts it just stays inactive.
        if (const auto pool = pool_.lock()) pool->push_back(this);
        return;
    }
    time_ -= Time::Delta();
    const std::vector<Vec3> corners = Outline();
    for (size_t i = 0; i < corners.size(); ++i) {
        // The remainder joins the last corner to the first and closes the outline.
        Engine::Current()->DrawDebugLine(corners[i], corners[(i + 1) % corners.size()], kOutlineColor);
    }
}

SkillHitDebugManager::SkillHitDebugManager() : LogicNode("SkillHitDebugManager") {
    LogInfo("SkillHitDebugManager False");
    // Settled once, at construction; without a valid config the flag is off.
    SkillHitEnableSharedData::enableDebugSkillHit =
        GameConfig::IsValid() && GameConfig::Instance()->enableDebugSkillHit;
}

void SkillHitDebugManager::OnEnter() {
    subscription_ = MessageSubscription(*this, {EventIDs::EventDebugSkillHit});
    root_ = SceneObject::Create("SkillHitDebugManager");
}

// The markers and their root stay in the scene, idle once their second is up. The next visit makes a root of its own,
// but takes idle markers from the pool first, wherever they hang.
void SkillHitDebugManager::OnExit() { subscription_.Reset(); }

void SkillHitDebugManager::OnDispatchMsg(const EventMessage& msg) {
    IdleMarker().Show(msg.GetEventBody<SkillHitDebugRequest>(), pool_);
}

SkillHitDebugger& SkillHitDebugManager::IdleMarker() {
    while (!pool_->empty()) {
        // Taken out before it is shown, so that no second message gets the same marker. Handles
        // whose marker is gone are dropped on the way.
        const Handle<SkillHitDebugger> marker = pool_->front();
        pool_->pop_front();
        if (marker) return *marker;
    }
    return SceneObject::Create("SkillHitDebugger", &*root_).Add<SkillHitDebugger>();
}

}  // namespace rr
