#pragma once

#include "app/messages/event_message.h"
#include "engine/core/fixed_text.h"

namespace rr {

// A short line that rises from the middle of the screen and fades.
struct TipInfo {
    FixedText128 content;
};
static_assert(MessageBody<TipInfo>);

}  // namespace rr
