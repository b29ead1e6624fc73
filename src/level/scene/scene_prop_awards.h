#pragma once

#include "engine/ecs/world.h"
#include "engine/math/random.h"
#include "tables/rows/shop_rows.h"

namespace rr {

// Gives what the rows of the ScenePropAward table promise, during one update. Main thread only.
class ScenePropAwards {
public:
    ScenePropAwards(World& world, Entity player, Random random) : world_(world), player_(player), random_(random) {}

    // `trigger` is who picked the prop up, if anyone did. A row with treasure rates gives the treasure and nothing
    // else.
    void Give(int32_t awardID, Entity trigger);

private:
    void OpenTreasure(const ExcelScenePropAward& award);
    void AffectTargets(const ExcelScenePropAward& award, Entity trigger);
    void OnAwardEffect(const ExcelScenePropAward& award, Entity trigger, Entity target);

    World& world_;
    Entity player_;
    Random random_;
};

}  // namespace rr
