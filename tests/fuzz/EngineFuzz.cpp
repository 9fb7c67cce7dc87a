// libFuzzer target for the engine. The first byte chooses the switches, the rest is the
// text; every invariant checked here holds for any input, so a violation aborts.
#include <algorithm>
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
#include "engine/Parallel.h"
#include "tests/engine/ReferenceEngine.h"

namespace {

const EngineContext kContext{Windows1252CaseMap(), AvailableCores()};


void Check(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "invariant broken: %s\n", what);
    std::abort();
}

// The word bytes written out from their ranges, apart from the engine's own table.
bool IsWordByte(unsigned char b) {
    return (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || (b >= '0' && b <= '9') ||
           (b >= 35 && b <= 38) || b == 63 || b == 95 || (b >= 192 && b <= 214) ||
           (b >= 216 && b <= 246) || b >= 248;
}

// Every word is made of word bytes (after upper-casing) and is cut from the code, the
// words in the order they stand there.
void CheckWords(std::string_view code, std::string_view words, int numbers) {
    if (words.empty()) return;
    const CaseMap& map = Windows1252CaseMap();
    std::size_t from = 0;
    for (std::size_t start = 0;;) {
        const std::size_t end = words.find("\r\n", start);
        const std::string_view word = words.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        Check(!word.empty(), "empty word listed");
        Check(word != "REM", "REM listed");
        Check(numbers || !(word[0] >= '0' && word[0] <= '9'), "word with a digit first listed");
        for (char c : word)
            Check(IsWordByte(map.upper[static_cast<unsigned char>(c)]), "word holds a separator");
        const std::size_t at = code.find(word, from);
        Check(at != std::string_view::npos, "word not in the code in order");
        from = at + word.size();
        if (end == std::string_view::npos) return;
        start = end + 2;
    }
}

std::size_t CountEntries(std::string_view text) {
    std::size_t n = 1;
    for (std::size_t at = 0; (at = text.find("\r\n", at)) != std::string_view::npos; at += 2) ++n;
    return n;
}

std::string Pieces(std::string_view code, int numbers, LineBreak lineBreak, std::string_view end) {
    std::string joined;
    ExtractWordsTo(code, numbers, kContext, lineBreak, end,
                   [&](std::string_view piece) { joined += piece; });
    return joined;
}

void CheckSortAndUnique(std::string_view text, int caseSensitive) {
    const std::string sorted = SortWords(text, caseSensitive, kContext);
    const std::string unique = UniqueWords(text, caseSensitive, kContext);
    Check(sorted.size() == text.size(), "SortWords changed the length");
    Check(CountEntries(sorted) == CountEntries(text), "SortWords changed the number of lines");
    Check(unique.size() <= sorted.size(), "UniqueWords longer than SortWords");

    std::string_view previous;
    bool first = true;
    for (std::string_view line : SplitLines(sorted)) {
        Check(first || !SortKeyLess(line, previous, caseSensitive), "SortWords out of order");
        first = false;
        previous = line;
    }

    std::string joined;
    first = true;
    std::uint64_t total = 0;
    UniqueLines(text, LineBreak::CrLf, caseSensitive, kContext,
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
    const std::string lfSorted = SortText(text, LineBreak::Lf, caseSensitive, kContext, "\n", true);
    Check(lfSorted.size() <= text.size() + 1, "Unix lines grew");
    const std::size_t lfLines = static_cast<std::size_t>(std::count(lfSorted.begin(), lfSorted.end(), '\n'));
    UniqueLines(text, LineBreak::Lf, caseSensitive, kContext,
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

    const std::string words = ExtractWords(text, numbers, kContext);
    Check(words.size() <= text.size() * 3 / 2 + 2, "ExtractWords longer than 1.5 * input + 2");
    Check(words.size() <= ExtractWords(text, 1, kContext).size(), "more words without numbers than with");
    CheckWords(text, words, numbers);
    Check(words.empty() || (words.front() != '\r' && words.back() != '\n'),
          "word list begins or ends with a line end");
    Check(Pieces(text, numbers, LineBreak::CrLf, "\r\n") == (words.empty() ? words : words + "\r\n"),
          "ExtractWordsTo differs from ExtractWords");
    Check(Pieces(text, numbers, LineBreak::Lf, "\n").size() <= text.size() * 3 / 2 + 2,
          "plain word pieces too long");

    CheckSortAndUnique(sortTheWords ? std::string_view(words) : text, caseSensitive);

    // Against the literal rules: small texts as they are, and (bit 3) the text repeated
    // past the sizes where the engine switches to its threaded and ranked ways.
    const CaseMap& map = Windows1252CaseMap();
    Check(words == ReferenceExtractWords(text, numbers, map), "ExtractWords differs from the rules");
    std::string list(sortTheWords ? std::string_view(words) : text);
    if ((data[0] >> 3) & 1) {
        const std::string once = list + "\r\n";
        while (list.size() <= (1 << 16)) list += once;
    }
    Check(SortWords(list, caseSensitive, kContext) == ReferenceSortWords(list, caseSensitive),
          "SortWords differs from the rules");
    Check(UniqueWords(list, caseSensitive, kContext) == ReferenceUniqueWords(list, caseSensitive, map),
          "UniqueWords differs from the rules");
    return 0;
}
