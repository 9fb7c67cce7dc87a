#pragma once
// Runs a program as a child process with its standard streams on files, for tests that
// must meet the real program where a script does.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// What the built tool writes on this platform: its line end, and the separator between a
// folder named and the files found in it.
#ifdef _WIN32
inline constexpr std::string_view kNewline = "\r\n";
inline constexpr char kSeparator = '\\';
#else
inline constexpr std::string_view kNewline = "\n";
inline constexpr char kSeparator = '/';
#endif

struct ChildRun {
    std::vector<std::string> args;  // without the program itself
    std::string stdinPath;          // empty: an empty standard input
    bool stdinPipe = false;         // feed that file's bytes through a pipe, as a pipeline does
    std::string workDir;            // empty: the test's own
    std::string stdoutPath;         // empty: a file the result is read back from
    bool closeStdout = false;       // the child starts with no standard output at all
    // When set, standard output is a pipe read in small pieces, and this is called after
    // each with the bytes read so far: it may wait (a slow reader) or act on the world
    // while the child is held up writing.
    std::function<void(std::size_t outputSoFar)> onOutput;
    // POSIX only. With stdinPipe: the pipe stays open after its bytes until the child
    // ends, as an editor that is still there leaves it.
    bool keepStdinOpen = false;
    // POSIX only. With onOutput: standard output is closed once this many bytes are
    // read, as by a reader gone away.
    std::size_t closeOutputAfter = static_cast<std::size_t>(-1);
    // Linux: the system refuses the child every new thread, as it does past the process
    // limit (ulimit -u), for root as well.
    bool noThreads = false;
};

struct ChildResult {
    int status = -1;  // exit status; 128 + signal number when killed by one
    std::string out;
    std::string err;
    long peakKiB = -1;  // with onOutput: the child's peak resident memory seen while it wrote
};

// `scratch` is a folder the streams can be kept in.
ChildResult RunChild(const std::string& program, const ChildRun& run, const std::string& scratch);

// Whether noThreads works here: a child so started finds no thread to be had.
bool NoThreadsRefusesThreads();
