// The systems that exist only while a level does. The table in the .cpp is the one place that lists them.
#pragma once

namespace rr {

class World;

void CreatePerLevelSystems(World& world);
void DestroyPerLevelSystems(World& world);

}  // namespace rr
