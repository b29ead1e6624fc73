/*
 * Counts frames until their summed time reaches one second; the frame that refreshes the label
 * adds its time to the next second.
 */
#include "app/console/fps_console.h"

#include <fmt/core.h>

#include "engine/core/time.h"

namespace rr {

RR_REGISTER_PART(FPSConsole);

void FPSConsole::OnUpdate() {
    if (time_ >= 1) {
        fpsText->text = fmt::format("FPS {0}", frameInSecond_);
        frameInSecond_ = 0;
        time_ = 0;
    } else {
        ++frameInSecond_;
    }
    time_ += Time::Delta();
}

}  // namespace rr
