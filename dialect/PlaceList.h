#pragma once
// The places of words one chunk of code gives, and the writer the scanner lists them
// with: one store and a step of its cursor by 0 or 1, with no test of room, room for a
// block's words made before it. Not part of the library's interface.
#include <algorithm>
#include <cstddef>
#include <memory>
#include <utility>

#include "engine/AlwaysInline.h"
#include "engine/WordPlaces.h"

class PlaceList {
public:
    const WordPlace* data() const { return places_.get(); }
    std::size_t size() const { return size_; }
    void clear() { size_ = 0; }
    void reserve(std::size_t n) {
        if (n > capacity_) Resize(n);
    }

private:
    friend class PlaceWriter;

    void Resize(std::size_t n) {
        std::unique_ptr<WordPlace[]> more(new WordPlace[n]);
        std::copy(places_.get(), places_.get() + size_, more.get());
        places_ = std::move(more);
        capacity_ = n;
    }

    std::unique_ptr<WordPlace[]> places_;
    std::size_t capacity_ = 0;
    std::size_t size_ = 0;
};

// Places given as pointers into the text at `base`, appended to a list; the list's size
// is brought up to date by Finish.
class PlaceWriter {
public:
    PlaceWriter(PlaceList& list, const unsigned char* base)
        : list_(list), base_(base), cursor_(list.places_.get() + list.size_), roomEnd_(list.places_.get() + list.capacity_) {}

    // Room for n more places at the cursor.
    GLOSSMILL_ALWAYS_INLINE void MakeRoom(std::size_t n) {
        if (static_cast<std::size_t>(roomEnd_ - cursor_) < n) Grow(n);
    }

    GLOSSMILL_ALWAYS_INLINE void Emit(const unsigned char* from, const unsigned char* to) {
        MakeRoom(1);
        List(from, to, true);
    }

    // With room made: the place is written either way, and kept when `listed`.
    GLOSSMILL_ALWAYS_INLINE void List(const unsigned char* from, const unsigned char* to, bool listed) {
        *cursor_ = WordPlace{static_cast<std::size_t>(from - base_), static_cast<std::size_t>(to - from)};
        cursor_ += listed;
    }

    void Finish() { list_.size_ = static_cast<std::size_t>(cursor_ - list_.places_.get()); }

private:
    GLOSSMILL_NEVER_INLINE void Grow(std::size_t n) {
        const std::size_t used = static_cast<std::size_t>(cursor_ - list_.places_.get());
        list_.size_ = used;
        list_.Resize(std::max(2 * list_.capacity_, used + std::max<std::size_t>(n, 1024)));
        cursor_ = list_.places_.get() + used;
        roomEnd_ = list_.places_.get() + list_.capacity_;
    }

    PlaceList& list_;
    const unsigned char* base_;
    WordPlace* cursor_;
    WordPlace* roomEnd_;
};
