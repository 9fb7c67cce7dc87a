#pragma once
// Names in messages, quoted so that a terminal shows them as text.
#include <string>
#include <string_view>

// 'name' in single quotes, as a shell would read it back: a quote inside becomes \',
// and control bytes are written outside the quotes as $'\n' or $'\033', so they never
// reach the terminal raw. Control bytes are those below 32, 127, the C1 controls
// 0x80-0x9F where they are no part of a UTF-8 character, and the UTF-8 forms of
// U+0080-U+009F (C2 80 to C2 9F). Other bytes are left as they are.
std::string QuoteName(std::string_view name);

// A name where a line of output shows it: as it is, or quoted as above when it holds
// a control byte, so that a line end or an escape sequence cannot split or take over
// the line.
std::string ShownName(std::string_view name);
