// The records of a level that templates and scenes may carry.
#include "engine/ecs/serialization.h"
#include "level/scene/level_path.h"
#include "level/scene/marker_spawner_node.h"
#include "level/scene/minion_position.h"
#include "level/scene/polygon_area_messages.h"
#include "level/train/track.h"
#include "level/train/train.h"

namespace rr {

// Registers component types with the engine's serialization in three groups: the train's track,
// the minion positions, and the markers, paths and areas of a scene. List-like records are
// registered as the Buffer that holds them, not as bare elements.
RR_REGISTER_COMPONENTS(TrainTrackDirection, TrainTrackNodeRadius, TrainTrackNodeTDiff, TrainTrackLength,
                       Buffer<TrainTrackNode>, Buffer<TrainNodeRenderer>);
RR_REGISTER_COMPONENTS(MinionPositionID, MinionPositionSize, MinionPositionOccupied, MinionPositionTips,
                       MinionPositionSpawnID);
RR_REGISTER_COMPONENTS(Buffer<MarkerSpawnerNode>, LevelPathID, Buffer<LevelPathPoint>, PolygonAreaID);

}  // namespace rr
