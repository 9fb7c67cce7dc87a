// Inputs read whole hold their size and little more, and running out of memory ends a
// command with its trouble status.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "sources/Input.h"
#include "cli/RunCli.h"
#include "tests/support/FailingAllocation.h"

namespace fs = std::filesystem;

namespace {

class Input : public ::testing::Test {
protected:
    void SetUp() override {
        std::random_device rd;
        folder_ = fs::temp_directory_path() / ("glossmill-input-test-" + std::to_string(rd()) + std::to_string(rd()));
        fs::create_directories(folder_);
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }
    std::string Write(const std::string& name, const std::string& bytes) const {
        const fs::path path = folder_ / name;
        std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return path.string();
    }

    fs::path folder_;
};

}  // namespace

// A small file read whole: its bytes, in room for them (not a block of megabytes each,
// which thousands of files would multiply).
TEST_F(Input, ReadWholeHoldsItsSize) {
    for (std::size_t size : {0, 1, 100, 70'000, 3'000'000}) {
        SCOPED_TRACE(size);
        std::string bytes(size, 'x');
        for (std::size_t k = 0; k < size; k += 97) bytes[k] = '\n';
        const std::string name = Write(std::to_string(size).append(".txt"), bytes);
        std::string text;
        ASSERT_TRUE(ReadInput(name, text));
        EXPECT_EQ(text, bytes);
        EXPECT_LE(text.capacity(), size + 64);
        // Appended to text that is there already.
        std::string more = "head\n";
        ASSERT_TRUE(ReadInput(name, more));
        EXPECT_EQ(more, "head\n" + bytes);
        EXPECT_LE(more.capacity(), 2 * (size + 5) + 64);
    }
}

// Many small files joined for sort and unique: one text the size of them all.
TEST_F(Input, ManyFilesJoined) {
    std::vector<std::string> names;
    std::string want;
    for (int k = 0; k < 500; ++k) {
        const std::string bytes = "word" + std::to_string(k) + (k % 2 ? "\n" : "");
        names.push_back(Write(std::to_string(k).append(".bas"), bytes));
        want += bytes + (k % 2 ? "" : "\n");
    }
    WholeInput input;
    ASSERT_TRUE(ReadWholeInput(names, false, input));
    EXPECT_EQ(input.text, want);
    EXPECT_LE(input.storage.capacity(), 2 * want.size());
}

// Out of memory is trouble: typos says 2, since 1 means findings; the others say 1.
TEST_F(Input, OutOfMemory) {
    std::string code;
    while (code.size() < (std::size_t{3} << 20)) code += "Total = Total + Total: Print Totl\n";
    const std::string name = Write("big.bas", code);
    struct Case {
        const char* command;
        int status;
    };
    for (const Case& c : {Case{"typos", 2}, Case{"unique", 1}, Case{"extract", 1}}) {
        SCOPED_TRACE(c.command);
        std::vector<std::string> args = {"glossmill-cli", c.command, "--threads", "1", name};
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        testing::internal::CaptureStderr();
        FailLargeAllocationAfter(0, std::size_t{1} << 20);
        const int status = RunCli(static_cast<int>(argv.size()), argv.data());
        const bool failed = StopFailingAllocations();
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_TRUE(failed);
        EXPECT_EQ(status, c.status);
        EXPECT_EQ(err, "glossmill-cli: out of memory\n");
    }
}
