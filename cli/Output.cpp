#include "cli/Output.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

namespace {

constexpr std::size_t kBufferSize = std::size_t{1} << 20;

void WriteDirect(Output& out, const char* data, std::size_t size) {
    if (out.error != 0 || size == 0) return;
    errno = 0;
    if (std::fwrite(data, 1, size, out.file) != size) out.error = errno ? errno : EIO;
}

void Flush(Output& out) {
    WriteDirect(out, out.buffer.get(), out.used);
    out.used = 0;
}

}  // namespace

void OpenOutput(Output& out, std::FILE* file) {
    out.file = file;
#ifdef _WIN32
    // Text mode would turn every LF of the engine's bytes into CR LF.
    _setmode(_fileno(file), _O_BINARY);
#endif
    std::setvbuf(file, nullptr, _IONBF, 0);
    out.buffer.reset(new char[kBufferSize]);
    out.capacity = kBufferSize;
    out.used = 0;
    out.error = 0;
}

void WriteOutSlow(Output& out, std::string_view bytes) {
    Flush(out);
    if (bytes.size() >= out.capacity) {
        WriteDirect(out, bytes.data(), bytes.size());
        return;
    }
    std::memcpy(out.buffer.get(), bytes.data(), bytes.size());
    out.used = bytes.size();
}

bool FinishOutput(Output& out) {
    Flush(out);
    if (out.error == 0 && std::fflush(out.file) != 0) out.error = errno ? errno : EIO;
    return out.error == 0;
}

void ReportWriteError(const Output& out) {
    std::fprintf(stderr, "glossmill-cli: cannot write output: %s\n",
                 out.error ? std::strerror(out.error) : "write error");
}
