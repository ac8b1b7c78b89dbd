/*
 * Supplies the body of a report that has just one section: the base builder is given the project,
 * formatter and print options, and build_body passes the borrowed list and a fixed title to the
 * inherited write_item_section.
 */
#include "reports/Qx3_Pool_Reports.h"

#include "model/Qx_List.h"

namespace {

constexpr std::string_view selected_items_title = "Selected Pool Items";

} // namespace

Qx3_Pool_Reports::Qx3_Pool_Reports(Qx3_Project& project, Qx_Text_Formatter& formatter,
                                   Qx_Job_Status& status, const Qx_List& items,
                                   std::uint32_t print_fields, std::uint32_t print_details,
                                   std::uint8_t node_order)
    : Qx3_Report_Builder(project, formatter, status, print_fields, print_details, node_order),
      items_(items) {}

Qx3_Pool_Reports::~Qx3_Pool_Reports() = default;

void Qx3_Pool_Reports::build_body() {
    write_item_section(items_, selected_items_title);
}
