#include "dialect/ScanHooks.h"

#include <atomic>

namespace {

std::atomic<bool> lineWalkOnly{false};

}  // namespace

void SetLineWalkOnly(bool on) { lineWalkOnly.store(on, std::memory_order_relaxed); }

bool LineWalkOnly() { return lineWalkOnly.load(std::memory_order_relaxed); }
