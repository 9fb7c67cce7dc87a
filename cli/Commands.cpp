#include "cli/Commands.h"

#include <charconv>
#include <cstdint>
#include <vector>

#include "engine/Extract.h"
#include "engine/Lines.h"
#include "engine/Sort.h"

namespace {

constexpr std::string_view kCrLf = "\r\n";

void RunExtract(const CliOptions& options, std::string_view input, const CaseMap& caseMap,
                Output& out) {
    const LineBreak lineBreak = options.raw ? LineBreak::CrLf : LineBreak::Lf;
    const std::string_view terminator = options.raw ? kCrLf : kNewline;
    const std::vector<WordPiece> pieces =
        ExtractWordPieces(input, options.numbers ? 1 : 0, caseMap, lineBreak, terminator);

    // Engine text has no line end after the last word: the last piece that holds
    // anything loses its terminator.
    std::size_t last = pieces.size();
    if (options.raw)
        while (last > 0 && pieces[last - 1].size() == 0) --last;
    for (std::size_t k = 0; k < pieces.size(); ++k) {
        std::string_view piece(pieces[k].data(), pieces[k].size());
        if (options.raw && k + 1 == last) piece.remove_suffix(terminator.size());
        WriteOut(out, piece);
    }
}

// As uniq -c: the count right-aligned in seven columns (wider when it must be), a blank.
void WriteCount(Output& out, std::uint64_t count) {
    char digits[24];
    const auto result = std::to_chars(digits, digits + sizeof digits, count);
    const std::size_t width = static_cast<std::size_t>(result.ptr - digits);
    constexpr std::string_view kPad = "       ";
    if (width < kPad.size()) WriteOut(out, kPad.substr(width));
    WriteOut(out, std::string_view(digits, width));
    WriteOut(out, " ");
}

// Sort, and Unique without and with counts.
void RunSort(const CliOptions& options, std::string_view input, const CaseMap& caseMap,
             Output& out) {
    const LineBreak lineBreak = options.raw ? LineBreak::CrLf : LineBreak::Lf;
    const std::string_view terminator = options.raw ? kCrLf : kNewline;
    const int caseSensitive = options.caseSensitive ? 1 : 0;
    // Without --raw every line ends with a newline; engine text has none after the last.
    const bool terminateLast = !options.raw;
    if (options.command == Command::Sort) {
        WriteOut(out, SortText(input, lineBreak, caseSensitive, terminator, terminateLast));
    } else if (!options.count) {
        WriteOut(out, UniqueText(input, lineBreak, caseSensitive, caseMap, terminator, terminateLast));
    } else {
        bool first = true;
        UniqueLines(input, lineBreak, caseSensitive, caseMap,
                    [&](std::string_view line, std::uint64_t count) {
                        if (options.raw && !first) WriteOut(out, kCrLf);
                        first = false;
                        WriteCount(out, count);
                        if (options.raw)
                            WriteOut(out, line);
                        else
                            WriteLine(out, line, kNewline);
                    });
    }
}

}  // namespace

void RunCommand(const CliOptions& options, std::string_view input, const CaseMap& caseMap,
                Output& out) {
    switch (options.command) {
    case Command::Extract: RunExtract(options, input, caseMap, out); break;
    case Command::Sort:
    case Command::Unique: RunSort(options, input, caseMap, out); break;
    }
}
