/*
 * Walks the JSON of an object template and rewrites each value found under the key
 * "LocalizationHelper" in place. Such a part is first made an object, then given its list of
 * entries, and then filled with texts, which relies on that list being there. The Language table
 * is read through the Import when the first row id is looked up, so its files become inputs of
 * just those templates that need them.
 */
#include "content/importers/localized_widgets.h"

#include <map>
#include <optional>

#include "engine/core/fields.h"
#include "tables/csv.h"
#include "tables/localization_helper.h"
#include "tables/rows/language_rows.h"
#include "tables/table_registry.h"

namespace rr {
namespace {

constexpr std::string_view kPartName = "LocalizationHelper";
constexpr std::string_view kOwnObject = ".";

// The Language table as the content has it; the first row of an id counts, as in the game.
class LanguageRows {
public:
    explicit LanguageRows(Import& import) : import_(import) {}

    // The pointer leads into `rows_`, which does not change after the first read, so it is good as
    // long as this object.
    const ExcelLanguage* Find(int id) {
        if (!rows_) Read();
        const auto found = rows_->find(id);
        return found == rows_->end() ? nullptr : &found->second;
    }

private:
    void Read() {
        // Done before reading, so that a table without rows counts as read and is not read again.
        rows_.emplace();
        const Table& table = *FindTable(ExcelLanguage::kTableName);
        for (const std::string_view name : table.files) {
            const std::string file = fmt::format("tables/{}", name);
            // The table may be spread over several files, and one that is missing is passed over.
            if (!import_.Exists(file)) continue;
            for (const CsvLine& line : DataLines(import_.Read(file))) {
                ExcelLanguage row;
                // try_emplace leaves an earlier row alone: when two files have id 7, the one
                // listed first in `table.files` wins. A line that ReadLine refuses is skipped.
                if (table.ReadLine(line.text, &row)) rows_->try_emplace(row.id, std::move(row));
            }
        }
    }

    Import& import_;
    std::optional<std::map<int, ExcelLanguage>> rows_;
};

// Any language but English gets the Chinese text.
std::string TextIn(const ExcelLanguage& row, DeviceLanguage language) {
    return language == DeviceLanguage::English ? row.english : row.chinese;
}

// One entry for each language, in their order; a list of another length starts afresh with empty texts.
void BringEntriesInLine(Json& part) {
    constexpr auto& languages = LocalizationHelper::DefaultSystemLanguages;
    Json* entries = part.Find("localizationDatas");
    if (!entries || !entries->IsArray() || entries->AsArray().size() != std::size(languages)) {
        Json::Array fresh;
        for (const DeviceLanguage language : languages) {
            fresh.push_back(Json::Object{{"language", std::string(EnumName(language))}, {"strData", ""}});
        }
        part["localizationDatas"] = std::move(fresh);
    } else {
        for (size_t i = 0; i < std::size(languages); ++i) {
            // In a list of the right length the languages are set by position, and the texts stay
            // with their positions.
            entries->AsArray()[i]["language"] = std::string(EnumName(languages[i]));
        }
    }
    if (!part.Find("uiObject")) part["uiObject"] = std::string(kOwnObject);
}

// As writing the row id in the editor: each language's first entry takes the row's text in that language.
void TakeTexts(Json& part, LanguageRows& rows) {
    const Json* id = part.Find(LocalizationHelper::kMainField);
    const ExcelLanguage* row = id && id->IsInt() ? rows.Find(static_cast<int>(id->AsInt())) : nullptr;
    // Without a whole-number id, or without a row for it, the texts stay as they were written.
    if (!row) return;
    for (const DeviceLanguage language : LocalizationHelper::DefaultSystemLanguages) {
        for (Json& entry : part["localizationDatas"].AsArray()) {
            if (entry["language"] != Json(std::string(EnumName(language)))) continue;
            entry["strData"] = TextIn(*row, language);
            break;
        }
    }
}

void Localize(Json& part, LanguageRows& rows) {
    // A bare number is short for an object with the row id as its one member.
    if (part.IsNumber()) part = Json::Object{{std::string(LocalizationHelper::kMainField), part}};
    if (!part.IsObject()) return;  // null takes the part away
    BringEntriesInLine(part);
    TakeTexts(part, rows);
}

void Walk(Json& json, LanguageRows& rows) {
    if (json.IsArray()) {
        for (Json& item : json.AsArray()) Walk(item, rows);
    } else if (json.IsObject()) {
        for (auto& [key, value] : json.AsObject()) {
            // The key is matched at any depth. What lies inside a localized part is not walked
            // further.
            if (key == kPartName) {
                Localize(value, rows);
            } else {
                Walk(value, rows);
            }
        }
    }
}

}  // namespace

void LocalizeWidgets(Json& objectTemplate, Import& import) {
    LanguageRows rows(import);
    Walk(objectTemplate, rows);
}

}  // namespace rr
