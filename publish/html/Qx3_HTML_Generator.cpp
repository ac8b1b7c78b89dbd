// The run and the sections of the HTML site; every operation is done by its section.
#include "publish/html/Qx3_HTML_Generator.h"

#include "idef3/Qx3_Elab.h"
#include "idef3/Qx3_Project.h"
#include "model/Qx_Glossary.h"
#include "model/Qx_Job_Status.h"
#include "model/Qx_List.h"
#include "model/Qx_Load_Hold.h"
#include "model/Qx_Note.h"
#include "model/Qx_Property_Use.h"
#include "model/Qx_Source.h"
#include "options/UI3_HTML_Options.h"
#include "publish/html/Html_Page_File.h"

#include <utility>

namespace {

// Runs one HTML export from start to end and passes single operations on to the section objects
// that do the work. generate() fills the shared site object first with the link target, the open
// tree streams and the style sheet names, and only then lets the start pages, the script tree and
// the help project write. That order matters, because the sections share this one site object, and
// the tree streams may be closed only when both trees are complete. The remaining methods keep no
// state of their own: they forward their arguments and move on any list or reference they were
// given.
constexpr const char* operation_text = "Generating HTML Files";
// The leading space lets the text be appended straight after another attribute of a link.
constexpr const char* target_right = " TARGET=Right";

} // namespace

// Only the site takes constructor arguments. The sections are built by their default initializers
// in the header, in declaration order, so each one binds references to objects that already exist.
// Moving a member there above one it uses would hand it an unbuilt object.
Qx3_HTML_Generator::Qx3_HTML_Generator(Qx3_Project& project, const UI3_HTML_Options& options,
                                       Qx_Job_Status& status, int starting_file_count)
    : site_(project, options, status, starting_file_count) {}

// Defined here because the site owns its streams through unique_ptr and the header only declares
// Html_Page_File. Deleting through such a pointer needs the full type, which this file includes.
Qx3_HTML_Generator::~Qx3_HTML_Generator() = default;

// Every pool item's page is written by its pool's list and again by the tree, and an element's
// page once per reference: the hold reads each component from the record store once.
void Qx3_HTML_Generator::generate() {
    // A named local, so the hold lasts until generate() returns and covers the help project too.
    // An unnamed temporary would end at its own semicolon.
    const Qx_Load_Hold hold(site_.project);
    site_.status.set_operation(operation_text);
    // Values 1 and 2 mean a framed site: links get a target, and the collapsed tree goes to a page
    // of its own, "TOC.html" for an extension of ".html". With another value the tree takes the
    // start page's name, so a start page "index" gives "index.html".
    if (site_.options.frames == 1 || site_.options.frames == 2) {
        site_.target_attribute = target_right;
        site_.collapsed_stream = site_.open_page("TOC" + site_.page_extension);
    } else {
        // An empty attribute leaves a link to open in the window or frame where it was clicked.
        site_.target_attribute.clear();
        site_.collapsed_stream = site_.open_page(site_.options.start_page + site_.page_extension);
    }
    // The expanded tree is the one page the progress count leaves out.
    site_.expanded_stream =
        Html_Page_File::create(site_.output_folder() + "/TOC_Hier" + site_.page_extension);
    // This page does not come through open_page, so a failed creation is noted here by hand. The
    // run goes on, and the stream object stays set and is closed below with the others.
    if (!site_.expanded_stream->created()) {
        site_.note_failed_file(site_.expanded_stream->path());
    }
    // Both the switch and a file path are needed. The argument false puts the copy into the output
    // folder itself, beside the pages, so its bare name is enough to link to it. The name is
    // stored before the start pages are written, so that pages from there on can use it.
    if (site_.options.index_style_sheet_on && !site_.options.index_style_sheet.empty()) {
        site_.index_style_sheet_name =
            copier_.copy_into_site(site_.options.index_style_sheet, false);
    }
    // Has its own switch and path, so either style sheet can be used without the other.
    if (site_.options.model_style_sheet_on && !site_.options.model_style_sheet.empty()) {
        site_.model_style_sheet_name =
            copier_.copy_into_site(site_.options.model_style_sheet, false);
    }
    // The start pages were built with the diagram pages and the pool lists, so the page descent
    // begins inside this call. The collapsed and expanded streams must already be open.
    start_pages_.write_start_and_index_pages();
    // Tests for any nonzero value, which is wider than the test for 1 and 2 that sets the link
    // target above.
    if (site_.options.frames != 0) {
        script_tree_.write_javascript_tree();
    }
    // The list holds pointers to the members, since a unique_ptr cannot be copied into an
    // initializer list. A stream that was not opened is null and is skipped; this method does not
    // open the JavaScript stream itself.
    for (std::unique_ptr<Html_Page_File>* stream :
         {&site_.collapsed_stream, &site_.expanded_stream, &site_.javascript_stream}) {
        if (*stream != nullptr) {
            site_.close_page(**stream);
        }
    }
    // Comes last, after the tree streams are closed, and needs a project name as well as the
    // switch.
    if (site_.options.help_project_on && !site_.options.help_project_name.empty()) {
        help_.write_help_project();
    }
}

std::string_view Qx3_HTML_Generator::page_prefix(const Qx_Component* component) {
    return Html_Site::page_prefix(component);
}

// generate() calls the section directly, so a change made in this method alone does not affect a
// full run.
void Qx3_HTML_Generator::write_start_and_index_pages() {
    start_pages_.write_start_and_index_pages();
}

void Qx3_HTML_Generator::write_blank_page() {
    start_pages_.write_blank_page();
}

void Qx3_HTML_Generator::write_summary_page() {
    start_pages_.write_summary_page();
}

void Qx3_HTML_Generator::write_static_pool_lists() {
    pool_lists_.write_static_pool_lists();
}

// The list is owned by the call: after the move the caller's pointer is null, and the list must
// not be used again through a saved raw pointer.
void Qx3_HTML_Generator::write_static_pool_list(std::unique_ptr<Qx_TList<Qx_Pool_Item>> items,
                                                std::string_view title, std::string_view prefix,
                                                const Page_Writer& writer) {
    pool_lists_.write_static_pool_list(std::move(items), title, prefix, writer);
}

void Qx3_HTML_Generator::write_pool_drop_downs() {
    pool_lists_.write_pool_drop_downs();
}

void Qx3_HTML_Generator::write_pool_drop_down(std::unique_ptr<Qx_TList<Qx_Pool_Item>> items,
                                              std::string_view title, std::string_view prefix,
                                              const Page_Writer& writer) {
    pool_lists_.write_pool_drop_down(std::move(items), title, prefix, writer);
}

void Qx3_HTML_Generator::write_fact_page(std::uint32_t id) {
    pool_pages_.write_fact_page(id);
}

void Qx3_HTML_Generator::write_note_page(std::uint32_t id) {
    pool_pages_.write_note_page(id);
}

void Qx3_HTML_Generator::write_source_page(std::uint32_t id) {
    pool_pages_.write_source_page(id);
}

void Qx3_HTML_Generator::write_property_page(std::uint32_t id) {
    pool_pages_.write_property_page(id);
}

void Qx3_HTML_Generator::write_property_use_page(std::uint32_t id) {
    pool_pages_.write_property_use_page(id);
}

void Qx3_HTML_Generator::write_constraint_page(std::uint32_t id) {
    pool_pages_.write_constraint_page(id);
}

void Qx3_HTML_Generator::write_unknown_page(std::uint32_t id) {
    pool_pages_.write_unknown_page(id);
}

// A named rvalue reference counts as an lvalue, so the second std::move is needed to pass the
// reference on to a parameter that takes it over.
void Qx3_HTML_Generator::write_glossary_line(std::ostream& out, Qx_Ref<Qx_Glossary>&& glossary,
                                             const char* label) {
    sections_.write_glossary_line(out, std::move(glossary), label);
}

// Handled by the element pages and not by the page sections, which are built earlier and hold
// references only to the site and the copier.
void Qx3_HTML_Generator::write_elaboration_sections(std::ostream& out,
                                                    Qx_Ref<Qx3_Elab>&& elaboration) {
    element_pages_.write_elaboration_sections(out, std::move(elaboration));
}

void Qx3_HTML_Generator::write_notes_section(std::ostream& out,
                                             std::unique_ptr<Qx_TList<Qx_Note>> notes) const {
    sections_.write_notes_section(out, std::move(notes));
}

void Qx3_HTML_Generator::write_sources_section(std::ostream& out,
                                               std::unique_ptr<Qx_TList<Qx_Source>> sources) const {
    sections_.write_sources_section(out, std::move(sources));
}

// Goes to the pool pages, which also write the property and property use pages, while notes and
// sources go to the plain page sections.
void Qx3_HTML_Generator::write_properties_section(std::ostream& out,
                                                  std::unique_ptr<Qx_TList<Qx_Property_Use>> uses) {
    pool_pages_.write_properties_section(out, std::move(uses));
}

// Takes the list by const reference, so a caller can ask this first and still hand the same list
// to write_properties_section afterwards.
bool Qx3_HTML_Generator::only_hidden_properties(const Qx_TList<Qx_Property_Use>& uses) {
    return Html_Pool_Pages::only_hidden_properties(uses);
}

void Qx3_HTML_Generator::write_attachments_section(std::ostream& out,
                                                   std::unique_ptr<W_TList<std::string>> lines) {
    sections_.write_attachments_section(out, std::move(lines));
}

bool Qx3_HTML_Generator::has_listable_attachment(const W_TList<std::string>& lines) {
    return Html_Page_Sections::has_listable_attachment(lines);
}

std::string Qx3_HTML_Generator::copy_into_site(const std::string& source, bool into_attach_folder) {
    return copier_.copy_into_site(source, into_attach_folder);
}

void Qx3_HTML_Generator::write_feedback_block(std::ostream& out, const Qx_Component* component) {
    sections_.write_feedback_block(out, component);
}

void Qx3_HTML_Generator::write_attached_to_list(std::ostream& out,
                                                const Qx_Simple_Pool_Item& item) const {
    sections_.write_attached_to_list(out, item);
}

// Writes to the index trees. The JavaScript tree has its own counterpart in
// write_flow_tree_records, in another section, so a change to one tree does not reach the other.
void Qx3_HTML_Generator::write_flow_tree_entries(std::uint32_t flow_id) {
    diagram_pages_.write_flow_tree_entries(flow_id);
}

void Qx3_HTML_Generator::write_uob_use_tree_entries(std::uint32_t use_id) {
    diagram_pages_.write_uob_use_tree_entries(use_id);
}

void Qx3_HTML_Generator::write_ostn_tree_entries(std::uint32_t ostn_id) {
    diagram_pages_.write_ostn_tree_entries(ostn_id);
}

void Qx3_HTML_Generator::write_state_use_tree_entries(std::uint32_t use_id) {
    diagram_pages_.write_state_use_tree_entries(use_id);
}

void Qx3_HTML_Generator::write_process_flow_page(std::uint32_t id) {
    diagram_pages_.write_process_flow_page(id);
}

void Qx3_HTML_Generator::write_ostn_page(std::uint32_t id) {
    diagram_pages_.write_ostn_page(id);
}

float Qx3_HTML_Generator::read_map_scale_x(const std::string& path) {
    return Html_Diagram_Pages::read_map_scale_x(path);
}

float Qx3_HTML_Generator::read_map_scale_y(const std::string& path) {
    return Html_Diagram_Pages::read_map_scale_y(path);
}

// The edges come back through four int references in the order left, top, right, bottom. Swapped
// arguments would still compile.
void Qx3_HTML_Generator::read_box_rect(const std::string& path, std::uint32_t id, int& left,
                                       int& top, int& right, int& bottom) {
    Html_Diagram_Pages::read_box_rect(path, id, left, top, right, bottom);
}

void Qx3_HTML_Generator::write_uob_page(std::uint32_t id) {
    element_pages_.write_uob_page(id);
}

void Qx3_HTML_Generator::write_state_page(std::uint32_t id) {
    element_pages_.write_state_page(id);
}

void Qx3_HTML_Generator::write_object_page(std::uint32_t id) {
    element_pages_.write_object_page(id);
}

// Belongs to the diagram pages although write_uob_page does not: a use can have decompositions
// whose diagram pages are written from its own page, and the element pages are built without a
// reference to the diagram pages.
void Qx3_HTML_Generator::write_uob_use_page(std::uint32_t id) {
    diagram_pages_.write_uob_use_page(id);
}

void Qx3_HTML_Generator::write_state_use_page(std::uint32_t id) {
    diagram_pages_.write_state_use_page(id);
}

// Stays with the element pages, since an object use leads to its object's elaboration and not to a
// decomposition diagram.
void Qx3_HTML_Generator::write_object_use_page(std::uint32_t id) {
    element_pages_.write_object_use_page(id);
}

void Qx3_HTML_Generator::write_junction_page(std::uint32_t id) {
    element_pages_.write_junction_page(id);
}

void Qx3_HTML_Generator::write_referent_page(std::uint32_t id) {
    element_pages_.write_referent_page(id);
}

void Qx3_HTML_Generator::write_javascript_tree() {
    script_tree_.write_javascript_tree();
}

void Qx3_HTML_Generator::copy_tree_icons() {
    script_tree_.copy_tree_icons();
}

void Qx3_HTML_Generator::write_flow_tree_records(std::uint32_t flow_id) {
    script_tree_.write_flow_tree_records(flow_id);
}

void Qx3_HTML_Generator::write_uob_use_tree_records(std::uint32_t use_id) {
    script_tree_.write_uob_use_tree_records(use_id);
}

void Qx3_HTML_Generator::write_ostn_tree_records(std::uint32_t ostn_id) {
    script_tree_.write_ostn_tree_records(ostn_id);
}

void Qx3_HTML_Generator::write_state_use_tree_records(std::uint32_t use_id) {
    script_tree_.write_state_use_tree_records(use_id);
}

void Qx3_HTML_Generator::write_pool_tree_records() {
    script_tree_.write_pool_tree_records();
}

// Takes over the list like the pool list writers, so each output that shows the same pool needs a
// list of its own.
void Qx3_HTML_Generator::write_pool_tree_branch(std::unique_ptr<Qx_TList<Qx_Pool_Item>> items,
                                                std::string_view title, std::string_view prefix,
                                                const Page_Writer& writer) {
    script_tree_.write_pool_tree_branch(std::move(items), title, prefix, writer);
}

// The help switch and the project name are tested in generate(), not here.
void Qx3_HTML_Generator::write_help_project() {
    help_.write_help_project();
}

void Qx3_HTML_Generator::write_flow_help_entries(std::uint32_t flow_id, int depth,
                                                 const std::string& caption) {
    help_.write_flow_help_entries(flow_id, depth, caption);
}

void Qx3_HTML_Generator::write_ostn_help_entries(std::uint32_t ostn_id, int depth,
                                                 const std::string& caption) {
    help_.write_ostn_help_entries(ostn_id, depth, caption);
}

void Qx3_HTML_Generator::write_help_entry(int level, const std::string& name, std::uint32_t id,
                                          std::string_view prefix, const std::string& kind_word,
                                          bool into_contents) {
    help_.write_help_entry(level, name, id, prefix, kind_word, into_contents);
}
