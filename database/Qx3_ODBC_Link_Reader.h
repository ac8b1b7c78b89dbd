#pragma once

#include "model/Qx_Ref.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

class ODBC_Result;
class Qx3_Diagram;
class Qx3_Import_Context;
class Qx3_Link;
enum class Qx3_Link_Type : std::int32_t;
class Qx3_Linkable;
class Qx3_ODBC_Display_Reader;
class Qx_Job_Status;
class Qx_ODBC_Tables;

// The links of the scenarios and the transition arcs of the OSTNs of a stored IDEF3 project:
// each row joins two elements of this import by their keys under the model's link rules.
class Qx3_ODBC_Link_Reader {
public:
    Qx3_ODBC_Link_Reader(Qx_ODBC_Tables& tables, Qx3_Import_Context& cx, Qx_Job_Status& job_status,
                         Qx3_ODBC_Display_Reader& display)
        : tables_(tables), cx_(cx), job_status_(job_status), display_(display) {}

    void read_links();
    // Joins origin to destination under the model's link rules and decorates the new link;
    // the link, or empty (message 108 or 12).
    Qx_Ref<Qx3_Link> make_link(Qx3_Diagram& diagram, Qx3_Linkable& origin,
                               Qx3_Linkable& destination, std::int32_t key,
                               std::string_view type_text);
    // 1 Precedence, 2 Relational, 3 Object Flow; Precedence and message 7 otherwise.
    Qx3_Link_Type link_type_from_text(std::string_view text);
    // An element of this import by its key, held for the caller; null for key 0 or none.
    Qx_Ref<Qx3_Linkable> linkable_for_key(std::int32_t key);

private:
    void read_link_row(const ODBC_Result& result, std::size_t row);

    Qx_ODBC_Tables& tables_;
    Qx3_Import_Context& cx_;
    Qx_Job_Status& job_status_;
    Qx3_ODBC_Display_Reader& display_;
};
