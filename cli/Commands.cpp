#include "cli/Commands.h"

#include <charconv>
#include <cstdint>
#include <vector>

#include "engine/Extract.h"
#include "engine/Lines.h"
#include "engine/Sort.h"

namespace {

constexpr std::string_view kCrLf = "\r\n";

}  // namespace

void ExtractBlock(const CliOptions& options, std::string_view block, const EngineContext& context,
                  Output& out, ExtractState& state) {
    const LineBreak lineBreak = options.raw ? LineBreak::CrLf : LineBreak::Lf;
    const std::string_view terminator = options.raw ? kCrLf : kNewline;
    // Engine text has no line end after the last word: each piece's last terminator is
    // held back until a later piece, of this block or the next, shows that more follow.
    ExtractWordsTo(block, options.numbers ? 1 : 0, context, lineBreak, terminator,
                   [&](std::string_view piece) {
                       if (piece.empty()) return;
                       if (!options.raw) return WriteOut(out, piece);
                       if (state.held) WriteOut(out, terminator);
                       WriteOut(out, piece.substr(0, piece.size() - terminator.size()));
                       state.held = true;
                   });
}

namespace {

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
void RunSort(const CliOptions& options, std::string_view input, const EngineContext& context,
             Output& out) {
    const LineBreak lineBreak = options.raw ? LineBreak::CrLf : LineBreak::Lf;
    const std::string_view terminator = options.raw ? kCrLf : kNewline;
    const int caseSensitive = options.caseSensitive ? 1 : 0;
    // Without --raw every line ends with a newline; engine text has none after the last.
    const bool terminateLast = !options.raw;
    if (options.command == Command::Sort) {
        WriteOut(out, SortText(input, lineBreak, caseSensitive, context, terminator, terminateLast));
    } else if (!options.count) {
        WriteOut(out, UniqueText(input, lineBreak, caseSensitive, context, terminator, terminateLast));
    } else {
        bool first = true;
        UniqueLines(input, lineBreak, caseSensitive, context,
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

void RunCommand(const CliOptions& options, std::string_view input, const EngineContext& context,
                Output& out) {
    switch (options.command) {
    case Command::Extract: {
        ExtractState state;
        ExtractBlock(options, input, context, out, state);
        break;
    }
    case Command::Sort:
    case Command::Unique: RunSort(options, input, context, out); break;
    case Command::Typos: break;  // RunPlaceCommand's, which reads the files one by one
    }
}
