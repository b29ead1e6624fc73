#pragma once

#include <map>
#include <span>
#include <string>
#include <vector>

#include "engine/canvas/widgets/graphic.h"
#include "tables/localization_manager.h"

namespace rr {

// Shows an authored text or picture for the current language in a label or an image, and follows the language as it
// changes. A widget that has no entry for the language keeps what it shows. A template may name a row of the Language
// table, "LocalizationHelper": 40201: the content build then points the part at its own object's label and writes that
// row's texts into its entries, as the editor would.
class LocalizationHelper : public Part {
public:
    // The languages that authored entries are for, in the order of the entries.
    static constexpr DeviceLanguage DefaultSystemLanguages[] = {DeviceLanguage::ChineseSimplified,
                                                                DeviceLanguage::English};

    struct LocalizationData {
        DeviceLanguage language = DeviceLanguage::None;
        std::string strData;  // a text, in which \t and \n are escapes, or a sprite's project path
        RR_FIELDS(language, strData)
    };

    static constexpr std::string_view kMainField = "languageExcelID";

    Handle<Graphic> uiObject;                         // nothing is shown without it
    std::vector<LocalizationData> localizationDatas;  // the first entry of a language counts
    int languageExcelID = -1;
    RR_FIELDS(uiObject, localizationDatas, languageExcelID)

    void RefreshLocalization();

    // Both change the entries, and neither the display. The row's texts go only to the languages the widget took up
    // when it was created, so one that drives nothing keeps its texts. SetData takes one text for each entry, or
    // nothing.
    void SetLanguageExcelID(int id);
    bool SetData(std::span<const std::string> texts);

private:
    void OnCreate() override;
    void OnDestroy() override;
    LocalizationData* DataFor(DeviceLanguage language);

    // Each language's first entry, taken up at creation: its index in localizationDatas.
    std::map<DeviceLanguage, size_t> runtimeLocalizationDatas_;
};

}  // namespace rr
