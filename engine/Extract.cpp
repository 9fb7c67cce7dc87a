#include "engine/Extract.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "engine/LineScan.h"
#include "engine/Parallel.h"
#include "engine/Simd.h"
#include "engine/WordBytes.h"

namespace {

enum ByteClass : std::uint8_t { kSeparator, kWord, kQuote, kApostrophe };

// Bytes are classified by their upper-case form, as the scan of an upper-cased copy of
// each line would see them: 255 (ÿ) turns into 159 (Ÿ) and so separates words.
struct Scanner {
    std::uint8_t cls[256];
    bool onlyAsciiQuote;  // lets the search for a closing quote use memchr
    bool vectorClasses;   // the SSE2 classification below gives exactly cls
    bool allowNumbers;
    LineBreak lineBreak;
    char terminator[2];
    std::size_t terminatorSize;  // 1 or 2
};

// Bit k of `word` says that byte k of a block is a word byte, bit k of `special` that it
// is a quote or an apostrophe; everything else separates.
struct BlockMasks {
    std::uint64_t word;
    std::uint64_t special;
};

BlockMasks ClassifyWithTable(const Scanner& scanner, const unsigned char* p, std::size_t n) {
    BlockMasks m{0, 0};
    for (std::size_t k = 0; k < n; ++k) {
        const std::uint8_t c = scanner.cls[p[k]];
        m.word |= std::uint64_t{c == kWord} << k;
        m.special |= std::uint64_t{c >= kQuote} << k;
    }
    return m;
}

#ifdef GLOSSMILL_SSE2
// Windows-1252's word bytes after upper-casing, sixteen at a time.
void Classify16(__m128i x, std::uint32_t& word, std::uint32_t& special) {
    auto within = [](__m128i v, int lo, int hi) {
        const __m128i offset = _mm_sub_epi8(v, _mm_set1_epi8(static_cast<char>(lo)));
        const __m128i over = _mm_subs_epu8(offset, _mm_set1_epi8(static_cast<char>(hi - lo)));
        return _mm_cmpeq_epi8(over, _mm_setzero_si128());
    };
    auto is = [](__m128i v, int b) { return _mm_cmpeq_epi8(v, _mm_set1_epi8(static_cast<char>(b))); };
    const __m128i folded = _mm_or_si128(x, _mm_set1_epi8(0x20));
    __m128i w = within(folded, 'a', 'z');
    w = _mm_or_si128(w, within(x, '0', '9'));
    w = _mm_or_si128(w, within(x, '#', '&'));
    w = _mm_or_si128(w, _mm_or_si128(is(x, '?'), is(x, '_')));
    // À to þ without × and ÷ (0xD7, 0xF7 are one bit apart); ÿ upper-cases to Ÿ.
    w = _mm_or_si128(w, _mm_andnot_si128(is(folded, 0xF7), within(x, 0xC0, 0xFE)));
    word = static_cast<std::uint32_t>(_mm_movemask_epi8(w));
    special = static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_or_si128(is(x, '"'), is(x, '\''))));
}

BlockMasks ClassifyVector(const unsigned char* p) {
    BlockMasks m{0, 0};
    for (int part = 0; part < 4; ++part) {
        std::uint32_t word, special;
        Classify16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * part)), word, special);
        m.word |= std::uint64_t{word} << (16 * part);
        m.special |= std::uint64_t{special} << (16 * part);
    }
    return m;
}

bool VectorMatchesTable(const Scanner& scanner) {
    unsigned char all[256];
    for (int b = 0; b < 256; ++b) all[b] = static_cast<unsigned char>(b);
    for (int block = 0; block < 4; ++block) {
        const BlockMasks v = ClassifyVector(all + 64 * block);
        const BlockMasks t = ClassifyWithTable(scanner, all + 64 * block, 64);
        if (v.word != t.word || v.special != t.special) return false;
    }
    return true;
}
#endif

BlockMasks Classify(const Scanner& scanner, const unsigned char* p, std::size_t n) {
#ifdef GLOSSMILL_SSE2
    if (n == 64 && scanner.vectorClasses) return ClassifyVector(p);
#endif
    return ClassifyWithTable(scanner, p, n);
}

Scanner MakeScanner(const CaseMap& caseMap, int allowNumbers, LineBreak lineBreak,
                    std::string_view terminator) {
    Scanner scanner{};
    scanner.onlyAsciiQuote = true;
    for (int b = 0; b < 256; ++b) {
        const unsigned char u = caseMap.upper[b];
        scanner.cls[b] = IsWordByte(u) ? kWord : u == '"' ? kQuote : u == '\'' ? kApostrophe
                                                                             : kSeparator;
        if (scanner.cls[b] == kQuote && b != '"') scanner.onlyAsciiQuote = false;
    }
#ifdef GLOSSMILL_SSE2
    scanner.vectorClasses = VectorMatchesTable(scanner);
#endif
    scanner.allowNumbers = allowNumbers != 0;
    scanner.lineBreak = lineBreak;
    scanner.terminatorSize = std::min<std::size_t>(terminator.size(), 2);
    std::memcpy(scanner.terminator, terminator.data(), scanner.terminatorSize);
    return scanner;
}

// Scans [from, to) of a text, which `to` cuts between lines. Events (a word starting, a
// quote, an apostrophe) are found through the bit masks of 64-byte blocks, so runs of
// word bytes and separators cost no branches of their own.
class RangeScan {
public:
    RangeScan(const Scanner& scanner, std::string_view text, std::size_t to, char* out)
        : scanner_(scanner),
          text_(text),
          base_(reinterpret_cast<const unsigned char*>(text.data())),
          to_(to),
          out_(out) {}

    char* Run(std::size_t pos) {
        while (pos < to_) {
            const std::size_t n = std::min<std::size_t>(64, to_ - pos);
            const BlockMasks m = Classify(scanner_, base_ + pos, n);
            // pos is never inside a word, so a word byte at bit 0 starts one.
            std::uint64_t events = (m.word & ~(m.word << 1)) | m.special;
            std::size_t next = pos + n;
            while (events) {
                const unsigned k = LowestBit(events);
                const std::size_t at = pos + k;
                const std::size_t resume = (m.special >> k & 1) ? OnSpecial(at) : OnWord(at, m.word >> k, n - k);
                if (resume >= pos + n) {
                    next = resume;
                    break;
                }
                events &= ~std::uint64_t{0} << (resume - pos);
            }
            pos = next;
        }
        return out_;
    }

private:
    std::uint8_t ClassAt(std::size_t pos) const { return pos < to_ ? scanner_.cls[base_[pos]] : kSeparator; }

    std::size_t NextLine(std::size_t pos) const { return NextLineStart(text_, pos, scanner_.lineBreak); }

    // The next quote after `at` in its line, or npos.
    std::size_t ClosingQuote(std::size_t at) const {
        const std::size_t lineEnd = std::min(NextLine(at + 1), to_);
        const unsigned char* p = base_ + at + 1;
        const unsigned char* end = base_ + lineEnd;
        if (scanner_.onlyAsciiQuote) {
            const void* q = std::memchr(p, '"', end - p);
            return q ? static_cast<const unsigned char*>(q) - base_ : std::string_view::npos;
        }
        for (; p < end; ++p) {
            if (scanner_.cls[*p] == kQuote) return p - base_;
        }
        return std::string_view::npos;
    }

    std::size_t OnSpecial(std::size_t at) {
        if (scanner_.cls[base_[at]] == kApostrophe) return NextLine(at);
        const std::size_t close = ClosingQuote(at);
        // A quote with no partner later in its line opens nothing.
        return close != std::string_view::npos ? close + 1 : at + 1;
    }

    // A word starts at `at`; `wordBits` are the block's word bits from there, `left` the
    // block's bytes from there. Returns where scanning goes on.
    std::size_t OnWord(std::size_t at, std::uint64_t wordBits, std::size_t left) {
        const std::uint64_t stops = ~wordBits;
        std::size_t end = at + (stops ? LowestBit(stops) : 64);
        if (end - at >= left) {
            end = at + left;
            while (ClassAt(end) == kWord) ++end;
        }
        std::size_t cut = end;
        std::uint8_t after = ClassAt(end);
        if (after == kQuote) {
            const std::size_t close = ClosingQuote(end);
            if (close != std::string_view::npos) return close + 1;  // runs into a literal
            // No partner: the word stays current up to the next separator, but is listed
            // with its bytes before the quote.
            do ++end;
            while (ClassAt(end) == kWord);
            after = ClassAt(end);
        }
        if (after == kApostrophe) return NextLine(end);  // runs into a comment
        const unsigned char* word = base_ + at;
        if (cut - at == 3 && word[0] == 'R' && word[1] == 'E' && word[2] == 'M') return NextLine(end);
        List(at, cut - at);
        return end;
    }

    void List(std::size_t at, std::size_t size) {
        const unsigned char* word = base_ + at;
        if (!scanner_.allowNumbers && word[0] >= '0' && word[0] <= '9') return;
        // Short words go as one fixed-size copy; the output buffer has room to spare.
        if (size <= 16 && at + 16 <= text_.size()) {
            std::memcpy(out_, word, 16);
        } else {
            std::memcpy(out_, word, size);
        }
        out_ += size;
        std::memcpy(out_, scanner_.terminator, 2);
        out_ += scanner_.terminatorSize;
    }

    const Scanner& scanner_;
    std::string_view text_;
    const unsigned char* base_;
    std::size_t to_;
    char* out_;
};

// Most output that `size` bytes of code can give: one-byte words between one-byte
// separators, each with its terminator, plus a word that ends the text.
std::size_t OutputBound(std::size_t size, std::size_t terminatorSize) {
    return size + 1 + (size / 2 + 1) * terminatorSize + 16;
}

WordPiece ScanRange(const Scanner& scanner, std::string_view code, std::size_t from,
                    std::size_t to) {
    WordPiece piece;
    piece.bytes.reset(new char[OutputBound(to - from, scanner.terminatorSize)]);
    char* end = RangeScan(scanner, code, to, piece.bytes.get()).Run(from);
    piece.length = end - piece.bytes.get();
    return piece;
}

constexpr std::size_t kMinChunk = 1 << 20;

}  // namespace

std::vector<WordPiece> ExtractWordPieces(std::string_view code, int allowNumbers,
                                         const CaseMap& caseMap, LineBreak lineBreak,
                                         std::string_view terminator) {
    const Scanner scanner = MakeScanner(caseMap, allowNumbers, lineBreak, terminator);
    const unsigned workers = WorkerCount();
    // Several chunks a thread, so that a slow stretch does not hold the others up.
    const std::size_t chunk = std::max<std::size_t>(kMinChunk, code.size() / (workers * 4) + 1);
    const std::vector<std::size_t> bounds = CutAtLines(code, lineBreak, chunk);
    std::vector<WordPiece> pieces(bounds.size() - 1);
    ParallelFor(pieces.size(), workers, [&](std::size_t i) {
        pieces[i] = ScanRange(scanner, code, bounds[i], bounds[i + 1]);
    });
    return pieces;
}

std::string ExtractWords(std::string_view code, int allowNumbers, const CaseMap& caseMap) {
    const std::vector<WordPiece> pieces =
        ExtractWordPieces(code, allowNumbers, caseMap, LineBreak::CrLf, "\r\n");
    std::size_t size = 0;
    for (const WordPiece& piece : pieces) size += piece.size();
    std::string words;
    if (size == 0) return words;
    words.reserve(size);
    for (const WordPiece& piece : pieces) words.append(piece.data(), piece.size());
    words.resize(size - 2);  // no CR LF after the last word
    return words;
}
