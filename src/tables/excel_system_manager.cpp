/*
 * Drives one load from entry to readable tables. OnEnter empties the stores and starts the loader;
 * OnUpdate polls it and, if all went well, lets listeners change rows, creates the ExcelSystem and
 * builds the indices, in that order. After a failure excelLoadSuccess stays false.
 */
#include "tables/excel_system_manager.h"

#include "assets/bundles/asset_bundle_manager.h"
#include "engine/core/log.h"
#include "engine/ecs/world.h"
#include "tables/excel_index.h"
#include "tables/excel_loader.h"
#include "tables/excel_system.h"
#include "tables/table_registry.h"

namespace rr {
namespace {

void LoadFromBundles(const std::string& path, ExcelLoader::Answer onLoaded) {
    AssetBundleManager* bundles = AssetBundleManager::Instance();
    if (AssetObject* object = bundles ? bundles->GetAssetObject(path, true) : nullptr) {
        return object->LoadAssetAsync<Asset>(std::move(onLoaded));
    }
    LogError("Could not find AssetObject at {}", path);
    // The loader counts on an answer to each request; without this null its count would not return
    // to 0.
    onLoaded(nullptr);
}

void DropRows() {
    // The index lists point into the rows, so they go first.
    ExcelIndexReorganize::Clear();
    ClearAllTables();
}

}  // namespace

ExcelSystemManager::~ExcelSystemManager() { DropRows(); }

void ExcelSystemManager::OnEnter() {
    excelLoadSuccess = false;
    failedFile_.clear();
    DropRows();
    loader_ = ExcelLoader::LoadAll(LoadFromBundles);
}

void ExcelSystemManager::OnUpdate() {
    if (!loader_) return;
    // Read before IsDone is asked, since a load without its index never ends and its failure would
    // go unnamed.
    if (failedFile_.empty()) failedFile_ = loader_->FailedFile();
    if (!loader_->IsDone()) return;
    loader_.reset();
    // A game without all of its rows would play on wrongly, such as a stage with no waves that is won at once.
    if (!failedFile_.empty()) return;
    rowsLoaded.Emit();
    if (World* world = World::Default()) world->Systems().Create<ExcelSystem>();
    ExcelIndexReorganize::Reorganize();
    excelLoadSuccess = true;
}

void ExcelSystemManager::OnExit() {
    loader_.reset();
    if (World* world = World::Default()) world->Systems().Destroy<ExcelSystem>();
}

}  // namespace rr
