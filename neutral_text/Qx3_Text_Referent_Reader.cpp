// Referent entries of the diagram blocks. A referent names the element it refers to by pool
// number (processes, objects, notes), element number (occurrences, junctions) or diagram
// number; a diagram not read yet is made under the name in parentheses. "Attached To" numbers
// wait until the diagram's block has ended, since they may name later elements.
#include "neutral_text/Qx3_Text_Referent_Reader.h"

#include "idef3/Qx3_Diagram.h"
#include "idef3/Qx3_Element_Visitor.h"
#include "idef3/Qx3_Junction.h"
#include "idef3/Qx3_Linkable.h"
#include "idef3/Qx3_OSTN.h"
#include "idef3/Qx3_Pool_Item.h"
#include "idef3/Qx3_Process_Flow.h"
#include "idef3/Qx3_Project.h"
#include "idef3/Qx3_Referent.h"
#include "idef3/Qx3_Uob_Use.h"
#include "model/Qx_Glossary.h"
#include "model/Qx_List.h"
#include "model/Qx_Ref.h"
#include "neutral_text/Qx3_Import_Context.h"
#include "neutral_text/Qx3_Text_Element_Numbers.h"
#include "neutral_text/Qx3_Text_Pool_Reader.h"
#include "neutral_text/Qx_Text_Source.h"

#include <cstdint>
#include <new>
#include <string>
#include <string_view>

namespace {

constexpr std::int32_t msg_bad_number = 17;
constexpr std::int32_t msg_no_referenced_element = 104;
constexpr std::int32_t msg_cannot_attach = 105;

// These repeat the values of "Goto" and "Call and Wait" in the word table of referent_type_value
// and must stay equal to them.
constexpr std::int32_t goto_referent = 1;
constexpr std::int32_t call_and_wait_referent = 2;

} // namespace

// An unknown word is reported and then treated as "Informational". Since both return 0, the
// message is the only sign of the difference.
std::int32_t Qx3_Text_Referent_Reader::referent_type_value() {
    struct Word {
        std::string_view word;
        std::int32_t value;
    };
    static constexpr Word words[] = {
        {"Informational", 0}, {"Goto", 1}, {"Call and Wait", 2}, {"Call and Continue", 3}};
    const std::string value = text_.value_after_colon(text_.current_line());
    for (const Word& word : words) {
        if (text_.starts_with(word.word, value)) {
            return word.value;
        }
    }
    text_.add_message(Qx_Text_Source::msg_bad_type, nullptr, Qx_Text_Source::text_severity);
    return 0;
}

void Qx3_Text_Referent_Reader::read_referent_list(Qx3_Diagram& diagram) {
    numbers_.read_element_list("Referent List", "Referent",
                               [&](std::int32_t number) { read_referent(diagram, number); });
}

// An entry is read in two passes over its lines, because create_referent needs the element and the
// type together. The first pass runs until both are known and keeps a locator met on the way;
// other keys in that stretch are passed over. The referent is then made, and read_referent_keys
// takes the rest of the entry.
void Qx3_Text_Referent_Reader::read_referent(Qx3_Diagram& diagram, std::int32_t number) {
    std::int32_t type = 0;
    bool have_type = false;
    bool have_element = false;
    std::string locator;
    Qx_Ref<Qx_Component> element;
    while (text_.next_line() && !text_.is_end_of("Referent")) {
        if (text_.starts_with("Locator")) {
            locator = text_.value_after_colon(text_.current_line());
        } else if (text_.starts_with("Type")) {
            type = referent_type_value();
            have_type = true;
        } else if (text_.starts_with("Referenced Element")) {
            element = find_referenced_element();
            have_element = true;
        }
        if (have_type && have_element) {
            break;
        }
    }
    // A referent cannot be made without its element, so the entry is given up here. A missing type
    // is milder: it is reported below and the referent is made with type 0, "Informational".
    if (!element) {
        text_.add_message(msg_no_referenced_element, nullptr, Qx_Text_Source::text_severity);
        return;
    }
    if (!have_type) {
        text_.add_message(Qx_Text_Source::msg_no_type, nullptr, Qx_Text_Source::text_severity);
    }
    // Only a Goto that names a process of the pool is redirected. One that names a
    // "Process-Occurrence" already has its target and goes through unchanged.
    if (auto* process = element_as<Qx3_UOB>(element.get()); type == goto_referent && process) {
        // A Goto leads to the process's occurrence in this diagram; without one it calls.
        Qx_Ref<Qx3_Uob_Use> target = goto_target_use(diagram, *process);
        if (target) {
            // The reference held by target is handed over to element, so the count is neither
            // raised nor lowered.
            element = Qx_Ref<Qx_Component>::adopt(target.take());
        } else {
            type = call_and_wait_referent;
        }
    }
    const Qx_Ref<Qx3_Referent> referent = cx_.project.create_referent(diagram, element.get(), type);
    if (!referent) {
        text_.add_message(Qx_Text_Source::msg_cannot_create, nullptr,
                          Qx_Text_Source::text_severity);
        return;
    }
    // From here on the entry's number leads to this referent, which is also how an "Attached To"
    // number is resolved once the diagram has ended.
    cx_.element_pairs.add(referent->id(), number);
    if (!locator.empty()) {
        Qx3_Text_Section::set_referent_locator(*referent, locator);
    }
    // If the first pass ran to the entry's end line, that line is still current. Reading keys then
    // would go on into the next entry.
    if (!text_.is_end_of("Referent")) {
        read_referent_keys(*referent);
    }
    referent->mark_imported();
}

// Gives the process's first occurrence in this diagram, or makes one if it has none. Example: a
// process used in diagrams 3 and 8, with a Goto in 8, gives the use whose diagram id is 8. A
// diagram that is not a process flow gives null, and read_referent then turns the Goto into "Call
// and Wait".
Qx_Ref<Qx3_Uob_Use> Qx3_Text_Referent_Reader::goto_target_use(Qx3_Diagram& diagram,
                                                              Qx3_UOB& process) {
    auto* found = element_as<Qx3_Process_Flow>(&diagram);
    if (found == nullptr) {
        return nullptr;
    }
    Qx3_Process_Flow& flow = *found;
    const auto uses = process.uob_uses();
    for (Qx3_Uob_Use* use : list_entries(*uses)) {
        if (use->diagram_id() == flow.id()) {
            // The list keeps its own reference to the use, so one more is added for the result to
            // own.
            use->add_reference();
            return Qx_Ref<Qx3_Uob_Use>::adopt(use);
        }
    }
    return cx_.project.create_uob_use(process, flow, true);
}

void Qx3_Text_Referent_Reader::read_referent_keys(Qx3_Referent& referent) {
    while (text_.next_line() && !text_.is_end_of("Referent")) {
        const std::string& line = text_.current_line();
        if (text_.starts_with("User Placement Column")) {
            referent.parse_user_column(text_.value_after_colon(line).c_str());
        } else if (text_.starts_with("User Placement Row")) {
            referent.parse_user_row(text_.value_after_colon(line).c_str());
        } else if (text_.starts_with("Glossary")) {
            text_.read_glossary_into(referent.description(), "Glossary");
        } else if (text_.starts_with("Attached To")) {
            // Only the numbers are stored here. A 0 means the line named no target, and the
            // referent stays unattached.
            if (const std::int32_t target = text_.number_after_hash(line); target != 0) {
                // Attached referents are taken in text order at the end of the block.
                if (auto* pending = new (std::nothrow) Qx_Import_XRef{referent.id(), target}) {
                    pending_attachments_.append(pending);
                }
            }
        } else if (text_.starts_with("Locator")) {
            Qx3_Text_Section::set_referent_locator(referent, text_.value_after_colon(line));
        } else if (text_.starts_with("Note List")) {
            pools_.read_element_note_list(referent);
        } else if (text_.starts_with("Property List")) {
            text_.read_property_list(referent);
        }
    }
}

// Call this once the diagram's elements have been numbered. For a referent with "Attached To #12",
// the stored 12 is turned into an id through element_pairs and the two are joined. A number that
// matches no element is skipped silently; only a refused attachment is reported.
void Qx3_Text_Referent_Reader::attach_pending_referents() {
    for (W_TNode<Qx_Import_XRef>* node = pending_attachments_.head(); node != nullptr;
         node = node->next) {
        const Qx_Import_XRef& pending = *node->item;
        const Qx_Ref<Qx3_Referent> referent = cx_.project.load_referent(pending.new_id);
        const std::uint32_t target_id = cx_.element_pairs.new_id_for(pending.old_number);
        if (!referent || target_id == 0) {
            continue;
        }
        const Qx_Ref<Qx_Component> target = cx_.project.load_component(target_id);
        if (target && !succeeded(referent->attach_to(*target))) {
            text_.add_message(msg_cannot_attach, nullptr, Qx_Text_Source::text_severity);
        }
    }
    // Emptied so that the next diagram does not attach these referents again.
    pending_attachments_.clear();
}

// The first word of the value decides which numbering applies, as the same number may stand for a
// process, an element and a diagram. Processes, objects, notes, occurrences and junctions must
// have been read already to be found. A null result for any reason makes read_referent report a
// missing element.
Qx_Ref<Qx_Component> Qx3_Text_Referent_Reader::find_referenced_element() {
    const std::string value = text_.value_after_colon(text_.current_line());
    const std::int32_t number =
        text_.number_in(value, Qx_Text_Source::first_number_follows_hash(value)
                                   ? Qx_Text_Source::Past_Range::none
                                   : Qx_Text_Source::Past_Range::largest);
    if (number == 0) {
        return nullptr;
    }
    // This has to be tested before "Process", which is also the start of "Process-Occurrence" and
    // would look the number up among the pool's processes.
    if (text_.starts_with("Process-Occurrence", value)) {
        return load_numbered_element(number, Qx3_Uob_Use::type_name);
    }
    if (text_.starts_with("Process", value)) {
        return text_.find_by_old_id(cx_.process_pairs, number);
    }
    if (text_.starts_with("Object", value)) {
        return text_.find_by_old_id(cx_.object_pairs, number);
    }
    if (text_.starts_with("Note", value)) {
        return text_.find_by_old_id(text_.pairs(Qx_Pool_Kind::note), number);
    }
    if (text_.starts_with("Junction", value)) {
        return load_numbered_element(number, Qx3_Junction::type_name);
    }
    if (text_.starts_with("OSTN", value)) {
        return find_or_make_diagram(number, true);
    }
    if (text_.starts_with("Scenario", value)) {
        return find_or_make_diagram(number, false);
    }
    return nullptr;
}

Qx_Ref<Qx3_Linkable> Qx3_Text_Referent_Reader::load_numbered_element(std::int32_t number,
                                                                     std::string_view class_name) {
    const std::uint32_t id = cx_.element_pairs.new_id_for(number);
    if (id == 0) {
        return nullptr;
    }
    Qx_Ref<Qx3_Linkable> element = cx_.project.load_linkable(id);
    // Elements of several kinds share element_pairs, so a number can lead to the wrong kind. A
    // "Junction" value whose number belongs to an occurrence gives null.
    return element && element->is_a(class_name) ? std::move(element) : nullptr;
}

Qx_Ref<Qx3_Diagram> Qx3_Text_Referent_Reader::find_or_make_diagram(std::int32_t number, bool ostn) {
    const std::string_view class_name = ostn ? Qx3_OSTN::type_name : Qx3_Process_Flow::type_name;
    if (const std::uint32_t id = cx_.diagram_pairs.new_id_for(number); id != 0) {
        Qx_Ref<Qx3_Diagram> known = cx_.project.load_diagram(id);
        // A number already paired with a diagram of the other kind is reported, not replaced:
        // "OSTN" with the number of a scenario gives null.
        if (!known || !known->is_a(class_name)) {
            text_.add_message(msg_bad_number, nullptr, Qx_Text_Source::text_severity);
            return nullptr;
        }
        return known;
    }
    // A diagram whose block comes later: made now, filled by its block.
    const std::string name = text_.name_in_parentheses(text_.current_line());
    Qx_Ref<Qx3_Diagram> made = nullptr;
    if (ostn) {
        made = cx_.project.create_ostn(name.c_str());
    } else {
        made = cx_.project.create_process_flow(name.c_str());
    }
    // The pair makes a second referent with the same number find this diagram instead of making
    // another.
    if (made != nullptr) {
        cx_.diagram_pairs.add(made->id(), number);
    }
    return made;
}
