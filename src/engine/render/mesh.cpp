/*
 * Registers Mesh as an asset type, so that meshes can be loaded.
 */
#include "engine/render/mesh.h"

#include "engine/io/asset_types.h"

namespace rr {

RR_REGISTER_ASSET(Mesh);

}  // namespace rr
