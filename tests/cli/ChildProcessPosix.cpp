#include "tests/cli/ChildProcess.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <signal.h>
#include <thread>
#include <sys/wait.h>
#include <unistd.h>

#if defined(__linux__)
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <pthread.h>
#include <sched.h>
#include <stddef.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#endif

namespace {

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// In the child between fork and exec: only async-signal-safe calls.
void Redirect(const char* path, int flags, int fd) {
    const int opened = open(path, flags, 0644);
    if (opened < 0) _exit(126);
    if (opened != fd) {
        dup2(opened, fd);
        close(opened);
    }
}

// In the child: from here on every new thread fails with EAGAIN, the kernel's answer
// past the process limit, through a seccomp filter, which needs no privilege and binds
// root too. clone3 is refused whole (its flags are in memory a filter cannot read);
// clone only with CLONE_THREAD. False where this cannot be done.
bool RefuseThreads() {
#if defined(__linux__) && (defined(__x86_64__) || defined(__aarch64__)) && defined(__NR_clone3)
#if defined(__x86_64__)
    constexpr unsigned kArch = AUDIT_ARCH_X86_64;
#else
    constexpr unsigned kArch = AUDIT_ARCH_AARCH64;
#endif
    sock_filter code[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, kArch, 1, 0),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_clone3, 3, 0),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_clone, 0, 3),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, args[0])),  // the flags' low half
        BPF_JUMP(BPF_JMP | BPF_JSET | BPF_K, CLONE_THREAD, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | EAGAIN),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    sock_fprog program = {static_cast<unsigned short>(sizeof code / sizeof code[0]), code};
    return prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
           prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program, 0, 0) == 0;
#else
    return false;
#endif
}

// The running program's peak resident memory so far. Read from /proc after exec, it
// leaves out the parent's memory that a forked child starts with; -1 where unknown.
long PeakKiB(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
    }
    return -1;
}

}  // namespace

ChildResult RunChild(const std::string& program, const ChildRun& run, const std::string& scratch) {
    const std::string outPath = run.stdoutPath.empty() ? scratch + "/child.out" : run.stdoutPath;
    const std::string errPath = scratch + "/child.err";
    const std::string inPath = run.stdinPath.empty() ? "/dev/null" : run.stdinPath;

    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& a : run.args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);

    // A child that stops reading early must not kill the test with SIGPIPE.
    signal(SIGPIPE, SIG_IGN);
    int pipeEnds[2] = {-1, -1};
    if (run.stdinPipe && pipe(pipeEnds) != 0) return {};
    int outEnds[2] = {-1, -1};
    const bool outPipe = static_cast<bool>(run.onOutput);
    if (outPipe && pipe(outEnds) != 0) return {};

    const pid_t pid = fork();
    if (pid == 0) {
        signal(SIGPIPE, SIG_DFL);
        if (!run.workDir.empty() && chdir(run.workDir.c_str()) != 0) _exit(126);
        if (run.stdinPipe) {
            close(pipeEnds[1]);
            dup2(pipeEnds[0], 0);
            close(pipeEnds[0]);
        } else {
            Redirect(inPath.c_str(), O_RDONLY, 0);
        }
        if (outPipe) {
            close(outEnds[0]);
            dup2(outEnds[1], 1);
            close(outEnds[1]);
        } else if (run.closeStdout)
            close(1);
        else
            Redirect(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 1);
        Redirect(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 2);
        if (run.noThreads && !RefuseThreads()) _exit(125);
        execv(program.c_str(), argv.data());
        _exit(127);
    }

    std::thread feeder;
    if (run.stdinPipe) {
        close(pipeEnds[0]);
        feeder = std::thread([fd = pipeEnds[1], bytes = ReadAll(inPath), keep = run.keepStdinOpen] {
            for (std::size_t done = 0; done < bytes.size();) {
                const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
                if (n <= 0) break;
                done += static_cast<std::size_t>(n);
            }
            if (!keep) close(fd);
        });
    }

    ChildResult result;
    if (outPipe) {
        close(outEnds[1]);
        char piece[4096];
        for (;;) {
            const ssize_t n = read(outEnds[0], piece, sizeof piece);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            result.out.append(piece, static_cast<std::size_t>(n));
            if (result.out.size() % (std::size_t{1} << 18) < static_cast<std::size_t>(n))
                result.peakKiB = std::max(result.peakKiB, PeakKiB(pid));
            run.onOutput(result.out.size());
            if (result.out.size() >= run.closeOutputAfter) break;
        }
        close(outEnds[0]);
    }
    if (pid < 0) {
        if (feeder.joinable()) feeder.join();
        if (run.stdinPipe && run.keepStdinOpen) close(pipeEnds[1]);
        return result;
    }
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFEXITED(status))
        result.status = WEXITSTATUS(status);
    else if (WIFSIGNALED(status))
        result.status = 128 + WTERMSIG(status);
    if (feeder.joinable()) feeder.join();
    if (run.stdinPipe && run.keepStdinOpen) close(pipeEnds[1]);
    if (!outPipe && !run.closeStdout && run.stdoutPath.empty()) result.out = ReadAll(outPath);
    result.err = ReadAll(errPath);
    return result;
}

bool NoThreadsRefusesThreads() {
#if !defined(__linux__)
    return false;
#endif
    const pid_t pid = fork();
    if (pid == 0) {
        if (!RefuseThreads()) _exit(2);
        pthread_t thread;
        const int error = pthread_create(&thread, nullptr, [](void*) -> void* { return nullptr; }, nullptr);
        _exit(error == EAGAIN ? 0 : 1);
    }
    int status = 0;
    if (pid < 0) return false;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
