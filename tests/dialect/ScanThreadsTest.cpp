// The threaded scan of a large text: batches scanned while the one before goes to the
// sink, block comments carried across their cuts, and threads or allocations that fail.
#include "dialect/Dialect.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <new>
#include <stdexcept>
#include <string>

#include "engine/TestHooks.h"
#include "tests/dialect/DialectWords.h"
#include "tests/support/HangWatch.h"

namespace {

// FreeBASIC with block comments that run over many cuts of 256 bytes, and far more
// chunks than one batch holds.
std::string LongFreeBasic(std::size_t size = 60'000) {
    std::string code;
    for (int i = 0; code.size() < size; ++i) {
        code += "Dim name" + std::to_string(i) + " As Integer = " + std::to_string(i) + " ' note" + std::to_string(i) + "\n";
        if (i % 40 == 7) {
            code += "/' opened here\n";
            for (int k = 0; k < 12; ++k) code += "   commented" + std::to_string(k) + " /' nested '/ still\n";
            code += "closed '/ after" + std::to_string(i) + "\n";
        }
    }
    return code;
}

constexpr std::size_t kChunk = 256;

// The job that fails, counted over the whole call from 1.
std::atomic<int> jobsBeforeFailure{0};

bool RefuseThreads(HookPoint point, std::size_t, std::size_t) { return point == HookPoint::ThreadStart; }

bool FailOneJob(HookPoint point, std::size_t, std::size_t) {
    return point == HookPoint::Job && jobsBeforeFailure.fetch_sub(1) == 1;
}

TEST(DialectScanThreads, EveryThreadCountListsTheSame) {
    const std::string code = LongFreeBasic();
    const std::string want = DialectWords(Dialect::Fb, code, true, false, 1, kChunk);
    ASSERT_EQ(want.find("commented"), std::string::npos);
    ASSERT_NE(want.find("after7"), std::string::npos);
    for (unsigned threads : {2u, 3u, 8u}) {
        SCOPED_TRACE(threads);
        EXPECT_EQ(DialectWords(Dialect::Fb, code, true, false, threads, kChunk), want);
    }
    // No thread to be had: the calling thread does all the work.
    SetRefuseHook(RefuseThreads);
    const std::string alone = DialectWords(Dialect::Fb, code, true, false, 8, kChunk);
    SetRefuseHook(nullptr);
    EXPECT_EQ(alone, want);
}

// A scan that fails, or a sink that throws, ends the call with that exception: never a
// hang, never words out of order. Run apart, so that a hang fails the test.
template <class Exception>
void ExpectThrowInTime(const std::function<void()>& call) {
    bool threw = false;
    RunOrEndWhenHung(
        [&] {
            try {
                call();
            } catch (const Exception&) {
                threw = true;
            }
        },
        "the scan hangs after a failure");
    EXPECT_TRUE(threw) << "the failure was not passed on";
}

TEST(DialectScanThreads, FailureEndsTheCall) {
    const std::string code = LongFreeBasic();
    const std::string want = DialectWords(Dialect::Fb, code, false, false, 1, kChunk);
    for (unsigned threads : {2u, 8u}) {
        SCOPED_TRACE(threads);
        EngineContext context{Windows1252CaseMap(), threads};
        context.sizes.chunkBytes = kChunk;
        // A job of the first batch, and one of the third (scanned beside the sink); a
        // batch is 2 chunks a thread.
        for (int job : {1, static_cast<int>(4 * threads + 2)}) {
            SCOPED_TRACE(job);
            std::size_t delivered = 0;
            jobsBeforeFailure = job;
            SetRefuseHook(FailOneJob);
            ExpectThrowInTime<std::bad_alloc>([&] {
                ScanWords(Dialect::Fb, code, DialectScan{}, context, [&](const WordPlace*, std::size_t) { ++delivered; });
            });
            SetRefuseHook(nullptr);
            if (job == 1) {
                EXPECT_EQ(delivered, 0u);
            } else {
                EXPECT_GT(delivered, 0u);
            }
        }
        std::size_t delivered = 0;
        ExpectThrowInTime<std::runtime_error>([&] {
            ScanWords(Dialect::Fb, code, DialectScan{}, context, [&](const WordPlace*, std::size_t) {
                if (++delivered == 30) throw std::runtime_error("sink");
            });
        });
        EXPECT_EQ(delivered, 30u);
        // And the next call is whole again.
        EXPECT_EQ(DialectWords(Dialect::Fb, code, false, false, threads, kChunk), want);
    }
}

// Each chunk's words as text written on its worker, one a line, and the texts in order.
std::string WrittenWords(std::string_view code, unsigned threads, const std::function<void()>& onWrite = {},
                         const DialectCarry* before = nullptr, std::size_t chunkBytes = kChunk) {
    EngineContext context{Windows1252CaseMap(), threads};
    context.sizes.chunkBytes = chunkBytes;
    std::string words;
    ScanWordTextAfter(
        Dialect::Fb, before, code, DialectScan{}, context,
        [&](const WordPlace* places, std::size_t count, std::string& text) {
            if (onWrite) onWrite();
            for (std::size_t k = 0; k < count; ++k) text.append(code.substr(places[k].offset, places[k].size)) += '\n';
        },
        [&](std::string_view text) { words += text; });
    return words;
}

std::string OneALine(std::string words) {
    for (char& c : words) c = c == ' ' ? '\n' : c;
    return words.empty() ? words : words + '\n';
}

// Where two texts first differ, npos when they do not: gtest's own report of a
// difference between megabytes would take longer than the test.
std::size_t FirstDifference(std::string_view a, std::string_view b) {
    const std::size_t same = static_cast<std::size_t>(std::mismatch(a.begin(), a.end(), b.begin(), b.end()).first - a.begin());
    return same == a.size() && a.size() == b.size() ? std::string::npos : same;
}

// The words written on the workers are those listed, in order, also in a chunk scanned
// again after a block comment left open before it.
TEST(DialectScanThreads, WordsWrittenOnTheWorkersAreThoseListed) {
    const std::string code = LongFreeBasic();
    const std::string want = OneALine(DialectWords(Dialect::Fb, code, false, false, 1, kChunk));
    for (unsigned threads : {1u, 2u, 3u, 8u}) {
        SCOPED_TRACE(threads);
        EXPECT_EQ(WrittenWords(code, threads), want);
    }
    SetRefuseHook(RefuseThreads);
    const std::string alone = WrittenWords(code, 8);
    SetRefuseHook(nullptr);
    EXPECT_EQ(alone, want);
    // A piece that starts inside a block comment.
    const DialectCarry inComment{1, false, false, 0};
    const std::string opened = "still commented\nclosed '/ after\n" + code;
    EXPECT_EQ(WrittenWords(opened, 8, {}, &inComment), "after\n" + want);
    // Chunks of a megabyte, whose words are written a few lines at a time, block comments
    // open across those cuts too.
    const std::string longer = LongFreeBasic(3'000'000);
    const std::string wantLonger = OneALine(DialectWords(Dialect::Fb, longer));
    ASSERT_EQ(wantLonger.find("commented"), std::string::npos);
    for (unsigned threads : {1u, 3u}) {
        SCOPED_TRACE(threads);
        EXPECT_EQ(FirstDifference(WrittenWords(longer, threads, {}, nullptr, std::size_t{1} << 20), wantLonger),
                  std::string::npos);
    }
}

TEST(DialectScanThreads, FailureWhileWritingEndsTheCall) {
    const std::string code = LongFreeBasic();
    for (unsigned threads : {1u, 2u, 8u}) {
        SCOPED_TRACE(threads);
        // The first write, and one of a later batch (on a worker or, after a comment, here).
        for (int failing : {1, static_cast<int>(4 * threads + 2)}) {
            SCOPED_TRACE(failing);
            std::atomic<int> writes{0};
            ExpectThrowInTime<std::bad_alloc>([&] {
                WrittenWords(code, threads, [&] {
                    if (writes.fetch_add(1) + 1 == failing) throw std::bad_alloc();
                });
            });
        }
        jobsBeforeFailure = 2;
        SetRefuseHook(FailOneJob);
        ExpectThrowInTime<std::bad_alloc>([&] { WrittenWords(code, threads); });
        SetRefuseHook(nullptr);
        EXPECT_EQ(WrittenWords(code, threads), OneALine(DialectWords(Dialect::Fb, code, false, false, 1, kChunk)));
    }
}

}  // namespace
