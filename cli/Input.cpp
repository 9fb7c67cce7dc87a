#include "cli/Input.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>
#include <sys/types.h>

#ifdef _WIN32
#include <io.h>
#endif

namespace {

#ifdef _WIN32
using FileStat = struct _stat64;
int StatName(const char* name, FileStat& st) { return _stat64(name, &st); }
int StatStream(std::FILE* f, FileStat& st) { return _fstat64(_fileno(f), &st); }
bool IsFolder(const FileStat& st) { return (st.st_mode & _S_IFMT) == _S_IFDIR; }
bool IsRegular(const FileStat& st) { return (st.st_mode & _S_IFMT) == _S_IFREG; }
#else
using FileStat = struct stat;
int StatName(const char* name, FileStat& st) { return stat(name, &st); }
int StatStream(std::FILE* f, FileStat& st) { return fstat(fileno(f), &st); }
bool IsFolder(const FileStat& st) { return S_ISDIR(st.st_mode); }
bool IsRegular(const FileStat& st) { return S_ISREG(st.st_mode); }
#endif

constexpr std::size_t kChunk = std::size_t{1} << 20;

void Report(const std::string& name, const char* reason) {
    std::fprintf(stderr, "glossmill-cli: cannot read '%s': %s\n", name.c_str(), reason);
}

// The size a regular file says it has: a hint for reserving, not a promise.
std::uint64_t SizeHint(std::FILE* f) {
    FileStat st;
    if (StatStream(f, st) != 0 || !IsRegular(st) || st.st_size < 0) return 0;
    return static_cast<std::uint64_t>(st.st_size);
}

// Reads to the end: a regular file in one fread of its whole size, a pipe in chunks.
bool ReadStream(std::FILE* f, std::string& text) {
    std::uint64_t hint = SizeHint(f);
    if (hint >= SIZE_MAX / 2) hint = 0;
    // One byte more than the size, so that the end is seen in the same call.
    std::size_t want = hint > 0 ? static_cast<std::size_t>(hint) + 1 : kChunk;
    for (;;) {
        const std::size_t old = text.size();
        text.resize(old + want);
        const std::size_t got = std::fread(text.data() + old, 1, want, f);
        text.resize(old + got);
        if (got < want) return !std::ferror(f);
        want = want < kChunk ? kChunk : want;
    }
}

bool ReadOne(const std::string& name, std::string& text) {
    if (name == "-") {
        errno = 0;
        if (ReadStream(stdin, text)) return true;
        Report(name, errno ? std::strerror(errno) : "read error");
        return false;
    }

    std::FILE* f = std::fopen(name.c_str(), "rb");
    if (!f) {
        const int error = errno;
        // Windows refuses to open a folder at all; say what it is rather than "Permission denied".
        FileStat st;
        Report(name, StatName(name.c_str(), st) == 0 && IsFolder(st) ? "is a folder"
                                                                     : std::strerror(error));
        return false;
    }
    FileStat st;
    if (StatStream(f, st) == 0 && IsFolder(st)) {
        std::fclose(f);
        Report(name, "is a folder");
        return false;
    }
    errno = 0;
    const bool ok = ReadStream(f, text);
    const int error = errno;
    std::fclose(f);
    if (!ok) Report(name, error ? std::strerror(error) : "read error");
    return ok;
}

}  // namespace

bool ReadInputs(const std::vector<std::string>& names, std::string& text) {
    static const std::vector<std::string> kStdinOnly{"-"};
    const std::vector<std::string>& inputs = names.empty() ? kStdinOnly : names;

    // Reserving the whole once keeps several large files from being copied as the text grows.
    std::uint64_t total = 0;
    for (const std::string& name : inputs) {
        FileStat st;
        if (name != "-" && StatName(name.c_str(), st) == 0 && IsRegular(st) && st.st_size > 0)
            total += static_cast<std::uint64_t>(st.st_size);
    }
    if (total > 0 && total < SIZE_MAX / 2) text.reserve(text.size() + total + 1);

    // Every input is tried, so that each bad name is reported at once.
    bool ok = true;
    for (const std::string& name : inputs) ok = ReadOne(name, text) && ok;
    return ok;
}
