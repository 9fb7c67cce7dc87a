#include "engine/Extract.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "engine/LineScan.h"
#include "engine/Parallel.h"
#include "engine/WordBytes.h"

namespace {

enum ByteClass : std::uint8_t { kSeparator, kWord, kQuote, kApostrophe };

// Bytes are classified by their upper-case form, as the scan of an upper-cased copy of
// each line would see them: 255 (ÿ) turns into 159 (Ÿ) and so separates words.
struct Scanner {
    std::uint8_t cls[256];
    bool onlyAsciiQuote;  // lets the search for a closing quote use memchr
    bool allowNumbers;
    const char* terminator;
    std::size_t terminatorSize;
};

Scanner MakeScanner(const CaseMap& caseMap, int allowNumbers, std::string_view terminator) {
    Scanner scanner{};
    scanner.onlyAsciiQuote = true;
    for (int b = 0; b < 256; ++b) {
        const unsigned char u = caseMap.upper[b];
        scanner.cls[b] = IsWordByte(u) ? kWord : u == '"' ? kQuote : u == '\'' ? kApostrophe
                                                                             : kSeparator;
        if (scanner.cls[b] == kQuote && b != '"') scanner.onlyAsciiQuote = false;
    }
    scanner.allowNumbers = allowNumbers != 0;
    scanner.terminator = terminator.data();
    scanner.terminatorSize = terminator.size();
    return scanner;
}

const unsigned char* FindQuote(const Scanner& scanner, const unsigned char* p,
                               const unsigned char* end) {
    if (scanner.onlyAsciiQuote) {
        return static_cast<const unsigned char*>(std::memchr(p, '"', end - p));
    }
    for (; p < end; ++p) {
        if (scanner.cls[*p] == kQuote) return p;
    }
    return nullptr;
}

// Appends the words of one line, each followed by the terminator; returns the new end.
char* ScanLine(const Scanner& scanner, const unsigned char* p, const unsigned char* end,
               char* out) {
    const std::uint8_t* cls = scanner.cls;
    while (p < end) {
        const std::uint8_t c = cls[*p];
        if (c == kSeparator) {
            ++p;
            continue;
        }
        if (c == kApostrophe) return out;
        if (c == kQuote) {
            const unsigned char* close = FindQuote(scanner, p + 1, end);
            p = close ? close + 1 : p + 1;  // an unpartnered quote opens nothing
            continue;
        }
        const unsigned char* start = p;
        // A word that runs into a quote with no partner later in the line stays current
        // up to the next separator but is listed with its bytes before that quote.
        const unsigned char* cut = nullptr;
        for (;;) {
            ++p;
            while (p < end && cls[*p] == kWord) ++p;
            if (p == end || cls[*p] == kSeparator) break;
            if (cls[*p] == kApostrophe) return out;
            if (!cut) {
                const unsigned char* close = FindQuote(scanner, p + 1, end);
                if (close) {
                    start = nullptr;  // the word runs into a literal: dropped
                    p = close + 1;
                    break;
                }
                cut = p;
            }
        }
        if (!start) continue;
        const std::size_t size = (cut ? cut : p) - start;
        if (size == 3 && start[0] == 'R' && start[1] == 'E' && start[2] == 'M') return out;
        if (scanner.allowNumbers || start[0] < '0' || start[0] > '9') {
            std::memcpy(out, start, size);
            out += size;
            std::memcpy(out, scanner.terminator, scanner.terminatorSize);
            out += scanner.terminatorSize;
        }
    }
    return out;
}

// Most output that `size` bytes of code can give: one-byte words between one-byte
// separators, each with its terminator, plus a word that ends the text.
std::size_t OutputBound(std::size_t size, std::size_t terminatorSize) {
    return size + 1 + (size / 2 + 1) * terminatorSize + 16;
}

WordPiece ScanRange(const Scanner& scanner, std::string_view code, std::size_t from,
                    std::size_t to, LineBreak lineBreak) {
    WordPiece piece;
    piece.bytes.reset(new char[OutputBound(to - from, scanner.terminatorSize)]);
    char* out = piece.bytes.get();
    ForEachLine(code, from, to, lineBreak, [&](const char* begin, const char* end) {
        out = ScanLine(scanner, reinterpret_cast<const unsigned char*>(begin),
                       reinterpret_cast<const unsigned char*>(end), out);
    });
    piece.length = out - piece.bytes.get();
    return piece;
}

constexpr std::size_t kMinChunk = 1 << 20;

}  // namespace

std::vector<WordPiece> ExtractWordPieces(std::string_view code, int allowNumbers,
                                         const CaseMap& caseMap, LineBreak lineBreak,
                                         std::string_view terminator) {
    const Scanner scanner = MakeScanner(caseMap, allowNumbers, terminator);
    const unsigned workers = WorkerCount();
    // Several chunks a thread, so that a slow stretch does not hold the others up.
    const std::size_t chunk = std::max<std::size_t>(kMinChunk, code.size() / (workers * 4) + 1);
    const std::vector<std::size_t> bounds = CutAtLines(code, lineBreak, chunk);
    std::vector<WordPiece> pieces(bounds.size() - 1);
    ParallelFor(pieces.size(), workers, [&](std::size_t i) {
        pieces[i] = ScanRange(scanner, code, bounds[i], bounds[i + 1], lineBreak);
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
