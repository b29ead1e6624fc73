/*
 * Holds one set of device facts for the process, filled on first use and handed out by reference.
 * A ScopedDeviceFacts swaps in others and restores the old ones, so nested scopes must end in
 * reverse order.
 */
#include "engine/core/device.h"

#include <algorithm>
#include <cstdint>
#include <thread>
#include <utility>

#include <unistd.h>

namespace rr {
namespace {

DeviceFacts AskTheSystem() {
    constexpr int64_t kMegabyte = 1024 * 1024;
    const int64_t memoryBytes = int64_t{sysconf(_SC_PHYS_PAGES)} * sysconf(_SC_PAGESIZE);
    // hardware_concurrency may answer 0 when the count is unknown.
    return {.memoryMegabytes = static_cast<int>(memoryBytes / kMegabyte),
            .processorCount = std::max(1, static_cast<int>(std::thread::hardware_concurrency()))};
}

DeviceFacts& Reported() {
    static DeviceFacts facts = AskTheSystem();
    return facts;
}

}  // namespace

const DeviceFacts& Device() { return Reported(); }

ScopedDeviceFacts::ScopedDeviceFacts(const DeviceFacts& facts) : replaced_(std::exchange(Reported(), facts)) {}

ScopedDeviceFacts::~ScopedDeviceFacts() { Reported() = replaced_; }

}  // namespace rr
