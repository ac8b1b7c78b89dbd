#pragma once

#include "reports/Qx3_Report_Builder.h"

class Qx_List;

// A report of the pool items the user selected, in the list's order: one item section titled
// "Selected Pool Items", nothing else.
class Qx3_Pool_Reports : public Qx3_Report_Builder {
public:
    // items is borrowed and outlives the report.
    Qx3_Pool_Reports(Qx3_Project& project, Qx_Text_Formatter& formatter, Qx_Job_Status& status,
                     const Qx_List& items, std::uint32_t print_fields, std::uint32_t print_details,
                     std::uint8_t node_order);
    ~Qx3_Pool_Reports() override;

    void build_body() override;

private:
    const Qx_List& items_;
};
