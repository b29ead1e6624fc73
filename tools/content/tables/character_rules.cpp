// Rules for characters: rows and templates that would spawn without complaint and then stand, vanish or never die.
#include <algorithm>
#include <array>
#include <set>

#include "assets/entities/serialize_tool.h"
#include "characters/attributes/atb_asset.h"
#include "characters/character_view.h"
#include "characters/spawning/character_assembly.h"
#include "characters/spawning/player_system.h"
#include "content/tables/table_check.h"
#include "engine/render/renderers.h"
#include "presentation/animation/frame_animation.h"
#include "presentation/animation/frame_sheet.h"
#include "presentation/animation/skeletal/skeletal_animation.h"
#include "presentation/animation/skinned/bones.h"

namespace rr {
namespace {

constexpr std::string_view kTexturesFolder = "Assets/Bundles/Textures/";

// Milliseconds. In less, a character is back in its pool before its states have been taken off it.
constexpr int kMinDeadAnimTime = 100;

// A character's template, loaded as the game would load it. The root is null when it was not built.
struct LoadedTemplate {
    // The references are loaded before the world because Deserialize is given them. Without a
    // built world, `file` and `references` stay empty as well.
    LoadedTemplate(const BuiltContent& content, const ExcelCharacterList& row) {
        const std::string path = CharacterTemplatePath(row);
        if (const BuiltAsset* built = content.Find(path + std::string(kWorldExtension))) {
            references = content.Load<ReferencedObjects>(path + std::string(kReferencesExtension));
            root = SerializeTool::Deserialize(built->bytes, references.get(), world);
            file = built->source;
        }
    }

    // The project path of an asset that the template refers to; the world's own references keep none.
    std::string_view PathOf(const Asset* asset) const {
        if (!references) return {};
        // Compares addresses, so only the very object that the references hold is found, not an
        // equal copy.
        const auto found = std::ranges::find(references->objects, asset, &AssetRef<Asset>::get);
        return found == references->objects.end() ? std::string_view() : found->Path();
    }

    World world;
    Entity root;
    std::string file;  // named from the content folder
    std::shared_ptr<ReferencedObjects> references;
};

// What is wrong, and the file to blame when that is not the row.
struct Fault {
    std::string message;
    std::string file;
};

// A player needs two clips. Other types need "Die" and an idle and a run for each of three
// suffixes, seven names in all, and a minion one more. A front suffix of "_F" asks for "Idle_F"
// and "Run_F".
std::vector<std::string> ClipsNeeded(CharacterType type, const AnimSuffix& suffixes) {
    if (type == CharacterType::Player) return {"Idle", "Die"};
    std::vector<std::string> names{"Die"};
    for (const FixedText32& suffix : {suffixes.front, suffixes.middle, suffixes.back}) {
        names.push_back("Idle" + suffix.Str());
        names.push_back("Run" + suffix.Str());
    }
    if (type == CharacterType::Minion) names.push_back("Idle_M");  // what its copy shows while it is dragged
    return names;
}

// The functions below answer with an empty text when all is well.
template <class Clip, class Name>
std::string MissingClip(const Buffer<Clip>* clips, Name Clip::*name, const std::vector<std::string>& needed) {
    // Null `clips` means that the body has no clips of this kind, and passes. The search ends at
    // the first missing name, so further ones show up only once that is mended.
    for (const std::string& wanted : needed) {
        if (clips && !clips->FindIf([&](const Clip& clip) { return clip.*name == wanted; })) {
            return fmt::format("has no clip \"{}\"", wanted);
        }
    }
    return {};
}

// The file that names the body's clips: its sheet's, unless the template lists them itself.
std::string FileNamingClips(const LoadedTemplate& loaded, Entity body) {
    const auto* renderer = loaded.world.Find<SpriteRenderer>(body);
    const auto* sheet = renderer ? dynamic_cast<const FrameSheet*>(renderer->flipbook.get()) : nullptr;
    const auto* clips = loaded.world.FindBuffer<FrameAnimationClip>(body);
    const auto sameName = [](const FrameAnimationClip& a, const FrameAnimationClip& b) {
        return a.animationName == b.animationName;
    };
    // An empty path stands for a missing sheet. It fails the prefix test below, which therefore
    // has to come first, before `sheet` is dereferenced.
    std::string_view path = sheet ? loaded.PathOf(sheet) : "";
    if (!path.starts_with(kTexturesFolder) || !clips || !std::ranges::equal(sheet->clips, clips->Items(), sameName)) {
        return loaded.file;
    }
    // An atlas may have packed the sheet, so its source is found by name: art/X.clips.json makes Textures/X.clips.
    path.remove_prefix(kTexturesFolder.size());
    return fmt::format("art/{}.json", path);
}

// Bones and curves are paired by index, so the same names in another order are a fault: bones
// "hip", "arm" against curves "arm", "hip" fail at the first. Curves beyond the last bone are
// ignored.
std::string MissingCurve(const SkinnedMeshAnimationClip& clip, const std::string& path,
                         const Buffer<BoneEntity>& bones) {
    for (size_t i = 0; i < bones.size(); ++i) {
        for (const auto* curves : {&clip.posAndSclCurves, &clip.rotCurves}) {
            if (i < curves->size() && bones[i].boneName == (*curves)[i].boneName) continue;
            return fmt::format("has a bone \"{}\" for which {} has no curve", bones[i].boneName, path);
        }
    }
    return {};
}

// A skinned character's clips are assets, found by its name.
std::string FaultOfSkinnedClips(const BuiltContent& content, const CharacterRows& rows,
                                const Buffer<BoneEntity>& bones) {
    const std::string_view name = rows.character.folderName;
    for (const char* motion : {"Idle", "Run", "Die"}) {
        const std::string path = SkinnedClipPath(name, motion);
        if (!content.Find(path)) return fmt::format("has no clip {}: its folder must be named like its rig", path);
    }
    const std::string idle = SkinnedClipPath(name, "Idle");
    // The slash at the end is kept, so that the folder "Hero/" does not also match "Hero2/".
    const std::string folder = idle.substr(0, idle.rfind('/') + 1);
    // Goes through everything built in that folder, not just the three motions above, so an extra
    // clip must fit the rig too. Assets that do not load as a clip are passed over.
    for (const BuiltAsset& asset : content.Assets()) {
        if (!asset.path.starts_with(folder)) continue;
        const auto clip = content.Load<SkinnedMeshAnimationClip>(asset.path);
        if (std::string fault = clip ? MissingCurve(*clip, asset.path, bones) : ""; !fault.empty()) return fault;
    }
    return {};
}

// Gives at most one fault, the first met, in an order where later tests lean on earlier ones: the
// clips are looked up on the body, and their names are made from the suffixes. A template that was
// not built gives no fault here.
Fault FaultOf(const BuiltContent& content, const CharacterRows& rows) {
    const LoadedTemplate loaded(content, rows.character);
    const auto& [world, root, file, references] = loaded;
    if (!root) return {};
    const CharacterType type = rows.Type();
    const Entity body = world.ValueOr<CharacterBody>(root).body;
    if (!body || body == root) return {"needs a CharacterBodyAuthoring that names a child as its body"};

    const bool isPlayer = type == CharacterType::Player;
    const auto* suffixes = world.Find<AnimSuffix>(root);
    // The Player component must agree with the row's type both ways: a monster row with a player's
    // template fails as a player row with a monster's does. The suffixes are required of players
    // as well, because they are dereferenced below.
    if (!suffixes || world.Has<Player>(root) != isPlayer) {
        return {fmt::format("needs a {} on its root", isPlayer ? "PlayerAuthoring" : "MonsterAuthoring")};
    }

    // Bones mark a skinned body, whose clips are separate assets, so the buffers below are not
    // consulted. The fault carries no file and is told at the spawn row.
    if (const auto* bones = world.FindBuffer<BoneEntity>(body)) return {FaultOfSkinnedClips(content, rows, *bones)};
    const std::vector<std::string> needed = ClipsNeeded(type, *suffixes);
    if (std::string missing =
            MissingClip(world.FindBuffer<FrameAnimationClip>(body), &FrameAnimationClip::animationName, needed);
        !missing.empty()) {
        return {std::move(missing), FileNamingClips(loaded, body)};
    }
    // Skeletal clips are blamed on the template itself. A body with neither kind of clip buffer
    // ends up here without a fault.
    std::string missing =
        MissingClip(world.FindBuffer<SkeletalAnimationClip>(body), &SkeletalAnimationClip::animName, needed);
    return {missing, missing.empty() ? "" : file};
}

// A fault in a file of its own is told there, with the row that needs what it lacks.
void CharactersFitTheirTemplates(TableCheck& check) {
    // Several spawn rows can share a template, and would repeat the same fault in the same file;
    // only the first row to meet it is named. Faults told at a row are not filtered, as each row
    // has its own.
    std::set<std::pair<std::string, std::string>> told;  // by file, the faults told there
    for (const ExcelLevelSpawn& row : ExcelLevelSpawn::Rows()) {
        const auto rows = CharacterRows::Find(row.id);
        // Nothing can be judged without the character's rows, so such a spawn row is skipped.
        if (!rows) continue;
        const auto [fault, file] = FaultOf(check.Content(), *rows);
        if (fault.empty()) continue;
        if (file.empty()) {
            check.Error(row, "chaID", fmt::format("the template {} {}", rows->character.path, fault));
        } else if (told.emplace(file, rows->character.path.Str() + fault).second) {
            check.Content().Error(
                file, "clips",
                fmt::format("the body of {} {}, which LevelSpawn {} needs", rows->character.path, fault, row.id));
        }
    }
}
RR_REGISTER_TABLE_RULE(CharactersFitTheirTemplates);

void BossesHaveTheirSlots(TableCheck& check) {
    for (const ExcelMultiPartBoss& boss : ExcelMultiPartBoss::Rows()) {
        const auto rows = CharacterRows::Find(boss.id);
        if (!rows) continue;
        const LoadedTemplate loaded(check.Content(), rows->character);
        const auto* slots = loaded.world.FindBuffer<SlotEntity>(loaded.root);
        const std::array names{boss.slot1, boss.slot2, boss.slot3, boss.slot4};
        // Only slots that have a part ID beside them are checked, four at most: with two part IDs,
        // slot1 and slot2. Without a slot buffer the loop does not run at all.
        for (size_t i = 0; slots && i < std::min(names.size(), boss.partIDs.size()); ++i) {
            if (GetSlotEntity(slots->Items(), names[i])) continue;
            check.Error(boss, fmt::format("slot{}", i + 1), fmt::format("its template has no slot \"{}\"", names[i]));
        }
    }
}
RR_REGISTER_TABLE_RULE(BossesHaveTheirSlots);

void CharactersCanFightWalkAndDie(TableCheck& check) {
    for (const ExcelCharacterList& row : ExcelCharacterList::Rows()) {
        if (row.deadAnimTime < kMinDeadAnimTime) {
            check.Error(row, "deadAnimTime", fmt::format("a death takes at least {} ms", kMinDeadAnimTime));
        }
        // Written as a negation so that a NaN, for which the comparison is false, would be refused
        // along with 0 and negative values.
        if (!(row.scale > 0)) check.Error(row, "scale", "it must be above 0");
    }
    for (const ExcelLevelSpawn& row : ExcelLevelSpawn::Rows()) {
        const auto rows = CharacterRows::Find(row.id);
        if (!rows) continue;
        const bool isPlayer = rows->Type() == CharacterType::Player;
        // Catches both mistakes in one test: the player's own row with another type, and any other
        // row with the player's type.
        if (isPlayer != (row.id == PlayerSystem::kPlayerSpawnID)) {
            check.Error(row, "chaType", fmt::format("row {} and no other is the player", PlayerSystem::kPlayerSpawnID));
        }
        if (row.maxHP <= 0) check.Error(row, "maxHP", "it would die as it spawns");
        if (row.maxAggro == 0 && !isPlayer) check.Error(row, "maxAggro", "0 is never targeted; -1 is no limit");
        if (row.moveSpeedMax < row.moveSpeedMin) check.Error(row, "moveSpeedMax", "it is below moveSpeedMin");
        // Standing still is fine with disableORCA, so a row whose moveSpeedMax is 0 passes; only a
        // speed above 0 contradicts it.
        if (row.moveSpeedMax > 0 && rows->character.disableORCA >= 1) {
            check.Error(row, "moveSpeedMax", "it cannot walk, because its CharacterList row has disableORCA");
        }
    }
}
RR_REGISTER_TABLE_RULE(CharactersCanFightWalkAndDie);

// Node order has to match AtbType, because a node's index is taken as its type. If the name of
// type 0 is found at index 2, the error goes to atbNodes[0], the place where it belongs.
void CheckAttributeAsset(BuiltContent& content) {
    const auto asset = content.Load<AtbAsset>(std::string(AtbAsset::kPath));
    if (!asset) return;
    // Find is dereferenced without a test, which relies on the asset having just been loaded from
    // the same path.
    const std::string& file = content.Find(AtbAsset::kPath)->source;
    for (int32_t id = 0; id < kAtbTypeCount; ++id) {
        const std::string_view name = EnumName(AtbType{id});
        if (asset->IndexOf(name) != AtbType{id})
            content.Error(file, fmt::format("atbNodes[{}]", id), fmt::format("this must be {}", name));
    }
    for (const AtbNodeAsset& node : asset->atbNodes) {
        for (const std::string& name : node.affectedNodeNames) {
            if (!asset->IndexOf(name)) content.Error(file, node.name, fmt::format("there is no node \"{}\"", name));
        }
    }
    // The tree is built only to see whether it can be, and the result is dropped. A logic_error
    // becomes an error on the file, so the check can report it beside those found above; other
    // exceptions pass through.
    try {
        asset->ToAtbTree();
    } catch (const std::logic_error& error) {
        content.Error(file, "atbNodes", error.what());
    }
}
RR_REGISTER_CHECK("attributes", CheckAttributeAsset);

}  // namespace
}  // namespace rr
