// The element entries of diagram reports: element lists (a full entry per element) and
// contents lists (one line per element).
#include "reports/Qx3_Report_Builder.h"

#include "idef3/Qx3_Elab.h"
#include "idef3/Qx3_Element_Switch.h"
#include "idef3/Qx3_Junction.h"
#include "idef3/Qx3_Link.h"
#include "idef3/Qx3_Object_Use.h"
#include "idef3/Qx3_Pool_Item.h"
#include "idef3/Qx3_Project.h"
#include "idef3/Qx3_Referent.h"
#include "idef3/Qx3_State_Use.h"
#include "idef3/Qx3_Uob_Use.h"
#include "model/Qx_Glossary.h"
#include "model/Qx_List.h"
#include "model/Qx_Property_Use.h"
#include "model/Qx_Ref.h"
#include "model/Qx_Selection_Info.h"
#include "model/Qx_Virtual_Property.h"
#include "reports/Qx_Text_Formatter.h"

#include <algorithm>
#include <vector>

namespace {

constexpr std::string_view two_blanks = "  ";
constexpr std::string_view three_blanks = "   ";
constexpr std::string_view four_blanks = "    ";
// The value block's label is an empty text: its line reads ":" alone.
constexpr std::string_view value_label;

// Forms the bracketed number pair that ends UOB and state headings and their contents lines: item
// 3, use 2 gives "[3.2]".
std::string occurrence(std::int32_t item_number, std::int32_t use_number) {
    return "[" + std::to_string(item_number) + "." + std::to_string(use_number) + "]";
}

} // namespace

// Takes over the list, sorts it in place by name and frees it on return. A null or empty list
// returns before the page break and heading, so an empty section leaves no trace in the report.
// The heading is optional: with a null pointer there is no heading and no table of contents entry,
// and the style goes unused.
void Qx3_Report_Builder::write_element_list(std::unique_ptr<Qx_List> list, const char* heading,
                                            int level, const Qx_Text_Style* style) {
    update_progress();
    if (list == nullptr || list->count() == 0) {
        return;
    }
    Qx_Text_Formatter& out = formatter();
    // Breaking only from a page that has content keeps a blank page from appearing when the caller
    // has just started a new one.
    if (!out.is_page_empty()) {
        out.new_page();
    }
    if (heading != nullptr) {
        if (style != nullptr) {
            out.use_style(*style);
        } else {
            out.use_section_heading_style();
        }
        out.add_toc_entry(heading, 1, true);
    }
    list->sort_by_name();
    for (W_TNode<Qx_Component>* node = list->nodes().head(); node != nullptr; node = node->next) {
        Qx_Component& element = *node->item;
        // The entry writers switch styles as they go, so style, indent and character format are
        // set again for each element instead of being carried over from the previous entry.
        out.use_body_style();
        out.set_indents_in_tabs(level + 1, 0, 0);
        out.use_character_format(item_name_style());
        // Hands the element to the entry writer for its kind. Five kinds have a handler here; an
        // object use has none, and gets its text in contents lists through write_object_use_line.
        on_element_kind(
            element, [this](Qx3_Uob_Use& use) { write_uob_use_entry(use); },
            [this](Qx3_State_Use& use) { write_state_use_entry(use); },
            [this](Qx3_Junction& junction) { write_junction_entry(junction); },
            [this](Qx3_Referent& referent) { write_referent_entry(referent); },
            [this](Qx3_Link& link) { write_link_entry(link); });
        // The blank line separates entries, so the last one gets none: three elements give two
        // blank lines.
        if (node->next != nullptr) {
            out.write_blank_line();
        }
    }
}

// Joins data from two objects. Name, number, creator, description, notes and sources come from the
// UOB, while the use supplies its own number, dates, attachments, IDEF0 reference and elaboration.
// Two uses of one UOB therefore repeat the former and differ in the latter.
void Qx3_Report_Builder::write_uob_use_entry(Qx3_Uob_Use& use) {
    update_progress();
    const Qx_Ref<Qx3_UOB> uob = use.uob();
    // Without its UOB the entry has neither name nor number for a heading, so it ends before a
    // page is started or a table of contents entry is made.
    if (!uob) {
        return;
    }
    Qx_Text_Formatter& out = formatter();
    const std::string heading =
        uob->name() + std::string(two_blanks) + occurrence(uob->uob_number(), use.number());
    if (!out.is_page_empty()) {
        out.new_page();
    }
    out.use_section_heading_style();
    // Entered at level 2, below the level 1 that write_element_list uses for the list heading.
    out.add_toc_entry(heading, 2, true);
    if ((print_details() & detail_creator) != 0) {
        write_label_line(report_text::creator, uob->creator(), 0);
    }
    if ((print_details() & detail_dates) != 0) {
        write_stamp_line(report_text::date_created, use.created(), 0);
        write_stamp_line(report_text::last_modified, use.modified_stamp(), 0);
    }
    if ((print_details() & detail_attachments) != 0) {
        write_attachments(use.attachment_lines(true), 0);
    }
    if ((print_details() & detail_dates) != 0) {
        write_label_line(
            report_text::idef0_ref,
            use.idef0_ref().empty() ? report_text::none : std::string_view(use.idef0_ref()), 0);
    }
    if ((print_details() & detail_description) != 0) {
        write_glossary_block(uob->find_description(), report_text::description, 0, nullptr);
    }
    // Either bit is enough to make the call; the notes and sources belong to the UOB and not to
    // this use of it.
    if ((print_fields() & (field_attached_notes | field_attached_sources)) != 0) {
        write_notes_and_sources(*uob, 0);
    }
    if ((print_details() & detail_elaboration) != 0) {
        write_elaboration(use.elaboration(), 0);
    }
    if ((print_details() & detail_simulation) != 0) {
        write_use_sim_info(use);
    }
}

// Follows the same pattern as the UOB use: shared facts come from the state, dates and attachments
// from the use. There is no elaboration or simulation part here, and the constraints at the end
// depend on no print flag.
void Qx3_Report_Builder::write_state_use_entry(Qx3_State_Use& use) {
    update_progress();
    const Qx_Ref<Qx3_State> state = use.state();
    if (!state) {
        return;
    }
    Qx_Text_Formatter& out = formatter();
    const std::string heading =
        state->name() + std::string(two_blanks) + occurrence(state->state_number(), use.number());
    if (!out.is_page_empty()) {
        out.new_page();
    }
    out.use_section_heading_style();
    out.add_toc_entry(heading, 2, true);
    if ((print_details() & detail_creator) != 0) {
        write_label_line(report_text::creator, state->creator(), 0);
    }
    if ((print_details() & detail_dates) != 0) {
        write_stamp_line(report_text::date_created, use.created(), 0);
        write_stamp_line(report_text::last_modified, use.modified_stamp(), 0);
    }
    if ((print_details() & detail_attachments) != 0) {
        write_attachments(use.attachment_lines(true), 0);
    }
    if ((print_details() & detail_description) != 0) {
        write_glossary_block(state->find_description(), report_text::description, 0, nullptr);
    }
    if ((print_fields() & (field_attached_notes | field_attached_sources)) != 0) {
        write_notes_and_sources(*state, 0);
    }
    write_state_constraints(*state);
}

// Unlike UOB and state entries, a junction starts no page and makes no table of contents entry, so
// several can share a page. Its heading line reads number label, colon, two blanks, then the fan
// text in brackets.
void Qx3_Report_Builder::write_junction_entry(Qx3_Junction& junction) {
    update_progress();
    Qx_Text_Formatter& out = formatter();
    out.use_sub_title_style();
    out.write_text(junction.number_label() + ":" + std::string(two_blanks) + "[" +
                       junction.fan_text() + "]",
                   true);
    // The heading left the sub-title style active. The body style is set first and bold added on
    // top of it for the type line.
    out.use_body_style();
    out.use_bold();
    out.write_text(std::string(report_text::type) + ":" + std::string(two_blanks) +
                       junction.type_text(),
                   true);
    if ((print_details() & detail_attachments) != 0) {
        write_attachments(junction.attachment_lines(true), 0);
    }
    if ((print_details() & detail_description) != 0) {
        write_glossary_block(junction.find_description(), report_text::description, 1, nullptr);
    }
    if ((print_fields() & field_attached_notes) != 0) {
        write_related_list(junction.notes(), report_text::notes, 1, nullptr);
    }
    if ((print_details() & detail_elaboration) != 0) {
        write_elaboration(junction.elaboration(), 1);
    }
    if ((print_details() & detail_simulation) != 0) {
        write_junction_sim_info(junction);
    }
}

void Qx3_Report_Builder::write_referent_entry(Qx3_Referent& referent) {
    update_progress();
    Qx_Text_Formatter& out = formatter();
    out.use_sub_title_style();
    out.write_text(referent.type_name_text() + ":", true);
    out.use_body_style();
    out.use_plain();
    // The type name stands on a line of its own, and the referent's name goes below it, one tab in
    // and in plain text.
    out.set_indents_in_tabs(1, 0, 0);
    out.write_text(referent.name_text(), true);
    if ((print_details() & detail_description) != 0) {
        write_glossary_block(referent.find_description(), report_text::description, 1, nullptr);
    }
    if ((print_fields() & field_attached_notes) != 0) {
        write_related_list(referent.notes(), report_text::notes, 1, nullptr);
    }
    if ((print_details() & detail_attachments) != 0) {
        write_attachments(referent.attachment_lines(true), 0);
    }
}

void Qx3_Report_Builder::write_link_entry(Qx3_Link& link) {
    update_progress();
    Qx_Text_Formatter& out = formatter();
    out.use_sub_title_style();
    // The false keeps the line open, so the number label and the ends label written next share one
    // heading line.
    out.write_text(link.number_label() + ":" + std::string(two_blanks), false);
    out.write_text(link.ends_label(), true);
    if ((print_details() & detail_description) != 0) {
        write_glossary_block(link.get_or_create_glossary(), report_text::description, 1, nullptr);
    }
    if ((print_details() & detail_elaboration) != 0) {
        write_elaboration(link.elaboration(), 1);
    }
}

// --- contents lists

void Qx3_Report_Builder::write_contents_list(std::unique_ptr<Qx_List> list,
                                             std::string_view heading, int level,
                                             const Qx_Text_Style* style) {
    update_progress();
    if (list == nullptr || list->count() == 0) {
        return;
    }
    Qx_Text_Formatter& out = formatter();
    // The page check comes before the heading is styled and written, so that the heading moves to
    // the new page together with what follows it.
    if (out.needs_page_break(0, 1, 3)) {
        out.new_page();
    }
    if (style != nullptr) {
        out.use_style(*style);
    } else {
        out.use_sub_title_style();
    }
    out.set_indents_in_tabs(level, 0, 0);
    out.write_text(heading, true);
    list->sort_by_name();
    for (W_TNode<Qx_Component>* node = list->nodes().head(); node != nullptr; node = node->next) {
        out.use_body_style();
        // Lines sit one tab deeper than the heading. Style and indent are set per element because
        // an object use changes both while it is written.
        out.set_indents_in_tabs(level + 1, 0, 0);
        write_contents_line(*node->item, level);
    }
}

// The last piece of each line ends with a newline character of its own, and the line end
// follows it.
void Qx3_Report_Builder::write_contents_line(Qx_Component& element, int level) {
    Qx_Text_Formatter& out = formatter();
    // Object uses are taken out first because the dispatch below has no handler for them. They
    // also set their own styles and may add a property block, so they return before the plain
    // format is applied.
    if (auto* object_use = element_as<Qx3_Object_Use>(&element)) {
        write_object_use_line(object_use, level + 1, true);
        return;
    }
    out.use_plain();
    on_element_kind(
        element,
        [&out](const Qx3_Uob_Use& use) {
            const Qx_Ref<Qx3_UOB> uob = use.uob();
            // A use whose UOB cannot be reached gets no line at all, not even an empty one.
            if (!uob) {
                return;
            }
            out.write_text(uob->name(), false);
            out.write_text(four_blanks, false);
            out.write_text(occurrence(uob->uob_number(), use.number()) + "\n", true);
        },
        [&out](const Qx3_State_Use& use) {
            const Qx_Ref<Qx3_State> state = use.state();
            if (!state) {
                return;
            }
            out.write_text(state->name(), false);
            out.write_text(four_blanks, false);
            out.write_text(occurrence(state->state_number(), use.number()) + "\n", true);
        },
        [&out](const Qx3_Junction& junction) {
            out.write_text(junction.number_label(), false);
            out.write_text(four_blanks, false);
            out.write_text("[" + junction.fan_text() + "]\n", true);
        },
        [&out](const Qx3_Referent& referent) {
            out.write_text(report_text::referent_word, false);
            out.write_text(four_blanks, false);
            out.write_text(referent.name_text() + "\n", true);
        },
        [&out](const Qx3_Link& link) {
            // Only links of this class show a number label before their ends; for other links the
            // line consists of the ends label alone.
            if (is_element<Qx3_PF_Link>(&link)) {
                out.write_text(link.number_label(), false);
                out.write_text(four_blanks, false);
            }
            out.write_text(link.ends_label() + "\n", true);
        });
}

// Writes the object's name and description, then the properties if both the caller and the
// elaboration flag ask for them. A null use writes nothing. When the object itself cannot be
// reached, the name part is skipped, but the properties and the closing blank line still follow.
void Qx3_Report_Builder::write_object_use_line(Qx3_Object_Use* use, int level,
                                               bool with_properties) {
    update_progress();
    if (use == nullptr) {
        return;
    }
    Qx_Text_Formatter& out = formatter();
    if (const Qx_Ref<Qx3_Object> object = use->object()) {
        out.use_body_style();
        out.use_character_format(item_name_style());
        out.set_indents_in_tabs(level, 0, 0);
        out.write_text(object->name() + ":" + std::string(two_blanks), false);
        out.use_plain();
        if (const Qx_Ref<Qx_Glossary> description = object->find_description()) {
            out.write_text(description->text(), true);
        }
    }
    if (with_properties && (print_details() & detail_elaboration) != 0) {
        write_object_use_properties(*use, level);
    }
    out.write_blank_line();
}

// Levels build up along the calls. From a contents list at level 0, the object line is at 1, the
// properties heading at 2, property names and block labels at 3, and the block texts at 4.
void Qx3_Report_Builder::write_object_use_properties(Qx3_Object_Use& use, int level) {
    update_progress();
    const std::unique_ptr<Qx_TList<Qx_Property_Use>> uses = use.property_uses();
    std::vector<Qx_Property_Use*> shown;
    for (W_TNode<Qx_Component>* node = uses->nodes().head(); node != nullptr; node = node->next) {
        auto* property_use = element_as<Qx_Property_Use>(node->item);
        // Properties whose name begins with '@' are left out; one with an empty name is kept. The
        // empty test must come first, because front() on an empty string is undefined.
        if (property_use != nullptr &&
            (property_use->name().empty() || property_use->name().front() != '@')) {
            shown.push_back(property_use);
        }
    }
    // Tested after filtering, so a use with nothing but '@' properties gets no bare heading.
    if (shown.empty()) {
        return;
    }
    Qx_Text_Formatter& out = formatter();
    if (out.needs_page_break(0, 1, 3)) {
        out.new_page();
    }
    out.use_body_style();
    out.use_bold();
    out.set_indents_in_tabs(level + 1, 0, 0);
    out.write_text(report_text::properties, true);
    update_progress();
    const auto block = [&](std::string_view label, const std::string& text) {
        // The text's line count is capped at glossary_lines_limit, so a very long text does not
        // ask for more room than that before a page break is decided.
        const int lines = std::min(out.count_text_lines(text), glossary_lines_limit);
        if (out.needs_page_break(0, 1, lines)) {
            out.new_page();
        }
        out.use_body_style();
        out.set_indents_in_tabs(level + 2, 0, 0);
        out.write_text(label, false);
        out.use_plain();
        out.write_text(":", true);
        out.use_body_style();
        out.set_indents_in_tabs(level + 3, 0, 0);
        out.write_text(text, true);
    };
    for (std::size_t i = 0; i < shown.size(); ++i) {
        Qx_Property_Use& property_use = *shown[i];
        out.use_body_style();
        out.set_indents_in_tabs(level + 2, 0, 0);
        out.use_character_format(item_name_style());
        out.write_text(property_use.name(), false);
        if (const std::unique_ptr<Qx_Virtual_Property> fields =
                property_use.to_virtual_property()) {
            out.use_plain();
            // Completes the line that the property name began: name "Cost" with type "Real" reads
            // "Cost:   Real". The value and description blocks follow below it.
            out.write_text(":" + std::string(three_blanks) + fields->type(), true);
            block(value_label, fields->value());
            block(report_text::description, fields->description());
        }
        // Separates properties without a trailing blank line. Adding to i, rather than subtracting
        // from the unsigned size, also keeps the comparison free of wraparound.
        if (i + 1 < shown.size()) {
            out.write_blank_line();
        }
    }
}
