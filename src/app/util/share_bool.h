#pragma once

#include <cstdint>
#include <stdexcept>

namespace rr {

// One flag that up to 32 scenarios have a say in.
class ShareBool {
public:
    enum class CalcOp {
        And,  // starts false, and is true as soon as one scenario says true
        Or,   // starts true, and is false as soon as one scenario says false
    };

    explicit ShareBool(CalcOp calcOp) : mask_(calcOp == CalcOp::And ? 0 : kAllSet), calcOp_(calcOp) {}

    void SetValue(int scenarios, bool value) {
        if (scenarios > kLastScenario) throw std::out_of_range("The scenarios number cannot be greater than 31");
        const uint32_t bit = 1u << (scenarios & kLastScenario);
        mask_ = value ? mask_ | bit : mask_ & ~bit;
    }

    bool Value() const { return calcOp_ == CalcOp::And ? mask_ != 0 : mask_ == kAllSet; }

private:
    static constexpr int kLastScenario = 31;
    static constexpr uint32_t kAllSet = ~0u;

    uint32_t mask_;
    CalcOp calcOp_;
};

}  // namespace rr
