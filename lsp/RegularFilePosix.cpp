#include "lsp/RegularFile.h"

#include <cerrno>
#include <fcntl.h>
#include <new>
#include <sys/stat.h>
#include <unistd.h>

namespace {

struct ClosedAtEnd {
    int fd;
    ~ClosedAtEnd() { close(fd); }
};

}  // namespace

FileRead ReadRegularFile(const std::filesystem::path& path, std::size_t most, std::string& bytes) {
    // Without O_NONBLOCK, opening a pipe waits for a writer; a regular file ignores it.
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return errno == ENOENT || errno == ENOTDIR ? FileRead::Missing : FileRead::Failed;
    const ClosedAtEnd closing{fd};
    struct stat st;
    if (fstat(fd, &st) != 0) return FileRead::Failed;
    if (!S_ISREG(st.st_mode)) return FileRead::NotAFile;
    if (st.st_size < 0 || static_cast<unsigned long long>(st.st_size) > most) return FileRead::TooLarge;
    try {
        bytes.assign(static_cast<std::size_t>(st.st_size), '\0');
    } catch (const std::bad_alloc&) {
        return FileRead::OutOfMemory;
    }
    // A file that grows meanwhile is read as it was at the start; one that shrinks, as it is.
    std::size_t got = 0;
    while (got < bytes.size()) {
        const ssize_t n = read(fd, bytes.data() + got, bytes.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return FileRead::Failed;
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    bytes.resize(got);
    return FileRead::Read;
}
