/*
 * Keeps one label or image showing the entry for the current language. OnCreate registers the
 * widget with the manager, maps languages to entries and draws once; from then on the manager
 * calls RefreshLocalization when the language is set. Entries keep their escapes, which are
 * resolved only on the way to a label.
 */
#include "tables/localization_helper.h"

#include "assets/asset_adapter.h"
#include "engine/canvas/widgets/image.h"
#include "engine/canvas/widgets/text.h"
#include "engine/core/log.h"
#include "engine/scene/scene_object.h"

namespace rr {
namespace {

RR_REGISTER_PART(LocalizationHelper);

std::string Unescape(std::string text) {
    constexpr std::pair<std::string_view, std::string_view> kEscapes[] = {{"\\t", "\t"}, {"\\n", "\n"}, {"\\r", ""}};
    for (const auto& [escape, meaning] : kEscapes) {
        // The search resumes behind the inserted text, or at the same place when \r was removed.
        // An authored A\r\nB first has its \n turned into a line break, then loses the \r, and
        // shows A and B on two lines.
        for (size_t at = text.find(escape); at != text.npos; at = text.find(escape, at + meaning.size())) {
            text.replace(at, escape.size(), meaning);
        }
    }
    return text;
}

}  // namespace

void LocalizationHelper::OnCreate() {
    if (!uiObject) return LogError("[LocalizationHelper.Boot] uiObject is null!");
    if (LocalizationManager* manager = LocalizationManager::Instance()) manager->AddLocalizationHelper(*this);
    // try_emplace leaves an existing key alone, so of two English entries at 0 and 1, index 0
    // stays.
    for (size_t i = 0; i < localizationDatas.size(); ++i)
        runtimeLocalizationDatas_.try_emplace(localizationDatas[i].language, i);
    RefreshLocalization();
}

void LocalizationHelper::OnDestroy() {
    if (LocalizationManager* manager = LocalizationManager::Instance()) manager->RemoveLocalizationHelper(*this);
}

void LocalizationHelper::RefreshLocalization() {
    const LocalizationData* data = DataFor(LocalizationManager::CurrentLanguageType());
    if (!data) return;

    if (auto* label = dynamic_cast<Text*>(uiObject.get())) {
        label->text = Unescape(data->strData);
    } else if (auto* image = dynamic_cast<Image*>(uiObject.get())) {
        AssetAdapter::LoadAsync<Sprite>(data->strData, image->Weak([image](std::shared_ptr<Sprite> sprite) {
            if (sprite) image->sprite = std::move(sprite);
        }));
    }
}

void LocalizationHelper::SetLanguageExcelID(int id) {
    languageExcelID = id;
    for (const DeviceLanguage language : DefaultSystemLanguages) {
        const auto text = LocalizationManager::TryGetTextInUI(id, language);
        if (LocalizationData* data = DataFor(language); data && text) data->strData = *text;
    }
}

bool LocalizationHelper::SetData(std::span<const std::string> texts) {
    // Checked before the first write, so a mismatch leaves the entries as they were. Texts go by
    // position, not by language.
    if (texts.size() != localizationDatas.size()) return false;
    for (size_t i = 0; i < texts.size(); ++i) localizationDatas[i].strData = texts[i];
    return true;
}

LocalizationHelper::LocalizationData* LocalizationHelper::DataFor(DeviceLanguage language) {
    const auto found = runtimeLocalizationDatas_.find(language);
    // The vector is public and may have shrunk since creation, so the stored index is checked
    // against its present size.
    if (found == runtimeLocalizationDatas_.end() || found->second >= localizationDatas.size()) return nullptr;
    return &localizationDatas[found->second];
}

}  // namespace rr
