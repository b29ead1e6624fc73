// Merges carriages: some slide onto another, and then all give way to one carriage with a better unit, which arrives
// with an effect and a pop. It is also how a carriage is taken off the train. Main thread only.
#pragma once

#include <memory>
#include <span>
#include <vector>

#include "app/messages/system_groups.h"
#include "engine/core/asset.h"
#include "engine/core/fixed_list.h"
#include "engine/math/curve.h"
#include "level/train/train.h"

namespace rr {

inline constexpr int kUnitsInAMerge = 3;

struct TrainMatchSetting : Asset {
    Curve curve;             // the pop: a factor on the scale, over seconds
    int32_t matchSfxID = 0;  // the SpecialEffects row played on the new unit; 0 for none
    RR_FIELDS(curve, matchSfxID)
};

class TrainMatchSystem : public System {
public:
    using Group = TrainSystemSystemGroup;

    struct MatchTrainNodeGroup {
        int32_t spawnID = 0;  // the LevelSpawnLv row that is merged, with its group and item level
        int32_t groupID = 0;
        int32_t chassisLv = 0;
        int32_t nextSpawnID = 0;  // the unit that comes of it
        Entity targetEntity;      // the carriage whose place the new one takes
        FixedList64<Entity> others;
    };

    // Merges the first three of these carriages, the first being the target, into a unit of the next quality drawn
    // from those that the player owns. With none to draw, nothing happens.
    void CheckMatch(World& world, int32_t spawnID, std::span<const TrainNode> trainNodes);
    // Starts any merge: sets the others sliding and lists the group.
    void StartMatch(World& world, const MatchTrainNodeGroup& group);

    // Takes carriages off the train for good, with their units, their chassis and their share of the speed bonus. The
    // rest are renumbered and close up.
    static void RemoveCarriages(World& world, std::span<const Entity> carriages);
    // Its three steps. The unit dies at once with its life bar hidden, and its share leaves the bonus.
    static void SetPassengerDead(World& world, Entity carriage);
    // Out of the train's list, and destroyed. Renumbering is the caller's.
    static void DestroyTrainNode(World& world, Entity carriage);

    void OnCreate(World& world) override;
    void OnUpdate(Frame& frame) override;
    void OnDestroy(World& world) override;

    std::vector<MatchTrainNodeGroup> matchTrainNodes;  // the merges that are sliding

private:
    struct MatchShowEffect {
        Entity entity;
        float scale = 1;  // when the pop began
        float time = 0;   // seconds since
    };

    bool CompleteMatches(World& world);
    void CompleteMatch(World& world, const MatchTrainNodeGroup& group);
    void CreatMatchResult(World& world, int32_t index, const MatchTrainNodeGroup& group);
    void GreetResults(World& world);
    void Greet(World& world, Entity unit, Entity carriage);
    void PlayPops(Frame& frame);

    // The load fills it in, and holds it only weakly. Until then there is no effect and no pop.
    std::shared_ptr<TrainMatchSetting> trainMatchSetting_;
    std::vector<Entity> createCallBacks_;  // one for each new unit that has not spawned yet
    std::vector<MatchShowEffect> matchShowEffects_;
};

}  // namespace rr
