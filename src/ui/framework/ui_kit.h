// Opens and closes screens by the type of their view, which need only be declared:
//
//     UISystem::uiKit->ShowUI<UILobbyView>(viewModel);
//
// A screen's template is loaded at its first opening, which may therefore happen in a later frame, and its panel is
// kept until ClearCache. This is the part on the root of the built-in template "UICore".
#pragma once

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/type_name.h"
#include "engine/scene/part.h"

namespace rr {

class Asset;
class Camera;
class Canvas;
class UIBasePanel;
class ViewModelBase;

class UIKit : public Part {
public:
    using OnShown = std::function<void(UIBasePanel*)>;

    static constexpr int kLayerCount = 9;

    std::array<Handle<SceneObject>, kLayerCount> uiSubRoot;  // by UILayer
    Required<Camera> uiCamera;                               // sees the canvas as the window shows it
    Required<Canvas> canvas;
    Vec2 referenceResolutionW{1920, 1080};
    Vec2 referenceResolutionH{1080, 1920};
    RR_FIELDS(uiSubRoot, uiCamera, canvas, referenceResolutionW, referenceResolutionH)

    // The first registration of a type holds.
    void RegisterTemplatePath(const std::string& type, const std::string& path);
    // Empty for a type that has none.
    std::string GetTemplatePath(const std::string& type) const;

    // Without a view model the panel makes its own. A Normal or HideOther panel that is open keeps the one it has.
    void ShowUI(const std::string& type, std::shared_ptr<ViewModelBase> viewModel = nullptr, OnShown onShown = nullptr);
    // A ReverseChange panel takes those above it on the stack along; one that is not on it, the whole stack.
    void CloseUI(const std::string& type);
    bool IsAlive(const std::string& type) const;

    template <class View>
    void ShowUI(std::shared_ptr<ViewModelBase> viewModel = nullptr, OnShown onShown = nullptr) {
        ShowUI(TypeName<View>(), std::move(viewModel), std::move(onShown));
    }
    template <class View>
    void CloseUI() {
        CloseUI(TypeName<View>());
    }
    template <class View>
    bool IsAlive() const {
        return IsAlive(TypeName<View>());
    }

    void CloseAll(bool clearCache);
    // Destroys every panel, and drops the openings that still wait for a template.
    void ClearCache();

    // The cached panel, open or not; null before its first opening.
    UIBasePanel* FindPanel(const std::string& type) const;
    // Back to front.
    std::vector<UIBasePanel*> OpenPanels() const;

    // Takes the reference resolution for the settings' orientation.
    void MatchScreen();

private:
    using Panels = std::vector<Handle<UIBasePanel>>;

    struct Opening {
        std::shared_ptr<ViewModelBase> viewModel;
        OnShown onShown;
    };
    using Openings = std::vector<Opening>;

    void OnCreate() override;

    void OnTemplateLoaded(const std::string& type, const Asset* asset);
    bool CachePanel(const std::string& type, const Asset* asset);
    void Show(UIBasePanel* panel, const Opening& opening);
    bool IsListed(UIBasePanel& panel) const;

    void LoadUIToShowUIs(UIBasePanel& panel, const Opening& opening);
    void PushUIToStack(UIBasePanel& panel, const Opening& opening);
    void EnterUIAndHideOther(UIBasePanel& panel, const Opening& opening);
    void ExitUI(UIBasePanel& panel);
    void PopUIToStack(const UIBasePanel& panel);
    void ExitUIAndDisPlayOther(UIBasePanel& panel);

    std::map<std::string, std::string> templatePathDic_;
    std::map<std::string, std::shared_ptr<Openings>> loading_;
    std::map<std::string, Handle<UIBasePanel>> cacheUIs_;
    Panels showUIs_;  // the open Normal and HideOther panels, oldest first
    Panels staUIs_;   // the stack, bottom first
    int hideOtherRef_ = 0;
};

// The game's one UIKit.
namespace UIFactory {

// Null, with an error logged, when "UICore" cannot be had.
UIKit* CreateUIKit();
void DestroyUIKit();

}  // namespace UIFactory

}  // namespace rr
