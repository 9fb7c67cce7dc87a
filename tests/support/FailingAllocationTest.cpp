// The failing operator new of the out-of-memory tests: every form fails when its turn
// comes, and every form's block goes back through the delete that matches it.
#include <gtest/gtest.h>

#include <cstdint>
#include <new>

#include "tests/support/FailingAllocation.h"

namespace {

constexpr std::size_t kLarge = std::size_t{1} << 20;
constexpr std::align_val_t kAlign{256};
constexpr auto kAligned = static_cast<std::size_t>(kAlign);

struct Form {
    const char* name;
    std::size_t alignment;
    void* (*allocate)(std::size_t);  // null for failure, whether the form throws or not
    void (*release)(void*, std::size_t);
};

// The sized forms where the compiler declares them (GCC by default, clang on request).
void DeleteArray(void* p, [[maybe_unused]] std::size_t n) {
#ifdef __cpp_sized_deallocation
    ::operator delete[](p, n);
#else
    ::operator delete[](p);
#endif
}

void DeleteAligned(void* p, [[maybe_unused]] std::size_t n) {
#ifdef __cpp_sized_deallocation
    ::operator delete(p, n, kAlign);
#else
    ::operator delete(p, kAlign);
#endif
}

template <typename Call>
void* NullOnBadAlloc(Call call) {
    try {
        return call();
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

const Form kForms[] = {
    {"new", 1, [](std::size_t n) { return NullOnBadAlloc([n] { return ::operator new(n); }); },
     [](void* p, std::size_t) { ::operator delete(p); }},
    {"new[]", 1, [](std::size_t n) { return NullOnBadAlloc([n] { return ::operator new[](n); }); },
     DeleteArray},
    {"nothrow new", 1, [](std::size_t n) { return ::operator new(n, std::nothrow); },
     [](void* p, std::size_t) { ::operator delete(p); }},
    {"nothrow new[]", 1, [](std::size_t n) { return ::operator new[](n, std::nothrow); },
     [](void* p, std::size_t) { ::operator delete[](p, std::nothrow); }},
    {"aligned new", kAligned,
     [](std::size_t n) { return NullOnBadAlloc([n] { return ::operator new(n, kAlign); }); },
     DeleteAligned},
    {"aligned new[]", kAligned,
     [](std::size_t n) { return NullOnBadAlloc([n] { return ::operator new[](n, kAlign); }); },
     [](void* p, std::size_t) { ::operator delete[](p, kAlign); }},
    {"aligned nothrow new", kAligned,
     [](std::size_t n) { return ::operator new(n, kAlign, std::nothrow); },
     [](void* p, std::size_t) { ::operator delete(p, kAlign, std::nothrow); }},
    {"aligned nothrow new[]", kAligned,
     [](std::size_t n) { return ::operator new[](n, kAlign, std::nothrow); },
     [](void* p, std::size_t) { ::operator delete[](p, kAlign); }},
};

}  // namespace

// Two large blocks pass, the third fails and the fourth passes again; a small one passes
// while armed. A form left to the library (or to a sanitizer's runtime) would not fail,
// and its block freed here would be a mismatch the sanitizer reports.
TEST(FailingAllocation, EveryFormFailsOnItsTurnAndFreesAsItShould) {
    for (const Form& form : kForms) {
        SCOPED_TRACE(form.name);
        FailLargeAllocationAfter(2, kLarge);
        void* small = form.allocate(16);
        void* blocks[4];
        for (void*& block : blocks) block = form.allocate(kLarge);
        const bool failed = StopFailingAllocations();
        EXPECT_TRUE(failed);
        EXPECT_NE(small, nullptr);
        EXPECT_NE(blocks[0], nullptr);
        EXPECT_NE(blocks[1], nullptr);
        EXPECT_EQ(blocks[2], nullptr);
        EXPECT_NE(blocks[3], nullptr);
        for (void* p : {small, blocks[0], blocks[1], blocks[3]}) {
            if (!p) continue;
            EXPECT_EQ(reinterpret_cast<std::uintptr_t>(p) % form.alignment, 0u);
            static_cast<char*>(p)[0] = 1;
        }
        form.release(small, 16);
        for (void* p : {blocks[0], blocks[1], blocks[3]}) {
            if (p) form.release(p, kLarge);
        }
    }
}
