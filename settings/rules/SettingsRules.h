#pragma once
// The rules of the settings file, the code file checks and the fonts that need no window:
// plain functions of text and numbers, built and tested on every platform.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// --- Numbers of the settings file ---

// Nearest integer, a half going to the even neighbour; outside the signed 32-bit range
// the range's end, and NaN 0.
std::int32_t RoundHalfEven(double value);

// Reads a settings value: leading blanks, tabs, CR and LF skipped; "&H", "&O", "&Q", "&B"
// (either case) for hexadecimal, octal and binary, "&" with a digit for octal; otherwise
// an optional sign, digits, an optional point with digits and an optional exponent
// (E, e, D or d, optional sign, digits). Reading stops at the first byte that does not
// fit; the value is rounded half to even and saturates at the signed 32-bit ends. Any
// text is accepted.
std::int32_t ReadNumber(std::string_view text);

// Writes a settings value: a blank before zero and positive numbers, a minus sign before
// negative ones, so that ReadNumber gives the number back.
std::wstring NumberText(std::int32_t number);

// --- Paths ---

// The units a path buffer of the program holds, the terminating NUL included.
inline constexpr std::size_t kPathUnits = 260;

// The program's folder: everything up to and including the last backslash (empty when
// there is none).
std::wstring FolderOf(std::wstring_view programPath);

// The settings file beside the program file and named after it: words.exe gives words.ini,
// my.tool.exe my.tool.ini, a name with no extension gets ".ini" added. Cut to 259 units.
std::wstring SettingsPathFor(std::wstring_view programPath);

// The checks of a code file's path that need no file system: not empty, no "*" or "?",
// not ending in ":".
bool MayNameFile(std::wstring_view path);

// Copies `text` into a buffer of `units` units, cut to units - 1 and NUL-terminated.
void CopyCut(wchar_t* buffer, std::size_t units, std::wstring_view text);

// --- Fonts ---

inline constexpr std::int32_t kFontBold = 1;
inline constexpr std::int32_t kFontItalic = 2;
inline constexpr std::int32_t kFontUnderline = 4;
inline constexpr std::int32_t kFontStrikeout = 8;
inline constexpr std::int32_t kFontCellHeight = 16;  // the size is the cell's, not the character's

inline constexpr std::size_t kFaceUnits = 32;  // as in the system's font record

// What a font is made from; two equal descriptions give the same font.
struct FontDescription {
    wchar_t face[kFaceUnits] = {};  // first 31 units of the face name, NUL-terminated
    double points = 0;              // negative for a cell height
    std::int32_t weight = 400;
    bool italic = false;
    bool underline = false;
    bool strikeout = false;

    bool operator==(const FontDescription&) const = default;
};

// A size of 0 is 8 points; bit 16 negates the size; bits above 16 are ignored.
FontDescription DescribeFont(const wchar_t* faceName, double points, std::int32_t attributes);

// The system font height for a description at `pixelsPerInch`:
// -(pixelsPerInch × points ÷ 72), rounded half to even (-13 for 10 points at 96).
std::int32_t FontHeight(double points, int pixelsPerInch);

// The font dialog's initial height: -(pixelsPerInch × points) ÷ 72 in integers, the
// division truncating (-14 for 11 points at 96), saturated.
std::int32_t DialogFontHeight(std::int32_t points, int pixelsPerInch);

// Whole points from the dialog's tenths of a point, rounded half to even.
std::int32_t PointsFromTenths(std::int32_t tenths);

// The attribute bits of a font the dialog chose.
std::int32_t AttributesFromDialog(std::int32_t weight, bool italic, bool underline, bool strikeout);

// Whether a window class name is that of dialog boxes, "#32770", in any letter case.
bool IsDialogClass(std::wstring_view className);
