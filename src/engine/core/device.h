#pragma once

namespace rr {

// What the machine offers. The job system knows its own worker count.
struct DeviceFacts {
    int memoryMegabytes = 0;
    int processorCount = 1;
    int cacheLineBytes = 64;
    int maxComputeBufferInputsVertex = 8;  // 0 marks the low tier of graphics devices
    bool supportsHalfFloatTextures = true;
};

const DeviceFacts& Device();

// Makes the device report other facts for as long as it lives.
class ScopedDeviceFacts {
public:
    explicit ScopedDeviceFacts(const DeviceFacts& facts);
    ScopedDeviceFacts(const ScopedDeviceFacts&) = delete;
    ScopedDeviceFacts& operator=(const ScopedDeviceFacts&) = delete;
    ~ScopedDeviceFacts();

private:
    DeviceFacts replaced_;
};

}  // namespace rr
