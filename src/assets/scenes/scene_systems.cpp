/*
 * Carries a level's scene from an event into the world and out again. SceneLoaderSystem turns a
 * load event into a request entity; SubSceneLoadSystem loads the assets, builds the scene and puts
 * the result on that entity; SceneLoaderSystem then announces the scene and destroys the request.
 * The request entity is the only link between the two, so destroying it cancels the load.
 * LoadHostScene uses the same BuildScene without the queue, and SceneSettingsSystem looks up the
 * section it made.
 */
#include "assets/scenes/scene_systems.h"

#include <ranges>

#include "app/messages/event_ids.h"
#include "app/pools/entity_pool.h"
#include "assets/builtin_resources.h"
#include "assets/scenes/level_scene_arrival.h"
#include "engine/core/log.h"
#include "engine/io/data_error.h"

namespace rr {
namespace {

// Stored instances are destroyed through commands because the query is still running. Clearing the
// buffers at once leaves no pool holding an entity that is about to go.
void UnloadScene(World& world, Entity sceneRoot) {
    world.Each<Buffer<EntityPoolingObject>>().Run([&](Buffer<EntityPoolingObject>& stored) {
        for (const EntityPoolingObject& instance : stored) world.StartCommands().Destroy(instance.objectEntity);
        stored.clear();
    });
    world.Destroy(sceneRoot);
}

Entity FindLevelScenePlaceholder(World& world) {
    Entity first;
    world.Each<const SubSceneInfo>().Run([&](Entity entity, const SubSceneInfo& info) {
        if (!first && info.sceneType == SubSceneType::LevelScene) first = entity;
    });
    return first;
}

// Null, with an error logged, when the scene cannot be read.
Entity BuildScene(World& world, const ResData& record, SceneTag tag, const Hash128& host) {
    // Bytes throws the same DataError as the deserialiser, so assets that did not load and bytes
    // that are bad share one handler, and neither leaves a root behind.
    try {
        const Entity root = SerializeTool::DeserializeScene(record.Bytes(), record.refs.get(), world);
        world.SetName(root, fmt::format("Scene:{}", FileNameOf(record.path)));
        for (const LinkedEntity linked : world.Get<Buffer<LinkedEntity>>(root)) {
            world.Add(linked.value, tag);
            world.Add(linked.value, SceneSection{host});
        }
        return root;
    } catch (const DataError& error) {
        LogError("Fail to load scene {}\n{}", record.path, error.what());
        return kNullEntity;
    }
}

}  // namespace

SceneLoaderSystem::SceneLoaderSystem() : ListenerSystem({EventIDs::EventLoadScene, EventIDs::EventUnloadScene}) {}

void SceneLoaderSystem::OnUpdate(Frame& frame) {
    for (const EventMessage& message : TakeMessages()) {
        if (message.msgID == EventIDs::EventLoadScene) {
            LoadScene(frame.world, message.GetEventBody<LoadSceneRequest>().scenePath);
        } else {
            // The constructor subscribes to two events, so this is an unload. Messages are taken
            // in order: a load before it in the same batch is abandoned, and one after it
            // survives.
            UnloadScene(frame.world, message.GetEventBody<UnloadSceneRequest>().sceneEntity);
            AbandonLoads(frame.world);
        }
    }
    FinishLoads(frame.world);
}

void SceneLoaderSystem::LoadScene(World& world, const FixedText128& scenePath) {
    requestEntities_.push_back(world.Create(SubSceneLoadRequest{scenePath}));
}

void SceneLoaderSystem::FinishLoads(World& world) {
    for (const Entity request : requestEntities_ | std::views::reverse) {
        const SubSceneLoadResult* result = world.Find<SubSceneLoadResult>(request);
        if (!result) continue;
        // The level that asked for it was left while it loaded, and nobody could ever unload it.
        if (!AnnounceLevelScene(world, result->sceneRoot)) world.Destroy(result->sceneRoot);
        world.Destroy(request);
    }
    // Drops the requests answered above and those that AbandonLoads destroyed, which stay listed
    // until here. A request without a result remains.
    std::erase_if(requestEntities_, [&](Entity request) { return !world.Exists(request); });
}

// A level that is left while its scene is still loading cannot name that scene, and it must not arrive in what comes
// next: the load is dropped before any scene is made. A scene that is already built is handed over as usual.
void SceneLoaderSystem::AbandonLoads(World& world) {
    for (const Entity request : requestEntities_) {
        if (!world.Has<SubSceneLoadResult>(request)) world.Destroy(request);
    }
}

void SubSceneLoadSystem::OnUpdate(Frame& frame) {
    World& world = frame.world;
    const Entity placeholder = FindLevelScenePlaceholder(world);
    // Finished loads wait in the queue too, since BuildScene needs the placeholder's tag and hash.
    if (!placeholder) return;

    frame.Each<const SubSceneLoadRequest>().Run([&](Entity requester, const SubSceneLoadRequest& request) {
        loading_.Start(requester, request.path.Str());
        // Keeps the next update from starting the same load again. The path has to be read first,
        // as it belongs to the component removed here.
        world.Remove<SubSceneLoadRequest>(requester);
    });
    for (const ResData& record : loading_.TakeLoaded()) {
        if (!world.Exists(record.entity)) continue;  // nobody could ever unload it
        const Entity root = BuildScene(world, record, world.ValueOr<SceneTag>(placeholder),
                                       world.Get<SubSceneInfo>(placeholder).sceneHash);
        if (root) world.Add(record.entity, SubSceneLoadResult{root});
    }
}

void SceneSettingsSystem::OnCreate(World& world) {
    // Clears away any instance that is left, so that there is a single one and it starts out not
    // valid.
    world.Destroy(world.SingletonEntity<SceneSettings>());
    world.Create(SceneSettings{}, EntityName{"SceneSettings"});
    RequireForUpdate<SceneSettings>();
}

void SceneSettingsSystem::OnUpdate(Frame& frame) {
    World& world = frame.world;
    SceneSettings& settings = *world.Singleton<SceneSettings>();
    if (settings.valid) return;

    const SceneInfo* info = world.Singleton<SceneInfo>();
    // A SceneInfo takes precedence; without one, the hash already in the settings is looked for.
    const Hash128 wanted = info ? info->sceneHashID : settings.sceneHashID;
    if (frame.Each<const SceneInfo>().Count() > 1) LogWarning("[SceneSettingsSystem.OnUpdate] Too much SceneInfo!");

    frame.Each<const Buffer<ResolvedSectionEntity>>().Run([&](const Buffer<ResolvedSectionEntity>& sections) {
        const ResolvedSectionEntity* found = sections.FindIf([&](ResolvedSectionEntity section) {
            const SceneSectionData* data = world.Find<SceneSectionData>(section.sectionEntity);
            return data && data->sceneHash == wanted;
        });
        // Without a match valid stays false and the search is repeated on the next update, so the
        // host scene may arrive later than the settings.
        if (found) settings = {wanted, found->sectionEntity, true};
    });
}

void SceneSettingsSystem::OnDestroy(World& world) {
    world.StartCommands().Destroy(world.SingletonEntity<SceneSettings>());
    // Left in place, these would steer the next level's search towards this level's host.
    for (const Entity info : world.Each<const SceneInfo>().Entities()) world.StartCommands().Destroy(info);
}

Entity LoadHostScene(World& world, std::string_view builtinName) {
    const ResData record{
        .path = fmt::format("{}{}", kBuiltinPathPrefix, builtinName),
        .bytesAsset = LoadBuiltin<TextAsset>(fmt::format("{}{}", builtinName, kWorldExtension)),
        .refs = LoadBuiltin<ReferencedObjects>(fmt::format("{}{}", builtinName, kReferencesExtension))};
    // The hash covers the built-in prefix as well, so a SceneInfo matches only if its hash was
    // made from that full path.
    const Hash128 identity = SceneIdentity(record.path);
    const Entity section = world.Create(SceneSectionData{identity});
    const Entity root = BuildScene(world, record, SceneTag{section}, identity);
    // The section has to exist before the build, which tags the scene's entities with it. If there
    // is no root to attach it to, it is destroyed again.
    if (!world.Add(root, Buffer<ResolvedSectionEntity>{{section}})) world.Destroy(section);
    return root;
}

}  // namespace rr
