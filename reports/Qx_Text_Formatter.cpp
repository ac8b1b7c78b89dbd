/*
 * Supplies what back ends share: a stored tab width, and defaults that write nothing and refuse
 * every graphics kind unless overridden.
 */
#include "reports/Qx_Text_Formatter.h"

Qx_Text_Formatter::~Qx_Text_Formatter() = default;

void Qx_Text_Formatter::set_tab_width(float inches) {
    // An override must call this, as RTF_Text_Formatter does, or tab_width() keeps the old value.
    tab_width_ = inches;
}

void Qx_Text_Formatter::write_raw(const char* /*text*/, bool /*end_line*/) {}

bool Qx_Text_Formatter::supports_graphics(int /*kind*/, Qx_Component* /*component*/) {
    return false;
}

void Qx_Text_Formatter::insert_graphics(int /*kind*/, Qx_Component* /*component*/,
                                        std::string_view /*toc_text*/, int /*toc_level*/) {}

void Qx_Text_Formatter::set_page_diagram(Qx3_Diagram* /*diagram*/) {}

void Qx_Text_Formatter::set_page_project(Qx_Project* /*project*/) {}
