// A table file goes into its bundle as it is written. The index that lists the tables is generated.
#include "content/importer.h"
#include "engine/io/json.h"
#include "tables/excel_index_config.h"
#include "tables/table_registry.h"

namespace rr {
namespace {

std::string IndexOfAllTables() {
    constexpr int kLoadedByTheGame = static_cast<int>(ExcelClassLoadPortal::ClientManaged);
    Json::Array classes;
    for (const Table& table : AllTables()) {
        classes.push_back(Json::Object{{"className", std::string(table.name)}, {"loadPortal", kLoadedByTheGame}});
    }
    return Json(Json::Object{{"classes", std::move(classes)}}).Dump();
}

void ImportTable(Import& import) {
    const std::string path = import.ProjectPath(".csv");
    import.Emit(path, "TextAsset", import.Text());
    // The index has no source file of its own, so it comes with the first table's.
    if (path == ExcelPath(AllTables().front().files.front())) {
        import.Emit(ExcelPath(kExcelIndexFileName), "ExcelIndexConfig", IndexOfAllTables());
    }
}
RR_REGISTER_IMPORTER({.name = "table", .folder = "tables/", .suffix = ".csv", .run = ImportTable});

}  // namespace
}  // namespace rr
