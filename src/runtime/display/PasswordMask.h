#pragma once

namespace rt {

// The one mask character of a password, in drawn and native fields alike.
inline constexpr char16_t PASSWORD_MASK = u'\u2022';

} // namespace rt
