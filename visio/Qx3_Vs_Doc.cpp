/*
 * Grows the page list, which may invalidate references answered earlier.
 */
#include "visio/Qx3_Vs_Doc.h"

Qx3_Vs_Diagram& Qx3_Vs_Doc::add_page() {
    Qx3_Vs_Diagram& page = diagrams.emplace_back();
    page_count = static_cast<std::int32_t>(diagrams.size());
    return page;
}
