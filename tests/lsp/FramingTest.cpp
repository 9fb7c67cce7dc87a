// The base protocol's framing and JSON-RPC messages: bytes in pieces of any size, headers
// that are wrong, bodies too large, and what each kind of bad message is answered with.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lsp/Framing.h"
#include "lsp/JsonRpc.h"

namespace {

using Kind = FramedItem::Kind;

std::vector<FramedItem> FeedAll(MessageReader& reader, const std::vector<std::string>& pieces) {
    std::vector<FramedItem> items;
    for (const std::string& piece : pieces) {
        reader.Feed(piece);
        while (auto item = reader.Next()) items.push_back(std::move(*item));
    }
    return items;
}

std::string Describe(const std::vector<FramedItem>& items) {
    std::string text;
    for (const FramedItem& item : items)
        text += item.kind == Kind::Message ? "[" + item.body + "]" : item.kind == Kind::BadHeader ? "<bad>" : "<large>";
    return text;
}

}  // namespace

TEST(Framing, MessagesInPiecesOfAnySize) {
    const std::string stream = Frame("{\"a\":1}") + Frame("{}") + Frame("[\"\xC3\xA9\"]");
    // Every byte alone, every cut in two, and all at once give the same messages.
    for (std::size_t piece = 1; piece <= stream.size(); ++piece) {
        std::vector<std::string> pieces;
        for (std::size_t at = 0; at < stream.size(); at += piece) pieces.push_back(stream.substr(at, piece));
        MessageReader reader(1000);
        EXPECT_EQ(Describe(FeedAll(reader, pieces)), "[{\"a\":1}][{}][[\"\xC3\xA9\"]]") << "pieces of " << piece;
        EXPECT_FALSE(reader.Holding());
    }
    for (std::size_t cut = 0; cut <= stream.size(); ++cut) {
        MessageReader reader(1000);
        EXPECT_EQ(Describe(FeedAll(reader, {stream.substr(0, cut), stream.substr(cut)})),
                  "[{\"a\":1}][{}][[\"\xC3\xA9\"]]")
            << "cut at " << cut;
    }
}

TEST(Framing, HeaderFields) {
    struct Case {
        const char* what;
        std::string stream;
        std::string want;
    };
    const std::vector<Case> cases = {
        {"Content-Type beside the length", "Content-Type: application/vscode-jsonrpc; charset=utf-8\r\nContent-Length: 2\r\n\r\n{}", "[{}]"},
        {"field names in any case, blanks around the value", "content-length:   2  \r\n\r\n{}", "[{}]"},
        {"an empty body", "Content-Length: 0\r\n\r\n", "[]"},
        {"no length", "Content-Type: x\r\n\r\n{}Content-Length: 1\r\n\r\n1", "<bad>[1]"},
        {"a length that is not a number", "Content-Length: 2x\r\n\r\n{}Content-Length: 1\r\n\r\n1", "<bad>[1]"},
        {"a negative length", "Content-Length: -2\r\n\r\nContent-Length: 1\r\n\r\n1", "<bad>[1]"},
        // Too short: the rest of the body is junk before the next header, which is found.
        {"a length too short", "Content-Length: 3\r\n\r\n{\"a\":1}Content-Length: 2\r\n\r\n{}", "[{\"a]<bad>[{}]"},
        {"a length too long takes the next message's bytes",
         "Content-Length: 4\r\n\r\n{}Content-Length: 2\r\n\r\n{}" + Frame("[1]"), "[{}Co]<bad>[[1]]"},
        {"a line that is not a field", "hello\r\nContent-Length: 2\r\n\r\n{}", "<bad>[{}]"},
    };
    for (const Case& c : cases) {
        MessageReader reader(100);
        EXPECT_EQ(Describe(FeedAll(reader, {c.stream})), c.want) << c.what;
    }
}

TEST(Framing, JunkWithoutAHeaderEndIsDroppedNotHeld) {
    MessageReader reader(100);
    const std::string junk(100000, 'x');
    const std::vector<FramedItem> items = FeedAll(reader, {junk, Frame("{}")});
    EXPECT_EQ(Describe(items), "<bad>[{}]");
}

TEST(Framing, TooLargeBodiesAreSkippedAsTheyCome) {
    const std::string big(5000, 'x');
    const std::string stream = "Content-Length: 5000\r\n\r\n" + big + Frame("{}");
    for (std::size_t piece : {std::size_t{1}, std::size_t{7}, std::size_t{4096}, stream.size()}) {
        MessageReader reader(1000);
        std::vector<std::string> pieces;
        for (std::size_t at = 0; at < stream.size(); at += piece) pieces.push_back(stream.substr(at, piece));
        EXPECT_EQ(Describe(FeedAll(reader, pieces)), "<large>[{}]") << "pieces of " << piece;
    }
    // A length no input could hold is skipped too, never allocated.
    MessageReader reader(1000);
    EXPECT_EQ(Describe(FeedAll(reader, {"Content-Length: 99999999999999\r\n\r\n{}"})), "<large>");
    EXPECT_TRUE(reader.Holding());
}

TEST(Framing, CutOffMessageIsHeldAtTheEnd) {
    MessageReader reader(100);
    EXPECT_EQ(Describe(FeedAll(reader, {"Content-Length: 10\r\n\r\n{}"})), "");
    EXPECT_TRUE(reader.Holding());
}

TEST(JsonRpc, KindsAndErrors) {
    struct Case {
        const char* body;
        int error;  // 0: parsed
        rpc::Incoming::Kind kind = rpc::Incoming::Kind::Request;
        rpc::json errorId = nullptr;
    };
    using K = rpc::Incoming::Kind;
    const std::vector<Case> cases = {
        {R"({"jsonrpc":"2.0","id":1,"method":"m","params":{}})", 0, K::Request},
        {R"({"jsonrpc":"2.0","id":"x","method":"m"})", 0, K::Request},
        {R"({"jsonrpc":"2.0","method":"m","params":[1]})", 0, K::Notification},
        // Eglot's shutdown: a request without parameters sent with null ones.
        {R"({"jsonrpc":"2.0","id":5,"method":"shutdown","params":null})", 0, K::Request},
        {R"({"jsonrpc":"2.0","id":1,"result":null})", 0, K::Response},
        {R"({"jsonrpc":"2.0","id":1,"error":{"code":1,"message":""}})", 0, K::Response},
        {R"({"jsonrpc":"2.0","id":1,"method":"m")", rpc::kParseError},
        {"\xFF", rpc::kParseError},
        {R"([1,2])", rpc::kInvalidRequest},
        {R"({"id":1,"method":"m"})", rpc::kInvalidRequest, K::Request, 1},
        {R"({"jsonrpc":"1.0","id":7,"method":"m"})", rpc::kInvalidRequest, K::Request, 7},
        {R"({"jsonrpc":"2.0","id":2,"method":5})", rpc::kInvalidRequest, K::Request, 2},
        {R"({"jsonrpc":"2.0","id":{},"method":"m"})", rpc::kInvalidRequest},
        {R"({"jsonrpc":"2.0","id":3,"method":"m","params":5})", rpc::kInvalidRequest, K::Request, 3},
        {R"({"jsonrpc":"2.0","id":4})", rpc::kInvalidRequest, K::Request, 4},
    };
    for (const Case& c : cases) {
        rpc::json error;
        const std::optional<rpc::Incoming> in = rpc::ParseMessage(c.body, error);
        if (c.error == 0) {
            ASSERT_TRUE(in) << c.body;
            EXPECT_EQ(in->kind, c.kind) << c.body;
        } else {
            ASSERT_FALSE(in) << c.body;
            EXPECT_EQ(error["error"]["code"], c.error) << c.body;
            EXPECT_EQ(error["id"], c.errorId) << c.body;
            EXPECT_EQ(error["jsonrpc"], "2.0");
        }
    }
}
