// The base protocol's framing and JSON-RPC messages: bytes in pieces of any size, headers
// that are wrong, bodies too large, and what each kind of bad message is answered with.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lsp/Framing.h"
#include "lsp/JsonRpc.h"
#include "lsp/JsonText.h"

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
        // Without its blank line the body reads as a header line, and took the next
        // message's length, losing both unsaid.
        {"a header without its blank line", "Content-Length: 7\r\n{\"a\":1}" + Frame("{\"b\":2}") + Frame("[]"),
         "<bad>[{\"b\":2}][[]]"},
        {"a bare line feed in a header", "Content-Length: 2\n\n{}" + Frame("[]"), "<bad>[[]]"},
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
    // A length no editor would send is an error, and skipping it would swallow every
    // message after it: the next header is looked for.
    for (const char* length : {"9223372036854775808", "18446744073709551615", "16001"}) {
        MessageReader reader(1000);
        EXPECT_EQ(Describe(FeedAll(reader, {std::string("Content-Length: ") + length + "\r\n\r\n{}", Frame("[1]")})),
                  "<large>[[1]]")
            << length;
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

// Nesting is measured by a scan before any parsing: the parsed tree is handled by
// recursion, and 300,000 levels overflowed the stack.
TEST(JsonRpc, NestingDeeperThanTheLimitIsRefusedUnparsed) {
    auto nested = [](std::size_t depth, const std::string& inner = "1") {
        return std::string(depth, '[') + inner + std::string(depth, ']');
    };
    const std::size_t limit = rpc::kDeepestMessage;
    struct Case {
        const char* what;
        std::string params;
        bool refused;
    };
    const std::vector<Case> cases = {
        {"at the limit", nested(limit - 1), false},
        {"one past it", nested(limit), true},
        {"objects count as arrays do", "{\"a\":" + nested(limit - 2, "{\"b\":{}}") + "}", true},
        {"brackets in strings do not count", "[\"" + std::string(100000, '[') + "\"]", false},
        {"nor after an escaped quote", "[\"\\\"" + std::string(100000, '{') + "\"]", false},
        {"an escaped backslash ends no string early", "[\"\\\\\"," + nested(limit - 2) + "]", false},
        {"300,000 levels", nested(300000), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string body = R"({"jsonrpc":"2.0","id":1,"method":"m","params":)" + c.params + "}";
        rpc::json error;
        const std::optional<rpc::Incoming> in = rpc::ParseMessage(body, error);
        EXPECT_EQ(!in, c.refused);
        if (c.refused) {
            EXPECT_EQ(error["error"]["code"], rpc::kInvalidRequest);
        }
    }
    // Closers without their openers (no JSON) lower no count below nothing.
    EXPECT_FALSE(NestsDeeperThan(std::string(1000, ']') + nested(10), 10));
    EXPECT_TRUE(NestsDeeperThan(std::string(1000, ']') + nested(11), 10));
}

// JavaScript writes half a surrogate pair as its escape; the message is read, the half
// as U+FFFD, and a whole pair as its character.
TEST(JsonRpc, LoneSurrogatesReadAsTheReplacementCharacter) {
    const std::string fffd = "\xEF\xBF\xBD", grin = "\xF0\x9F\x98\x80";
    struct Case {
        const char* text;  // a JSON string's inside
        std::string want;
    };
    const std::vector<Case> cases = {
        {R"(\ud83d)", fffd},
        {R"(a\uD83Db)", "a" + fffd + "b"},
        {R"(\ude00)", fffd},
        {R"(\ud83d\ude00)", grin},
        {R"(\ud83d\ud83d\ude00)", fffd + grin},
        {R"(\ude00\ud83d)", fffd + fffd},
        {R"(\ud83d\u0041)", fffd + "A"},
        {R"(\\ud83d)", "\\ud83d"},
        {R"(\\\ud83d)", "\\" + fffd},
        {R"(\u00e9)", "\xC3\xA9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::string body = std::string(R"({"jsonrpc":"2.0","method":"m","params":[")") + c.text + "\"]}";
        rpc::json error;
        const std::optional<rpc::Incoming> in = rpc::ParseMessage(body, error);
        ASSERT_TRUE(in) << error.dump();
        EXPECT_EQ(in->params[0], c.want);
    }
    // Bad escapes stay bad.
    rpc::json error;
    EXPECT_FALSE(rpc::ParseMessage(R"({"jsonrpc":"2.0","method":"m","params":["\u12"]})", error));
    EXPECT_FALSE(rpc::ParseMessage(R"({"jsonrpc":"2.0","method":"m","params":["\ud83d)", error));
}
