#pragma once
// Between byte offsets in UTF-8 text and the protocol's positions: a line (0-based; lines
// end at LF, CR LF or a lone CR) and a character counted in the negotiated encoding's
// code units (UTF-16 by default, or bytes with utf-8).
#include <cstddef>
#include <string_view>
#include <vector>

enum class PositionEncoding { Utf16, Utf8 };

struct Position {
    std::size_t line = 0, character = 0;
    friend bool operator==(const Position&, const Position&) = default;
};

// Where each line begins, found once per text.
class LineStarts {
public:
    LineStarts() : starts_{0} {}
    explicit LineStarts(std::string_view text);

    std::size_t Lines() const { return starts_.size(); }
    // The byte offset of a position. A line past the last is the text's end; a character
    // past the line's end is its end (before the line break); one inside a character
    // (half a surrogate pair) is that character's start.
    std::size_t OffsetOf(std::string_view text, Position p, PositionEncoding encoding) const;
    Position PositionOf(std::string_view text, std::size_t offset, PositionEncoding encoding) const;

private:
    std::size_t LineEnd(std::string_view text, std::size_t line) const;
    std::vector<std::size_t> starts_;
};

// The code units of UTF-8 bytes in the encoding: bytes, or UTF-16 units (two for a
// four-byte sequence).
std::size_t CodeUnits(std::string_view utf8, PositionEncoding encoding);
