/*
 * Pins down when observable values and lists call back relative to the change itself, by recording
 * the value or the length seen from inside the callback.
 */
#include "ui/framework/bindable.h"

#include <gmock/gmock.h>

namespace rr {
namespace {

using testing::ElementsAre;

TEST(BindableProperty, AnnouncesAStoredChangeButAnEqualValueOnlyWhenAsked) {
    BindableProperty<std::string> name;
    std::vector<std::string> heard;
    name.OnValueChanged = [&](const std::string& old, const std::string& now) {
        heard.push_back(old + ">" + now + "=" + name.Value());
    };
    // Equal to the initial value, so nothing is heard.
    name = "";
    name = "a";
    name = "a";
    name.ChangeValue("a");
    EXPECT_THAT(heard, ElementsAre(">a=a", "a>a=a"));
}

// Each entry is the item, its index and the length of the list at that moment.
using Heard = std::vector<std::array<int, 3>>;

TEST(BindableList, TellsOfEachChangeAtItsOwnMoment) {
    BindableList<int> list;
    Heard heard;
    // Additions pass the index first, removals the item first.
    list.OnAdd = list.OnInsert = [&](int index, int item) { heard.push_back({item, index, list.Count()}); };
    list.OnRemove = [&](int item, int index) { heard.push_back({-item, index, list.Count()}); };
    list.SetValue({5, 7});
    list.Add(9);
    list.Insert(0, 3);
    EXPECT_TRUE(list.Remove(7));
    EXPECT_FALSE(list.Remove(8));
    list.RemoveAt(0);
    EXPECT_THROW(list.RemoveAt(2), std::out_of_range);
    list.Clear();
    // Remove tells once the item is gone (length 4 to 3), RemoveAt while it is still there (3),
    // and Clear goes from last to first at full length. SetValue and the two failing calls add no
    // entry.
    EXPECT_EQ(heard, (Heard{{9, 2, 3}, {3, 0, 4}, {-7, 2, 3}, {-3, 0, 3}, {-9, 1, 2}, {-5, 0, 2}}));
}

TEST(ObservableList, TellsAfterARemovalButBeforeAClearing) {
    ObservableList<int> list;
    for (const int item : {1, 2, 3}) list.Add(item);
    Heard heard;
    const auto removed = list.RemoveCallback.Subscribe([&](int item, int index) {
        heard.push_back({item, index, list.Count()});
    });
    list.RemoveAt(1);
    // A replacement is not reported as a removal; the 4 turns up when Clear reports its items from
    // last to first.
    list.Set(0, 4);
    list.Clear();
    EXPECT_EQ(heard, (Heard{{2, 1, 2}, {3, 1, 2}, {4, 0, 2}}));
}

}  // namespace
}  // namespace rr
