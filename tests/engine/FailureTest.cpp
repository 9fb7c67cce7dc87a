// Work shared among threads that fails halfway: one job, or the buffer of one chunk,
// throws as a failed allocation would. The call must come back with that failure, not
// wait forever for the work that stopped, and a call after it must work as ever.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <new>
#include <string>
#include <thread>

#include "engine/Extract.h"
#include "engine/Sort.h"
#include "engine/TestHooks.h"
#include "tests/engine/ReferenceEngine.h"
#include "tests/support/HangWatch.h"
#include "tests/support/TextDiff.h"

namespace {

const CaseMap& kCp = Windows1252CaseMap();

// Which job or chunk fails: the first, the one in the middle or the last of each call.
enum class Which { First, Middle, Last };
std::atomic<HookPoint> failingPoint{HookPoint::Job};
std::atomic<Which> failing{Which::First};

// The chosen one fails after a pause, as a large allocation that fails can take its
// time: the other threads run on meanwhile, as far ahead as they may, and wait there.
bool FailChosen(HookPoint point, std::size_t index, std::size_t count) {
    if (point != failingPoint.load()) return false;
    const Which which = failing.load();
    const bool chosen = which == Which::First ? index == 0 : which == Which::Middle ? index == count / 2
                                                                                  : index + 1 == count;
    if (chosen) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    return chosen;
}

// Runs `call`, which must throw std::bad_alloc, and must come back.
void ExpectFailureWithoutHang(const std::function<void()>& call) {
    bool threw = false;
    RunOrEndWhenHung(
        [&] {
            try {
                call();
            } catch (const std::bad_alloc&) {
                threw = true;
            }
        },
        "the call hangs after a failure on a thread");
    EXPECT_TRUE(threw) << "the failure was not reported";
}

struct Where {
    const char* name;
    HookPoint point;
    Which which;
};
constexpr Where kWheres[] = {
    {"first job", HookPoint::Job, Which::First},
    {"middle job", HookPoint::Job, Which::Middle},
    {"last job", HookPoint::Job, Which::Last},
    {"first chunk's buffer", HookPoint::ChunkBuffer, Which::First},
    {"middle chunk's buffer", HookPoint::ChunkBuffer, Which::Middle},
    {"last chunk's buffer", HookPoint::ChunkBuffer, Which::Last},
};

// Many more chunks than the scan may run ahead of its reader, at every thread count.
std::string ManyLinesOfCode() {
    std::string code;
    for (int i = 0; code.size() < 200'000; ++i)
        ((code += 'x') += std::to_string(i % 997)) += " = \"lit\" + y ' note\r\n";
    return code;
}

TEST(FailureOnThreads, ExtractionStopsAndReports) {
    const std::string code = ManyLinesOfCode();
    const std::string want = ReferenceExtractWords(code, 0, ReferenceCaseMap(1252));
    for (unsigned threads : {2u, 8u}) {
        const EngineContext context{kCp, threads, EngineSizes{64, 4, 4, 0}};
        for (const Where& w : kWheres) {
            SCOPED_TRACE(testing::Message() << w.name << ", " << threads << " threads");
            failingPoint = w.point;
            failing = w.which;
            ResetCounts();
            SetRefuseHook(FailChosen);
            std::string got;
            ExpectFailureWithoutHang([&] {
                ExtractWordsTo(code, 0, context, LineBreak::CrLf, "\r\n",
                               [&](std::string_view piece) { got += piece; });
            });
            SetRefuseHook(nullptr);
            EXPECT_EQ(Counts().threadedScans.load(), 1u) << "not the threaded scan";
            EXPECT_LT(got.size(), want.size()) << "words after the failed chunk were delivered";
            EXPECT_SAME_TEXT(ExtractWords(code, 0, context), want);
        }
    }
}

// The sorts and the counted unique list share their work through jobs that never wait
// on one another's chunks; a failed job must still end the call with its failure.
TEST(FailureOnThreads, SortAndCountedUniqueStopAndReport) {
    std::string list;
    for (int i = 0; i < 40'000; ++i) list += (i ? "\r\n" : "") + std::string(i % 3 ? "Name" : "nAME") + std::to_string(i * 7919 % 4001);
    const std::string sorted = ReferenceSortWords(list, 0);
    auto counted = [](std::uint64_t n, char* out) {
        const std::string text = std::to_string(n) + ' ';
        text.copy(out, text.size());
        return text.size();
    };
    for (unsigned threads : {2u, 8u}) {
        // Ranked, then keyed: both ways of sorting, each cut into many chunks.
        for (std::size_t rankFrom : {std::size_t{1} << 10, SIZE_MAX}) {
            const EngineContext context{kCp, threads, EngineSizes{4096, 64, 256, rankFrom}};
            for (const Where& w : kWheres) {
                if (w.point != HookPoint::Job) continue;
                SCOPED_TRACE(testing::Message() << w.name << ", " << threads << " threads, ranks from " << rankFrom);
                failingPoint = w.point;
                failing = w.which;
                SetRefuseHook(FailChosen);
                ExpectFailureWithoutHang([&] { SortWords(list, 0, context); });
                ExpectFailureWithoutHang([&] {
                    UniqueCountedTo(list, LineBreak::CrLf, 0, context, "\r\n", false, counted,
                                    [](std::string_view) {});
                });
                SetRefuseHook(nullptr);
                EXPECT_SAME_TEXT(SortWords(list, 0, context), sorted);
            }
        }
    }
}

}  // namespace
