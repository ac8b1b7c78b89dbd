// The version and file name a user types for a database export. Any text must give either no
// version or a 32-bit one that the text's digits spell, and a path that keeps what was typed.
#include "database/Export_Target_Check.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (const auto version = version_number(text)) {
        const std::string digits =
            std::to_string(*version < 0 ? -std::int64_t{*version} : std::int64_t{*version});
        if (text.find(digits) == std::string_view::npos && *version != 0) {
            std::abort();
        }
    }
    const std::size_t half = size / 2;
    const std::string path = new_database_path(text.substr(0, half), text.substr(half));
    if (path.find(text.substr(0, half)) == std::string::npos) {
        std::abort();
    }
    return 0;
}
