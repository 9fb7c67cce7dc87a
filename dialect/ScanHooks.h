#pragma once
// For the tests that check the scanner's quick walk of whole lines against its walk line
// by line: when set, every line takes the line walk. Only in the test builds of the
// scanner (the dialect_scan_hooks library); nothing else uses this header.
void SetLineWalkOnly(bool on);
bool LineWalkOnly();
