#pragma once
// Standard output through one large buffer: few, big writes.
#include <cstdio>
#include <string>
#include <string_view>

struct Output {
    std::FILE* file = nullptr;
    std::string buffer;  // pending bytes; never grows past its reserved capacity
    int error = 0;       // errno of the first failed write; later writes are skipped
};

// `file` is put in binary, unbuffered mode: the buffer here is the only one.
void OpenOutput(Output& out, std::FILE* file);
void WriteOut(Output& out, std::string_view bytes);
// Writes what is pending; false (with out.error set, 0 if unknown) if any write failed.
bool FinishOutput(Output& out);
