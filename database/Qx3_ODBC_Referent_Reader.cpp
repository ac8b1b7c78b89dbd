// The IDEF3 database reader: referents of process flows and OSTNs, and, once every link
// exists, their attachments to process uses, links, junctions and transition arcs.
#include "database/Qx3_ODBC_Referent_Reader.h"

#include "Odbcstre/ODBC_Result.h"
#include "database/Qx3_ODBC_Display_Reader.h"
#include "database/Qx_ODBC_Tables.h"
#include "idef3/Qx3_Diagram.h"
#include "idef3/Qx3_Element_Visitor.h"
#include "idef3/Qx3_Junction.h"
#include "idef3/Qx3_Link.h"
#include "idef3/Qx3_OSTN.h"
#include "idef3/Qx3_Pool_Item.h"
#include "idef3/Qx3_Process_Flow.h"
#include "idef3/Qx3_Project.h"
#include "idef3/Qx3_Referent.h"
#include "idef3/Qx3_Uob_Use.h"
#include "model/Qx_Job_Status.h"
#include "model/Qx_List.h"
#include "model/Qx_Ref.h"
#include "neutral_text/Qx3_Import_Context.h"

#include <array>
#include <set>

namespace {

using Pool_Kind = Qx_ODBC_Tables::Pool_Kind;

// Message numbers passed to add_message. Number 15 serves both passes: a placement row whose
// diagram is unknown or of the wrong type, and an attachment whose referent was not made.
constexpr int kBadType = 7;
constexpr int kNoSuchItem = 15;
constexpr int kKeyMissingOrDoubled = 17;
constexpr int kNoReferencedElement = 104;
constexpr int kCannotAttach = 105;

// These two must equal the numbers given to "Goto" and "Call and Wait" in kReferentWords, because
// make_referent compares and assigns them directly.
constexpr std::int32_t kGoto = 1;
constexpr std::int32_t kCallAndWait = 2;

// Placement tables: the referent's key and its diagram's key.
constexpr std::size_t kPlacedReferent = 0;
// Columns count from 0, so 3 is the fourth column of the table.
constexpr std::size_t kPlacedDiagram = 3;
// Referenced_Kalvex_Element: the element pointed at.
constexpr std::size_t kReferencedKey = 0;
// Referent: the type word.
constexpr std::size_t kReferentType = 3;
// The four attachment tables: the element attached to.
constexpr std::size_t kAttachedKey = 3;

// Holds what differs between the scenario and OSTN placement tables, so that one method can read
// both.
struct Placement_Table {
    std::string_view table;
    std::string_view name_column;
    std::string_view version_column;
    std::string_view diagram_type;
};

// The diagram type is checked against the diagram found, so a row of this table that leads to an
// OSTN is reported instead of placing a referent there.
constexpr Placement_Table kScenarioPlacement{"Ref_In_Scenario", "PFD_Project_Name",
                                             "PFD_Project_Version", Qx3_Process_Flow::type_name};
constexpr Placement_Table kOstnPlacement{"Ref_In_OSTN", "OSTN_Project_Name", "OSTN_Project_Version",
                                         Qx3_OSTN::type_name};

struct Referent_Word {
    std::string_view word;
    std::int32_t type;
};

// Tried in this order.
constexpr std::array<Referent_Word, 4> kReferentWords{{
    {"Informational", 0},
    {"Goto", 1},
    {"Call and Wait", 2},
    {"Call and Continue", 3},
}};

} // namespace

// ---------------------------------------------------------------------------------------
// Placing referents

void Qx3_ODBC_Referent_Reader::read_scenario_referents() {
    // The placing pass looks diagrams up by their stored keys, so they have to be read before it.
    // The same holds for the elements referents point at, which are searched for while a referent
    // is made.
    job_status_.set_operation("Referent List");
    read_referent_table(true, false);
}

void Qx3_ODBC_Referent_Reader::read_ostn_referents() {
    job_status_.set_operation("Referent List");
    read_referent_table(false, false);
}

// Needs the element pairs that the placing passes fill, and those of the process uses, links,
// junctions and transition arcs to attach to.
void Qx3_ODBC_Referent_Reader::read_referent_attachments() {
    attach_scenario_referents();
    attach_ostn_referents();
}

void Qx3_ODBC_Referent_Reader::attach_scenario_referents() {
    read_referent_table(true, true);
}

void Qx3_ODBC_Referent_Reader::attach_ostn_referents() {
    read_referent_table(false, true);
}

// Both passes walk the same placement rows. With attaching false a row makes a referent in its
// diagram; with attaching true it looks up the referent made earlier by key and the diagram key is
// not used.
void Qx3_ODBC_Referent_Reader::read_referent_table(bool scenarios, bool attaching) {
    const Placement_Table& placement = scenarios ? kScenarioPlacement : kOstnPlacement;
    tables_.show_counts();
    // No key column is named here, unlike in the single-element look-ups below, so the rows cover
    // the whole project version.
    auto result = tables_.select_rows(
        placement.table, {placement.name_column, placement.version_column, {}, 0, {}, {}});
    if (!result) {
        return;
    }
    // A referent named by two placement rows is made once (message 17) and attached once.
    std::set<std::int32_t> attached;
    for (std::size_t row = 0; row < result->row_count() && !tables_.read_stopped(); ++row) {
        const auto referent_text =
            tables_.cell_text(*result, placement.table, row, kPlacedReferent);
        const auto diagram_text = tables_.cell_text(*result, placement.table, row, kPlacedDiagram);
        // A cell that cannot be read ends the whole table, not just this row.
        if (!referent_text || !diagram_text) {
            return;
        }
        const std::int32_t key = key_from_text(*referent_text);
        // insert reports false in second for a key already seen. With keys 40, 41, 40 the third
        // row is counted as a record and passed over without a message.
        if (attaching && !attached.insert(key).second) {
            tables_.next_record();
            continue;
        }
        if (attaching) {
            // Key 0 means no key and is never looked up; id 0 likewise means nothing was found.
            const std::uint32_t id = key != 0 ? cx_.element_pairs.new_id_for(key) : 0;
            const Qx_Ref<Qx_Component> referent =
                id != 0 ? cx_.project.load_component(id) : nullptr;
            // The pointer borrows from referent above, which keeps the element alive during the
            // attachment.
            if (auto* found = element_as<Qx3_Referent>(referent.get())) {
                attach_referent(*found, key);
            } else {
                tables_.add_message(kNoSuchItem, nullptr, 1);
            }
            tables_.next_record();
            continue;
        }
        const std::uint32_t id = cx_.diagram_pairs.new_id_for(key_from_text(*diagram_text));
        const Qx_Ref<Qx_Component> diagram = id != 0 ? cx_.project.load_component(id) : nullptr;
        auto* placed_in = element_as<Qx3_Diagram>(diagram.get());
        // Checked before the key, so a row with both a bad diagram and a bad key gives one
        // message, number 15.
        if (placed_in == nullptr || !placed_in->is_a(placement.diagram_type)) {
            tables_.add_message(kNoSuchItem, nullptr, 1);
        } else if (key == 0 || cx_.element_pairs.contains(key)) {
            tables_.add_message(kKeyMissingOrDoubled, nullptr, 1);
        } else {
            make_referent(*placed_in, key);
        }
        tables_.next_record();
    }
}

// Destination and type are settled before the referent is created, because creating it takes both.
void Qx3_ODBC_Referent_Reader::make_referent(Qx3_Diagram& diagram, std::int32_t key) {
    Qx_Ref<Qx_Component> referenced = find_referenced_element(key);
    std::int32_t type = referent_type(key);
    // The referent still comes in, pointing at nothing, so its box, its links and its
    // attachment are not lost with its destination.
    if (!referenced) {
        tables_.add_message(kNoReferencedElement, nullptr, 1);
    } else if (auto* process = element_as<Qx3_UOB>(referenced.get()); type == kGoto && process) {
        // A Goto leads to a place in this flow: the process's use here, made when missing.
        if (Qx_Ref<Qx_Component> use = find_or_make_uob_use(diagram, *process)) {
            // From here the referent points at the use instead of the process. The assignment
            // drops this method's hold on the process, which is not needed any more.
            referenced = std::move(use);
        } else {
            // No use can be had, for example in an OSTN, so the referent keeps pointing at the
            // process itself and a type 1 becomes 2.
            type = kCallAndWait;
        }
    }
    const Qx_Ref<Qx3_Referent> referent =
        cx_.project.create_referent(diagram, referenced.get(), type);
    // Without a referent no pair is added, so unless a later row makes it, the attaching pass
    // reports this key with message 15.
    if (!referent) {
        return;
    }
    // This pair is what lets the attaching pass find the referent and the placing pass refuse a
    // doubled key.
    cx_.element_pairs.add(referent->id(), key);
    read_referent_details(*referent, key);
    referent->mark_imported();
}

// Reads one key from a table expected to hold a single matching row. No row, several rows or an
// unreadable cell all give 0, which callers take as absent, so an ambiguous reference is dropped
// rather than guessed.
std::int32_t Qx3_ODBC_Referent_Reader::single_row_key(std::string_view table, const Where& where,
                                                      std::size_t column) {
    tables_.next_record();
    const auto result = tables_.select_rows(table, where);
    if (!result || result->row_count() != 1) {
        return 0;
    }
    const auto text = tables_.cell_text(*result, table, 0, column);
    return text ? key_from_text(*text) : 0;
}

Qx_Ref<Qx_Component> Qx3_ODBC_Referent_Reader::find_referenced_element(std::int32_t key) {
    const std::int32_t element_key = single_row_key(
        "Referenced_Kalvex_Element",
        {"ref_to_Project_Name", "ref_to_Project_Version", "ref_to_Qx_Comp_Hex", key, {}, {}},
        kReferencedKey);
    if (element_key == 0) {
        return nullptr;
    }
    // States and facts come last: a referent of an OSTN may point at a state.
    const std::array<const Qx_Import_Pair_List*, 7> lists{&cx_.element_pairs,
                                                          &cx_.diagram_pairs,
                                                          &cx_.process_pairs,
                                                          &cx_.object_pairs,
                                                          &tables_.pairs(Pool_Kind::note),
                                                          &cx_.state_pairs,
                                                          &cx_.fact_pairs};
    // The first list that knows the key decides. If its component then fails to load, the result
    // is empty and the later lists are not tried.
    for (const Qx_Import_Pair_List* list : lists) {
        if (const std::uint32_t id = list->new_id_for(element_key); id != 0) {
            return cx_.project.load_component(id);
        }
    }
    return nullptr;
}

std::int32_t Qx3_ODBC_Referent_Reader::referent_type_from_text(std::string_view text) {
    for (const Referent_Word& word : kReferentWords) {
        // The text has to begin with the word: "Call and Wait" fails against the first two
        // entries, matches the third and gives 2.
        if (Qx_ODBC_Tables::starts_with_keyword(word.word, text)) {
            return word.type;
        }
    }
    tables_.add_message(kBadType, nullptr, 1);
    // An unknown word is reported, but the referent still comes in, as type 0, the number of
    // "Informational".
    return 0;
}

std::int32_t Qx3_ODBC_Referent_Reader::referent_type(std::int32_t key) {
    constexpr std::string_view table = "Referent";
    tables_.next_record();
    const auto result = tables_.select_rows(
        table, {"Project_Name", "Project_Version", "Qx_Component_Hexaity", key, {}, {}});
    // A missing or doubled row quietly gives type 0; message 7 is kept for a text that matches no
    // word.
    if (!result || result->row_count() != 1) {
        return 0;
    }
    const auto text = tables_.cell_text(*result, table, 0, kReferentType);
    return text ? referent_type_from_text(*text) : 0;
}

Qx_Ref<Qx3_Uob_Use> Qx3_ODBC_Referent_Reader::find_or_make_uob_use(Qx3_Diagram& diagram,
                                                                   Qx3_UOB& process) {
    // Uses are made in process flows alone. For another diagram the empty result makes the caller
    // fall back to type 2.
    auto* flow = element_as<Qx3_Process_Flow>(&diagram);
    if (flow == nullptr) {
        return nullptr;
    }
    const auto uses = process.uob_uses();
    for (Qx3_Uob_Use* use : list_entries(*uses)) {
        // The first use of the process in this diagram is taken, so several Gotos to one process
        // in a flow share a use instead of making one each.
        if (use->diagram_id() == diagram.id()) {
            // The list yields plain pointers and adopt takes over a reference already counted.
            // Without this call the returned holder would later release a reference nobody had
            // added.
            use->add_reference();
            return Qx_Ref<Qx3_Uob_Use>::adopt(use);
        }
    }
    return cx_.project.create_uob_use(process, *flow, true);
}

void Qx3_ODBC_Referent_Reader::read_referent_details(Qx3_Referent& referent, std::int32_t key) {
    tables_.read_component_details(referent, key);
    display_.read_linkable_display_record(referent, key);
    display_.read_attached_files(referent, key);
}

// ---------------------------------------------------------------------------------------
// Attaching referents

void Qx3_ODBC_Referent_Reader::attach_referent(Qx3_Referent& referent, std::int32_t key) {
    using Finder = Qx_Ref<Qx_Component> (Qx3_ODBC_Referent_Reader::*)(std::int32_t);
    // The order is the order of search: process use, link, junction, transition arc. A referent is
    // attached to one element at most, so a referent with rows in two of these tables follows the
    // earlier one.
    static constexpr std::array<Finder, 4> kFinders{
        &Qx3_ODBC_Referent_Reader::find_attached_uob_use,
        &Qx3_ODBC_Referent_Reader::find_attached_link,
        &Qx3_ODBC_Referent_Reader::find_attached_junction,
        &Qx3_ODBC_Referent_Reader::find_attached_transition_arc,
    };
    for (const Finder finder : kFinders) {
        const Qx_Ref<Qx_Component> element = (this->*finder)(key);
        // Each finder runs its own select, so the stop is tested before its answer is used, and an
        // empty answer after a stop does not lead on to the next table.
        if (tables_.read_stopped()) {
            return;
        }
        if (!element) {
            continue;
        }
        // A refused attachment is reported and ends the search; the remaining tables are not tried
        // in its place.
        if (!succeeded(referent.attach_to(*element))) {
            tables_.add_message(kCannotAttach, nullptr, 1);
        }
        return;
    }
}

Qx_Ref<Qx_Component> Qx3_ODBC_Referent_Reader::find_attached(std::string_view table,
                                                             std::string_view key_column,
                                                             std::int32_t key,
                                                             std::string_view type_name) {
    // The referent's key selects the row, and the fourth column gives the stored key of the
    // element it is attached to.
    const std::int32_t element_key = single_row_key(
        table, {"Attch_RefProject_Name", "Attch_RefProject_Version", key_column, key, {}, {}},
        kAttachedKey);
    const std::uint32_t id = element_key != 0 ? cx_.element_pairs.new_id_for(element_key) : 0;
    Qx_Ref<Qx_Component> element = id != 0 ? cx_.project.load_component(id) : nullptr;
    // An element of another type counts as not found, which sends attach_referent on to the next
    // table. The explicit move is needed because a conditional expression would otherwise copy the
    // reference.
    return element && element->is_a(type_name) ? std::move(element) : nullptr;
}

Qx_Ref<Qx_Component> Qx3_ODBC_Referent_Reader::find_attached_uob_use(std::int32_t key) {
    // This table names its key column differently from the other three, which is why the column is
    // a parameter of find_attached.
    return find_attached("Ref_atch_to_Process_Use", "Attch_RefQx_Comp_Hex", key,
                         Qx3_Uob_Use::type_name);
}

Qx_Ref<Qx_Component> Qx3_ODBC_Referent_Reader::find_attached_link(std::int32_t key) {
    return find_attached("Ref_atch_to_Link", "Attch_RefQx_Component_Hexaity", key,
                         Qx3_Link::type_name);
}

Qx_Ref<Qx_Component> Qx3_ODBC_Referent_Reader::find_attached_junction(std::int32_t key) {
    return find_attached("Ref_atch_to_Junction", "Attch_RefQx_Component_Hexaity", key,
                         Qx3_Junction::type_name);
}

// Tried last; when this also finds nothing, the referent stays unattached and no message is added.
Qx_Ref<Qx_Component> Qx3_ODBC_Referent_Reader::find_attached_transition_arc(std::int32_t key) {
    return find_attached("Ref_atch_to_Transition_Arc", "Attch_RefQx_Component_Hexaity", key,
                         Qx3_Transition_Arc::type_name);
}
