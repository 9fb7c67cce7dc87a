#pragma once
// One input's bytes, for the commands that read the files one at a time.
#include <string>
#include <string_view>

#include "sources/Input.h"

struct InputBytes {
    FileMapping mapping;
    std::string copy;
    std::string_view bytes;
};

// A named file is mapped (no copy; one mapping at a time, so its guard against a file
// that shrinks covers it), anything else ("-" among them) read whole. False, reported,
// when it cannot be read.
bool ReadInputBytes(const std::string& input, InputBytes& read);
