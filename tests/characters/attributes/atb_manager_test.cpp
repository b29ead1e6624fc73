/*
 * Boots the whole game and checks the attribute tree that its manager publishes: a copy of it
 * derives values, a shutdown withdraws it, and a second start from an asset with too many links
 * logs one error and publishes none.
 */
#include "characters/attributes/atb_manager.h"

#include <gmock/gmock.h>

#include "assets/asset_adapter.h"
#include "characters/attributes/atb_asset.h"
#include "characters/spawning/character_assembly.h"
#include "support/test_game.h"

namespace rr {
namespace {

TEST(AtbManager, KeepsTheTemplateTreeAndSurvivesAnAssetWithTooManyLinks) {
    TestGame game;
    game.RunFrames(3);
    const CharacterAtbTree* loaded = FindAtbTemplate(game.GetWorld());
    ASSERT_TRUE(loaded);
    CharacterAtbTree tree = *loaded;
    tree.Initialize({{{AtbType::BaseMoveSpeed, 3500}, {AtbType::PctMoveSpeed, 200}}});
    EXPECT_EQ(tree.GetAtb(AtbType::MoveSpeed), 4200);

    LogicNode::LogicNodeProxy manager(*AtbManager::Instance());
    manager.Shutdown();
    EXPECT_FALSE(FindAtbTemplate(game.GetWorld()));

    const auto asset = AssetAdapter::Load<AtbAsset>(AtbAsset::kPath);
    // A node has room for four links, so the fifth is refused.
    asset->atbNodes[0].affectedNodeNames.assign(5, "HitRate");
    manager.Enter();
    game.RunFrames(3);
    EXPECT_THAT(game.TakeErrors(), testing::SizeIs(1));
    EXPECT_FALSE(game.GetWorld().SingletonEntity<AtbTreeTemplate>());
}

}  // namespace
}  // namespace rr
