#pragma once
// Named pipes (POSIX) fed from a thread of the test: whenever a reader has one open, the
// thread opens it for writing, writes the next of its texts (nothing once they are used
// up) and closes it. A tool that reads a pipe once gets the first text; one that opens a
// pipe where it should not is set free instead of hanging the test.
#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

class PipeWriter {
public:
    // `beforeWriting` is called when a reader has a pipe open, before its text is written.
    PipeWriter(std::vector<std::string> paths, std::vector<std::string> texts,
               std::function<void()> beforeWriting = {})
        : paths_(std::move(paths)), texts_(std::move(texts)), beforeWriting_(std::move(beforeWriting)) {
        for (const std::string& path : paths_) made_ = mkfifo(path.c_str(), 0644) == 0 && made_;
        thread_ = std::thread([this] { Feed(); });
    }
    PipeWriter(const PipeWriter&) = delete;
    PipeWriter& operator=(const PipeWriter&) = delete;
    ~PipeWriter() {
        stop_ = true;
        thread_.join();
    }

    bool Made() const { return made_; }

private:
    void Feed() {
        std::vector<std::size_t> written(paths_.size(), 0);
        while (!stop_) {
            for (std::size_t k = 0; k < paths_.size(); ++k) {
                // Opening for writing without waiting succeeds only while a reader has it open.
                const int fd = open(paths_[k].c_str(), O_WRONLY | O_NONBLOCK);
                if (fd < 0) continue;
                fcntl(fd, F_SETFL, 0);
                if (written[k] < texts_.size()) {
                    if (beforeWriting_) beforeWriting_();
                    const std::string& text = texts_[written[k]++];
                    for (std::size_t done = 0; done < text.size();) {
                        const ssize_t n = write(fd, text.data() + done, text.size() - done);
                        if (n <= 0) break;
                        done += static_cast<std::size_t>(n);
                    }
                }
                close(fd);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }

    std::vector<std::string> paths_;
    std::vector<std::string> texts_;
    std::function<void()> beforeWriting_;
    bool made_ = true;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};
