// The device's clocks and time zone. Game logic takes its time from Time; only dates, time-outs and the frame loop ask
// here.
#pragma once

#include <cstdint>

namespace rr {

using UnixTime = int64_t;  // whole seconds since 1970-01-01 00:00:00 UTC

struct LocalDateTime {
    int year = 1970;
    int month = 1;  // 1 to 12
    int day = 1;    // from 1; a day past the month's end runs into the next month
    int hour = 0;
    int minute = 0;
    int second = 0;

    bool operator==(const LocalDateTime&) const = default;
};

class Clock {
public:
    virtual ~Clock() = default;

    // The device's own clock, unless a ManualClock is alive.
    static const Clock& Current();

    // Never goes back; counted from an arbitrary moment.
    virtual double SteadySeconds() const = 0;
    virtual UnixTime Now() const = 0;
    // Seconds east of UTC at that moment.
    virtual int UtcOffsetAt(UnixTime moment) const = 0;

    LocalDateTime LocalNow() const { return ToLocal(Now()); }
    LocalDateTime ToLocal(UnixTime moment) const;
    // Uses the offset in force at that local time, not the present one.
    UnixTime ToUnix(const LocalDateTime& local) const;
};

// Stands in for the device's clock for as long as it lives, and moves only when told to.
class ManualClock final : public Clock {
public:
    explicit ManualClock(UnixTime now = 0, int utcOffset = 0);
    ManualClock(const ManualClock&) = delete;
    ManualClock& operator=(const ManualClock&) = delete;
    ~ManualClock() override;

    void Advance(double seconds) { passed_ += seconds; }
    // A daylight-saving change: `utcOffset` holds from `moment` on.
    void ChangeOffsetAt(UnixTime moment, int utcOffset);

    double SteadySeconds() const override { return passed_; }
    UnixTime Now() const override { return start_ + static_cast<UnixTime>(passed_); }
    int UtcOffsetAt(UnixTime moment) const override { return moment < changeAt_ ? offset_ : laterOffset_; }

private:
    const Clock* replaced_;
    UnixTime start_;
    double passed_ = 0;
    int offset_;
    int laterOffset_;
    UnixTime changeAt_ = 0;
};

}  // namespace rr
