#pragma once
// Names in messages, quoted so that a terminal shows them as text.
#include <string>
#include <string_view>

// 'name' in single quotes, as a shell would read it back: a quote inside becomes \',
// and control bytes (below 32, and 127) are written outside the quotes as $'\n' or
// $'\033', so they never reach the terminal raw. Other bytes are left as they are.
std::string QuoteName(std::string_view name);
