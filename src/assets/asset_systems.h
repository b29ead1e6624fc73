#pragma once

namespace rr {

class World;

// The systems that load templates, scenes and companions. They last as long as the world, whose system groups must
// exist already.
void CreateAssetSystems(World& world);

}  // namespace rr
