// Loads assets by project path. This is how nearly everything in the game gets its content:
//
//     AssetAdapter::LoadAsync<Sprite>(path, [](std::shared_ptr<Sprite> sprite) { ... });
//
// T is an asset type, or a part type for that part of an object template's root. Main thread only.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "assets/bundles/asset_object.h"
#include "engine/core/type_name.h"

namespace rr {

struct Sprite;

class AssetAdapter {
public:
    // Calls back once: before it returns when the asset is loaded already or unknown, otherwise in a later tick of the
    // bundle node. The answer is null when the asset is missing, damaged or not a T. The callback may outlive its
    // caller, so it should hold that weakly.
    template <class T>
    static void LoadAsync(std::string_view path, OnLoadedCallback<T> callback) {
        if (AssetObject* object = Find(path, TypeName<T>())) {
            object->LoadAssetAsync<T>(std::move(callback));
        } else if (callback) {
            callback(nullptr);
        }
    }

    // Blocks, and needs the bundles to be local files.
    template <class T>
    static std::shared_ptr<T> Load(std::string_view path) {
        AssetObject* object = Find(path, TypeName<T>());
        return object ? object->LoadAsset<T>() : nullptr;
    }

    // The asset's bundle lets go of it, so it is freed with its last user and then decoded anew when asked for.
    static void Unload(const Asset& asset);

    // A new root object that shows the sprite.
    static SceneObject& CreateSpriteObject(std::shared_ptr<Sprite> sprite, std::string name);

private:
    static AssetObject* Find(std::string_view path, std::string_view typeName);
};

}  // namespace rr
