// The run and the document skeleton of the XML document; the element writers are its sections.
#include "publish/xml/Qx3_XML_Generator_V2.h"

#include "idef3/Qx3_Elab.h"
#include "idef3/Qx3_Project.h"
#include "model/Qx_Glossary.h"
#include "model/Qx_Job_Status.h"
#include "model/Qx_List.h"
#include "model/Qx_Load_Hold.h"
#include "model/Qx_Property_Use.h"
#include "model/Qx_Ref.h"
#include "publish/html/Qx3_HTML_Generator.h"

namespace {

constexpr const char* operation_text = "Generating XML File";

} // namespace

Qx3_XML_Generator_V2::Qx3_XML_Generator_V2(Qx3_Project& project, const UI3_XML_Options& options,
                                           std::string path, Qx_Job_Status& status)
    : doc_(project, options, std::move(path), status) {}

Qx3_XML_Generator_V2::~Qx3_XML_Generator_V2() {
    doc_.close_document();
}

// Not const: the clock is the run's, though the copier holding it sits behind a pointer.
// NOLINTNEXTLINE(readability-make-member-function-const)
void Qx3_XML_Generator_V2::set_clock(Clock clock) {
    doc_.copier->set_clock(clock);
}

// NOLINTNEXTLINE(readability-make-member-function-const)
void Qx3_XML_Generator_V2::set_project_folder(std::string folder) {
    doc_.copier->set_project_folder(std::move(folder));
}

// The document comes back to the same components many times (a process at each of its uses and
// in its pool, both ends of every link, the objects of every elaboration): the hold reads each of
// them from the record store once, and what the run changes is written when it closes, after
// the document's last byte.
void Qx3_XML_Generator_V2::generate() {
    const Qx_Load_Hold hold(doc_.project);
    doc_.status.set_operation(operation_text);
    doc_.out() << "<?xml version=\"1.0\"?>\n"
               << "<!DOCTYPE idef3 SYSTEM \"idef3.dtd\">\n"
               << "<idef3>\n";
    write_project();
    pools_.write_process_pool();
    pools_.write_object_pool();
    pools_.write_state_pool();
    pools_.write_fact_pool();
    pools_.write_constraint_pool();
    pools_.write_property_pool();
    pools_.write_note_pool();
    pools_.write_source_pool();
    pools_.write_unknown_pool();
    flows_.write_scenario_list();
    ostns_.write_ostn_list();
    doc_.out() << "</idef3>\n";
    doc_.close_document();
}

void Qx3_XML_Generator_V2::write_project() {
    const std::string name = doc_.escaped(doc_.project.name());
    const std::string creator = doc_.escaped(doc_.project.creator());
    const Qx_Ref<Qx_Glossary> description = doc_.project.get_or_create_description();
    const std::string description_text =
        doc_.escaped(Xml_Document::glossary_text(description.get()));
    const std::string used_at = doc_.escaped(doc_.project.used_at());
    // Read after the description exists, so an id it took is counted.
    const std::int64_t max_id = static_cast<std::int64_t>(doc_.project.last_used_id()) + 1;
    doc_.out() << "  <project max_id=\"" << max_id << "\">\n";
    doc_.write_text_line("    <name>", name, "</name>");
    doc_.write_text_line("    <creator>", creator, "</creator>");
    doc_.write_text_line("    <description>", description_text, "</description>");
    doc_.write_text_line("    <usage>", used_at, "</usage>");
    uses_.write_attachments(doc_.project.attachment_lines(true));
    doc_.out() << "  </project>\n";
}

void Qx3_XML_Generator_V2::write_property_uses(std::unique_ptr<Qx_TList<Qx_Property_Use>> uses) {
    uses_.write_property_uses(std::move(uses));
}

void Qx3_XML_Generator_V2::write_attachments(std::unique_ptr<W_TList<std::string>> lines) {
    uses_.write_attachments(std::move(lines));
}
