// What characters do without on the low tier of graphics devices.
#pragma once

#include "app/messages/system_groups.h"
#include "characters/character_view.h"
#include "engine/core/device.h"

namespace rr {

inline bool IsLowDevice() { return Device().maxComputeBufferInputsVertex < 1; }

// On every character of a low device.
struct CharacterLowDevice {
    int32_t materialID = -1;
};

// Holds the place in the update order for work on CharacterLowDevice, of which there is none.
class CharacterLowDeviceSystem : public System {
public:
    using Group = CharacterSystemGroup;
};

// Hides the characters' shadows.
class CharacterShadowSystem : public System {
public:
    using Group = CharacterSystemGroup;

    void OnUpdate(Frame& frame) override {
        if (!IsLowDevice()) return;
        frame.Each<>().With<CharacterShadow>().Run([&](Entity shadow) { frame.world.SetEnabled(shadow, false); });
    }
};

}  // namespace rr
