#pragma once
// The scanner's quick walk: whole lines 64 bytes at a time while no line carries anything
// to the next, by the same rules (LexFacts) as the walk line by line, which it hands the
// rest of a line where it needs a closer look. An accelerator: the line walk alone gives
// the same places (the tests and the fuzz target compare them). Not part of the
// library's interface.
#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "dialect/ByteClasses.h"
#include "dialect/LexFacts.h"
#include "dialect/LineWalk.h"
#include "dialect/PlaceList.h"
#include "dialect/TextBytes.h"
#include "engine/AlwaysInline.h"
#include "engine/Simd.h"

template <const DialectRules& kRules>
class QuickWalk {
public:
    using Facts = LexFacts<kRules>;

    QuickWalk(const Facts& facts, LineWalk<kRules>& line, PlaceWriter& out, const unsigned char* base,
              const unsigned char* textEnd, bool utf8, bool vector)
        : facts_(facts),
          line_(line),
          out_(out),
          cls_(facts.Classes()),
          base_(base),
          textEnd_(textEnd),
          numbers_(facts.Numbers()),
          utf8_(utf8),
          vector_(vector) {}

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
            out_.MakeRoom(65);  // a place for each byte of the block, and one written but not kept
            const BlockMasks m = ClassifyBlock<kRules, MaskSet::Quick, !kDotCareful>(
                p, static_cast<unsigned>(std::min<std::ptrdiff_t>(64, textEnd_ - p)), cls_, utf8_, vector_);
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
            std::uint64_t events = (wordStarts | m.careful) & text_bytes::Below(limit);
            auto lineOf = [&](unsigned k) {
                const std::uint64_t before = m.lf & text_bytes::Below(k);
                return before ? p + HighestBit(before) + 1 : lineStart;
            };
            auto lineEndAt = [&](unsigned k) {
                const std::uint64_t lfs = m.lf & ~text_bytes::Below(k) & text_bytes::Below(limit);
                return lfs ? p + LowestBit(lfs) : LineEndPast(p + limit, end);
            };
            const unsigned char* next = p + limit;  // where the next block starts
            bool handedOver = false, commentGoesOn = false;
            // Where the walk goes on after an event at q (bit k): true when the block is done.
            auto settle = [&](unsigned k, const unsigned char* q, const unsigned char* resume) {
                if (!resume) {
                    lineStart = lineOf(k);
                    next = HandOver(facts_.LiteralStart(q), lineStart, end);
                    handedOver = true;
                    return true;
                }
                if (resume >= p + limit) {
                    next = resume;
                    return true;
                }
                events &= ~text_bytes::Below(static_cast<unsigned>(resume - p));
                return false;
            };
            // The words before the block's first careful byte, and not ended by it, need
            // no look at what stands after them: most words of most blocks.
            const std::uint64_t carefulIn = m.careful & text_bytes::Below(limit);
            unsigned plainEnd = carefulIn ? LowestBit(carefulIn) : limit;
            if (plainEnd > 0 && (m.name >> (plainEnd - 1) & 1)) plainEnd = HighestBit(wordStarts & text_bytes::Below(plainEnd));
            // Numbers, by the masks: up to the first that needs a look, those not listed
            // are passed by, and the rest need no look.
            const std::uint64_t digitStarts = wordStarts & m.digit;
            const std::uint64_t lineNumbers = kRules.lineNumbers ? digitStarts & first : 0;
            if (const std::uint64_t look = NumbersToLook(m, p, digitStarts, lineNumbers) & text_bytes::Below(plainEnd))
                plainEnd = HighestBit(wordStarts & text_bytes::Below(LowestBit(look) + 1));
            const std::uint64_t unlisted = (numbers_ ? lineNumbers : digitStarts) & text_bytes::Below(plainEnd);
            // Their starts and ends pair off in order, so that the loop never waits for a
            // word's checks to know where the next one is.
            bool done = false;
            std::uint64_t starts = wordStarts & ~unlisted & text_bytes::Below(plainEnd);
            std::uint64_t ends = wordEnds & text_bytes::Below(plainEnd) & ~(((unlisted + m.name) & ~m.name) >> 1);
            for (; starts; starts &= starts - 1, ends &= ends - 1) {
                const unsigned k = LowestBit(starts);
                const unsigned char* q = p + k;
                const unsigned char* after = p + LowestBit(ends) + 1;
                std::size_t split;
                if (!NameNeedsLook(q, after - q, split)) {
                    out_.List(q, after, true);
                    continue;
                }
                if (split && ListedAsKeywordAndName(q, split, after)) continue;
                const unsigned char* resume = Word(q, k, after - q, first >> k & 1, lineOf, false, lineEndAt);
                if (resume != after) {  // a comment, or the line walk's
                    done = settle(k, q, resume);
                    break;
                }
            }
            if (!starts) events &= ~text_bytes::Below(plainEnd);
            while (!done && events) {
                const unsigned k = LowestBit(events);
                const unsigned char* q = p + k;
                const unsigned char* resume;  // past what the event starts
                if (Facts::kHasLineStartMarks && Facts::IsLineStartMark(*q) &&
                    ((first >> k & 1) || Facts::AfterLineNumber(lineOf(k), q))) {
                    resume = nullptr;
                } else if (m.careful >> k & 1) {
                    resume = Mark(q, k, m, lineEndAt);
                    if (resume && line_.State().commentGoesOn) {  // the only state a mark starts
                        next = resume;
                        commentGoesOn = true;
                        break;
                    }
                } else {
                    const unsigned last = LowestBit(wordEnds & ~text_bytes::Below(k));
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
                            out_.List(q, p + last + 1, listed);
                            resume = p + last + 1;
                        } else {
                            resume = Word(q, k, last - k + 1, first >> k & 1, lineOf, carefulAfter, lineEndAt);
                        }
                    }
                }
                done = settle(k, q, resume);
            }
            if (handedOver) {
                if (!(line_.State() == CarriedState{})) return next;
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

private:
    // Whether a word the quick walk met, whose bytes and next byte are none careful, needs
    // the careful look of Word: a keyword with a meaning (REM, DATA, Attribute, a keyword
    // glued to more), a number that is more than digits, underscores first. Else `listed`
    // says whether it is listed (a line number, and numbers when they are not, are not).
    // Bit k of `first` says that byte k of the block is the first but blanks on its line.
    GLOSSMILL_ALWAYS_INLINE bool NeedsLook(const BlockMasks& m, std::uint64_t first,
                                           const unsigned char* q, unsigned k, std::size_t size, bool& listed) {
        if (!(m.digit >> k & 1)) {
            listed = true;
            std::size_t split;
            return NameNeedsLook(q, size, split);
        }
        const bool digitsOnly = ((~m.digit >> k) & text_bytes::Below(static_cast<unsigned>(size))) == 0;
        const bool lineNumber = kRules.lineNumbers && (first >> k & 1);
        listed = numbers_ && !lineNumber;
        // A dot before or after makes it a part of a decimal (q[-1] is q[0] at the text's start).
        const unsigned char before = q[-static_cast<std::ptrdiff_t>(q > base_)];
        const bool dotAfter = q + size < textEnd_ && q[size] == '.';
        return (!digitsOnly) | ((!lineNumber) & ((before == '.') | dotAfter));
    }

    // NeedsLook of a word that starts with no digit (false for one that does). A keyword
    // glued to more sets `split` to the keyword's length (else 0).
    GLOSSMILL_ALWAYS_INLINE bool NameNeedsLook(const unsigned char* q, std::size_t size, std::size_t& split) {
        const bool look = (*q == '_') | facts_.IsRem(q, size) | facts_.IsData(q, size) | Facts::MayBeAttribute(q, size);
        split = 0;
        if (kRules.crunchKeywords && facts_.Crunch().MayStartShorter(q, size, textEnd_)) {
            const std::size_t keyword = facts_.CrunchedKeyword(q, size, textEnd_);
            if (keyword != size) split = keyword;
        }
        return look | (split != 0);
    }

    // A plain name [q, after) that the tokeniser reads as a keyword of `keyword` bytes and
    // a name after it: both listed, as Word would list them; false, with nothing listed,
    // where the keyword or the rest may mean more (REM, DATA, a second keyword).
    GLOSSMILL_ALWAYS_INLINE bool ListedAsKeywordAndName(const unsigned char* q, std::size_t keyword,
                                                        const unsigned char* after) {
        if constexpr (kRules.formHeader || kRules.dotTypes || (kRules.dotsJoin && !kDotCareful)) return false;
        const unsigned char* tail = q + keyword;
        const std::size_t rest = after - tail;
        if (!(cls_[*tail] & kLetter) && *tail != '_') return false;  // a number glued on: the line walk's
        if (facts_.IsRem(q, keyword) || facts_.IsRem(tail, rest) || facts_.IsData(q, keyword)) return false;
        if (facts_.Crunch().MayStartShorter(tail, rest, textEnd_)) return false;
        out_.List(q, tail, true);
        // Underscores alone after it continue the line.
        out_.List(tail, after, !Facts::IsContinuation(tail, after));
        return true;
    }

    // Of the words that start with a digit in the block (`digitStarts`), those that need
    // the careful look as NeedsLook decides it: a bit in or beside each (where its digits
    // give way to a name byte, a dot after it or before it). `lineNumbers` are among them.
    std::uint64_t NumbersToLook(const BlockMasks& m, const unsigned char* p, std::uint64_t digitStarts,
                                std::uint64_t lineNumbers) const {
        auto pastDigits = [&](std::uint64_t starts) { return (starts + m.digit) & ~m.digit; };
        std::uint64_t look = pastDigits(digitStarts) & m.name;
        if constexpr (!kDotCareful) {
            // A dot is no careful byte here: the plain words may stand beside one.
            const std::uint64_t literals = digitStarts & ~lineNumbers;
            const std::uint64_t dotsBefore = (m.dot << 1) | std::uint64_t{p > base_ && p[-1] == '.'};
            look |= (literals & dotsBefore) | (pastDigits(literals) & m.dot);
        }
        return look;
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
            return facts_.IsData(q, n) && StatementStartsAt(LineBody(lineOf(k), q), q);
        };
        if (!(cls_[*q] & kLetter)) {
            if (*q != '_') {
                if (kRules.lineNumbers && first) {
                    // A line number, never a word; glued to a name, the line walk reads it.
                    return text_bytes::Digits(q, size) ? after : nullptr;
                }
                // Digits alone are an integer; else the literal is read whole (1.5, 1E5, .5).
                if (!facts_.PlainInteger(q, size, textEnd_)) {
                    const unsigned char* from = facts_.LiteralStart(q);
                    return NumberAt(from, facts_.NumberEnd(from, lineEndAt(k), false));
                }
                if (numbers_) out_.Emit(q, after);
                return after;
            }
            // Underscores alone continue the line (unless a letter past ASCII follows);
            // with more they start a name.
            if (Facts::IsContinuation(q, after)) return carefulAfter && (cls_[*after] & kHigh) ? nullptr : after;
        }
        for (;;) {
            // The name's end: a line feed ends every run, so none passes its line.
            const unsigned char* stop = after;
            if (kRules.dotsJoin && stop < textEnd_ && *stop == '.') {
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
            if (kRules.crunchKeywords) {
                // The tokeniser reads the longest keyword at the name's start; a keyword
                // takes no suffix, and what follows it is read afresh.
                const std::size_t keyword = suffixes || (run > 1 && facts_.Crunch().MayStartShorter(q, run, textEnd_))
                                                ? facts_.CrunchedKeyword(q, run, textEnd_)
                                                : 0;
                if (keyword != 0) {
                    if (facts_.IsRem(q, keyword)) return std::min(lineEndAt(k) + 1, textEnd_);
                    if (dataStatement(keyword)) return Data(q, k, lineEndAt);
                    const unsigned char* tail = q + keyword;
                    out_.Emit(q, tail);
                    if (tail >= nameEnd) {
                        // The whole name (or with its $). A suffix mark after a keyword is an
                        // operator, which the quick walk would take for the name's suffix:
                        // where an operand before a mark matters, the line walk reads on.
                        if ((kRules.percentBinary || kRules.starPointers) && tail < textEnd_ &&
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
                        if (Facts::IsContinuation(tail, after)) return carefulAfter && (cls_[*after] & kHigh) ? nullptr : after;
                    } else if (!(cls_[*tail] & kLetter)) {
                        return nullptr;
                    }
                    rest = true;
                    continue;
                }
            }
            if (suffixes) stop = facts_.SkipNameSuffix(stop, textEnd_);
            const std::size_t full = stop - q;
            if (facts_.IsRem(q, full)) return std::min(lineEndAt(k) + 1, textEnd_);
            if (dataStatement(full)) return Data(q, k, lineEndAt);
            if (first && !rest && Facts::IsAttributeLine(q, textEnd_))
                return std::min(lineEndAt(k) + 1, textEnd_);
            out_.Emit(q, stop);
            return facts_.PastType(stop, textEnd_);
        }
    }

    // The end of the run of name bytes from p: one look at sixteen bytes where the text
    // has them, as the runs vary in length.
    const unsigned char* NameRunEnd(const unsigned char* p) const {
#ifdef GLOSSMILL_SSE2
        if (vector_ && textEnd_ - p >= 16) {
            const Masks16 v = Classify16<kRules>(utf8_, _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)));
            if (const unsigned others = ~v.name & 0xFFFF) return p + std::countr_zero(others);
            p += 16;
        }
#endif
        while (p < textEnd_ && (cls_[*p] & kName)) ++p;
        return p;
    }


    // A number literal from q to `end` (none when nullptr), as the line walk reads it:
    // past it, or nullptr for the line walk. It reads on when the literal runs into a
    // name (1ELSE), and where what the quick walk passed would not tell it that an
    // operand stands before: a literal that ends in a dot or a suffix, or one that a
    // suffix mark follows (&a$ is a number and an operator, not a name).
    const unsigned char* NumberAt(const unsigned char* q, const unsigned char* end) {
        if (!end || !(cls_[end[-1]] & kName) || (end < textEnd_ && (cls_[*end] & (kName | kHigh | kNameSuffix))))
            return nullptr;
        if (numbers_) out_.Emit(q, end);
        return end;
    }

    // DATA at q, bit k, starting a statement: its items are text to the statement's end.
    template <class LineEndAt>
    const unsigned char* Data(const unsigned char* q, unsigned k, const LineEndAt& lineEndAt) {
        out_.Emit(q, q + 4);
        const unsigned char* e = lineEndAt(k);
        const unsigned char* end = Facts::DataEnd(q + 4, e);
        return end < e ? end : std::min(e + 1, textEnd_);
    }

    // Past the blanks and the line number that start the line at b, up to q.
    const unsigned char* LineBody(const unsigned char* b, const unsigned char* q) const {
        const unsigned char* body = text_bytes::SkipBlanks(b, q);
        if (kRules.lineNumbers)
            while (body < q && text_bytes::IsDigit(*body)) ++body;
        return body;
    }

    // The end of the line that goes on past the block at `from`: looked for once per line,
    // as a long line's blocks may each ask.
    const unsigned char* LineEndPast(const unsigned char* from, const unsigned char* end) {
        if (!lineEnd_ || lineEnd_ < from) lineEnd_ = text_bytes::LineEnd(from, end);
        return lineEnd_;
    }

    // Whether a statement starts at q as the line walk would know it, the line's body
    // (LineBody) starting at `body`: nothing but marks and operators since then or since
    // the last colon the quick walk passed. What an earlier look found is not looked at
    // again, as a long statement may ask at each of its words.
    bool StatementStartsAt(const unsigned char* body, const unsigned char* q) {
        const unsigned char* from = std::max(body, statement_);
        if (statementEnded_ && statementEnded_ >= from && statementEnded_ < q) return false;
        if (statementClean_ && statementClean_ > from && statementClean_ <= q) from = statementClean_;
        for (const unsigned char* s = from; s < q; ++s) {
            // Underscores alone continue the line, unless the dialect's names may be just them.
            const bool name = (cls_[*s] & kName) && (*s != '_' || (kRules.underscoreNames && s + 1 < q && s[1] == '_'));
            if (name || *s == '"') {
                statementEnded_ = s;
                return false;
            }
        }
        statementClean_ = q;
        return true;
    }

    // A careful byte at q, bit k of the block (but a mark that changes its line when first
    // on it): past the literal or the comment it opens, or nullptr for the line walk.
    template <class LineEndAt>
    GLOSSMILL_ALWAYS_INLINE const unsigned char* Mark(const unsigned char* q, unsigned k, const BlockMasks& m, const LineEndAt& lineEndAt) {
        const unsigned char c = *q;
        if (c == '"') {
            // The partner and the line's end are most often in the block; with escapes,
            // the partner when no backslash stands before it.
            const bool escapes = facts_.Escapes(q);
            const std::uint64_t later = ~text_bytes::Below(k + 1);
            const std::uint64_t quotes = m.quote & later, lfs = m.lf & later;
            const unsigned close = quotes ? LowestBit(quotes) : 64, lf = lfs ? LowestBit(lfs) : 64;
            if (close < lf && close < m.n && !(escapes && std::memchr(q + 1, '\\', close - k - 1)))
                return q - k + close + 1;
            if (!escapes && lf < m.n) return q - k + lf;
            return Facts::StringEnd(q, lineEndAt(k), escapes);
        }
        if (Facts::IsCommentMark(c)) {
            const unsigned char* e = lineEndAt(k);
            if (Facts::ContinuesComment(q, e)) line_.State().commentGoesOn = true;
            return std::min(e + 1, textEnd_);
        }
        if (c == ':' && kRules.dataIsText) {
            statement_ = q + 1;
            return q + 1;
        }
        if (Facts::IsCharLiteralMark(c)) return Facts::CharLiteralEnd(q, lineEndAt(k));
        if (const unsigned char* date = Facts::DateLiteralEnd(q, lineEndAt(k))) return date;
        const bool prefix = Facts::IsNamePrefix(c);
        if (c == '.' || c == '&' || (c == '$' && kRules.dollarHex)) {
            if (const unsigned char* end = facts_.NumberEnd(q, lineEndAt(k), false)) return NumberAt(q, end);
            // A dot before a name, a & or $ that starts no number: operators.
            if (!prefix && q + 1 < textEnd_ && (cls_[q[1]] & kName)) return q + 1;
        }
        if (prefix && q + 1 < textEnd_) {
            if (cls_[q[1]] & kLetter) return SigilName(q, 1);
            if (kRules.doubledPrefix != 0 && c == static_cast<unsigned char>(kRules.doubledPrefix) && q[1] == c &&
                q + 2 < textEnd_ && ((cls_[q[2]] & (kLetter | kHigh)) || q[2] == '_'))
                return cls_[q[2]] & kLetter ? SigilName(q, 2) : nullptr;  // $$name, or the line walk's
            if (text_bytes::IsDigit(q[1])) return q + 1;  // no name starts with a digit: an operator (#1)
        }
        return facts_.OpensNothing(q) ? q + 1 : nullptr;
    }

    // A name with the sigil at q before it that belongs to it, its first byte a letter:
    // past it, or nullptr where the line walk decides (a letter past ASCII or a dot that
    // may go on with it, DATA).
    const unsigned char* SigilName(const unsigned char* q, std::size_t sigil) {
        const unsigned char* p = NameRunEnd(q + sigil);
        if (p < textEnd_ && ((cls_[*p] & kHigh) || (kRules.dotsJoin && *p == '.'))) return nullptr;
        if (facts_.IsData(q + sigil, static_cast<std::size_t>(p - q) - sigil)) return nullptr;
        p = facts_.SkipNameSuffix(p, textEnd_);
        out_.Emit(q, p);
        return facts_.PastType(p, textEnd_);
    }

    // Hands the rest of q's line, which starts at b, to the line walk; returns the next
    // line's start.
    GLOSSMILL_NEVER_INLINE const unsigned char* HandOver(const unsigned char* q, const unsigned char* b, const unsigned char* end) {
        const unsigned char* e = text_bytes::LineEnd(q, end);
        if (text_bytes::SkipBlanks(b, q) == q || Facts::AfterLineNumber(b, q)) {
            line_.Line(b, e);
        } else {
            // What the line walk would know at q: whether a statement starts there and
            // whether an operand is just before it.
            const unsigned char* body = LineBody(b, q);
            const unsigned char* r = q;
            while (r > body && (cls_[r[-1]] & kBlank)) --r;
            line_.RestFrom(q, e, StatementStartsAt(body, q), OperandEndsAt(body, r));
        }
        return std::min(e + 1, end);
    }

    // Whether the bytes of [from, r), which the quick walk passed, end with an operand:
    // a name with its suffixes, a number, a literal or a closing bracket.
    bool OperandEndsAt(const unsigned char* from, const unsigned char* r) const {
        if (r == from) return false;
        if (r[-1] == ')' || r[-1] == ']' || r[-1] == '"' || (kRules.charLiterals && r[-1] == '\'')) return true;
        const unsigned char* s = r;
        std::size_t suffixes = 0;
        for (; suffixes < kRules.longestNameSuffix && s > from && (cls_[s[-1]] & kNameSuffix); ++suffixes) --s;
        const unsigned char* t = s;
        while (t > from && ((cls_[t[-1]] & kName) || (kRules.dotsJoin && t[-1] == '.'))) --t;
        while (t < s && *t == '.') ++t;  // a dot joins only inside a name
        if (t == s) return false;
        if (text_bytes::IsDigit(*t)) return suffixes == 0;  // a suffix after a number is an operator
        return !Facts::IsContinuation(t, s);  // underscores alone continue the line
    }

    // Lists the plain words from p on straight from the block's masks, up to the first
    // byte that needs a closer look (or a word that does): most words of most lines.
    // Returns where the careful way takes over; `handOver` says that it must, at a word

    // A dot is careful: no plain word stands beside one.
    static constexpr bool kDotCareful = (MakeClasses(kRules, false)['.'] & kCareful) != 0;

    const Facts& facts_;
    LineWalk<kRules>& line_;
    PlaceWriter& out_;
    const ByteClasses& cls_;
    const unsigned char* base_;
    const unsigned char* textEnd_;
    bool numbers_;
    bool utf8_;
    bool vector_;  // the vector classes stand for the table
    const unsigned char* statement_ = nullptr;  // past the last colon the quick walk passed
    // Of StatementStartsAt's looks since: a byte that ends a statement's start, and where
    // the bytes from there on are known to be marks and operators alone.
    const unsigned char* statementEnded_ = nullptr;
    const unsigned char* statementClean_ = nullptr;
    const unsigned char* lineEnd_ = nullptr;  // the last line end LineEndPast found
};
