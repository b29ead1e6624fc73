/*
 * Covers the small building blocks of the core: texts and lists of fixed capacity, signals, the
 * log and pooled memory pages. Each test stands alone and goes to the edge of one promise, such as
 * a full container, a listener that changes the list it is called from, or a line logged on
 * another thread.
 */
#include <algorithm>
#include <cstdint>
#include <thread>
#include <vector>

#include <gmock/gmock.h>

#include "engine/core/fixed_list.h"
#include "engine/core/fixed_text.h"
#include "engine/core/huge_pages.h"
#include "engine/core/log.h"

namespace rr {
namespace {

using namespace testing;

TEST(FixedText, KeepsTheWholeCharactersThatFit) {
    // A FixedText32 holds 29 bytes. Ten characters of three bytes would need 30, so the tenth is
    // dropped whole.
    EXPECT_EQ(FixedText32(std::string(40, 'a')).size(), 29);
    EXPECT_EQ(fmt::format("{}", FixedText32("一二三四五六七八九十")), "一二三四五六七八九");
    EXPECT_EQ(FixedText64(FixedText32("abc")), std::string("abc"));
}

TEST(FixedList, StopsAtItsCapacityAndKeepsOrder) {
    // Seven ints fit. The eighth is dropped without an error, and a push_back on a full list
    // returns false.
    auto list = FixedList32<int>::From(std::vector{1, 2, 3, 4, 5, 6, 7, 8});
    EXPECT_FALSE(list.push_back(9));
    list.RemoveAt(1);
    EXPECT_THAT(list, ElementsAre(1, 3, 4, 5, 6, 7));
}

TEST(Signal, ListenersMayChangeTheListAndDestroyTheSignal) {
    auto signal = std::make_unique<Signal<int>>();
    std::string heard;
    Subscription second, late;
    const Subscription first = signal->Subscribe([&](int round) {
        heard += 'a';
        // A listener removed during a round isn't called in that round any more, and one added is
        // first called in the next, so round 1 writes just "a".
        if (round == 1) second.Reset(), late = signal->Subscribe([&](int) { heard += 'c'; });
        // The remaining listener must not be called after this, and the subscriptions outlive
        // their signal.
        if (round == 3) signal.reset();
    });
    second = signal->Subscribe([&](int) { heard += 'b'; });
    for (int round = 0; round < 4; ++round) signal->Emit(round);
    EXPECT_EQ(heard,
              "ab"
              "a"
              "ac"
              "a");
}

TEST(Log, AWorkersLineReachesTheSubscriberOnlyWhenDelivered) {
    const LogCapture capture;
    std::vector<std::string> heard;
    const Subscription subscription = SubscribeToLog([&](const LogLine& line) { heard.push_back(line.text); });
    // Guarded turns the exception into an error line. Joining first makes sure that the line
    // exists, so an empty list proves that it is waiting for delivery.
    std::thread([] { Guarded("job", [] { throw std::runtime_error("boom"); }); }).join();
    EXPECT_THAT(heard, IsEmpty());
    DeliverLogLines();
    EXPECT_THAT(heard, ElementsAre("[job] boom"));
    EXPECT_EQ(capture.Errors(), heard);
}

TEST(Log, AFloodOfOneLineWritesOnlyAFew) {
    // The log counts a line for as long as the process runs: each run of this test floods with a line of its own.
    static int run = 0;
    const std::string line = fmt::format("flood {}", ++run);
    // Nothing may return or throw before the matching GetCapturedStderr, or the process would stay
    // without its stderr.
    internal::CaptureStderr();
    for (int i = 0; i < 10000; ++i) LogWarning("{}", line);
    const std::string written = internal::GetCapturedStderr();
    EXPECT_LT(std::ranges::count(written, '\n'), 10);
    // Repeats are held back but counted, and the total is written now and then, here at the last
    // of the 10000.
    EXPECT_THAT(written, HasSubstr(line + " (10000 times so far)"));
}

// A crowd's pages come from blocks that huge pages can back, and a page that goes leaves its place to the next.
TEST(PoolPage, LargePagesAreAlignedReusedAndComeBackEmpty) {
    std::vector<std::byte*> seen;
    for (const size_t bytes : {size_t{48}, size_t{100 << 10}, size_t{256 << 10}}) {
        PoolPage page = NewPoolPage(bytes);
        EXPECT_EQ(reinterpret_cast<uintptr_t>(page.get()) % 64, 0u) << bytes;
        // Dirties the page, so that old contents would show if it came back without being cleared.
        std::fill_n(page.get(), bytes, std::byte{7});
        std::byte* const first = page.get();
        page.reset();
        PoolPage again = NewPoolPage(bytes);
        // Only pages from 64 KB up promise the same place and zeroed memory; the 48 bytes are
        // checked for alignment alone.
        if (bytes >= (64 << 10)) {
            EXPECT_EQ(again.get(), first) << bytes;
            EXPECT_EQ(again[bytes - 1], std::byte{0}) << "its memory went back to the system";
        }
        seen.push_back(again.get());
    }
}

}  // namespace
}  // namespace rr
