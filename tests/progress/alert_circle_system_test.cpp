/*
 * Exercises a tree of alert counts named by paths such as "a/x/1", where a leaf gets its value
 * from a function and an ancestor holds the sum of the leaves below it. Displays registered on a
 * path are switched on or off by the values. Two tests call the system directly; the last attaches
 * it to the root and lets changes of the profile drive it.
 */
#include "progress/alert_circle_system.h"

#include "engine/canvas/widgets/text.h"
#include "engine/scene/scene.h"
#include "profile_fixture.h"
#include "tables/rows/unit_rows.h"

namespace rr {
namespace {

class AlertCircleTest : public ProfileFixture {
protected:
    AlertCircle& NewDisplay() {
        SceneObject& object = SceneObject::Create("badge");
        // Inactive from the start, so a display found active was switched on by the system.
        object.SetActive(false);
        AlertCircle& display = object.Add<AlertCircle>();
        display.valueText = object.Add<Text>();
        return display;
    }

    Scene scene;
    std::shared_ptr<AlertCircleSystem> badges = std::make_shared<AlertCircleSystem>();
};

TEST_F(AlertCircleTest, ADisplayShowsTheSumOfItsPathsAndTheLastValue) {
    int chests = 2;
    // Captured by reference, so that a later change of `chests` is seen when Update() asks the
    // leaf again.
    badges->InitNode("a/x/1", [&] { return chests; });
    badges->InitNode("a/x/2", [] { return 1; });
    badges->InitNode("a/y", [] { return 0; });
    AlertCircle& display = NewDisplay();
    badges->RegisterCallback("a/x", display);
    badges->RegisterCallback("a/y", display);
    EXPECT_FALSE(display.Object().IsActive());

    badges->CalcAllAlertValues();
    EXPECT_TRUE(display.Object().IsActive());
    // Active because its two paths add up to 3 + 0, but the text is the value that came last, that
    // of "a/y". After the update of "a/x/1" the last one is "a/x", now 0 + 1.
    EXPECT_EQ(display.valueText->text, "0");
    EXPECT_EQ(badges->TryGetValue("a"), 3);

    chests = 0;
    badges->Update("a/x/1");
    EXPECT_EQ(display.valueText->text, "1");
    EXPECT_EQ(badges->TryGetValue("a"), 1);
    // A path without a node has no value, which is not the same as 0.
    EXPECT_EQ(badges->TryGetValue("b"), std::nullopt);

    badges->UnregisterCallback(display);
    badges->Update("a");
    EXPECT_FALSE(display.Object().IsActive());
}

TEST_F(AlertCircleTest, AWaitingDisplayIsAdoptedOnlyByALeafOfItsOwnPath) {
    AlertCircle& onLeaf = NewDisplay();
    AlertCircle& onAncestor = NewDisplay();
    AlertCircle& gone = NewDisplay();
    badges->RegisterCallback("a/b", onLeaf);
    badges->RegisterCallback("a/b", gone);
    badges->RegisterCallback("a", onAncestor);
    gone.Object().Destroy();
    // Really frees the display while it still waits for its node, so InitNode() must cope with its
    // absence. `gone` may not be used from here on.
    scene.DeleteDestroyed();

    badges->InitNode("a/b", [] { return 1; });
    badges->Update("a");
    EXPECT_TRUE(onLeaf.Object().IsActive());
    // The node "a" came into being as the parent of "a/b" and has the value 1, yet the display
    // that waited for it is not taken up.
    EXPECT_FALSE(onAncestor.Object().IsActive());
}

TEST_F(AlertCircleTest, AUnitIsFlaggedWhileTheBagHoldsItsMaterialsAndItCanStillGrow) {
    PutUnit(7);
    tables.Put(ExcelRoleLevelUpList{.id = 1, .spawnID = 7, .level = 1, .itemID = 9, .itemCount = 5, .goldReq = 100});
    tables.Put(ExcelRoleLevelUpList{.id = 2, .spawnID = 7, .level = 3, .itemID = 9, .itemCount = 20});
    tables.Put(ExcelRoleLevelUpList{.id = 3, .spawnID = 7, .level = 5});
    Start();
    root.AttachNode(badges);

    // A row holds from its level up to the next row: levels 1 and 2 need 5 of item 9, levels 3 and
    // 4 need 20. Level 5 reaches a row that asks for nothing, so even 99 does not flag it. The
    // first row also wants gold, which this test never gives, and level 2 is flagged all the same.
    const struct {
        uint32_t level;
        int materials, flagged;
    } cases[] = {{1, 4, 0}, {2, 5, 1}, {3, 19, 0}, {4, 20, 1}, {5, 99, 0}};
    for (const auto& [level, materials, flagged] : cases) {
        // Setting the level on the record announces nothing. The change of the item count does, so
        // it has to come second for the badge to see both.
        profile->GetRoleInfo(7)->set_level(level);
        profile->SetItemCount(9, materials);
        EXPECT_EQ(badges->TryGetValue("ChaBuilding"), flagged) << level;
    }
}

}  // namespace
}  // namespace rr
