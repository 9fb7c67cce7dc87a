#include "cli/FileMapping.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

FileMapping::~FileMapping() {
    if (view_) munmap(view_, size_);
}

bool FileMapping::Map(const char* name) {
    const int fd = open(name, O_RDONLY);
    if (fd < 0) return false;
    struct stat st;
    void* view = MAP_FAILED;
    if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0) {
        view = mmap(nullptr, static_cast<std::size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
    }
    close(fd);  // the mapping keeps the file
    if (view == MAP_FAILED) return false;
    madvise(view, static_cast<std::size_t>(st.st_size), MADV_SEQUENTIAL);
    view_ = view;
    size_ = static_cast<std::size_t>(st.st_size);
    return true;
}
