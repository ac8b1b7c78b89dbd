#pragma once

#include "database/Qx_ODBC_Tables.h"
#include "model/Qx_Ref.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

class Qx3_Diagram;
class Qx3_Import_Context;
class Qx3_ODBC_Display_Reader;
class Qx3_Referent;
class Qx3_UOB;
class Qx3_Uob_Use;
class Qx_Component;
class Qx_Job_Status;

// The referents of a stored IDEF3 project: those placed in the scenarios and in the OSTNs,
// each with its type, the element it refers to and its details, and afterwards the element
// each one is attached to, once every element of the project stands.
class Qx3_ODBC_Referent_Reader {
public:
    Qx3_ODBC_Referent_Reader(Qx_ODBC_Tables& tables, Qx3_Import_Context& cx,
                             Qx_Job_Status& job_status, Qx3_ODBC_Display_Reader& display)
        : tables_(tables), cx_(cx), job_status_(job_status), display_(display) {}

    void read_scenario_referents();
    void read_ostn_referents();
    // The attachments in the scenarios, then in the OSTNs.
    void read_referent_attachments();
    // 0 Informational, 1 Goto, 2 Call and Wait, 3 Call and Continue.
    std::int32_t referent_type(std::int32_t key);
    // The type of a Ref_Type text; Informational and message 7 for an unknown one.
    std::int32_t referent_type_from_text(std::string_view text);

private:
    using Where = Qx_ODBC_Tables::Where;

    void make_referent(Qx3_Diagram& diagram, std::int32_t key);
    // The element the referent points at, held for the caller, or null.
    Qx_Ref<Qx_Component> find_referenced_element(std::int32_t key);
    // A use of process in diagram (found or made), held for the caller; null when diagram is
    // no process flow or no use can be had.
    Qx_Ref<Qx3_Uob_Use> find_or_make_uob_use(Qx3_Diagram& diagram, Qx3_UOB& process);
    void read_referent_details(Qx3_Referent& referent, std::int32_t key);
    void attach_scenario_referents();
    void attach_ostn_referents();
    void attach_referent(Qx3_Referent& referent, std::int32_t key);
    Qx_Ref<Qx_Component> find_attached_uob_use(std::int32_t key);
    Qx_Ref<Qx_Component> find_attached_link(std::int32_t key);
    Qx_Ref<Qx_Component> find_attached_junction(std::int32_t key);
    Qx_Ref<Qx_Component> find_attached_transition_arc(std::int32_t key);
    // The referents of one placement table; attaching runs the attachment pass instead.
    void read_referent_table(bool scenarios, bool attaching);
    // The one row of a per-referent table for the key: its cell at column as a key; 0 when
    // there is not exactly one row.
    std::int32_t single_row_key(std::string_view table, const Where& where, std::size_t column);
    // The element one attachment table names for the referent key, when it is of the kind
    // type_name, or empty.
    Qx_Ref<Qx_Component> find_attached(std::string_view table, std::string_view key_column,
                                       std::int32_t key, std::string_view type_name);

    Qx_ODBC_Tables& tables_;
    Qx3_Import_Context& cx_;
    Qx_Job_Status& job_status_;
    Qx3_ODBC_Display_Reader& display_;
};
