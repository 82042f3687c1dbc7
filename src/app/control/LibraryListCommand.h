#pragma once

#include "mvc/SimpleCommand.h"

namespace zel {

// The library's requests (body LibRequestData): a category's sub-category, a sub-category's books,
// a book's lessons through LibraryProxy, or the start of a lesson's short-term study.
class LibraryListCommand : public mvc::SimpleCommand {
public:
    void execute(const mvc::Notification& notification) override;
};

} // namespace zel
