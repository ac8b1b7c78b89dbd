#pragma once

#include "reports/Qx3_Report_Builder.h"

class Qx3_Diagram;

// Reports limited to one diagram (a process flow or an OSTN): the diagram alone, the diagram
// with its decompositions, or the whole hierarchy above and below it. The node-list sections
// stay project-wide; the table of contents ends each report. The diagram is borrowed.
class Qx3_Diagram_Reports : public Qx3_Report_Builder {
public:
    Qx3_Diagram_Reports(Qx3_Diagram& diagram, Qx_Text_Formatter& formatter, Qx_Job_Status& status,
                        std::uint32_t print_fields, std::uint32_t print_details,
                        std::uint8_t node_order);
    ~Qx3_Diagram_Reports() override;

    void write_model_sections() override;

protected:
    Qx3_Diagram& diagram() const { return diagram_; }
    bool is_flow() const;
    bool is_ostn() const;
    // The node-list sections when wanted and the diagram is a process flow.
    void write_flow_node_sections();
    // Whether the diagram's kind of sections is wanted.
    bool diagram_sections_wanted() const;

private:
    Qx3_Diagram& diagram_;
};

class Qx3_Decomp_Reports : public Qx3_Diagram_Reports {
public:
    using Qx3_Diagram_Reports::Qx3_Diagram_Reports;
    ~Qx3_Decomp_Reports() override;

    void write_model_sections() override;
};

class Qx3_Hierarchy_Reports : public Qx3_Diagram_Reports {
public:
    using Qx3_Diagram_Reports::Qx3_Diagram_Reports;
    ~Qx3_Hierarchy_Reports() override;

    void write_model_sections() override;
};
