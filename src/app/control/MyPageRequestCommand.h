#pragma once

#include "mvc/SimpleCommand.h"

namespace zel {

// My page's requests (body MyPageRequestData): the member's data read again (then the main panel
// for MAIN), or the my-page proxy's request of the record's kind. A kind without a request (PROFILE,
// unknown codes) does nothing.
class MyPageRequestCommand : public mvc::SimpleCommand {
public:
    void execute(const mvc::Notification& notification) override;
};

} // namespace zel
