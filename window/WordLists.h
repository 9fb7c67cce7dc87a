#pragma once
// The three word-list commands: a box's text through the engine into the word box.

// Code box -> ExtractWords with AllowNumbers -> word box.
void ExtractToWordBox();
// Word box -> SortWords with CaseSensitive -> word box.
void SortWordBox();
// Word box -> UniqueWords with CaseSensitive -> word box.
void UniqueWordBox();
