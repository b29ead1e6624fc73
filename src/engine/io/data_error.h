#pragma once

#include <stdexcept>

namespace rr {

// Bytes or text from outside that cannot be read. The message says where in the data; whoever catches it adds the file.
class DataError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace rr
