#pragma once
// How an input is read for the commands that take --dialect: which dialect, and its
// text as that dialect's lexer reads it.
#include <string>
#include <string_view>

#include "cli/Options.h"
#include "dialect/Dialect.h"
#include "engine/EngineContext.h"

struct DialectText {
    Dialect dialect;
    std::string_view reason;  // why auto chose it; empty when the dialect was named
    std::string_view input;   // the bytes read
    std::string converted;    // from --encoding's code page
    bool isConverted;
    bool utf8;                // the text is UTF-8; else code-page bytes
    bool marked;              // it starts with the UTF-8 mark, which says so whatever follows

    // What the lexer reads (a view taken when asked, so that the read can move).
    std::string_view Text() const { return isConverted ? std::string_view(converted) : input; }
};

// Whether a command reads by the window's rules: --dialect window, or no --dialect
// with any command but typos and dialect, which read with auto.
bool ReadsWithWindowRules(const CliOptions& options);

// `name` is the input's name (for the extension), `input` its bytes, which must outlive
// the result. Window reads the bytes as they are. The other lexers read text that reads
// as UTF-8 as it is and convert from the code page --encoding names; other text is read
// as the ANSI code page's bytes, whose words the caller converts where it writes UTF-8
// (a word seldom holds a byte past ASCII, and columns stay those of the file).
DialectText ReadForDialect(const CliOptions& options, std::string_view name, std::string_view input,
                           const EngineContext& context);

// The same for the next block of an input read in blocks cut at line ends, `before` the
// read of the block before it: the dialect stays. Text that has read as UTF-8 (and did
// not start with the mark) and meets a block that does not is read as the code page from
// that block on.
DialectText ReadNextForDialect(const CliOptions& options, const DialectText& before, std::string_view block,
                               const EngineContext& context);
