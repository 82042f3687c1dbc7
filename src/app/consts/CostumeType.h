#pragma once

#include <QtGlobal>

namespace zel {

// Full-costume types of the costume figure; the service setting "IS_HANBOK" switches HANBOK on.
class CostumeType {
public:
    CostumeType() = delete;

    static constexpr uint HANBOK = 1;
};

} // namespace zel
