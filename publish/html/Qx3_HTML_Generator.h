#pragma once

#include "model/Qx_Ref.h"
#include "publish/html/Html_Diagram_Pages.h"
#include "publish/html/Html_Element_Pages.h"
#include "publish/html/Html_Help_Project.h"
#include "publish/html/Html_Page_Sections.h"
#include "publish/html/Html_Pool_Lists.h"
#include "publish/html/Html_Pool_Pages.h"
#include "publish/html/Html_Script_Tree.h"
#include "publish/html/Html_Site.h"
#include "publish/html/Html_Site_Copier.h"
#include "publish/html/Html_Start_Pages.h"

#include <cstdint>
#include <ctime>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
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
// The work is done by sections over one Html_Site (the run's files, streams and bookkeeping):
// the copier, the page sections, the pool-item, element and diagram pages, the pool lists, the
// start pages, the JavaScript tree and the help project. Each section is given the site and
// the sections it calls, all made before it, so the page descent's recursion stays inside a
// section; this class makes them and answers for each operation, whose contract its section's
// header states.
//
// A page written twice (a pool item listed by the pool lists and again by the JavaScript
// tree, an object use in two elaborations) is counted twice; its file is written again only
// when the text differs from the one it already holds.
class Qx3_HTML_Generator {
public:
    using Page_Writer = Html_Page_Writer;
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

    static std::string_view page_prefix(const Qx_Component* component);
    const std::string& page_extension() const { return site_.page_extension; }
    const std::string& target_attribute() const { return site_.target_attribute; }

    // Files opened so far, pictures included (the progress count).
    int file_count() const { return site_.file_counter; }
    // Page files that could not be created or not written whole, and the first of them.
    int failed_file_count() const { return site_.failed_files; }
    const std::string& first_failed_path() const { return site_.first_failed_path; }

    void set_clock(Clock clock) { site_.clock = clock; }
    // The folder of the tree template "kalvex_jsindex.tte" and of "Bitmaps/" (ends with "/");
    // the running program's folder unless set.
    void set_program_folder(std::string folder) { site_.chosen_program_folder = std::move(folder); }
    // The folder of the project's file: each attachment copied from outside it is named in the
    // site's log. Unset, no attachment is named.
    void set_project_folder(std::string folder) { site_.project_folder = std::move(folder); }
    // Where a failed copy of the tree template or an icon is told ("Error" boxes); none: the
    // failures are only counted in failed_file_count.
    void set_op_toolkit(Qx_Op_Toolkit* toolkit) { site_.toolkit = toolkit; }

    // --- start, top, blank and summary pages
    void write_start_and_index_pages();
    void write_blank_page();
    void write_summary_page();

    // --- pool lists (into both trees) and pool-item pages
    void write_static_pool_lists();
    void write_static_pool_list(std::unique_ptr<Qx_TList<Qx_Pool_Item>> items,
                                std::string_view title, std::string_view prefix,
                                const Page_Writer& writer);
    void write_pool_drop_downs();
    void write_pool_drop_down(std::unique_ptr<Qx_TList<Qx_Pool_Item>> items, std::string_view title,
                              std::string_view prefix, const Page_Writer& writer);
    void write_fact_page(std::uint32_t id);
    void write_note_page(std::uint32_t id);
    void write_source_page(std::uint32_t id);
    void write_property_page(std::uint32_t id);
    void write_property_use_page(std::uint32_t id);
    void write_constraint_page(std::uint32_t id);
    void write_unknown_page(std::uint32_t id);

    // --- page sections; each takes over (and releases or deletes) what it is given
    void write_glossary_line(std::ostream& out, Qx_Ref<Qx_Glossary>&& glossary, const char* label);
    void write_elaboration_sections(std::ostream& out, Qx_Ref<Qx3_Elab>&& elaboration);
    void write_notes_section(std::ostream& out, std::unique_ptr<Qx_TList<Qx_Note>> notes) const;
    void write_sources_section(std::ostream& out,
                               std::unique_ptr<Qx_TList<Qx_Source>> sources) const;
    void write_properties_section(std::ostream& out,
                                  std::unique_ptr<Qx_TList<Qx_Property_Use>> uses);
    static bool only_hidden_properties(const Qx_TList<Qx_Property_Use>& uses);

    // --- attachments, feedback and usage
    void write_attachments_section(std::ostream& out, std::unique_ptr<W_TList<std::string>> lines);
    static bool has_listable_attachment(const W_TList<std::string>& lines);
    std::string copy_into_site(const std::string& source, bool into_attach_folder);
    void write_feedback_block(std::ostream& out, const Qx_Component* component);
    void write_attached_to_list(std::ostream& out, const Qx_Simple_Pool_Item& item) const;

    // --- index trees
    void write_flow_tree_entries(std::uint32_t flow_id);
    void write_uob_use_tree_entries(std::uint32_t use_id);
    void write_ostn_tree_entries(std::uint32_t ostn_id);
    void write_state_use_tree_entries(std::uint32_t use_id);
    int tree_depth() const { return site_.tree_depth; }

    // --- diagram pages with their image maps
    void write_process_flow_page(std::uint32_t id);
    void write_ostn_page(std::uint32_t id);
    static float read_map_scale_x(const std::string& path);
    static float read_map_scale_y(const std::string& path);
    static void read_box_rect(const std::string& path, std::uint32_t id, int& left, int& top,
                              int& right, int& bottom);

    // --- element pages
    void write_uob_page(std::uint32_t id);
    void write_state_page(std::uint32_t id);
    void write_object_page(std::uint32_t id);
    void write_uob_use_page(std::uint32_t id);
    void write_state_use_page(std::uint32_t id);
    void write_object_use_page(std::uint32_t id);
    void write_junction_page(std::uint32_t id);
    void write_referent_page(std::uint32_t id);

    // --- the JavaScript tree
    void write_javascript_tree();
    void copy_tree_icons();
    void write_flow_tree_records(std::uint32_t flow_id);
    void write_uob_use_tree_records(std::uint32_t use_id);
    void write_ostn_tree_records(std::uint32_t ostn_id);
    void write_state_use_tree_records(std::uint32_t use_id);
    void write_pool_tree_records();
    void write_pool_tree_branch(std::unique_ptr<Qx_TList<Qx_Pool_Item>> items,
                                std::string_view title, std::string_view prefix,
                                const Page_Writer& writer);

    // --- the HTML Help project
    void write_help_project();
    void write_flow_help_entries(std::uint32_t flow_id, int depth, const std::string& caption);
    void write_ostn_help_entries(std::uint32_t ostn_id, int depth, const std::string& caption);
    void write_help_entry(int level, const std::string& name, std::uint32_t id,
                          std::string_view prefix, const std::string& kind_word,
                          bool into_contents);

private:
    // Declared in the order they are made: each section is given only sections above it.
    Html_Site site_;
    Html_Site_Copier copier_{site_};
    Html_Page_Sections sections_{site_, copier_};
    Html_Pool_Pages pool_pages_{site_, sections_};
    Html_Element_Pages element_pages_{site_, sections_, pool_pages_};
    Html_Diagram_Pages diagram_pages_{site_, sections_, pool_pages_, element_pages_};
    Html_Pool_Lists pool_lists_{site_, pool_pages_, element_pages_};
    Html_Start_Pages start_pages_{site_, sections_, diagram_pages_, pool_lists_};
    Html_Script_Tree script_tree_{site_, sections_, pool_lists_};
    Html_Help_Project help_{site_};
};
