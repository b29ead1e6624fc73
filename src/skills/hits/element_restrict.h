// Multipliers between elements. The game fills in none: the damage step uses the resistance attributes.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/asset.h"
#include "engine/core/fields.h"
#include "engine/core/int_map.h"

namespace rr {

class Json;
class JsonReader;

inline constexpr int32_t kElementCount = 10;

// One attacking element's multiplier against each defending one.
struct ElementRestrictInfo {
    int32_t id = 0;  // the attacking element
    float resNone = 0, resFire = 0, resWater = 0, resElectric = 0, resRock = 0;
    float resGrass = 0, resIce = 0, resDragon = 0, resDark = 0, resLight = 0;
    RR_FIELDS(id, resNone, resFire, resWater, resElectric, resRock, resGrass, resIce, resDragon, resDark, resLight)

    // 1 for a number that is no element.
    float operator[](int32_t defending) const;

    // Empty for an id that is no element. An unknown name gives the id -1.
    std::string_view Name() const;
    void SetName(std::string_view name);
};

// The table as a designer writes it. A row's place in the list is its element, whatever id it was given.
struct ElementRestrictAsset : Asset {
    static constexpr std::array<std::string_view, kElementCount> ElementNames = {"无", "火", "水", "电", "地",
                                                                                 "草", "冰", "龙", "暗", "光"};

    std::vector<ElementRestrictInfo> elementsTable;
    RR_FIELDS(elementsTable)

    void ReadJson(const Json& json, JsonReader& reader);
};

struct ElementDamage {
    int64_t damage = 0;
    float elementMutiply = 1;  // one plus every multiplier that applied
};

// On the skill system's entity.
struct ElementRestrict {
    IntMap<int32_t, ElementRestrictInfo> restrictInfos;  // by attacking element

    // Both sets have one bit for each element.
    ElementDamage CalcElement(int64_t damage, int32_t skillElement, int32_t chaElement) const;
};

}  // namespace rr
