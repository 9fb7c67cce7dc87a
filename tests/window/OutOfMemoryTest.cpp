// A huge text that cannot be converted or processed for lack of memory: the command stops,
// no exception leaves the window's callback, and both boxes keep what they held. The code
// is longer than a chunk, so that extraction runs on threads and fails there too.
#include <cstdio>
#include <string>

#include <gtest/gtest.h>
#include <windows.h>

#include "MainDialogTestSupport.h"
#include "engine/EngineContext.h"
#include "engine/TestHooks.h"
#include "tests/support/FailingAllocation.h"
#include "window/AppState.h"
#include "window/DialogFrame.h"
#include "window/Ids.h"
#include "window/MainDialog.h"
#include "window/ProgramMain.h"
#include "WindowTestSupport.h"

namespace {

constexpr std::size_t kLarge = 32 * 1024;

std::wstring BigCode() {
    std::wstring code;
    while (code.size() < EngineSizes{}.chunkBytes * 5 / 4) {
        const int i = static_cast<int>(code.size() / 40);
        code += L"Sub S" + std::to_wstring(i % 977) + L" 'note\r\n   x$ = \"lit\" + b" +
                std::to_wstring(i % 31) + L"\r\n";
    }
    return code;
}

std::wstring BigWordList() {
    std::wstring words;
    for (int i = 0; words.size() < 200'000; ++i) words += L"w" + std::to_wstring((i * 7919) % 5003) + L"\r\n";
    return words + L"last";
}

TEST(OutOfMemory, EveryLargeAllocationOfAWordListCommandMayFailAndTheBoxesStay) {
    BuildMainWindow();
    ASSERT_TRUE(IsWindow(AppState.MainDialog));
    DialogFrame.Callback = MainDialogProc;
    const std::wstring code = BigCode();
    const std::wstring words = BigWordList();

    for (const int command : {IDM_EXTRACT, IDM_SORT, IDM_UNIQUE}) {
        SCOPED_TRACE(command);
        // What the command gives with enough memory.
        SetWindowTextW(Box(IDC_CODE), code.c_str());
        SetWindowTextW(Box(IDC_WORDS), words.c_str());
        ResetCounts();
        Command(command);
        const std::wstring complete = TextOf(Box(IDC_WORDS));
        ASSERT_TRUE(complete != words) << "the command changed nothing";
        if (command == IDM_EXTRACT) {
            ASSERT_EQ(Counts().threadedScans.load(), 1u) << "not extracted on threads";
        }

        // Fail the first large allocation, then the second, ... until the command gets
        // through without one failing: every step of the way has been cut once. The word
        // box needs no refill between runs: a failed run must leave it as it was.
        SetWindowTextW(Box(IDC_WORDS), words.c_str());
        int failures = 0;
        bool completed = false;
        for (long passing = 0; passing < 500; ++passing) {
            SCOPED_TRACE(passing);
            FailLargeAllocationAfter(passing, kLarge);
            Command(command);
            const bool failed = StopFailingAllocations();
            EXPECT_TRUE(TextOf(Box(IDC_CODE)) == code) << "the code box changed";
            if (!failed) {
                EXPECT_TRUE(TextOf(Box(IDC_WORDS)) == complete) << "not the complete result";
                completed = true;
                break;
            }
            ++failures;
            EXPECT_TRUE(TextOf(Box(IDC_WORDS)) == words) << "the word box changed although the command failed";
        }
        EXPECT_TRUE(completed);
        std::printf("command %d: %d large allocations cut one at a time\n", command, failures);
        EXPECT_GE(failures, 2) << "the command made fewer large allocations than reading and converting need";
    }
    DialogFrame.Callback = nullptr;
    DestroyWindow(AppState.MainDialog);
    DrainMessages();
}

}  // namespace
