// The named places of a scene: spawn markers, and the paths that state machines walk.
#include "assets/authoring/baker.h"
#include "level/scene/level_path.h"
#include "level/scene/marker_spawner_node.h"
#include "level/scene/minion_position.h"

namespace rr {

// These two share a node somewhere below a MarkerSpawnerManager.
struct MarkerSpawner {
    int32_t ID = 0;
    MarkerSpawnerType spawnType = MarkerSpawnerType::Center;
    RR_FIELDS(ID, spawnType)
};

struct MarkerShape {
    Vec2 vecData{0};  // see MarkerShapeType
    MarkerShapeType shapeType = MarkerShapeType::PointMarker;
    RR_FIELDS(vecData, shapeType)
};

struct MarkerSpawnerManager {
    void Bake(Baker& baker) const {
        Buffer<MarkerSpawnerNode>& markers = baker.AddBuffer<MarkerSpawnerNode>(baker.CreateEntity());
        for (const AuthoredNode* node : baker.Node().Hierarchy()) {
            const auto* spawner = node->Get<MarkerSpawner>();
            const auto* shape = node->Get<MarkerShape>();
            if (!spawner) continue;
            if (!shape) {
                baker.Error("Fail to get MarkerShape with MakerSpawner " + node->name);
                continue;
            }
            markers.push_back({spawner->ID, shape->shapeType, node->WorldPosition(), node->worldRotation,
                               Vec4(shape->vecData, 0, 0), spawner->spawnType});
        }
    }
};

struct LevelPathPointAuthoring {
    int32_t pathID = 0;
    std::vector<LevelPathPoint> levelPathPoints;  // in the world, wherever the node is
    RR_FIELDS(pathID, levelPathPoints)

    void Bake(Baker& baker) const {
        const Entity path = baker.CreateEntity();
        baker.Add(path, LevelPathID{pathID});
        baker.Add(path, Buffer<LevelPathPoint>(levelPathPoints));
    }
};

// A place on which a dead unit's ghost waits and the unit revives. Without a spawner it is never used.
struct MinionPositionAuthoring {
    int32_t index = 0;
    Entity spawner;  // a node with a MarkerSpawner
    float size = 0;
    Entity tips;
    RR_FIELDS(index, spawner, size, tips)

    void Bake(Baker& baker) const {
        const AuthoredNode* node = baker.NodeOf(spawner);
        const MarkerSpawner* marker = node ? node->Get<MarkerSpawner>() : nullptr;
        if (node && !marker) baker.Error("its spawner has no MarkerSpawner");

        baker.Add(MinionPositionID{index});
        baker.Add(MinionPositionSize{size});
        baker.Add<MinionPositionOccupied>();
        baker.Add(MinionPositionTips{tips});
        baker.Add(marker ? MinionPositionSpawnID{marker->ID} : MinionPositionSpawnID{});
    }
};

// A label for authors, which the game does not read.
struct BattlePath {};

struct BattlePathAuthoring {
    void Bake(Baker& baker) const { baker.Add<BattlePath>(); }
};

RR_REGISTER_AUTHORING(MarkerSpawner, MarkerShape, MarkerSpawnerManager, LevelPathPointAuthoring, BattlePathAuthoring,
                      MinionPositionAuthoring);

}  // namespace rr
