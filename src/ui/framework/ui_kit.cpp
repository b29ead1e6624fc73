/*
 * Takes a request to open a screen to its cached panel, to a load already under way or to a new
 * load, then lets the panel's show mode decide where it goes: Normal and HideOther panels into
 * showUIs_, ReverseChange ones onto the stack staUIs_. CloseUI picks its path by the same mode, so
 * showMode must not change while a panel is open. Closing leaves the panel in cacheUIs_ for the
 * next opening. The lists hold handles that may have become empty, hence the tests before use.
 */
#include "ui/framework/ui_kit.h"

#include <ranges>
#include <stdexcept>

#include "assets/builtin_resources.h"
#include "engine/canvas/canvas.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/scene/object_template.h"
#include "ui/framework/panel.h"
#include "ui/framework/ui_settings.h"

namespace rr {
namespace {

constexpr const char* kCoreTemplate = "UICore";

Handle<UIKit> uiCore;

// A copy, because a panel's hooks may open and close others.
std::vector<UIBasePanel*> Existing(const std::vector<Handle<UIBasePanel>>& panels) {
    std::vector<UIBasePanel*> existing;
    for (const auto& panel : panels) {
        if (panel) existing.push_back(panel.get());
    }
    return existing;
}

void ResetPlacement(SceneObject& object) {
    object.SetLocalPosition(Vec3(0));
    object.SetLocalRotation(Quat(1, 0, 0, 0));
    object.SetLocalScale(Vec3(1));
}

[[noreturn]] void RefuseShowMode(const UIBasePanel& panel) {
    throw std::out_of_range(fmt::format("{} has no show mode {}", panel.UIType(), static_cast<int>(panel.showMode)));
}

}  // namespace

RR_REGISTER_PART(UIKit);

void UIKit::OnCreate() {
    // Paths come in here, so uiRegister has to be set before the core is instantiated; ShowUI
    // refuses a type without a path.
    if (const auto& uiRegister = UISettings::Instance().uiRegister) {
        uiRegister(*this);
    } else {
        LogError("UISettings.uiRegister is Null. Please set UISettings.uiRegister before loading UICore");
    }
    canvas->camera = uiCamera;
    canvas->FitToWindow();
}

void UIKit::MatchScreen() {
    const bool landscape =
        UISettings::Instance().uiScreenAdaptationType == UISettings::UIScreenAdaptationType::Landscape;
    canvas->referenceResolution = landscape ? referenceResolutionW : referenceResolutionH;
}

void UIKit::RegisterTemplatePath(const std::string& type, const std::string& path) {
    templatePathDic_.try_emplace(type, path);
}

std::string UIKit::GetTemplatePath(const std::string& type) const {
    const auto found = templatePathDic_.find(type);
    return found == templatePathDic_.end() ? std::string() : found->second;
}

UIBasePanel* UIKit::FindPanel(const std::string& type) const {
    const auto found = cacheUIs_.find(type);
    return found == cacheUIs_.end() ? nullptr : found->second.get();
}

bool UIKit::IsAlive(const std::string& type) const {
    const UIBasePanel* panel = FindPanel(type);
    return panel && panel->IsAlive();
}

std::vector<UIBasePanel*> UIKit::OpenPanels() const {
    std::vector<UIBasePanel*> open;
    for (const auto& [type, panel] : cacheUIs_) {
        if (panel && panel->IsAlive()) open.push_back(panel.get());
    }
    // Sibling indices compare only within one layer, so the layer comes first: a Normal panel with
    // index 5 sorts before a PopUp one with index 0.
    std::ranges::sort(open, {},
                      [](UIBasePanel* panel) { return std::pair(panel->layer, panel->Object().SiblingIndex()); });
    return open;
}

void UIKit::ShowUI(const std::string& type, std::shared_ptr<ViewModelBase> viewModel, OnShown onShown) {
    Opening opening{std::move(viewModel), std::move(onShown)};
    if (const auto waiting = loading_.find(type); waiting != loading_.end()) {
        return waiting->second->push_back(std::move(opening));
    }
    if (cacheUIs_.contains(type)) return Show(FindPanel(type), opening);

    const std::string path = GetTemplatePath(type);
    if (path.empty()) return LogError("Please register the ui of type {} first", type);
    const auto& load = UISettings::Complete().loadObjectFunc;
    // Stored before the load starts, since the loader may answer before it returns. The map alone
    // owns the openings, so after ClearCache a late answer finds wanted expired and is dropped,
    // even if the type has been asked for again meanwhile.
    const std::weak_ptr wanted = loading_[type] = std::make_shared<Openings>(Openings{std::move(opening)});
    load(path, [this, type, wanted](const std::shared_ptr<Asset>& asset) {
        if (!wanted.expired()) OnTemplateLoaded(type, asset.get());
    });
}

void UIKit::OnTemplateLoaded(const std::string& type, const Asset* asset) {
    // Taken out of loading_ first, so that a ShowUI from a panel's hook goes to the cache instead
    // of joining a list already being worked off.
    const Openings openings = std::move(*loading_.extract(type).mapped());
    if (!CachePanel(type, asset)) return;
    // Looked up anew each time, because a hook of the previous opening may have cleared the cache.
    for (const Opening& opening : openings) Show(FindPanel(type), opening);
}

bool UIKit::CachePanel(const std::string& type, const Asset* asset) {
    const auto* original = dynamic_cast<const ObjectTemplate*>(asset);
    if (!original) return false;
    const UIBasePanel* authored = original->Root().Get<UIBasePanel>();
    if (!authored) {
        LogError("There is not any UIBasePanel script on {}", type);
        return false;
    }

    // uiSubRoot must follow the order of UILayer: PopUp takes element 6. A value past the end
    // throws std::out_of_range.
    SceneObject* layerRoot = uiSubRoot.at(static_cast<size_t>(authored->layer)).get();
    SceneObject& copy = UISettings::Complete().instantiateFunc(original->Root(), layerRoot);
    copy.SetName(type);
    ResetPlacement(copy);
    RectOf(copy)->FillParent();
    copy.SetActive(false);
    cacheUIs_[type] = copy.Get<UIBasePanel>();
    return true;
}

void UIKit::Show(UIBasePanel* panel, const Opening& opening) {
    if (panel) {
        if (panel->neverHide && panel->showMode != UIShowMode::Normal) {
            LogError("When choosing 'Never Hide', 'Show Mode' must be 'Normal'!");
        }
        switch (panel->showMode) {
            case UIShowMode::Normal: LoadUIToShowUIs(*panel, opening); break;
            case UIShowMode::ReverseChange: PushUIToStack(*panel, opening); break;
            case UIShowMode::HideOther: EnterUIAndHideOther(*panel, opening); break;
            default: RefuseShowMode(*panel);
        }
    }
    // Runs also when the panel was already open, and with null when the cached panel is gone.
    if (opening.onShown) opening.onShown(panel);
}

bool UIKit::IsListed(UIBasePanel& panel) const { return std::ranges::count(showUIs_, Handle<UIBasePanel>(panel)) > 0; }

void UIKit::LoadUIToShowUIs(UIBasePanel& panel, const Opening& opening) {
    if (IsListed(panel)) return;
    // Listed before Open, so that a hook that closes the panel at once finds it here.
    showUIs_.emplace_back(panel);
    panel.Open(opening.viewModel);
}

void UIKit::PushUIToStack(UIBasePanel& panel, const Opening& opening) {
    // Only the top is hidden: pushing a stack node C onto A, B hides B and leaves A as it was.
    if (panel.isStackNode && !staUIs_.empty() && staUIs_.back()) staUIs_.back()->Hide();
    panel.Open(opening.viewModel);
    staUIs_.emplace_back(panel);
}

void UIKit::EnterUIAndHideOther(UIBasePanel& panel, const Opening& opening) {
    if (IsListed(panel)) return;
    ++hideOtherRef_;
    // The new panel is not listed yet, so it does not hide itself.
    for (UIBasePanel* other : Existing(showUIs_)) {
        if (!other->neverHide) other->Hide();
    }
    for (UIBasePanel* other : Existing(staUIs_)) {
        if (other->IsShown()) other->Hide();
    }
    LoadUIToShowUIs(panel, opening);
}

void UIKit::CloseUI(const std::string& type) {
    UIBasePanel* panel = FindPanel(type);
    if (!panel) return;
    switch (panel->showMode) {
        case UIShowMode::Normal: return ExitUI(*panel);
        case UIShowMode::ReverseChange: return PopUIToStack(*panel);
        case UIShowMode::HideOther: return ExitUIAndDisPlayOther(*panel);
    }
    RefuseShowMode(*panel);
}

void UIKit::ExitUI(UIBasePanel& panel) {
    if (!IsListed(panel)) return;
    panel.Close();
    std::erase(showUIs_, Handle<UIBasePanel>(panel));
}

void UIKit::PopUIToStack(const UIBasePanel& panel) {
    while (!staUIs_.empty()) {
        UIBasePanel* top = staUIs_.back().get();
        // Off the stack before Close, so its hooks see the stack without it. Empty handles drop
        // out here too.
        staUIs_.pop_back();
        if (top) top->Close();
        if (top == &panel) break;
    }
    const std::vector<UIBasePanel*> left = Existing(staUIs_);
    // Goes down from the top to the first stack node. With A (a node) and B left, B resumes if
    // hidden, then A, and nothing under A.
    for (UIBasePanel* below : left | std::views::reverse) {
        if (!below->IsShown()) below->Resume();
        if (below->isStackNode) break;
    }
}

void UIKit::ExitUIAndDisPlayOther(UIBasePanel& panel) {
    if (!IsListed(panel)) return;
    ExitUI(panel);
    if (--hideOtherRef_ < 0) LogError("隐藏其他窗口的引用计数为负数！！！！{}", hideOtherRef_);
    // With two HideOther panels open, closing one leaves 1 and resumes nothing; closing the second
    // reaches 0 and goes on.
    if (hideOtherRef_ > 0) return;

    hideOtherRef_ = 0;
    for (UIBasePanel* other : Existing(showUIs_)) {
        if (!other->neverHide) other->Resume();
    }
    // Only the top resumes here; PopUIToStack resumes lower ones when it gets down to them.
    if (!staUIs_.empty() && staUIs_.back() && !staUIs_.back()->IsShown()) staUIs_.back()->Resume();
}

void UIKit::CloseAll(bool clearCache) {
    for (const UIBasePanel* panel : Existing(showUIs_)) CloseUI(panel->UIType());
    // Closing the bottom panel takes those above it along, so A, B, C all go at i = 0; further
    // turns serve to get past empty handles.
    for (size_t i = 0; i < staUIs_.size(); ++i) {
        if (staUIs_[i]) CloseUI(staUIs_[i]->UIType());
    }
    if (clearCache) ClearCache();
}

void UIKit::ClearCache() {
    while (!cacheUIs_.empty()) {
        // Out of the map before Destroy, so a hook that looks for this panel no longer finds it.
        const auto entry = cacheUIs_.extract(cacheUIs_.begin());
        if (entry.mapped()) entry.mapped()->Destroy();
    }
    // Expires the weak pointers that running loads hold.
    loading_.clear();
    showUIs_.clear();
    staUIs_.clear();
    hideOtherRef_ = 0;
}

UIKit* UIFactory::CreateUIKit() {
    if (uiCore) return uiCore.get();
    const auto core = LoadBuiltin<ObjectTemplate>(kCoreTemplate);
    if (!core) return nullptr;

    SceneObject& object = core->Instantiate();
    if (UISettings::Instance().dontDestroyOnLoad) object.KeepAcrossSceneLoads();
    object.SetName(kCoreTemplate);
    ResetPlacement(object);
    uiCore = object.Get<UIKit>();
    return uiCore.get();
}

void UIFactory::DestroyUIKit() {
    if (uiCore) {
        // The panels close while the kit that their hooks may call still exists.
        uiCore->ClearCache();
        uiCore->Object().Destroy();
    }
    uiCore.Reset();
}

}  // namespace rr
