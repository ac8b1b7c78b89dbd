// The command lines of the "Launch" setting and of the add-ons' registered open commands are
// split into arguments by the program-start stand-in. Whatever the line, quoting the
// arguments again by the splitting rules and splitting that line must give them back.
#include "platform/process/Win_Process.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

// One argument in double quotes: a run of backslashes before a quote (or before the closing
// quote) is doubled, and the quote itself is escaped.
std::string quoted(const std::string& arg) {
    std::string out = "\"";
    std::size_t backslashes = 0;
    for (const char c : arg) {
        if (c == '\\') {
            ++backslashes;
            continue;
        }
        if (c == '"') {
            out.append(backslashes * 2 + 1, '\\');
        } else {
            out.append(backslashes, '\\');
        }
        backslashes = 0;
        out += c;
    }
    out.append(backslashes * 2, '\\');
    out += '"';
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view line(reinterpret_cast<const char*>(data), size);
    const std::vector<std::string> args = split_command_line(line);
    std::string again;
    for (const std::string& arg : args) {
        again += quoted(arg) + " ";
    }
    if (split_command_line(again) != args) {
        std::abort();
    }
    return 0;
}
