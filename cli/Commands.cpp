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

// Lines in order: each followed by a newline, or (raw) joined by CR LF.
struct LineWriter {
    Output& out;
    bool raw;
    bool first = true;

    void Write(std::string_view line) {
        if (!raw) return WriteLine(out, line, kNewline);
        if (!first) WriteOut(out, kCrLf);
        first = false;
        WriteOut(out, line);
    }

    void WriteCounted(std::string_view line, std::uint64_t count) {
        if (raw && !first) WriteOut(out, kCrLf);
        first = false;
        WriteCount(out, count);
        if (raw)
            WriteOut(out, line);
        else
            WriteLine(out, line, kNewline);
    }
};

void RunSort(const CliOptions& options, std::string_view input, Output& out) {
    LineWriter writer{out, options.raw};
    SortLines(input, options.raw ? LineBreak::CrLf : LineBreak::Lf, options.caseSensitive ? 1 : 0,
              [&](std::string_view line) { writer.Write(line); });
}

void RunUnique(const CliOptions& options, std::string_view input, const CaseMap& caseMap,
               Output& out) {
    LineWriter writer{out, options.raw};
    UniqueLines(input, options.raw ? LineBreak::CrLf : LineBreak::Lf,
                options.caseSensitive ? 1 : 0, caseMap,
                [&](std::string_view line, std::uint64_t count) {
                    if (options.count)
                        writer.WriteCounted(line, count);
                    else
                        writer.Write(line);
                });
}

}  // namespace

void RunCommand(const CliOptions& options, std::string_view input, const CaseMap& caseMap,
                Output& out) {
    switch (options.command) {
    case Command::Extract: RunExtract(options, input, caseMap, out); break;
    case Command::Sort: RunSort(options, input, out); break;
    case Command::Unique: RunUnique(options, input, caseMap, out); break;
    }
}
