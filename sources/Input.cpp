#include "sources/Input.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <sys/stat.h>
#include <sys/types.h>

#include "sources/Quote.h"
#include "helpers/Utf8.h"

#ifdef _WIN32
#include <io.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace {

#ifdef _WIN32
using FileStat = struct _stat64;
int StatName(const char* name, FileStat& st) { return _stat64(name, &st); }
bool CanRead(const char* name) { return _access(name, 4) == 0; }
int StatStream(std::FILE* f, FileStat& st) { return _fstat64(_fileno(f), &st); }
bool IsFolder(const FileStat& st) { return (st.st_mode & _S_IFMT) == _S_IFDIR; }
bool IsRegular(const FileStat& st) { return (st.st_mode & _S_IFMT) == _S_IFREG; }
#else
using FileStat = struct stat;
int StatName(const char* name, FileStat& st) { return stat(name, &st); }
bool CanRead(const char* name) { return access(name, R_OK) == 0; }
int StatStream(std::FILE* f, FileStat& st) { return fstat(fileno(f), &st); }
bool IsFolder(const FileStat& st) { return S_ISDIR(st.st_mode); }
bool IsRegular(const FileStat& st) { return S_ISREG(st.st_mode); }
#endif

// Unmapped inputs are used in blocks of about this size, cut at a line end; a longer
// line grows the buffer to hold it.
constexpr std::size_t kBlock = std::size_t{8} << 20;
// extract's and sort's exit status when an input cannot be read.
constexpr int kUnreadableStatus = 1;
// Streams read whole come in steps of this, through a buffer on the stack.
constexpr std::size_t kReadStep = std::size_t{64} << 10;

void Report(const std::string& name, const char* reason) {
    std::fprintf(stderr, "glossmill-cli: cannot read %s: %s\n", QuoteName(name).c_str(), reason);
}

// An input opened for reading, or reported.
struct OpenInput {
    std::FILE* file = nullptr;
    bool owned = false;
};

// A file found, not named, is opened without waiting: a pipe in its place would hold the
// open up until someone wrote to it.
std::FILE* OpenWithoutWaiting(const char* name) {
#ifdef _WIN32
    return std::fopen(name, "rb");
#else
    const int fd = open(name, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return nullptr;
    std::FILE* f = fdopen(fd, "rb");
    if (!f) close(fd);
    return f;
#endif
}

enum class Source { Named, Found };

bool Open(const std::string& name, OpenInput& input, Source source) {
    if (name == "-") {
        input = {stdin, false};
        return true;
    }
    std::FILE* f = source == Source::Found ? OpenWithoutWaiting(name.c_str()) : std::fopen(name.c_str(), "rb");
    FileStat st;
    if (!f) {
        const int error = errno;
        // Windows refuses to open a folder at all; say what it is rather than "Permission denied".
        Report(name, StatName(name.c_str(), st) == 0 && IsFolder(st) ? "is a folder" : std::strerror(error));
        return false;
    }
    const bool known = StatStream(f, st) == 0;
    const char* refused = known && IsFolder(st) ? "is a folder"
                          : source == Source::Found && !(known && IsRegular(st)) ? "not a regular file"
                                                                                 : nullptr;
    if (refused) {
        std::fclose(f);
        Report(name, refused);
        return false;
    }
    input = {f, true};
    return true;
}

void Close(OpenInput& input) {
    if (input.owned) std::fclose(input.file);
    input = {};
}

// Whether an input read with --raw has LF line ends only, which --raw reads as one line.
struct LineEndWatch {
    bool lf = false;
    bool crLf = false;

    void See(std::string_view bytes) {
        for (std::size_t at = 0; !crLf && (at = bytes.find('\n', at)) != std::string_view::npos; ++at) {
            lf = true;
            crLf = at > 0 && bytes[at - 1] == '\r';
        }
    }
    void WarnFor(const std::string& name) const {
        if (!lf || crLf) return;
        std::fprintf(stderr,
                     "glossmill-cli: warning: %s has LF line ends but no CR LF; with --raw it is "
                     "read as one line\n",
                     QuoteName(name).c_str());
    }
};

// One past the last line end in [from, size), or 0 when there is none there.
std::size_t LastLineEnd(const char* data, std::size_t from, std::size_t size, bool raw) {
    for (std::size_t k = size; k > from; --k) {
        if (data[k - 1] == '\n' && (!raw || (k >= 2 && data[k - 2] == '\r'))) return k;
    }
    return 0;
}

// Reads a stream in blocks cut at line ends and hands each over at once.
bool ReadBlocks(std::FILE* f, const std::string& name, bool raw, bool dropMark, LineEndWatch& watch,
                FunctionRef<void(std::string_view block)> use) {
    std::size_t capacity = kBlock;
    std::unique_ptr<char[]> buffer(new char[capacity]);
    std::size_t used = 0;
    std::size_t searched = 0;  // no line end before this, after the bytes kept over
    bool first = true;
    for (bool end = false; !end;) {
        while (used < capacity) {
            errno = 0;
            const std::ptrdiff_t n = ReadSome(f, buffer.get() + used, capacity - used);
            if (n < 0) {
                Report(name, errno ? std::strerror(errno) : "read error");
                return false;
            }
            if (n == 0) {
                end = true;
                break;
            }
            used += static_cast<std::size_t>(n);
        }
        std::size_t cut = end ? used : LastLineEnd(buffer.get(), searched, used, raw);
        if (cut == 0 && !end) {
            // One line fills the buffer: make room for more of it.
            searched = used > 0 ? used - 1 : 0;
            std::unique_ptr<char[]> larger(new char[capacity * 2]);
            std::memcpy(larger.get(), buffer.get(), used);
            buffer = std::move(larger);
            capacity *= 2;
            continue;
        }
        std::string_view block(buffer.get(), cut);
        if (raw) watch.See(block);
        if (first && dropMark) block.remove_prefix(Utf8MarkSize(block));
        first = false;
        if (!block.empty()) use(block);
        std::memmove(buffer.get(), buffer.get() + cut, used - cut);
        used -= cut;
        searched = 0;
        if (capacity > kBlock && used < kBlock) {
            // The long line is done: give its memory back.
            std::unique_ptr<char[]> smaller(new char[kBlock]);
            std::memcpy(smaller.get(), buffer.get(), used);
            buffer = std::move(smaller);
            capacity = kBlock;
        }
    }
    return true;
}

// Reads a stream to its end, appending. A regular file's room is made once, for the
// size it has, and its bytes read straight into it; after it, or for a stream, bytes
// come through a small buffer, so the text holds what was read and little more.
bool ReadAll(std::FILE* f, const std::string& name, std::string& text) {
    FileStat st;
    if (StatStream(f, st) == 0 && IsRegular(st) && st.st_size > 0 &&
        static_cast<std::uint64_t>(st.st_size) < SIZE_MAX / 2 - text.size()) {
        const std::size_t old = text.size();
        const std::size_t want = static_cast<std::size_t>(st.st_size);
        if (text.capacity() - old < want) text.reserve(old + want);
        text.resize(old + want);
        std::size_t got = 0;
        std::ptrdiff_t n = 1;
        while (got < want && n > 0) {
            errno = 0;
            n = ReadSome(f, text.data() + old + got, want - got);
            if (n > 0) got += static_cast<std::size_t>(n);
        }
        text.resize(old + got);
        if (n < 0) {
            Report(name, errno ? std::strerror(errno) : "read error");
            return false;
        }
        if (n == 0) return true;
    }
    char buffer[kReadStep];
    for (;;) {
        errno = 0;
        const std::ptrdiff_t n = ReadSome(f, buffer, sizeof buffer);
        if (n == 0) return true;
        if (n < 0) {
            Report(name, errno ? std::strerror(errno) : "read error");
            return false;
        }
        text.append(buffer, static_cast<std::size_t>(n));
    }
}

bool ReadWhole(const std::string& name, Source source, std::string& text) {
    OpenInput input;
    if (!Open(name, input, source)) return false;
    const bool ok = ReadAll(input.file, name, text);
    Close(input);
    return ok;
}

bool CanOpen(const std::string& name, Source source) {
    OpenInput input;
    if (!Open(name, input, source)) return false;
    Close(input);
    return true;
}

}  // namespace

bool ReadInput(const std::string& name, std::string& text) { return ReadWhole(name, Source::Named, text); }

bool ReadFoundFile(const std::string& path, std::string& text) { return ReadWhole(path, Source::Found, text); }

bool CheckFoundFile(const std::string& path) { return CanOpen(path, Source::Found); }

std::string LostFileMessage(const std::string& name) {
    return "glossmill-cli: cannot read " + QuoteName(name) + ": file changed while being read\n";
}

bool CheckInputs(const std::vector<std::string>& names) {
    bool ok = true;
    for (const std::string& name : names) {
        // A pipe or a device is opened once, to be read: opened and closed here, a pipe's
        // writer would lose what it wrote, and the open for reading would wait again.
        FileStat st;
        if (name != "-" && StatName(name.c_str(), st) == 0 && !IsRegular(st) && !IsFolder(st)) {
            if (!CanRead(name.c_str())) {
                Report(name, std::strerror(errno));
                ok = false;
            }
            continue;
        }
        if (!CanOpen(name, Source::Named)) ok = false;
    }
    return ok;
}

bool ForEachInputBlock(const std::vector<std::string>& names, BlockReading how,
                       FunctionRef<void(std::string_view block)> use) {
    const bool raw = how == BlockReading::Raw;
    const bool dropMark = how == BlockReading::Lines;
    bool ok = true;
    for (const std::string& name : names) {
        LineEndWatch watch;
        {
            FileMapping mapping;
            if (name != "-" && mapping.Map(name.c_str(), LostFileMessage(name), kUnreadableStatus)) {
                std::string_view bytes = mapping.Bytes();
                if (raw) watch.See(bytes);
                if (dropMark) bytes.remove_prefix(Utf8MarkSize(bytes));
                use(bytes);
                if (raw) watch.WarnFor(name);
                continue;
            }
        }
        OpenInput input;
        if (!Open(name, input, Source::Named)) {
            ok = false;
            continue;
        }
        const bool read = ReadBlocks(input.file, name, raw, dropMark, watch, use);
        Close(input);
        ok = read && ok;
        if (raw) watch.WarnFor(name);
    }
    return ok;
}

bool ReadWholeInput(const std::vector<std::string>& names, bool raw, WholeInput& input) {
    const std::vector<std::string>& inputs = names;
    if (inputs.size() == 1 && inputs[0] != "-" &&
        input.mapping.Map(inputs[0].c_str(), LostFileMessage(inputs[0]), kUnreadableStatus)) {
        input.text = input.mapping.Bytes();
        if (raw) {
            LineEndWatch watch;
            watch.See(input.text);
            watch.WarnFor(inputs[0]);
        } else {
            input.text.remove_prefix(Utf8MarkSize(input.text));
        }
        return true;
    }

    // Reserving the whole once keeps several large files from being copied as the text grows.
    std::uint64_t total = 0;
    for (const std::string& name : inputs) {
        FileStat st;
        if (name != "-" && StatName(name.c_str(), st) == 0 && st.st_size > 0)
            total += static_cast<std::uint64_t>(st.st_size) + 2;
    }
    if (total > 0 && total < SIZE_MAX / 2) input.storage.reserve(static_cast<std::size_t>(total) + 1);

    // Every input is tried, so that each bad name is reported at once.
    bool ok = true;
    for (std::size_t k = 0; k < inputs.size(); ++k) {
        const std::string& name = inputs[k];
        if (raw && k > 0) input.storage += "\r\n";
        const std::size_t start = input.storage.size();
        if (!ReadInput(name, input.storage)) {
            ok = false;
            continue;
        }
        if (!raw) input.storage.erase(start, Utf8MarkSize(std::string_view(input.storage).substr(start)));
        const std::string_view bytes = std::string_view(input.storage).substr(start);
        if (raw) {
            LineEndWatch watch;
            watch.See(bytes);
            watch.WarnFor(name);
        } else if (!bytes.empty() && bytes.back() != '\n') {
            input.storage += '\n';
        }
    }
    input.text = input.storage;
    return ok;
}
