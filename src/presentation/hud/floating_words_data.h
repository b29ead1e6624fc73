// How each kind of floating number looks.
#pragma once

#include "engine/math/vector.h"

namespace rr {

struct SkillFloatingWordsSubSetting {
    Color textColor{1};
    float duration = 0.5f;  // seconds
    float scale = 1;
};

struct SkillFloatingWordsSetting {
    SkillFloatingWordsSubSetting defaultDamage;
    SkillFloatingWordsSubSetting defaultDamage2;
    SkillFloatingWordsSubSetting defaultHeal;
    SkillFloatingWordsSubSetting criticalDamage;
};

// The floating numbers fill it from their settings asset.
struct SharedFloatingWordsData {
    static SharedFloatingWordsData& Instance() {
        static SharedFloatingWordsData instance;
        return instance;
    }

    SkillFloatingWordsSetting skillFloatingWordsSetting;
};

}  // namespace rr
