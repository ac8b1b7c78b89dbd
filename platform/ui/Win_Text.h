#pragma once

#include <QString>

#include <string>
#include <string_view>

// The one crossing between the program's Windows-1252 text and Qt's Unicode. Bytes 0x81,
// 0x8D, 0x8F, 0x90 and 0x9D, unassigned in that code page, map to the same code points;
// a character the code page cannot hold becomes '?'.
QString to_qt(std::string_view cp1252);
std::string from_qt(const QString& text);
