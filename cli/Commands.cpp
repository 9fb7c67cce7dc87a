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
std::size_t CountText(std::uint64_t count, char* out) {
    char digits[24];
    const auto result = std::to_chars(digits, digits + sizeof digits, count);
    const std::size_t width = static_cast<std::size_t>(result.ptr - digits);
    const std::size_t pad = width < 7 ? 7 - width : 0;
    for (std::size_t i = 0; i < pad; ++i) out[i] = ' ';
    for (std::size_t i = 0; i < width; ++i) out[pad + i] = digits[i];
    out[pad + width] = ' ';
    return pad + width + 1;
}

}  // namespace

void SortOrUnique(const CliOptions& options, std::string_view input, const EngineContext& context,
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
        UniqueCountedTo(input, lineBreak, caseSensitive, context, terminator, terminateLast,
                        [](std::uint64_t n, char* text) { return CountText(n, text); },
                        [&](std::string_view piece) { WriteOut(out, piece); });
    }
}
