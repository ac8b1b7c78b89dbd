/*
 * Fetches string-table texts and hands them out through static buffers or as strings of their own.
 * load_res_string and get_resource_string share one buffer, while each indent function keeps its
 * own, so a loaded text survives an indent call.
 */
#include "model/Qx_Resource_Text.h"

#include "resources/Res_String_Table.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr unsigned kErrorTextBase = 824;
constexpr int kLastErrorCode = 25;
constexpr unsigned kFatalErrorText = 1072;
constexpr int kMaxIndentBlanks = 100;
constexpr int kMaxShortIndent = 10;

char g_res_buffer[kResStringBufferSize];

} // namespace

const char* load_res_string(unsigned id) {
    const char* text = res_string_text(id);
    if (text == nullptr) {
        g_res_buffer[0] = '\0';
        return g_res_buffer;
    }
    const std::size_t n =
        std::min(std::strlen(text), static_cast<std::size_t>(kResStringBufferSize - 1));
    std::memcpy(g_res_buffer, text, n);
    g_res_buffer[n] = '\0';
    return g_res_buffer;
}

const char* get_resource_string(unsigned id) {
    return load_res_string(id);
}

std::string res_std_string(unsigned id) {
    const char* text = res_string_text(id);
    return text == nullptr ? std::string() : std::string(text);
}

const char* indent_blanks(int count) {
    static std::string blanks;
    // Growing the static string may move its storage, so a pointer from an earlier call must not
    // be used afterwards.
    blanks.assign(static_cast<std::size_t>(std::clamp(count, 0, kMaxIndentBlanks)), ' ');
    return blanks.c_str();
}

const char* short_indent(int count) {
    static char indent[kMaxShortIndent + 1];
    const int n = std::clamp(count, 1, kMaxShortIndent);
    std::memset(indent, ' ', static_cast<std::size_t>(n));
    indent[n] = '\0';
    return indent;
}

// Codes 9, 22 and 23 have no text of their own; like unknown codes they show as fatal.
std::string error_code_text(int code) {
    // The range check keeps a code such as 26 from picking up text 850, which belongs to no code.
    // Code 3 reads text 827; code 30 gives text 1072 followed by "30".
    if (code >= 0 && code <= kLastErrorCode) {
        const char* text = res_string_text(kErrorTextBase + static_cast<unsigned>(code));
        if (text != nullptr) {
            return text;
        }
    }
    return res_std_string(kFatalErrorText) + std::to_string(code);
}
