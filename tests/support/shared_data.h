// The records that the game shares across the whole process, for tests that run many worlds in one.
#pragma once

namespace rr {

// Puts every process-wide record back as a fresh process holds it (the key registry knows its built-in names), when
// made and again when gone: a test neither sees what one before it left nor leaves anything to the next. Make it
// before anything that fills those records, so that it goes after them.
class FreshSharedData {
public:
    FreshSharedData() { Reset(); }
    ~FreshSharedData() { Reset(); }
    FreshSharedData(const FreshSharedData&) = delete;
    FreshSharedData& operator=(const FreshSharedData&) = delete;

    static void Reset();
};

}  // namespace rr
