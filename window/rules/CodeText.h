#pragma once
// A code file's bytes as the code box's text, read as a text editor reads them. Wide
// text here is UTF-16 code units, one per wchar_t (on Windows exactly its wide text).
#include <cstddef>
#include <string>
#include <string_view>

enum class CodeEncoding { Ansi, Utf8, Utf16Le, Utf16Be };

struct FoundEncoding {
    CodeEncoding encoding;
    std::size_t markBytes;  // the byte-order mark to drop
};

// A UTF-8 byte-order mark means UTF-8, a UTF-16 one UTF-16 of that byte order. Without a
// mark, text that is valid UTF-8 and holds at least one multi-byte sequence is UTF-8;
// anything else is the ANSI code page (IsMultiByteUtf8, helpers/Utf8.h).
FoundEncoding FindEncoding(std::string_view bytes);

// UTF-8 to UTF-16, appended; each ill-formed piece (its longest valid start) becomes one
// U+FFFD, as editors show it.
void AppendUtf8AsWide(std::wstring& wide, std::string_view bytes);

// UTF-16 in the given byte order, appended; an odd last byte becomes U+FFFD.
void AppendUtf16AsWide(std::wstring& wide, std::string_view bytes, bool bigEndian);

// Every CR LF, lone CR and lone LF as CR LF, so that the box shows the file's lines and
// the engine sees them.
std::wstring WithCrLfLineEnds(std::wstring text);

// The code page step, for text found to be neither UTF-8 nor UTF-16.
using AnsiDecoder = std::wstring (*)(std::string_view bytes);

// The box's text for a whole file: the encoding found, its mark dropped, decoded, and
// every line end CR LF. The text ends at the first NUL character, where the box would
// end it anyway (for byte encodings the first zero byte, before the encoding is found).
std::wstring CodeFileText(std::string_view bytes, AnsiDecoder ansiToWide);
