// What the framework asks of the game, so that it loads nothing by itself. UISystem fills it in.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace rr {

class Asset;
class SceneObject;
class UIKit;
struct Sprite;

struct UISettings {
    enum class UIScreenAdaptationType { Landscape, Portrait };

    static UISettings& Instance();
    static void SetSettings(UISettings settings) { Instance() = std::move(settings); }
    // The instance. Throws std::logic_error when it cannot load, copy or destroy.
    static const UISettings& Complete();

    bool dontDestroyOnLoad = true;
    UIScreenAdaptationType uiScreenAdaptationType = UIScreenAdaptationType::Landscape;
    // Answers once, perhaps before it returns; with null when the load failed.
    std::function<void(const std::string& path, std::function<void(std::shared_ptr<Asset>)>)> loadObjectFunc;
    // The same, but a failed load is not answered.
    std::function<void(const std::string& path, std::function<void(std::shared_ptr<Sprite>)>)> loadSpriteFunc;
    std::function<SceneObject&(const SceneObject& original, SceneObject* parent)> instantiateFunc;
    std::function<void(SceneObject&)> destroySceneObjectFunc;
    // Gives a new UIKit its template paths.
    std::function<void(UIKit&)> uiRegister;
};

}  // namespace rr
