#pragma once

#include <stdexcept>
#include <QString>

namespace rt {

// A symbol file that cannot be used: the message names the file and the field.
class SymbolError : public std::runtime_error {
public:
    explicit SymbolError(const QString& message) : std::runtime_error(message.toStdString()) {}
};

} // namespace rt
