/*
 * Keeps sub panels in step with a view model through two levels of subscription: the view model
 * announces lists, which each get an entry in subPanelObjects_, and each list announces its view
 * models, which open or destroy one panel apiece. What is already listed goes through the same
 * handlers as what comes later.
 */
#include "ui/framework/sub_panel_container.h"

#include "engine/core/log.h"
#include "ui/framework/panel.h"
#include "ui/framework/ui_settings.h"

namespace rr {

std::string SubPanelBindObject::Key() const { return ViewModelBase::KeyOf(subPanel->ViewModelTypeName(), tag); }

SceneObject* SubPanelBindObject::AttachNode(const UIBasePanel& panel) const {
    return attachNodePath ? panel.Object().Find(*attachNodePath) : subPanel->Object().Parent();
}

void SubPanelContainer::Mirror(const std::shared_ptr<ViewModelBase>& viewModel) {
    // A null view model has to get past this test: an expired mirrored_ also locks to null, and
    // the panels of the old view model would stay.
    if (viewModel && viewModel == mirrored_.lock()) return;
    mirrored_ = viewModel;
    listAdded_.Reset();
    listRemoved_.Reset();
    while (!subPanelObjects_.empty()) OnRemoveSubViewModelList(subPanelObjects_.begin()->first);
    if (!viewModel) return;

    listAdded_ = viewModel->onAddSubViewModelList_.Subscribe(
        [this](const std::string& key, auto& viewModels) { OnAddSubViewModelList(key, viewModels); });
    listRemoved_ = viewModel->onRemoveSubViewModelList_.Subscribe(
        [this](const std::string& key) { OnRemoveSubViewModelList(key); });
    // The count is fixed beforehand because opening a sub panel may add a list; listAdded_ already
    // delivers that one.
    for (size_t i = 0, count = viewModel->subViewModels_.size(); i < count; ++i) {
        OnAddSubViewModelList(viewModel->subViewModels_[i].key, viewModel->subViewModels_[i].list);
    }
}

void SubPanelContainer::OnAddSubViewModelList(const std::string& key, ViewModelBase::SubViewModelList& viewModels) {
    const auto binding = std::ranges::find(parentPanel_.subPanels, key, &SubPanelBindObject::Key);
    if (binding == parentPanel_.subPanels.end()) return LogError("Could not find SubPanel whose key is {}", key);

    SubPanelList& list = subPanelObjects_[key];
    // Points into the panel's subPanels, so that vector must not change while the list is shown.
    // The callbacks below hold &list, which std::map keeps in place.
    list.binding = &*binding;
    list.added = viewModels.AddCallback.Subscribe(
        [this, &list](const auto& viewModel, int index) { OnAddSubViewModel(list, viewModel, index); });
    list.removed = viewModels.RemoveCallback.Subscribe(
        [&list](const auto& viewModel, int) { OnRemoveSubViewModel(list, viewModel.get()); });

    int index = 0;
    // Runs over a copy, since a panel that opens may change the list.
    for (const auto& viewModel : std::vector(viewModels.begin(), viewModels.end())) {
        OnAddSubViewModel(list, viewModel, index++);
    }
}

void SubPanelContainer::OnRemoveSubViewModelList(const std::string& key) {
    // Extracting leaves the list at its address, which its callbacks still hold, while its panels
    // go.
    const auto entry = subPanelObjects_.extract(key);
    if (!entry) return;
    SubPanelList& list = entry.mapped();
    while (!list.subViews.empty()) OnRemoveSubViewModel(list, list.subViews.back().viewModel);
}

void SubPanelContainer::OnAddSubViewModel(SubPanelList& list, const std::shared_ptr<ViewModelBase>& viewModel,
                                          int index) {
    const SubPanelBindObject& binding = *list.binding;
    SceneObject& copy =
        UISettings::Complete().instantiateFunc(binding.subPanel->Object(), binding.AttachNode(parentPanel_));
    UISubPanel& panel = *copy.Get<UISubPanel>();
    list.subViews.push_back({viewModel.get(), panel});
    // Set before Open, so that OnEnter can already read them.
    panel.parent_ = parentPanel_;
    panel.index_ = index;
    panel.key_ = viewModel->GetKey();
    panel.Open(viewModel);
}

void SubPanelContainer::OnRemoveSubViewModel(SubPanelList& list, const ViewModelBase* viewModel) {
    const auto found = std::ranges::find(list.subViews, viewModel, &SubView::viewModel);
    if (found == list.subViews.end()) return;
    // The entry goes before Destroy, whose hooks may come back to this list.
    const Handle<UISubPanel> panel = found->panel;
    list.subViews.erase(found);
    if (panel) panel->Destroy();
}

}  // namespace rr
