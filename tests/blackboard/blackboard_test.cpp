/*
 * Covers the blackboard from names to values: the shared registry turns a name into a number, and
 * a board stores values under that number and their type. The fixture starts from fresh shared
 * data and registers "a" and "b"; tests register further names themselves or let the manager do it
 * from the tables. Parameters, declarations, merges and table rows are then read back through the
 * same board. The last test needs no board and checks how text becomes a value and is written out
 * again.
 */
#include "blackboard/blackboard.h"

#include <gmock/gmock.h>

#include "blackboard/character_init_blackboard_manager.h"
#include "blackboard/shared_variable.h"
#include "support/shared_data.h"
#include "support/test_tables.h"
#include "tables/rows/variable_rows.h"

namespace rr {

namespace {

using testing::ElementsAre;

class BlackboardTest : public testing::Test {
protected:
    BlackboardTest() {
        for (const char* name : {"a", "b"}) registry.Add(name);
    }
    // Declared first, so the shared data is renewed before the registry is used and outlives the
    // members below.
    FreshSharedData shared;
    BlackboardSharedData& registry = BlackboardSharedData::Instance();
    LogCapture log;
    Blackboard board;
};

TEST_F(BlackboardTest, OneNameHoldsAValueOfEachType) {
    EXPECT_FALSE(board.isDirty);
    board.Set("距离", 5);
    board.Set("距离", FixedText128("far"));
    EXPECT_TRUE(board.isDirty);
    // The enum constant leads to the same entry as the name "距离".
    EXPECT_EQ(board.Get<int32_t>(TriggerBlackboardBaseVar::BaseFloat_Distance), 5);
    EXPECT_EQ(board.Get<FixedText128>("距离"), "far");
    // The int and the text do not answer for a float, so the caller's default comes back.
    EXPECT_EQ(board.Get("距离", 1.5f), 1.5f);
    EXPECT_TRUE(log.Take().empty());
}

TEST_F(BlackboardTest, AKeptKeyBehavesAsItsNameBeforeAndAfterTheNameIsRegistered) {
    // Making a key from an unregistered name logs nothing; the two warnings below come from the
    // Set and the Get.
    const BlackboardKey kept = "cd";
    EXPECT_TRUE(log.Take().empty());
    board.Set(kept, 1);
    EXPECT_EQ(board.Get("cd", 0), 1);
    EXPECT_EQ(log.Warnings(), std::vector<std::string>(2, "[BlackboardSharedData.GetKey] Key name invalid: cd"));
    // An unregistered name falls back to a hash that starts at 5381 and takes the characters from
    // last to first: 177673 after 'd', then 5863308 after 'c'.
    EXPECT_EQ(registry.GetKey("cd"), (5381 * 33 + 'd') * 33 + 'c');
    EXPECT_EQ(registry.GetKeyName(1), "1");

    log.Take();
    registry.Add("cd");
    board.Set("cd", 2);
    // The key was made before the name was registered, yet it finds the value set afterwards.
    EXPECT_EQ(board.Get(kept, 0), 2);
    EXPECT_TRUE(log.Take().empty());
}

TEST_F(BlackboardTest, AVariableOfItsNameAndTypeReplacesAParametersLiteral) {
    enum class Mode { Off, Slow, Fast };
    registry.Add("");
    // Float and ground literals are in thousandths, so 1500 reads as 1.5, while enum literals are
    // the plain number.
    const auto radius = FloatParam("a", 1500);
    const auto mode = EnumParam<Mode>("a", 1);
    EXPECT_EQ(mode.Read(board), Mode::Slow);
    EXPECT_FALSE(BoolParam("a", -1).Read(board));
    EXPECT_EQ(GroundParam("a", 1000, -2000).Read(board), Vec3(1, 0, -2));

    board.Set("a", 2);
    EXPECT_EQ(mode.Read(board), Mode::Fast);
    // The variable set above is an int, so it replaces the enum's literal and leaves the float
    // parameter at its own.
    EXPECT_FLOAT_EQ(radius.Read(board), 1.5f);
    board.Set("", 9);
    EXPECT_EQ(IntParam("", 1).Read(board), 9);
}

TEST_F(BlackboardTest, DeclarationsAndMergesFillOnlyWhatIsAbsent) {
    board.Set("a", 7);
    board.isDirty = false;
    // The int 7 stays, a zero Vector3 is added beside it, and "Int" declares no int because type
    // names are case-sensitive.
    board.InitByTriggerBlackboards({{TriggerBlackboard{"a", "int"}, {"a", "Vector3"}, {"b", "Int"}}});
    board.InitFSMBlackboard({{FSMBlackboardElement{"a", 1}, {"b", 2.0f}}});
    EXPECT_FALSE(board.isDirty);
    EXPECT_EQ(board.Find<Vec3>("a"), Vec3(0));
    EXPECT_EQ(board.Find<float>("b"), 2.0f);
    EXPECT_EQ(board.Find<int32_t>("b"), std::nullopt);

    Blackboard other;
    other.Set("a", 8);
    other.Set("a", Entity{1, 1});
    // Without overwriting, the int 8 loses to the existing 7, but the Entity is copied because "a"
    // has none yet.
    board.MergeFrom(other, false);
    EXPECT_EQ(board.Find<int32_t>("a"), 7);
    EXPECT_EQ(board.Find<Entity>("a"), (Entity{1, 1}));
}

TEST_F(BlackboardTest, TheManagerNumbersTheTablesNamesAndKeepsTheStartValues) {
    TestTables tables;
    tables.Put<ExcelEntryBlackboardVarList>("id=1 blackboardVarName=entry");
    tables.Put<ExcelStateBlackboardVarList>("id=1 name=state");
    tables.Put<ExcelTriggerBlackboard>("id=1 name=trigger");
    tables.Put<ExcelSkillBlackboard>("id=1 key=skill type=int value=4");
    tables.Put<ExcelCharacterInitBlackboard>("id=7 blackboardName=距离 type=float value=1.5");
    tables.Put<ExcelCharacterInitBlackboard>("id=8 blackboardName=距离 type=float value=2.5");
    tables.Put<ExcelCharacterInitBlackboard>("id=9 blackboardName=init type=Float value=1");
    tables.Put<ExcelCharacterInitBlackboard>("id=10 blackboardName=a type=int value=3");  // before, "a" was 19
    CharacterInitBlackboardManager manager;
    LogicNode::LogicNodeProxy proxy(manager);
    proxy.Enter();

    std::vector<int> keys;
    for (const char* name : {"距离", "init", "a", "skill", "trigger", "state", "entry"})
        keys.push_back(registry.GetKey(name));
    // Numbers follow a fixed order of tables, starting with the character rows, and not the order
    // of the Put calls. "距离" keeps its built-in 9, and "a" moves from 19 to 20.
    EXPECT_THAT(keys, ElementsAre(9, 19, 20, 21, 22, 23, 24));

    const auto& store = CharacterInitBlackboardSharedData::Instance();
    // Later ids overwrite earlier ones, so row 7's 1.5 replaces row 8's 2.5. Id 404 has no row and
    // is skipped, and row 9 gives no value because of its type "Float".
    board.InitByCharacterInit(store, std::array{8, 404, 7, 9, 10});
    EXPECT_EQ(board.Find<int32_t>("a"), 3);
    board.InitByConfigs(SkillBlackboardManager::InitBlackboardList(), std::array{404, 1});
    EXPECT_EQ(board.Find<float>("距离"), 1.5f);
    EXPECT_EQ(board.Find<float>("init"), std::nullopt);
    EXPECT_EQ(board.Find<int32_t>("skill"), 4);

    proxy.Shutdown();
    EXPECT_FALSE(registry.ContainsKey("skill") || registry.ContainsKey("距离"));
    EXPECT_EQ(store.TryGetVar(7), nullptr);
}

TEST(BlackboardValue, ReadsForgivinglyAndWritesBack) {
    // The extra character takes three bytes in UTF-8 and does not fit after 124, so it is dropped
    // whole instead of being cut.
    const std::string fits = std::string(124, 'x');
    // Each case is type, input and text written back. A bool is true for a positive number, a
    // vector with the wrong number of parts becomes zero, and an Entity needs some name before its
    // brackets.
    const std::array<std::string, 3> cases[] = {
        {"bool", "2", "1"},
        {"bool", "true", "0"},
        {"bool", "-1", "0"},
        {"int", "-12", "-12"},
        {"int", "1.5", "0"},
        {"float", "0.1", "0.1"},
        {"Vector2", "1/2/3", "0/0"},
        {"Vector3", "1//3", "1/0/3"},
        {"Vector3", "1/2", "0/0/0"},
        {"Vector4", "1/2.5/-3/4", "1/2.5/-3/4"},
        {"string", fits + "炮", fits},
        {"Entity", "Entity(12:3)", "Entity(12:3)"},
        {"Entity", "Abcdef(5:6)", "Entity(5:6)"},
        {"Entity", "Entity(12)", ""},
        {"Entity", "(1:2)", ""},
        {"Entity", "Entity(1:2", ""},
    };
    for (const auto& [type, text, written] : cases) {
        EXPECT_EQ(ObjectValueToText(TextToValue(type, text).value()), written) << type << " " << text;
    }
}

}  // namespace

}  // namespace rr
