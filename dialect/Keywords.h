#pragma once
// The dialects' keyword lists, for the typo finder and for the tokenisers that read a
// keyword at a name's start. Not part of the library's interface.
#include <algorithm>
#include <cstddef>
#include <cstdint>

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
    // shorter than they are; when not, CrunchedLength is 0 or `run`. Without a branch on
    // the name's length: names vary in length, and most are asked.
    GLOSSMILL_ALWAYS_INLINE bool MayStartShorter(const unsigned char* p, std::size_t run) const {
        // Lengths 2 to run - 1 (none below three bytes); past eight bytes, the longer
        // keywords' bit too.
        static constexpr std::uint16_t kShorter[10] = {0, 0, 0, 0x4, 0xC, 0x1C, 0x3C, 0x7C, 0xFC, 0x1FC | kLongerBit};
        const unsigned shorter = kShorter[run ^ ((run ^ 9) & (0 - std::size_t{run > 9}))];  // min(run, 9), without a branch
        // The second and third bytes where the name has them (else the first: no matter).
        const unsigned char second = p[run > 1], third = p[run > 2 ? 2 : 0];
        const std::size_t pair = PairOf(p[0], second);
        const unsigned lengths = lengthsByPair_[pair] & shorter;
        // From three bytes on, the third byte must match too.
        const bool thirdFits = thirdsByPair_[pair] >> (slot_[third] & 63) & 1;
        return (lengths & (thirdFits ? ~0u : 4u)) != 0;
    }

private:
    std::size_t PairOf(unsigned char first, unsigned char second) const { return slot_[first] * slots_ + slot_[second]; }

    const std::uint8_t* slot_;
    std::size_t slots_;
    const std::uint16_t* lengthsByPair_;
    const std::uint64_t* thirdsByPair_;
};
