#pragma once

#include <stdexcept>
#include <string>

namespace zel {

// An answer operation was handed a card in a state its flow cannot move (for example the correct
// answer of a pinned card). The card is left unchanged. The study commands catch it where the
// answer notification is handled, log and report it and treat the card as answered wrongly.
class FlowError : public std::runtime_error {
public:
    explicit FlowError(const std::string& message) : std::runtime_error(message) {}
};

} // namespace zel
