#pragma once

#include "ui/framework/ui_kit.h"

namespace rr {

class AsyncReactive;
struct Sprite;

// What every screen shares, from UIManager's entry to its exit.
struct UISystem {
    static inline Handle<UIKit> uiKit;
    static inline AsyncReactive* asyncReactive = nullptr;

    static void Initialize();
    static void Uninitialize();

    // Both log a failure. The first then answers with null, the second not at all.
    static void LoadObjectFunc(const std::string& path, std::function<void(std::shared_ptr<Asset>)> onLoaded);
    static void LoadSpriteFunc(const std::string& path, std::function<void(std::shared_ptr<Sprite>)> onLoaded);
};

}  // namespace rr
