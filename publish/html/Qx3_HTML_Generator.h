#pragma once

#include "model/Qx_Ref.h"

#include <cstdint>
#include <ctime>
#include <map>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

class Html_Page_File;
class Qx_Component;
class Qx_Constraint;
class Qx_Glossary;
class Qx_Job_Status;
class Qx_Note;
class Qx_Op_Toolkit;
class Qx_Pool;
class Qx_Pool_Item;
class Qx_Property_Use;
class Qx_Simple_Pool_Item;
class Qx_Source;
class Qx3_Diagram;
class Qx3_Elab;
class Qx3_Object;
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
// tree, an object use in two elaborations) is counted twice; its file is written again only
// when the text differs from the one it already holds.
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
    // The folder of the tree template "kalvex_jsindex.tte" and of "Bitmaps/" (ends with "/");
    // the running program's folder unless set.
    void set_program_folder(std::string folder) { program_folder_ = std::move(folder); }
    // Where a failed copy of the tree template or an icon is told ("Error" boxes); none: the
    // failures are only counted in failed_file_count.
    void set_op_toolkit(Qx_Op_Toolkit* toolkit) { toolkit_ = toolkit; }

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
    void write_glossary_line(std::ostream& out, Qx_Ref<Qx_Glossary>&& glossary, const char* label);
    void write_elaboration_sections(std::ostream& out, Qx_Ref<Qx3_Elab>&& elaboration);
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

    // --- index trees (publish/html/Qx3_HTML_Generator_Diagrams.cpp)
    // Both trees between the summary page and the pool lists: the links to the summary and to
    // the other trees, then the top-level process flows and OSTNs, each writing its page and
    // the pages below it (collapsed tree) or its entries (expanded tree).
    void write_tree_entries();
    // Expanded-tree entries below a diagram or use, indented by tree_depth.
    void write_flow_tree_entries(std::uint32_t flow_id);
    void write_uob_use_tree_entries(std::uint32_t use_id);
    void write_ostn_tree_entries(std::uint32_t ostn_id);
    void write_state_use_tree_entries(std::uint32_t use_id);
    int tree_depth() const { return tree_depth_; }

    // --- diagram pages with their image maps
    void write_process_flow_page(std::uint32_t id);
    void write_ostn_page(std::uint32_t id);
    // The rectangle file read on its own (publish/html/Image_Map_File.h); the pages read it
    // once each.
    static float read_map_scale_x(const std::string& path);
    static float read_map_scale_y(const std::string& path);
    static void read_box_rect(const std::string& path, std::uint32_t id, int& left, int& top,
                              int& right, int& bottom);

    // --- element pages (publish/html/Qx3_HTML_Generator_Elements.cpp)
    void write_uob_page(std::uint32_t id);
    void write_state_page(std::uint32_t id);
    void write_object_page(std::uint32_t id);
    void write_uob_use_page(std::uint32_t id);
    void write_state_use_page(std::uint32_t id);
    // An object use whose object's elaboration is being written further up the page descent
    // gets no elaboration section of its own: it would write itself without end.
    void write_object_use_page(std::uint32_t id);
    void write_junction_page(std::uint32_t id);
    void write_referent_page(std::uint32_t id);

    // --- the JavaScript tree (publish/html/Qx3_HTML_Generator_Tree.cpp)
    void write_javascript_tree();
    void copy_tree_icons();
    void write_flow_tree_records(std::uint32_t flow_id);
    void write_uob_use_tree_records(std::uint32_t use_id);
    void write_ostn_tree_records(std::uint32_t ostn_id);
    void write_state_use_tree_records(std::uint32_t use_id);
    void write_pool_tree_records();
    void write_pool_tree_branch(std::unique_ptr<Qx_TList<Qx_Pool_Item>> items,
                                std::string_view title, std::string_view prefix,
                                Page_Writer writer);

    // --- the HTML Help project (publish/html/Qx3_HTML_Generator_Help.cpp)
    void write_help_project();
    void write_flow_help_entries(std::uint32_t flow_id, int depth, const std::string& caption);
    void write_ostn_help_entries(std::uint32_t ostn_id, int depth, const std::string& caption);
    void write_help_entry(int level, const std::string& name, std::uint32_t id,
                          std::string_view prefix, const std::string& kind_word,
                          bool into_contents);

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
    void write_described_item_page(Qx_Ref<Qx_Simple_Pool_Item>&& item, std::string_view prefix,
                                   bool with_kind);
    void log_copy_failure(const std::string& entry);
    std::string free_attach_name(const std::string& folder, const std::string& base,
                                 const std::string& source);
    // The expanded-tree line of one component at the current depth.
    void write_tree_entry(std::string_view prefix, const Qx_Component& component);
    // Top-level diagram links of the collapsed tree (each writing its page) and of the
    // expanded tree (each followed by its entries).
    void write_top_level_diagrams(bool ostns);
    // The page of a process flow or OSTN: heading, picture and map, texts, element lists with
    // their pages, sections.
    void write_diagram_page(Qx3_Diagram& diagram, bool ostn);
    void write_map_areas(std::ostream& out, const Qx3_Diagram& diagram, bool ostn) const;
    // "<BOLD><H2>" kind ": " name "</H2>".
    void write_element_heading(std::ostream& out, const Qx_Component& component) const;
    void write_owning_diagram_line(std::ostream& out, const Qx_Component* diagram) const;
    // The elaboration section of an object, unless that object's is being written already.
    void write_object_elaboration(std::ostream& out, Qx3_Object& object);
    void write_attached_to_line(std::ostream& out, std::uint32_t elaboration_id) const;
    void write_tree_record(int level, const std::string& name, std::string_view prefix,
                           std::uint32_t id, bool ostn);
    std::string target_token() const;
    // A copy of the tree template or an icon failed: told through the toolkit and counted.
    void report_copy_failure(const std::string& name, const std::string& target);
    std::string program_folder() const;
    std::unique_ptr<Html_Page_File> open_help_file(std::string_view extension);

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
    std::unique_ptr<Html_Page_File> help_project_stream_;
    std::unique_ptr<Html_Page_File> help_contents_stream_;
    std::unique_ptr<Html_Page_File> help_map_stream_;
    std::unique_ptr<Html_Page_File> help_alias_stream_;
    std::unique_ptr<Html_Page_File> help_index_stream_;
    int failed_files_ = 0;
    std::string first_failed_path_;
    // Per target folder: the names given out in this run, each with the source it holds.
    std::map<std::string, std::map<std::string, std::string>> copied_names_;
    Clock clock_;
    std::string program_folder_;
    Qx_Op_Toolkit* toolkit_ = nullptr;
    // Objects whose elaboration section is being written on the current page path.
    std::set<std::uint32_t> objects_in_elaboration_;
    // Per page path: the text (LF line ends) its file last received whole in this run.
    std::unordered_map<std::string, std::string> written_pages_;
};
