// A save may be well formed and still hold nonsense. Only the screens that show it can tell whether it does harm.
#include <random>

#include <gtest/gtest.h>

#include "progress/Profile.pb.h"
#include "support/test_game.h"

namespace rr {
namespace {

// Real ids and indices among impossible ones.
constexpr uint32_t kNumbers[] = {0, 1, 1, 2, 2, 3, 4, 11, 101, 101, 102, 103, 203, 1101, 9999, 0x7FFFFFFF, 0xFFFFFFFF};

std::string OddSave(std::mt19937& random) {
    const auto any = [&] { return kNumbers[random() % std::size(kNumbers)]; };
    GameProfile::Profile save;
    for (int i = 0; i < 8; ++i) {
        save.mutable_levelinfo()->add_completedlevelids(any());
        auto& chests = *save.mutable_levelinfo()->add_awardinfos();
        chests.set_levelid(any());
        for (int n = 0; n < 3; ++n) chests.add_openingindices(any()), chests.add_openedinices(any());
        auto& item = *save.mutable_baginfo()->add_items();
        item.set_itemid(any());
        item.set_itemcount(any());
        auto& role = *save.mutable_rolesinfo()->add_infos();
        role.set_id(any());
        role.set_level(any());
        save.mutable_rolesinfo()->add_collectids(any());
    }
    return save.SerializeAsString();
}

// With --gtest_shuffle --gtest_repeat=N, each repetition has saves of its own.
TEST(OddSave, ReachesTheLobbyAndSurvivesRandomTaps) {
    std::mt19937 random(GTEST_FLAG_GET(shuffle) ? testing::UnitTest::GetInstance()->random_seed() : 0);
    for (int saves = 0; saves < 2; ++saves) {
        const TempDir folder;
        folder.Write("GameProfile.dat", OddSave(random));
        TestGame game({.dataDir = folder.Path(), .workers = 1});
        game.Play("wait UITitleView \n tap UITitleView/btnStart \n tap UITitleView/btnGuest \n wait UILobbyView");
        // A save may own no unit of a quality that the shop draws, and the offers then say so.
        game.Play("allow Fail to rand spawnLvs \n monkey 300");
    }
}

}  // namespace
}  // namespace rr
