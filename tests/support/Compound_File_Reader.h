#pragma once

#include <map>
#include <string>

// The streams of a compound file (name to content) as libgsf reads them straight from the
// file: the second reader that checks what the storage stand-in writes. Empty when the file
// is missing or is no compound file.
std::map<std::string, std::string> read_compound_file(const std::string& path);
