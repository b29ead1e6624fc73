// What is known of scenes in the world. A host scene is loaded with the game and stays; a level's scene is loaded on
// request and counts as part of the host that holds the LevelScene placeholder.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "engine/core/fields.h"
#include "engine/core/fixed_text.h"
#include "engine/ecs/entity.h"

namespace rr {

using Hash128 = std::array<uint32_t, 4>;

// Of the scene with that project path, which has no extension.
Hash128 SceneIdentity(std::string_view path);

// The body of EventLoadScene.
struct LoadSceneRequest {
    FixedText128 scenePath;  // without extension
};

// The body of EventUnloadScene, which also destroys every instance that the pools store.
struct UnloadSceneRequest {
    Entity sceneEntity;  // the scene's root; may be null
};

// Removed when the loads start. SubSceneLoadResult follows on the same entity, unless the scene fails to load.
struct SubSceneLoadRequest {
    FixedText128 path;  // without extension
};

struct SubSceneLoadResult {
    Entity sceneRoot;
};

enum class SubSceneType { Shared, LevelScene };
RR_ENUM(SubSceneType, Shared, LevelScene)

// Scene requests wait, in silence, until the world has one of type LevelScene.
struct SubSceneInfo {
    SubSceneType sceneType = SubSceneType::Shared;
    Hash128 sceneHash{};
    RR_FIELDS(sceneType, sceneHash)
};

struct SubSceneTemporaryEditorTag {};

// Names the host scene that SceneSettings should find.
struct SceneInfo {
    Hash128 sceneHashID{};
    RR_FIELDS(sceneHashID)
};

// Singleton that exists while a level does.
struct SceneSettings {
    Hash128 sceneHashID{};
    Entity sceneEntity;  // that scene's section
    bool valid = false;
};

// These two say which host scene an entity belongs to. Belonging destroys nothing: only linked groups do.
struct SceneTag {
    Entity sceneEntity;  // the section
};

struct SceneSection {
    Hash128 sceneHash{};
    int32_t section = 0;
};

// Buffer element on a host scene's root.
struct ResolvedSectionEntity {
    Entity sectionEntity;
};

// On a section's own entity.
struct SceneSectionData {
    Hash128 sceneHash{};
};

}  // namespace rr
