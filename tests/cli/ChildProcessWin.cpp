#include "tests/cli/ChildProcess.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <windows.h>

namespace {

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::wstring Wide(const std::string& text) {
    if (text.empty()) return {};
    const int n = MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()),
                                      nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(n), L'\0');
    MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), wide.data(), n);
    return wide;
}

// The build hands over its own paths; under Wine a Unix path is reached through drive Z:.
std::string WindowsPath(std::string path) {
    if (!path.empty() && path[0] == '/') path = "Z:" + path;
    for (char& c : path)
        if (c == '/') c = '\\';
    return path;
}

// The quoting that the C runtime's argument parser undoes.
void AppendQuoted(std::wstring& line, const std::wstring& arg) {
    if (!arg.empty() && arg.find_first_of(L" \t\"") == std::wstring::npos) {
        line += arg;
        return;
    }
    line += L'"';
    std::size_t backslashes = 0;
    for (wchar_t c : arg) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        if (c == L'"') backslashes = backslashes * 2 + 1;
        line.append(backslashes, L'\\');
        backslashes = 0;
        line += c;
    }
    line.append(backslashes * 2, L'\\');
    line += L'"';
}

HANDLE OpenInheritable(const std::string& path, bool write) {
    SECURITY_ATTRIBUTES sa{sizeof sa, nullptr, TRUE};
    return CreateFileW(Wide(path).c_str(), write ? GENERIC_WRITE : GENERIC_READ,
                       FILE_SHARE_READ | FILE_SHARE_WRITE, &sa,
                       write ? CREATE_ALWAYS : OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
}

}  // namespace

ChildResult RunChild(const std::string& program, const ChildRun& run, const std::string& scratch) {
    const std::string outPath = run.stdoutPath.empty() ? scratch + "\\child.out" : run.stdoutPath;
    const std::string errPath = scratch + "\\child.err";
    std::string inPath = run.stdinPath;
    if (inPath.empty()) {
        inPath = scratch + "\\child.in";
        std::ofstream(inPath, std::ios::binary).flush();
    }

    const std::wstring exe = Wide(WindowsPath(program));
    std::wstring line;
    AppendQuoted(line, exe);
    for (const std::string& a : run.args) {
        line += L' ';
        AppendQuoted(line, Wide(a));
    }

    HANDLE in = nullptr;
    HANDLE feed = nullptr;
    if (run.stdinPipe) {
        SECURITY_ATTRIBUTES sa{sizeof sa, nullptr, TRUE};
        CreatePipe(&in, &feed, &sa, 0);
        SetHandleInformation(feed, HANDLE_FLAG_INHERIT, 0);
    } else {
        in = OpenInheritable(inPath, false);
    }
    HANDLE out = run.closeStdout ? nullptr : OpenInheritable(outPath, true);
    HANDLE err = OpenInheritable(errPath, true);

    STARTUPINFOW si{};
    si.cb = sizeof si;
    si.dwFlags = STARTF_USESTDHANDLES;
    si.hStdInput = in;
    si.hStdOutput = out;
    si.hStdError = err;
    PROCESS_INFORMATION pi{};
    const std::wstring dir = Wide(run.workDir);
    ChildResult result;
    std::thread feeder;
    // Wine on a loaded machine now and then fails to start a process at all; that says
    // nothing of the program under test, so a start is tried a few times.
    BOOL started = FALSE;
    DWORD startError = 0;
    for (int attempt = 0; attempt < 3 && !started; ++attempt) {
        if (attempt) std::this_thread::sleep_for(std::chrono::milliseconds(500));
        started = CreateProcessW(exe.c_str(), line.data(), nullptr, nullptr, TRUE, 0, nullptr,
                                 dir.empty() ? nullptr : dir.c_str(), &si, &pi);
        if (!started) startError = GetLastError();
    }
    if (run.stdinPipe) {
        // Our copy of the read end would keep the pipe open after the child is gone.
        CloseHandle(in);
        in = nullptr;
        feeder = std::thread([feed, bytes = ReadAll(inPath)] {
            for (std::size_t done = 0; done < bytes.size();) {
                DWORD n = 0;
                const DWORD want = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1 << 16));
                if (!WriteFile(feed, bytes.data() + done, want, &n, nullptr) || n == 0) break;
                done += n;
            }
            CloseHandle(feed);
        });
    }
    if (started) {
        WaitForSingleObject(pi.hProcess, INFINITE);
        DWORD code = 0;
        GetExitCodeProcess(pi.hProcess, &code);
        result.status = static_cast<int>(code);
        CloseHandle(pi.hThread);
        CloseHandle(pi.hProcess);
    }
    if (feeder.joinable()) feeder.join();
    if (in) CloseHandle(in);
    if (out) CloseHandle(out);
    CloseHandle(err);
    if (!run.closeStdout && run.stdoutPath.empty()) result.out = ReadAll(outPath);
    result.err = ReadAll(errPath);
    if (!started) result.err += "could not start the program: error " + std::to_string(startError) + "\n";
    return result;
}
