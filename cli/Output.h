#pragma once
// Standard output through one large buffer: few, big writes.
#include <cstdio>
#include <cstring>
#include <memory>
#include <string_view>

struct Output {
    std::FILE* file = nullptr;
    std::unique_ptr<char[]> buffer;  // pending bytes
    std::size_t used = 0;
    std::size_t capacity = 0;
    int error = 0;  // errno of the first failed write; later writes are skipped
};

// `file` is put in binary, unbuffered mode: the buffer here is the only one.
void OpenOutput(Output& out, std::FILE* file);
// Bytes that do not fit: pending ones written first, then these, in one write if large.
void WriteOutSlow(Output& out, std::string_view bytes);
// Writes what is pending; false (with out.error set, 0 if unknown) if any write failed.
bool FinishOutput(Output& out);
// Says on stderr that the output could not be written, and why.
void ReportWriteError(const Output& out);

// Called once or twice per line of output, so the common case stays inline.
inline void WriteOut(Output& out, std::string_view bytes) {
    if (bytes.size() > out.capacity - out.used) return WriteOutSlow(out, bytes);
    std::memcpy(out.buffer.get() + out.used, bytes.data(), bytes.size());
    out.used += bytes.size();
}

// A line and its end: `end` is at most a few bytes, copied without a library call.
inline void WriteLine(Output& out, std::string_view line, std::string_view end) {
    if (line.size() + end.size() > out.capacity - out.used) {
        WriteOutSlow(out, line);
        return WriteOutSlow(out, end);
    }
    char* p = out.buffer.get() + out.used;
    std::memcpy(p, line.data(), line.size());
    p += line.size();
    for (char c : end) *p++ = c;
    out.used += line.size() + end.size();
}
