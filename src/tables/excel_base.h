// The process-wide rows of one table. They are written on the main thread while the tables load and never after, so
// systems and jobs alike read them without a lock, and a row's address holds for as long as the game runs.
#pragma once

#include <algorithm>
#include <cstdint>
#include <list>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/fixed_list.h"
#include "engine/core/fixed_text.h"
#include "engine/core/log.h"
#include "tables/column.h"

namespace rr {

template <class T, class U = int>
class ExcelBase {
public:
    using Key = U;

    // Null when no row has this key.
    static const T* Find(const Key& key) {
        const auto found = byKey_.find(key);
        return found == byKey_.end() ? nullptr : &*found->second;
    }

    // In load order: file by file as the table lists them, then line by line.
    static const std::list<T>& Rows() { return excelView_; }

    // Rows(), for a caller to whom a table without rows is an error.
    static const std::list<T>& GetEnumerator() {
        if (IsEmpty()) LogError("excelView为空");
        return excelView_;
    }

    // Ascending by key.
    static std::vector<const T*> GetLines() {
        std::vector<const T*> lines;
        for (const T& row : excelView_) lines.push_back(&row);
        std::ranges::sort(lines, {}, &T::GetPrimaryKey);
        return lines;
    }

    static bool IsEmpty() { return excelView_.empty(); }

    // False, and the earlier row stays, when the key is taken.
    [[nodiscard]] static bool Add(T row) {
        if (byKey_.contains(row.GetPrimaryKey())) return false;
        const auto added = excelView_.insert(excelView_.end(), std::move(row));
        byKey_.emplace(added->GetPrimaryKey(), added);
        return true;
    }

    // Adds the row, or overwrites the one with its key, which keeps its address and its place in the order.
    static void Put(const T& row) {
        if (!Add(row)) *byKey_.at(row.GetPrimaryKey()) = row;
    }

    static void Remove(const Key& key) {
        if (const auto entry = byKey_.extract(key)) excelView_.erase(entry.mapped());
    }

    static void Clear() {
        byKey_.clear();
        excelView_.clear();
    }

    // A row whose first column is not called `id` declares its own.
    Key GetPrimaryKey() const { return static_cast<const T&>(*this).id; }

private:
    static inline std::list<T> excelView_;
    static inline std::unordered_map<Key, typename std::list<T>::iterator> byKey_;
};

}  // namespace rr
