/*
 * Checks what the units of a profile take from the lobby into a level. The tests fill the tables,
 * start the profile and add roles; OnEnterLevel then creates an entity for a unit from its
 * level-up rows, and OnExitLevel removes it again.
 */
#include "level/lobby_to_level.h"

#include "level/lobby_to_level_utils.h"
#include "progress/profile_fixture.h"
#include "tables/rows/unit_rows.h"

namespace rr {
namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::HasSubstr;

class LobbyToLevelTest : public ProfileFixture {
protected:
    static constexpr int kUnit = 7;

    LobbyToLevelTest() {
        tables.Put(ExcelLevelSpawnLv{.id = kUnit});
        tables.Put(ExcelLevelSpawnLv{.id = 8});
    }

    // Gives the null entity when nothing was carried over for the unit, so tests can compare
    // against Entity{}.
    Entity CarriedOver(int spawnID) {
        const Entity* entity = world.Singleton<LobbyToLevel>()->levelUpInfos.Find(spawnID);
        return entity ? *entity : Entity{};
    }
};

// A level below the first band matches no band before the last row, whose band has no end.
TEST_F(LobbyToLevelTest, AUnitGetsTheRowOfItsLevelAndTheSkillsUpToIt) {
    // Attribute type 15 stands twice in the row, and the later value, ten times the row's level,
    // is the one that ends up in baseAttack. Type 25 fills baseCDTime.
    for (const int level : {2, 5, 10}) {
        tables.Put(ExcelRoleLevelUpList{.id = level,
                                        .spawnID = kUnit,
                                        .level = level,
                                        .mainAtbTypes = {15, 25, 15},
                                        .mainAtbValues = {1, 20, level * 10},
                                        .otherAtbTypes = {1},
                                        .otherAtbValues = {level},
                                        .additionSkillID = 100 + level});
    }
    // Unit 8 is owned but has no level-up row, so nothing may be carried over for it.
    Start().AddRole(8, 1);
    GameProfile::RoleInfo& role = *profile->AddRole(kUnit, 1);
    const size_t entities = world.EntityCount();

    // Level 7 lies between the rows 5 and 10: it takes its values from row 5 and the skills of
    // rows 2 and 5.
    const struct {
        int level, row;
        std::vector<int> skills;
    } cases[] = {
        {1, 10, {102, 105, 110}}, {2, 2, {102}}, {5, 5, {102, 105}}, {7, 5, {102, 105}}, {12, 10, {102, 105, 110}}};
    for (const auto& [level, row, skills] : cases) {
        role.set_level(level);
        LobbyToLevelUtils::OnEnterLevel();
        const auto& cluster = world.Get<LevelUpCluster>(CarriedOver(kUnit));
        EXPECT_EQ(cluster.baseAttack, row * 10) << level;
        EXPECT_EQ(cluster.baseCDTime, 20);
        EXPECT_THAT(cluster.skillIDs, ElementsAreArray(skills));
        EXPECT_EQ((*world.FindBuffer<LevelUpOtherAtb>(CarriedOver(kUnit)))[0].additionValue, row);
        EXPECT_EQ(CarriedOver(8), Entity{});
        LobbyToLevelUtils::OnExitLevel();
        // Counting after each exit shows that no round leaves an entity behind for the next.
        EXPECT_EQ(world.EntityCount(), entities);
    }
}

TEST_F(LobbyToLevelTest, FaultyRowsAreLoggedAndWhatFitsIsKept) {
    // Eight rows give eight skills, but seven are kept; the surplus is logged and the unit still
    // gets its entity.
    for (int level = 1; level <= 8; ++level) {
        tables.Put(ExcelRoleLevelUpList{.id = level, .spawnID = kUnit, .level = level, .additionSkillID = level});
    }
    // One attribute type without a value: the row is logged, and unit 8 gets no entity.
    tables.Put(ExcelRoleLevelUpList{.id = 20, .spawnID = 8, .level = 1, .otherAtbTypes = {1}});
    Start().AddRole(kUnit, 8);
    profile->AddRole(8, 1);

    LobbyToLevelUtils::OnEnterLevel();
    EXPECT_THAT(world.Get<LevelUpCluster>(CarriedOver(kUnit)).skillIDs, ElementsAre(1, 2, 3, 4, 5, 6, 7));
    EXPECT_EQ(CarriedOver(8), Entity{});
    EXPECT_THAT(log.Errors(), ElementsAre(HasSubstr("Unit 7 has 8 extra skills"), HasSubstr("otherAtbTypes(1)")));
}

}  // namespace
}  // namespace rr
