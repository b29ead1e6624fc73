#pragma once

#include "engine/render/draw_list.h"
#include "engine/render/gl/batcher.h"

namespace rr {

// Adds a draw list's quads in their order. Clipping cuts the shapes themselves, so it never splits a draw call.
void PaintOverlay(const DrawList& list, Batcher& batcher);

}  // namespace rr
