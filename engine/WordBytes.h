#pragma once
// Which byte values make up words: letters, digits, # $ % & ? _ and the Latin-1
// letters of Windows-1252 (215 × and 247 ÷ excluded).

constexpr bool IsWordByte(unsigned char b) {
    return (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || (b >= '0' && b <= '9') ||
           (b >= '#' && b <= '&') || b == '?' || b == '_' || (b >= 192 && b <= 214) ||
           (b >= 216 && b <= 246) || b >= 248;
}
