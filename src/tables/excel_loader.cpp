/*
 * Turns the index asset into filled tables through callbacks that may run at once or frames later.
 * LoadAll asks for the index, ParseIndex picks the entries the client loads, and ParseConfig
 * empties each table and asks for its files. OnAnswer gathers the answers for one table and parses
 * them together once the last is in.
 */
#include "tables/excel_loader.h"

#include "assets/text_asset.h"
#include "engine/core/log.h"
#include "engine/io/asset_types.h"
#include "tables/excel_index_config.h"
#include "tables/table_registry.h"

namespace rr {
namespace {

RR_REGISTER_ASSET(ExcelIndexConfig);

// False when the file, or some of it, could not be read.
bool OnLoadedExcel(const Table& table, const std::string& fileName, const Asset* asset) {
    const auto* file = dynamic_cast<const TextAsset*>(asset);
    if (!file) {
        LogError("{}加载失败", fileName);
        return false;
    }
    if (file->bytes.empty()) {
        LogError("Excel {} is empty!", fileName);
        return false;
    }
    return table.AddFile(fileName, file->bytes);
}

}  // namespace

std::shared_ptr<ExcelLoader> ExcelLoader::LoadAll(LoadFunction load) {
    const auto loader = std::make_shared<ExcelLoader>(std::move(load));
    // The raw self adds no ownership, and Request runs this only while it holds the loader alive.
    loader->Request(ExcelPath(kExcelIndexFileName), [self = loader.get()](std::shared_ptr<Asset> asset) {
        const auto* index = dynamic_cast<const ExcelIndexConfig*>(asset.get());
        if (index) return self->ParseIndex(*index);
        LogError("ExcelIndex.asset加载失败");
        self->failedFile_ = ExcelPath(kExcelIndexFileName);
    });
    return loader;
}

void ExcelLoader::Request(const std::string& path, Answer onLoaded) {
    load_(path, [loader = weak_from_this(), onLoaded = std::move(onLoaded)](std::shared_ptr<Asset> asset) {
        if (const auto alive = loader.lock()) onLoaded(std::move(asset));
    });
}

void ExcelLoader::ParseIndex(const ExcelIndexConfig& index) {
    for (const ExcelIndexConfig::ExcelClass& entry : index.classes) {
        if (entry.IsLoadBy(ExcelClassLoadPortal::ClientManaged)) ParseConfig(entry.className);
    }
    // Set last: with answers that come at once, excelCount_ falls back to 0 between files, and
    // only this flag keeps IsDone false.
    indexParsed_ = true;
}

void ExcelLoader::ParseConfig(const std::string& className) {
    const Table* table = FindTable(className);
    if (!table) return LogError("Can not find file names of {}", className);

    table->clear();
    const auto pending = std::make_shared<PendingTable>(PendingTable{.table = table});
    pending->files.resize(table->files.size());
    for (size_t file = 0; file < table->files.size(); ++file) {
        // Counted before the request, which may answer, and count down, before it returns.
        ++excelCount_;
        Request(ExcelPath(table->files[file]),
                [this, pending, file](std::shared_ptr<Asset> asset) { OnAnswer(*pending, file, std::move(asset)); });
    }
}

void ExcelLoader::OnAnswer(PendingTable& pending, size_t file, std::shared_ptr<Asset> asset) {
    --excelCount_;
    pending.files[file] = std::move(asset);
    // With two files of which the second arrives first, answered is 1 and nothing is parsed; the
    // other then makes it 2, and both are read in list order.
    if (++pending.answered < pending.files.size()) return;

    const Table& table = *pending.table;
    for (size_t i = 0; i < table.files.size(); ++i) {
        const std::string path = ExcelPath(table.files[i]);
        // The parse stands before the test of failedFile_, so files after a failed one are still
        // read.
        if (!OnLoadedExcel(table, path, pending.files[i].get()) && failedFile_.empty()) failedFile_ = path;
    }
}

}  // namespace rr
