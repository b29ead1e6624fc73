// The readers of built content, which may come from a server: catalog, bundle, asset and entity world.
#include <algorithm>

#include "assets/bundles/asset_bundle.h"
#include "assets/bundles/catalog.h"
#include "assets/entities/serialize_tool.h"
#include "engine/ecs/transform.h"
#include "engine/io/asset_types.h"
#include "engine/io/binary.h"
#include "engine/io/directories.h"
#include "engine/io/file.h"
#include "fuzz/fuzz_targets.h"

namespace rr {
namespace {

constexpr size_t kMaxSeedBytes = 16 * 1024;

// The result is unwrapped unchecked, so content must have been built into the streaming folder
// before seeds are gathered.
std::string BuiltFile(std::string_view name) {
    return ReadFile(Directories::Current().streaming / AssetBundleSettings::kPlatform / name).value();
}

// The small assets whose paths end so, shortest first.
Seeds BuiltAssets(std::string_view extension) {
    Seeds assets;
    const AssetBundleDataReader catalog(ReadCatalog(BuiltFile(kCatalogFile)));
    // The catalog names the bundles and the assets in each, and the bytes come straight from the
    // bundle's zip, without decoding.
    for (const auto& [name, bundle] : catalog.infoMap) {
        const ZipReader zip(BuiltFile(BundleFileName(name)));
        for (const auto& [shortName, asset] : bundle.shortDatas) {
            if (!asset.assetPath.ends_with(extension)) continue;
            if (std::string bytes = zip.Read(asset.assetPath); bytes.size() <= kMaxSeedBytes) assets.push_back(bytes);
        }
    }
    std::ranges::stable_sort(assets, {}, &std::string::size);
    return assets;
}

// Catalog

const CatalogObject kCatalog{
    "7",
    "Android",
    {{"A", "RemoteLoadPath"}, {"B", "1"}},
    {{std::string(130, 'p'), "A", "one", "hash", AssetBundleExportType::Root, {{"B", "two"}}}, {"path", "B", "two"}}};

// The first byte marks the form. It is cut off here because ReadCatalogMarked puts it back, which
// keeps each target on its own reader.
Seeds BinaryCatalogSeeds() { return {WriteBinaryCatalog(kCatalog).substr(1)}; }
Seeds JsonCatalogSeeds() { return {WriteJsonCatalog(kCatalog).substr(1)}; }

// The input is the file without the mark of its form.
template <char Mark>
void ReadCatalogMarked(std::string_view input) {
    CatalogObject catalog;
    try {
        catalog = ReadCatalog(Mark + std::string(input));
    } catch (const DataError&) {
        // A DataError is the proper way to refuse input. Other exceptions are not caught here.
        return;
    }
    const AssetBundleDataReader tables(catalog);
    for (const AssetObjectInfo& object : catalog.objectInfos) {
        // The results are dropped on purpose: the lookups just have to cope with whatever paths
        // and names the catalog holds.
        const auto* location = tables.GetBunldeNameByAssetPath(object.assetPath);
        if (location) tables.GetAssetBundleShortInfo(location->bundleName, location->shortName);
    }
    // JSON input is written in binary too. Comparing two written forms, not the input, allows for
    // input that says the same thing in different bytes.
    const std::string written = WriteBinaryCatalog(catalog);
    Require(WriteBinaryCatalog(ReadCatalog(written)) == written, "a catalog reads back as it was written");
}

// Bundle

constexpr BundledAsset kBundled[] = {{"Assets/a.csv", "a", "TextAsset", "id\r\n1\r\n"},
                                     {"Assets/b.asset", "b", "ReferencedObjects", R"({"objects": ["a", "b"]})"}};

// One seed for each use ReadBundle makes of its input: a whole bundle and a bare index.
Seeds BundleSeeds() {
    const std::string bundle = WriteAssetBundle(kBundled);
    return {bundle, ZipReader(bundle).Read("index")};
}

void LoadEverythingFrom(std::string bytes) {
    const auto bundle = AssetBundle::Open("fuzzed", std::move(bytes));
    if (!bundle) return;
    // The resolver passes itself on, so assets that refer to others are served from the same
    // bundle. Here "b" lists both "a" and itself, so loading has to cope with a cycle.
    const AssetResolver fromItself = [&](const std::string& name) { return bundle->LoadAsset(name, fromItself); };
    for (const BundledAsset& asset : kBundled) fromItself(std::string(asset.shortName));
}

// A changed index would fail its checksum, so the input also stands for the index of a sound archive.
void ReadBundle(std::string_view input) {
    LoadEverythingFrom(std::string(input));
    LoadEverythingFrom(
        WriteZip({{{kBundled[0].path, kBundled[0].bytes}, {kBundled[1].path, kBundled[1].bytes}, {"index", input}}}));
}

// What a bundle holds: the name of a type, a line feed, and the bytes of one asset.

bool Decodes(const AssetType& type, std::string_view bytes) {
    // References resolve to null here, so a type has to decode without the assets it names. A null
    // result and a DataError both count as not decoded.
    try {
        return type.decode(bytes, [](const std::string&) { return nullptr; }) != nullptr;
    } catch (const DataError&) {
        return false;
    }
}

Seeds AssetSeeds() {
    constexpr size_t kSeedsPerType = 12;
    const Seeds assets = BuiltAssets("");
    Seeds seeds;
    for (const auto& [name, type] : AssetTypes::All()) {
        Seeds ofType;
        std::ranges::copy_if(assets, back_inserter(ofType), [&](const auto& bytes) { return Decodes(type, bytes); });
        // The step spreads at most kSeedsPerType picks over the assets, which are sorted by size.
        // With 30 assets it is 30 / 12 + 1 = 3, which gives 10 seeds, and the added 1 keeps it
        // from being zero.
        for (size_t i = 0; i < ofType.size(); i += ofType.size() / kSeedsPerType + 1) {
            seeds.push_back(name + '\n' + ofType[i]);
        }
    }
    return seeds;
}

void ReadAsset(std::string_view input) {
    const size_t lineEnd = input.find('\n');
    // Unknown type names are skipped. Without a line feed, lineEnd is npos and lineEnd + 1 wraps
    // to 0, so the whole input serves as both name and bytes.
    if (const AssetType* type = AssetTypes::Find(input.substr(0, lineEnd))) Decodes(*type, input.substr(lineEnd + 1));
}

// Entity world

Seeds WorldSeeds() { return BuiltAssets(kWorldExtension); }

// What loads must also stand being copied, posed, hidden and destroyed.
void ReadWorld(std::string_view input) {
    for (const auto load : {SerializeTool::Deserialize, SerializeTool::DeserializeScene}) {
        // Each loader gets a fresh world, so the entity count after a refusal covers that load
        // alone.
        World world;
        Entity root;
        try {
            root = load(input, nullptr, world);
        } catch (const DataError&) {
            return Require(world.EntityCount() == 0, "a refused world leaves nothing behind");
        }
        const Entity copy = world.Instantiate(root);
        UpdateTransforms(world);
        SetHierarchyEnabled(world, copy, false);
        world.Destroy(copy);
        world.Destroy(root);
        // Runs once more after both hierarchies are destroyed, to catch transforms that still
        // refer to them.
        UpdateTransforms(world);
    }
}

RR_FUZZ_TARGET("catalog_binary", ReadCatalogMarked<'B'>, BinaryCatalogSeeds);
RR_FUZZ_TARGET("catalog_json", ReadCatalogMarked<'J'>, JsonCatalogSeeds);
RR_FUZZ_TARGET("bundle", ReadBundle, BundleSeeds);
RR_FUZZ_TARGET("asset", ReadAsset, AssetSeeds);
RR_FUZZ_TARGET("world", ReadWorld, WorldSeeds);

}  // namespace
}  // namespace rr
