#include "lsp/LanguageServer.h"

#include <cerrno>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <thread>

#include "sources/CodePage.h"
#include "lsp/CancelledRequests.h"
#include "lsp/Framing.h"
#include "lsp/Inbox.h"
#include "lsp/JsonRpc.h"
#include "lsp/Log.h"
#include "lsp/Server.h"
#include "engine/Parallel.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#else
#include <csignal>
#include <unistd.h>
#endif

namespace {

// Larger bodies are skipped unread: a document of this size is not code.
constexpr std::size_t kLargestMessage = std::size_t{256} << 20;

long ReadSome(char* buffer, unsigned size) {
#ifdef _WIN32
    return _read(0, buffer, size);
#else
    for (;;) {
        const long n = static_cast<long>(read(0, buffer, size));
        if (n >= 0 || errno != EINTR) return n;
    }
#endif
}

// Reads standard input as it comes and frames it, nothing more; whatever fails here (only
// memory can) drops the bytes held and is said by the server, never ends the process.
// Cancellations are noted at once, so that a request still waiting is answered as
// cancelled.
void ReadInput(Inbox& inbox, CancelledRequests& cancelled) noexcept {
    static char buffer[1 << 16];
    MessageReader reader(kLargestMessage);
    for (;;) {
        const long n = ReadSome(buffer, sizeof buffer);
        if (n <= 0) break;
        try {
            reader.Feed(std::string_view(buffer, static_cast<std::size_t>(n)));
            while (std::optional<FramedItem> item = reader.Next()) {
                if (item->kind == FramedItem::Kind::Message && item->body.find("$/cancelRequest") != std::string::npos)
                    if (const std::optional<rpc::json> id = rpc::CancelledId(item->body)) cancelled.Add(*id);
                if (!inbox.Put(*item)) return;
            }
        } catch (...) {
            reader.Drop();
            inbox.Lose();
        }
    }
    inbox.End();
}

}  // namespace

int RunLanguageServer(int argc, const char* const* argv) {
    std::FILE* logFile = nullptr;
    for (int k = 2; k < argc; ++k) {
        const std::string_view arg = argv[k];
        if (arg == "--log" && k + 1 < argc) {
            logFile = std::fopen(argv[++k], "a");
            if (!logFile) {
                std::fprintf(stderr, "glossmill-cli: cannot open the log '%s'\n", argv[k]);
                return 2;
            }
        } else if (arg == "--verbose") {
            if (!logFile) logFile = stderr;
        } else if (arg != "--stdio") {
            std::fprintf(stderr, "glossmill-cli: lsp: unknown option '%s'\nUsage: glossmill-cli lsp [--log FILE] [--verbose]\n",
                         argv[k]);
            return 2;
        }
    }
#ifdef _WIN32
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
#else
    // An editor gone away is a failed write that ends the server, not a signal.
    std::signal(SIGPIPE, SIG_IGN);
#endif
    const Log log(logFile);
    const EngineContext context{Utf8CaseMap(), AvailableCores()};
    bool writeFailed = false;
    Server server(
        [&](const rpc::json& message) {
            const std::string framed = Frame(rpc::Serialize(message));
            if (std::fwrite(framed.data(), 1, framed.size(), stdout) != framed.size() || std::fflush(stdout) != 0)
                writeFailed = true;
        },
        log, context);

    const auto inbox = std::make_shared<Inbox>();
    std::thread reading([inbox, cancelled = server.SharedCancelled()] { ReadInput(*inbox, *cancelled); });
    reading.detach();

    log.Write("glossmill-cli lsp: started");
    Inbox::Batch batch;
    for (;;) {
        inbox->Take(batch);
        if (batch.lost > 0) server.MessagesLost(batch.lost);
        for (const FramedItem& item : batch.items) {
            server.Receive(item);
            if (server.Exited() || writeFailed) break;
        }
        if (server.Exited() || writeFailed) break;
        // Diagnostics once the messages that came together are handled: a burst of
        // keystrokes gives one publication.
        if (inbox->Waiting()) continue;
        server.Flush();
        if (writeFailed) break;
        if (batch.ended) {
            log.Write("glossmill-cli lsp: the input ended");
            break;
        }
    }
    inbox->Close();
    if (writeFailed) log.Write("glossmill-cli lsp: the output is closed");
    log.Write("glossmill-cli lsp: exit " + std::to_string(writeFailed ? 1 : server.ExitCode()));
    std::fflush(stdout);
    return writeFailed ? 1 : server.ExitCode();
}
