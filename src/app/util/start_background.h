#pragma once

#include "engine/scene/part.h"

namespace rr {

// Marks the picture that is on screen from the first frame. The title screen destroys it when it closes.
class StartBackground : public Part {
public:
    static StartBackground* Instance() { return instance_.get(); }  // null once it is gone

private:
    void OnCreate() override { instance_ = this; }

    static inline Handle<StartBackground> instance_;
};

}  // namespace rr
