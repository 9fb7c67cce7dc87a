// The one scanner of every dialect but Window, compiled for each dialect's table of facts
// (dialect/Tables.h): a quick walk over whole lines 64 bytes at a time, and a walk line by
// line for what needs a closer look.
#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cstdint>
#include <cstring>
#include <exception>
#include <iterator>
#include <memory>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "dialect/Dialect.h"
#include "dialect/Keywords.h"
#include "dialect/Rules.h"
#include "dialect/ScanHooks.h"
#include "dialect/Tables.h"
#include "dialect/Utf8Letters.h"
#include "engine/AlwaysInline.h"
#include "engine/Extract.h"
#include "engine/Lines.h"
#include "engine/Parallel.h"
#include "engine/Simd.h"

namespace {

std::atomic<bool> lineWalkOnly{false};

constexpr bool IsAsciiLetter(unsigned char c) { return static_cast<unsigned char>((c | 0x20) - 'a') < 26; }
constexpr bool IsDigit(unsigned char c) { return static_cast<unsigned char>(c - '0') < 10; }
bool IsHexDigit(unsigned char c) { return IsDigit(c) || static_cast<unsigned char>((c | 0x20) - 'a') < 6; }
unsigned char Upper(unsigned char c) { return IsAsciiLetter(c) ? c & 0xDF : c; }

bool EqualsUpper(const unsigned char* p, std::size_t n, std::string_view upper) {
    if (n != upper.size()) return false;
    for (std::size_t k = 0; k < n; ++k)
        if (Upper(p[k]) != static_cast<unsigned char>(upper[k])) return false;
    return true;
}

// Byte classes of one dialect, so that the common bytes cost one look each.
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

const ByteClasses& ClassesOf(const DialectRules& rules, bool utf8) {
    static const std::array<std::array<ByteClasses, 2>, std::size(kLexedDialects)> all = [] {
        std::array<std::array<ByteClasses, 2>, std::size(kLexedDialects)> tables{};
        for (std::size_t d = 0; d < tables.size(); ++d)
            for (int u = 0; u < 2; ++u) tables[d][u] = MakeClasses(RulesOf(kLexedDialects[d]), u == 1);
        return tables;
    }();
    const std::size_t d = static_cast<std::size_t>(
        std::find(std::begin(kLexedDialects), std::end(kLexedDialects), rules.dialect) - std::begin(kLexedDialects));
    return all[d][utf8 ? 1 : 0];
}

// The same classes sixteen bytes at a time. The careful bytes below 128 of a dialect are
// few, in fewer runs (! " # $ % & '), each run one range compare, with the dialect's runs
// known when the scanner is compiled.
struct CarefulRuns {
    struct Run {
        unsigned char first, last;
    };
    Run runs[32]{};
    std::size_t count = 0;
};

constexpr CarefulRuns MakeCarefulRuns(const DialectRules& rules) {
    const ByteClasses cls = MakeClasses(rules, false);  // below 128 the same in UTF-8
    CarefulRuns r;
    for (int b = 0; b < 128; ++b) {
        if (!(cls[b] & kCareful)) continue;
        if (r.count > 0 && r.runs[r.count - 1].last + 1 == b) {
            r.runs[r.count - 1].last = static_cast<unsigned char>(b);
        } else if (r.count < std::size(r.runs)) {
            r.runs[r.count++] = {static_cast<unsigned char>(b), static_cast<unsigned char>(b)};
        }
    }
    return r;
}

template <const DialectRules& kRules>
inline constexpr CarefulRuns kCarefulRuns = MakeCarefulRuns(kRules);

struct Masks16 {
    std::uint32_t name, letter, digit, careful, blank, lf, quote, dot;
};

#ifdef GLOSSMILL_SSE2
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
    return {bits(name),  bits(letter),           bits(digit),          bits(careful),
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
                              (m.careful >> k & 1) == ((c & kCareful) != 0) && (m.blank >> k & 1) == ((c & kBlank) != 0) &&
                              (m.digit >> k & 1) == IsDigit(static_cast<unsigned char>(at + k));
            if (!same) return false;
        }
    }
    return true;
}
#endif

// The places of one chunk. The quick walk lists a word with one store and a step of its
// cursor by 0 or 1, with no test of room: room for a block's words is made before it.
class PlaceList {
public:
    const WordPlace* data() const { return places_.get(); }
    std::size_t size() const { return size_; }
    void clear() { size_ = 0; }
    void reserve(std::size_t n) {
        if (n > capacity_) Resize(n);
    }

private:
    template <const DialectRules&>
    friend class Scanner;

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

// What a chunk of text carries over from the lines before it.
using CarriedState = DialectCarry;

// Compiled for each dialect's table, so that its facts are constants: the branches
// of the facts a dialect lacks cost nothing.
template <const DialectRules& kRules>
class Scanner {
public:
    Scanner(std::string_view text, const DialectScan& scan, PlaceList& out)
        : base_(reinterpret_cast<const unsigned char*>(text.data())),
          textEnd_(base_ + text.size()),
          numbers_(scan.numbers),
          cls_(ClassesOf(kRules, scan.utf8)),
          utf8_(scan.utf8),
          vectorExact_(VectorExact(scan.utf8)),
          crunch_(kRules),
          out_(out),
          cursor_(out.places_.get() + out.size_),
          roomEnd_(out.places_.get() + out.capacity_) {
        if constexpr (kRules.crunchKeywords) memoKeys_.fill(0);
    }

    // Scans the lines of [from, to), where both are line starts (or the end).
    CarriedState Run(std::size_t from, std::size_t to, CarriedState state) {
        state_ = state;
        const unsigned char* p = base_ + from;
        const unsigned char* end = base_ + to;
        const bool quick = !lineWalkOnly.load(std::memory_order_relaxed);
        while (p < end) {
            if (quick && state_ == CarriedState{}) {
                p = Lines(p, end);
                continue;
            }
            const unsigned char* e = LineEnd(p, end);
            Line(p, e);
            p = std::min(e + 1, end);
        }
        out_.size_ = static_cast<std::size_t>(cursor_ - out_.places_.get());
        return state_;
    }

private:
    static bool VectorExact(bool utf8) {
#ifdef GLOSSMILL_SSE2
        static const bool exact[2] = {VectorIsExact<kRules>(ClassesOf(kRules, false), false),
                                      VectorIsExact<kRules>(ClassesOf(kRules, true), true)};
        return exact[utf8 ? 1 : 0];
#else
        static_cast<void>(utf8);
        return false;
#endif
    }

    // The bytes of a name character at p (0 if none): ASCII letters, digits and _, and
    // letters beyond ASCII, as UTF-8 or as the code page's Latin-1 letters.
    std::size_t NameByte(const unsigned char* p, const unsigned char* e) const {
        const std::uint8_t k = cls_[*p];
        if (k & kName) return 1;
        return k & kHigh ? Utf8LetterLength(p, e) : 0;
    }

    bool StartsName(const unsigned char* p, const unsigned char* e) const {
        const unsigned char c = *p;
        if (cls_[c] & kLetter) return true;
        if (c == '_') {
            // A lone _ continues the line; a name may start with underscores.
            const unsigned char* q = p;
            while (q < e && *q == '_') ++q;
            return q < e && NameByte(q, e) != 0;
        }
        return (cls_[c] & kHigh) && Utf8LetterLength(p, e) != 0;
    }

    // Room for n more places at the cursor.
    GLOSSMILL_ALWAYS_INLINE void MakeRoom(std::size_t n) {
        if (static_cast<std::size_t>(roomEnd_ - cursor_) < n) Grow(n);
    }

    void Grow(std::size_t n) {
        const std::size_t used = static_cast<std::size_t>(cursor_ - out_.places_.get());
        out_.size_ = used;
        out_.Resize(std::max(2 * out_.capacity_, used + std::max<std::size_t>(n, 1024)));
        cursor_ = out_.places_.get() + used;
        roomEnd_ = out_.places_.get() + out_.capacity_;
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

    static const unsigned char* SkipBlanks(const unsigned char* p, const unsigned char* e) {
        while (p < e && (*p == ' ' || *p == '\t' || *p == '\r')) ++p;
        return p;
    }

    // SkipBlanks at a line's start: indents vary in length, and a loop over their bytes
    // would mispredict its end on most lines.
    const unsigned char* SkipIndent(const unsigned char* p, const unsigned char* e) const {
#ifdef GLOSSMILL_SSE2
        if (textEnd_ - p >= 16) {
            const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
            const __m128i blank = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(x, _mm_set1_epi8(' ')), _mm_cmpeq_epi8(x, _mm_set1_epi8('\t'))),
                                               _mm_cmpeq_epi8(x, _mm_set1_epi8('\r')));
            const unsigned others = ~static_cast<unsigned>(_mm_movemask_epi8(blank)) & 0xFFFF;
            if (others) return std::min(p + std::countr_zero(others), e);
        }
#endif
        return SkipBlanks(p, e);
    }

    // The bytes of the first word of a line, letters only.
    static std::size_t LetterRun(const unsigned char* p, const unsigned char* e) {
        const unsigned char* q = p;
        while (q < e && IsAsciiLetter(*q)) ++q;
        return q - p;
    }

    // A comment line ending in " _" goes on to the next line in dialects that say so.
    bool ContinuesComment(const unsigned char* b, const unsigned char* e) const {
        if (!rules_.commentContinues) return false;
        const unsigned char* q = e;
        while (q > b && (q[-1] == ' ' || q[-1] == '\t' || q[-1] == '\r')) --q;
        return q - b >= 2 && q[-1] == '_' && (q[-2] == ' ' || q[-2] == '\t');
    }

    // Inside block comments: past their closes, or nullptr when the line ends first.
    const unsigned char* SkipBlock(const unsigned char* p, const unsigned char* e) {
        const std::string_view open = rules_.blockOpen, close = rules_.blockClose;
        while (p < e) {
            if (rules_.blockNests && Starts(p, e, open)) {
                ++state_.blockDepth;
                p += open.size();
            } else if (Starts(p, e, close)) {
                p += close.size();
                if (--state_.blockDepth == 0) return p;
            } else {
                ++p;
            }
        }
        return nullptr;
    }

    static bool Starts(const unsigned char* p, const unsigned char* e, std::string_view mark) {
        return !mark.empty() && static_cast<std::size_t>(e - p) >= mark.size() &&
               std::memcmp(p, mark.data(), mark.size()) == 0;
    }

    // A line of a form's header: true when it gives no words.
    bool HeaderLine(const unsigned char* b, const unsigned char* e) {
        const unsigned char* p = SkipBlanks(b, e);
        const std::size_t n = LetterRun(p, e);
        if (EqualsUpper(p, n, "BEGIN")) {
            ++state_.headerDepth;
        } else if (EqualsUpper(p, n, "END") && state_.headerDepth > 0) {
            if (--state_.headerDepth == 0) state_.header = false;
        } else if (state_.headerDepth == 0 && !EqualsUpper(p, n, "VERSION") && !EqualsUpper(p, n, "OBJECT") &&
                   p < e) {
            state_.header = false;  // code without the closing block: read it
            return false;
        }
        return true;
    }

    // A string from its opening quote: past its closing quote, or the line's end.
    const unsigned char* SkipString(const unsigned char* p, const unsigned char* e, bool escapes) {
        if (!escapes) {
            const void* close = std::memchr(p + 1, '"', e - p - 1);
            return close ? static_cast<const unsigned char*>(close) + 1 : e;
        }
        for (++p; p < e; ++p) {
            if (*p == '"') return p + 1;  // "" closes and opens: the same to the words
            if (escapes && *p == '\\' && p + 1 < e) ++p;
        }
        return e;
    }

    const unsigned char* SkipNumberSuffix(const unsigned char* p, const unsigned char* e) const {
        for (std::size_t k = 0; k < rules_.longestNumberSuffix && p < e && (cls_[*p] & kNumberSuffix); ++k) ++p;
        return p;
    }

    const unsigned char* SkipNameSuffix(const unsigned char* p, const unsigned char* e) const {
        for (std::size_t k = 0; k < rules_.longestNameSuffix && p < e && (cls_[*p] & kNameSuffix); ++k) ++p;
        return p;
    }

    // A number literal at p, or nullptr when p starts none: its end.
    const unsigned char* NumberEnd(const unsigned char* p, const unsigned char* e) const {
        const unsigned char c = *p;
        auto digits = [&](const unsigned char* q, auto isDigit) {
            while (q < e && isDigit(*q)) ++q;
            return q;
        };
        auto octal = [](unsigned char d) { return d >= '0' && d <= '7'; };
        auto binary = [](unsigned char d) { return d == '0' || d == '1'; };
        auto radix = [&](const unsigned char* q, unsigned char letter) -> const unsigned char* {
            switch (letter | 0x20) {
            case 'h': case 'x': return q < e && IsHexDigit(*q) ? digits(q, IsHexDigit) : nullptr;
            case 'o': return q < e && octal(*q) ? digits(q, octal) : nullptr;
            case 'b': return q < e && binary(*q) ? digits(q, binary) : nullptr;
            default: return nullptr;
            }
        };
        const unsigned char* q = nullptr;
        if (c == '&' && p + 1 < e) {
            if (rules_.ampRadix && IsAsciiLetter(p[1]) && (p[1] | 0x20) != 'x') q = radix(p + 2, p[1]);
            if (!q && rules_.ampOctal && octal(p[1])) q = digits(p + 1, octal);
            if (!q && rules_.ampHex && IsHexDigit(p[1])) q = digits(p + 1, IsHexDigit);
        } else if (c == '$' && rules_.dollarHex && p + 1 < e && IsHexDigit(p[1])) {
            q = digits(p + 1, IsHexDigit);
        } else if (c == '%' && rules_.percentBinary && !afterOperand_ && p + 1 < e && binary(p[1])) {
            q = digits(p + 1, binary);
        } else if (IsDigit(c) || (c == '.' && p + 1 < e && IsDigit(p[1]))) {
            if (rules_.cRadix && c == '0' && p + 2 < e && IsAsciiLetter(p[1]) && (p[1] | 0x20) != 'h')
                q = radix(p + 2, p[1]);
            if (!q) {
                q = digits(p, IsDigit);
                if (q < e && *q == '.') q = digits(q + 1, IsDigit);
                // An exponent only with its digits: 1ELSE is 1 and ELSE.
                if (q < e && ((*q | 0x20) == 'e' || (*q | 0x20) == 'd')) {
                    const unsigned char* x = q + 1;
                    if (x < e && (*x == '+' || *x == '-')) ++x;
                    if (x < e && IsDigit(*x)) q = digits(x, IsDigit);
                }
            }
        }
        return q ? SkipNumberSuffix(q, e) : nullptr;
    }

    // The longest keyword that the name starting at p begins with, as the dialect's
    // tokeniser reads it; 0 when none does.
    std::size_t CrunchedKeyword(const unsigned char* p, std::size_t run, const unsigned char* e) const {
        if (run == 1 && (p + 1 >= e || p[1] != '$')) return 0;
        if (!crunch_.MayStart(p[0], p[1])) return 0;
        const std::size_t keyword = CrunchedLength(rules_, p, run, e, textEnd_);
        if (keyword && keyword < run && rules_.underscoreKeepsName && p[keyword] == '_') return 0;
        return keyword;
    }

    // A statement that is its own literal: DATA items up to a colon outside quotes.
    const unsigned char* SkipData(const unsigned char* p, const unsigned char* e) {
        for (; p < e; ++p) {
            if (*p == ':') return p;
            if (*p == '"') {
                p = SkipString(p, e, false) - 1;
            }
        }
        return e;
    }

    // The classes of 64 bytes of the text as bit masks: bit k for the byte at `at + k`;
    // the line walk reads name, letter, careful and blank, the quick walk name, careful,
    // lf and quote.
    struct Block {
        const unsigned char* at = nullptr;
        unsigned n = 0;
        // The dots only where a dot is no careful byte: only there is the mask read.
        std::uint64_t name = 0, letter = 0, digit = 0, careful = 0, blank = 0, lf = 0, quote = 0, dot = 0;
    };

    // The line walk's block: the text's, not the line's, so that short lines share one.
    void Classify(const unsigned char* at) {
        block_.at = at;
        block_.n = static_cast<unsigned>(std::min<std::ptrdiff_t>(64, textEnd_ - at));
        std::uint64_t name = 0, letter = 0, careful = 0, blank = 0;
#ifdef GLOSSMILL_SSE2
        if (block_.n == 64 && vectorExact_) {
            for (unsigned part = 0; part < 4; ++part) {
                const unsigned shift = 16 * part;
                const Masks16 m = Classify16<kRules>(utf8_, _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + shift)));
                name |= std::uint64_t{m.name} << shift;
                letter |= std::uint64_t{m.letter} << shift;
                careful |= std::uint64_t{m.careful} << shift;
                blank |= std::uint64_t{m.blank} << shift;
            }
            block_.name = name, block_.letter = letter, block_.careful = careful, block_.blank = blank;
            return;
        }
#endif
        for (unsigned k = 0; k < block_.n; ++k) {
            const std::uint64_t c = cls_[at[k]];
            name |= (c & kName) << k;
            letter |= ((c >> 1) & 1) << k;
            careful |= (c >> 7) << k;
            blank |= ((c >> 4) & 1) << k;
        }
        block_.name = name, block_.letter = letter, block_.careful = careful, block_.blank = blank;
    }

    // The masks the quick walk reads (the rest the compiler leaves out).
    GLOSSMILL_ALWAYS_INLINE Block QuickBlock(const unsigned char* at) const {
        Block m;
        m.at = at;
        m.n = static_cast<unsigned>(std::min<std::ptrdiff_t>(64, textEnd_ - at));
#ifdef GLOSSMILL_SSE2
        if (m.n == 64 && vectorExact_) {
#if defined(__GNUC__)
#pragma GCC unroll 4
#endif
            for (unsigned part = 0; part < 4; ++part) {
                const unsigned shift = 16 * part;
                const Masks16 v = Classify16<kRules>(utf8_, _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + shift)));
                m.name |= std::uint64_t{v.name} << shift;
                m.digit |= std::uint64_t{v.digit} << shift;
                m.blank |= std::uint64_t{v.blank} << shift;
                m.careful |= std::uint64_t{v.careful} << shift;
                m.lf |= std::uint64_t{v.lf} << shift;
                m.quote |= std::uint64_t{v.quote} << shift;
                if constexpr (!dotCareful_) m.dot |= std::uint64_t{v.dot} << shift;
            }
            return m;
        }
#endif
        for (unsigned k = 0; k < m.n; ++k) {
            const std::uint64_t c = cls_[at[k]];
            m.name |= (c & kName) << k;
            m.digit |= std::uint64_t{IsDigit(at[k])} << k;
            m.blank |= ((c >> 4) & 1) << k;
            m.careful |= (c >> 7) << k;
            m.lf |= std::uint64_t{at[k] == '\n'} << k;
            m.quote |= std::uint64_t{at[k] == '"'} << k;
            if constexpr (!dotCareful_) m.dot |= std::uint64_t{at[k] == '.'} << k;
        }
        return m;
    }

    // Whether the three letters at p are REM as the dialect spells it.
    bool IsRem(const unsigned char* p) const {
        return rules_.remUpperOnly ? std::memcmp(p, "REM", 3) == 0 : EqualsUpper(p, 3, "REM");
    }

    // Digits alone, with nothing before or after that makes them more than a decimal
    // integer (.5, 1.5, a suffix): the literal the careful way would read, most numbers.
    static bool Digits(const unsigned char* w, std::size_t size) {
        for (std::size_t k = 0; k < size; ++k)
            if (!IsDigit(w[k])) return false;
        return true;
    }

    // Whether the string whose opening quote is at q has backslash escapes.
    bool Escapes(const unsigned char* q) const {
        return rules_.escapesByDefault || (rules_.escapePrefix && q > base_ && q[-1] == rules_.escapePrefix);
    }

    bool PlainInteger(const unsigned char* w, std::size_t size, const unsigned char* e) const {
        if (!Digits(w, size)) return false;
        if (w > base_ && w[-1] == '.') return false;
        const unsigned char* after = w + size;
        return after >= e || (*after != '.' && !(cls_[*after] & kNumberSuffix));
    }

    // The four bytes at q against `word` where `mask` is set, letters folded to lower case
    // when `fold`: a test by arithmetic, since word lengths vary and a branch on each
    // would be mispredicted. False near the text's end.
    bool HeadIs(const unsigned char* q, const unsigned char (&word)[4], const unsigned char (&mask)[4], bool fold) const {
        if (textEnd_ - q < 4) return false;
        std::uint32_t head, w, m;
        std::memcpy(&head, q, 4);
        std::memcpy(&w, word, 4);
        std::memcpy(&m, mask, 4);
        if (fold) head |= 0x20202020;
        return ((head ^ w) & m) == 0;
    }

    // CrunchedKeyword of the name of `run` bytes at q, remembered by its first eight
    // bytes (with a $ after them) and whether it is longer, as names recur. The keyword
    // of a longer name depends on its later bytes when a keyword longer than eight bytes
    // may start it or a _ after eight bytes may keep the name whole: such a name is
    // looked up each time.
    std::size_t Crunched(const unsigned char* q, std::size_t run) {
        if (textEnd_ - q < 8) return CrunchedKeyword(q, run, textEnd_);
        const std::size_t size = run + (q + run < textEnd_ && q[run] == '$');
        static constexpr unsigned char kHeads[16] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
        std::uint64_t key, head;
        std::memcpy(&key, q, 8);
        std::memcpy(&head, kHeads + 8 - (size < 8 ? size : 8), 8);
        key &= head;
        const unsigned longer = run > 8;
        const std::size_t slot = static_cast<std::size_t>(((key + longer) * 0x9E3779B97F4A7C15u) >> (64 - kMemoBits));
        const std::uint8_t known = memoLengths_[slot];
        if ((memoKeys_[slot] == key) & ((known >> 7) == longer)) return known & 0x7F;
        const std::size_t keyword = CrunchedKeyword(q, run, textEnd_);
        if (!longer || (!crunch_.MayStartLonger(q[0], q[1]) && !(rules_.underscoreKeepsName && (keyword == 8 || q[8] == '_')))) {
            memoKeys_[slot] = key;
            memoLengths_[slot] = static_cast<std::uint8_t>(keyword | longer << 7);
        }
        return keyword;
    }

    // Whether a word the quick walk met, whose bytes and next byte are none careful, needs
    // the careful look of Word: a keyword with a meaning (REM, DATA, Attribute, a keyword
    // glued to more), a number that is more than digits, underscores first. Else `listed`
    // says whether it is listed (a line number, and numbers when they are not, are not).
    // Bit k of `first` says that byte k of the block is the first but blanks on its line.
    GLOSSMILL_ALWAYS_INLINE bool NeedsLook(const Block& m, std::uint64_t first,
                                           const unsigned char* q, unsigned k, std::size_t size, bool& listed) {
        if (!(m.digit >> k & 1)) {
            listed = true;
            std::size_t split;
            return NameNeedsLook(q, size, split);
        }
        const bool digitsOnly = ((~m.digit >> k) & Below(static_cast<unsigned>(size))) == 0;
        const bool lineNumber = rules_.lineNumbers && (first >> k & 1);
        listed = numbers_ && !lineNumber;
        // A dot before or after makes it a part of a decimal (q[-1] is q[0] at the text's start).
        const unsigned char before = q[-static_cast<std::ptrdiff_t>(q > base_)];
        const bool dotAfter = q + size < textEnd_ && q[size] == '.';
        return (!digitsOnly) | ((!lineNumber) & ((before == '.') | dotAfter));
    }

    // NeedsLook of a word that starts with no digit (false for one that does). A keyword
    // glued to more sets `split` to the keyword's length (else 0).
    GLOSSMILL_ALWAYS_INLINE bool NameNeedsLook(const unsigned char* q, std::size_t size, std::size_t& split) {
        static constexpr unsigned char kRemLower[4] = {'r', 'e', 'm', 0}, kRemUpper[4] = {'R', 'E', 'M', 0};
        static constexpr unsigned char kData[4] = {'d', 'a', 't', 'a'};
        static constexpr unsigned char kThree[4] = {0xFF, 0xFF, 0xFF, 0}, kFour[4] = {0xFF, 0xFF, 0xFF, 0xFF};
        bool look = *q == '_';
        if (rules_.remComments)
            look |= (size == 3) & HeadIs(q, rules_.remUpperOnly ? kRemUpper : kRemLower, kThree, !rules_.remUpperOnly);
        if (rules_.dataIsText) look |= (size == 4) & HeadIs(q, kData, kFour, true);
        if (rules_.formHeader) look |= (size >= 9) & ((*q | 0x20) == 'a');
        split = 0;
        if (rules_.crunchKeywords && crunch_.MayStartShorter(q, size, textEnd_)) {
            const std::size_t keyword = Crunched(q, size);
            if (keyword != size) split = keyword;
        }
        return look | (split != 0);
    }

    // A plain name [q, after) that the tokeniser reads as a keyword of `keyword` bytes and
    // a name after it: both listed, as Word would list them; false, with nothing listed,
    // where the keyword or the rest may mean more (REM, DATA, a second keyword).
    GLOSSMILL_ALWAYS_INLINE bool ListedAsKeywordAndName(const unsigned char* q, std::size_t keyword,
                                                        const unsigned char* after) {
        if constexpr (rules_.formHeader || rules_.dotTypes || (rules_.dotsJoin && !dotCareful_)) return false;
        const unsigned char* tail = q + keyword;
        const std::size_t rest = after - tail;
        if (!(cls_[*tail] & kLetter) && *tail != '_') return false;  // a number glued on: the line walk's
        if (rules_.remComments && ((keyword == 3 && IsRem(q)) || (rest == 3 && IsRem(tail)))) return false;
        if (rules_.dataIsText && keyword == 4 && EqualsUpper(q, 4, "DATA")) return false;
        if (crunch_.MayStartShorter(tail, rest, textEnd_)) return false;
        List(q, tail, true);
        // Underscores alone after it continue the line.
        List(tail, after, !Underscores(tail, after));
        return true;
    }

    // Of the words that start with a digit in the block (`digitStarts`), those that need
    // the careful look as NeedsLook decides it: a bit in or beside each (where its digits
    // give way to a name byte, a dot after it or before it). `lineNumbers` are among them.
    std::uint64_t NumbersToLook(const Block& m, const unsigned char* p, std::uint64_t digitStarts,
                                std::uint64_t lineNumbers) const {
        auto pastDigits = [&](std::uint64_t starts) { return (starts + m.digit) & ~m.digit; };
        std::uint64_t look = pastDigits(digitStarts) & m.name;
        if constexpr (!dotCareful_) {
            // A dot is no careful byte here: the plain words may stand beside one.
            const std::uint64_t literals = digitStarts & ~lineNumbers;
            const std::uint64_t dotsBefore = (m.dot << 1) | std::uint64_t{p > base_ && p[-1] == '.'};
            look |= (literals & dotsBefore) | (pastDigits(literals) & m.dot);
        }
        return look;
    }

    static std::uint64_t Below(unsigned k) { return k >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << k) - 1; }

    static const unsigned char* LineEnd(const unsigned char* p, const unsigned char* end) {
        const void* lf = std::memchr(p, '\n', end - p);
        return lf ? static_cast<const unsigned char*>(lf) : end;
    }

    // Whole lines from the line start p on, while no line carries anything to the next,
    // 64 bytes at a time: line starts, words, integers, literals and comments straight
    // from the block's masks, with no call per line or per word. What needs a closer
    // look (a sigil, a dot in a name, a keyword glued to more, ...) hands the rest of its
    // line to the line walk. Returns the line start where something is carried over (a
    // block comment, a comment going on), or `end`.
    const unsigned char* Lines(const unsigned char* p, const unsigned char* end) {
        const unsigned char* lineStart = p;  // the start of p's line
        bool indent = true;                  // only blanks stand before p in its line
        while (p < end) {
            MakeRoom(65);  // a place for each byte of the block, and one written but not kept
            const Block m = QuickBlock(p);
            const unsigned limit = static_cast<unsigned>(std::min<std::ptrdiff_t>(m.n, end - p));
            // The first byte but blanks of each line: the carry of each line start runs
            // through the blanks after it; one that runs out of the block carries on.
            const std::uint64_t lineStarts = (m.lf << 1) | std::uint64_t{indent || p == lineStart};
            const std::uint64_t blanksFrom = m.blank + lineStarts;
            const std::uint64_t first = blanksFrom & ~m.blank;
            const bool indentOn = blanksFrom < m.blank;
            bool splitIndent = false;  // the word that the next block starts with is first on its line
            const std::uint64_t wordEnds = m.name & ~(m.name >> 1);
            const std::uint64_t wordStarts = m.name & ~(m.name << 1);
            std::uint64_t events = (wordStarts | m.careful) & Below(limit);
            auto lineOf = [&](unsigned k) {
                const std::uint64_t before = m.lf & Below(k);
                return before ? p + HighestBit(before) + 1 : lineStart;
            };
            auto lineEndAt = [&](unsigned k) {
                const std::uint64_t lfs = m.lf & ~Below(k) & Below(limit);
                return lfs ? p + LowestBit(lfs) : LineEnd(p + limit, end);
            };
            const unsigned char* next = p + limit;  // where the next block starts
            bool handedOver = false, commentGoesOn = false;
            // Where the walk goes on after an event at q (bit k): true when the block is done.
            auto settle = [&](unsigned k, const unsigned char* q, const unsigned char* resume) {
                if (!resume) {
                    lineStart = lineOf(k);
                    next = HandOver(LiteralStart(q), lineStart, end);
                    handedOver = true;
                    return true;
                }
                if (resume >= p + limit) {
                    next = resume;
                    return true;
                }
                events &= ~Below(static_cast<unsigned>(resume - p));
                return false;
            };
            // The words before the block's first careful byte, and not ended by it, need
            // no look at what stands after them: most words of most blocks.
            const std::uint64_t carefulIn = m.careful & Below(limit);
            unsigned plainEnd = carefulIn ? LowestBit(carefulIn) : limit;
            if (plainEnd > 0 && (m.name >> (plainEnd - 1) & 1)) plainEnd = HighestBit(wordStarts & Below(plainEnd));
            // Numbers, by the masks: up to the first that needs a look, those not listed
            // are passed by, and the rest need no look.
            const std::uint64_t digitStarts = wordStarts & m.digit;
            const std::uint64_t lineNumbers = rules_.lineNumbers ? digitStarts & first : 0;
            if (const std::uint64_t look = NumbersToLook(m, p, digitStarts, lineNumbers) & Below(plainEnd))
                plainEnd = HighestBit(wordStarts & Below(LowestBit(look) + 1));
            const std::uint64_t unlisted = (numbers_ ? lineNumbers : digitStarts) & Below(plainEnd);
            // Their starts and ends pair off in order, so that the loop never waits for a
            // word's checks to know where the next one is.
            bool done = false;
            std::uint64_t starts = wordStarts & ~unlisted & Below(plainEnd);
            std::uint64_t ends = wordEnds & Below(plainEnd) & ~(((unlisted + m.name) & ~m.name) >> 1);
            for (; starts; starts &= starts - 1, ends &= ends - 1) {
                const unsigned k = LowestBit(starts);
                const unsigned char* q = p + k;
                const unsigned char* after = p + LowestBit(ends) + 1;
                std::size_t split;
                if (!NameNeedsLook(q, after - q, split)) {
                    List(q, after, true);
                    continue;
                }
                if (split && ListedAsKeywordAndName(q, split, after)) continue;
                const unsigned char* resume = Word(q, k, after - q, first >> k & 1, lineOf, false, lineEndAt);
                if (resume != after) {  // a comment, or the line walk's
                    done = settle(k, q, resume);
                    break;
                }
            }
            if (!starts) events &= ~Below(plainEnd);
            while (!done && events) {
                const unsigned k = LowestBit(events);
                const unsigned char* q = p + k;
                const unsigned char* resume;  // past what the event starts
                if (lineStartMarks_ && (*q == rules_.lineStartComment || *q == rules_.lineStartSkip) && (first >> k & 1)) {
                    resume = nullptr;
                } else if (m.careful >> k & 1) {
                    resume = Mark(q, k, m, lineEndAt);
                    if (resume && state_.commentGoesOn) {  // the only state a mark starts
                        next = resume;
                        commentGoesOn = true;
                        break;
                    }
                } else {
                    const unsigned last = LowestBit(wordEnds & ~Below(k));
                    if (last == 63 && p + 64 < end) {
                        // It may go on past the block: the next block starts with it.
                        if (k > 0) {
                            next = q;
                            splitIndent = first >> k & 1;
                            break;
                        }
                        resume = nullptr;
                    } else {
                        // Only a careful byte after a word can make it more than its bytes.
                        const bool carefulAfter = last < 63 && (m.careful >> (last + 1) & 1);
                        bool listed;
                        if (!carefulAfter && !NeedsLook(m, first, q, k, last - k + 1, listed)) {
                            List(q, p + last + 1, listed);
                            resume = p + last + 1;
                        } else {
                            resume = Word(q, k, last - k + 1, first >> k & 1, lineOf, carefulAfter, lineEndAt);
                        }
                    }
                }
                done = settle(k, q, resume);
            }
            if (handedOver) {
                if (!(state_ == CarriedState{})) return next;
                lineStart = next;
            } else {
                lineStart = next[-1] == '\n' ? next : lineOf(std::min<unsigned>(64, static_cast<unsigned>(next - p)));
                if (commentGoesOn) return std::min(next, end);
            }
            indent = next == p + 64 ? indentOn : splitIndent;
            p = std::min(next, end);
        }
        return end;
    }

    // A word of `size` bytes at q, bit k of the block, none of them careful; `first` says
    // whether only blanks stand before it in its line, `lineOf(k)` where that starts and
    // `carefulAfter` whether the byte after it is careful.
    // Returns where the walk goes on, or nullptr when the line walk must read on from q
    // (moved past what was listed).
    template <class LineOf, class LineEndAt>
    GLOSSMILL_ALWAYS_INLINE const unsigned char* Word(const unsigned char*& q, unsigned k, std::size_t size, bool first,
                                                      const LineOf& lineOf, bool carefulAfter,
                                                      const LineEndAt& lineEndAt) {
        const unsigned char* after = q + size;
        bool rest = false;  // the rest of a name after a keyword: never the first of its line
        // DATA of `n` bytes at q that starts a statement: its items are text.
        auto dataStatement = [&](std::size_t n) {
            return rules_.dataIsText && n == 4 && EqualsUpper(q, 4, "DATA") &&
                   StatementStartsAt(LineBody(lineOf(k), q), q);
        };
        if (!(cls_[*q] & kLetter)) {
            if (*q != '_') {
                if (rules_.lineNumbers && first) {
                    // A line number, never a word; glued to a name, the line walk reads it.
                    return Digits(q, size) ? after : nullptr;
                }
                // Digits alone are an integer; else the literal is read whole (1.5, 1E5, .5).
                if (!PlainInteger(q, size, textEnd_)) {
                    const unsigned char* from = LiteralStart(q);
                    return NumberAt(from, NumberEnd(from, lineEndAt(k)));
                }
                if (numbers_) Emit(q, after);
                return after;
            }
            // Underscores alone continue the line (unless a letter past ASCII follows);
            // with more they start a name.
            if (Underscores(q, after)) return carefulAfter && (cls_[*after] & kHigh) ? nullptr : after;
        }
        for (;;) {
            // The name's end: a line feed ends every run, so none passes its line.
            const unsigned char* stop = after;
            if (rules_.dotsJoin && stop < textEnd_ && *stop == '.') {
                while (stop + 1 < textEnd_ && *stop == '.' && (cls_[stop[1]] & (kName | kHigh))) {
                    if (cls_[stop[1]] & kHigh) return nullptr;
                    stop = NameRunEnd(stop + 2);
                }
                carefulAfter = stop < textEnd_ && (cls_[*stop] & kCareful);
            }
            const unsigned char* nameEnd = stop;
            const std::size_t run = nameEnd - q;
            bool suffixes = false;
            if (carefulAfter) {
                const std::uint8_t next = cls_[*stop];
                if (next & kNameSuffix) {
                    suffixes = true;
                } else if (next & kHigh) {
                    return nullptr;  // a letter past ASCII may go on with the name
                }
            }
            if (rules_.crunchKeywords) {
                // The tokeniser reads the longest keyword at the name's start; a keyword
                // takes no suffix, and what follows it is read afresh.
                const std::size_t keyword = suffixes || (run > 1 && crunch_.MayStartShorter(q, run, textEnd_))
                                                ? Crunched(q, run)
                                                : 0;
                if (keyword != 0) {
                    if (rules_.remComments && keyword == 3 && IsRem(q)) return std::min(lineEndAt(k) + 1, textEnd_);
                    if (dataStatement(keyword)) return Data(q, k, lineEndAt);
                    const unsigned char* tail = q + keyword;
                    Emit(q, tail);
                    if (tail >= nameEnd) {
                        // The whole name (or with its $). A suffix mark after a keyword is an
                        // operator, which the quick walk would take for the name's suffix:
                        // where an operand before a mark matters, the line walk reads on.
                        if ((rules_.percentBinary || rules_.starPointers) && tail < textEnd_ &&
                            (cls_[*tail] & kNameSuffix)) {
                            q = tail;
                            return nullptr;
                        }
                        return tail;
                    }
                    q = tail;
                    if (tail >= after) return nullptr;
                    if (*tail == '_') {
                        // Read afresh, as a word that starts so: a continuation, or a name.
                        if (Underscores(tail, after)) return carefulAfter && (cls_[*after] & kHigh) ? nullptr : after;
                    } else if (!(cls_[*tail] & kLetter)) {
                        return nullptr;
                    }
                    rest = true;
                    continue;
                }
            }
            if (suffixes) stop = SkipNameSuffix(stop, textEnd_);
            const std::size_t full = stop - q;
            if (rules_.remComments && full == 3 && IsRem(q)) return std::min(lineEndAt(k) + 1, textEnd_);
            if (dataStatement(full)) return Data(q, k, lineEndAt);
            if (rules_.formHeader && run >= 9 && !rest && EqualsUpper(q, 9, "ATTRIBUTE") &&
                (q + 9 >= textEnd_ || !IsAsciiLetter(q[9])) && first)
                return std::min(lineEndAt(k) + 1, textEnd_);
            Emit(q, stop);
            return PastType(stop, textEnd_);
        }
    }

    // Past a one-letter built-in type after a dot at p (name.i), in the dialects that
    // have them; else p.
    const unsigned char* PastType(const unsigned char* p, const unsigned char* e) const {
        if (rules_.dotTypes && p + 1 < e && *p == '.' && std::strchr("abcdfilqsuwABCDFILQSUW", p[1]) &&
            (p + 2 >= e || !NameByte(p + 2, e)))
            return p + 2;
        return p;
    }

    // The end of the run of name bytes from p: one look at sixteen bytes where the text
    // has them, as the runs vary in length.
    const unsigned char* NameRunEnd(const unsigned char* p) const {
#ifdef GLOSSMILL_SSE2
        if (vectorExact_ && textEnd_ - p >= 16) {
            const Masks16 v = Classify16<kRules>(utf8_, _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)));
            if (const unsigned others = ~v.name & 0xFFFF) return p + std::countr_zero(others);
            p += 16;
        }
#endif
        while (p < textEnd_ && (cls_[*p] & kName)) ++p;
        return p;
    }

    // Where the line walk starts the literal whose digits start at q: with numbers listed,
    // .5 is one literal.
    const unsigned char* LiteralStart(const unsigned char* q) const {
        return numbers_ && q > base_ && q[-1] == '.' ? q - 1 : q;
    }

    // A number literal from q to `end` (none when nullptr), as the line walk reads it:
    // past it, or nullptr for the line walk. It reads on when the literal runs into a
    // name (1ELSE), and where what the quick walk passed would not tell it that an
    // operand stands before: a literal that ends in a dot or a suffix, or one that a
    // suffix mark follows (&a$ is a number and an operator, not a name).
    const unsigned char* NumberAt(const unsigned char* q, const unsigned char* end) {
        if (!end || !(cls_[end[-1]] & kName) || (end < textEnd_ && (cls_[*end] & (kName | kHigh | kNameSuffix))))
            return nullptr;
        if (numbers_) Emit(q, end);
        return end;
    }

    // DATA at q, bit k, starting a statement: its items are text to the statement's end.
    template <class LineEndAt>
    const unsigned char* Data(const unsigned char* q, unsigned k, const LineEndAt& lineEndAt) {
        Emit(q, q + 4);
        const unsigned char* e = lineEndAt(k);
        const unsigned char* end = SkipData(q + 4, e);
        return end < e ? end : std::min(e + 1, textEnd_);
    }

    // Past the blanks and the line number that start the line at b, up to q.
    const unsigned char* LineBody(const unsigned char* b, const unsigned char* q) const {
        const unsigned char* body = SkipBlanks(b, q);
        if (rules_.lineNumbers)
            while (body < q && IsDigit(*body)) ++body;
        return body;
    }

    // Whether a statement starts at q as the line walk would know it, the line's body
    // (LineBody) starting at `body`: nothing but marks and operators since then or since
    // the last colon the quick walk passed.
    bool StatementStartsAt(const unsigned char* body, const unsigned char* q) const {
        for (const unsigned char* s = std::max(body, statement_); s < q; ++s)
            if (((cls_[*s] & kName) && *s != '_') || *s == '"') return false;
        return true;
    }

    static bool Underscores(const unsigned char* p, const unsigned char* e) {
        for (; p < e; ++p)
            if (*p != '_') return false;
        return true;
    }

    // Whether the mark at q opens nothing (a literal, a comment, a sigil's name, a number)
    // with what follows it: the line walk would pass it as an operator.
    bool OpensNothing(const unsigned char* q) const {
        const unsigned char c = *q;
        if (c == '\'' && (rules_.apostropheComments || rules_.charLiterals)) return false;
        if (q + 1 >= textEnd_ || Starts(q, textEnd_, rules_.blockOpen)) return false;
        const std::uint8_t next = cls_[q[1]];
        if (next & kHigh) return false;  // a letter past ASCII may start a name
        // A blank, an operator, the line's end, or a mark of its own: a mark opens
        // something only with a name byte after it (a block comment's start aside).
        if (!(next & kName)) return true;
        return rules_.namePrefixes.find(static_cast<char>(c)) == std::string_view::npos &&
               !(c == '*' && rules_.starPointers) && c != '.' &&
               !(c == '&' && (rules_.ampRadix || rules_.ampOctal || rules_.ampHex)) &&
               !(c == '$' && rules_.dollarHex) && !(c == '%' && rules_.percentBinary);
    }

    // A careful byte at q, bit k of the block (but a mark that changes its line when first
    // on it): past the literal or the comment it opens, or nullptr for the line walk.
    template <class LineEndAt>
    GLOSSMILL_ALWAYS_INLINE const unsigned char* Mark(const unsigned char* q, unsigned k, const Block& m, const LineEndAt& lineEndAt) {
        const unsigned char c = *q;
        if (c == '"') {
            // The partner and the line's end are most often in the block; with escapes,
            // the partner when no backslash stands before it.
            const bool escapes = Escapes(q);
            const std::uint64_t later = ~Below(k + 1);
            const std::uint64_t quotes = m.quote & later, lfs = m.lf & later;
            const unsigned close = quotes ? LowestBit(quotes) : 64, lf = lfs ? LowestBit(lfs) : 64;
            if (close < lf && close < m.n && !(escapes && std::memchr(q + 1, '\\', close - k - 1)))
                return q - k + close + 1;
            if (!escapes && lf < m.n) return q - k + lf;
            return SkipString(q, lineEndAt(k), escapes);
        }
        if (c == '\'' && rules_.apostropheComments) {
            const unsigned char* e = lineEndAt(k);
            if (rules_.commentContinues && ContinuesComment(q, e)) {
                state_.commentGoesOn = true;
            }
            return std::min(e + 1, textEnd_);
        }
        if (c != 0 && c == rules_.lineComment) return std::min(lineEndAt(k) + 1, textEnd_);
        if (c == ':' && rules_.dataIsText) {
            statement_ = q + 1;
            return q + 1;
        }
        if (c == '\'' && rules_.charLiterals) {
            const unsigned char* e = lineEndAt(k);
            const void* close = std::memchr(q + 1, '\'', e - q - 1);
            return close ? static_cast<const unsigned char*>(close) + 1 : e;
        }
        const bool prefix = rules_.namePrefixes.find(static_cast<char>(c)) != std::string_view::npos;
        if (c == '.' || c == '&' || (c == '$' && rules_.dollarHex)) {
            if (const unsigned char* end = NumberEnd(q, lineEndAt(k))) return NumberAt(q, end);
            // A dot before a name, a & or $ that starts no number: operators.
            if (!prefix && q + 1 < textEnd_ && (cls_[q[1]] & kName)) return q + 1;
        }
        if (prefix && q + 1 < textEnd_) {
            if (cls_[q[1]] & kLetter) return SigilName(q);
            if (IsDigit(q[1])) return q + 1;  // no name starts with a digit: an operator (#1)
        }
        return OpensNothing(q) ? q + 1 : nullptr;
    }

    // A name with the sigil at q before it that belongs to it, its first byte a letter:
    // past it, or nullptr where the line walk decides (a letter past ASCII or a dot that
    // may go on with it, DATA).
    const unsigned char* SigilName(const unsigned char* q) {
        const unsigned char* p = NameRunEnd(q + 1);
        if (p < textEnd_ && ((cls_[*p] & kHigh) || (rules_.dotsJoin && *p == '.'))) return nullptr;
        if (rules_.dataIsText && EqualsUpper(q + 1, p - q - 1, "DATA")) return nullptr;
        p = SkipNameSuffix(p, textEnd_);
        Emit(q, p);
        return PastType(p, textEnd_);
    }

    // Hands the rest of q's line, which starts at b, to the line walk; returns the next
    // line's start.
    GLOSSMILL_NEVER_INLINE const unsigned char* HandOver(const unsigned char* q, const unsigned char* b, const unsigned char* end) {
        const unsigned char* e = LineEnd(q, end);
        if (SkipBlanks(b, q) == q) {
            Line(b, e);
        } else {
            // What the line walk would know at q: whether a statement starts there and
            // whether an operand is just before it.
            const unsigned char* body = LineBody(b, q);
            const unsigned char* r = q;
            while (r > body && (cls_[r[-1]] & kBlank)) --r;
            afterOperand_ = OperandEndsAt(body, r);
            statementStart_ = StatementStartsAt(body, q);
            Rest(q, e);
        }
        return std::min(e + 1, end);
    }

    // Whether the bytes of [from, r), which the quick walk passed, end with an operand:
    // a name with its suffixes, a number, a literal or a closing bracket.
    bool OperandEndsAt(const unsigned char* from, const unsigned char* r) const {
        if (r == from) return false;
        if (r[-1] == ')' || r[-1] == ']' || r[-1] == '"' || (rules_.charLiterals && r[-1] == '\'')) return true;
        const unsigned char* s = r;
        std::size_t suffixes = 0;
        for (; suffixes < rules_.longestNameSuffix && s > from && (cls_[s[-1]] & kNameSuffix); ++suffixes) --s;
        const unsigned char* t = s;
        while (t > from && ((cls_[t[-1]] & kName) || (rules_.dotsJoin && t[-1] == '.'))) --t;
        while (t < s && *t == '.') ++t;  // a dot joins only inside a name
        if (t == s) return false;
        if (IsDigit(*t)) return suffixes == 0;  // a suffix after a number is an operator
        return !Underscores(t, s);               // underscores alone continue the line
    }

    // Lists the plain words from p on straight from the block's masks, up to the first
    // byte that needs a closer look (or a word that does): most words of most lines.
    // Returns where the careful way takes over; `handOver` says that it must, at a word
    // the quick way leaves (another quick look there would list nothing).
    const unsigned char* QuickWords(const unsigned char* p, const unsigned char* e, bool& handOver) {
        if (p < block_.at || p >= block_.at + block_.n) Classify(p);
        const unsigned from = static_cast<unsigned>(p - block_.at);
        const unsigned lineLimit = static_cast<unsigned>(std::min<std::ptrdiff_t>(block_.n, e - block_.at));
        const std::uint64_t window = ~Below(from) & Below(lineLimit);
        const std::uint64_t careful = block_.careful & window;
        unsigned limit = careful ? static_cast<unsigned>(std::countr_zero(careful)) : lineLimit;
        const std::uint64_t name = block_.name & window & Below(limit);
        const std::uint64_t starts = name & ~(name << 1);
        // A word that runs into the careful byte, or maybe past the block, is left whole.
        const bool open =
            limit > from && (name >> (limit - 1) & 1) && (limit < lineLimit || block_.at + limit < e);
        handOver = open && limit < lineLimit;
        if (open) limit = 63 - static_cast<unsigned>(std::countl_zero(starts & Below(limit)));
        std::uint64_t first = starts & Below(limit);
        std::uint64_t last = name & ~(name >> 1) & Below(limit);
        unsigned stop = limit;
        for (; first; first &= first - 1, last &= last - 1) {
            const unsigned s = static_cast<unsigned>(std::countr_zero(first));
            const unsigned size = static_cast<unsigned>(std::countr_zero(last)) - s + 1;
            const unsigned char* w = block_.at + s;
            if (!(block_.letter >> s & 1) && PlainInteger(w, size, e)) {
                if (numbers_) Emit(w, w + size);
                statementStart_ = false;
                continue;
            }
            bool plain = (block_.letter >> s & 1) && !(rules_.remComments && size == 3 && IsRem(w)) &&
                         !(statementStart_ && rules_.dataIsText && size == 4 && EqualsUpper(w, 4, "DATA"));
            // No $ follows: it is careful. Only a shorter keyword glued to more makes it
            // two words.
            if (plain && rules_.crunchKeywords && size > 1 && crunch_.MayStartShorter(w, size, textEnd_)) {
                const std::size_t keyword = CrunchedKeyword(w, size, e);
                plain = keyword == 0 || keyword == size;
            }
            if (!plain) {
                // With numbers listed, .5 is one literal.
                stop = numbers_ && s > from && block_.at[s - 1] == '.' ? s - 1 : s;
                handOver = true;
                break;
            }
            Emit(w, w + size);
            statementStart_ = false;
        }
        // A dot that ends the block may start .5 in the next one: it is left to the
        // careful way.
        if (numbers_ && stop == limit && stop > from && block_.at[stop - 1] == '.') --stop;
        const std::uint64_t seen = ~block_.blank & window & Below(stop);
        if (seen) {
            const unsigned k = 63 - static_cast<unsigned>(std::countl_zero(seen));
            afterOperand_ = (block_.name >> k & 1) || block_.at[k] == ')' || block_.at[k] == ']';
        }
        return block_.at + stop;
    }

    void Line(const unsigned char* b, const unsigned char* e) {
        const unsigned char* p = b;
        if (state_.commentGoesOn) {
            state_.commentGoesOn = ContinuesComment(b, e);
            return;
        }
        if (state_.blockDepth > 0) {
            p = SkipBlock(p, e);
            if (!p) return;
        } else {
            if (state_.header && HeaderLine(b, e)) return;
            p = SkipIndent(p, e);
            if (p < e && *p && (*p == rules_.lineStartComment || *p == rules_.lineStartSkip)) return;
            if (rules_.formHeader && p < e && (*p | 0x20) == 'a' && EqualsUpper(p, LetterRun(p, e), "ATTRIBUTE"))
                return;
            if (rules_.lineNumbers && p < e && IsDigit(*p)) {
                while (p < e && IsDigit(*p)) ++p;
            }
        }
        statementStart_ = true;
        afterOperand_ = false;
        Rest(p, e);
    }

    // The line that ends at e from p on, where p is not inside a word, a literal or a comment.
    void Rest(const unsigned char* p, const unsigned char* e) {
        const std::uint8_t* cls = cls_.data();  // a local: stores of places cannot change it
        while (p < e) {
            // At a careful byte the quick way would list nothing.
            if (!(cls[*p] & kCareful)) {
                bool handOver = false;
                const unsigned char* q = QuickWords(p, e, handOver);
                if (q != p) {
                    p = q;
                    if (!handOver) continue;
                }
            }
            const unsigned char c = *p;
            const std::uint8_t k = cls[c];
            if (k & kBlank) {
                do ++p;
                while (p < e && (cls[*p] & kBlank));
                continue;
            }
            if (!(k & (kSpecial | kLetter | kHigh))) {  // an operator or a separator
                afterOperand_ = c == ')' || c == ']';
                ++p;
                continue;
            }
            if (StartsName(p, e)) {
                p = Name(p, p, e);
                if (!p) return;  // REM
                continue;
            }
            const unsigned char* number = NumberEnd(p, e);
            if (number) {
                if (numbers_) Emit(p, number);
                p = number;
                afterOperand_ = true;
                statementStart_ = false;
                continue;
            }
            if (c == '"') {
                p = SkipString(p, e, Escapes(p));
                afterOperand_ = true;
                statementStart_ = false;
                continue;
            }
            if (c == '\'') {
                if (rules_.apostropheComments) {
                    state_.commentGoesOn = ContinuesComment(p, e);
                    return;
                }
                if (rules_.charLiterals) {
                    const void* close = std::memchr(p + 1, '\'', e - p - 1);
                    p = close ? static_cast<const unsigned char*>(close) + 1 : e;
                    afterOperand_ = true;
                    continue;
                }
            }
            if (c && c == rules_.lineComment) return;
            if (Starts(p, e, rules_.blockOpen)) {
                state_.blockDepth = 1;
                p = SkipBlock(p + rules_.blockOpen.size(), e);
                if (!p) return;
                continue;
            }
            if (p + 1 < e && StartsName(p + 1, e)) {
                // A sigil that belongs to the name, or a directive's mark.
                const bool sigil = rules_.namePrefixes.find(static_cast<char>(c)) != std::string_view::npos ||
                                   (c == '*' && rules_.starPointers && !afterOperand_);
                if (sigil) {
                    p = Name(p, p + 1, e);
                    if (!p) return;
                    continue;
                }
            }
            if (c == ':') statementStart_ = true;
            afterOperand_ = c == ')' || c == ']';
            ++p;
        }
    }

    // A name whose own bytes start at `start` (a sigil at `from` before them); returns
    // where scanning goes on, or nullptr when the name starts a comment to the line's end.
    const unsigned char* Name(const unsigned char* from, const unsigned char* start, const unsigned char* e) {
        const std::uint8_t* cls = cls_.data();
        const unsigned char* p = start;
        if (p >= block_.at && p < block_.at + block_.n) {
            // The first run of name bytes from the block's mask when it ends in the block
            // (a line feed, never a name byte, ends it before `e` does): names vary in
            // length, and a loop over their bytes would mispredict its end.
            const unsigned at = static_cast<unsigned>(p - block_.at);
            const std::uint64_t others = ~(block_.name >> at) & Below(block_.n - at);
            if (others) p += std::countr_zero(others);
        }
        for (;;) {
            while (p < e && (cls[*p] & kName)) ++p;
            if (p >= e) break;
            const std::size_t n = cls_[*p] & kHigh ? Utf8LetterLength(p, e) : 0;
            if (n) {
                p += n;
            } else if (*p == '.' && rules_.dotsJoin && p + 1 < e && p > start && NameByte(p + 1, e)) {
                ++p;
            } else {
                break;
            }
        }
        std::size_t keyword = 0;
        if (rules_.crunchKeywords && from == start) {
            keyword = CrunchedKeyword(start, p - start, e);
            if (keyword) p = start + keyword;
        }
        // A keyword takes no suffix: PRINT#1 is PRINT and a file number.
        if (!keyword) p = SkipNameSuffix(p, e);
        const std::size_t size = p - start;
        if (rules_.remComments && size == 3 && from == start && IsRem(start))
            return nullptr;
        Emit(from, p);
        if (rules_.dataIsText && statementStart_ && size == 4 && EqualsUpper(start, size, "DATA")) {
            statementStart_ = false;
            return SkipData(p, e);
        }
        p = PastType(p, e);
        statementStart_ = false;
        afterOperand_ = true;
        return p;
    }

    static constexpr const DialectRules& rules_ = kRules;
    // The dialect has marks that change a line when first on it.
    static constexpr bool lineStartMarks_ = kRules.lineStartComment != 0 || kRules.lineStartSkip != 0;
    // A dot is careful: no plain word stands beside one.
    static constexpr bool dotCareful_ = (MakeClasses(kRules, false)['.'] & kCareful) != 0;
    const unsigned char* base_;
    const unsigned char* textEnd_;
    bool numbers_;
    const ByteClasses& cls_;
    bool utf8_;
    bool vectorExact_;  // the vector classification may stand for the table
    CrunchFilter crunch_;
    // For dialects that read keywords glued to more: names met, by their first bytes (0:
    // none), with their keyword's length and, in the top bit, whether they are longer.
    static constexpr unsigned kMemoBits = 10;
    std::array<std::uint64_t, 1 << kMemoBits> memoKeys_;
    std::array<std::uint8_t, 1 << kMemoBits> memoLengths_;
    const unsigned char* statement_ = nullptr;  // past the last colon the quick walk passed
    PlaceList& out_;
    WordPlace* cursor_;
    WordPlace* roomEnd_;
    CarriedState state_;
    Block block_;
    bool statementStart_ = true;
    bool afterOperand_ = false;
};

// A form or class file of VB6 starts with its header.
CarriedState StateAtStart(const DialectRules& rules, std::string_view text) {
    CarriedState state;
    if (rules.formHeader) {
        std::size_t at = text.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
        state.header = text.size() >= at + 8 && EqualsUpper(reinterpret_cast<const unsigned char*>(text.data()) + at, 7, "VERSION") &&
                       (text[at + 7] == ' ' || text[at + 7] == '\t');
    }
    return state;
}

using ChunkScan = CarriedState (*)(std::string_view text, const DialectScan& scan, PlaceList& out,
                                   std::size_t from, std::size_t to, CarriedState state);

template <const DialectRules& kRules>
CarriedState ScanChunk(std::string_view text, const DialectScan& scan, PlaceList& out, std::size_t from,
                       std::size_t to, CarriedState state) {
    return Scanner<kRules>(text, scan, out).Run(from, to, state);
}

ChunkScan ChunkScanOf(Dialect dialect) {
    switch (dialect) {
    case Dialect::Vb: return ScanChunk<dialect_tables::kVb>;
    case Dialect::Qb: return ScanChunk<dialect_tables::kQb>;
    case Dialect::Fb: return ScanChunk<dialect_tables::kFb>;
    case Dialect::PowerBasic: return ScanChunk<dialect_tables::kPowerBasic>;
    case Dialect::PureBasic: return ScanChunk<dialect_tables::kPureBasic>;
    case Dialect::GwBasic: return ScanChunk<dialect_tables::kGwBasic>;
    case Dialect::SmallBasic: return ScanChunk<dialect_tables::kSmallBasic>;
    case Dialect::BbcBasic: return ScanChunk<dialect_tables::kBbcBasic>;
    case Dialect::Window: break;
    }
    return nullptr;  // Window is the engine's
}

std::size_t ChunkBytes(std::size_t size, std::size_t workers, const EngineSizes& sizes) {
    const std::size_t minChunk = std::max<std::size_t>(sizes.chunkBytes, 1);
    return std::clamp<std::size_t>(size / (workers * 4) + 1, minChunk, 2 * minChunk);
}

}  // namespace

void SetLineWalkOnly(bool on) { lineWalkOnly.store(on, std::memory_order_relaxed); }

void ScanWords(Dialect dialect, std::string_view text, const DialectScan& scan, const EngineContext& context,
               FunctionRef<void(const WordPlace* places, std::size_t count)> sink) {
    ScanWordsAfter(dialect, nullptr, text, scan, context, sink);
}

DialectCarry ScanWordsAfter(Dialect dialect, const DialectCarry* before, std::string_view text,
                            const DialectScan& scan, const EngineContext& context,
                            FunctionRef<void(const WordPlace* places, std::size_t count)> sink) {
    if (dialect == Dialect::Window) {
        ExtractWordPlacesTo(text, scan.numbers ? 1 : 0, context, LineBreak::Lf, sink);
        return {};
    }
    const DialectRules& rules = RulesOf(dialect);
    const ChunkScan scanChunk = ChunkScanOf(dialect);
    const std::size_t workers = WorkersOf(context);
    std::vector<std::size_t> bounds{0};
    const std::size_t chunk = ChunkBytes(text.size(), workers, context.sizes);
    while (bounds.back() + chunk < text.size()) {
        const std::size_t next = NextLineStart(text, bounds.back() + chunk, LineBreak::Lf);
        if (next >= text.size()) break;
        bounds.push_back(next);
    }
    bounds.push_back(text.size());
    const std::size_t chunks = bounds.size() - 1;

    // Each chunk is scanned as if nothing were open at its start; a chunk after one that
    // leaves a block comment (or a header) open is scanned again from the true state.
    // A batch at a time, so that the places of a whole large text are never held at once;
    // while one batch goes to the sink, the next is scanned.
    const std::size_t batch = workers == 1 ? 1 : 2 * workers;
    const CarriedState atStart = before ? *before : StateAtStart(rules, text);
    struct Batch {
        std::vector<PlaceList> places;
        std::vector<CarriedState> ends;
    };
    Batch batches[2];
    for (Batch& b : batches) {
        b.places.resize(std::min(batch, chunks));
        b.ends.resize(b.places.size());
    }
    auto scanBatch = [&](std::size_t first, Batch& into) {
        ParallelFor(std::min(batch, chunks - first), workers, [&](std::size_t k) {
            const std::size_t c = first + k;
            // Each thread writes a list of its own: the ends of neighbouring lists in
            // `places` share a cache line, and a store to one would stall the others.
            PlaceList own = std::move(into.places[k]);
            own.clear();
            own.reserve((bounds[c + 1] - bounds[c]) / 6);
            into.ends[k] = scanChunk(text, scan, own, bounds[c], bounds[c + 1], c == 0 ? atStart : CarriedState{});
            into.places[k] = std::move(own);
        });
    };
    CarriedState carried = atStart;
    auto deliver = [&](std::size_t first, Batch& from) {
        for (std::size_t k = 0; k < from.places.size() && first + k < chunks; ++k) {
            const std::size_t c = first + k;
            if (c > 0 && !(carried == CarriedState{})) {
                from.places[k].clear();
                from.ends[k] = scanChunk(text, scan, from.places[k], bounds[c], bounds[c + 1], carried);
            }
            carried = from.ends[k];
            sink(from.places[k].data(), from.places[k].size());
        }
    };
    scanBatch(0, batches[0]);
    for (std::size_t first = 0, slot = 0; first < chunks; first += batch, slot ^= 1) {
        const std::size_t next = first + batch;
        if (next >= chunks) {
            deliver(first, batches[slot]);
            break;
        }
        // The next batch on a thread of its own (it waits for the workers, so it is not
        // counted among them); without one, after the sink.
        std::exception_ptr failure;
        auto scanNext = [&] {
            try {
                scanBatch(next, batches[slot ^ 1]);
            } catch (...) {
                failure = std::current_exception();
            }
        };
        std::thread ahead;
        const bool overlapped = workers > 1 && TryStartThread(ahead, scanNext);
        try {
            deliver(first, batches[slot]);
        } catch (...) {
            if (overlapped) ahead.join();
            throw;
        }
        if (overlapped) {
            ahead.join();
            if (failure) std::rethrow_exception(failure);
        } else {
            scanBatch(next, batches[slot ^ 1]);
        }
    }
    return carried;
}
