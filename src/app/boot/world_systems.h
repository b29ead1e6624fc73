#pragma once

namespace rr {

class World;

// Creates the systems that last as long as the world. A level creates and destroys its own.
void CreateWorldSystems(World& world);

}  // namespace rr
