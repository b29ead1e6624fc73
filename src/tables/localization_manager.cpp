/*
 * Holds the current language, resolves text ids to a column of the Language rows and has the
 * registered widgets redraw when the language is set. The language lives outside the manager, so
 * the static lookups work without an instance. FindText hands out pointers into the rows; the
 * public lookups return copies, and the one for systems first asks whether the tables may be read.
 */
#include "tables/localization_manager.h"

#include <algorithm>

#include "tables/excel_system.h"
#include "tables/localization_helper.h"
#include "tables/rows/language_rows.h"

namespace rr {
namespace {

DeviceLanguage languageType = DeviceLanguage::None;

const std::string* FindText(int id, DeviceLanguage language) {
    const ExcelLanguage* row = ExcelLanguage::Find(id);
    if (row && language == DeviceLanguage::English) return &row->english;
    if (row && language == DeviceLanguage::ChineseSimplified) return &row->chinese;
    return nullptr;
}

}  // namespace

DeviceLanguage LocalizationManager::CurrentLanguageType() { return languageType; }

std::optional<std::string> LocalizationManager::TryGetTextInUI(int id, DeviceLanguage language) {
    const std::string* text = FindText(id, language);
    return text ? std::optional(*text) : std::nullopt;
}

std::optional<FixedText128> LocalizationManager::TryGetTextInECS(int id) {
    if (!ExcelSharedDatas::Instance().IsValid()) return std::nullopt;
    const std::string* text = FindText(id, languageType);
    return text ? std::optional(FixedText128(*text)) : std::nullopt;
}

void LocalizationManager::SetLanguate(DeviceLanguage language) {
    // Must precede the loop, because RefreshLocalization reads the language back through
    // CurrentLanguageType.
    languageType = language;
    // A refresh may register or remove widgets; those listed now are the ones refreshed.
    const std::vector<Handle<LocalizationHelper>> helpers = allLocalizationHelper;
    for (const Handle<LocalizationHelper>& helper : helpers) {
        if (helper) helper->RefreshLocalization();
    }
}

void LocalizationManager::AddLocalizationHelper(LocalizationHelper& helper) {
    allLocalizationHelper.emplace_back(helper);
}

void LocalizationManager::RemoveLocalizationHelper(const LocalizationHelper& helper) {
    const auto found =
        std::ranges::find_if(allLocalizationHelper, [&](const auto& listed) { return listed.get() == &helper; });
    // erase keeps the others in their order of registration. A helper that never registered is not
    // found, and nothing changes.
    if (found != allLocalizationHelper.end()) allLocalizationHelper.erase(found);
}

LocalizationManager::~LocalizationManager() {
    // If another manager has entered since, entered_ points to that one and must stay.
    if (entered_ == this) entered_ = nullptr;
}

void LocalizationManager::OnEnter() {
    entered_ = this;
    // Each entry sets the language anew, without refreshing the widgets already listed.
    languageType = DeviceLanguage::ChineseSimplified;
}

void LocalizationManager::OnExit() {
    if (entered_ == this) entered_ = nullptr;
}

}  // namespace rr
