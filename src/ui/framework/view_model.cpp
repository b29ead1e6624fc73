/*
 * Files sub view models in lists keyed by type and tag, and signals when a list is created or
 * dropped.
 */
#include "ui/framework/view_model.h"

#include <fmt/core.h>

namespace rr {

std::string ViewModelBase::KeyOf(std::string_view typeName, std::string_view tag) {
    return fmt::format("{}:{}", typeName, tag);
}

ViewModelBase::SubViewModelList* ViewModelBase::FindList(std::string_view key) {
    const auto found = std::ranges::find(subViewModels_, key, &KeyedList::key);
    return found == subViewModels_.end() ? nullptr : &found->list;
}

void ViewModelBase::Adopt(std::string key, const std::shared_ptr<ViewModelBase>& sub) {
    // Parent and key are set before Add, so whatever reacts to the new element finds them in
    // place.
    sub->parent_ = self_;
    sub->key_ = std::move(key);
    SubViewModelList* list = FindList(sub->key_);
    if (!list) {
        // Appending to a deque leaves earlier lists at their address, so references given out by
        // the signal stay valid.
        list = &subViewModels_.emplace_back(KeyedList{.key = sub->key_}).list;
        onAddSubViewModelList_.Emit(sub->key_, *list);
    }
    list->Add(sub);
}

void ViewModelBase::RemoveSubViewModel(std::shared_ptr<ViewModelBase> sub) {
    if (SubViewModelList* list = sub ? FindList(sub->key_) : nullptr) list->Remove(sub);
}

void ViewModelBase::OnDestroySceneObject() {
    // By index, since a list appended by a handler would invalidate deque iterators.
    for (size_t i = 0; i < subViewModels_.size(); ++i) {
        subViewModels_[i].list.Clear();
        onRemoveSubViewModelList_.Emit(subViewModels_[i].key);
    }
    subViewModels_.clear();
}

}  // namespace rr
