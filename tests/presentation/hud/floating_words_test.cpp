/*
 * Checks the numbers that float up over characters when they are hurt or healed, from the parts to
 * the whole. Plain tests cover how an amount becomes text, how a template is baked and how a font
 * lays out a mesh. The battle tests then put hurts into the shared list and follow the numbers
 * through loading, animation, pooling and the end of a level.
 */
#include <gtest/gtest.h>

#include "assets/authoring/baking.h"
#include "characters/character.h"
#include "engine/math/geometry.h"
#include "engine/render/renderers.h"
#include "presentation/hud/floating_word_systems.h"
#include "presentation/hud/ui_floating_up_words.h"
#include "skills/skill_hurt.h"
#include "support/battle.h"
#include "tables/rows/character_rows.h"

namespace rr {
namespace {

// Only gains carry a sign. Digits are cut and not rounded: 999,999 becomes 999K and 2,500,000
// becomes 2M. Amounts that are too large give an empty text. INT64_MIN has no positive counterpart
// in 64 bits, so it tests how the magnitude is taken.
TEST(FloatingWordText, IsCutToThreeDigits) {
    const std::pair<int64_t, std::string_view> cases[] = {
        {0, "0"},           {-999, "999"},          {1500, "+1K"},       {-999'999, "999K"},
        {2'500'000, "+2M"}, {-4'000'000'000, "4B"}, {4'000'000'001, ""}, {INT64_MIN, ""}};
    for (const auto& [number, text] : cases) EXPECT_EQ(UIFloatingUpWords::NumberToText(number).View(), text);
}

TEST(FloatingWordTemplate, IsMadeOnlyWithBothItsFontAndItsTextRendererAndLeftQuietlyWithout) {
    // Answers any path with a font, so a case lacks one only if its font component is absent.
    const auto fonts = [](const std::string&) -> std::shared_ptr<Asset> {
        return std::make_shared<FloatingUpWordFont>();
    };
    const struct {
        const char* json;
        bool converted;
    } cases[] = {
        {R"({"FloatingUpWordAuthoring": {"duration": 0.5, "textMeshRenderer": "text"},
             "FloatingUpWordFontReference": {"font": "font"}, "/text": {"MeshRenderer": {}}})",
         true},
        {R"({"FloatingUpWordAuthoring": {"duration": 0.5, "textMeshRenderer": "text"}, "/text": {"MeshRenderer": {}}})",
         false},
        {R"({"FloatingUpWordAuthoring": {"duration": 0.5, "textMeshRenderer": "text"},
             "FloatingUpWordFontReference": {"font": "font"}, "/text": {}})",
         false},
    };
    for (const auto& [json, converted] : cases) {
        // A new world for each case keeps the counts of earlier templates out of the later ones.
        World world;
        const auto errors = BakeEntities(Json::Parse(json), {"number", WorldKind::Scene, fonts}, world);
        // An incomplete template is passed over, not reported, and must leave neither of the two
        // components counted below.
        EXPECT_TRUE(errors.empty()) << json;
        EXPECT_EQ(world.Each<FloatingUpWordRenderEntity>().Count(), converted ? 1u : 0u) << json;
        EXPECT_EQ(world.Each<FloatingUpWordTime>().Count(), converted ? 1u : 0u) << json;
    }
}

TEST(FloatingWordText, IsCentredAndSkipsWhatTheFontLacks) {
    FloatingUpWordFont font;
    font.characters = {{.unicode = '1',
                        .posTopLeft = {1, 8},
                        .posTopRight = {6, 8},
                        .posBottomLeft = {1, 2},
                        .posBottomRight = {6, 2},
                        .advance = 8}};
    // The font knows only '1', so '?' takes up no room: at scale 0.5 the second glyph is 8 * 0.5 =
    // 4 to the right of the first. The whole line runs from -3 to 3, centred on 0.
    const auto mesh = font.CreateMesh("1?1", 0.5f, 0);
    const std::vector<Vec3> corners{{-3, 2, 0}, {-3, 4, 0}, {-1, 4, 0}, {-1, 2, 0},
                                    {1, 2, 0},  {1, 4, 0},  {3, 4, 0},  {3, 2, 0}};
    EXPECT_EQ(mesh->positions, corners);
    // Each glyph has four corners, in the order bottom left, top left, top right, bottom right,
    // and two triangles. The second glyph's indices are the first's plus 4.
    EXPECT_EQ(mesh->submeshes.at(0), (std::vector<uint32_t>{0, 1, 3, 2, 3, 1, 4, 5, 7, 6, 7, 5}));
}

class FloatingWords : public testing::Test {
protected:
    // Puts the hurts straight into the shared list, as many copies as asked, then runs the single
    // frame in which they are picked up.
    void Hurt(int64_t amount, float seconds, int times = 1) {
        const SkillHurtRequest hurt{
            .chaIndex = battle.Get<CharacterInfo>(monster).index, .hurt = amount, .duration = seconds};
        auto& hurts = SharedSkillHurtDatas::Instance().hurtRequests;
        hurts.insert(hurts.end(), times, hurt);
        battle.RunFrames(1);
    }
    std::vector<Entity> Shown() { return battle.GetWorld().Each<FloatingUpWordText>().Entities(); }
    // A weak pointer lets a test watch when the mesh is released without keeping it alive itself.
    std::weak_ptr<Mesh> MeshOf(Entity number) {
        return battle.Get<MeshRenderer>(battle.Get<FloatingUpWordRenderEntity>(number).entity).mesh.Shared();
    }

    Battle battle{{.tables = [](TestTables& tables) { tables.Put<ExcelLevelSpawn>("id=1001 defaultStateID=-1"); }}};
    Entity monster = battle.Spawn(1001, {7, 3});
};

TEST_F(FloatingWords, ANumberShowsOnceItsTemplateHasComeThenSwellsOverItsCharacterAndLeavesItsMeshForAWhile) {
    Hurt(-120, 1);
    EXPECT_TRUE(Shown().empty()) << "the level's first number waits for its template";
    ASSERT_TRUE(battle.RunUntil([&] { return !Shown().empty(); }));
    const Entity number = Shown().at(0);
    EXPECT_EQ(battle.Get<LocalTransform>(number).position, Vec3(0)) << "it starts at the origin";
    const std::weak_ptr<Mesh> mesh = MeshOf(number);
    // Seven frames are enough to bring the number over the monster and to swell it to 2.5; its
    // height of 109 has nothing to do with the monster's.
    battle.RunFrames(7);
    const LocalTransform& pose = battle.Get<LocalTransform>(number);
    EXPECT_LT(GroundDistance(pose.position, battle.Position(monster)), 0.8f);
    EXPECT_EQ(pose.position.y, 109);
    EXPECT_NEAR(pose.scale, 2.5f, 0.01f);

    battle.Run(1s);
    EXPECT_TRUE(Shown().empty());
    Hurt(-120, 0);
    EXPECT_TRUE(Shown().empty()) << "a template already loaded is answered after the numbers' update";
    battle.RunFrames(1);
    // The entity comes from the pool, and the same text gets the same mesh again, not a new one.
    ASSERT_EQ(Shown(), std::vector{number});
    EXPECT_EQ(MeshOf(number).lock(), mesh.lock());
    // This check and the next put the release of the mesh between 14.5 and 15.5 seconds after the
    // number's second showing. The scale of 1 shows that the earlier swelling left no trace on the
    // pooled entity.
    battle.Run(14.5s);
    EXPECT_EQ(pose.scale, 1);
    EXPECT_FALSE(mesh.expired());
    battle.Run(1s);
    EXPECT_TRUE(mesh.expired());
}

TEST_F(FloatingWords, EveryHitOfAFloodShowsUntilTheLevelEnds) {
    // Ten seconds keep the first numbers up until the last have appeared, so all can be counted at
    // once.
    Hurt(-5, 10, 1000);
    // Spawned directly and without a character, this one makes the total 1001.
    UIFloatingUpWords::Instance()->Spawn({.hurt = 5, .duration = 10});
    EXPECT_TRUE(battle.RunUntil([&] { return Shown().size() == 1001u; }));
    // They are the first of their template, made in the frame before the leave, when their pool cannot be found yet.
    battle.Leave();
    EXPECT_TRUE(Shown().empty());
}

// Left before its template came, or before the answer was taken, a number shows neither then nor in the next level.
TEST_F(FloatingWords, OneStillWaitingGoesWithItsLevel) {
    for (const bool loaded : {false, true}) {
        UIFloatingUpWords::Instance()->Spawn({.hurt = -5, .duration = 10});
        battle.RunFrames(1);
        battle.Leave();
        battle.Enter();
        // Thirty frames of the next level give a late answer time to arrive and show a number that
        // should be gone.
        battle.RunFrames(30);
        EXPECT_TRUE(Shown().empty()) << loaded;
        // Disabled entities are counted too, so a request that was merely switched off would be
        // noticed.
        EXPECT_EQ(battle.GetWorld().Each<>().With<FloatingUpWordSpawner>().IncludingDisabled().Count(), 0u) << loaded;
    }
}

}  // namespace
}  // namespace rr
