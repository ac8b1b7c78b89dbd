#pragma once

#include <cstdint>
#include <ctime>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>

class Html_Page_File;
class Qx_Component;
class Qx_Constraint;
class Qx_Glossary;
class Qx_Job_Status;
class Qx_Note;
class Qx_Pool;
class Qx_Pool_Item;
class Qx_Property_Use;
class Qx_Simple_Pool_Item;
class Qx_Source;
class Qx3_Elab;
class Qx3_Project;
class UI3_HTML_Options;
template <class T> class Qx_TList;
template <class T> class W_TList;

// The HTML site of the open project: one run writes every page of the site into the output
// folder of the options (which must exist), pages named by page_prefix + full decimal id +
// page extension, every link a bare page name. One object per run.
//
// Pages are streamed to their files with CR LF line ends; a component loaded for a page is
// released when the page is done; every list made for a listing is deleted by it. Model texts
// go into the pages escaped (publish/html/Html_Site_Text.h). Files the run cannot create or
// write are skipped and counted in failed_file_count; the run always goes on. Failed copies
// into the site are logged in the output folder's "ErrorLog.txt". The run reports its file
// count to the job status and reads its abort flag; it shows no message of its own.
//
// A page written twice (a pool item listed by the pool lists and again by the JavaScript
// tree, an object use in two elaborations) is counted twice.
class Qx3_HTML_Generator {
public:
    // Loads the component of id, writes its whole page and releases it; nothing when the id
    // loads no component of the writer's kind.
    using Page_Writer = void (Qx3_HTML_Generator::*)(std::uint32_t id);
    // The wall clock of the error log's entries.
    using Clock = std::time_t (*)();

    // starting_file_count: the files written before the run (the diagram pictures).
    Qx3_HTML_Generator(Qx3_Project& project, const UI3_HTML_Options& options, Qx_Job_Status& status,
                       int starting_file_count);
    Qx3_HTML_Generator(const Qx3_HTML_Generator&) = delete;
    Qx3_HTML_Generator& operator=(const Qx3_HTML_Generator&) = delete;
    ~Qx3_HTML_Generator();

    // The whole run: the index trees with every page reached from them, the JavaScript tree
    // with frames, the HTML Help project when asked for.
    void generate();

    // "note", "source", "prop", "propuse", "uob", "obj", "state", "fact", "uobuse", "objuse",
    // "stateuse", "junc", "ref", "dgm", "cons", "unknown" by class (tested in that order);
    // empty for any other class and for null.
    static std::string_view page_prefix(const Qx_Component* component);
    // prefix + id in decimal + page extension.
    std::string page_name(std::string_view prefix, std::uint32_t id) const;
    const std::string& page_extension() const { return page_extension_; }
    const std::string& target_attribute() const { return target_attribute_; }

    // Files opened so far, pictures included (the progress count).
    int file_count() const { return file_counter_; }
    // Page files that could not be created or not written whole, and the first of them.
    int failed_file_count() const { return failed_files_; }
    const std::string& first_failed_path() const { return first_failed_path_; }

    void set_clock(Clock clock) { clock_ = clock; }

    // --- start, top, blank and summary pages
    // The frameset and blank page, the heads of both trees, the top page or the project
    // heading, the summary page, the tree entries, the pool lists, the feedback blocks and the
    // ends of both trees, which it closes.
    void write_start_and_index_pages();
    void write_frameset_page();
    void write_blank_page();
    void write_top_page();
    void write_summary_page();

    // --- pool lists (into both trees) and pool-item pages
    void write_static_pool_lists();
    void write_static_pool_list(std::unique_ptr<Qx_TList<Qx_Pool_Item>> items,
                                std::string_view title, std::string_view prefix,
                                Page_Writer writer);
    void write_pool_drop_downs();
    void write_pool_drop_down(std::unique_ptr<Qx_TList<Qx_Pool_Item>> items, std::string_view title,
                              std::string_view prefix, Page_Writer writer);
    void write_fact_page(std::uint32_t id);
    void write_note_page(std::uint32_t id);
    void write_source_page(std::uint32_t id);
    void write_property_page(std::uint32_t id);
    void write_property_use_page(std::uint32_t id);
    void write_constraint_page(std::uint32_t id);
    void write_unknown_page(std::uint32_t id);

    // --- page sections; each takes over (and releases or deletes) what it is given
    // label null: "Description".
    void write_glossary_line(std::ostream& out, Qx_Glossary* glossary, const char* label);
    void write_elaboration_sections(std::ostream& out, Qx3_Elab* elaboration);
    void write_notes_section(std::ostream& out, std::unique_ptr<Qx_TList<Qx_Note>> notes) const;
    void write_sources_section(std::ostream& out,
                               std::unique_ptr<Qx_TList<Qx_Source>> sources) const;
    void write_properties_section(std::ostream& out,
                                  std::unique_ptr<Qx_TList<Qx_Property_Use>> uses);
    // True when every use's name begins with "@" (also for an empty list).
    static bool only_hidden_properties(const Qx_TList<Qx_Property_Use>& uses);

    // --- attachments, feedback and usage
    void write_attachments_section(std::ostream& out, std::unique_ptr<W_TList<std::string>> lines);
    static bool has_listable_attachment(const W_TList<std::string>& lines);
    // Copies source into the output folder, or into its "attach" folder; answers the name the
    // file has there, or "" when the folder or the copy failed (logged). Within one run a
    // source whose base name another source already took gets a free name instead ("a.doc",
    // then "a_2.doc"); the same source keeps its name.
    std::string copy_into_site(const std::string& source, bool into_attach_folder);
    // component null: the index pages' block, its subject naming the project.
    void write_feedback_block(std::ostream& out, const Qx_Component* component);
    void write_attached_to_list(std::ostream& out, const Qx_Simple_Pool_Item& item) const;

    // --- the diagram side of the site: trees, diagram and element pages, the HTML Help
    // project (publish/html/Qx3_HTML_Generator_Diagrams.cpp)
    // Both trees between the summary page and the pool lists: the links to the summary and to
    // the other trees, then the top-level process flows and OSTNs, each writing its page and
    // the pages below it.
    void write_tree_entries();
    void write_javascript_tree();
    void write_help_project();
    void write_uob_page(std::uint32_t id);
    void write_state_page(std::uint32_t id);
    void write_object_page(std::uint32_t id);
    void write_object_use_page(std::uint32_t id);

private:
    struct Pool_Row {
        const char* title;
        const char* prefix;
        Page_Writer writer;
        Qx_Pool& (*pool)(Qx3_Project& project);
    };
    static constexpr int pool_count = 9;
    static const Pool_Row pool_rows[pool_count];

    const std::string& output_folder() const;
    // Opens a page file of the output folder and counts it: the count before it is reported,
    // then raised. A file that cannot be created is counted failed and gives a dropping stream.
    std::unique_ptr<Html_Page_File> open_page(std::string_view name);
    // Closes the page once; a page that did not reach the disk whole is counted failed.
    void close_page(Html_Page_File& page);
    void note_failed_file(const std::string& path);
    bool aborted() const;
    // "<HTML>", the style-sheet link with the model-page style sheet, "<BODY>".
    void write_model_page_head(std::ostream& out) const;
    // The feedback block under the all-pages scope, "</BODY>", "</HTML>".
    void write_model_page_foot(std::ostream& out, const Qx_Component* component);
    void write_index_page_head(std::ostream& out) const;
    static void write_style_sheet_link(std::ostream& out, const std::string& name);
    void write_both_trees(std::string_view text);
    void write_pool_item_heading(std::ostream& out, const Qx_Pool_Item& item, bool with_kind) const;
    void write_creator_line(std::ostream& out, const Qx_Pool_Item& item) const;
    // The value and description lines of a virtual property.
    void write_value_lines(std::ostream& out, const std::string& value,
                           const std::string& description) const;
    void write_usage_list(std::ostream& out, const Qx_Simple_Pool_Item& property) const;
    void write_property_use_body(std::ostream& out, Qx_Property_Use& use);
    // The page of a fact, constraint or unknown item: heading, creator and description lines;
    // takes over the reference on item (may be null: no page).
    void write_described_item_page(Qx_Simple_Pool_Item* item, std::string_view prefix,
                                   bool with_kind);
    void log_copy_failure(const std::string& entry);
    std::string free_attach_name(const std::string& folder, const std::string& base,
                                 const std::string& source);

    Qx3_Project& project_;
    const UI3_HTML_Options& options_;
    Qx_Job_Status& status_;
    int file_counter_;
    int tree_depth_ = 0;
    std::string target_attribute_;
    std::string index_style_sheet_name_;
    std::string model_style_sheet_name_;
    std::string page_extension_;
    std::unique_ptr<Html_Page_File> collapsed_stream_;
    std::unique_ptr<Html_Page_File> expanded_stream_;
    std::unique_ptr<Html_Page_File> javascript_stream_;
    int failed_files_ = 0;
    std::string first_failed_path_;
    // Per target folder: the names given out in this run, each with the source it holds.
    std::map<std::string, std::map<std::string, std::string>> copied_names_;
    Clock clock_;
};
