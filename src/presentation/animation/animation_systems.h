#pragma once

namespace rr {

class World;

// The animation clock and the back ends. They live as long as the world, and so does AnimationGlobal's loader.
void CreateAnimationSystems(World& world);

}  // namespace rr
