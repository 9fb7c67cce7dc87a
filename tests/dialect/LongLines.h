#pragma once
// Long lines of the shapes that once cost the dialects' lexers time by the square of a
// line's length, for the test that reads them and the benchmark that times them.
#include <cstddef>
#include <string>
#include <string_view>

struct LongLineShape {
    const char* name;
    std::string_view head;    // once, at the line's start
    std::string_view repeat;  // then again and again
};

inline constexpr LongLineShape kLongLineShapes[] = {
    {"hex-table", "10 ", "Print &H1F, "},
    {"numbers", "x = ", "1.5 + 2E3 - $FF * &17 / .5# + 1.E5 ^ &O17 + %101 "},
    {"underscores", "", "_"},
    {"underscores-spaced", "x = ", "__ "},
    {"quote-pairs", "", "''"},
    {"quote-slashes", "", "'/"},
    {"glued-hex", "x = ", "&H"},
    {"data-line", "10 DATA ", "1, \"two\", three, 4.5E1, "},
    {"data-words", "x ", "DATA "},
    {"data-statements", "", "DATA 1: "},
    {"strings", "s = ", "\"a\" + "},
    {"sigils", "", "#x *p &a$ %1 "},
};

// The shape's line of at least `bytes` bytes, with no line end.
inline std::string LongLine(const LongLineShape& shape, std::size_t bytes) {
    std::string line(shape.head);
    line.reserve(bytes + shape.repeat.size());
    while (line.size() < bytes) line += shape.repeat;
    return line;
}
