#pragma once
// Which sanitizer the code is built with, as GCC and clang each tell it: ZT47_ADDRESS_SANITIZER
// and ZT47_THREAD_SANITIZER are defined (as 1) under AddressSanitizer and ThreadSanitizer. Used by
// the arena, which tells AddressSanitizer about the chunks it carves, and by the tests. Not
// installed.

#if defined(__SANITIZE_ADDRESS__)
#define ZT47_ADDRESS_SANITIZER 1
#endif
#if defined(__SANITIZE_THREAD__)
#define ZT47_THREAD_SANITIZER 1
#endif
#if defined(__has_feature)
#if __has_feature(address_sanitizer) && !defined(ZT47_ADDRESS_SANITIZER)
#define ZT47_ADDRESS_SANITIZER 1
#endif
#if __has_feature(thread_sanitizer) && !defined(ZT47_THREAD_SANITIZER)
#define ZT47_THREAD_SANITIZER 1
#endif
#endif
