#pragma once

#include <QString>
#include <stdexcept>
#include <typeinfo>

namespace zel {

// A part the code asks for is missing from its symbol, or is of another kind. The message names the
// symbol, the part's path and what was expected, e.g.
//   symbol "CommonPopup": no part "okBtn" (a MovieClip expected)
// A renamed or dropped part in assets/symbols therefore fails where the view is built (in the
// tests and the gallery), never as a silent null further on.
class ViewPartError : public std::runtime_error {
public:
    explicit ViewPartError(const QString& message) : std::runtime_error(message.toStdString()) {}
};

} // namespace zel
