// A panel is the view of one view model: a part on the root of a template, with the screen's widgets below it. UIKit
// opens and closes screens; a sub panel is made by its parent for one sub view model. Views derive from the classes of
// ui/framework/view.h.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/canvas/pointer.h"
#include "engine/canvas/widget_animation.h"
#include "ui/framework/sub_panel_container.h"

namespace rr {

// Back to front.
enum class UILayer { Background, Primary, Normal, Secondary, Tertiary, Header, PopUp, Toast, Overlay };
RR_ENUM(UILayer, Background, Primary, Normal, Secondary, Tertiary, Header, PopUp, Toast, Overlay)

enum class UIShowMode {
    Normal,         // independent of the others
    ReverseChange,  // on a stack: closing it closes those above it
    HideOther,      // hides the others while it is open
};
RR_ENUM(UIShowMode, Normal, ReverseChange, HideOther)

class UIBasePanel : public Part, public PressGate {
public:
    using Needs = RectTransform;

    UILayer layer = UILayer::Normal;
    UIShowMode showMode = UIShowMode::ReverseChange;
    WidgetClip guiEnterClip;
    WidgetClip guiExitClip;    // the panel stays active for its length
    bool neverHide = false;    // HideOther panels leave it alone
    bool isStackNode = false;  // pushing it hides the panel below
    std::vector<SubPanelBindObject> subPanels;
    RR_FIELDS(layer, showMode, guiEnterClip, guiExitClip, neverHide, isStackNode, subPanels)

    // The name of its view class.
    const std::string& UIType() const { return Type().Name(); }
    virtual const std::string& ViewModelTypeName() const = 0;
    RectTransform& Transform() const { return *RectOf(Object()); }

    // From opening to closing, hidden or not.
    bool IsAlive() const { return alive_; }
    // Active, and not on its way out.
    bool IsShown() const { return Object().IsActive() && !exitSecondsLeft_; }
    // Null while it is closed.
    const std::shared_ptr<ViewModelBase>& BoundViewModel() const { return bindViewModel_; }

    // Shows it, binds the view model (null: a new one of its own type), then runs OnEnterGUI and OnEnter.
    void Open(std::shared_ptr<ViewModelBase> viewModel);
    // OnExit and OnExitGUI. The view model stays valid for the rest of the frame, so a command may close its screen.
    void Close();
    void Hide();
    void Resume();
    // Closes it without its exit clip and deletes it, with its sub panels, at the end of the frame.
    void Destroy();

    // With its clips. Activating it calls off a deactivation that is waiting for the exit clip.
    void SetActive(bool active);

    // From the first frame of it that reached the display since it was last inactive.
    void OnPresented(std::int64_t moment) final;
    bool TakesPressMadeAt(std::int64_t moment) const final;

protected:
    virtual std::shared_ptr<ViewModelBase> MakeViewModel() const = 0;
    virtual void BindViewModel() = 0;
    virtual void OnEnter() {}
    virtual void OnHide() {}
    virtual void OnResume() {}
    virtual void OnExit() {}
    // Every frame while it is open and active, after its view model's OnUpdate.
    virtual void OnPanelUpdate() {}

    // Both last until the panel closes or takes another view model.
    void KeepWhileBound(Subscription subscription) { subscriptions_.push_back(std::move(subscription)); }
    void WhenUnbound(std::function<void()> cleanUp) { cleanUps_.push_back(std::move(cleanUp)); }

private:
    void OnUpdate() final;
    void SetViewModel(std::shared_ptr<ViewModelBase> viewModel);
    void EndUI();
    void Unbind();

    std::shared_ptr<ViewModelBase> bindViewModel_;
    std::vector<std::shared_ptr<ViewModelBase>> retired_;  // unbound, but one of their commands may still be running
    std::vector<Subscription> subscriptions_;
    std::vector<std::function<void()>> cleanUps_;
    SubPanelContainer subPanelContainer_{*this};
    std::optional<float> exitSecondsLeft_;
    std::optional<std::int64_t> onDisplaySince_;
    bool alive_ = false;
};

class UISubPanel : public UIBasePanel {
public:
    UIBasePanel* Parent() const { return parent_.get(); }
    // Its place in the list when it was made; never renumbered.
    int Index() const { return index_; }
    const std::string& Key() const { return key_; }

private:
    friend class SubPanelContainer;

    Handle<UIBasePanel> parent_;
    int index_ = 0;
    std::string key_;
};

// Shows or hides its object, and tells a listener first.
class UISceneObjectActive : public Part {
public:
    std::function<void(bool)> onActiveChange;

    bool Active() const { return Object().IsActive(); }
    void SetActive(bool active);
    void OnActiveChange(bool active) const;
};

}  // namespace rr
