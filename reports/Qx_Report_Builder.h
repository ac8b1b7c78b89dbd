#pragma once

#include "model/Qx_Ref.h"
#include "model/W_TList.h"
#include "reports/Qx_Text_Style.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

class Qx_Component;
class Qx_Glossary;
class Qx_Info_Component;
class Qx_Job_Status;
class Qx_List;
class Qx_Message;
class Qx_Pool;
class Qx_Pool_Item;
class Qx_Project;
class Qx_Property;
class Qx_Text_Formatter;
class Qx_Time_Stamp;

// Writes a report of the open project through a text formatter, never knowing the medium.
// What the report holds is chosen by the two flag words of the print options (print_fields:
// pools, summary, contents, cover sheets, notes and sources; print_details: the fields of
// each entry and the model sections). The builder shows progress through the job status and
// ends early, with what was written, once its abort flag is set.
//
// Every component the builder loads is released before it moves on. Nothing in the project
// changes, except glossaries that the model makes on first access (descriptions, the
// "@Attachment Information" record).
class Qx_Report_Builder {
public:
    // print_fields
    static constexpr std::uint32_t field_property_pool = 0x1;
    static constexpr std::uint32_t field_constraint_pool = 0x2;
    static constexpr std::uint32_t field_source_pool = 0x4;
    static constexpr std::uint32_t field_note_pool = 0x8;
    static constexpr std::uint32_t field_project_summary = 0x10;
    static constexpr std::uint32_t field_unknown_pool = 0x20;
    static constexpr std::uint32_t field_contents = 0x40;
    static constexpr std::uint32_t field_kit_cover_sheet = 0x80;
    static constexpr std::uint32_t field_project_cover_sheet = 0x100;
    static constexpr std::uint32_t field_attached_notes = 0x200;
    static constexpr std::uint32_t field_attached_sources = 0x400;
    static constexpr std::uint32_t field_process_pool = 0x1000;
    static constexpr std::uint32_t field_object_pool = 0x2000;
    static constexpr std::uint32_t field_state_pool = 0x4000;
    static constexpr std::uint32_t field_fact_pool = 0x8000;
    static constexpr std::uint32_t field_vertical_tree = 0x40000;
    static constexpr std::uint32_t field_horizontal_tree = 0x80000;
    static constexpr std::uint32_t field_node_list = 0x100000;

    // print_details
    static constexpr std::uint32_t detail_creator = 0x1;
    static constexpr std::uint32_t detail_usage = 0x2;
    static constexpr std::uint32_t detail_description = 0x4;
    static constexpr std::uint32_t detail_attachments = 0x8;
    static constexpr std::uint32_t detail_dates = 0x10;
    static constexpr std::uint32_t detail_nodelist_cover = 0x1000;
    static constexpr std::uint32_t detail_elaboration = 0x2000;
    static constexpr std::uint32_t detail_contents_list = 0x4000;
    static constexpr std::uint32_t detail_diagram_summary = 0x8000;
    static constexpr std::uint32_t detail_element_info = 0x10000;
    static constexpr std::uint32_t detail_matrix = 0x20000;
    static constexpr std::uint32_t detail_scenario_graphics = 0x40000;
    static constexpr std::uint32_t detail_diagram_cover = 0x80000;
    static constexpr std::uint32_t detail_ostn_referents = 0x100000;
    static constexpr std::uint32_t detail_ostn_graphics = 0x200000;
    static constexpr std::uint32_t detail_state_uses = 0x400000;
    static constexpr std::uint32_t detail_process_uses = 0x800000;
    static constexpr std::uint32_t detail_simulation = 0x1000000;

    // Header and footer texts reach the formatter in pieces of at most this many characters.
    static constexpr int header_piece_size = 99;
    static constexpr float report_tab_width = 0.25F;
    static constexpr int usage_size_limit = 12;
    static constexpr int glossary_lines_limit = 5;

    // The project, formatter and job status are borrowed and outlive the builder.
    Qx_Report_Builder(Qx_Project& project, Qx_Text_Formatter& formatter, Qx_Job_Status& status,
                      std::uint32_t print_fields, std::uint32_t print_details);
    Qx_Report_Builder(const Qx_Report_Builder&) = delete;
    Qx_Report_Builder& operator=(const Qx_Report_Builder&) = delete;
    virtual ~Qx_Report_Builder();

    // An empty text means none.
    void set_header_text(std::string_view text);
    void set_footer_text(std::string_view text);

    // Writes the whole report; answers the message list, which stays the builder's.
    W_TList<Qx_Message>& run();

    virtual void build_body();
    virtual void write_pools();
    virtual void write_model_sections();
    virtual void set_up_styles();
    virtual void write_pool_item(Qx_Pool_Item& item);
    virtual bool page_break_after_item(Qx_Pool_Item& item);
    virtual void write_item_extras(Qx_Pool_Item& item);
    // The item's usage lines, a new list the caller owns; null for none.
    virtual std::unique_ptr<W_TList<Qx_Message>> usage_messages(Qx_Pool_Item& item) = 0;
    virtual void write_notes_and_sources(Qx_Info_Component& component, int level);

    // --- helpers shared by the sections
    void update_progress();
    bool aborted() const;
    void write_label_line(std::string_view label, std::string_view value, int level);
    void write_stamp_line(std::string_view label, const Qx_Time_Stamp& stamp, int level);
    void write_title_page(std::string_view text);
    // Takes over the reference on glossary (may be null); style null: the sub-title style.
    void write_glossary_block(Qx_Ref<Qx_Glossary>&& held, std::string_view heading, int level,
                              const Qx_Text_Style* style);
    // Takes the list (may be null) and deletes it.
    void write_related_list(std::unique_ptr<Qx_List> list, std::string_view heading, int level,
                            const Qx_Text_Style* style);
    void write_attachments(std::unique_ptr<W_TList<std::string>> lines, int level);
    void write_property_fields(Qx_Property& property);
    void write_item_section(const Qx_List& items, std::string_view title);
    void write_pool_section(Qx_Pool& pool, std::string_view title);
    void write_project_summary();
    void write_contents_if_asked();

    Qx_Project& project() const { return project_; }
    Qx_Text_Formatter& formatter() const { return formatter_; }
    Qx_Job_Status& job_status() const { return status_; }
    std::uint32_t print_fields() const { return print_fields_; }
    std::uint32_t print_details() const { return print_details_; }
    const Qx_Text_Style& item_name_style() const { return item_name_style_; }
    const Qx_Text_Style& usage_line_style() const { return usage_line_style_; }

protected:
    Qx_Text_Style item_name_style_;
    Qx_Text_Style usage_line_style_;

private:
    void write_expanded(std::string_view text);
    void write_glossary_text(std::string_view text, std::string_view heading, int level,
                             const Qx_Text_Style* style);
    void write_usage(Qx_Pool_Item& item);

    Qx_Project& project_;
    Qx_Text_Formatter& formatter_;
    Qx_Job_Status& status_;
    W_TList<Qx_Message> messages_{true};
    int error_count_ = 0;
    std::uint32_t print_fields_;
    std::uint32_t print_details_;
    std::string header_text_;
    std::string footer_text_;
};

// Fixed texts of the reports.
namespace report_text {
inline constexpr std::string_view line_counter = "Line #:";
inline constexpr std::string_view project_summary = "Project Summary";
inline constexpr std::string_view project = "Project";
inline constexpr std::string_view summary = "Summary";
inline constexpr std::string_view used_at = "Used At";
inline constexpr std::string_view creator = "Creator";
inline constexpr std::string_view date_created = "Date Created";
inline constexpr std::string_view last_modified = "Last Modified";
inline constexpr std::string_view date_modified = "Date Modified";
inline constexpr std::string_view description = "Description";
inline constexpr std::string_view attached_files = "Attached Files";
inline constexpr std::string_view none = "None";
inline constexpr std::string_view constraints = "Constraints";
inline constexpr std::string_view notes = "Notes";
inline constexpr std::string_view sources = "Sources";
inline constexpr std::string_view usage = "Usage";
inline constexpr std::string_view none_bracketed = "[None]";
inline constexpr std::string_view type = "Type";
inline constexpr std::string_view value = "Value";
inline constexpr std::string_view constraint_pool = "Constraint Pool";
inline constexpr std::string_view note_pool = "Note Pool";
inline constexpr std::string_view source_pool = "Source Pool";
inline constexpr std::string_view unknown_pool = "Unknown Pool";
} // namespace report_text
