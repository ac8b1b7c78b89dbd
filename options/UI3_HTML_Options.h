#pragma once

#include "options/UI_Options_Base.h"

#include <cstddef>
#include <cstdint>
#include <string>

// Every choice of HTML generation. Block (939 bytes, stream "UI3_HTML_Options"), the fields in
// member order: target folder text[256], start page text[51], e-mail text[51], frames i32,
// feedback-scope and e-mail-subject flags, pool list style i32, ".html" i32, two style-sheet
// flags, index and model style sheets text[256], help-project flag, help project name
// text[51], printer-resolution flag.
class UI3_HTML_Options : public UI_Options_Base {
public:
    static constexpr std::size_t path_width = 256;
    static constexpr std::size_t name_width = 51;
    static constexpr std::size_t block_size = 939;

    const char* class_name() const override { return "UI3_HTML_Options"; }
    Qx_Status load_block(std::span<const std::uint8_t> block) override;
    [[nodiscard]] std::vector<std::uint8_t> make_block() const override;

    std::string target_folder;
    std::string start_page = "index"; // without extension
    std::string email;                // empty: no feedback links
    std::int32_t frames = 2;          // 0 none, 1 left and right, 2 top, left and right
    bool feedback_scope = false;      // true: feedback on the index pages only
    bool email_subject = true;
    std::int32_t pool_list_style = 2;     // 0 none, 1 static list, 2 drop-down list
    std::int32_t page_extension_html = 0; // 1 ".html", 0 ".htm"
    bool index_style_sheet_on = false;
    bool model_style_sheet_on = false;
    std::string index_style_sheet;
    std::string model_style_sheet;
    bool help_project_on = true;
    std::string help_project_name; // without extension
    bool printer_resolution = true;
};
