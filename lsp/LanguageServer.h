#pragma once
// glossmill-cli lsp: the language server on standard input and output.

// argv[1] is "lsp"; the options after it are --log FILE, --verbose and --stdio (the
// transport, the only one). Returns the exit status: the protocol's, or 2 for a bad
// command line.
int RunLanguageServer(int argc, const char* const* argv);
