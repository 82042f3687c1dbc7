#pragma once

#include <stdexcept>

namespace korvane7 {

// Thrown by JsonDecodeParser::decode on a text that is not JSON; the request layer catches it where
// it calls a callback.
class JsonDecodeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace korvane7
