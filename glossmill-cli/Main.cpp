// glossmill-cli: the word list engine for scripts and pipelines.
#include <cstdio>
#include <exception>
#include <new>
#include <string_view>

#include "cli/RunCli.h"
#include "lsp/LanguageServer.h"

namespace {

int RunServer(int argc, char** argv) {
    try {
        return RunLanguageServer(argc, argv);
    } catch (const std::bad_alloc&) {
        std::fprintf(stderr, "glossmill-cli: out of memory\n");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "glossmill-cli: %s\n", e.what());
    }
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    // The language server speaks the protocol on standard input and output instead.
    if (argc >= 2 && std::string_view(argv[1]) == "lsp") return RunServer(argc, argv);
    return RunCli(argc, argv);
}
