#pragma once

#include <string>
#include <string_view>

// Text crosses into the database file as UTF-8 and comes back as Windows-1252, the program's
// text everywhere else. Characters the code page lacks come back as '?'; bytes that are not
// UTF-8 come back one '?' each, so a damaged file still reads.
namespace ado_text {

std::string utf8_from_cp1252(std::string_view text);
std::string cp1252_from_utf8(std::string_view text);

} // namespace ado_text
