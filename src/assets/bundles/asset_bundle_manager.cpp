/*
 * Resolves a project path through the catalog into an AssetObject with its dependencies
 * registered, then carries its load through queues that Tick advances. StartLoad puts an object
 * behind its bundle's download, LoadDependencies starts the loads it depends on and queues it
 * behind them, and FinishLoads decodes it and answers its callbacks. Tick also steps the coroutine
 * that fetches the catalog and checks local bundles against the recorded list. These steps share
 * the queues and the maps of objects and bundles, so a removal has to clear an object from the
 * queues as well.
 */
#include "assets/bundles/asset_bundle_manager.h"

#include <algorithm>
#include <filesystem>

#include "assets/builtin_resources.h"
#include "assets/bundles/bundle_checks.h"
#include "engine/core/log.h"
#include "engine/io/data_error.h"
#include "engine/io/directories.h"
#include "engine/io/file.h"

namespace rr {
namespace {

constexpr size_t kLongestUnreadCatalog = 4;  // bytes
constexpr int kMaxRemovalsPerSweep = 20;
constexpr size_t kMaxDependencyDepth = 256;  // registration recurses, and the catalog may come from anywhere

}  // namespace

AssetBundleManager::AssetBundleManager() { instance_ = this; }

AssetBundleManager::~AssetBundleManager() {
    RemoveAll();
    // A newer manager may have taken the slot: with A made first and then B, destroying A leaves
    // Instance() at B.
    if (instance_ == this) instance_ = nullptr;
}

void AssetBundleManager::Init(std::function<void()> callback) {
    LogInfo("开始加载AB");
    routines_.Start(FetchCatalog(std::move(callback)));
}

void AssetBundleManager::Init(std::string_view catalog, const std::function<void()>& callback) {
    LogInfo("开始加载依赖文件");
    if (catalog.size() > kLongestUnreadCatalog) {
        // Parsing comes before anything is dropped. If ReadCatalog throws, the old catalog, its
        // asset objects and the open bundles stay as they were.
        auto reader = std::make_unique<AssetBundleDataReader>(ReadCatalog(catalog));
        RemoveAll();  // asset objects point into the catalog they came from
        catalogReader_ = std::move(reader);
    }
    if (callback) callback();
}

// The callback is taken by value because the coroutine goes on after Init has returned, when a
// reference could dangle.
Routine AssetBundleManager::FetchCatalog(std::function<void()> initCallback) {
    assetBundleSettings_ = AssetBundleSettings::Load();
    if (!assetBundleSettings_) {
        initFailed_ = true;
        failedFile_ = (Directories::Current().streaming / kBuiltinBundleFile).string();
        co_return;
    }
    const std::filesystem::path root = assetBundleSettings_->GetBundlePath(assetBundleSettings_->catalogPathType);
    const std::filesystem::path folder = root / AssetBundleSettings::kPlatform;
    WebRequest request(ABUtilities::ToUNIXStyle(folder / kCatalogFile));
    do {
        co_await NextFrame();
    } while (!request.Poll());

    // The order matters: CheckLocalBundles walks the catalog and would dereference null if
    // ReadCatalogResponse had left none.
    initFailed_ = !ReadCatalogResponse(request) || !CheckLocalBundles(request.Address());
    if (!initFailed_ && initCallback) initCallback();
}

// Bundles from afar are only checked as they arrive, by the checksums inside them.
bool AssetBundleManager::CheckLocalBundles(const std::string& catalogAddress) {
    const auto catalogFile = WebRequest::LocalFile(catalogAddress);
    if (!catalogFile) return true;
    const std::filesystem::path checksFile = catalogFile->parent_path() / kBundleChecksFile;
    BundleChecks checks;
    try {
        if (IsThereSomethingElse(checksFile)) throw DataError("it is not a regular file");
        std::error_code error;
        const auto text = ReadFile(checksFile, error);
        if (!text) throw DataError(error.message());
        checks = ReadBundleChecks(*text);
    } catch (const DataError& error) {
        LogError("Cannot read the list of bundles {}: {}", checksFile.string(), error.what());
        failedFile_ = checksFile.string();
        return false;
    }

    // Null means that the file matches its entry in the list. A file without an entry counts as
    // damaged, whatever it holds.
    const auto damageOf = [&](const std::filesystem::path& file,
                              const std::string& name) -> std::optional<std::string> {
        const auto check = checks.find(name);
        return check == checks.end() ? "the list of bundles does not know it" : FindDamage(file, check->second);
    };
    // A catalog that still reads can name the wrong bundles, or objects in them that are not there.
    if (const auto damage = damageOf(*catalogFile, std::string(kCatalogFile))) {
        LogError("The catalog {} is damaged: {}", catalogFile->string(), *damage);
        failedFile_ = catalogFile->string();
    }
    // A refusal does not stop the check, so one run logs all the damaged bundles. failedFile_
    // keeps the first, which is the catalog when that was damaged too.
    const auto refuse = [&](const std::string& file, const std::string& why) {
        LogError("The bundle {} is damaged: {}", file, why);
        if (failedFile_.empty()) failedFile_ = file;
    };
    // The built-in resources were read before the catalog could be, but what they show may still be damaged.
    const std::filesystem::path builtins = Directories::Current().streaming / kBuiltinBundleFile;
    if (const auto damage = damageOf(builtins, std::string(kBuiltinBundleFile))) refuse(builtins.string(), *damage);

    for (const auto& [name, bundle] : catalogReader_->infoMap) {
        if (LeavesItsFolder(name)) {
            refuse(name, "its name leads out of the folder of bundles");
            continue;
        }
        const auto file = WebRequest::LocalFile(BundleAddress(name));
        if (!file) continue;
        if (const auto damage = damageOf(*file, BundleFileName(name))) refuse(file->string(), *damage);
    }
    return failedFile_.empty();
}

bool AssetBundleManager::ReadCatalogResponse(const WebRequest& response) {
    // Init throws for bytes it cannot parse but silently skips a catalog of four bytes or fewer,
    // so this reason stands when nothing was thrown.
    std::string reason = "it is too short";
    try {
        Init(response.BodyOfAnyStatus(), nullptr);
    } catch (const DataError& error) {
        reason = error.what();
    }
    if (catalogReader_) return true;
    LogError("Cannot read the catalog {}: {}", response.Address(), response.Succeeded() ? reason : response.Error());
    const auto file = WebRequest::LocalFile(response.Address());
    failedFile_ = file ? file->string() : response.Address();
    return false;
}

// Registers the path and, through AddDepends, what it depends on, depth first. An object enters
// loadedAssetObjects_ after its dependencies have, so a path found there is complete; registering_
// holds those still in progress.
AssetObject* AssetBundleManager::GetAssetObject(const std::string& path, bool withErrorMsg) {
    if (!catalogReader_ || catalogReader_->infoMap.empty()) return nullptr;
    if (const auto cached = loadedAssetObjects_.find(path); cached != loadedAssetObjects_.end()) {
        return cached->second.get();
    }
    const AssetBundleShortData* data = FindShortData(path, withErrorMsg);
    if (!data) return nullptr;

    // AddDepends reads this flag at each level above, so one refusal unwinds the whole chain. If A
    // needs B and B needs A, the second call for A finds it in registering_ and sets the flag; B
    // is disposed, then A, and neither is stored. With 256 paths in progress, the next one is
    // refused in the same way.
    foundCycle_ = registering_.contains(path) || registering_.size() == kMaxDependencyDepth;
    if (foundCycle_) {
        LogError("The dependencies of {} {}", path,
                 registering_.contains(path) ? "run in a circle" : "go deeper than anything can be loaded");
        return nullptr;
    }
    const std::string& bundleName = catalogReader_->GetBunldeNameByAssetPath(path)->bundleName;
    const auto object = std::make_shared<AssetObject>(*this, *data, bundleName);
    registering_.insert(path);
    const bool sound = AddDepends(*object, withErrorMsg);
    registering_.erase(path);
    if (!sound) {
        // Gives back the counts taken on dependencies registered before the refusal. Those stay in
        // the map and can be swept once they are unused.
        object->Dispose();
        return nullptr;
    }
    loadedAssetObjects_.emplace(path, object);
    return object.get();
}

const AssetBundleShortData* AssetBundleManager::FindShortData(const std::string& path, bool withErrorMsg) const {
    const auto refuse = [&](const std::string& message) {
        if (withErrorMsg) LogError("{}", message);
        return nullptr;
    };
    const auto* location = catalogReader_->GetBunldeNameByAssetPath(path);
    if (!location) return refuse("未找到路径" + path + "上的资源");
    if (!catalogReader_->GetAssetBundleInfo(location->bundleName)) {
        return refuse("未找到AssetBundleData: " + location->bundleName);
    }
    const auto* data = catalogReader_->GetAssetBundleShortInfo(location->bundleName, location->shortName);
    return data ? data : refuse("未找到AssetBundleShortData: " + location->shortName);
}

bool AssetBundleManager::AddDepends(AssetObject& parent, bool withErrorMsg) {
    for (const AssetDependencyInfo& info : parent.data_.dependencyInfos) {
        const auto* data = catalogReader_->GetAssetBundleShortInfo(info.bundleName, info.shortName);
        // A dependency that the catalog does not know is left out without failing the parent. A
        // circle further down does fail it, through foundCycle_.
        if (!data) continue;
        if (AssetObject* dependency = GetAssetObject(data->assetPath, withErrorMsg)) parent.AddDependency(*dependency);
        if (foundCycle_) return false;
    }
    return true;
}

std::string AssetBundleManager::BundleAddress(const std::string& bundleName) {
    // Init with a catalog at hand does not go through FetchCatalog, so the settings may not be
    // loaded yet.
    if (!assetBundleSettings_) assetBundleSettings_ = AssetBundleSettings::Load();
    const AssetBundleData* bundle = catalogReader_ ? catalogReader_->GetAssetBundleInfo(bundleName) : nullptr;
    if (!bundle || !assetBundleSettings_ || LeavesItsFolder(bundleName)) return {};
    return ABUtilities::ToUNIXStyle(fmt::format("{}/{}/{}", assetBundleSettings_->GetBundlePath(bundle->loadPath),
                                                catalogReader_->platform, BundleFileName(bundleName)));
}

AssetBundle* AssetBundleManager::LoadAssetBundle(const std::string& bundleName) {
    if (const auto open = loadedAssetBundles_.find(bundleName); open != loadedAssetBundles_.end()) {
        return open->second.get();
    }
    const std::string address = BundleAddress(bundleName);
    const auto bundle = address.empty() ? nullptr : AssetBundle::OpenFile(address);
    if (bundle) loadedAssetBundles_.emplace(bundleName, bundle);
    return bundle.get();
}

void AssetBundleManager::StartLoad(std::shared_ptr<AssetObject> object) {
    const std::string& name = object->bundleName_;
    if (loadedAssetBundles_.contains(name)) return LoadDependencies(std::move(object));

    // While an entry for the same bundle is queued, its download is joined: ten assets from one
    // bundle cause one request.
    const auto shared = std::ranges::find(assetBundleLoadRequests_, name, &AssetBundleLoadRequest::assetBundleName);
    auto download = shared != assetBundleLoadRequests_.end()
                        ? shared->download
                        : std::make_shared<BundleDownload>(BundleDownload{WebRequest(BundleAddress(name))});
    assetBundleLoadRequests_.push_back({name, std::move(download), std::move(object)});
}

void AssetBundleManager::LoadDependencies(std::shared_ptr<AssetObject> object) {
    // Starting these can append to assetBundleLoadRequests_ and loadRequests_, so a caller that
    // walks a queue must allow for growth. An object without dependencies counts as complete and
    // goes straight to loadRequests_.
    for (const auto& dependency : object->deps_) dependency->LoadAssetAsync<Asset>(nullptr);
    (object->IsAllDependenciesLoaded() ? loadRequests_ : loadDependenciesRequests_).push_back(std::move(object));
}

void AssetBundleManager::CancelLoad(AssetObject& object) {
    if (std::exchange(object.waiting_, {}).empty()) return;
    const auto shared = object.shared_from_this();
    // A download that nobody waits for any more is cancelled with its last entry.
    std::erase_if(assetBundleLoadRequests_, [&](const auto& entry) { return entry.assetObj == shared; });
    // finishing_ is searched too, because a callback in FinishLoads may remove an object whose
    // turn is still to come in the same tick.
    for (AssetObjects* queue : {&loadDependenciesRequests_, &loadRequests_, &finishing_}) std::erase(*queue, shared);
}

bool AssetBundleManager::IsDecoding(const AssetObject& object) const {
    const auto isIt = [&](const auto& queued) { return queued.get() == &object; };
    return std::ranges::any_of(loadRequests_, isIt) || std::ranges::any_of(finishing_, isIt);
}

// The order lets a load pass through all the queues in one tick. Say A depends on B and their
// local bundle is ready: the first tick opens it, queues A behind B and decodes B; the second
// finds B loaded and decodes A.
void AssetBundleManager::Tick() {
    routines_.Step();
    FinishDownloads();
    FinishDependencyWaits();
    FinishLoads();
}

// Loads that cannot succeed go on to the last queue too, which is the only one that calls anybody back.
void AssetBundleManager::FinishDownloads() {
    // A download moves on once a walk, at its first entry, so that the entries that share it leave together.
    ++walk_;
    // Walks by index because LoadDependencies can append entries for bundles that are not open
    // yet. The same walk reaches those, and iterators would not survive the growth.
    for (size_t i = 0; i < assetBundleLoadRequests_.size();) {
        BundleDownload& next = *assetBundleLoadRequests_[i].download;
        // Say walk_ is 7 and two assets share a download last polled in walk 6. The first entry
        // stores 7 and polls; the second finds 7 and does not. A second poll could finish the
        // download between them and split them over two ticks.
        if (std::exchange(next.walk, walk_) != walk_) next.request.Poll();
        if (!next.request.IsDone()) {
            ++i;
            continue;
        }
        auto [name, download, object] = std::move(assetBundleLoadRequests_[i]);
        assetBundleLoadRequests_.erase(assetBundleLoadRequests_.begin() + i);

        // The first entry marks the download and opens the bundle, so the body is taken once and a
        // bundle that failed to open is not tried again for the others.
        if (!std::exchange(download->settled, true)) OpenDownloadedBundle(name, download->request);
        if (loadedAssetBundles_.contains(name)) {
            LoadDependencies(std::move(object));
        } else {
            loadRequests_.push_back(std::move(object));
        }
    }
}

void AssetBundleManager::OpenDownloadedBundle(const std::string& name, WebRequest& request) {
    if (!request.Succeeded()) {
        return LogError("Cannot download the bundle {}: {}", request.Address(), request.Error());
    }
    auto bundle = IsLocalAddress(request.Address()) ? AssetBundle::OpenFile(request.Address())
                                                    : AssetBundle::Open(request.Address(), request.TakeBody());
    // A blocking load may have opened the same bundle in the meantime; emplace then keeps that
    // one.
    if (bundle) loadedAssetBundles_.emplace(name, std::move(bundle));
}

void AssetBundleManager::FinishDependencyWaits() {
    // Those that still wait go back in their old order. A failure climbs one level a tick: once C
    // has been answered with null, B, which needs it, fails in the next tick, and A above B in the
    // one after.
    for (auto& object : std::exchange(loadDependenciesRequests_, {})) {
        const bool settled = object->IsAllDependenciesLoaded() || object->HasFailedDependency();
        (settled ? loadRequests_ : loadDependenciesRequests_).push_back(std::move(object));
    }
}

// What the callbacks ask for waits for the next tick, so a caller that keeps retrying cannot hang the frame.
void AssetBundleManager::FinishLoads() {
    // Reversed so that pop_back answers in order of arrival: A, B, C is stored as C, B, A.
    finishing_.assign(loadRequests_.rbegin(), loadRequests_.rend());
    loadRequests_.clear();
    while (!finishing_.empty()) {
        // This pointer keeps the object alive while its callbacks run, even if one of them removes
        // it from loadedAssetObjects_.
        const auto object = std::move(finishing_.back());
        finishing_.pop_back();

        if (!loadedAssetBundles_.contains(object->bundleName_)) {
            object->Answer(nullptr);
        } else if (!object->IsAllDependenciesLoaded()) {
            LogError("Cannot load {}: an asset it depends on failed to load", object->data_.assetPath);
            object->Answer(nullptr);
        } else {
            object->Answer(object->Decode());
        }
    }
}

void AssetBundleManager::IndexAsset(AssetObject& object) {
    if (!obj2AseetObj_.emplace(object.asset_, &object).second) LogError("是否资源重复了：{}", object.data_.assetPath);
}

// A removal releases the object's dependencies, so a walk that removed something is followed by another.
void AssetBundleManager::CheckUnuseAssetObjects() {
    std::vector<std::string> paths;
    for (const auto& [path, object] : loadedAssetObjects_) paths.push_back(path);
    int removed = 0;
    // Say "b" depends on "a" and nobody uses either. The first walk skips "a", which "b" still
    // counts on, and removes "b"; the second can then remove "a". The walks end when one removes
    // nothing or the limit is reached, and the rest waits for the next call.
    for (bool walkRemoved = true; walkRemoved;) {
        walkRemoved = false;
        for (auto path = paths.begin(); path != paths.end();) {
            const auto object = loadedAssetObjects_.find(*path);
            if (object == loadedAssetObjects_.end() || !object->second->IsUnused()) {
                ++path;
                continue;
            }
            RemoveAssetObject(*path);
            path = paths.erase(path);
            walkRemoved = true;
            if (++removed == kMaxRemovalsPerSweep) return;
        }
    }
}

void AssetBundleManager::RemoveAssetObject(const std::string& path) {
    const auto entry = loadedAssetObjects_.extract(path);
    if (!entry) return;
    AssetObject& object = *entry.mapped();
    // Has to come before Dispose, which resets asset_ and with it the key to this entry. The map
    // orders by ownership, so the entry is found even when the asset itself is already gone.
    obj2AseetObj_.erase(object.asset_);
    CancelLoad(object);
    object.Dispose();
}

void AssetBundleManager::OnChangeScene() {
    currentScenes_.clear();
    while (!loadedAssetObjects_.empty()) RemoveAssetObject(loadedAssetObjects_.begin()->first);
}

void AssetBundleManager::RemoveAll() {
    OnChangeScene();
    loadedAssetBundles_.clear();
    obj2AseetObj_.clear();
}

}  // namespace rr
