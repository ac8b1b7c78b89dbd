/*
 * Tells what kind of text a file holds by reading up to its first non-blank line and comparing
 * that line with known header words. detect_file_kind does the reading and strips the byte-order
 * mark and trailing blanks; the virtual classify gets the resulting line and picks the kind, so a
 * derived class can change the decision without touching the file handling.
 */
#include "neutral_text/Qx_Load_Support.h"

#include "model/Qx_Text_Utils.h"

#include <array>
#include <cctype>
#include <cstdio>
#include <memory>
#include <string>

namespace {

bool is_space(char c) {
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

struct File_Closer {
    void operator()(std::FILE* file) const { (void)std::fclose(file); }
};

} // namespace

Qx_Load_Support::~Qx_Load_Support() = default;

int Qx_Load_Support::detect_file_kind(std::string_view path) const {
    const std::string name(path);
    const std::unique_ptr<std::FILE, File_Closer> file(std::fopen(name.c_str(), "r"));
    if (file == nullptr) {
        return kind_unknown;
    }
    std::string line;
    // A UTF-8 text may start with its byte-order mark; the header follows it.
    constexpr std::string_view byte_order_mark = "\xEF\xBB\xBF";
    bool first_line = true;
    while (true) {
        line.clear();
        bool ended = false;
        bool too_long = false;
        int c = 0;
        while ((c = std::fgetc(file.get())) != EOF) {
            if (c == '\n') {
                ended = true;
                break;
            }
            // The 100th character of a line stops the reading: it is dropped and the first 99 are
            // classified. A byte-order mark counts among those 99, which leaves 96 for the header
            // itself.
            if (line.size() == line_limit) {
                too_long = true;
                break;
            }
            line.push_back(static_cast<char>(c));
        }
        if (first_line &&
            std::string_view(line).substr(0, byte_order_mark.size()) == byte_order_mark) {
            line.erase(0, byte_order_mark.size());
        }
        first_line = false;
        // An over-long first line is classified by its first characters as they stand.
        if (too_long) {
            return classify(line);
        }
        while (!line.empty() && is_space(line.back())) {
            line.pop_back();
        }
        // A blank line that ended in LF is passed over. At the end of the file even an empty line
        // is classified, and that is what ends the loop.
        if (!line.empty() || !ended) {
            return classify(line);
        }
    }
}

int Qx_Load_Support::classify(std::string_view line) const {
    struct Header {
        const char* keyword;
        int kind;
    };
    static constexpr std::array<Header, 4> first_headers{{
        {"Qx0 Neutral Text", kind_qx0},
        {"Brivon Neutral Text", kind_brivon},
        {"Tellum Neutral Text", kind_tellum},
        {"Qx4 Neutral Text", kind_qx4},
    }};
    const std::string text(line);
    for (const Header& header : first_headers) {
        if (match_keyword(header.keyword, text.c_str(), 0)) {
            return header.kind;
        }
    }
    std::size_t at = 0;
    while (at < text.size() && is_space(text[at])) {
        ++at;
    }
    if (at < text.size() && text[at] == '<') {
        return kind_qx0_dos;
    }
    if (match_keyword("Zent Neutral Text", text.c_str(), 0)) {
        return kind_zent;
    }
    return kind_unknown;
}
