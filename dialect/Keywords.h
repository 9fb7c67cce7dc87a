#pragma once
// The dialects' keyword lists, for the typo finder and for the tokenisers that read a
// keyword at a name's start. Not part of the library's interface.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "dialect/Rules.h"
#include "engine/AlwaysInline.h"

inline constexpr std::size_t kLongestKeyword = 16;

// The longest keyword that the name bytes [p, p + run) start with (with a $ after them,
// as in CHR$, when the line, which ends at `e`, has one): its length, or 0. The text
// may be read up to `textEnd`.
std::size_t CrunchedLength(const DialectRules& rules, const unsigned char* p, std::size_t run, const unsigned char* e,
                           const unsigned char* textEnd);

// Whether a name that starts with the bytes `first` and `second` (a $ after a one-byte
// name) may start a keyword that the dialect's tokeniser reads; when not, CrunchedLength
// is 0. Most names start none: this spares them the look-up.
class CrunchFilter {
public:
    // In the lengths by pair: bit n for a keyword of n bytes, this one past eight bytes.
    static constexpr std::uint16_t kLongerBit = 1u << 15;

    explicit CrunchFilter(const DialectRules& rules);
    bool MayStart(unsigned char first, unsigned char second) const {
        return lengthsByPair_[PairOf(first, second)] != 0;
    }

    // Whether a keyword longer than eight bytes may start a name that starts so.
    bool MayStartLonger(unsigned char first, unsigned char second) const {
        return lengthsByPair_[PairOf(first, second)] & kLongerBit;
    }

    // Whether the name bytes [p, p + run), with no $ after them, may start with a keyword
    // shorter than they are; when not, CrunchedLength is 0 or `run`. The text may be read
    // up to `end`. Most names are asked: one table read, whatever their length.
    GLOSSMILL_ALWAYS_INLINE bool MayStartShorter(const unsigned char* p, std::size_t run, const unsigned char* end) const {
        if (end - p < 4) return true;
        const std::uint32_t head = Head(p);
        return shortestByTriple_[TripleOf(head)] < run && (head & upperOnly_) == 0;
    }

    // The slot of a name's first three bytes (the lowest in `head`), by their five low
    // bits, which fold a letter's cases together: a multiply that gives nearly every
    // such triple a slot of its own. Bytes that share a slot only let more names through.
    static std::size_t TripleOf(std::uint32_t head) { return ((head & 0x1F1F1F) * 0xF7B5E0C7u) >> 17; }

private:
    static std::uint32_t Head(const unsigned char* p) {
        std::uint32_t head;
        std::memcpy(&head, p, 4);
        return head;
    }

    std::size_t PairOf(unsigned char first, unsigned char second) const { return slot_[first] * slots_ + slot_[second]; }

    const std::uint8_t* slot_;
    std::size_t slots_;
    const std::uint16_t* lengthsByPair_;
    // By TripleOf, the length of the shortest keyword that starts so (one of two bytes
    // with any third byte); 255 for none.
    const std::uint8_t* shortestByTriple_;
    // Bits that are clear in the first two bytes of every keyword, when a name must have
    // them clear too (upper-case keywords, no folding).
    std::uint32_t upperOnly_;
};
