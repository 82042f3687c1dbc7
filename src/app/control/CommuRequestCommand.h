#pragma once

#include "mvc/SimpleCommand.h"

namespace zel {

// COMMUNITY_REQUEST: hands a CommuRequestData to the community proxy's operation of its type.
// A next page raises the kept list request's page by one. NONE and DELETE_REPLY do nothing (the
// post view deletes its comments itself).
class CommuRequestCommand : public mvc::SimpleCommand {
public:
    void execute(const mvc::Notification& notification) override;
};

} // namespace zel
