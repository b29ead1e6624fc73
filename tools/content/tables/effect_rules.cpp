// Rules for effects: move parameters with which an effect would stay where it started.
#include "content/tables/table_check.h"
#include "skills/special_effects_config.h"
#include "tables/rows/skill_rows.h"

namespace rr {
namespace {

// Each kind of move depends on other columns, so a 0 is an error just where the move would use it.
// Move types not named here pass untested.
void CheckMovement(TableCheck& check, const ExcelSpecialEffects& effect) {
    using enum SFXMoveType;
    // A named variable excuses the number: a speed of 0 is an error by itself, but passes when
    // moveName1 is filled in.
    const auto needPositive = [&](const char* column, int value, bool hasVariable, const char* meaning) {
        if (value <= 0 && !hasVariable) check.Error(effect, column, fmt::format("{} must be above 0", meaning));
    };
    const auto type = static_cast<SFXMoveType>(effect.moveType);
    if (type == FlyToTarget || type == FlyToTargetPos) {
        needPositive("moveParam1", effect.moveParam1, !effect.moveName1.empty(), "the speed of a flight");
    } else if (type == ParabolaToTargetPos) {
        needPositive("duration", effect.duration, !effect.durationName.empty(), "the time of a throw");
    } else if (type == CurveToTarget) {
        needPositive("moveParam4", effect.moveParam4, !effect.moveName4.empty(), "the time of a curve");
        // Here the variable is no substitute for a number but the place where the curve ends, so
        // no value of moveParam1 excuses its absence.
        if (effect.moveName1.empty())
            check.Error(effect, "moveName1", "a curve ends on the entity variable named here");
    }
}

void EffectsCanMove(TableCheck& check) {
    for (const ExcelSpecialEffects& effect : ExcelSpecialEffects::Rows()) CheckMovement(check, effect);
}
RR_REGISTER_TABLE_RULE(EffectsCanMove);

}  // namespace
}  // namespace rr
