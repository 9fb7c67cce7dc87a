// glossmill-cli lsp as an editor starts it: the built program (under Wine in the cross
// build) fed a session on standard input, its standard output read back as the
// protocol's frames and nothing else.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

#include "lsp/Framing.h"
#include "lsp/Uri.h"
#include "lsp/Workspace.h"
#include "tests/cli/ChildProcess.h"
#include "tests/support/HangWatch.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

class Lsp : public ::testing::Test {
protected:
    void SetUp() override {
        std::random_device rd;
        folder_ = fs::temp_directory_path() / ("glossmill-lsp-" + std::to_string(rd()) + std::to_string(rd()));
        fs::create_directories(folder_ / "ws");
        std::ofstream(folder_ / "ws" / "main.bas", std::ios::binary)
            << "SUB Main\r\ncheckResult = 0\r\nPRINT checkResult\r\nIF checkResult THEN END\r\nEND SUB\r\n";
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }
    std::string Uri(const std::string& name) const { return UriOfPath(PathText(folder_ / "ws" / name)); }

    std::string Initialize() const {
        return Frame(json{{"jsonrpc", "2.0"},
                          {"id", 1},
                          {"method", "initialize"},
                          {"params", {{"processId", nullptr}, {"rootUri", UriOfPath(PathText(folder_ / "ws"))},
                                      {"capabilities", json::object()}}}}
                         .dump()) +
               Frame(R"({"jsonrpc":"2.0","method":"initialized","params":{}})");
    }
    std::string OpenSlip() const {
        return Frame(json{{"jsonrpc", "2.0"},
                          {"method", "textDocument/didOpen"},
                          {"params", {{"textDocument", {{"uri", Uri("new.bas")}, {"languageId", "basic"}, {"version", 1},
                                                        {"text", "x = 1\r\ny = chekResult\r\n"}}}}}}
                         .dump());
    }

    ChildResult Run(const std::string& input, std::vector<std::string> args = {"lsp"}) const {
        const fs::path in = folder_ / "stdin.bin";
        std::ofstream(in, std::ios::binary) << input;
        ChildRun run;
        run.args = std::move(args);
        run.stdinPath = in.string();
        run.stdinPipe = true;
        return RunChild(GLOSSMILL_CLI, run, folder_.string());
    }

    // Every byte of the output in frames of JSON messages.
    static std::vector<json> Messages(const std::string& out) {
        MessageReader reader(out.size() + 1);
        reader.Feed(out);
        std::vector<json> messages;
        while (std::optional<FramedItem> item = reader.Next()) {
            EXPECT_EQ(item->kind, FramedItem::Kind::Message);
            messages.push_back(json::parse(item->body));
        }
        EXPECT_FALSE(reader.Holding()) << "output that is not a whole frame";
        return messages;
    }

    fs::path folder_;
};

}  // namespace

TEST_F(Lsp, AnswersInitializeAndPublishesTheSlipItFinds) {
    const ChildResult r = Run(Initialize() + OpenSlip());
    // Input closed without shutdown: the protocol's status 1, and no log unless asked.
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "");
    const std::vector<json> messages = Messages(r.out);
    ASSERT_GE(messages.size(), 2u) << r.out;
    EXPECT_EQ(messages[0]["id"], 1);
    EXPECT_EQ(messages[0]["result"]["capabilities"]["textDocumentSync"]["change"], 2);
    const json& published = messages.back();
    ASSERT_EQ(published["method"], "textDocument/publishDiagnostics") << r.out;
    EXPECT_EQ(published["params"]["uri"], Uri("new.bas"));
    ASSERT_EQ(published["params"]["diagnostics"].size(), 1u);
    const json& d = published["params"]["diagnostics"][0];
    EXPECT_EQ(d["message"], "chekResult: used once; did you mean 'checkResult' (3 uses)?");
    EXPECT_EQ(d["range"], json::parse(R"({"start":{"line":1,"character":4},"end":{"line":1,"character":14}})"));
    EXPECT_EQ(d["severity"], 2);
}

TEST_F(Lsp, ShutdownAndExitEndWithSuccessAfterBadInput) {
    const std::string input = Initialize() + Frame("{oops") + "Content-Length: x\r\n\r\n" +
                              Frame(R"({"jsonrpc":"2.0","id":2,"method":"shutdown"})") +
                              Frame(R"({"jsonrpc":"2.0","method":"exit"})") + Frame(R"({"jsonrpc":"2.0","id":3,"method":"late"})");
    const ChildResult r = Run(input);
    EXPECT_EQ(r.status, 0);
    const std::vector<json> messages = Messages(r.out);
    ASSERT_EQ(messages.size(), 4u) << r.out;
    EXPECT_EQ(messages[1]["error"]["code"], -32700);
    EXPECT_EQ(messages[2]["error"]["code"], -32700);
    EXPECT_EQ(messages[3]["id"], 2);
    EXPECT_EQ(messages[3]["result"], nullptr);
}

TEST_F(Lsp, ExitWithoutShutdownAndTheLog) {
    ChildResult r = Run(Initialize() + Frame(R"({"jsonrpc":"2.0","method":"exit"})"), {"lsp", "--verbose"});
    EXPECT_EQ(r.status, 1);
    // The workspace is read after the answer: a folder as large as a disk keeps no editor waiting.
    EXPECT_LT(r.err.find("initialize answered in"), r.err.find("workspace: 1 files counted")) << r.err;
    EXPECT_EQ(Messages(r.out).size(), 1u);

    const fs::path log = folder_ / "server.log";
    r = Run(Initialize(), {"lsp", "--log", log.string()});
    EXPECT_EQ(r.err, "");
    std::ifstream in(log, std::ios::binary);
    const std::string logged(std::istreambuf_iterator<char>(in), {});
    EXPECT_NE(logged.find("workspace: 1 files counted"), std::string::npos) << logged;

    r = Run("", {"lsp", "--bogus"});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
}

// The reading thread peeks at cancellations before the server sees them; a message that
// only looks like one must be answered as any other, not end the process.
TEST_F(Lsp, ReadingThreadSurvivesMessagesThatLookLikeCancellations) {
    const std::vector<std::string> bodies = {
        R"({"jsonrpc":"2.0","method":5,"params":{"x":"$/cancelRequest"}})",
        R"({"jsonrpc":"2.0","method":null,"id":"$/cancelRequest"})",
        R"({"jsonrpc":"2.0","method":"$/cancelRequest","params":[1]})",
        R"({"jsonrpc":"2.0","method":"$/cancelRequest","params":{"id":{"a":[1]}}})",
        R"({"jsonrpc":"2.0","method":"$/cancelRequest","params":{"id":1.5}})",
        R"(["$/cancelRequest"])",
        R"("$/cancelRequest")",
        R"({"$/cancelRequest")",
    };
    std::string input = Initialize();
    for (const std::string& body : bodies) input += Frame(body);
    input += Frame(R"({"jsonrpc":"2.0","id":2,"method":"shutdown"})") + Frame(R"({"jsonrpc":"2.0","method":"exit"})");
    const ChildResult r = Run(input);
    EXPECT_EQ(r.status, 0) << r.err;
    const std::vector<json> messages = Messages(r.out);
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.back()["id"], 2);
    EXPECT_EQ(messages.back()["result"], nullptr);
}

#ifndef _WIN32
// The editor gone while diagnostics are written, its end of the input still open: the
// server ends at the failed write, not at the next message that never comes.
TEST_F(Lsp, FailedWriteEndsTheServerWithoutWaitingForInput) {
    // A name long enough that its diagnostics overflow the pipe once it is no longer read.
    const std::string uri = Uri(std::string(200, 'd') + "/" + std::string(100000, 'n') + ".bas");
    const std::string open =
        Frame(json{{"jsonrpc", "2.0"},
                   {"method", "textDocument/didOpen"},
                   {"params", {{"textDocument", {{"uri", uri}, {"languageId", "basic"}, {"version", 1}, {"text", "x\n"}}}}}}
                  .dump());
    const fs::path in = folder_ / "stdin.bin";
    std::ofstream(in, std::ios::binary) << Initialize() + open;
    ChildRun run;
    run.args = {"lsp"};
    run.stdinPath = in.string();
    run.stdinPipe = true;
    run.keepStdinOpen = true;
    run.onOutput = [](std::size_t) {};
    run.closeOutputAfter = 1;
    ChildResult r;
    RunOrEndWhenHung([&] { r = RunChild(GLOSSMILL_CLI, run, folder_.string()); },
                     "FailedWriteEndsTheServerWithoutWaitingForInput: the server waits for input after a failed write");
    EXPECT_EQ(r.status, 1);
}
#endif

// Deep nesting is refused before it is parsed, on the reading thread's peek for
// cancellations too (both overflowed the stack).
TEST_F(Lsp, DeeplyNestedMessagesAreAnsweredNotFollowed) {
    const auto nested = [](std::size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); };
    const std::string input = Initialize() +
                              Frame(R"({"jsonrpc":"2.0","id":5,"method":"m","params":)" + nested(300000) + "}") +
                              Frame(R"({"jsonrpc":"2.0","method":"$/cancelRequest","params":{"id":)" + nested(200000) + "}}") +
                              Frame(R"({"jsonrpc":"2.0","id":2,"method":"shutdown"})") +
                              Frame(R"({"jsonrpc":"2.0","method":"exit"})");
    const ChildResult r = Run(input);
    EXPECT_EQ(r.status, 0) << r.err;
    const std::vector<json> messages = Messages(r.out);
    ASSERT_EQ(messages.size(), 4u) << r.out;
    EXPECT_EQ(messages[1]["error"]["code"], -32600);
    EXPECT_EQ(messages[2]["error"]["code"], -32600);
    EXPECT_EQ(messages[3]["id"], 2);
}
