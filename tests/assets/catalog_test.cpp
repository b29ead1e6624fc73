/*
 * Checks how catalogs are read in their binary and text forms, how the reader turns them into
 * lookup tables, and how the bundle settings expand placeholders in paths. Catalogs are either
 * written from a CatalogObject or spelled out byte by byte, and damaged ones must throw DataError.
 */
#include "assets/bundles/catalog.h"

#include <gmock/gmock.h>

#include "engine/core/log.h"
#include "engine/io/data_error.h"
#include "engine/io/directories.h"
#include "support/temp_dir.h"

namespace rr {
namespace {

using namespace std::string_literals;
using testing::ElementsAre;
using testing::Key;

TEST(Catalog, BothFormsGiveTheSameTablesAndPassOverInvalidEntries) {
    // A length of 300 does not fit in a single length byte, so the longer form is exercised too.
    const std::string longPath(300, 'p');
    // For a repeated bundle, object name or path the first entry wins: "A" stays remote, "one"
    // keeps the long path and "other" belongs to "B". "Misspelt" drops out because path type names
    // are case-sensitive, and "Empty" because no object uses it.
    const CatalogObject catalog{
        "7",
        "Android",
        {{"A", "RemoteLoadPath"}, {"A", "LocalLoadPath"}, {"B", "1"}, {"Misspelt", "localLoadPath"}, {"Empty", "1"}},
        {{longPath, "A", "one", "hash", AssetBundleExportType::Standalone, {{"B", "one"}}},
         {"twin", "A", "one"},
         {"other", "B", "one"},
         {"other", "A", "later"},
         {"lost", "Misspelt", "lost"},
         {"homeless", "", "homeless"}}};

    for (const std::string& bytes : {WriteBinaryCatalog(catalog), WriteJsonCatalog(catalog)}) {
        const LogCapture log;
        const AssetBundleDataReader reader(ReadCatalog(bytes));
        EXPECT_THAT(log.Errors(), ElementsAre("检测到同名文件 one!"));
        EXPECT_EQ(reader.platform, "Android");
        ASSERT_THAT(reader.infoMap, ElementsAre(Key("A"), Key("B")));
        EXPECT_EQ(reader.GetAssetBundleInfo("A")->loadPath, PathType::RemoteLoadPath);
        EXPECT_EQ(*reader.GetAssetBundleShortInfo("A", "one"),
                  (AssetBundleShortData{longPath, "one", "hash", AssetBundleExportType::Standalone, {{"B", "one"}}}));
        EXPECT_EQ(reader.GetBunldeNameByAssetPath("other")->bundleName, "B");
        // A path can still lead to a bundle that the table left out, so finding it here does not
        // mean that the bundle has an entry.
        EXPECT_TRUE(reader.GetBunldeNameByAssetPath("lost"));
        EXPECT_FALSE(reader.GetBunldeNameByAssetPath("homeless"));
    }
}

TEST(Catalog, ReadsTheBinaryLayoutAndRefusesEveryTruncation) {
    // After "B" come strings with a length byte in front, and counts of four bytes, lowest first.
    // The bundle count is -1 and reads as an empty list. One object follows, with an empty fourth
    // string, type 3 and one dependency. The suffix s keeps the zero bytes.
    const std::string bytes = "B\1v\2PC\xff\xff\xff\xff\1\0\0\0\1p\1b\1s\0\3\1\0\0\0\1c\1t"s;
    // Bytes after the last entry are ignored.
    const CatalogObject catalog = ReadCatalog(bytes + "trailing");
    EXPECT_EQ(catalog.buildTarget, "PC");
    EXPECT_TRUE(catalog.bundleInfos.empty());
    ASSERT_EQ(catalog.objectInfos.size(), 1);
    EXPECT_EQ(catalog.objectInfos[0].compositeType, AssetBundleExportType::RootAsset);
    EXPECT_THAT(catalog.objectInfos[0].dependencyInfos, ElementsAre(AssetDependencyInfo{"c", "t"}));

    for (size_t size = 0; size < bytes.size(); ++size) EXPECT_THROW(ReadCatalog(bytes.substr(0, size)), DataError);
    EXPECT_THROW(ReadCatalog("B\xff\xff\xff\xff\x7f"), DataError);
    // Two empty strings, then a count of 2147483647 with no entries behind it. It has to be
    // refused as a data error.
    EXPECT_THROW(ReadCatalog("B\0\0\xff\xff\xff\x7f"s), DataError);
}

TEST(Catalog, TheTextFormGoesByItsListsNotItsCounts) {
    // The count says 1 but the list holds two, and both are read, the empty one included.
    const auto catalog = ReadCatalog(
        "JSON\r\n"
        R"({"objectCount": 1, "objectInfos": [{}, {"assetPath": "p"}]})");
    ASSERT_EQ(catalog.objectInfos.size(), 2);
    EXPECT_EQ(catalog.objectInfos[1].assetPath, "p");
}

TEST(BundleSettings, PlaceholdersStandForTheDirectories) {
    const TempDir data;
    const ScopedDirectories directories({"/app", "/stream", data.Path()});
    AssetBundleSettings settings;
    // Entries go by PathType: local build, local load, remote build, remote load.
    settings.bundlePathList = {"{StreamingPath}/a", "{ProjectPath}{ProjectPath}", "", "{BundleURL}/b"};

    // Every occurrence of a placeholder is replaced, not just the first.
    EXPECT_EQ(settings.GetBundlePath(PathType::LocalLoadPath), "/app/app");
    EXPECT_EQ(settings.GetBundlePath(PathType::RemoteLoadPath), "{BundleURL}/b");

    // From here {StreamingPath} stands for the persistent directory, until InitPathVariable sets
    // it back.
    settings.ReplaceStreamingAssetByPersistent();
    EXPECT_EQ(settings.GetBundlePath(PathType::LocalBuildPath), data / "a");
    settings.InitPathVariable(true);
    EXPECT_EQ(settings.GetBundlePath(PathType::LocalBuildPath), "/stream/a");

    // A path inside a known directory is stored with its placeholder. The empty path that follows
    // is ignored, so the stored one stays.
    settings.SetBundlePath(PathType::RemoteBuildPath, data / "mods");
    settings.SetBundlePath(PathType::RemoteBuildPath, "");
    EXPECT_EQ(settings.bundlePathList[2], "{PersistentPath}/mods");

    // Backslashes become slashes, relative paths are joined to the project directory and rooted
    // ones are left alone.
    EXPECT_EQ(ABUtilities::GetPathFromProject("Assets\\a"), "/app/Assets/a");
    EXPECT_EQ(ABUtilities::GetPathFromProject("/rooted"), "/rooted");
    EXPECT_EQ(ABUtilities::GetPathFromProject(""), "/app");
}

}  // namespace
}  // namespace rr
