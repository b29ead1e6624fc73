/*
 * Runs a skin matrix node on a fake compute device to see what it publishes to the shaders. Each
 * tick dispatches the program, which fills its output with the running count, and the result is
 * bound under a global name. Without a program nothing is published.
 */
#include <gtest/gtest.h>

#include "app/util/skin_matrix_to_const_buffer.h"

namespace rr {
namespace {

using Bytes = std::vector<std::byte>;

// Its one program fills its output with the number of dispatches so far.
struct FakeDevice : ComputeDevice {
    struct Memory : Buffer {
        Memory(FakeDevice& device, size_t size) : device(device), held(size) {}
        void Read(std::span<std::byte> bytes) override { std::ranges::copy(held, bytes.begin()); }
        void Write(std::span<const std::byte> bytes) override { std::ranges::copy(bytes, held.begin()); }
        // Copies the bytes at the moment of binding; later writes do not show until the buffer is
        // bound again.
        void BindForAllShaders(std::string_view name) override { device.globals[std::string(name)] = held; }

        FakeDevice& device;
        Bytes held;
    };

    struct Counter : Program {
        void Bind(std::string_view, std::string_view, Buffer& buffer) override {
            // The cast holds because CreateBuffer makes nothing but Memory. The buffer bound last
            // becomes the output.
            output = static_cast<Memory*>(&buffer);
        }
        void Dispatch(std::string_view, glm::ivec3) override {
            std::ranges::fill(output->held, std::byte{++dispatches});
        }

        Memory* output = nullptr;
        uint8_t dispatches = 0;
    };

    std::unique_ptr<Program> LoadProgram(std::string_view) override {
        return hasProgram ? std::make_unique<Counter>() : nullptr;
    }
    std::unique_ptr<Buffer> CreateBuffer(BufferKind, size_t bytes) override {
        return std::make_unique<Memory>(*this, bytes);
    }

    bool hasProgram = true;
    std::map<std::string, Bytes> globals;
};

TEST(SkinMatrixToConstBuffer, PublishesEachFramesResultWhenItHasItsProgram) {
    for (const bool hasProgram : {true, false}) {
        FakeDevice device;
        device.hasProgram = hasProgram;
        const auto root = std::make_shared<LogicNode>("SkinTestRoot");
        root->AttachNode(std::make_shared<SkinMatrixToConstBuffer>(device));
        root->Tick();
        root->Tick();
        root->DetachAllChildren();
        // Two ticks make two dispatches, so 2 fills all 4096 bytes. Without a program the lookup
        // itself adds the empty entry that is compared.
        EXPECT_EQ(device.globals["SkinMatrixBuffer"], hasProgram ? Bytes(4096, std::byte{2}) : Bytes());
    }
}

}  // namespace
}  // namespace rr
