// The asset that lists the tables to load. The content builder writes it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/asset.h"
#include "engine/core/fields.h"

namespace rr {

inline constexpr std::string_view kExcelIndexFileName = "ExcelIndex.asset";

enum class ExcelClassLoadPortal { ClientManaged = 1, ClientNative = 2, Server = 4 };

struct ExcelIndexConfig : Asset {
    struct ExcelClass {
        std::string className;
        int loadPortal = 0;  // ExcelClassLoadPortal bits; the game loads the tables that have ClientManaged
        RR_FIELDS(className, loadPortal)

        bool IsLoadBy(ExcelClassLoadPortal portal) const { return (loadPortal & static_cast<int>(portal)) != 0; }
    };

    std::vector<ExcelClass> classes;
    RR_FIELDS(classes)
};

}  // namespace rr
