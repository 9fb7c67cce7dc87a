#pragma once
// Reading the inputs whole, as bytes.
#include <string>
#include <vector>

// Appends the bytes of every named input to `text`, in order ("-" is standard input).
// Every input that cannot be read is reported on stderr as
// "glossmill-cli: cannot read 'NAME': REASON"; returns false if any was.
bool ReadInputs(const std::vector<std::string>& names, std::string& text);
