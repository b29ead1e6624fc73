// A canvas whose loads wait until the test answers them.
#pragma once

#include "engine/canvas/canvas_fixture.h"
#include "engine/core/log.h"
#include "ui/framework/ui_settings.h"

namespace rr {

// The constructor routes the UI's loads into the two lists, in the order they are asked for. A
// test answers them by index, in whatever order it wants to try.
class UIFixture : public CanvasFixture {
protected:
    template <class T>
    struct Load {
        std::string path;
        // Until this is called the load counts as still running.
        std::function<void(std::shared_ptr<T>)> answer;
    };

    UIFixture() {
        UISettings::SetSettings({
            .loadObjectFunc =
                [this](const std::string& path, auto answer) {
                    objectLoads.push_back({path, answer});
                },
            .loadSpriteFunc =
                [this](const std::string& path, auto answer) {
                    spriteLoads.push_back({path, answer});
                },
            .instantiateFunc = &SceneObject::Clone,
            .destroySceneObjectFunc = &SceneObject::Destroy,
            .uiRegister = [](UIKit&) {},
        });
    }
    // The load functions hold this fixture's address, so they are removed before its lists are
    // destroyed.
    ~UIFixture() override { UISettings::SetSettings({}); }

    LogCapture log;
    std::vector<Load<Asset>> objectLoads;
    std::vector<Load<Sprite>> spriteLoads;
};

}  // namespace rr
