#include "cli/Output.h"

#include <cerrno>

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
    WriteDirect(out, out.buffer.data(), out.buffer.size());
    out.buffer.clear();
}

}  // namespace

void OpenOutput(Output& out, std::FILE* file) {
    out.file = file;
#ifdef _WIN32
    // Text mode would turn every LF of the engine's bytes into CR LF.
    _setmode(_fileno(file), _O_BINARY);
#endif
    std::setvbuf(file, nullptr, _IONBF, 0);
    out.buffer.reserve(kBufferSize);
    out.error = 0;
}

void WriteOut(Output& out, std::string_view bytes) {
    if (out.buffer.size() + bytes.size() > kBufferSize) {
        Flush(out);
        if (bytes.size() >= kBufferSize) {
            WriteDirect(out, bytes.data(), bytes.size());
            return;
        }
    }
    out.buffer.append(bytes);
}

bool FinishOutput(Output& out) {
    Flush(out);
    if (out.error == 0 && std::fflush(out.file) != 0) out.error = errno ? errno : EIO;
    return out.error == 0;
}
