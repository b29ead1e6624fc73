/*
 * Links small attribute trees by hand and checks how a value spreads from a child to the
 * attributes above it, how links are packed into four bytes, and which input is ignored or
 * refused.
 */
#include "characters/attributes/character_atb_tree.h"

#include <gtest/gtest.h>

namespace rr {

namespace {

using enum AtbType;

CharacterAtbTree TreeOf(std::initializer_list<std::pair<AtbType, AtbType>> links) {
    CharacterAtbTree tree;
    // Nodes go in by enum order, so that a node's place is the number of its type.
    for (int i = 0; i < kAtbTypeCount; ++i) tree.AddNode(0, EnumName(static_cast<AtbType>(i)).starts_with("Pct"));
    for (const auto& [child, parent] : links) tree.Link(child, parent);
    return tree;
}

TEST(FixedByteList4Bytes, FillsFromTheLowestByteAndReplacesOnlyWhatItHolds) {
    FixedByteList4Bytes list;
    for (const uint8_t b : {3, 7, 2}) list.Add(b);
    list.Set(1, 254);
    EXPECT_THROW(list.Set(3, 1), std::out_of_range);
    EXPECT_THROW(list.Set(0, 255), std::out_of_range);
    EXPECT_THROW(list.Add(255), std::out_of_range);
    // Lowest byte first: 3, then 254 in place of 7, then 2. The unused top byte reads 255, so 255
    // itself cannot be stored.
    EXPECT_EQ(list.rawValue, 0xFF02FE03);
    EXPECT_EQ(list.Length(), 3);
}

TEST(CharacterAtbTree, DerivesAnAttributeInSinglePrecision) {
    auto tree = TreeOf({{BaseMaxHp, MaxHp}, {HitRate, MaxHp}, {PctMaxHp, MaxHp}, {PctCDTime, MaxHp}});
    tree.Initialize({{AtbValue{BaseMaxHp, 3500}, {PctMaxHp, 200}}});
    EXPECT_EQ(tree.GetAtb(MaxHp), 4200);

    tree.SetAtb(BaseMaxHp, 1000);
    tree.SetAtb(HitRate, 500);
    tree.SetAtb(PctCDTime, 100);
    // 1000 + 500 raised by 200 + 100 thousandths is 1500 * 1.3, which as a float falls just short
    // of 1950 and is cut to 1949.
    EXPECT_EQ(tree.GetAtb(MaxHp), 1949);
    tree.SetAtb(MaxHp, 1);
    EXPECT_EQ(tree.GetAtb(MaxHp), 1949);
}

TEST(CharacterAtbTree, AChangeReachesAGrandparentOneSetLate) {
    auto tree = TreeOf({{BaseMaxHp, MaxHp}, {MaxHp, Hp}});
    tree.Initialize({{AtbValue{BaseMaxHp, 10}}});
    EXPECT_EQ(tree.GetAtb(Hp), 10);
    tree.SetAtb(BaseMaxHp, 20);
    EXPECT_EQ(tree.GetAtb(MaxHp), 20);
    // Hp still has the MaxHp from before this set; the next set brings it to 20, not 30.
    EXPECT_EQ(tree.GetAtb(Hp), 10);
    tree.SetAtb(BaseMaxHp, 30);
    EXPECT_EQ(tree.GetAtb(Hp), 20);
}

TEST(CharacterAtbTree, IgnoresUnknownAttributesAndRefusesBadShapes) {
    auto tree = TreeOf({{Hp, MaxHp}, {MaxHp, CDTime}, {Hp, HitRate}, {Hp, HitRate}, {Hp, HitRate}});
    for (const auto unknown : {AtbType{-1}, AtbType{30}}) {
        tree.SetAtb(unknown, 5);
        tree.Initialize({{AtbValue{unknown, 5}}});
        EXPECT_EQ(tree.GetAtb(unknown), 0);
    }
    // Hp leads to MaxHp and that to CDTime, so this link would close a loop. The one after it
    // would be Hp's fifth.
    EXPECT_THROW(tree.Link(CDTime, Hp), std::invalid_argument);
    EXPECT_THROW(tree.Link(Hp, MoveSpeed), std::out_of_range);
    tree.AddNode(0, false);
    EXPECT_THROW(tree.AddNode(0, false), std::length_error);
}

}  // namespace

}  // namespace rr
