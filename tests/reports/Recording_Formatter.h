/*
 * Stands in for a real formatter by turning the calls of a report builder into strings, kept in
 * call order in one public log. Two line counters and a page counter are updated along the way, so
 * that questions the builder asks during a run get consistent answers. After the run a test reads
 * the log directly or through the search methods at the end of the class.
 */
#pragma once

#include "idef3/Qx3_Diagram.h"
#include "reports/Qx_Text_Formatter.h"
#include "reports/Qx_Text_Style.h"

#include <algorithm>
#include <string>
#include <vector>

// A formatter that writes nothing and logs every operation the builders call, one entry each:
// text as "w:<text>" with "|" for a line end, contents entries as "toc<level>:<text>" (+ when
// also written), diagrams as "diagram:<name>"; every other operation by a short word.
class Recording_Formatter : public Qx_Text_Formatter {
public:
    std::vector<std::string> log;
    // Graphics kinds that supports_graphics answers true for.
    std::vector<int> graphics_kinds;

    void use_section_heading_style() override { log.push_back("section"); }
    void use_title_style() override { log.push_back("title"); }
    void use_sub_title_style() override { log.push_back("subtitle"); }
    void use_bold_style() override { log.push_back("boldstyle"); }
    void use_body_style() override { log.push_back("body"); }
    void use_style(const Qx_Text_Style&) override { log.push_back("style"); }
    void use_large_bold() override { log.push_back("large"); }
    void use_medium_bold() override { log.push_back("medium"); }
    void use_bold() override { log.push_back("bold"); }
    void use_plain() override { log.push_back("plain"); }
    void use_character_format(const Qx_Text_Style&) override { log.push_back("chars"); }
    // The bare number is logged, which is how tests see "align4" for a header and "align8" for a
    // footer.
    void set_alignment(int alignment) override {
        log.push_back("align" + std::to_string(alignment));
    }
    void set_indents(float, float, float) override { log.push_back("indents"); }
    // Only the left indent reaches the log, so a test cannot see the other two.
    void set_indents_in_tabs(int left, int, int) override {
        log.push_back("indent" + std::to_string(left));
    }
    void set_spacing(float, float, float) override { log.push_back("spacing"); }
    void new_page() override {
        log.push_back("page");
        // Remembers the line count at the break, which makes the new page count as empty until
        // another line ends.
        lines_at_break_ = lines_;
        ++page_;
    }
    void write_tab() override { log.push_back("tab"); }
    void write_page_number() override { log.push_back("#"); }
    void begin_header() override { log.push_back("header{"); }
    void end_header() override { log.push_back("}header"); }
    void begin_footer() override { log.push_back("footer{"); }
    void end_footer() override { log.push_back("}footer"); }
    int line_count() const override { return lines_; }
    int page_number() const override { return page_; }
    int base_font_size() const override { return 10; }
    // A fixed answer, whatever the text, so layout decisions do not depend on its length.
    int count_text_lines(std::string_view) const override { return 1; }
    // Both counters start at 0, so the first page is empty too. Text without a line end does not
    // change this.
    bool is_page_empty() const override { return lines_ == lines_at_break_; }
    // Refuses automatic breaks, so the "page" entries in the log come from direct calls to
    // new_page.
    bool needs_page_break(int, int, int) override { return false; }
    void write_text(std::string_view text, bool end_line) override {
        // The text is copied because a string_view may not outlive the call. "Page " without a
        // line end becomes "w:Page ", and "F" with one becomes "w:F|".
        log.push_back("w:" + std::string(text) + (end_line ? "|" : ""));
        lines_ += end_line ? 1 : 0;
    }
    void write_raw(const char* text, bool) override {
        // Null is logged as an empty text, since building a std::string from a null pointer is
        // undefined. The line end flag is neither logged nor counted.
        log.push_back("raw:" + std::string(text == nullptr ? "" : text));
    }
    void write_blank_line() override {
        log.push_back("blank");
        ++lines_;
    }
    void write_table_of_contents() override { log.push_back("contents"); }
    void add_toc_entry(std::string_view text, int level, bool also_write) override {
        // An entry P1 at level 1 that is also written becomes "toc1:P1+"; without the "+" it went
        // to the contents alone and adds no line.
        log.push_back("toc" + std::to_string(level) + ":" + std::string(text) +
                      (also_write ? "+" : ""));
        lines_ += also_write ? 1 : 0;
    }
    void leave_blank_space() override { log.push_back("space"); }
    bool supports_graphics(int kind, Qx_Component*) override {
        return std::find(graphics_kinds.begin(), graphics_kinds.end(), kind) !=
               graphics_kinds.end();
    }
    void insert_graphics(int kind, Qx_Component*, std::string_view text, int) override {
        log.push_back("graphics" + std::to_string(kind) + ":" + std::string(text));
    }
    void set_page_diagram(Qx3_Diagram* diagram) override {
        // The empty std::string gives both branches one type, and null is logged as "diagram:"
        // with no name.
        log.push_back("diagram:" + (diagram == nullptr ? std::string() : diagram->name()));
    }

    // The entries that begin with prefix, in order, without it.
    std::vector<std::string> entries(const std::string& prefix) const {
        std::vector<std::string> out;
        for (const std::string& entry : log) {
            if (entry.starts_with(prefix)) {
                // The prefix decides what is left: "toc" keeps the level, as in "1:Zed+", while
                // "toc1:" leaves "Zed+".
                out.push_back(entry.substr(prefix.size()));
            }
        }
        return out;
    }
    // Diagram reports in order: each set_page_diagram of a new diagram once.
    std::vector<std::string> diagrams() const {
        std::vector<std::string> out;
        for (const std::string& name : entries("diagram:")) {
            // Only neighbouring repeats are merged: A, A, B, A gives A, B, A. A diagram visited
            // again later therefore stays visible as a second visit.
            if (out.empty() || out.back() != name) {
                out.push_back(name);
            }
        }
        return out;
    }
    bool contains(const std::string& entry) const {
        // Compares whole entries, so a caller has to include the closing "|" or "+".
        return std::find(log.begin(), log.end(), entry) != log.end();
    }

private:
    int lines_ = 0;
    int lines_at_break_ = 0;
    int page_ = 1;
};
