// A character as crowd avoidance sees it. Vectors lie on the ground: their y is world z.
#pragma once

#include <array>
#include <cstdint>

#include "engine/core/fields.h"
#include "engine/math/vector.h"

namespace rr {

// Friends walk in Layer1, everyone else in Layer2, and authored obstacles default to Layer3.
enum class ORCAAgentFlag : int32_t {
    Layer1,
    Layer2,
    Layer3,
    Layer4,
    Layer5,
    Layer6,
    Layer7,
    Layer8,
    Layer9,
    Layer10,
    Layer11,
    Layer12,
    Layer13,
    Layer14,
    Layer15,
    Layer16,
    Layer17,
    Layer18,
    Layer19,
    Layer20,
    Layer21,
    Layer22,
    Layer23,
    Layer24,
    Layer25,
    Layer26,
    Layer27,
    Layer28,
    Layer29,
    Layer30,
    Layer31,
    Layer32
};
RR_ENUM(ORCAAgentFlag, Layer1, Layer2, Layer3, Layer4, Layer5, Layer6, Layer7, Layer8, Layer9, Layer10, Layer11,
        Layer12, Layer13, Layer14, Layer15, Layer16, Layer17, Layer18, Layer19, Layer20, Layer21, Layer22, Layer23,
        Layer24, Layer25, Layer26, Layer27, Layer28, Layer29, Layer30, Layer31, Layer32)

struct ORCAAgent {
    int32_t id = 0;  // running index
    ORCAAgentFlag flag = ORCAAgentFlag::Layer1;
    Vec2 position{0};
    Vec2 prefVelocity{0};
    Vec2 velocity{0};  // chosen in the last step
    float radius = 0;
    float weight = 0;    // of two agents, the one with the higher weight yields more
    float maxSpeed = 0;  // units per second; 0 keeps it still
    int32_t maxNeighbors = 10;
    float neighborDist = 5;
    float timeHorizon = 0;      // seconds that it looks ahead for agents
    float timeHorizonObst = 0;  // and for obstacles
    Vec2 targetPos{0};
    bool enabled = false;
    bool valid = false;  // it moved in its last step; others see it only then
};

// The layer in which the character's moves collide with obstacles. The player has one without being an agent.
struct ORCAFlag {
    ORCAAgentFlag flag = ORCAAgentFlag::Layer1;
};

// Singleton: which layers each layer respects. The relation is directed, and a layer outside the 32 has none.
struct ORCAFlagLut {
    static constexpr uint32_t kLayerCount = 32;

    std::array<uint32_t, kLayerCount> agentFlags{};  // for each layer, one bit for each layer

    constexpr void Add(ORCAAgentFlag flag, ORCAAgentFlag collidingFlag) {
        const auto row = static_cast<uint32_t>(flag), bit = static_cast<uint32_t>(collidingFlag);
        if (row < kLayerCount && bit < kLayerCount) agentFlags[row] |= 1u << bit;
    }

    constexpr bool IsCollision(ORCAAgentFlag flag, ORCAAgentFlag collidingFlag) const {
        const auto row = static_cast<uint32_t>(flag), bit = static_cast<uint32_t>(collidingFlag);
        return row < kLayerCount && bit < kLayerCount && (agentFlags[row] >> bit & 1);
    }
};

}  // namespace rr
