/*
 * Checks that one RR_FIELDS list drives the JSON decoder as well as the binary writer and reader.
 * Decode turns text into a Plan through the registered asset type, and ExpectThePlan is applied
 * first to that plan and then to the one read back from its bytes. References to assets are
 * resolved by path in JSON and from a list handed to the reader in binary. Input that cannot be
 * read must end in a DataError.
 */
#include <map>

#include <gmock/gmock.h>

#include "engine/core/fixed_list.h"
#include "engine/core/fixed_text.h"
#include "engine/io/asset_types.h"
#include "engine/io/binary.h"

namespace rr {
namespace {

using namespace testing;

struct Picture : Asset {};
struct Tune : Asset {};

// Right is second in the list but has the value 5, so code that takes a place for a value gets a
// wrong Side.
enum class Side { Left = 2, Right = 5 };
RR_ENUM(Side, Left, Right)

struct Wave {
    uint8_t count = 1;
    Side side = Side::Left;
    FixedList32<int> ids;
    RR_FIELDS(count, side, ids)
    bool operator==(const Wave&) const = default;
};

struct Plan : Asset {
    FixedText32 name;
    Color tint;
    Quat turn;
    std::optional<float> delay;
    std::vector<Wave> waves;
    std::map<int, std::array<bool, 2>> flags;
    AssetRef<Picture> icon;
    RR_FIELDS(name, tint, turn, delay, waves, flags, icon)
};
RR_REGISTER_ASSET(Plan);

const auto kPicture = std::make_shared<Picture>();

std::shared_ptr<Plan> Decode(std::string_view text) {
    // "tune" yields an asset of another type, which a reference to a Picture has to refuse.
    const AssetResolver assets = [](const std::string& path) -> std::shared_ptr<Asset> {
        if (path == "tune") return std::make_shared<Tune>();
        return kPicture;
    };
    return std::static_pointer_cast<Plan>(AssetTypes::Find("Plan")->decode(text, assets));
}

constexpr std::string_view kPlan = R"({
    // comments are welcome
    "name": "林", "tint": "#ff000080", "turn": [0, 90, 0], "delay": 2, "icon": "icon.png",
    "waves": [{"side": "Right", "ids": [4, 5]}, {"count": 3}], "flags": {"7": [false, true]}})";

void ExpectThePlan(const Plan& plan) {
    EXPECT_EQ(plan.name, "林");
    EXPECT_EQ(plan.tint, Color(1, 0, 0, 128 / 255.0f));
    EXPECT_NEAR((plan.turn * Vec3(0, 0, 1)).x, 1, 1e-6);
    EXPECT_EQ(plan.delay, 2);
    // Members left out of the JSON keep their defaults: the first wave has a count of 1, the
    // second is on the Left with no ids.
    EXPECT_THAT(plan.waves, ElementsAre(Wave{1, Side::Right, {4, 5}}, Wave{3}));
    EXPECT_THAT(plan.flags, ElementsAre(Pair(7, ElementsAre(false, true))));
    EXPECT_EQ(plan.icon.get(), kPicture.get());
}

TEST(Fields, OneListServesJsonAndBinary) {
    const auto plan = Decode(kPlan);
    ExpectThePlan(*plan);

    BinaryWriter writer;
    writer.Write(*plan);
    EXPECT_THAT(writer.AssetPaths(), ElementsAre("icon.png"));
    const std::shared_ptr<Asset> assets[] = {kPicture};
    ExpectThePlan(BinaryReader(writer.Bytes(), assets).Read<Plan>());

    // Each cut, from no bytes to all but the last one, must throw instead of reading past the end.
    for (size_t size = 0; size < writer.Bytes().size(); ++size) {
        EXPECT_THROW(BinaryReader(writer.Bytes().substr(0, size)).Read<Plan>(), DataError);
    }
}

TEST(Fields, BadJsonIsRefusedWithItsPlace) {
    const std::pair<std::string, std::string> cases[] = {
        {R"({"waves": [{}, {"count": "3"}]})", "waves[1].count: expected a whole number, found a text"},
        {R"({"waves": [{"count": 256}]})", "waves[0].count: 256 is outside 0 to 255"},
        {R"({"waves": [{"side": "Up"}]})", "\"Up\" is none of: Left, Right"},
        {R"({"waves": [{"ids": [1,2,3,4,5,6,7,8]}]})", "only 7 fit"},
        {R"({"nmae": ""})", "\"nmae\" is none of: name,"},
        {R"({"icon": "tune"})", "icon: \"tune\" is not a Picture"},
        {R"({"delay": 1, "delay": 2})", "\"delay\" is repeated"},
        {"{\n\"name\" 1}", "line 2"},
        {std::string(100000, '['), "too deeply"},
    };
    for (const auto& test : cases) {
        EXPECT_THAT([&] { Decode(test.first); }, ThrowsMessage<DataError>(HasSubstr(test.second)));
    }
}

TEST(Json, MergeOverridesMemberByMember) {
    Json json = Json::Parse(R"({"a": {"x": 1, "y": 2}, "b": [1, 2], "c": 3})");
    // Objects merge by member, but a list is replaced whole, and null removes the member, so "c"
    // is gone.
    json.Merge(Json::Parse(R"({"a": {"y": 2.5}, "b": [9], "c": null, "d": "é"})"));
    EXPECT_EQ(json.Dump(), R"({"a":{"x":1,"y":2.5},"b":[9],"d":"é"})");
}

}  // namespace
}  // namespace rr
