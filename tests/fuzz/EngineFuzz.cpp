// libFuzzer target for the engine. The first byte chooses the switches, the rest is the
// text; every invariant checked here holds for any input, so a violation aborts.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/CaseMap.h"
#include "engine/Extract.h"
#include "engine/Lines.h"
#include "engine/Sort.h"

namespace {

void Check(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "invariant broken: %s\n", what);
    std::abort();
}

std::size_t CountEntries(std::string_view text) {
    std::size_t n = 1;
    for (std::size_t at = 0; (at = text.find("\r\n", at)) != std::string_view::npos; at += 2) ++n;
    return n;
}

std::string Pieces(std::string_view code, int numbers, LineBreak lineBreak, std::string_view end) {
    std::string joined;
    for (const WordPiece& p : ExtractWordPieces(code, numbers, Windows1252CaseMap(), lineBreak, end))
        joined.append(p.data(), p.size());
    return joined;
}

void CheckSortAndUnique(std::string_view text, int caseSensitive) {
    const std::string sorted = SortWords(text, caseSensitive);
    const std::string unique = UniqueWords(text, caseSensitive);
    Check(sorted.size() == text.size(), "SortWords changed the length");
    Check(CountEntries(sorted) == CountEntries(text), "SortWords changed the number of lines");
    Check(unique.size() <= sorted.size(), "UniqueWords longer than SortWords");

    std::string joined;
    bool first = true;
    std::string_view previous;
    SortLines(text, LineBreak::CrLf, caseSensitive, [&](std::string_view line) {
        Check(first || !SortKeyLess(line, previous, caseSensitive), "SortLines out of order");
        if (!first) joined += "\r\n";
        first = false;
        joined += line;
        previous = line;
    });
    Check(joined == sorted, "SortLines differs from SortWords");

    joined.clear();
    first = true;
    std::uint64_t total = 0;
    UniqueLines(text, LineBreak::CrLf, caseSensitive, Windows1252CaseMap(),
                [&](std::string_view line, std::uint64_t count) {
                    if (!first) joined += "\r\n";
                    first = false;
                    joined += line;
                    Check(count >= 1, "UniqueLines count below one");
                    total += count;
                });
    Check(joined == unique, "UniqueLines differs from UniqueWords");
    Check(total == CountEntries(text), "UniqueLines counts do not add up to the lines");

    // Plain text lines: only the absence of faults is checked here.
    std::size_t lfLines = 0;
    SortLines(text, LineBreak::Lf, caseSensitive, [&](std::string_view) { ++lfLines; });
    UniqueLines(text, LineBreak::Lf, caseSensitive, Windows1252CaseMap(),
                [&](std::string_view, std::uint64_t count) { Check(count >= 1, "count below one"); });
    Check(lfLines <= text.size(), "more plain lines than bytes");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const int numbers = data[0] & 1;
    const int caseSensitive = (data[0] >> 1) & 1;
    const bool sortTheWords = (data[0] >> 2) & 1;
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);

    const std::string words = ExtractWords(text, numbers);
    Check(words.size() <= text.size() * 3 / 2 + 2, "ExtractWords longer than 1.5 * input + 2");
    Check(words.size() <= ExtractWords(text, 1).size(), "more words without numbers than with");
    Check(words.empty() || (words.front() != '\r' && words.back() != '\n'),
          "word list begins or ends with a line end");
    Check(Pieces(text, numbers, LineBreak::CrLf, "\r\n") == (words.empty() ? words : words + "\r\n"),
          "ExtractWordPieces differs from ExtractWords");
    Check(Pieces(text, numbers, LineBreak::Lf, "\n").size() <= text.size() * 3 / 2 + 2,
          "plain word pieces too long");

    CheckSortAndUnique(sortTheWords ? std::string_view(words) : text, caseSensitive);
    return 0;
}
