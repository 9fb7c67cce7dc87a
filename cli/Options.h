#pragma once
// The command line: one command, its switches and the input names.
#include <cstddef>
#include <string>
#include <vector>

enum class Command { Extract, Sort, Unique, Typos, Dialect, Symbols };

enum class ReportFormat { Text, Json, Sarif, Github };

enum class SymbolsFormat { Ctags, Json };

struct CliOptions {
    Command command = Command::Extract;
    bool numbers = false;        // extract: also list words that begin with a digit
    bool caseSensitive = false;  // sort, unique: respect letter case
    bool count = false;          // unique: prefix each line with its number of entries
    bool raw = false;            // engine text in and out, as the window program has it
    std::size_t threads = 0;     // --threads N; 0: the cores this process may use
    bool where = false;          // extract: each word as FILE:LINE:COLUMN:WORD
    ReportFormat format = ReportFormat::Text;  // typos --format
    SymbolsFormat symbolsFormat = SymbolsFormat::Ctags;  // symbols --format
    std::string ignoreFile;      // typos --ignore: words to accept, one a line
    std::string projectWords;    // typos: the project word list found for the inputs, if any
    std::string baseline;        // typos --baseline: findings accepted, not reported again
    std::string writeBaseline;   // typos --write-baseline: where today's findings go; - for stdout
    std::vector<std::string> extensions;  // --ext: of the files looked for in folders; empty: BASIC's
    bool noIgnore = false;       // in folders, take what .gitignore and .ignore leave out
    std::string scope;           // typos --scope: all, folder or file; empty: by what is named
    std::vector<std::string> includePaths;  // typos --include-path: where included files are looked for
    std::string dialect;         // extract, typos --dialect: a dialect's name or auto; empty: the default
    std::string encoding;        // --encoding: the code page of the inputs; empty: UTF-8 or the ANSI one
    std::vector<std::string> files;  // in order; "-" is standard input, none means "-"
    std::vector<std::string> foundIn;  // of each file once folders are searched: the folder named, or empty
    bool listedAll = true;       // every name matched and every folder was read whole
};

enum class ParseOutcome { Run, Help, Version, BadUsage };

// Options may stand before or after the file names; "--" ends them. On BadUsage,
// `error` says what was wrong.
ParseOutcome ParseOptions(int argc, const char* const* argv, CliOptions& options,
                          std::string& error);

extern const char kUsageText[];    // the --help text
extern const char kUsageLine[];    // the short reminder after a bad command line
