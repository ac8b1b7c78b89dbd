// The IDEF3 database reader: process uses, state uses and junctions, with the decompositions
// that the uses take.
#include "database/Qx3_ODBC_Import_Qx3.h"

#include "Odbcstre/ODBC_Result.h"
#include "idef3/Qx3_Element_Visitor.h"
#include "idef3/Qx3_Junction.h"
#include "idef3/Qx3_OSTN.h"
#include "idef3/Qx3_Pool_Item.h"
#include "idef3/Qx3_Process_Flow.h"
#include "idef3/Qx3_Project.h"
#include "idef3/Qx3_State_Use.h"
#include "idef3/Qx3_Uob_Use.h"
#include "model/Qx_Job_Status.h"
#include "model/Qx_Ref.h"
#include "model/Qx_Stored_Code.h"
#include "neutral_text/Qx3_Import_Info.h"

#include <array>
#include <limits>

namespace {

// Message numbers for add_message. The first reports junction words that fit no known value, the
// second a row without a key of its own, and the third a row whose process, state or diagram
// cannot be resolved.
constexpr int kBadType = 7;
constexpr int kKeyMissing = 13;
constexpr int kNoSuchItem = 15;

constexpr std::string_view kProcessUseTable = "Process_Use";
constexpr std::string_view kStateUseTable = "Object_State_Use";
constexpr std::string_view kJunctionTable = "Junction";
// Each row of these two tables ties a parent use to a diagram that decomposes it: process flows in
// the first, OSTNs in the second.
constexpr std::string_view kChildFlowTable = "Child_PFD";
constexpr std::string_view kChildOstnTable = "OSTN_Child_Diagram";

// Process_Use columns: the use, its process, its flow.
namespace use_col {
// Positions count from 0. The row reader asks for flow + 1 = 9 cells, which covers indexes 0 to 8,
// so a new column placed after flow must also raise that count.
constexpr std::size_t key = 2;
constexpr std::size_t process = 5;
constexpr std::size_t flow = 8;
} // namespace use_col

// Object_State_Use columns: the state use, its state, its OSTN.
namespace state_use_col {
// Here ostn is the highest index, and the row reader asks for ostn + 1 = 7 cells.
constexpr std::size_t key = 0;
constexpr std::size_t state = 3;
constexpr std::size_t ostn = 6;
} // namespace state_use_col

// Junction columns.
namespace junction_col {
// Here flow is the highest index, and the row reader asks for flow + 1 = 10 cells.
constexpr std::size_t fan = 1;
constexpr std::size_t plug = 2;
constexpr std::size_t logic = 3;
constexpr std::size_t synch = 5;
constexpr std::size_t key = 6;
constexpr std::size_t flow = 9;
} // namespace junction_col

// The decomposing diagram's key in Child_PFD and OSTN_Child_Diagram.
constexpr std::size_t kChildKey = 1;

// One accepted pair of logic and synchronisation words with the junction type it stands for. Both
// words must fit, except where synch is empty.
struct Junction_Word {
    std::string_view logic;
    std::string_view synch; // empty: any synchronisation text
    Qx3_Junction_Type type;
};

// Tried in this order; the first that fits names the type.
constexpr std::array<Junction_Word, 5> kJunctionWords{{
    {"AND", "ASYNCHRONOUS", Qx3_Junction_Type::async_and},
    {"OR", "ASYNCHRONOUS", Qx3_Junction_Type::async_or},
    {"AND", "SYNCHRONOUS", Qx3_Junction_Type::sync_and},
    {"OR", "SYNCHRONOUS", Qx3_Junction_Type::sync_or},
    {"XOR", "", Qx3_Junction_Type::exclusive_or},
}};

} // namespace

// ---------------------------------------------------------------------------------------
// Process uses

void Qx3_ODBC_Import_Qx3::read_process_uses() {
    // Each row finds its flow through diagram_pairs, so the diagrams must be imported and paired
    // before this runs. Otherwise the rows end in a kNoSuchItem message and no use is made.
    job_status_.set_operation("Process Occurrence List");
    show_counts();
    auto result =
        select_rows(kProcessUseTable, {"is_Project_Name", "is_Project_Ver", {}, 0, {}, {}});
    if (!result) {
        return;
    }
    // A stop is honoured between rows, so a use that has been started is not abandoned by this
    // loop.
    for (std::size_t row = 0; row < result->row_count() && !read_stopped(); ++row) {
        read_process_use_row(*result, row);
    }
}

// Resolves the process and the flow named by the row, creates the use that joins them, then reads
// the details stored under the use's key. The checks run in a fixed order and report one problem
// at most: a row with an unknown flow and a key of 0 gives only kNoSuchItem.
void Qx3_ODBC_Import_Qx3::read_process_use_row(const ODBC_Result& result, std::size_t row) {
    const auto cells = row_texts(result, kProcessUseTable, row, use_col::flow + 1);
    if (!cells) {
        return;
    }
    const std::int32_t process_key = key_from_text((*cells)[use_col::process]);
    const Qx_Ref<Qx_Pool_Item> item =
        process_key != 0 ? find_component_by_key(process_pairs, process_key) : nullptr;
    // The row holds the flow's key from the database; the pair list translates it to the id the
    // diagram received in this project, with 0 meaning no match.
    const std::uint32_t flow_id =
        new_id_for_key(diagram_pairs, key_from_text((*cells)[use_col::flow]));
    const Qx_Ref<Qx_Component> diagram = flow_id != 0 ? project3_.load_component(flow_id) : nullptr;
    // The casts also check the kind. diagram_pairs holds OSTNs as well as process flows, so a key
    // that leads to an OSTN leaves flow null. The references above keep both components held while
    // these raw pointers are in use.
    auto* process = element_as<Qx3_UOB>(item.get());
    auto* flow = element_as<Qx3_Process_Flow>(diagram.get());
    if (process == nullptr || flow == nullptr) {
        add_message(kNoSuchItem, nullptr, 1);
    } else if (const std::int32_t key = key_from_text((*cells)[use_col::key]); key == 0) {
        // A use without its own key could never be found by a link or a referent.
        add_message(kKeyMissing, nullptr, 1);
    } else if (const Qx_Ref<Qx3_Uob_Use> use = project3_.create_uob_use(*process, *flow, false)) {
        // The use's own property rows follow; a copy of the process's would add property
        // uses the stored use did not have.
        read_process_use_details(*use, key);
    }
    // Reached whether the use was created or the row was reported.
    next_record();
}

// Fills a newly created use from the rows stored under its database key. The pairing comes first
// and makes the use findable by that key: read_elaborations, for one, looks in element_pairs for
// the owner of an elaboration.
void Qx3_ODBC_Import_Qx3::read_process_use_details(Qx3_Uob_Use& use, std::int32_t key) {
    add_import_xref(element_pairs, use.id(), key);
    read_component_details(use, key);
    read_linkable_display_record(use, key);
    read_attached_files(use, key);
    read_process_use_decompositions(use, key);
    // When merging by combination, the use keeps the number it got at creation and the stored one
    // is not even read. In other modes a stored number replaces it, but only if positive; 0 or
    // less leaves the created number.
    if (info3_.merge_mode != Qx_Import_Info::merge_combine) {
        // The process's use counter stays where the creation left it.
        if (const int number = read_element_id(key); number > 0) {
            use.set_number(number);
        }
    }
    project3_.mark_modified(&use);
}

// Links the use to the flows that decompose it. The link is set on the child flow, so several rows
// can each give a different flow this same parent. A diagram that has no pair yields id 0 and is
// passed over without a message, so the diagrams must be paired beforehand.
void Qx3_ODBC_Import_Qx3::read_process_use_decompositions(Qx3_Uob_Use& use, std::int32_t key) {
    auto result = select_rows(kChildFlowTable, {"is_a_Project_Name",
                                                "parent_Project_Version",
                                                "parent_Qx_Component_Hexaity",
                                                key,
                                                {},
                                                {}});
    if (!result) {
        return;
    }
    // Unlike the loop over the uses, this one does not ask read_stopped, so a stop requested
    // meanwhile takes effect once the caller moves to its next row.
    for (std::size_t row = 0; row < result->row_count(); ++row) {
        const auto text = cell_text(*result, kChildFlowTable, row, kChildKey);
        if (!text) {
            return;
        }
        const std::uint32_t id = new_id_for_key(diagram_pairs, key_from_text(*text));
        const Qx_Ref<Qx_Component> diagram = id != 0 ? project3_.load_component(id) : nullptr;
        // An OSTN named here cannot decompose a process use: the row is passed over.
        if (auto* flow = element_as<Qx3_Process_Flow>(diagram.get())) {
            flow->set_parent_uob_use(&use);
        }
    }
}

// ---------------------------------------------------------------------------------------
// State uses

void Qx3_ODBC_Import_Qx3::read_state_uses() {
    // Works like the process uses, with states and OSTNs in place of processes and flows, and
    // likewise depends on the diagrams being paired already.
    job_status_.set_operation("State Occurrence List");
    show_counts();
    auto result = select_rows(kStateUseTable, {"Project_Name", "Project_Version", {}, 0, {}, {}});
    if (!result) {
        return;
    }
    for (std::size_t row = 0; row < result->row_count() && !read_stopped(); ++row) {
        read_state_use_row(*result, row);
    }
}

// Creates a state use from the state and the OSTN that the row names. Both must resolve before the
// use's own key is looked at, so an unresolved item is reported ahead of a missing key.
void Qx3_ODBC_Import_Qx3::read_state_use_row(const ODBC_Result& result, std::size_t row) {
    const auto cells = row_texts(result, kStateUseTable, row, state_use_col::ostn + 1);
    if (!cells) {
        return;
    }
    const std::int32_t state_key = key_from_text((*cells)[state_use_col::state]);
    const Qx_Ref<Qx_Pool_Item> item =
        state_key != 0 ? find_component_by_key(state_pairs, state_key) : nullptr;
    const std::uint32_t ostn_id =
        new_id_for_key(diagram_pairs, key_from_text((*cells)[state_use_col::ostn]));
    const Qx_Ref<Qx_Component> diagram = ostn_id != 0 ? project3_.load_component(ostn_id) : nullptr;
    // A null result covers a key of 0, a key without a match and a component of the wrong kind,
    // such as a process flow where an OSTN is expected. All of them end in the same message.
    auto* state = element_as<Qx3_State>(item.get());
    auto* ostn = element_as<Qx3_OSTN>(diagram.get());
    if (state == nullptr || ostn == nullptr) {
        add_message(kNoSuchItem, nullptr, 1);
    } else if (const std::int32_t key = key_from_text((*cells)[state_use_col::key]); key == 0) {
        // Without a key the use could not be paired, and its detail rows could not be selected.
        add_message(kKeyMissing, nullptr, 1);
    } else if (const Qx_Ref<Qx3_State_Use> use = project3_.create_state_use(*state, *ostn, false)) {
        read_state_use_details(*use, key);
    }
    next_record();
}

// Shorter than the process use version: no linkable display record is read and no stored number is
// applied, so a state use keeps the number it has from creation.
void Qx3_ODBC_Import_Qx3::read_state_use_details(Qx3_State_Use& use, std::int32_t key) {
    add_import_xref(element_pairs, use.id(), key);
    read_component_details(use, key);
    read_attached_files(use, key);
    read_state_use_decompositions(use, key);
    project3_.mark_modified(&use);
}

// The counterpart of read_process_use_decompositions for state uses: rows are selected by the
// parent's stored key, and the parent is set on each OSTN they name.
void Qx3_ODBC_Import_Qx3::read_state_use_decompositions(Qx3_State_Use& use, std::int32_t key) {
    auto result =
        select_rows(kChildOstnTable,
                    {"OS_UseProject_Name", "OS_UseProject_Ver", "OS_UseQx_Comp_Hex", key, {}, {}});
    if (!result) {
        return;
    }
    for (std::size_t row = 0; row < result->row_count(); ++row) {
        const auto text = cell_text(*result, kChildOstnTable, row, kChildKey);
        if (!text) {
            return;
        }
        const std::uint32_t id = new_id_for_key(diagram_pairs, key_from_text(*text));
        const Qx_Ref<Qx_Component> diagram = id != 0 ? project3_.load_component(id) : nullptr;
        // A process flow named here cannot decompose a state use: the row is passed over.
        if (auto* ostn = element_as<Qx3_OSTN>(diagram.get())) {
            ostn->set_parent_state_use(&use);
        }
    }
}

// ---------------------------------------------------------------------------------------
// Junctions

Qx3_Junction_Fan Qx3_ODBC_Import_Qx3::fan_from_text(std::string_view text) {
    // Unknown text does not reject the junction. It falls through both tests, adds a message and
    // is taken as a fan out: "Fan In" gives fan_in, "Fan Out" gives fan_out, and "Sideways" gives
    // fan_out with a kBadType message.
    if (starts_with_keyword("Fan In", text)) {
        return Qx3_Junction::fan_in;
    }
    if (!starts_with_keyword("Fan Out", text)) {
        add_message(kBadType, nullptr, 1);
    }
    return Qx3_Junction::fan_out;
}

// Scans the word table for the first entry that fits both texts. For "OR" with "SYNCHRONOUS", the
// first and third entries fail on the logic word, the second on the synchronisation word, and the
// fourth gives sync_or. "XOR" reaches the last entry, whose empty synch accepts whatever the
// second text holds.
Qx3_Junction_Type Qx3_ODBC_Import_Qx3::junction_type_from_text(std::string_view logic,
                                                               std::string_view synch) {
    for (const Junction_Word& word : kJunctionWords) {
        if (starts_with_keyword(word.logic, logic) &&
            (word.synch.empty() || starts_with_keyword(word.synch, synch))) {
            return word.type;
        }
    }
    // No entry fits, so the problem is reported and a default is returned; the caller can still
    // create the junction.
    add_message(kBadType, nullptr, 1);
    return Qx3_Junction_Type::async_and;
}

void Qx3_ODBC_Import_Qx3::read_junctions() {
    job_status_.set_operation("Junction List");
    show_counts();
    auto result = select_rows(kJunctionTable, {"Project_Name", "Project_Version", {}, 0, {}, {}});
    if (!result) {
        return;
    }
    for (std::size_t row = 0; row < result->row_count() && !read_stopped(); ++row) {
        read_junction_row(*result, row);
    }
}

// A junction belongs to a flow but has no pool item behind it, so only the flow has to be
// resolved. The flow is checked before the junction's own key, as with the uses.
void Qx3_ODBC_Import_Qx3::read_junction_row(const ODBC_Result& result, std::size_t row) {
    const auto cells = row_texts(result, kJunctionTable, row, junction_col::flow + 1);
    if (!cells) {
        return;
    }
    const std::uint32_t flow_id =
        new_id_for_key(diagram_pairs, key_from_text((*cells)[junction_col::flow]));
    const Qx_Ref<Qx_Component> diagram = flow_id != 0 ? project3_.load_component(flow_id) : nullptr;
    auto* flow = element_as<Qx3_Process_Flow>(diagram.get());
    const std::int32_t key = key_from_text((*cells)[junction_col::key]);
    if (flow == nullptr) {
        add_message(kNoSuchItem, nullptr, 1);
    } else if (key == 0) {
        // Paired with key 0, a junction would answer every link end that names nothing.
        add_message(kKeyMissing, nullptr, 1);
    } else {
        // The words are decoded only once the flow and key have passed, because decoding can add
        // messages of its own. A rejected row therefore reports its one reason and no kBadType
        // besides.
        const Qx3_Junction_Fan fan = fan_from_text((*cells)[junction_col::fan]);
        const Qx3_Junction_Type type =
            junction_type_from_text((*cells)[junction_col::logic], (*cells)[junction_col::synch]);
        if (const Qx_Ref<Qx3_Junction> junction = project3_.create_junction(*flow, fan, type)) {
            // The plug column holds a number as text, which is turned into an integer and then
            // into the matching Qx3_Plug_Mode.
            junction->set_plug_decomposition(
                of_stored_code<Qx3_Plug_Mode>(display_number((*cells)[junction_col::plug])));
            // The pairing needs the new junction's id, so it can only follow creation. It lets
            // later reads, such as that of the elaborations, find the junction by its stored key.
            add_import_xref(element_pairs, junction->id(), key);
            read_component_details(*junction, key);
            read_linkable_display_record(*junction, key);
            read_attached_files(*junction, key);
            project3_.mark_modified(junction.get());
        }
    }
    next_record();
}
