/*
 * Turns components and stored codes into report wording, stamps the date, and drives a caller's
 * writer over the rows of an outline. The text functions keep no state. The walk looks up the
 * process record of each component row, hands both to the writer and then refreshes the job's
 * counts, so a writer deals with one row at a time.
 */
#include "costing/rollup/ABC_Report_Text.h"

#include "costing/Qx3_Process_Data.h"
#include "idef3/Qx3_Element_Visitor.h"
#include "idef3/Qx3_Pool_Item.h"
#include "idef3/Qx3_Uob_Use.h"
#include "model/Qx_Indented_Node.h"
#include "model/Qx_Job_Status.h"
#include "model/Qx_Ref.h"
#include "platform/common/Local_Time.h"

#include <ctime>

bool abc_is_process_use(const Qx_Component& component) {
    return component.class_name() == Qx3_Uob_Use::type_name;
}

std::string abc_element_heading(Qx_Component& component) {
    auto* use = abc_is_process_use(component) ? element_as<Qx3_Uob_Use>(&component) : nullptr;
    if (use == nullptr) {
        return "[" + component.kind_text() + "]  " + component.name_text();
    }
    const Qx_Ref<Qx3_UOB> process = use->uob();
    if (!process) {
        return {};
    }
    return process->name_text() + "  [" + std::to_string(process->uob_number()) + "." +
           std::to_string(use->number()) + "]";
}

const char* abc_activity_word(std::int32_t code) {
    switch (code) {
    case Qx3_Process_Data::primary:
        return "Primary";
    case Qx3_Process_Data::secondary:
        return "Secondary";
    default:
        return "Unknown";
    }
}

const char* abc_value_word(std::int32_t code) {
    switch (code) {
    case Qx3_Process_Data::value_adding:
        return "Value-Adding";
    case Qx3_Process_Data::non_value_adding:
        return "Non-Value-Adding";
    default:
        return "Unknown";
    }
}

const char* abc_discretion_word(std::int32_t code) {
    switch (code) {
    case Qx3_Process_Data::discretionary:
        return "Discretionary";
    case Qx3_Process_Data::non_discretionary:
        return "Non-Discretionary";
    default:
        return "Unknown";
    }
}

ABC_Report_Date abc_local_date() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (!local_time_of(now, local)) {
        // The struct's defaults stand in when the conversion fails, giving 1/1/1970.
        return {};
    }
    // tm counts months from 0 and years from 1900: tm_mon 4 and tm_year 99 become month 5 and year
    // 1999.
    return {local.tm_mon + 1, local.tm_mday, local.tm_year + 1900};
}

// line_count is a reference, so when write raises the caller's counter the new value is shown
// after that same row. The abort flag is read before each row, so a stop falls between rows.
void abc_walk_records(const Qx_Indented_Node_List& list, Qx_Job_Status& status,
                      const int& line_count,
                      const std::function<void(Qx_Component&, const Qx3_Process_Data&)>& write) {
    Qx_Visible_Node_Iterator rows(list);
    while (status.abort == 0) {
        Qx_Indented_Node* node = rows.next_item();
        if (node == nullptr) {
            return;
        }
        if (Qx_Component* component = node->component()) {
            const auto record = read_process_abc_data_of(component);
            if (record) {
                write(*component, *record);
            }
        }
        status.set_counts(line_count, 0);
    }
}
