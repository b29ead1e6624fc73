#pragma once

#include <array>
#include <memory>
#include <span>
#include <string_view>

#include "app/nodes/logic_node.h"
#include "engine/math/vector.h"

namespace rr {

// What a graphics back end with compute programs has to offer. The OpenGL ES 3.0 renderer has no such programs.
class ComputeDevice {
public:
    enum class BufferKind { Raw, Constant };

    class Buffer {
    public:
        virtual ~Buffer() = default;
        // Waits for any dispatch that writes the buffer.
        virtual void Read(std::span<std::byte> bytes) = 0;
        virtual void Write(std::span<const std::byte> bytes) = 0;
        virtual void BindForAllShaders(std::string_view name) = 0;
    };

    class Program {
    public:
        virtual ~Program() = default;
        virtual void Bind(std::string_view kernel, std::string_view name, Buffer& buffer) = 0;
        virtual void Dispatch(std::string_view kernel, glm::ivec3 groups) = 0;
    };

    virtual ~ComputeDevice() = default;
    // From the built-in resources; null when it is not there.
    virtual std::unique_ptr<Program> LoadProgram(std::string_view name) = 0;
    virtual std::unique_ptr<Buffer> CreateBuffer(BufferKind kind, size_t bytes) = 0;
};

// Each frame, computes the skin matrices and publishes them to every shader as "SkinMatrixBuffer". Does nothing when
// the program is missing. The device must outlive it.
class SkinMatrixToConstBuffer final : public LogicNode {
public:
    static constexpr size_t kResultCount = 256;

    explicit SkinMatrixToConstBuffer(ComputeDevice& device) : LogicNode("SkinMatrixToConstBuffer"), device_(device) {}

private:
    void OnEnter() override;
    void OnExit() override;
    void OnUpdate() override;

    ComputeDevice& device_;
    std::unique_ptr<ComputeDevice::Program> computeShader_;
    std::unique_ptr<ComputeDevice::Buffer> resultBuffer_;
    std::unique_ptr<ComputeDevice::Buffer> constBuffer_;
    std::array<Vec4, kResultCount> resultArray_{};
};

}  // namespace rr
