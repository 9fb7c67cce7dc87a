#pragma once
// The base protocol's framing: messages as "Content-Length: N" headers, a blank line and
// N bytes of JSON, in a byte stream that arrives in pieces of any size.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

struct FramedItem {
    enum class Kind {
        Message,    // `body` is one message's bytes
        // A header block without a usable Content-Length, or a line in it that is no
        // field (a body after a header without its blank line): reading goes on at the
        // next Content-Length.
        BadHeader,
        // A body over the limit: its bytes are skipped as they come, or, for a length
        // no editor sends (over 16 times the limit), the next header is looked for.
        TooLarge,
    };
    Kind kind;
    std::string body;
};

class MessageReader {
public:
    explicit MessageReader(std::size_t maxBody) : maxBody_(maxBody) {}

    void Feed(std::string_view bytes);
    // The next complete item, or nothing until more bytes are fed.
    std::optional<FramedItem> Next();
    // Forgets what it holds and looks for the next header: after bytes were lost.
    void Drop();
    // Whether bytes of an unfinished message are held (at the end of input: one was cut off).
    bool Holding() const { return buffer_.size() > start_ || skipping_ > 0; }

private:
    std::size_t maxBody_;
    std::string buffer_;
    std::size_t start_ = 0;      // bytes of buffer_ before this are used
    std::size_t body_ = 0;       // > 0: a header was read, this many bytes of body wanted
    bool haveHeader_ = false;
    bool resync_ = false;        // junk was met: look for the next Content-Length
    std::size_t skipping_ = 0;   // bytes of an oversized body still to drop
};

// One message framed for the output.
std::string Frame(std::string_view body);
