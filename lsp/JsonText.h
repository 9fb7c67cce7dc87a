#pragma once
// A message's bytes made fit for the JSON parser, by plain scans of the text. The parsed
// tree is copied, compared and printed by recursion, as deep as the text nests; and the
// parser refuses the lone UTF-16 surrogate escapes that JavaScript writes for half a
// character.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// Whether arrays and objects nest deeper than `limit` anywhere in the text; brackets in
// strings do not count.
bool NestsDeeperThan(std::string_view json, std::size_t limit);

// The text with each escape of a lone surrogate ("\ud83d" without its other half) made
// that of U+FFFD, the replacement character; nothing when it has none.
std::optional<std::string> WithoutLoneSurrogates(std::string_view json);
