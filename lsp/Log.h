#pragma once
// The server's log: nowhere unless asked for (standard output is the protocol's alone).
#include <cstdio>
#include <string>
#include <string_view>

class Log {
public:
    Log() = default;
    explicit Log(std::FILE* file) : file_(file) {}
    bool On() const { return file_ != nullptr; }
    void Write(std::string_view line) const {
        if (!file_) return;
        std::fwrite(line.data(), 1, line.size(), file_);
        std::fputc('\n', file_);
        std::fflush(file_);
    }

private:
    std::FILE* file_ = nullptr;
};
