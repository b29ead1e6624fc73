/*
 * Turns the queued hurt requests into floating numbers and publishes how each kind looks. OnUpdate
 * empties the shared queue, and Spawn makes one entity for each request with the load request and
 * the spawner side by side, from which FloatingUpWordSystem makes the number once the template has
 * come.
 */
#include "presentation/hud/ui_floating_up_words.h"

#include "assets/entities/asset_load.h"
#include "engine/io/asset_types.h"
#include "engine/scene/part_type.h"
#include "presentation/hud/floating_word_systems.h"
#include "presentation/hud/floating_words_data.h"
#include "skills/skill_hurt.h"

namespace rr {

RR_REGISTER_ASSET(FloatingUpWordSettings);
RR_REGISTER_PART(UIFloatingUpWords);

namespace {

// Keeps NumberToText within its four suffixes: 4,000,000,000 takes three cuts and gives "+4B".
constexpr int64_t kLargestShown = 4'000'000'000;
constexpr std::string_view kTemplatePath = "Assets/Bundles/Prefabs/GUI/Misc/FloatingWordItem";

SkillFloatingWordsSubSetting LookOf(const FloatingUpWordParameter& authored) {
    return {.textColor = authored.damageColor, .duration = authored.animDuration, .scale = authored.fontSize};
}

}  // namespace

FixedText32 UIFloatingUpWords::NumberToText(int64_t number) {
    if (number > kLargestShown || number < -kLargestShown) return {};
    constexpr const char* kSuffixes[] = {"", "K", "M", "B"};
    int64_t kept = std::abs(number);
    size_t cuts = 0;
    // Whole division drops the rest, so 12,345 gives "+12K" and 999 stays "+999". Numbers below 0
    // are shown without a sign: -250 gives "250".
    for (; kept >= 1000; kept /= 1000) ++cuts;
    return FixedText32((number > 0 ? "+" : "") + std::to_string(kept) + kSuffixes[cuts]);
}

void UIFloatingUpWords::Spawn(const SkillHurtRequest& request) {
    World* world = World::Default();
    // Without that system nothing would ever use up the spawner, so the request is dropped.
    if (!world || !world->Systems().Find<FloatingUpWordSystem>()) return;
    world->Create(AssetLoadRequest{FixedText128(kTemplatePath)},
                  FloatingUpWordSpawner{.text = {NumberToText(request.hurt)},
                                        .color = {request.textColor},
                                        .chaIndex = {request.chaIndex},
                                        .duration = {request.duration},
                                        .scale = {request.scale}});
}

void UIFloatingUpWords::OnCreate() {
    instance_ = this;
    // Without settings the shared looks stay as they were.
    if (!settings) return;
    SharedFloatingWordsData::Instance().skillFloatingWordsSetting = {
        .defaultDamage = LookOf(settings->defaultDamageParam),
        .defaultDamage2 = LookOf(settings->defaultDamageParam2),
        .defaultHeal = LookOf(settings->recoveryParam),
        .criticalDamage = LookOf(settings->criticalDamageParam)};
}

void UIFloatingUpWords::OnUpdate() {
    std::vector<SkillHurtRequest>& hurts = SharedSkillHurtDatas::Instance().hurtRequests;
    for (const SkillHurtRequest& hurt : hurts) Spawn(hurt);
    // Also clears requests that Spawn dropped, so they do not turn up late.
    hurts.clear();
}

}  // namespace rr
