/*
 * Runs a compute kernel on each update, brings its output back through main memory and publishes
 * it to all shaders as a constant buffer. Both buffers have the byte size of resultArray_, so one
 * span serves both copies.
 */
#include "app/util/skin_matrix_to_const_buffer.h"

namespace rr {
namespace {

constexpr std::string_view kKernel = "CSMain";
constexpr glm::ivec3 kThreadGroups{16, 16, 1};

}  // namespace

void SkinMatrixToConstBuffer::OnEnter() {
    computeShader_ = device_.LoadProgram("Shaders/SkinMatrixToConstBuffer");
    resultBuffer_ = device_.CreateBuffer(ComputeDevice::BufferKind::Raw, sizeof resultArray_);
    constBuffer_ = device_.CreateBuffer(ComputeDevice::BufferKind::Constant, sizeof resultArray_);
}

void SkinMatrixToConstBuffer::OnExit() {
    computeShader_.reset();
    resultBuffer_.reset();
    constBuffer_.reset();
}

void SkinMatrixToConstBuffer::OnUpdate() {
    if (!computeShader_) return;

    computeShader_->Bind(kKernel, "resultSkinMatrix", *resultBuffer_);
    computeShader_->Dispatch(kKernel, kThreadGroups);

    const auto bytes = std::as_writable_bytes(std::span(resultArray_));
    // Has to come after Dispatch, since it fetches what the kernel wrote.
    resultBuffer_->Read(bytes);
    constBuffer_->Write(bytes);
    constBuffer_->BindForAllShaders("SkinMatrixBuffer");
}

}  // namespace rr
