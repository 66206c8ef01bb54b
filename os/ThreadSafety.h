#pragma once
// Clang's thread-safety attributes, so that the compiler checks which lock guards a member
// (-Wthread-safety); other compilers see nothing.

#if defined(__clang__)
#define ZT47_THREAD_ATTRIBUTE(x) __attribute__((x))
#else
#define ZT47_THREAD_ATTRIBUTE(x)
#endif

// A type that is a lock.
#define ZT47_CAPABILITY(name) ZT47_THREAD_ATTRIBUTE(capability(name))
// A type whose objects hold a lock for their life.
#define ZT47_SCOPED_CAPABILITY ZT47_THREAD_ATTRIBUTE(scoped_lockable)
// A member read and written only with `lock` held.
#define ZT47_GUARDED_BY(lock) ZT47_THREAD_ATTRIBUTE(guarded_by(lock))
// A function called only with the locks held.
#define ZT47_REQUIRES(...) ZT47_THREAD_ATTRIBUTE(requires_capability(__VA_ARGS__))
// A function that takes the locks and returns holding them.
#define ZT47_ACQUIRE(...) ZT47_THREAD_ATTRIBUTE(acquire_capability(__VA_ARGS__))
// A function that gives the locks up.
#define ZT47_RELEASE(...) ZT47_THREAD_ATTRIBUTE(release_capability(__VA_ARGS__))
// A function called only without the locks, as it takes them itself.
#define ZT47_EXCLUDES(...) ZT47_THREAD_ATTRIBUTE(locks_excluded(__VA_ARGS__))
