// Table rows and global constants for a test.
//
//     TestTables tables;
//     tables.Put(ExcelSkill{.id = 9001, .duration = 30, .eventIDs = {9001}});
//     tables.Put<ExcelLevelSpawn>("id=1 maxHP=500 skillIDs=9001|9002");  // changes only these cells of row 1
//     tables.Constant("InitialGold", "int", "500");
//
// On its own it starts from empty tables, or from content/tables after LoadContent. Made before a game starts, its
// changes go on top of the built content as that loads, before any manager reads it. Used while a game runs, they take
// effect at once, but what a manager has already copied stays as it was. The indices and constants always follow.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/signal.h"

namespace rr {

template <class Row>
concept TableRow = (!Row::kTableName.empty());

class TestTables {
public:
    TestTables();
    ~TestTables();
    TestTables(const TestTables&) = delete;
    TestTables& operator=(const TestTables&) = delete;

    // Reads the game's own tables, for a test that starts no game.
    void LoadContent();

    // Adds the row, or replaces the one with its key.
    template <TableRow Row>
    void Put(Row row) {
        Apply(Row::kTableName, [row] { Row::Put(row); });
    }

    // `column=cell` pairs between spaces, the key among them, with each cell as a table file would have it (so a text
    // with spaces goes in double quotes). The other columns keep what the row had. Throws for an unknown column.
    template <TableRow Row>
    void Put(const std::string& cells) {
        Apply(Row::kTableName, [cells] {
            Row row;
            ReadCells(Row::kTableName, cells, &row);
            if (const Row* existing = Row::Find(row.GetPrimaryKey())) {
                row = *existing;
                ReadCells(Row::kTableName, cells, &row);
            }
            Row::Put(row);
        });
    }

    template <TableRow Row>
    void Remove(const typename Row::Key& key) {
        Apply(Row::kTableName, [key] { Row::Remove(key); });
    }

    // Drops the table's rows, so that those put afterwards stand in place of the content's.
    template <TableRow Row>
    void Clear() {
        Apply(Row::kTableName, Row::Clear);
    }

    void Constant(const std::string& name, const std::string& type, const std::string& value);

private:
    static void ReadCells(std::string_view table, std::string_view cells, void* row);
    void Apply(std::string_view table, std::function<void()> change);
    void Replay() const;

    std::vector<std::function<void()>> changes_;
    Subscription rowsLoaded_;
};

}  // namespace rr
