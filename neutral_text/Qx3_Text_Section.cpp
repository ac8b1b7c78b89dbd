/*
 * Takes a number out of a text line, and pairs each of three element setters with the
 * mark_imported call that goes with it.
 */
#include "neutral_text/Qx3_Text_Section.h"

#include "idef3/Qx3_Junction.h"
#include "idef3/Qx3_Link.h"
#include "idef3/Qx3_Project.h"
#include "idef3/Qx3_Referent.h"
#include "neutral_text/Qx_Text_Source.h"

#include <cstdint>

std::int32_t Qx3_Text_Section::number_after_first_blank(Qx_Text_Source& text,
                                                        std::string_view line) {
    const std::size_t blank = line.find_first_of(" \t");
    // Just one blank is dropped: of "ID:  3" the source gets " 3", with the second blank still
    // there. A line without a blank gives 0.
    return blank == std::string_view::npos ? 0 : text.leading_number(line.substr(blank + 1));
}

void Qx3_Text_Section::set_referent_locator(Qx3_Referent& referent, const std::string& locator) {
    referent.set_locator(locator);
    referent.mark_imported();
}

void Qx3_Text_Section::set_junction_number(Qx3_Junction& junction, std::int32_t number) {
    junction.set_number(number);
    junction.mark_imported();
}

void Qx3_Text_Section::set_link_number(Qx3_Link& link, std::int32_t number) {
    link.set_number(number);
    link.mark_imported();
}
