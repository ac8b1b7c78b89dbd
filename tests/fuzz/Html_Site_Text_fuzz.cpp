// Model texts go into the HTML site through the escapers: whatever the text, the escaped form
// must hold nothing that ends a text or an unquoted HREF value early.
#include "publish/html/Html_Site_Text.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

void check(bool holds) {
    if (!holds) {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::string escaped = html_text(text);
    check(escaped.find_first_of("<>\"") == std::string::npos);
    for (const std::string& value : {href_value(text), href_file_name(text)}) {
        for (const char ch : value) {
            const auto c = static_cast<unsigned char>(ch);
            check(c > ' ' && c != 0x7F && ch != '"' && ch != '\'' && ch != '<' && ch != '>' &&
                  ch != '`');
        }
    }
    // An ampersand only ever starts an entity the escapers wrote.
    for (std::size_t at = escaped.find('&'); at != std::string::npos;
         at = escaped.find('&', at + 1)) {
        const std::string_view rest = std::string_view(escaped).substr(at);
        check(rest.starts_with("&amp;") || rest.starts_with("&lt;") || rest.starts_with("&gt;") ||
              rest.starts_with("&quot;"));
    }
    return 0;
}
