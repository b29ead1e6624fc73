// One load of the tables: the index first, then all the files it stands for at once. A table's files are read in the
// order of its list, whichever arrives first. A file that is missing, empty or broken is logged and the load goes on;
// without the index it never ends. Either way the load has failed, and names the first file that it could not read.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/asset.h"

namespace rr {

struct ExcelIndexConfig;
struct Table;

// Destroying the loader abandons the load: later answers are dropped.
class ExcelLoader : public std::enable_shared_from_this<ExcelLoader> {
public:
    using Answer = std::function<void(std::shared_ptr<Asset>)>;
    // Must answer once, at once or in a later frame, with the asset or with null.
    using LoadFunction = std::function<void(const std::string& path, Answer onLoaded)>;

    static std::shared_ptr<ExcelLoader> LoadAll(LoadFunction load);

    explicit ExcelLoader(LoadFunction load) : load_(std::move(load)) {}

    bool IsDone() const { return indexParsed_ && excelCount_ == 0; }
    // Empty while every file has been read whole.
    const std::string& FailedFile() const { return failedFile_; }

private:
    struct PendingTable {
        const Table* table = nullptr;
        std::vector<std::shared_ptr<Asset>> files;  // the answers, in the order of the table's list
        size_t answered = 0;
    };

    void Request(const std::string& path, Answer onLoaded);
    void ParseIndex(const ExcelIndexConfig& index);
    void ParseConfig(const std::string& className);
    void OnAnswer(PendingTable& pending, size_t file, std::shared_ptr<Asset> asset);

    LoadFunction load_;
    bool indexParsed_ = false;
    int excelCount_ = 0;  // files asked for and not yet answered
    std::string failedFile_;
};

}  // namespace rr
