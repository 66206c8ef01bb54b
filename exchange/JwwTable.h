#pragma once
// The growing tables of the exchange object. A table has a length (its number of entries, which
// only grows in whole chunks of 1000) and is paired with a separate count of valid entries kept by
// its owner. Entries live in fixed chunks, so growing never moves or copies existing entries and a
// reference to an entry stays valid while the table grows.

#include <memory>
#include <type_traits>
#include <vector>

template <class T> class JwwTable {
public:
    static constexpr int kChunk = 1000;

    int Length() const { return length_; }

    T &operator[](int i) { return chunks_[i / kChunk][i % kChunk]; }
    const T &operator[](int i) const { return chunks_[i / kChunk][i % kChunk]; }

    // Sets the length; new entries are default-constructed, existing ones are kept. Shortening
    // releases the chunks past the new length.
    void SetLength(int length) {
        int chunks = (length + kChunk - 1) / kChunk;
        while (static_cast<int>(chunks_.size()) < chunks)
            chunks_.push_back(NewChunk());
        while (static_cast<int>(chunks_.size()) > chunks)
            chunks_.pop_back();
        length_ = length;
    }

    void Clear() {
        chunks_.clear();
        length_ = 0;
    }

private:
    // Every entry type initialises all of its members itself, so default construction gives the
    // same entries as value-initialisation without first zeroing the whole chunk.
    static_assert(!std::is_trivially_default_constructible_v<T>,
                  "entries must initialise their own members");
    static std::unique_ptr<T[]> NewChunk() { return std::unique_ptr<T[]>(new T[kChunk]); }

    std::vector<std::unique_ptr<T[]>> chunks_;
    int length_ = 0;
};

// The one growth rule of every table: raise the count; when the new count leaves remainder 1 by
// 1000 (1, 1001, ...), set the length to count + 999. Returns the new last entry.
template <class T> T &AppendEntry(int &count, JwwTable<T> &table) {
    ++count;
    if (count % JwwTable<T>::kChunk == 1)
        table.SetLength(count + JwwTable<T>::kChunk - 1);
    return table[count - 1];
}
