#include "sources/FileMapping.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The guarded mapping, read by the signal handler.
const char* volatile gViewBegin = nullptr;
const char* volatile gViewEnd = nullptr;
const char* volatile gLostMessage = nullptr;
volatile std::size_t gLostMessageSize = 0;
volatile int gLostStatus = 1;

// A file that shrinks under its mapping leaves pages that raise SIGBUS when touched,
// on whichever thread touches them.
void OnBusError(int, siginfo_t* info, void*) {
    const char* address = static_cast<const char*>(info->si_addr);
    if (address >= gViewBegin && address < gViewEnd) {
        // Several threads may fault at once: one reports, the others wait for the end.
        static std::atomic_flag reporting = ATOMIC_FLAG_INIT;
        if (reporting.test_and_set()) {
            for (;;) pause();
        }
        const char* message = gLostMessage;
        for (std::size_t done = 0, size = gLostMessageSize; done < size;) {
            const ssize_t n = write(STDERR_FILENO, message + done, size - done);
            if (n <= 0) break;
            done += static_cast<std::size_t>(n);
        }
        _exit(gLostStatus);
    }
    // Not ours: the fault happens again on return and ends the process as it would have.
    signal(SIGBUS, SIG_DFL);
}

void Guard(const char* begin, std::size_t size, const std::string& message, int status) {
    static const bool installed = [] {
        struct sigaction action {};
        action.sa_sigaction = OnBusError;
        action.sa_flags = SA_SIGINFO;
        sigemptyset(&action.sa_mask);
        return sigaction(SIGBUS, &action, nullptr) == 0;
    }();
    (void)installed;
    gViewBegin = nullptr;
    gLostMessage = message.data();
    gLostMessageSize = message.size();
    gLostStatus = status;
    gViewEnd = begin + size;
    gViewBegin = begin;
}

}  // namespace

FileMapping::~FileMapping() {
    if (!view_) return;
    if (gViewBegin == view_) {
        gViewBegin = nullptr;
        gViewEnd = nullptr;
    }
    munmap(view_, size_);
}

bool FileMapping::Map(const char* name, std::string lostMessage, int lostStatus) {
    // Only a regular file is opened: a pipe opened here would wait for its writer, and
    // closed again would lose what it wrote. Should one take the file's place, the open
    // does not wait.
    struct stat st;
    if (stat(name, &st) != 0 || !S_ISREG(st.st_mode)) return false;
    const int fd = open(name, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    void* view = MAP_FAILED;
    if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0) {
        view = mmap(nullptr, static_cast<std::size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
    }
    close(fd);  // the mapping keeps the file
    if (view == MAP_FAILED) return false;
    madvise(view, static_cast<std::size_t>(st.st_size), MADV_SEQUENTIAL);
    view_ = view;
    size_ = static_cast<std::size_t>(st.st_size);
    lostMessage_ = std::move(lostMessage);
    Guard(static_cast<const char*>(view_), size_, lostMessage_, lostStatus);
    return true;
}

std::ptrdiff_t ReadSome(std::FILE* stream, char* buffer, std::size_t size) {
    for (;;) {
        const ssize_t n = read(fileno(stream), buffer, size);
        if (n >= 0 || errno != EINTR) return n;
    }
}
