#pragma once

// Compiled-in settings of the library. Each can be overridden by the build with a compile definition
// of the same name (e.g. -DZEL_CONSOLE_NAME="\"zelConsole\""), so no credential lives in the code.

// The web service's base address (ends in "/"), and the web site's address (set by the build's
// ZEL_SERVICE_BASE and ZEL_SITE cache variables).
#ifndef ZEL_SERVICE_BASE
#define ZEL_SERVICE_BASE "http://127.0.0.1:8080/"
#endif
// (The site's macro is not called ZEL_SITE: that is the name of a UrlList constant.)
#ifndef ZEL_SITE_ADDRESS
#define ZEL_SITE_ADDRESS "http://127.0.0.1:8080"
#endif

// The remote debug console of the desktop form: off unless the build names its connection.
#ifndef ZEL_CONSOLE_NAME
#define ZEL_CONSOLE_NAME ""
#endif
#ifndef ZEL_CONSOLE_PASSWORD
#define ZEL_CONSOLE_PASSWORD ""
#endif

// The hosted realtime database (dormant client): with no address set it does nothing.
#ifndef ZEL_FIREBASE_URL
#define ZEL_FIREBASE_URL ""
#endif
#ifndef ZEL_FIREBASE_KEY
#define ZEL_FIREBASE_KEY ""
#endif

// The login id that opens a guest session without asking the service (17 characters).
#ifndef ZEL_GUEST_LOGIN_ID
#define ZEL_GUEST_LOGIN_ID "4467#305%620Vstor"
#endif

// The online English dictionary's search page that the review card opens (by POST, with the word).
#ifndef ZEL_DICTIONARY_URL
#define ZEL_DICTIONARY_URL "https://endic.naver.com/search.nhn"
#endif

namespace korvane7::Settings {
inline constexpr const char* SERVICE_BASE = ZEL_SERVICE_BASE;
inline constexpr const char* SITE = ZEL_SITE_ADDRESS;
inline constexpr const char* CONSOLE_NAME = ZEL_CONSOLE_NAME;
inline constexpr const char* CONSOLE_PASSWORD = ZEL_CONSOLE_PASSWORD;
inline constexpr const char* FIREBASE_URL = ZEL_FIREBASE_URL;
inline constexpr const char* FIREBASE_KEY = ZEL_FIREBASE_KEY;
inline constexpr const char* GUEST_LOGIN_ID = ZEL_GUEST_LOGIN_ID;
inline constexpr const char* DICTIONARY = ZEL_DICTIONARY_URL;
} // namespace korvane7::Settings
