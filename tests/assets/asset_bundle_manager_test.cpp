/*
 * Writes small bundles, a catalog and a list of checks into a temporary streaming folder, then
 * runs the bundle manager against them through an AssetBundleNode. The usual path is Add for the
 * content, Start to bring the node up, Load to queue requests, and Tick to move the simulated
 * clock and the node forward together. Callbacks append to one list of answers and errors land in
 * a log capture, and the expectations read both. Content has to be on disk before Start, and
 * Manager and Object are for use after it.
 */
#include "assets/bundles/asset_bundle_manager.h"

#include <thread>

#include <gmock/gmock.h>

#include "assets/asset_adapter.h"
#include "assets/asset_bundle_node.h"
#include "assets/bundle_site.h"
#include "assets/bundles/bundle_checks.h"
#include "assets/text_asset.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/io/asset_types.h"
#include "engine/io/file.h"
#include "engine/render/camera.h"
#include "engine/render/renderer_parts.h"
#include "engine/scene/scene.h"
#include "support/http_server.h"
#include "support/temp_dir.h"

namespace rr {

// Its one field lets the JSON {"next": "b"} point at another asset, so a few of these make a chain
// of dependencies.
struct ChainLink : Asset {
    AssetRef<ChainLink> next;
    RR_FIELDS(next)
};
RR_REGISTER_ASSET(ChainLink);

namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

class Bundles : public testing::Test {
protected:
    // Tick moves a clock that outlives the fixture, so it is put back for whichever test runs
    // next.
    ~Bundles() override { Time::Reset(); }

    // Each asset is called by its short name, in a bundle named by that name's first letter.
    void Add(const std::string& name, const std::vector<std::string>& dependencies = {}, std::string json = "{}",
             const std::string& type = "ChainLink") {
        // Path and object name are the same text: Add("a1") gives path "a1", bundle "Bundlea",
        // object "a1".
        AssetObjectInfo info{name, BundleOf(name), name};
        for (const std::string& other : dependencies) info.dependencyInfos.push_back({BundleOf(other), other});
        catalog_.objectInfos.push_back(info);
        // A second asset of the same bundle repeats this entry. The repeat has the same load path,
        // so it changes nothing.
        catalog_.bundleInfos.push_back({info.bundleName, "LocalLoadPath"});
        // The bundle is written again from this list on each Add, which is why the entries must
        // keep their text alive through Keep.
        bundles_[info.bundleName].push_back({Keep(name), Keep(name), Keep(type), Keep(std::move(json))});
        const std::string file = BundleFileName(info.bundleName);
        const std::string bytes = WriteAssetBundle(bundles_[info.bundleName]);
        site.folder.Write("Android/" + file, bytes);
        checks_[file] = CheckOf(bytes);
        const std::string catalog = WriteBinaryCatalog(catalog_);
        checks_["catalog.txt"] = CheckOf(catalog);
        // The built-in bundle is listed as it is on disk now, so a later PointAt with other
        // settings no longer matches the list.
        checks_[std::string(kBuiltinBundleFile)] = CheckOf(ReadFile(site.folder / kBuiltinBundleFile).value());
        site.folder.Write("Android/catalog.txt", catalog);
        site.folder.Write("Android/bundle_checks.txt", WriteBundleChecks(checks_));
    }

    // May be called again in one test: each call makes a new node that reads the folder afresh.
    // One tick must not be enough to finish, and the wait then ends on success or failure alike.
    void Start() {
        node = std::make_unique<AssetBundleNode>("AssetBundleNode");
        LogicNode::LogicNodeProxy(*node).Enter();
        node->Tick();
        EXPECT_FALSE(node->loadSuccess);
        TickUntil([&] { return node->loadSuccess || node->LoadFailed(); });
    }

    // One frame is 0.1 simulated seconds, and the clock moves before the node does, so Tick(45)
    // covers 4.5 seconds.
    void Tick(int frames = 1) {
        for (int i = 0; i < frames; ++i) Time::Advance(0.1), node->Tick();
    }

    // Yields between frames to give other threads a turn. There is no limit on the frames, so a
    // condition that cannot come true hangs the test.
    void TickUntil(const std::function<bool()>& done) {
        while (!done()) Tick(), std::this_thread::yield();
    }

    // Notes "name" for an asset and "no name" for nothing.
    void Load(const std::string& name) {
        // The name is captured by copy because the callback may run several ticks after the
        // caller's string is gone.
        AssetAdapter::LoadAsync<ChainLink>(name,
                                           [=, this](auto link) { answers.push_back((link ? "" : "no ") + name); });
    }

    static AssetBundleManager& Manager() { return *AssetBundleManager::Instance(); }
    // Dereferences the result, so the name must be one that the started catalog knows.
    static AssetObject& Object(const std::string& name) { return *Manager().GetAssetObject(name, true); }

    // Declared before the node, so the folder and the directory settings are still there while the
    // node is destroyed.
    BundleSite site;
    LogCapture log;
    std::unique_ptr<AssetBundleNode> node;
    std::vector<std::string> answers;

private:
    // "missing" gives "Bundlem", whose file is "bundlem".
    static std::string BundleOf(const std::string& name) { return "Bundle" + name.substr(0, 1); }
    // A deque does not move its elements when it grows at the end, so views handed out earlier
    // stay valid. In a vector, short strings would move and leave them dangling.
    std::string_view Keep(std::string text) { return texts_.emplace_back(std::move(text)); }

    // The build target matches the "Android/" folder that Add writes into.
    CatalogObject catalog_{"1", "Android"};
    std::map<std::string, std::vector<BundledAsset>> bundles_;
    BundleChecks checks_;
    std::deque<std::string> texts_;
};

TEST_F(Bundles, ALoadTakesOneTickForEachLevelOfDependenciesAndThenNone) {
    // "unlisted" has no catalog entry. It is passed over without an error, as the empty log below
    // shows.
    Add("a", {"b", "unlisted"}, R"({"next": "b"})");
    Add("b", {"c"}, R"({"next": "c"})");
    Add("c");
    Start();

    Load("a");
    // The chain a, b, c has three levels: two ticks are not enough and the third answers.
    Tick(2);
    EXPECT_THAT(answers, IsEmpty());
    Tick();
    // "c" was loaded on the way to "a", so it answers inside the call, with no tick between.
    Load("c");
    EXPECT_THAT(answers, ElementsAre("a", "c"));
    // Following the references from "a" reaches the very object that a direct load returns, not a
    // second copy.
    EXPECT_EQ(AssetAdapter::Load<ChainLink>("a")->next->next.Shared(), AssetAdapter::Load<ChainLink>("c"));
    EXPECT_THAT(log.Errors(), IsEmpty());

    // An unknown path is also answered inside the call, with one error from the lookup and one
    // from the adapter.
    Load("z");
    EXPECT_EQ(answers.back(), "no z");
    EXPECT_THAT(log.Errors(),
                ElementsAre("未找到路径z上的资源", "[AssetAdapter.Load<ChainLink>] Could not find AssetObject at z"));
}

// A loaded asset asked for as a type that it is not is loaded again as that type, which finds nothing.
TEST_F(Bundles, ALoadedAssetAskedForAsAnotherTypeIsLoadedAgainAndAnsweredWithNothing) {
    Add("a");
    Start();
    Load("a");
    Tick();
    ASSERT_THAT(answers, ElementsAre("a"));

    std::vector<bool> texts;
    AssetAdapter::LoadAsync<TextAsset>("a", [&](auto text) { texts.push_back(text != nullptr); });
    // The pending request for the other type does not hold this one up: it answers at once from
    // the asset already loaded, while the text request needs a tick.
    Load("a");
    EXPECT_TRUE(texts.empty());
    EXPECT_THAT(answers, ElementsAre("a", "a"));
    Tick();
    EXPECT_THAT(texts, ElementsAre(false));
    EXPECT_THAT(log.Errors(), IsEmpty());

    // The blocking load logs an error for the wrong type, where the asynchronous one above only
    // answered with nothing.
    EXPECT_FALSE(AssetAdapter::Load<TextAsset>("a"));
    EXPECT_THAT(log.Errors(), ElementsAre("a加载失败！"));
    EXPECT_TRUE(AssetAdapter::Load<ChainLink>("a"));
}

TEST_F(Bundles, CallersShareOneDownloadAndTheCatalogsStatusIsNotExamined) {
    Add("a1");
    Add("a2");
    HttpServer server;
    server.ServeFolder(site.folder.Path());
    // The load path "1" picks entry 1 of the settings' path list, the one that PointAt fills with
    // the server's address.
    const CatalogObject catalog{"", "Android", {{"Bundlea", "1"}}, {{"a1", "Bundlea", "a1"}, {"a2", "Bundlea", "a2"}}};
    // Status 500 comes with a readable body, and the body is what counts.
    server.Serve("/Android/catalog.txt", WriteJsonCatalog(catalog), 500);
    site.PointAt(server.Url());
    Start();

    for (const char* name : {"a1", "a2", "a1"}) Load(name);
    TickUntil([&] { return answers.size() == 3; });
    // Callers of one asset are answered together, so the second request for "a1" comes ahead of
    // "a2", which was asked for before it.
    EXPECT_THAT(answers, ElementsAre("a1", "a1", "a2"));
    // Three loads cost one bundle request, and no list of checks is asked of the server.
    EXPECT_THAT(server.Requests(), ElementsAre("/Android/catalog.txt", "/Android/bundlea"));
}

// Each caller waits in line for its bundle, so assets whose bundles arrive together answer in the order asked.
TEST_F(Bundles, AssetsFromBundlesThatArriveTogetherAnswerInTheOrderTheyWereAskedFor) {
    Add("a1");
    Add("b1");
    Add("a2");
    Start();

    for (const char* name : {"a1", "b1", "a2"}) Load(name);
    Tick();
    // Answering bundle by bundle would give a1, a2, b1 instead.
    EXPECT_THAT(answers, ElementsAre("a1", "b1", "a2"));
}

TEST_F(Bundles, AnUnreadableCatalogIsOneErrorAndNoSuccess) {
    // In "B\7cut" the length byte promises seven characters and three follow.
    for (const char* body : {"", "B", "J\n{}", "Xxxxxxxx", "B\7cut", "J\n{broken"}) {
        const auto file = site.folder.Write("Android/catalog.txt", body);
        Start();
        // Further ticks must not repeat the error.
        Tick(3);
        EXPECT_FALSE(node->loadSuccess) << body;
        EXPECT_FALSE(Manager().GetAssetObject("a", true));
        EXPECT_THAT(log.Errors(), ElementsAre(HasSubstr(file))) << body;
        // Empties the log, since the next body is again expected to leave exactly one error.
        log.Take();
    }
}

TEST_F(Bundles, EveryCallerOfABrokenLoadIsToldOnce) {
    Add("missing");
    Add("truncated");
    Add("garbled", {}, "{oops");
    Add("dependant", {"missing"});
    Start();
    // The damage comes after Start, because a start compares local bundles with the list and would
    // stop there. The four names begin with different letters, so each has a bundle to itself.
    std::filesystem::remove(site.folder / "Android/bundlem");
    std::filesystem::resize_file(site.folder / "Android/bundlet", 100);

    for (const char* name : {"missing", "truncated", "garbled", "dependant"}) Load(name);
    // Far more ticks than the loads need, so a caller told twice would show up as an extra answer.
    Tick(10);
    EXPECT_THAT(answers, ElementsAre("no missing", "no truncated", "no garbled", "no dependant"));
    for (const char* file : {"bundlem", "bundlet", "bundleg"}) EXPECT_THAT(log.Errors(), Contains(HasSubstr(file)));
}

TEST_F(Bundles, ALocalBundleThatDiffersFromTheContentBuildsRecordStopsTheStart) {
    namespace fs = std::filesystem;
    const fs::path bundle = site.folder / "Android/bundlea";
    const fs::path checks = site.folder / "Android/bundle_checks.txt";
    const fs::path catalog = site.folder / "Android/catalog.txt";
    Add("a");
    // Kept from before "b" was added: a well-formed catalog, but not the one that the final list
    // describes.
    const std::string catalogOfOne = ReadFile(catalog).value();
    Add("b");
    const std::string sound = ReadFile(bundle).value();
    const std::string list = ReadFile(checks).value();
    const std::string catalogOfTwo = ReadFile(catalog).value();
    const auto flipAByte = [&] {
        std::string bytes = ReadFile(bundle).value();
        // Changes one bit and leaves the size alone, so only the check value can reveal it.
        bytes[bytes.size() / 2] ^= 1;
        site.folder.Write("Android/bundlea", bytes);
    };
    const struct {
        const char* damage;
        std::function<void()> done;
        fs::path named;
    } cases[] = {
        {"missing", [&] { fs::remove(bundle); }, bundle},
        {"cut short", [&] { fs::resize_file(bundle, fs::file_size(bundle) - 1); }, bundle},
        {"garbled", flipAByte, bundle},
        {"unknown to the list",
         [&] {
             // The trailing space makes the search match the whole name at the start of the
             // bundle's line. The line is then cut out with its line break, and the rest of the
             // list stays valid.
             const size_t line = list.find("bundlea ");
             site.folder.Write("Android/bundle_checks.txt",
                               list.substr(0, line) + list.substr(list.find('\n', line) + 1));
         },
         bundle},
        {"without a list", [&] { fs::remove(checks); }, checks},
        {"with a garbled list", [&] { site.folder.Write("Android/bundle_checks.txt", "bundlea 12 x\n"); }, checks},
        {"under a catalog that reads but is not the one built",
         [&] { site.folder.Write("Android/catalog.txt", catalogOfOne); }, catalog},
        {"beside built-in resources that are not the ones built", [&] { site.PointAt("{StreamingPath}", "key"); },
         site.folder / kBuiltinBundleFile},
    };
    // Each pass first restores all four files, the built-in bundle through PointAt, so that a case
    // sees its own damage only. The single error must name the file in question, which for a bad
    // list is the list itself.
    for (const auto& [damage, done, named] : cases) {
        site.PointAt("{StreamingPath}");
        site.folder.Write("Android/bundlea", sound);
        site.folder.Write("Android/bundle_checks.txt", list);
        site.folder.Write("Android/catalog.txt", catalogOfTwo);
        done();
        Start();
        EXPECT_TRUE(node->LoadFailed()) << damage;
        EXPECT_THAT(log.Errors(), ElementsAre(HasSubstr(named.string()))) << damage;
        log.Take();
    }
}

TEST(BundleChecks, ReadWhatIsWrittenAndRefuseAnythingElse) {
    // A size beyond 32 bits and the largest 32-bit check value must both survive the round trip.
    const BundleChecks checks{{"a.bundle", CheckOf("abc")}, {"b", {1ull << 40, 0xffffffff}}};
    EXPECT_EQ(ReadBundleChecks(WriteBundleChecks(checks)), checks);
    // The size is decimal and the check hexadecimal. A carriage return and blank lines are
    // accepted.
    EXPECT_EQ(ReadBundleChecks("a 3 c2\r\n\n"), (BundleChecks{{"a", {3, 0xc2}}}));
    // Refused are missing fields, an empty name, a negative size, an extra word, a name listed
    // twice, and 100000000, which in hexadecimal is one more than 32 bits can hold.
    for (const char* text : {"a", "a 3", " 3 c2", "a -3 c2", "a 3 c2 more", "a 3 c2\na 4 c2", "a 3 100000000"}) {
        EXPECT_THROW(ReadBundleChecks(text), DataError) << text;
    }
}

// Whether the bundle is held in memory or read from its file as its assets are asked for.
TEST_F(Bundles, ADamagedBundleNeverYieldsWrongBytes) {
    const std::string whole = WriteAssetBundle({{{"Assets/text", "text", "TextAsset", "the original bytes"}}});
    const TempDir folder;
    for (const bool fromFile : {false, true}) {
        // Damages every byte in turn, so headers, names and contents are all covered.
        for (size_t i = 0; i < whole.size(); ++i) {
            std::string damaged = whole;
            damaged[i] ^= 0xA5;
            const auto bundle = fromFile ? AssetBundle::OpenFile(folder.Write("damaged", damaged).string())
                                         : AssetBundle::Open("damaged", damaged);
            const auto text = AssetAs<TextAsset>(bundle ? bundle->LoadAsset("Assets/text", {}) : nullptr);
            // Damage may go unnoticed only if the text is still intact. Otherwise there must be no
            // asset and a logged error, and Take empties the log for the next byte.
            EXPECT_TRUE(text ? text->bytes == "the original bytes" : !log.Take().empty()) << i << fromFile;
        }
    }
    EXPECT_EQ(AssetBundle::OpenFile((folder / "missing").string()), nullptr);
    EXPECT_THAT(log.Errors(), Contains(HasSubstr("No such file")));
}

TEST_F(Bundles, ADependencyCycleYieldsNothingAndHoldsNothing) {
    // "leaf" stands before "b" so that it is dealt with before the circle is found. Its count of 0
    // at the end shows that the failed registration kept no hold on it.
    Add("a", {"leaf", "b"});
    Add("b", {"a"});
    Add("leaf");
    Start();

    EXPECT_FALSE(Manager().GetAssetObject("a", false));
    EXPECT_THAT(log.Errors(), ElementsAre("The dependencies of a run in a circle"));
    EXPECT_EQ(Object("leaf").RefCount(), 0);
}

// Registration recurses along the dependencies, so a chain longer than any that content makes is refused.
TEST_F(Bundles, AChainOfDependenciesTooLongToWalkYieldsNothing) {
    Add("a");
    Start();
    CatalogObject chain{"1", "Android", {{"Bundlea", "LocalLoadPath"}}};
    // Links a0 to a256, which makes 257 objects. From a0 the walk is refused at a256; from a1 it
    // meets 256 objects and passes.
    for (int i = 0; i <= 256; ++i) {
        chain.objectInfos.push_back({fmt::format("a{}", i), "Bundlea", fmt::format("a{}", i)});
        if (i > 0) chain.objectInfos[i - 1].dependencyInfos.push_back({"Bundlea", fmt::format("a{}", i)});
    }
    // Replaces the catalog of the running manager directly, without writing files or starting
    // again.
    Manager().Init(WriteBinaryCatalog(chain), nullptr);

    EXPECT_FALSE(Manager().GetAssetObject("a0", false));
    EXPECT_THAT(log.Errors(), ElementsAre(HasSubstr("a256")));
    EXPECT_TRUE(Manager().GetAssetObject("a1", false));
}

TEST_F(Bundles, ARemovedObjectsCallersAreDroppedWhileASharedDownloadGoesOn) {
    Add("a1");
    Add("a2");
    Add("b", {"c"});
    Add("c");
    Start();

    for (const char* name : {"a1", "a2", "b"}) Load(name);
    // "a1" and "a2" wait for the same bundle. The removed one's caller hears nothing at all, not
    // even "no a1".
    Manager().RemoveAssetObject("a1");
    Tick();
    Manager().RemoveAssetObject("b");  // it waits for "c" by now
    Tick(5);
    EXPECT_THAT(answers, ElementsAre("a2"));
    // Removing "b" also gives up its hold on "c".
    EXPECT_EQ(Object("c").RefCount(), 0);
}

// Unloading abandons the load that is decoding the asset, and none that is still waiting for what it depends on.
TEST_F(Bundles, UnloadingDropsOnlyTheLoadThatHasReachedItsBundle) {
    Add("b", {"c"});
    Add("c");
    Add("d1");
    Add("d2");
    Start();
    // Opens the bundle that "d1" and "d2" share, which puts "d2" one step ahead when it is asked
    // for later.
    Load("d1");
    Tick();

    Load("b");
    Tick();      // "b" waits for "c" now
    Load("d2");  // its bundle is open, so it is decoded in the next tick
    Object("b").Unload();
    Object("d2").Unload();
    Tick(5);
    EXPECT_THAT(answers, ElementsAre("d1", "b"));
}

TEST_F(Bundles, ACallbackMayRemoveEverything) {
    Add("a1");
    Add("a2");
    Start();
    // The callback clears the cache while the manager is still handing out answers. "a2" waits for
    // the same bundle and must be dropped, not answered.
    AssetAdapter::LoadAsync<ChainLink>("a1", [](auto) { Manager().RemoveAll(); });
    Load("a2");
    Tick(3);
    EXPECT_THAT(answers, IsEmpty());
}

TEST_F(Bundles, ASweepRemovesAtMostTwentyOldUnownedObjects) {
    constexpr int kCount = 25;
    for (int i = 0; i < kCount; ++i) Add("a" + std::to_string(i));
    Add("loaded");
    Start();
    std::vector<std::weak_ptr<AssetObject>> objects;
    // Object registers the asset in the cache. The weak pointer only watches it, so expiry means
    // that the manager has let it go.
    for (int i = 0; i < kCount; ++i) objects.push_back(Object("a" + std::to_string(i)).weak_from_this());
    const auto sweep = [&] {
        Manager().CheckUnuseAssetObjects();
        return std::ranges::count_if(objects, [](const auto& object) { return !object.expired(); });
    };
    auto owner = std::make_shared<int>();
    // Ties "a0" to the lifetime of the owner, which protects it from the sweeps until the reset
    // below.
    Object("a0").Retain(owner);
    Load("loaded");

    // After 4.5 seconds nothing is old enough. After 6 seconds the first sweep takes 20 of the 25,
    // the second takes 4 and leaves the owned "a0", and the last one takes that too.
    Tick(45);
    EXPECT_EQ(sweep(), kCount);
    Tick(15);
    EXPECT_EQ(sweep(), kCount - 20);
    EXPECT_EQ(sweep(), 1);
    owner.reset();
    EXPECT_EQ(sweep(), 0);

    // A loaded asset keeps its object in use, however old it is, until Unload.
    EXPECT_FALSE(Object("loaded").IsUnused());
    Object("loaded").Unload();
    EXPECT_TRUE(Object("loaded").IsUnused());
}

// A removal that frees a dependency earlier in the cache leaves it for the next walk, after the rest of this one.
TEST_F(Bundles, ASweepWalksTheWholeCacheBeforeItComesBackForWhatARemovalFreed) {
    Add("a");
    Add("b", {"a"});
    for (int i = 0; i < 20; ++i) Add(fmt::format("c{:02}", i));
    Start();
    // "b" is fetched first, which registers "a" as its dependency.
    std::map<std::string, std::weak_ptr<AssetObject>> objects{{"b", Object("b").weak_from_this()},
                                                              {"a", Object("a").weak_from_this()}};
    for (int i = 0; i < 20; ++i) {
        const std::string name = fmt::format("c{:02}", i);
        objects[name] = Object(name).weak_from_this();
    }
    Tick(60);

    Manager().CheckUnuseAssetObjects();
    std::vector<std::string> kept;
    for (const auto& [name, object] : objects) {
        if (!object.expired()) kept.push_back(name);
    }
    // There are 22 objects and a sweep removes 20: "b" and c00 to c18. "a" was still held by "b"
    // when the walk passed it, and c19 is beyond the limit.
    EXPECT_THAT(kept, ElementsAre("a", "c19"));
}

// A scene asked for while its bundle is still closed shows nothing, and can be asked for again once it is open.
TEST_F(Bundles, ASceneRefusedWhileItsBundleIsClosedMayBeShownLater) {
    Add("view", {}, R"({"name": "View"})", "ObjectTemplate");
    Scene scene;
    Start();
    std::vector<bool> shown;
    Object("view").LoadSceneAsync(
        "view", [&](bool loaded) { shown.push_back(loaded); }, LoadSceneMode::Additive);
    Object("view").LoadScene("view", LoadSceneMode::Additive);
    EXPECT_TRUE(scene.Roots().empty());

    // The blocking load opens the bundle, and the same two requests now succeed.
    ASSERT_TRUE(AssetAdapter::Load<ObjectTemplate>("view"));
    Object("view").LoadSceneAsync(
        "view", [&](bool loaded) { shown.push_back(loaded); }, LoadSceneMode::Additive);
    Object("view").LoadScene("view", LoadSceneMode::Additive);
    // The two asynchronous requests yield one answer between them, and the four calls leave one
    // root.
    EXPECT_THAT(shown, ElementsAre(true));
    EXPECT_EQ(scene.Roots().size(), 1);
}

TEST_F(Bundles, AnObjectTemplateAnswersForItsPartsAndLoadsOnceAsAScene) {
    Add("view", {}, R"({"name": "View", "Camera": {"orthographicSize": 7}})", "ObjectTemplate");
    Scene scene;
    Start();
    // Nothing is loaded yet, so there is nothing to copy.
    EXPECT_FALSE(Object("view").Instantiate());
    // Asking for a part type returns that part of the template, and nothing if the template lacks
    // it.
    EXPECT_EQ(AssetAdapter::Load<Camera>("view")->orthographicSize, 7);
    EXPECT_FALSE(AssetAdapter::Load<SpritePart>("view"));

    const Handle<SceneObject> instance = Object("view").Instantiate();
    EXPECT_EQ(Object("view").UpdateReference(), 2);
    // Single mode clears away the instance made above. The second call adds no further root.
    Object("view").LoadScene("view", LoadSceneMode::Single);
    Object("view").LoadScene("view", LoadSceneMode::Additive);
    // Destroyed objects are deleted here, so this has to run before the handle and the roots are
    // examined.
    scene.DeleteDestroyed();
    EXPECT_FALSE(instance);
    EXPECT_EQ(scene.Roots().size(), 1);
    EXPECT_EQ(Object("view").UpdateReference(), 1);
}

}  // namespace
}  // namespace rr
