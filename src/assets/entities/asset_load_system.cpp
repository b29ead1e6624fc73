/*
 * Answers requests for entity templates from a cache by path, and fills that cache from a load
 * queue. Each update first answers or starts requests, then turns finished loads into templates,
 * and last destroys the requesters that were given up.
 */
#include "assets/entities/asset_load_system.h"

#include "engine/core/log.h"
#include "engine/io/data_error.h"

namespace rr {
namespace {

struct AbandonedLoad {};

}  // namespace

void DestroyRequester(World& world, Entity requester) {
    // OnUpdate removes the request when a load starts and adds the result when it ends, so an
    // entity with neither is taken to be waiting. Call this only for entities that have asked.
    const bool underWay = !world.Has<AssetLoadRequest>(requester) && !world.Has<AssetLoadResult>(requester);
    underWay ? world.Reshape<AbandonedLoad>(requester) : world.Destroy(requester);
}

void AssetLoadSystem::OnUpdate(Frame& frame) {
    World& world = frame.world;
    frame.Each<const AssetLoadRequest>().Run([&](Entity requester, const AssetLoadRequest& request) {
        if (const auto cached = assetCached_.find(request.path); cached != assetCached_.end()) {
            world.Add(requester, AssetLoadResult{cached->second});
        } else {
            loading_.Start(requester, request.path.Str());
            world.Remove<AssetLoadRequest>(requester);
        }
    });

    for (const ResData& record : loading_.TakeLoaded()) {
        try {
            const AssetLoadResult result{TemplateOf(world, record)};
            if (!world.Add(record.entity, result)) LogError("Load request entity is null: {}", record.path);
        } catch (const std::exception& error) {
            LogError("Fail to load {}\n{}", record.path, error.what());
        }
    }

    // Comes after the finished loads are answered, so an abandoned requester still exists when its
    // answer arrives and no error is logged for it.
    frame.Each<>().With<AbandonedLoad>().IncludingDisabled().Run([&](Entity requester) {
        if (!loading_.IsLoadingFor(requester)) world.Destroy(requester);
    });
}

Entity AssetLoadSystem::TemplateOf(World& world, const ResData& record) {
    // Two requests for one path can both be loading before either is cached. The second to finish
    // then shares the first one's template.
    if (const auto cached = assetCached_.find(record.path); cached != assetCached_.end()) return cached->second;

    const Entity root = SerializeTool::Deserialize(record.Bytes(), record.refs.get(), world);
    if (!root) throw DataError("the world has no root");
    world.MarkTemplate(root);
    for (const LinkedEntity linked : world.ValueOr<Buffer<LinkedEntity>>(root)) world.MarkTemplate(linked.value);
    world.SetName(root, fmt::format("Prefab&{}", FileNameOf(record.path)));
    assetCached_.emplace(record.path, root);
    return root;
}

}  // namespace rr
