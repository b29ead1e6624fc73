// What a view is written with. A screen's header declares its view model and only the name of its view; the view lives
// in the .cpp:
//
//     class UITitleView final : public UIPanelOf<UITitleViewModel> {
//     public:
//         Required<Button> btnStart;  // found in the template by name; the content build fails without it
//         RR_FIELDS(btnStart)
//
//     private:
//         void Bind(ViewModel& vm) override {
//             BindActive(vm.btnStartActive, btnStart);
//             BindClick(btnStart, &ViewModel::OnBtnStartEvent);
//         }
//     };
//     RR_REGISTER_VIEW(UITitleView, "UITitle/UITitle");
//
// An element that has no template file of its own registers with RR_REGISTER_PART.
#pragma once

#include <initializer_list>
#include <stdexcept>

#include "engine/canvas/widgets/button.h"
#include "engine/canvas/widgets/groups.h"
#include "engine/canvas/widgets/slider.h"
#include "engine/canvas/widgets/text.h"
#include "engine/core/format.h"
#include "progress/alert_circle_system.h"
#include "ui/framework/panel.h"
#include "ui/framework/ui_register.h"
#include "ui/widgets/image_ex.h"

namespace rr {

// For a progress bar: 0 while there is no total.
inline float Share(int done, int total) {
    return total == 0 ? 0 : static_cast<float>(done) / static_cast<float>(total);
}

// A property's handler stays until another view binds it, and does nothing once its panel has gone. Clicks and badges
// end when the panel closes.
template <class VM, class Base>
class UIView : public Base {
public:
    using ViewModel = VM;

    // Null while it is closed.
    VM* BindContext() const { return dynamic_cast<VM*>(this->BoundViewModel().get()); }
    const std::string& ViewModelTypeName() const final { return TypeName<VM>(); }

protected:
    // At every opening, before the view model's OnEnterGUI.
    virtual void Bind(VM&) {}

    // Calls fn(newValue).
    template <class T, class Fn>
    void OnChange(BindableProperty<T>& property, Fn fn) {
        property.OnValueChanged = this->Weak([fn](const T&, const T& value) { fn(value); });
    }

    // Calls fn(), for a widget that shows several properties at once.
    template <class Fn, class... Ts>
    void OnAnyChange(Fn fn, BindableProperty<Ts>&... properties) {
        (OnChange(properties, [fn](const auto&) { fn(); }), ...);
    }

    // The pattern is FormatPattern's.
    template <class T>
    void BindText(BindableProperty<T>& property, Handle<Text> text, std::string pattern = "{0}") {
        OnChange(property, [text, pattern](const T& value) { text->text = FormatPattern(pattern, value); });
    }

    template <class... Widgets>
    void BindActive(BindableProperty<bool>& property, const Widgets&... widgets) {
        OnChange(property, [widgets...](bool active) { (widgets->SetActive(active), ...); });
    }

    // Shows the widget of the new state and hides the others; a state may have a null one. Any other value changes
    // nothing.
    template <class T>
    void BindState(BindableProperty<T>& property, std::vector<std::pair<T, Handle<RectTransform>>> states) {
        OnChange(property, [states](T value) {
            if (std::ranges::none_of(states, [value](const auto& state) { return state.first == value; })) return;
            for (const auto& [state, widget] : states) {
                if (widget) widget->SetActive(state == value);
            }
        });
    }

    void BindImage(BindableProperty<std::string>& path, Handle<ImageEx> image) {
        OnChange(path, [image](const std::string& value) { image->SetSpritePath(value); });
    }
    void BindImage(BindableProperty<std::shared_ptr<Sprite>>& sprite, Handle<Image> image) {
        OnChange(sprite, [image](const std::shared_ptr<Sprite>& value) { image->sprite = value; });
    }
    void BindGray(BindableProperty<bool>& property, Handle<ImageEx> image) {
        OnChange(property, [image](bool gray) { image->SetGray(gray); });
    }

    // Any field of a widget: BindField(vm.alpha, canvasGroup, &CanvasGroup::alpha).
    template <class T, class Widget, class Field>
    void BindField(BindableProperty<T>& property, const Widget& widget, Field field) {
        OnChange(property, [widget, field](const T& value) { (*widget).*field = value; });
    }

    void BindScale(BindableProperty<float>& property, Handle<RectTransform> rect) {
        OnChange(property, [rect](float scale) { rect->Object().SetLocalScale(Vec3(scale)); });
    }
    void BindAnchoredPosition(BindableProperty<Vec3>& property, Handle<RectTransform> rect) {
        OnChange(property, [rect](Vec3 position) { rect->Object().SetAnchoredPosition(position); });
    }

    // `command` is a member function of the view model, or anything that takes it.
    template <class Command>
    void BindClick(const Handle<Button>& button, Command command) {
        this->KeepWhileBound(button->onClick.Subscribe([this, command] { std::invoke(command, *BindContext()); }));
    }

    // Registers the display; AlertCircleSystem::Update on the path then shows it.
    void BindBadge(Handle<AlertCircle> display, const std::string& path) {
        if (auto* badges = AlertCircleSystem::Instance()) badges->RegisterCallback(path, *display);
        this->WhenUnbound([display] {
            if (auto* badges = AlertCircleSystem::Instance()) badges->UnregisterCallback(*display);
        });
    }

private:
    std::shared_ptr<ViewModelBase> MakeViewModel() const final { return std::make_shared<VM>(); }

    void BindViewModel() final {
        VM* viewModel = BindContext();
        if (!viewModel) throw std::logic_error(this->UIType() + " can only show a " + TypeName<VM>());
        Bind(*viewModel);
    }
};

template <class VM>
using UIPanelOf = UIView<VM, UIBasePanel>;
template <class VM>
using UISubPanelOf = UIView<VM, UISubPanel>;

}  // namespace rr
