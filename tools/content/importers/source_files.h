// How one JSON source file refers to another.
#pragma once

#include <string>

#include "content/importer.h"
#include "engine/io/json_fields.h"

namespace rr {

// A file whose name begins with "_" is only there to be extended or imported, and is not built by itself.
bool IsBaseFile(const std::string& file);

// Follows the references of one import, and refuses those that run in a circle.
class SourceFiles {
public:
    explicit SourceFiles(Import& import) : import_(import), open_{import.File()} {}

    // Returns read(json) of the file that `reference` names: from the content folder, or after "./" or "../" from the
    // folder of the file that is being read.
    // The file that is being read: the import's own, or inside Follow's `read` the one followed.
    const std::string& Reading() const { return open_.back(); }

    template <class Fn>
    auto Follow(const std::string& reference, Fn&& read) {
        const std::string file = Resolve(reference);
        const std::string& text = import_.Read(file);
        decltype(read(Json())) result;
        open_.push_back(file);
        JsonReader::Within("(" + file + ")", [&] { result = read(Json::Parse(text)); });
        open_.pop_back();
        return result;
    }

private:
    std::string Resolve(const std::string& reference) const;

    Import& import_;
    std::vector<std::string> open_;
};

}  // namespace rr
