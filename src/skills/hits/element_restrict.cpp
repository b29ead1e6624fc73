#include "skills/hits/element_restrict.h"

#include "engine/math/integer.h"

namespace rr {

ElementDamage ElementRestrict::CalcElement(int64_t damage, int32_t skillElement, int32_t chaElement) const {
    auto scaled = static_cast<double>(damage);
    float sum = 1;
    for (int32_t attacking = 0; attacking < kElementCount; ++attacking) {
        const ElementRestrictInfo* row = skillElement >> attacking & 1 ? restrictInfos.Find(attacking) : nullptr;
        for (int32_t defending = 0; row && defending < kElementCount; ++defending) {
            if (!(chaElement >> defending & 1)) continue;
            sum += (*row)[defending];
            scaled *= (*row)[defending];
        }
    }
    return {ToInt<int64_t>(scaled), sum};
}

}  // namespace rr
