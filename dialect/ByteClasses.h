#pragma once
// The classes of bytes that the dialects' scanner tells apart, from each dialect's table:
// by a table of 256 entries, and the same sixteen bytes at a time with SSE2, the careful
// bytes' ranges known when the scanner is compiled. Not part of the library's interface.
#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string_view>
#include <utility>

#include "dialect/Rules.h"
#include "dialect/TextBytes.h"
#include "engine/AlwaysInline.h"
#include "engine/Simd.h"

enum : std::uint8_t {
    kName = 1,           // continues a name: letters, digits, _ (and Latin-1 letters as bytes)
    kLetter = 2,         // starts a name
    kNameSuffix = 4,
    kNumberSuffix = 8,
    kBlank = 16,         // blank, tab, CR
    kHigh = 32,          // past ASCII in UTF-8 text: the sequence decides
    kSpecial = 64,       // needs a closer look: quotes, marks, digits, sigils, ...
    kCareful = 128,      // ends the quick listing of plain words: kSpecial but digits, suffixes
};

using ByteClasses = std::array<std::uint8_t, 256>;

constexpr ByteClasses MakeClasses(const DialectRules& rules, bool utf8) {
    using text_bytes::IsAsciiLetter, text_bytes::IsDigit;
    ByteClasses cls{};
    for (int b = 0; b < 256; ++b) {
        const auto c = static_cast<unsigned char>(b);
        std::uint8_t k = 0;
        if (IsAsciiLetter(c)) k |= kName | kLetter;
        if (IsDigit(c) || c == '_') k |= kName;
        if (c >= 0x80) k |= utf8 ? kHigh : (c >= 0xC0 && c != 0xD7 && c != 0xF7) ? kName | kLetter : 0;
        if (rules.nameSuffixes.find(static_cast<char>(c)) != std::string_view::npos) k |= kNameSuffix;
        if (rules.numberSuffixes.find(static_cast<char>(c)) != std::string_view::npos) k |= kNumberSuffix;
        if (c == ' ' || c == '\t' || c == '\r') k |= kBlank;
        // Bytes that mean something apart from what they separate: quotes, literal and
        // sigil marks, and what some dialects give a meaning (dots, colons before DATA).
        const std::string_view marks = "\"'&$%#*";
        const bool meaningful = marks.find(static_cast<char>(c)) != std::string_view::npos ||
                                (c != 0 && rules.namePrefixes.find(static_cast<char>(c)) != std::string_view::npos) ||
                                (c == '.' && (rules.dotsJoin || rules.dotTypes)) || (c == ':' && rules.dataIsText);
        // Past ASCII: UTF-8 sequences need a look, code-page bytes that are no letters separate.
        const bool plain = (c < 0x80 || !utf8) && !IsAsciiLetter(c) && !IsDigit(c) && c != '_' && c != '.' &&
                           !(k & kBlank) && !meaningful &&
                           (rules.lineComment == 0 || c != static_cast<unsigned char>(rules.lineComment)) &&
                           (rules.blockOpen.empty() || c != static_cast<unsigned char>(rules.blockOpen[0]));
        if (!plain && !(k & (kLetter | kBlank))) k |= kSpecial;
        // A dot starts .5, but the quick way leaves words after it that start with digits.
        if (((k & kSpecial) && !IsDigit(c) && c != '_' && (c != '.' || meaningful)) || (k & (kHigh | kNameSuffix)))
            k |= kCareful;
        // A mark that changes its line when first on it: the quick walk looks at it wherever it stands.
        if (c != 0 && (c == static_cast<unsigned char>(rules.lineStartSkip) ||
                       c == static_cast<unsigned char>(rules.lineStartComment)))
            k |= kCareful;
        cls[b] = k;
    }
    return cls;
}

// The classes of a dialect's table, made once.
const ByteClasses& ClassesOf(const DialectRules& rules, bool utf8);

// The careful bytes below 128 of a dialect are few, in fewer runs (! " # $ % & '), each
// run one range compare.
struct CarefulRuns {
    struct Run {
        unsigned char first, last;
    };
    static constexpr std::size_t kMost = 32;
    Run runs[kMost]{};
    std::size_t count = 0;  // all the runs, also those past kMost
};

constexpr CarefulRuns MakeCarefulRuns(const DialectRules& rules) {
    const ByteClasses cls = MakeClasses(rules, false);  // below 128 the same in UTF-8
    CarefulRuns r;
    for (int b = 0; b < 128; ++b) {
        if (!(cls[b] & kCareful)) continue;
        if (r.count > 0 && r.count <= CarefulRuns::kMost && r.runs[r.count - 1].last + 1 == b) {
            r.runs[r.count - 1].last = static_cast<unsigned char>(b);
        } else {
            if (r.count < CarefulRuns::kMost) r.runs[r.count] = {static_cast<unsigned char>(b), static_cast<unsigned char>(b)};
            ++r.count;
        }
    }
    return r;
}

template <const DialectRules& kRules>
inline constexpr CarefulRuns kCarefulRuns = [] {
    constexpr CarefulRuns runs = MakeCarefulRuns(kRules);
    static_assert(runs.count <= CarefulRuns::kMost, "a dialect's careful bytes fall in more runs than are compared");
    return runs;
}();

// The classes of 64 bytes of the text as bit masks: bit k for the byte at `at + k`. The
// line walk reads name, letter, careful and blank; the quick walk name, digit, blank,
// careful, lf, quote and dot (dot only where a dot is no careful byte, as only there is
// it read).
struct BlockMasks {
    const unsigned char* at = nullptr;
    unsigned n = 0;
    std::uint64_t name = 0, letter = 0, digit = 0, careful = 0, blank = 0, lf = 0, quote = 0, dot = 0;
};

enum class MaskSet { Line, Quick };

#ifdef GLOSSMILL_SSE2
struct Masks16 {
    std::uint32_t name, letter, digit, careful, blank, lf, quote, dot;
};

// Bytes from lo to hi: one add and one signed compare.
template <int kLo, int kHi>
GLOSSMILL_ALWAYS_INLINE __m128i Within(__m128i x) {
    const __m128i shifted = _mm_add_epi8(x, _mm_set1_epi8(static_cast<char>(0x80 - kLo)));
    return _mm_cmplt_epi8(shifted, _mm_set1_epi8(static_cast<char>(-128 + kHi - kLo + 1)));
}

template <const CarefulRuns& kRuns, std::size_t... I>
GLOSSMILL_ALWAYS_INLINE __m128i CarefulOf(__m128i x, std::index_sequence<I...>) {
    __m128i careful = _mm_setzero_si128();
    ((careful = _mm_or_si128(careful, kRuns.runs[I].first == kRuns.runs[I].last
                                          ? _mm_cmpeq_epi8(x, _mm_set1_epi8(static_cast<char>(kRuns.runs[I].first)))
                                          : Within<kRuns.runs[I].first, kRuns.runs[I].last>(x))),
     ...);
    return careful;
}

template <const DialectRules& kRules>
GLOSSMILL_ALWAYS_INLINE Masks16 Classify16(bool utf8, __m128i x) {
    auto is = [](__m128i b, int c) { return _mm_cmpeq_epi8(b, _mm_set1_epi8(static_cast<char>(c))); };
    const __m128i folded = _mm_or_si128(x, _mm_set1_epi8(0x20));
    __m128i letter = Within<'a', 'z'>(folded);
    __m128i careful = CarefulOf<kCarefulRuns<kRules>>(x, std::make_index_sequence<kCarefulRuns<kRules>.count>{});
    if (utf8) {
        careful = _mm_or_si128(careful, _mm_cmplt_epi8(x, _mm_setzero_si128()));
    } else {
        // Latin-1 letters: 0xC0 to 0xFF but 0xD7 and 0xF7 (one bit apart).
        letter = _mm_or_si128(letter, _mm_andnot_si128(is(folded, 0xF7), Within<0xC0, 0xFF>(x)));
    }
    const __m128i digit = Within<'0', '9'>(x);
    const __m128i name = _mm_or_si128(_mm_or_si128(letter, digit), is(x, '_'));
    // x | 4 is 0x0D for a tab (0x09) and a carriage return alone.
    const __m128i blank = _mm_or_si128(is(x, ' '), is(_mm_or_si128(x, _mm_set1_epi8(4)), '\r'));
    auto bits = [](__m128i m) { return static_cast<std::uint32_t>(_mm_movemask_epi8(m)); };
    return {bits(name),  bits(letter),      bits(digit),      bits(careful),
            bits(blank), bits(is(x, '\n')), bits(is(x, '"')), bits(is(x, '.'))};
}

// Whether Classify16 gives exactly the table's classes, checked over all 256 bytes.
template <const DialectRules& kRules>
bool VectorIsExact(const ByteClasses& cls, bool utf8) {
    alignas(16) unsigned char all[256];
    for (int b = 0; b < 256; ++b) all[b] = static_cast<unsigned char>(b);
    for (int at = 0; at < 256; at += 16) {
        const Masks16 m = Classify16<kRules>(utf8, _mm_load_si128(reinterpret_cast<const __m128i*>(all + at)));
        for (int k = 0; k < 16; ++k) {
            const std::uint8_t c = cls[at + k];
            const bool same = (m.name >> k & 1) == ((c & kName) != 0) && (m.letter >> k & 1) == ((c & kLetter) != 0) &&
                              (m.careful >> k & 1) == ((c & kCareful) != 0) &&
                              (m.blank >> k & 1) == ((c & kBlank) != 0) &&
                              (m.digit >> k & 1) == text_bytes::IsDigit(static_cast<unsigned char>(at + k));
            if (!same) return false;
        }
    }
    return true;
}
#endif

// The masks of the 64 bytes at `at` (fewer at the text's end, `n`), sixteen at a time
// when `vector`, else byte by byte through the table.
template <const DialectRules& kRules, MaskSet kSet, bool kDots>
GLOSSMILL_ALWAYS_INLINE BlockMasks ClassifyBlock(const unsigned char* at, unsigned n, const ByteClasses& cls,
                                                 bool utf8, bool vector) {
    BlockMasks m;
    m.at = at;
    m.n = n;
    constexpr bool quick = kSet == MaskSet::Quick;
#ifdef GLOSSMILL_SSE2
    if (n == 64 && vector) {
#if defined(__GNUC__)
#pragma GCC unroll 4
#endif
        for (unsigned part = 0; part < 4; ++part) {
            const unsigned shift = 16 * part;
            const Masks16 v = Classify16<kRules>(utf8, _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + shift)));
            m.name |= std::uint64_t{v.name} << shift;
            m.careful |= std::uint64_t{v.careful} << shift;
            m.blank |= std::uint64_t{v.blank} << shift;
            if constexpr (quick) {
                m.digit |= std::uint64_t{v.digit} << shift;
                m.lf |= std::uint64_t{v.lf} << shift;
                m.quote |= std::uint64_t{v.quote} << shift;
                if constexpr (kDots) m.dot |= std::uint64_t{v.dot} << shift;
            } else {
                m.letter |= std::uint64_t{v.letter} << shift;
            }
        }
        return m;
    }
#else
    static_cast<void>(utf8);
    static_cast<void>(vector);
#endif
    for (unsigned k = 0; k < n; ++k) {
        const std::uint64_t c = cls[at[k]];
        m.name |= (c & kName) << k;
        m.careful |= (c >> 7) << k;
        m.blank |= ((c >> 4) & 1) << k;
        if constexpr (quick) {
            m.digit |= std::uint64_t{text_bytes::IsDigit(at[k])} << k;
            m.lf |= std::uint64_t{at[k] == '\n'} << k;
            m.quote |= std::uint64_t{at[k] == '"'} << k;
            if constexpr (kDots) m.dot |= std::uint64_t{at[k] == '.'} << k;
        } else {
            m.letter |= ((c >> 1) & 1) << k;
        }
    }
    return m;
}
