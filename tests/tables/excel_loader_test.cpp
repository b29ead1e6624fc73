/*
 * Drives ExcelLoader::LoadAll through the request callback that it is given. The loader first asks
 * for the index, then for the files of the tables listed there, and is done once these are
 * answered. The fixture stores each answer function under its path, so a test chooses when and
 * with what a request is answered; the tests without stored index requests answer from inside the
 * callback.
 */
#include "tables/excel_loader.h"

#include <gmock/gmock.h>

#include "assets/text_asset.h"
#include "support/test_tables.h"
#include "tables/excel_index_config.h"
#include "tables/rows/language_rows.h"
#include "tables/rows/sound_rows.h"
#include "tables/table_registry.h"

namespace rr {
namespace {

using namespace testing;

std::shared_ptr<Asset> Text(std::string bytes) {
    auto text = std::make_shared<TextAsset>();
    text->bytes = std::move(bytes);
    return text;
}

std::shared_ptr<Asset> Index(std::vector<ExcelIndexConfig::ExcelClass> classes) {
    auto index = std::make_shared<ExcelIndexConfig>();
    index->classes = std::move(classes);
    return index;
}

// Holds each request until the test answers it.
class ExcelLoading : public Test {
protected:
    // A path that was never requested makes at() throw, so answering also checks that the loader
    // asked for the file.
    void Answer(std::string_view file, std::shared_ptr<Asset> asset) { requests.at(ExcelPath(file))(std::move(asset)); }

    TestTables tables;
    LogCapture log;
    // Must stay declared before `loader`, whose initializer already writes the request for the
    // index into it.
    std::map<std::string, ExcelLoader::Answer> requests;
    std::shared_ptr<ExcelLoader> loader = ExcelLoader::LoadAll(
        [this](const std::string& path, ExcelLoader::Answer answer) { requests[path] = std::move(answer); });
};

TEST_F(ExcelLoading, FilesAreReadInListOrderAndBadOnesAreOnlyLogged) {
    Answer("ExcelIndex.asset", Index({{"Language", 1}, {"Skill", 2 | 4}, {"Weather", 1}}));
    // The index itself and five language files. Skill, whose number lacks bit 1, asks for nothing
    // and logs nothing; Weather has no known files and only logs.
    EXPECT_THAT(requests, SizeIs(1 + 5));

    // Answered first but read after language_cha.csv, which is answered last. So ID 3 belongs to
    // "first", and the row here is the duplicate: row 3, counting the header as row 1.
    Answer("Language/language_item.csv", Text("id\r\n1,third\r\n3,duplicate"));
    Answer("Language/language_ui.csv", nullptr);
    Answer("Language/language_skill.csv", Text(""));
    Answer("Language/language_level.csv", Text("id\r\n2,second"));
    EXPECT_FALSE(loader->IsDone());
    Answer("Language/language_cha.csv", Text("id\r\n3,first"));
    EXPECT_TRUE(loader->IsDone());

    const auto english = [](const char* text) { return Field(&ExcelLanguage::english, text); };
    EXPECT_THAT(ExcelLanguage::Rows(), ElementsAre(english("first"), english("second"), english("third")));
    // The empty file precedes the failed one although it was answered later: these errors follow
    // the list too.
    EXPECT_THAT(log.Errors(), ElementsAre("Can not find file names of Weather",
                                          "Excel Assets/Bundles/Excels/Language/language_skill.csv is empty!",
                                          "Assets/Bundles/Excels/Language/language_ui.csv加载失败",
                                          HasSubstr("language_item.csv, row 3")));
}

// Each listing of a table empties it and asks for its files, so a table listed twice reads its rows twice over.
TEST(ExcelLoadingTwice, ATableListedTwiceInTheIndexFindsItsKeysTaken) {
    const TestTables tables;
    const LogCapture log;
    std::vector<ExcelLoader::Answer> files;
    const auto loader = ExcelLoader::LoadAll([&](const std::string& path, ExcelLoader::Answer answer) {
        // A vector keeps both requests for the one path, where a map by path would keep just the
        // last. The index is answered at once, so both are there when LoadAll returns.
        path.ends_with(".asset") ? answer(Index({{"SoundList", 1}, {"SoundList", 1}})) : files.push_back(answer);
    });
    ASSERT_THAT(files, SizeIs(2));
    for (const auto& answer : files) answer(Text("id\r\n7"));

    EXPECT_TRUE(loader->IsDone());
    EXPECT_THAT(ExcelSoundList::Rows(), SizeIs(1));
    EXPECT_THAT(log.Errors(), ElementsAre(HasSubstr("sound_list.csv, row 2: the key is already taken")));
}

TEST_F(ExcelLoading, WithoutTheIndexTheLoadNeverEnds) {
    Answer("ExcelIndex.asset", nullptr);
    EXPECT_FALSE(loader->IsDone());
    EXPECT_THAT(log.Errors(), ElementsAre("ExcelIndex.asset加载失败"));
}

TEST_F(ExcelLoading, AnAbandonedLoadIgnoresLateAnswers) {
    Answer("ExcelIndex.asset", Index({{"SoundList", 1}}));
    // The stored answer functions outlive the loader. On a live load the null below would be
    // logged as a failure.
    loader.reset();
    Answer("Sound/sound_list.csv", nullptr);
    EXPECT_THAT(log.Errors(), IsEmpty());
}

TEST_F(ExcelLoading, AssetsAlreadyInMemoryEndTheLoadAtOnce) {
    // Answers arrive while LoadAll is still running, so the load has to be able to finish before
    // its caller holds the loader.
    const auto inMemory = [](const std::string& path, const ExcelLoader::Answer& answer) {
        answer(path.ends_with(".asset") ? Index({{"Language", 1}}) : Text("id"));
    };
    EXPECT_TRUE(ExcelLoader::LoadAll(inMemory)->IsDone());
}

}  // namespace
}  // namespace rr
