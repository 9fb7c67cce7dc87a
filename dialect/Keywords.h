#pragma once
// The dialects' keyword lists, for the typo finder and for the tokenisers that read a
// keyword at a name's start. Not part of the library's interface.
#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "dialect/Rules.h"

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
    explicit CrunchFilter(const DialectRules& rules);
    bool MayStart(unsigned char first, unsigned char second) const {
        return lengthsByPair_[slot_[first] * slots_ + slot_[second]] != 0;
    }

    // Whether the name bytes [p, p + run), with no $ after them, may start with a keyword
    // shorter than they are; when not, CrunchedLength is 0 or `run`.
    bool MayStartShorter(const unsigned char* p, std::size_t run) const {
        if (run > 8 && longest_[p[0]] > 8) return true;  // a long keyword: the look-up decides
        const unsigned shorter = (1u << std::min<std::size_t>(run, 9)) - 4;  // lengths 2 to run - 1
        return (lengthsByPair_[slot_[p[0]] * slots_ + slot_[p[1]]] & shorter) != 0;
    }

private:
    const std::uint8_t* slot_;
    std::size_t slots_;
    const std::uint16_t* lengthsByPair_;
    const std::size_t* longest_;
};
