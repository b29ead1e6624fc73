#pragma once

#include <memory>
#include <string>

#include "app/nodes/manager_node.h"
#include "engine/core/signal.h"

namespace rr {

class ExcelLoader;

// Loads every table when it is attached, and owns the rows and their indices. They outlast its exit, for the managers
// that exit after it, and go when it is destroyed.
class ExcelSystemManager : public ManagerNode<ExcelSystemManager> {
public:
    ExcelSystemManager() : ManagerNode("ExcelSystemManager") {}
    ~ExcelSystemManager() override;

    // True from the frame in which the rows, their indices and the world's ExcelSystem all exist.
    bool excelLoadSuccess = false;

    // The first table file that could not be read whole, or the index. Start-up then goes no further.
    const std::string& FailedFile() const { return failedFile_; }

    // The last moment to change rows: every file is read, and nothing is derived from them yet.
    static inline Signal<> rowsLoaded;

private:
    void OnEnter() override;
    void OnUpdate() override;
    void OnExit() override;

    std::shared_ptr<ExcelLoader> loader_;  // while loading
    std::string failedFile_;
};

}  // namespace rr
