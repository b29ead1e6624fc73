/*
 * Makes a uniquely named folder under the system's temporary directory, writes files into it on
 * request, and deletes it at the end.
 */
#include "support/temp_dir.h"

#include <cstdlib>
#include <fstream>
#include <stdexcept>

namespace rr {

namespace fs = std::filesystem;

TempDir::TempDir() {
    std::string name = fs::temp_directory_path() / "ringrail-XXXXXX";
    // mkdtemp overwrites the six X's in place, so it needs the string's own writable buffer.
    if (!mkdtemp(name.data())) throw std::runtime_error("Cannot make " + name);
    path_ = name;
}

TempDir::~TempDir() {
    // Taking the error code keeps remove_all from throwing file system errors out of a destructor.
    std::error_code ignored;
    fs::remove_all(path_, ignored);
}

fs::path TempDir::Write(const fs::path& relative, std::string_view bytes) const {
    const fs::path file = path_ / relative;
    fs::create_directories(file.parent_path());
    if (!(std::ofstream(file, std::ios::binary) << bytes)) throw std::runtime_error("Cannot write " + file.string());
    return file;
}

}  // namespace rr
