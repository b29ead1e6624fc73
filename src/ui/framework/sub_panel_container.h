// Mirrors the lists of a panel's view model: one copy of a template for each sub view model, for as long as it is
// listed.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/fields.h"
#include "engine/scene/handle.h"
#include "ui/framework/view_model.h"

namespace rr {

class SceneObject;
class UIBasePanel;
class UISubPanel;

// Says which template shows the sub view models of one tag: {"tag": "TipItem", "subPanel": "tipItem"}.
struct SubPanelBindObject {
    std::string tag;
    Required<UISubPanel> subPanel;              // an inactive object inside the panel
    std::optional<std::string> attachNodePath;  // from the panel's root; without one, copies go beside the template
    RR_FIELDS(tag, subPanel, attachNodePath)

    // The key of the view models it shows; their type is the one that the template's view takes.
    std::string Key() const;
    SceneObject* AttachNode(const UIBasePanel& panel) const;
};

class SubPanelContainer {
public:
    explicit SubPanelContainer(UIBasePanel& parentPanel) : parentPanel_(parentPanel) {}

    // Shows what the view model lists now and follows it from then on, also while the panel is closed. The sub panels
    // of any other view model go.
    void Mirror(const std::shared_ptr<ViewModelBase>& viewModel);

private:
    struct SubView {
        const ViewModelBase* viewModel = nullptr;
        Handle<UISubPanel> panel;
    };
    struct SubPanelList {
        const SubPanelBindObject* binding = nullptr;
        std::vector<SubView> subViews;
        Subscription added, removed;
    };

    void OnAddSubViewModelList(const std::string& key, ViewModelBase::SubViewModelList& viewModels);
    void OnRemoveSubViewModelList(const std::string& key);
    void OnAddSubViewModel(SubPanelList& list, const std::shared_ptr<ViewModelBase>& viewModel, int index);
    static void OnRemoveSubViewModel(SubPanelList& list, const ViewModelBase* viewModel);

    UIBasePanel& parentPanel_;
    std::weak_ptr<ViewModelBase> mirrored_;
    Subscription listAdded_, listRemoved_;
    std::map<std::string, SubPanelList> subPanelObjects_;
};

}  // namespace rr
