/*
 * Chooses the sections of a report about one diagram. The three write_model_sections share one
 * order: node lists, the diagram part, then the contents, which come last because they list what
 * was written before. They differ only in the middle part: the diagram alone, a walk down from it,
 * or a walk from its root.
 */
#include "reports/Qx3_Diagram_Reports.h"

#include "idef3/Qx3_Diagram.h"
#include "idef3/Qx3_Element_Visitor.h"
#include "idef3/Qx3_Hierarchy.h"
#include "idef3/Qx3_OSTN.h"
#include "idef3/Qx3_Process_Flow.h"
#include "idef3/Qx3_Project.h"
#include "model/Qx_Ref.h"
#include "reports/Qx_Text_Formatter.h"

// The project is dereferenced for the base class, so the diagram must belong to one.
Qx3_Diagram_Reports::Qx3_Diagram_Reports(Qx3_Diagram& diagram, Qx_Text_Formatter& formatter,
                                         Qx_Job_Status& status, std::uint32_t print_fields,
                                         std::uint32_t print_details, std::uint8_t node_order)
    : Qx3_Report_Builder(*diagram.project(), formatter, status, print_fields, print_details,
                         node_order),
      diagram_(diagram) {}

Qx3_Diagram_Reports::~Qx3_Diagram_Reports() = default;
Qx3_Decomp_Reports::~Qx3_Decomp_Reports() = default;
Qx3_Hierarchy_Reports::~Qx3_Hierarchy_Reports() = default;

bool Qx3_Diagram_Reports::is_flow() const {
    return is_element<Qx3_Process_Flow>(&diagram_);
}

bool Qx3_Diagram_Reports::is_ostn() const {
    return is_element<Qx3_OSTN>(&diagram_);
}

void Qx3_Diagram_Reports::write_flow_node_sections() {
    if (!aborted() && node_sections_wanted() && is_flow()) {
        write_node_sections();
    }
}

// A diagram that is neither kind gets no sections.
bool Qx3_Diagram_Reports::diagram_sections_wanted() const {
    return (is_flow() && scenario_sections_wanted()) || (is_ostn() && ostn_sections_wanted());
}

void Qx3_Diagram_Reports::write_model_sections() {
    write_flow_node_sections();
    // Asked again because the job may have been stopped during the node lists.
    if (!aborted() && diagram_sections_wanted()) {
        formatter().set_page_diagram(&diagram_);
        write_diagram_report(diagram_);
    }
    write_contents_if_asked();
}

void Qx3_Decomp_Reports::write_model_sections() {
    write_flow_node_sections();
    if (!aborted() && diagram_sections_wanted()) {
        write_decomposition_walk(diagram());
    }
    write_contents_if_asked();
}

void Qx3_Hierarchy_Reports::write_model_sections() {
    write_flow_node_sections();
    if (!aborted() && diagram_sections_wanted()) {
        // The reference is held for the whole walk; without a root the walk is skipped and the
        // contents still follow.
        const Qx_Ref<Qx3_Diagram> root = root_diagram(diagram());
        if (root) {
            write_decomposition_walk(*root);
        }
    }
    write_contents_if_asked();
}
