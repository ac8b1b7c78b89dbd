#pragma once

#include <QString>

#include <string>
#include <string_view>

// The one table between the program's 8-bit Windows-1252 text and Qt's Unicode strings.
// Every byte maps to a character; the five bytes the code page leaves undefined (0x81, 0x8D,
// 0x8F, 0x90, 0x9D) map to the C1 controls of the same value, so a round trip keeps any byte.
namespace cp1252 {

char16_t to_unicode(unsigned char byte);

QString to_qstring(std::string_view text);

// Characters outside the code page become '?'.
std::string from_qstring(const QString& text);

// A file name (the file system's own bytes, UTF-8 here) as text of the code page, for a
// message, a caption or a menu: characters outside the code page become '?'.
std::string from_file_name(std::string_view path);

// The byte of a Unicode character in the code page; false when it has none.
bool byte_of(char32_t code_point, char& out);

} // namespace cp1252
