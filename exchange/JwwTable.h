#pragma once
// The growing tables of the exchange object. A table has a length (its number of entries, which
// only grows in whole chunks of 1000) and is paired with a separate count of valid entries kept by
// its owner. Entries live in fixed chunks, so growing never moves or copies existing entries and a
// reference to an entry stays valid while the table grows. The chunks come from the chunk store
// (os/ChunkMemory.h), which packs the chunks of all tables into large blocks: a large drawing is
// read with few page faults.

#include <algorithm>
#include <cstddef>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "os/ChunkMemory.h"

template <class T> class JwwTable {
public:
    // The table grows by this many entries at a time.
    static constexpr int kChunk = 1000;

    // An empty table (Length() 0); it holds no memory.
    JwwTable() = default;
    // Gives every chunk back.
    ~JwwTable() { Clear(); }
    JwwTable(const JwwTable &) = delete;
    JwwTable &operator=(const JwwTable &) = delete;
    // Moving hands the chunks over; the table moved from is empty.
    JwwTable(JwwTable &&other) noexcept
        : chunks_(std::exchange(other.chunks_, {})), length_(std::exchange(other.length_, 0)) {}
    JwwTable &operator=(JwwTable &&other) noexcept {
        if (this != &other) {
            Clear();
            chunks_ = std::exchange(other.chunks_, {});
            length_ = std::exchange(other.length_, 0);
        }
        return *this;
    }

    // The number of entries, a whole number of chunks; the entries in use are counted apart, by
    // the table's owner (EntLineN for EntLine, ...).
    int Length() const { return length_; }

    // Entry `i`, 0 <= i < Length() (not checked).
    T &operator[](int i) { return chunks_[i / kChunk][i % kChunk]; }
    const T &operator[](int i) const { return chunks_[i / kChunk][i % kChunk]; }

    // Sets the length; new entries are default-constructed, existing ones are kept. Shortening
    // releases the chunks past the new length. Throws std::bad_alloc when memory runs out; the
    // length then stays, with every entry it had.
    void SetLength(int length) {
        // Room for the new chunks' places is made first, so that a chunk is never lost when memory
        // runs out part way.
        const std::size_t chunks = static_cast<std::size_t>((length + kChunk - 1) / kChunk);
        if (chunks_.capacity() < chunks)
            chunks_.reserve(std::max(chunks, 2 * chunks_.capacity()));
        while (chunks_.size() < chunks)
            chunks_.push_back(NewChunk());
        while (chunks_.size() > chunks) {
            FreeChunk(chunks_.back());
            chunks_.pop_back();
        }
        length_ = length;
    }

    // Length 0: every chunk goes back. Never throws.
    void Clear() { SetLength(0); }

private:
    // Every entry type initialises all of its members itself, so default construction gives the
    // same entries as value-initialisation without first zeroing the whole chunk.
    static_assert(!std::is_trivially_default_constructible_v<T>,
                  "entries must initialise their own members");
    static_assert(alignof(T) <= os::kChunkAlignment);
    static constexpr std::size_t kChunkBytes = sizeof(T) * kChunk;

    static T *NewChunk() {
        T *chunk = static_cast<T *>(os::AllocateChunk(kChunkBytes));
        try {
            std::uninitialized_default_construct_n(chunk, kChunk);
        } catch (...) {
            os::ReleaseChunk(chunk, kChunkBytes);
            throw;
        }
        return chunk;
    }

    static void FreeChunk(T *chunk) {
        std::destroy_n(chunk, kChunk);
        os::ReleaseChunk(chunk, kChunkBytes);
    }

    std::vector<T *> chunks_;
    int length_ = 0;
};

// Makes room for the entry after the first `count` by the growth rule of every table: when `count`
// is a whole number of chunks (0, 1000, ...), the length becomes count + 1000.
template <class T> void MakeRoomForEntry(int count, JwwTable<T> &table) {
    if (count % JwwTable<T>::kChunk == 0)
        table.SetLength(count + JwwTable<T>::kChunk);
}

// The one growth rule of every table: raise the count; when the new count leaves remainder 1 by
// 1000 (1, 1001, ...), set the length to count + 999. Returns the new last entry. The table grows
// before the count goes up, so that running out of memory (std::bad_alloc) leaves the count at
// what the table holds.
template <class T> T &AppendEntry(int &count, JwwTable<T> &table) {
    MakeRoomForEntry(count, table);
    return table[count++];
}
