/*
 * Looks up the multipliers of attacking elements against defending ones and applies them to
 * damage. One number from 0 to 9 stands for an element throughout: its place among the names, in
 * the asset's table and in a row's multipliers, and its bit in the sets given to CalcElement. A
 * change to one of these orders must be made in the others too.
 */
#include "skills/hits/element_restrict.h"

#include <algorithm>

#include "engine/io/asset_types.h"
#include "engine/math/integer.h"

namespace rr {
namespace {

bool IsElement(int32_t number) { return number >= 0 && number < kElementCount; }

}  // namespace

RR_REGISTER_ASSET(ElementRestrictAsset);

float ElementRestrictInfo::operator[](int32_t defending) const {
    const std::array multipliers = {resNone,  resFire, resWater,  resElectric, resRock,
                                    resGrass, resIce,  resDragon, resDark,     resLight};
    return IsElement(defending) ? multipliers[defending] : 1;
}

std::string_view ElementRestrictInfo::Name() const {
    return IsElement(id) ? ElementRestrictAsset::ElementNames[id] : "";
}

void ElementRestrictInfo::SetName(std::string_view name) {
    const auto& names = ElementRestrictAsset::ElementNames;
    const auto found = std::ranges::find(names, name);
    id = found == names.end() ? -1 : static_cast<int32_t>(found - names.begin());
}

void ElementRestrictAsset::ReadJson(const Json& json, JsonReader& reader) {
    reader.ReadFields(json, *this);
    for (int32_t place = 0; ElementRestrictInfo & row : elementsTable) row.id = place++;
}

// Each pair of an attacking and a defending bit counts, except where the attacking element has no
// row. If one row holds 0.5 and 2 for the two defending elements, 100 damage becomes 100 * 0.5 * 2
// = 100, and the sum is 1 + 0.5 + 2 = 3.5.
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
