/*
 * Checks that a place such as clips.Idle[1].x leads to the line and column where its value starts
 * in the raw JSON text.
 */
#include "content/json_place.h"

#include <gmock/gmock.h>

namespace rr {
namespace {

TEST(JsonPlace, FindsWhereAReadersPlaceWasWritten) {
    constexpr std::string_view kText = R"({
  // "clips": {"Run": "not this"}
  "name": "挑战 \"Run\"", "clips": {"Idle": [1, {"x": 2}], "Run": "hop"},
  "/body": {"SpriteRender": {}}, "list": [[0, 1], [2, {"at": 3}]]
})";
    // Columns count characters, not bytes, from 1. A missing tail falls back to the deepest parent
    // found: clips.Walk gives column 34, where clips opens.
    const std::tuple<std::string_view, int, int> found[] = {
        {"clips.Run", 3, 65},
        {"clips.Idle[1].x", 3, 53},
        {"/body.SpriteRender", 4, 29},
        {"list[1][1].at", 4, 62},
        {"name", 3, 11},
        {"clips.Walk", 3, 34},
        {"list[2]", 4, 42},
        {"name.x", 3, 11},
    };
    for (const auto& [place, line, column] : found) {
        const auto at = FindJsonPlace(kText, place);
        ASSERT_TRUE(at) << place;
        EXPECT_EQ(std::pair(at->line, at->column), std::pair(line, column)) << place;
    }
    for (const std::string_view place : {"Walk", "[0]", "Run.clips"}) {
        EXPECT_FALSE(FindJsonPlace(kText, place)) << place;
    }
}

}  // namespace
}  // namespace rr
