#pragma once
// Runs a program as a child process with its standard streams on files, for tests that
// must meet the real program where a script does.
#include <string>
#include <string_view>
#include <vector>

struct ChildRun {
    std::vector<std::string> args;  // without the program itself
    std::string stdinPath;          // empty: an empty standard input
    bool stdinPipe = false;         // feed that file's bytes through a pipe, as a pipeline does
    std::string workDir;            // empty: the test's own
    std::string stdoutPath;         // empty: a file the result is read back from
    bool closeStdout = false;       // the child starts with no standard output at all
};

struct ChildResult {
    int status = -1;  // exit status; 128 + signal number when killed by one
    std::string out;
    std::string err;
};

// `scratch` is a folder the streams can be kept in.
ChildResult RunChild(const std::string& program, const ChildRun& run, const std::string& scratch);
