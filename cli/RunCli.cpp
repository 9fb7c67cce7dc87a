#include "cli/RunCli.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <new>
#include <string>
#include <string_view>

#include "sources/CodePage.h"
#include "cli/Commands.h"
#include "cli/DialectText.h"
#include "sources/Input.h"
#include "sources/InputList.h"
#include "cli/Options.h"
#include "cli/Output.h"
#include "cli/PlaceCommands.h"
#include "typos/ProjectWords.h"
#include "engine/Parallel.h"
#include "glossmill/Version.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

namespace {

// Help and version lines end like every other output line of this build.
int WriteText(std::string_view text) {
    Output out;
    OpenOutput(out, stdout);
    for (std::size_t end; (end = text.find('\n')) != std::string_view::npos;) {
        WriteOut(out, text.substr(0, end));
        WriteOut(out, kNewline);
        text.remove_prefix(end + 1);
    }
    WriteOut(out, text);
    return FinishOutput(out) ? 0 : (ReportWriteError(out), 1);
}

int RunCommand(const CliOptions& options);

int Run(int argc, char** argv, CliOptions& options) {
    std::string error;
    switch (ParseOptions(argc, argv, options, error)) {
    case ParseOutcome::Help: return WriteText(kUsageText);
    case ParseOutcome::Version: return WriteText(std::string("glossmill-cli ") + kGlossmillVersion + "\n");
    case ParseOutcome::BadUsage:
        std::fprintf(stderr, "glossmill-cli: %s\n%s", error.c_str(), kUsageLine);
        return 2;
    case ParseOutcome::Run: break;
    }

#ifdef _WIN32
    _setmode(_fileno(stdin), _O_BINARY);
#endif
    FolderRules rules;
    rules.extensions = options.extensions.empty() ? BasicExtensions() : options.extensions;
    rules.ignoreFiles = !options.noIgnore;
    // The project word list belongs to the folder named, before folders become files.
    if (options.command == Command::Typos) options.projectWords = ProjectWordListFor(options.files).string();
    const InputList inputs = ListInputs(options.files, rules);
    options.files = inputs.files;
    options.foundIn = inputs.foundIn;
    options.listedAll = !inputs.unmatched && inputs.allRead;
    const bool typos = options.command == Command::Typos;
    // A wildcard that matches nothing is a name that cannot be read: the others are
    // still tried, and only typos goes on.
    if (inputs.unmatched && !typos) {
        CheckInputs(options.files);
        return 1;
    }
    const int status = RunCommand(options);
    if (inputs.unmatched || !inputs.allRead) return typos ? 2 : std::max(status, 1);
    return status;
}

int RunCommand(const CliOptions& options) {
    const EngineContext context{CodePageCaseMap(), options.threads ? options.threads : AvailableCores()};
    // Commands that name each word's file and place, or read each file by its dialect,
    // read the files one by one.
    if (options.command == Command::Typos || options.command == Command::Dialect || options.where ||
        (options.command == Command::Extract && !ReadsWithWindowRules(options)))
        return RunPlaceCommand(options, context);
    Output out;
    OpenOutput(out, stdout);
    // Every name is tried first, so that a bad one leaves stdout empty.
    if (!CheckInputs(NamedFiles(options.files, options.foundIn))) return 1;
    bool allRead = true;
    if (options.command == Command::Extract) {
        // Words are written as the code is read.
        ExtractState state;
        const BlockReading how = options.raw ? BlockReading::Raw : BlockReading::Lines;
        allRead = ForEachInputBlock(options.files, how, [&](std::string_view block) {
            ExtractBlock(options, block, context, out, state);
        });
    } else {
        // Sorting needs all lines: all input is read before anything is written.
        WholeInput input;
        allRead = ReadWholeInput(options.files, options.raw, input);
        SortOrUnique(options, input.text, context, out);
    }
    if (!FinishOutput(out)) return ReportWriteError(out), 1;
    return allRead ? 0 : 1;
}

}  // namespace

int RunCli(int argc, char** argv) {
    CliOptions options;
    try {
        return Run(argc, argv, options);
    } catch (const std::bad_alloc&) {
        std::fprintf(stderr, "glossmill-cli: out of memory\n");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "glossmill-cli: %s\n", e.what());
    }
    // typos says 1 for findings: its trouble is 2, as grep's is.
    return options.command == Command::Typos ? 2 : 1;
}
