// The state and the commands of a screen, or of one repeated element of it. A view model knows nothing of widgets: it
// keeps its state in bindable containers, and its repeated children in lists filed by type and tag, which the panel
// that is bound to it turns into sub panels.
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/type_name.h"
#include "ui/framework/bindable.h"

namespace rr {

class ViewModelBase : public std::enable_shared_from_this<ViewModelBase> {
public:
    using SubViewModelList = ObservableList<std::shared_ptr<ViewModelBase>>;

    ViewModelBase() = default;
    ViewModelBase(const ViewModelBase&) = delete;
    ViewModelBase& operator=(const ViewModelBase&) = delete;
    virtual ~ViewModelBase() { *self_ = nullptr; }

    // After the panel has bound its widgets, so this is where opening values are set.
    virtual void OnEnterGUI() {}
    virtual void OnExitGUI() {}
    // Every frame while the panel is active.
    virtual void OnUpdate() {}

    // "UIPopupTipItemViewModel:TipItem"; empty for a top view model.
    const std::string& GetKey() const { return key_; }
    static std::string KeyOf(std::string_view typeName, std::string_view tag);

    // Null when it has none of that type.
    template <class T>
    T* Parent() const {
        return parent_ ? dynamic_cast<T*>(*parent_) : nullptr;
    }

    // The sub panel exists and has been entered when this returns: fill the bindable fields afterwards, and give the
    // constructor whatever entering needs.
    template <class T, class... Args>
    std::shared_ptr<T> AddSubViewModel(std::string_view tag = {}, Args&&... args) {
        const auto sub = std::make_shared<T>(std::forward<Args>(args)...);
        Adopt(KeyOf(TypeName<T>(), tag), sub);
        return sub;
    }

    // Null, or one that is not listed, is ignored.
    void RemoveSubViewModel(std::shared_ptr<ViewModelBase> sub);

    template <class T>
    void ClearSubViewModel(std::string_view tag) {
        if (SubViewModelList* list = ListOf<T>(tag)) list->Clear();
    }

    template <class T>
    int GetSubViewModelCount(std::string_view tag) {
        const SubViewModelList* list = ListOf<T>(tag);
        return list ? list->Count() : 0;
    }

    // Null when there is none.
    template <class T>
    std::shared_ptr<T> GetSubViewModelByIndex(std::string_view tag, int index) {
        if (index < 0 || index >= GetSubViewModelCount<T>(tag)) return nullptr;
        return std::static_pointer_cast<T>(ListOf<T>(tag)->Get(index));
    }

    // A copy, so the list may change while it is walked.
    template <class T>
    std::vector<std::shared_ptr<T>> SubViewModels(std::string_view tag) {
        std::vector<std::shared_ptr<T>> subs;
        if (const SubViewModelList* list = ListOf<T>(tag)) {
            for (const auto& sub : *list) subs.push_back(std::static_pointer_cast<T>(sub));
        }
        return subs;
    }

    // Clears every list and forgets it.
    void OnDestroySceneObject();

    // Wraps a callback so that it does nothing once this view model has gone.
    template <class Fn>
    auto Weak(Fn fn) const {
        return [self = self_, fn = std::move(fn)](auto&&... args) mutable {
            if (*self) fn(std::forward<decltype(args)>(args)...);
        };
    }

private:
    friend class SubPanelContainer;

    struct KeyedList {
        std::string key;
        SubViewModelList list;
    };

    template <class T>
    SubViewModelList* ListOf(std::string_view tag) {
        return FindList(KeyOf(TypeName<T>(), tag));
    }
    SubViewModelList* FindList(std::string_view key);
    void Adopt(std::string key, const std::shared_ptr<ViewModelBase>& sub);

    Signal<const std::string&, SubViewModelList&> onAddSubViewModelList_;
    Signal<const std::string&> onRemoveSubViewModelList_;
    std::deque<KeyedList> subViewModels_;
    std::string key_;
    std::shared_ptr<ViewModelBase*> self_ = std::make_shared<ViewModelBase*>(this);  // holds null once it has gone
    std::shared_ptr<ViewModelBase*> parent_;
};

}  // namespace rr
