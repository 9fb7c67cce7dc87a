#pragma once
// For the tests that check the scanner's quick walk of whole lines against its plain walk
// line by line: when set, every line takes the plain walk. Nothing else uses this header.
void SetLineWalkOnly(bool on);
