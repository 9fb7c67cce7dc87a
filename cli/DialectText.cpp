#include "cli/DialectText.h"

#include <atomic>
#include <vector>

#include "dialect/Detect.h"
#include "dialect/Encoding.h"
#include "engine/Lines.h"
#include "engine/Parallel.h"
#include "helpers/Utf8.h"

namespace {

// What IsAscii and ReadsAsUtf8 say of a text together (that it is well-formed UTF-8;
// the mark is the caller's), decided a piece at a time on the context's threads: for a
// mapped file this is its first read, and one thread alone took longer than the lexer.
// Pieces end at line ends, which no character of two bytes or more holds.
bool IsUtf8OnThreads(std::string_view text, const EngineContext& context) {
    const std::size_t workers = WorkersOf(context);
    const std::size_t piece = std::max<std::size_t>(context.sizes.chunkBytes, 1);
    if (workers == 1 || text.size() <= piece) return IsUtf8(text);
    std::vector<std::size_t> bounds{0};
    while (bounds.back() + piece < text.size()) {
        const std::size_t next = NextLineStart(text, bounds.back() + piece, LineBreak::Lf);
        if (next >= text.size()) break;
        bounds.push_back(next);
    }
    bounds.push_back(text.size());
    std::atomic<bool> illFormed{false};
    ParallelFor(bounds.size() - 1, workers, [&](std::size_t k) {
        if (illFormed.load(std::memory_order_relaxed)) return;
        if (!IsUtf8(text.substr(bounds[k], bounds[k + 1] - bounds[k]))) illFormed.store(true, std::memory_order_relaxed);
    });
    return !illFormed.load();
}

}  // namespace

bool ReadsWithWindowRules(const CliOptions& options) {
    if (options.dialect.empty()) return options.command != Command::Typos && options.command != Command::Dialect;
    return options.dialect == "window";
}

DialectText ReadForDialect(const CliOptions& options, std::string_view name, std::string_view input,
                           const EngineContext& context) {
    DialectText read{Dialect::Window, {}, input, {}, false, false, false};
    if (ReadsWithWindowRules(options)) return read;
    read.utf8 = true;
    read.marked = Utf8MarkSize(input) > 0;
    if (!options.encoding.empty()) {
        read.converted = ToUtf8(input, *CodePageByName(options.encoding));
        read.isConverted = true;
    } else if (!read.marked && !IsUtf8OnThreads(input, context)) {
        read.utf8 = false;
    }
    if (options.dialect.empty() || options.dialect == "auto") {
        const Detection detection = DetectDialect(name, read.Text());
        read.dialect = detection.dialect;
        read.reason = detection.reason;
    } else {
        read.dialect = *DialectByName(options.dialect);
    }
    return read;
}

DialectText ReadNextForDialect(const CliOptions& options, const DialectText& before, std::string_view block,
                               const EngineContext& context) {
    DialectText read{before.dialect, before.reason, block, {}, false, before.utf8, before.marked};
    if (ReadsWithWindowRules(options)) return read;
    if (!options.encoding.empty()) {
        read.converted = ToUtf8(block, *CodePageByName(options.encoding));
        read.isConverted = true;
    } else if (read.utf8 && !read.marked && !IsUtf8OnThreads(block, context)) {
        read.utf8 = false;
    }
    return read;
}
