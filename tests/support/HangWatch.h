#pragma once
// For tests of work that fails on threads: a call that never comes back must fail the
// test run, not stall it.
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <thread>

// Runs `call` on a thread of its own and waits for it. A call that has not come back
// after a minute ends the program with status 3, `hang` on standard error, since its
// threads cannot be stopped. (Plain threads: std::async does not link in every MinGW
// set-up.)
inline void RunOrEndWhenHung(const std::function<void()>& call, const char* hang) {
    std::mutex lock;
    std::condition_variable finished;
    bool returned = false;
    std::thread caller([&] {
        call();
        std::lock_guard<std::mutex> hold(lock);
        returned = true;
        finished.notify_one();
    });
    {
        std::unique_lock<std::mutex> hold(lock);
        if (!finished.wait_for(hold, std::chrono::seconds(60), [&] { return returned; })) {
            std::fprintf(stderr, "%s\n", hang);
            std::fflush(stderr);
            std::_Exit(3);
        }
    }
    caller.join();
}
