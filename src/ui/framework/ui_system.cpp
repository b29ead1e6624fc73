/*
 * Connects the framework to the game's asset loader and scene objects, and governs the life of the
 * shared kit and timers. Initialize fills the settings, then makes the timers, then the kit;
 * Uninitialize takes the kit down before the timers.
 */
#include "ui/framework/ui_system.h"

#include "app/reactive/async_reactive.h"
#include "assets/asset_adapter.h"
#include "engine/core/log.h"
#include "engine/render/sprite.h"
#include "engine/scene/scene_object.h"
#include "ui/framework/ui_register.h"
#include "ui/framework/ui_settings.h"

namespace rr {
namespace {

void RegisterUI(UIKit& uiKit) {
    for (const auto& [type, view] : RegisteredViews::All()) uiKit.RegisterTemplatePath(type, view.templatePath);
}

}  // namespace

void UISystem::Initialize() {
    // Has to come before CreateUIKit, because the kit's OnCreate reads uiRegister from here.
    UISettings::SetSettings({
        .dontDestroyOnLoad = true,
        .uiScreenAdaptationType = UISettings::UIScreenAdaptationType::Landscape,
        .loadObjectFunc = LoadObjectFunc,
        .loadSpriteFunc = LoadSpriteFunc,
        .instantiateFunc = &SceneObject::Clone,
        .destroySceneObjectFunc = &SceneObject::Destroy,
        .uiRegister = RegisterUI,
    });
    asyncReactive = AsyncReactive::Create();
    uiKit = UIFactory::CreateUIKit();
}

// The screens close first, while they still have their timers.
void UISystem::Uninitialize() {
    // The load, copy and destroy functions stay set, so Complete still passes while the screens
    // close.
    UISettings::Instance().uiRegister = nullptr;
    UIFactory::DestroyUIKit();
    uiKit.Reset();
    AsyncReactive::Destroy(std::exchange(asyncReactive, nullptr));
}

void UISystem::LoadObjectFunc(const std::string& path, std::function<void(std::shared_ptr<Asset>)> onLoaded) {
    AssetAdapter::LoadAsync<Asset>(path, [path, onLoaded = std::move(onLoaded)](std::shared_ptr<Asset> asset) {
        if (!asset) LogError("[UISystem.LoadObjectFunc] Failed to load {}", path);
        // Null is passed on too: UIKit needs the answer to take the type out of loading_, or later
        // ShowUI calls for it would only queue.
        onLoaded(std::move(asset));
    });
}

void UISystem::LoadSpriteFunc(const std::string& path, std::function<void(std::shared_ptr<Sprite>)> onLoaded) {
    AssetAdapter::LoadAsync<Sprite>(path, [path, onLoaded = std::move(onLoaded)](std::shared_ptr<Sprite> sprite) {
        if (!sprite) return LogError("[UISystem.LoadSpriteFunc] Failed to load {}", path);
        onLoaded(std::move(sprite));
    });
}

}  // namespace rr
