// Rules for screens. That a template has the widgets its view needs is proved by decoding it; these see to the rest.
#include <set>

#include "content/tables/table_check.h"
#include "engine/scene/object_template.h"
#include "tables/localization_helper.h"
#include "tables/rows/language_rows.h"
#include "ui/framework/panel.h"
#include "ui/framework/ui_register.h"

namespace rr {
namespace {

// Two rules over the built screens: one goes from the files to what they contain, the other from
// the registered views to their files. The first loads each object template and walks its tree
// from the root down, checking the sub panels of a panel and the language row of a label on the
// way. The second looks up the template of each registered view and compares the panel on its root
// with the view's type. Both report against the source file, so the error leads to what was
// edited.
constexpr std::string_view kScreensFolder = "screens/";

void CheckSubPanels(BuiltContent& content, const BuiltAsset& file, const UIBasePanel& panel) {
    // The set lives for one panel, so two panels may use the same key.
    std::set<std::string> keys;
    for (const SubPanelBindObject& binding : panel.subPanels) {
        // The three tests below do not exclude each other, and one binding can fail them all.
        const auto refuse = [&](std::string_view fault) {
            content.Error(file.source, panel.Object().Path(), fmt::format("the sub panel {} {}", binding.Key(), fault));
        };
        if (!keys.insert(binding.Key()).second) refuse("is bound twice");
        if (!binding.AttachNode(panel)) refuse("has no node to attach to");
        if (binding.subPanel->Object().IsActive()) refuse("must be inactive");
    }
}

void CheckObject(TableCheck& check, const BuiltAsset& file, const SceneObject& object) {
    if (const auto* panel = object.Get<UIBasePanel>()) CheckSubPanels(check.Content(), file, *panel);
    const auto* label = object.Get<LocalizationHelper>();
    // A negative id means that the label takes no text from the table. Zero is an id like others
    // and is looked up.
    if (label && label->languageExcelID >= 0 && !ExcelLanguage::Find(label->languageExcelID)) {
        check.Content().Error(file.source, object.Path(),
                              fmt::format("Language has no row {}", label->languageExcelID));
    }
    // Inactive children are visited as well, since nothing here asks for their state.
    for (const auto& child : object.Children()) CheckObject(check, file, *child);
}

void TemplatesHaveTheirTextsAndSubPanels(TableCheck& check) {
    for (const BuiltAsset& file : check.Content().Assets()) {
        if (file.type != TypeName<ObjectTemplate>()) continue;
        // A template that does not load is passed over here, as there is no tree to walk.
        if (const auto original = check.Content().Load<ObjectTemplate>(file.path)) {
            CheckObject(check, file, original->Root());
        }
    }
}
RR_REGISTER_TABLE_RULE(TemplatesHaveTheirTextsAndSubPanels);

void RegisteredViewsHaveTemplates(TableCheck& check) {
    BuiltContent& content = check.Content();
    const auto isScreen = [](const BuiltAsset& file) { return file.source.starts_with(kScreensFolder); };
    // Content without a single source under the screens folder is left alone; otherwise each
    // registered view would be reported as missing.
    if (std::ranges::none_of(content.Assets(), isScreen)) return;

    for (const auto& [type, view] : RegisteredViews::All()) {
        const auto original = content.Load<ObjectTemplate>(view.templatePath);
        // The panel is null when the template did not load, and also when its root carries no
        // panel. Both end in the error below.
        const UIBasePanel* panel = original ? original->Root().Get<UIBasePanel>() : nullptr;
        if (panel && panel->UIType() == type) continue;
        // With a loaded template the error names its source file. Without one there is no file to
        // name, and the screens folder stands in its place.
        content.Error(original ? content.Find(view.templatePath)->source : std::string(kScreensFolder), "",
                      fmt::format("the root of {} must carry {}", view.templatePath, type));
    }
}
RR_REGISTER_TABLE_RULE(RegisteredViewsHaveTemplates);

}  // namespace
}  // namespace rr
