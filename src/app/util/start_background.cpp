/*
 * Registers the StartBackground part type; the class itself lives in its header.
 */
#include "app/util/start_background.h"

#include "engine/scene/part_type.h"

namespace rr {

RR_REGISTER_PART(StartBackground);

}  // namespace rr
