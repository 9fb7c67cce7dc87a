#pragma once
// The rules of one dialect's code, each decided here once, from its table (dialect/
// Tables.h, compiled in as constants): what a comment mark, a REM, a DATA statement, a
// string, a number literal, a name and its suffixes and sigils are. Both walks of the
// scanner ask these; neither decides one of them on its own. Not part of the library's
// interface.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "dialect/ByteClasses.h"
#include "dialect/Dialect.h"
#include "dialect/Keywords.h"
#include "dialect/Rules.h"
#include "dialect/TextBytes.h"
#include "dialect/Utf8Letters.h"
#include "engine/AlwaysInline.h"

template <const DialectRules& kRules>
class LexFacts {
public:
    static constexpr const DialectRules& rules = kRules;

    LexFacts(const unsigned char* base, const unsigned char* textEnd, const ByteClasses& cls, bool numbers)
        : base_(base), textEnd_(textEnd), cls_(cls), numbers_(numbers), crunch_(kRules) {}

    const ByteClasses& Classes() const { return cls_; }
    const CrunchFilter& Crunch() const { return crunch_; }
    bool Numbers() const { return numbers_; }

    // Names.

    // The bytes of a name character at p (0 if none): ASCII letters, digits and _, and
    // letters beyond ASCII, as UTF-8 or as the code page's Latin-1 letters.
    std::size_t NameByte(const unsigned char* p, const unsigned char* e) const {
        const std::uint8_t k = cls_[*p];
        if (k & kName) return 1;
        return k & kHigh ? Utf8LetterLength(p, e) : 0;
    }

    // Whether a name starts at p. A lone _ continues the line; a name may start with
    // underscores. `underscoresEnd`, when p starts a run of them, is set past the run.
    bool StartsName(const unsigned char* p, const unsigned char* e, const unsigned char*& underscoresEnd) const {
        const unsigned char c = *p;
        if (cls_[c] & kLetter) return true;
        if (c == '_') {
            const unsigned char* q = p;
            while (q < e && *q == '_') ++q;
            underscoresEnd = q;
            return (q < e && NameByte(q, e) != 0) || (rules.underscoreNames && q - p >= 2);
        }
        return (cls_[c] & kHigh) && Utf8LetterLength(p, e) != 0;
    }
    bool StartsName(const unsigned char* p, const unsigned char* e) const {
        const unsigned char* ignored;
        return StartsName(p, e, ignored);
    }

    // Underscores alone [b, e) that continue the line, no name.
    static bool IsContinuation(const unsigned char* b, const unsigned char* e) {
        return text_bytes::Underscores(b, e) && !(rules.underscoreNames && e - b >= 2);
    }

    const unsigned char* SkipNameSuffix(const unsigned char* p, const unsigned char* e) const {
        for (std::size_t k = 0; k < rules.longestNameSuffix && p < e && (cls_[*p] & kNameSuffix); ++k) {
            if (rules.bangMembers && *p == '!' && p + 1 < e && ((cls_[p[1]] & kLetter) || p[1] == '[')) break;
            ++p;
        }
        return p;
    }

    // The bytes of the name prefix at p before a name: 1, 2 for a doubled one ($$WIDE),
    // 0 for none.
    std::size_t PrefixBefore(const unsigned char* p, const unsigned char* e) const {
        if (!IsNamePrefix(*p) || p + 1 >= e) return 0;
        const std::size_t n = rules.doubledPrefix != 0 && *p == static_cast<unsigned char>(rules.doubledPrefix) &&
                                      p[1] == *p ? 2 : 1;
        return p + n < e && StartsName(p + n, e) ? n : 0;
    }

    // A date literal at p (#1/2/2000#, #12:30:00 PM#), where the dialect has them: its
    // end, or nullptr. A digit first and a date's or time's separator inside tell it from
    // a file number (#1, x).
    static const unsigned char* DateLiteralEnd(const unsigned char* p, const unsigned char* e) {
        if (!rules.dateLiterals || *p != '#' || p + 1 >= e || !text_bytes::IsDigit(p[1])) return nullptr;
        bool separator = false;
        for (const unsigned char* q = p + 1; q < e; ++q) {
            const unsigned char c = *q;
            if (c == '#') return separator ? q + 1 : nullptr;
            separator = separator || c == '/' || c == ':' || c == '-';
            if (!text_bytes::IsDigit(c) && (c == 0 || !std::strchr("/:-., \tAaMmPp", c))) return nullptr;
        }
        return nullptr;
    }

    // A sigil glued before a name that belongs to it (PureBasic's #constant).
    static bool IsNamePrefix(unsigned char c) { return rules.namePrefixes.find(static_cast<char>(c)) != std::string_view::npos; }

    // A * at p before a name where an operand may stand (after an operator, or after a
    // keyword: Protected *Node, If Not *Object): a pointer's name.
    bool IsPointerStar(const unsigned char* p, bool afterOperand) const {
        return *p == '*' && rules.starPointers && (!afterOperand || KeywordBefore(p));
    }

    // Past a one-letter built-in type after a dot at p (name.i), in the dialects that
    // have them; else p.
    const unsigned char* PastType(const unsigned char* p, const unsigned char* e) const {
        if (rules.dotTypes && p + 1 < e && *p == '.' && std::strchr("abcdfilqsuwABCDFILQSUW", p[1]) &&
            (p + 2 >= e || !NameByte(p + 2, e)))
            return p + 2;
        return p;
    }

    // The longest keyword that the name of `run` bytes at p begins with, as the dialect's
    // tokeniser reads it (with a $ after a one-byte name); 0 when none does or the
    // dialect reads no keyword glued to more.
    std::size_t CrunchedKeyword(const unsigned char* p, std::size_t run, const unsigned char* e) const {
        if constexpr (!rules.crunchKeywords) return 0;
        if (run == 1 && (p + 1 >= e || p[1] != '$')) return 0;
        if (!crunch_.MayStart(p[0], p[1])) return 0;
        const std::size_t keyword = CrunchedLength(rules, p, run, e, textEnd_);
        if (keyword && keyword < run && rules.underscoreKeepsName && p[keyword] == '_') return 0;
        if (rules.keywordsWholeOnly && keyword < run && !IsRem(p, keyword)) return 0;
        return keyword;
    }

    // Words with a meaning. Each by the word's first four bytes at once, as word lengths
    // vary and a branch on each would be mispredicted; past the text's end the bytes read
    // as zero, which a shorter word's mask leaves out.

    // REM of the name of `size` bytes at p, as the dialect spells it: a comment to the
    // line's end.
    GLOSSMILL_ALWAYS_INLINE bool IsRem(const unsigned char* p, std::size_t size) const {
        static constexpr unsigned char kRemLower[4] = {'r', 'e', 'm', 0}, kRemUpper[4] = {'R', 'E', 'M', 0};
        if constexpr (!rules.remComments) return false;
        return (size == 3) & HeadIs(p, rules.remUpperOnly ? kRemUpper : kRemLower, kThree, !rules.remUpperOnly);
    }

    // DATA of the name of `size` bytes at p: where it starts a statement, its items are
    // literals to the statement's end (DataEnd).
    GLOSSMILL_ALWAYS_INLINE bool IsData(const unsigned char* p, std::size_t size) const {
        static constexpr unsigned char kData[4] = {'d', 'a', 't', 'a'};
        if constexpr (!rules.dataIsText) return false;
        return (size == 4) & HeadIs(p, kData, kFour, true);
    }

    // A name at p that may be Attribute (a line of a form's header that gives no words
    // when first on its line), told by its size and first letter.
    static bool MayBeAttribute(const unsigned char* p, std::size_t size) {
        return rules.formHeader && size >= 9 && (*p | 0x20) == 'a';
    }

    // Attribute at p, the line's first word but blanks: the line gives no words.
    static bool IsAttributeLine(const unsigned char* p, const unsigned char* e) {
        return rules.formHeader && p < e && (*p | 0x20) == 'a' &&
               text_bytes::EqualsUpper(p, text_bytes::LetterRun(p, e), "ATTRIBUTE");
    }

    // The end of a DATA statement's items from p: a colon outside quotes, or the line's end.
    static const unsigned char* DataEnd(const unsigned char* p, const unsigned char* e) {
        for (; p < e; ++p) {
            if (*p == ':') return p;
            if (*p == '"') {
                const void* close = std::memchr(p + 1, '"', static_cast<std::size_t>(e - p - 1));
                if (!close) return e;
                p = static_cast<const unsigned char*>(close);
            }
        }
        return e;
    }

    // Comments.

    // A mark that comments out the rest of its line wherever it stands.
    static bool IsCommentMark(unsigned char c) {
        return (c == '\'' && rules.apostropheComments) || (c != 0 && c == static_cast<unsigned char>(rules.lineComment));
    }

    // A mark that changes its line when first on it: a comment, or no BASIC (asm, an OS
    // command).
    static bool IsLineStartMark(unsigned char c) {
        return c != 0 && (c == static_cast<unsigned char>(rules.lineStartComment) ||
                          c == static_cast<unsigned char>(rules.lineStartSkip));
    }
    static constexpr bool kHasLineStartMarks = rules.lineStartComment != 0 || rules.lineStartSkip != 0;

    // Whether q, in the line that starts at b, comes after its line number and blanks
    // alone: a line-start mark there changes the line as first on it does (60 *FX 19).
    static bool AfterLineNumber(const unsigned char* b, const unsigned char* q) {
        if (!rules.lineNumbers) return false;
        const unsigned char* p = text_bytes::SkipBlanks(b, q);
        const unsigned char* digits = p;
        while (p < q && text_bytes::IsDigit(*p)) ++p;
        return p > digits && text_bytes::SkipBlanks(p, q) == q;
    }

    // Whether a comment on the line [b, e) goes on to the next: it ends in " _", in the
    // dialects that say so.
    static bool ContinuesComment(const unsigned char* b, const unsigned char* e) {
        if (!rules.commentContinues) return false;
        const unsigned char* q = e;
        while (q > b && text_bytes::IsBlank(q[-1])) --q;
        return q - b >= 2 && q[-1] == '_' && (q[-2] == ' ' || q[-2] == '\t');
    }

    static bool OpensBlock(const unsigned char* p, const unsigned char* e) { return text_bytes::Starts(p, e, rules.blockOpen); }
    static bool ClosesBlock(const unsigned char* p, const unsigned char* e) { return text_bytes::Starts(p, e, rules.blockClose); }

    // Literals.

    // Whether the string whose opening quote is at q has backslash escapes.
    bool Escapes(const unsigned char* q) const {
        return rules.escapesByDefault || (rules.escapePrefix && q > base_ && q[-1] == rules.escapePrefix);
    }

    // A string from its opening quote at p: past its closing quote, or the line's end.
    static const unsigned char* StringEnd(const unsigned char* p, const unsigned char* e, bool escapes) {
        if (!escapes) {
            const void* close = std::memchr(p + 1, '"', static_cast<std::size_t>(e - p - 1));
            return close ? static_cast<const unsigned char*>(close) + 1 : e;
        }
        for (++p; p < e; ++p) {
            if (*p == '"') return p + 1;  // "" closes and opens: the same to the words
            if (*p == '\\' && p + 1 < e) ++p;
        }
        return e;
    }

    // A character literal '...' at p, where the dialect has them.
    static bool IsCharLiteralMark(unsigned char c) { return c == '\'' && rules.charLiterals; }
    static const unsigned char* CharLiteralEnd(const unsigned char* p, const unsigned char* e) {
        const void* close = std::memchr(p + 1, '\'', static_cast<std::size_t>(e - p - 1));
        return close ? static_cast<const unsigned char*>(close) + 1 : e;
    }

    // A number literal at p, or nullptr when p starts none: its end. `afterOperand`
    // says whether an operand stands before p (then % is an operator).
    const unsigned char* NumberEnd(const unsigned char* p, const unsigned char* e, bool afterOperand) const {
        using namespace text_bytes;
        const unsigned char c = *p;
        auto digits = [&](const unsigned char* q, auto isDigit) {
            while (q < e && isDigit(*q)) ++q;
            return q;
        };
        auto radix = [&](const unsigned char* q, unsigned char letter) -> const unsigned char* {
            switch (letter | 0x20) {
            case 'h': case 'x': return q < e && IsHexDigit(*q) ? digits(q, IsHexDigit) : nullptr;
            case 'o': return q < e && IsOctalDigit(*q) ? digits(q, IsOctalDigit) : nullptr;
            case 'b': return q < e && IsBinaryDigit(*q) ? digits(q, IsBinaryDigit) : nullptr;
            default: return nullptr;
            }
        };
        const unsigned char* q = nullptr;
        if (c == '&' && p + 1 < e) {
            if (rules.ampRadix && IsAsciiLetter(p[1]) && (p[1] | 0x20) != 'x') q = radix(p + 2, p[1]);
            if (!q && rules.ampOctal && IsOctalDigit(p[1])) q = digits(p + 1, IsOctalDigit);
            if (!q && rules.ampHex && IsHexDigit(p[1])) q = digits(p + 1, IsHexDigit);
        } else if (c == '$' && rules.dollarHex && p + 1 < e && IsHexDigit(p[1])) {
            q = digits(p + 1, IsHexDigit);
        } else if (c == '%' && rules.percentBinary && !afterOperand && p + 1 < e && IsBinaryDigit(p[1])) {
            q = digits(p + 1, IsBinaryDigit);
        } else if (rules.bitnessConstants && (c == '3' || c == '6') && e - p >= 5 && p[1] == (c == '3' ? '2' : '4') &&
                   EqualsUpper(p + 2, 3, "BIT") && (e - p == 5 || !(cls_[p[5]] & (kName | kHigh)))) {
            return p + 5;
        } else if (IsDigit(c) || (c == '.' && p + 1 < e && IsDigit(p[1]))) {
            if (rules.cRadix && c == '0' && p + 2 < e && IsAsciiLetter(p[1]) && (p[1] | 0x20) != 'h')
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

    // Digits alone, with nothing before or after that makes them more than a decimal
    // integer (.5, 1.5, a suffix): the literal NumberEnd would read, most numbers.
    bool PlainInteger(const unsigned char* w, std::size_t size, const unsigned char* e) const {
        if (!text_bytes::Digits(w, size)) return false;
        if (w > base_ && w[-1] == '.') return false;
        const unsigned char* after = w + size;
        return after >= e || (*after != '.' && !(cls_[*after] & kNumberSuffix));
    }

    // Where the literal whose digits start at q starts: with numbers listed, .5 is one.
    const unsigned char* LiteralStart(const unsigned char* q) const {
        return numbers_ && q > base_ && q[-1] == '.' ? q - 1 : q;
    }

    // Whether the mark at q opens nothing (a literal, a comment, a sigil's name, a number)
    // with what follows it: an operator.
    bool OpensNothing(const unsigned char* q) const {
        const unsigned char c = *q;
        if (IsCommentMark(c) || IsCharLiteralMark(c)) return false;
        if (q + 1 >= textEnd_ || OpensBlock(q, textEnd_)) return false;
        const std::uint8_t next = cls_[q[1]];
        if (next & kHigh) return false;  // a letter past ASCII may start a name
        // A blank, an operator, the line's end, or a mark of its own: a mark opens
        // something only with a name byte after it (a block comment's start aside).
        if (!(next & kName)) return true;
        return !IsNamePrefix(c) && !(c == '*' && rules.starPointers) && c != '.' &&
               !(c == '&' && (rules.ampRadix || rules.ampOctal || rules.ampHex)) &&
               !(c == '$' && rules.dollarHex) && !(c == '%' && rules.percentBinary);
    }

private:
    // Whether the word just before p, past blanks, is a keyword (its type after a dot
    // passed: Define.i *p).
    bool KeywordBefore(const unsigned char* p) const {
        const unsigned char* end = p;
        while (end > base_ && text_bytes::IsBlank(end[-1])) --end;
        const unsigned char* start = end;
        while (start > base_ && (cls_[start[-1]] & kName)) --start;
        if (rules.dotTypes && end - start == 1 && start - base_ >= 2 && start[-1] == '.' && (cls_[start[-2]] & kName)) {
            end = start - 1;
            start = end;
            while (start > base_ && (cls_[start[-1]] & kName)) --start;
        }
        if (start == end || (start > base_ && (cls_[start[-1]] & kHigh))) return false;
        return IsDialectKeyword(rules.dialect,
                                std::string_view(reinterpret_cast<const char*>(start), static_cast<std::size_t>(end - start)));
    }

    static constexpr unsigned char kThree[4] = {0xFF, 0xFF, 0xFF, 0}, kFour[4] = {0xFF, 0xFF, 0xFF, 0xFF};

    // The four bytes at q against `word` where `mask` is set, letters folded to lower
    // case when `fold`, by arithmetic.
    bool HeadIs(const unsigned char* q, const unsigned char (&word)[4], const unsigned char (&mask)[4], bool fold) const {
        std::uint32_t head = 0, w, m;
        if (textEnd_ - q >= 4) [[likely]]
            std::memcpy(&head, q, 4);
        else
            std::memcpy(&head, q, static_cast<std::size_t>(textEnd_ - q));
        std::memcpy(&w, word, 4);
        std::memcpy(&m, mask, 4);
        if (fold) head |= 0x20202020;
        return ((head ^ w) & m) == 0;
    }

    const unsigned char* SkipNumberSuffix(const unsigned char* p, const unsigned char* e) const {
        for (std::size_t k = 0; k < rules.longestNumberSuffix && p < e && (cls_[*p] & kNumberSuffix); ++k) ++p;
        return p;
    }

    const unsigned char* base_;
    const unsigned char* textEnd_;
    const ByteClasses& cls_;
    bool numbers_;
    CrunchFilter crunch_;
};
