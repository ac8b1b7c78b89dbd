#pragma once

#include "visio/Qx3_Vs_Diagram.h"

#include <cstdint>
#include <vector>

// One drawing read by a Visio import: its name as the drawing program reports it (at most 100
// characters) and one diagram record per page, in page order. page_count always equals the
// number of records in diagrams; the import command owns the record for the whole job.
struct Qx3_Vs_Doc {
    std::int32_t page_count = 0;
    Qx3_Vs_Name document_name{};
    std::vector<Qx3_Vs_Diagram> diagrams;

    // Appends an empty page record and answers it.
    Qx3_Vs_Diagram& add_page();
};
