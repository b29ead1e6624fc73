// The start scene's link between the damage step and the floating numbers: without it none is shown.
#pragma once

#include "engine/core/asset.h"
#include "engine/core/fixed_text.h"
#include "engine/scene/handle.h"
#include "engine/scene/part.h"

namespace rr {

struct SkillHurtRequest;

struct FloatingUpWordParameter {
    Color damageColor{1};
    float animDuration = 0.5f;  // seconds
    float fontSize = 1;         // below 4; the smaller it is, the more a number swells
    RR_FIELDS(damageColor, animDuration, fontSize)
};

struct FloatingUpWordSettings : Asset {
    FloatingUpWordParameter defaultDamageParam;   // to an enemy
    FloatingUpWordParameter defaultDamageParam2;  // to a friend
    FloatingUpWordParameter recoveryParam;
    FloatingUpWordParameter criticalDamageParam;
    RR_FIELDS(defaultDamageParam, defaultDamageParam2, recoveryParam, criticalDamageParam)
};

class UIFloatingUpWords : public Part {
public:
    AssetRef<FloatingUpWordSettings> settings;
    RR_FIELDS(settings)

    static UIFloatingUpWords* Instance() { return instance_.get(); }

    // At most three digits, cut off with K, M or B, and a "+" for a heal: -12345 is "12K". Empty above 4 billion.
    static FixedText32 NumberToText(int64_t number);

    // Shows one number over the request's character. Outside a level it does nothing.
    void Spawn(const SkillHurtRequest& request);

private:
    void OnCreate() override;
    void OnUpdate() override;

    static inline Handle<UIFloatingUpWords> instance_;
};

}  // namespace rr
