#include "cli/lsp/LanguageServer.h"

#include <cerrno>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

#include "cli/CodePage.h"
#include "cli/lsp/Framing.h"
#include "cli/lsp/JsonRpc.h"
#include "cli/lsp/Log.h"
#include "cli/lsp/Server.h"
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

// What the reading thread hands over: framed items, then the end of input.
struct Inbox {
    std::mutex mutex;
    std::condition_variable ready;
    std::deque<FramedItem> items;
    bool ended = false;
};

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

// Reads standard input as it comes; cancellations are noted at once, so that a request
// still waiting is answered as cancelled.
void ReadInput(Inbox& inbox, CancelledRequests& cancelled) {
    MessageReader reader(kLargestMessage);
    static char buffer[1 << 16];
    for (;;) {
        const long n = ReadSome(buffer, sizeof buffer);
        if (n <= 0) break;
        reader.Feed(std::string_view(buffer, static_cast<std::size_t>(n)));
        while (std::optional<FramedItem> item = reader.Next()) {
            if (item->kind == FramedItem::Kind::Message &&
                item->body.find("$/cancelRequest") != std::string::npos) {
                const rpc::json message = rpc::json::parse(item->body, nullptr, false);
                if (message.is_object() && message.value("method", "") == "$/cancelRequest" &&
                    message.contains("params") && message["params"].is_object() && message["params"].contains("id"))
                    cancelled.Add(message["params"]["id"]);
            }
            std::lock_guard<std::mutex> lock(inbox.mutex);
            inbox.items.push_back(std::move(*item));
            inbox.ready.notify_one();
        }
    }
    std::lock_guard<std::mutex> lock(inbox.mutex);
    inbox.ended = true;
    inbox.ready.notify_one();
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

    // Shared: the reading thread may still wait on input when the server exits.
    const auto sharedInbox = std::make_shared<Inbox>();
    Inbox& inbox = *sharedInbox;
    std::thread reading([sharedInbox, &server] { ReadInput(*sharedInbox, server.Cancelled()); });
    reading.detach();

    log.Write("glossmill-cli lsp: started");
    for (;;) {
        std::deque<FramedItem> batch;
        bool ended = false;
        {
            std::unique_lock<std::mutex> lock(inbox.mutex);
            inbox.ready.wait(lock, [&] { return !inbox.items.empty() || inbox.ended; });
            batch.swap(inbox.items);
            ended = inbox.ended;
        }
        for (const FramedItem& item : batch) {
            server.Receive(item);
            if (server.Exited() || writeFailed) break;
        }
        if (server.Exited() || writeFailed) break;
        {
            // Diagnostics once the messages that came together are handled: a burst of
            // keystrokes gives one publication.
            std::lock_guard<std::mutex> lock(inbox.mutex);
            if (!inbox.items.empty()) continue;
        }
        server.Flush();
        if (ended) {
            log.Write("glossmill-cli lsp: the input ended");
            break;
        }
    }
    if (writeFailed) log.Write("glossmill-cli lsp: the output is closed");
    log.Write("glossmill-cli lsp: exit " + std::to_string(writeFailed ? 1 : server.ExitCode()));
    std::fflush(stdout);
    return writeFailed ? 1 : server.ExitCode();
}
