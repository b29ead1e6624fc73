// The readers that work in the player's data folder: the save, GameConfig.json and the patch step.
#include "app/util/game_config.h"
#include "assets/hotfix/hotfix_manager.h"
#include "assets/hotfix/hotfix_states.h"
#include "engine/io/crypto.h"
#include "engine/io/directories.h"
#include "engine/io/file.h"
#include "fuzz/fuzz_targets.h"
#include "progress/Profile.pb.h"
#include "progress/game_profile_manager.h"
#include "support/temp_dir.h"

namespace rr {
namespace {

// The base is built first, so Path() is ready for the member, and the member is destroyed before
// the temporary folder.
struct DataFolder : TempDir {
    ScopedDirectories directories{{.persistent = Path()}};
};

// Save

constexpr const char* kSave = "GameProfile.dat";
constexpr int kStage = 101;

// Calls `use` with the manager of a new run of the game.
void WithProfile(const std::function<void(GameProfileManager&)>& use) {
    // Each call makes a new manager, so what a later call sees must have come from the file and
    // not from memory.
    LogicNode root("Root");
    use(*root.AttachNode(std::make_shared<GameProfileManager>()));
    root.DetachAllChildren();
}

// Makes the seed and also exercises a profile loaded from fuzzed bytes. ReadSave later looks for
// quest 1, which is counted here, so Save has to come last.
void MakeProgress(GameProfileManager& profile) {
    GameProfile::LevelAwardInfo chests;
    chests.set_levelid(kStage);
    chests.add_openingindices(1);
    chests.add_openedinices(0);
    profile.AddLevelAwardInfo(chests);
    profile.AddCompletedLevelID(kStage);
    profile.AddRole(1, 2);
    profile.AddCollectSpawnID(1);
    profile.AddDailyQuestCount(1, 3);
    profile.Save();
}

Seeds SaveSeeds() {
    // Must exist before the profile is used, as the save is written to and read back from this
    // folder.
    const DataFolder folder;
    WithProfile(MakeProgress);
    return {ReadFile(folder / kSave).value()};
}

void ReadSave(std::string_view input) {
    const DataFolder folder;
    folder.Write(kSave, input);
    int gold = 0;
    WithProfile([&](GameProfileManager& profile) {
        Require(profile.Profile(), "the player has a profile, whatever the file held");
        // A file that was refused may be moved aside to GameProfile.dat.damaged, but its bytes
        // must be unchanged under one of the two names.
        Require(ReadFile(folder / kSave) == input || ReadFile((folder / kSave) += ".damaged") == input,
                "loading never loses the file");
        // The loaded profile may already hold the spawn and the stage that MakeProgress adds, so
        // they are removed first.
        for (const int id : profile.GetOwnedSpawnIDs()) profile.RemoveCollectSpawnID(id);
        if (const auto* chests = profile.GetLevelAwardInfo(kStage)) profile.RemoveLevelAwardInfo(*chests);
        MakeProgress(profile);
        // Taken after saving, for comparison with what the second run loads.
        gold = profile.Gold();
    });
    WithProfile([&](GameProfileManager& profile) {
        // The record as saved: getting it through the quest tab would turn over a day that is not today.
        Require(profile.Gold() == gold && profile.Profile()->dailyquest().questid2value().contains(1),
                "what is saved loads");
    });
}

// GameConfig.json

Seeds ConfigSeeds() {
    // The comment, exponent, escape and null lead the fuzzer to less common branches of the JSON
    // reader.
    return {R"({"enableDebugSkillHit": true, /* off */ "enableDebugRenderers": false, "x": [-1.5e3, "\u00e9", null]})"};
}

void ReadGameConfig(std::string_view input) {
    const DataFolder folder;
    folder.Write("GameConfig.json", input);
    GameConfig::Load();
    // Unloading keeps one input's settings from reaching the next.
    GameConfig::Unload();
}

// Patch catalog

Seeds PatchCatalogSeeds() {
    // The second seed tries names that leave the folder or are absolute: from patches,
    // "a/../../outside" ends at the file outside next to it.
    return {"genuine\n\nforged\nmissing\n", "a/../../outside\n/genuine\nC:\\genuine\r\n./genuine"};
}

// The patch called "../outside" is properly signed, so only its name can stop it.
void ReadPatchCatalog(std::string_view input) {
    // The key and both signatures are made once and shared by all runs, which saves signing again
    // for each input.
    static const Ed25519Signer signer;
    static const std::string genuine = signer.Sign(SignedPatchMessage("genuine", "fix")) + "fix";
    static const std::string outside = signer.Sign(SignedPatchMessage("../outside", "escape")) + "escape";

    const DataFolder folder;
    folder.Write("patches/genuine", genuine);
    // The signature covers "fix", but the body now reads "fix!", so the check has to fail.
    folder.Write("patches/forged", genuine + "!");
    folder.Write("outside", outside);
    const HotfixCatalogInfo info{folder.Write("catalog", input), folder / "patches", ToHex(signer.PublicKey())};

    bool onlyGenuine = true;
    // Stands in for applying a patch: it just notes whether any body other than "fix" got this
    // far. A catalog that applies nothing passes too.
    const PatchLoader loader([&](std::string_view patch) { onlyGenuine &= patch == "fix"; });
    HotfixManager manager("HotfixManager");
    const auto first = std::make_shared<HotfixStateUpdateCatalog>(info);
    manager.SetHotfixState(first);
    while (!manager.Finish()) manager.Tick();
    Require(onlyGenuine, "only a signed patch from the patch folder is applied");
}

RR_FUZZ_TARGET("save", ReadSave, SaveSeeds);
RR_FUZZ_TARGET("game_config", ReadGameConfig, ConfigSeeds);
RR_FUZZ_TARGET("patch_catalog", ReadPatchCatalog, PatchCatalogSeeds);

}  // namespace
}  // namespace rr
