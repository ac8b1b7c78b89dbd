// Scenario diagrams and OSTNs of a stored IDEF3 project, then the process uses, state uses and
// junctions placed in them, with the decompositions that the uses take.
#include "database/Qx3_ODBC_Diagram_Reader.h"

#include "Odbcstre/ODBC_Result.h"
#include "database/Qx3_ODBC_Display_Reader.h"
#include "database/Qx_ODBC_Tables.h"
#include "idef3/Qx3_Diagram.h"
#include "idef3/Qx3_Element_Visitor.h"
#include "idef3/Qx3_Junction.h"
#include "idef3/Qx3_Link.h"
#include "idef3/Qx3_Linkable.h"
#include "idef3/Qx3_OSTN.h"
#include "idef3/Qx3_Pool_Item.h"
#include "idef3/Qx3_Process_Flow.h"
#include "idef3/Qx3_Project.h"
#include "idef3/Qx3_State_Use.h"
#include "idef3/Qx3_Uob_Use.h"
#include "model/Qx_Display_Base.h"
#include "model/Qx_Job_Status.h"
#include "model/Qx_Property_Mixin.h"
#include "model/Qx_Ref.h"
#include "model/Qx_Stored_Code.h"
#include "model/Qx_Text_Utils.h"
#include "model/W_TList.h"
#include "neutral_text/Qx3_Import_Context.h"
#include "neutral_text/Qx3_Import_Info.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

namespace {

constexpr int kCannotCreate = 12;
constexpr int kKeyMissing = 13;
constexpr int kNoSuchItem = 15;

constexpr std::string_view kScenarioTable = "Scenario_Diagram";
constexpr std::string_view kElementTable = "Kalvex_Element";
constexpr std::size_t kElementCreator = 4;
constexpr std::size_t kElementLabel = 5;
constexpr std::string_view kOstnTable = "OSTN_Diagram";

// Scenario_Diagram columns.
namespace scen {
constexpr std::size_t name = 1;
constexpr std::size_t decomposition_type = 2;
constexpr std::size_t context = 3;
constexpr std::size_t purpose = 4;
constexpr std::size_t review = 5;
constexpr std::size_t revision = 6;
constexpr std::size_t viewpoint = 7;
constexpr std::size_t parent = 8;
constexpr std::size_t key = 11;
} // namespace scen

// OSTN_Diagram columns.
namespace ostn_col {
constexpr std::size_t context = 1;
constexpr std::size_t purpose = 2;
constexpr std::size_t review = 3;
constexpr std::size_t revision = 4;
constexpr std::size_t viewpoint = 5;
constexpr std::size_t key = 9;
} // namespace ostn_col

std::uint32_t revision_of(std::string_view text) {
    return static_cast<std::uint32_t>(
        cell_number(text, 0, std::numeric_limits<std::uint32_t>::max()).value_or(0));
}

// The view of a decomposition by the export's word; nothing for a word that names none.
std::optional<std::uint32_t> decomposition_view(std::string_view word) {
    if (word == "Not_A_Decomp") {
        return 0U;
    }
    if (word == "Role View") {
        return 1U;
    }
    if (word == "Objective View") {
        return 2U;
    }
    return std::nullopt;
}

constexpr int kBadType = 7;

constexpr std::string_view kProcessUseTable = "Process_Use";
constexpr std::string_view kStateUseTable = "Object_State_Use";
constexpr std::string_view kJunctionTable = "Junction";
constexpr std::string_view kChildFlowTable = "Child_PFD";
constexpr std::string_view kChildOstnTable = "OSTN_Child_Diagram";

// Process_Use columns: the use, its process, its flow.
namespace use_col {
constexpr std::size_t key = 2;
constexpr std::size_t process = 5;
constexpr std::size_t flow = 8;
} // namespace use_col

// Object_State_Use columns: the state use, its state, its OSTN.
namespace state_use_col {
constexpr std::size_t key = 0;
constexpr std::size_t state = 3;
constexpr std::size_t ostn = 6;
} // namespace state_use_col

// Junction columns.
namespace junction_col {
constexpr std::size_t fan = 1;
constexpr std::size_t plug = 2;
constexpr std::size_t logic = 3;
constexpr std::size_t synch = 5;
constexpr std::size_t key = 6;
constexpr std::size_t flow = 9;
} // namespace junction_col

// The decomposing diagram's key in Child_PFD and OSTN_Child_Diagram.
constexpr std::size_t kChildKey = 1;

// Where one row stands among the rows of its table when the elements are made: the stored
// project's own number, where the number decides, then the stored key.
using Row_Rank = std::pair<std::int64_t, std::int64_t>;

// The rows' positions sorted by rank, equal ranks in result order. The database gives the
// rows of a table in an order of its own; the stored numbers and keys keep the order in which
// the stored project made its elements: its ids only grow, a diagram lists its elements
// newest first and a counter numbers them as they are made. Made in this order, the elements
// come back in their lists' order and, where a counter numbers them, under their numbers.
template <class Rank>
std::vector<std::size_t> rows_in_made_order(const ODBC_Result& result, Rank rank) {
    std::vector<std::pair<Row_Rank, std::size_t>> ranked;
    ranked.reserve(result.row_count());
    for (std::size_t row = 0; row < result.row_count(); ++row) {
        ranked.emplace_back(rank(row), row);
    }
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::size_t> rows;
    rows.reserve(ranked.size());
    for (const auto& entry : ranked) {
        rows.push_back(entry.second);
    }
    return rows;
}

// A stored key as a rank; a row without a key (message 13 when it is read) goes last.
std::int64_t key_rank(const ODBC_Result& result, std::size_t row, std::size_t column) {
    const auto cell = result.value_at(row, column);
    const std::int32_t key = cell ? key_from_text(*cell) : 0;
    return key != 0 ? key : std::numeric_limits<std::int64_t>::max();
}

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
// Diagrams

void Qx3_ODBC_Diagram_Reader::read_scenario_diagrams() {
    job_status_.set_operation("Scenario List");
    tables_.show_counts();
    auto result = tables_.select_rows(kScenarioTable, {"Proj_Name", "Proj_Ver", {}, 0, {}, {}});
    if (!result) {
        return;
    }
    // Stop takes effect between the driver's steps: the rows of a step are all read.
    for (std::size_t row = 0; row < result->row_count() && !tables_.read_stopped(); ++row) {
        read_scenario_row(*result, row);
    }
}

Qx_Ref<Qx3_Process_Flow> Qx3_ODBC_Diagram_Reader::new_flow_for_key(std::int32_t key) {
    if (const std::uint32_t id = cx_.diagram_pairs.new_id_for(key);
        id != 0 && cx_.project.load_process_flow(id)) {
        return {};
    }
    Qx_Ref<Qx3_Process_Flow> flow = cx_.project.create_process_flow(nullptr);
    if (!flow) {
        tables_.add_message(kCannotCreate, nullptr, 1);
        return {};
    }
    cx_.diagram_pairs.add(flow->id(), key);
    return flow;
}

void Qx3_ODBC_Diagram_Reader::read_scenario_row(const ODBC_Result& result, std::size_t row) {
    const auto cells = tables_.row_texts(result, kScenarioTable, row, scen::key + 1);
    if (!cells) {
        return;
    }
    const std::int32_t key = key_from_text((*cells)[scen::key]);
    if (key == 0) {
        tables_.add_message(kKeyMissing, nullptr, 1);
        return;
    }
    const auto flow = new_flow_for_key(key);
    if (!flow) {
        return;
    }
    apply_diagram_name(*flow, (*cells)[scen::name]);
    flow->set_revision_number(revision_of((*cells)[scen::revision]));
    flow->set_review_status(Qx_ODBC_Tables::status_code_from_text((*cells)[scen::review]));
    tables_.set_glossary_text(flow->obtain_context(), (*cells)[scen::context]);
    tables_.set_glossary_text(flow->obtain_purpose(), (*cells)[scen::purpose]);
    tables_.set_glossary_text(flow->obtain_viewpoint(), (*cells)[scen::viewpoint]);
    display_.read_swim_lanes(*flow, key);
    display_.read_vert_swim_lanes(*flow, key);
    tables_.read_notes(*flow, key);
    tables_.read_sources(*flow, key);
    read_flow_texts(*flow, key);
    // A decomposition waits for its Child_PFD row to bind it to its process use. The view
    // comes back from the word the export wrote; a top-level flow without one has none.
    const auto view = decomposition_view((*cells)[scen::decomposition_type]);
    if (key_from_text((*cells)[scen::parent]) == 0) {
        flow->set_parent_uob_use(nullptr);
        flow->set_view(view.value_or(0));
    } else if (view) {
        flow->set_view(*view);
    }
    flow->mark_imported();
}

void Qx3_ODBC_Diagram_Reader::read_flow_texts(Qx3_Process_Flow& flow, std::int32_t key) {
    const auto result = tables_.select_rows(
        kElementTable, {"Project_Name", "Project_Version", "Qx_Component_Hexaity", key, {}, {}});
    if (result && result->row_count() == 1) {
        const auto creator = tables_.cell_text(*result, kElementTable, 0, kElementCreator);
        const auto label = tables_.cell_text(*result, kElementTable, 0, kElementLabel);
        if (!creator || !label) {
            return;
        }
        flow.set_creator(creator->c_str());
        flow.set_label(label->c_str());
    }
    tables_.read_description_plain(flow, key);
    tables_.read_element_properties(flow, key);
    display_.read_attached_files(flow, key);
}

void Qx3_ODBC_Diagram_Reader::read_ostns() {
    job_status_.set_operation("OSTN List");
    tables_.show_counts();
    auto result = tables_.select_rows(kOstnTable, {"Proj_Name", "Proj_Ver", {}, 0, {}, {}});
    if (!result) {
        return;
    }
    for (std::size_t row = 0; row < result->row_count() && !tables_.read_stopped(); ++row) {
        read_ostn_row(*result, row);
    }
}

void Qx3_ODBC_Diagram_Reader::read_ostn_row(const ODBC_Result& result, std::size_t row) {
    const auto cells = tables_.row_texts(result, kOstnTable, row, ostn_col::key + 1);
    if (!cells) {
        return;
    }
    const std::int32_t key = key_from_text((*cells)[ostn_col::key]);
    if (key == 0) {
        tables_.add_message(kKeyMissing, nullptr, 1);
        return;
    }
    Qx_Ref<Qx3_OSTN> ostn;
    if (const std::uint32_t id = cx_.diagram_pairs.new_id_for(key); id != 0) {
        ostn = cx_.project.load_ostn(id);
    }
    if (!ostn) {
        ostn = cx_.project.create_ostn(nullptr);
    }
    if (!ostn) {
        tables_.add_message(kCannotCreate, nullptr, 1);
        return;
    }
    tables_.read_element_into(*ostn, key, cx_.diagram_pairs, cx_.diagram_names);
    if (tables_.read_stopped()) {
        return;
    }
    apply_diagram_name(*ostn, std::string(ostn->name()));
    ostn->set_revision_number(revision_of((*cells)[ostn_col::revision]));
    ostn->set_review_status(Qx_ODBC_Tables::status_code_from_text((*cells)[ostn_col::review]));
    tables_.set_glossary_text(ostn->obtain_context(), (*cells)[ostn_col::context]);
    tables_.set_glossary_text(ostn->obtain_purpose(), (*cells)[ostn_col::purpose]);
    tables_.set_glossary_text(ostn->obtain_viewpoint(), (*cells)[ostn_col::viewpoint]);
    if (!ostn->parent_state_use()) {
        ostn->set_parent_state_use(nullptr);
    }
    ostn->mark_imported();
}

void Qx3_ODBC_Diagram_Reader::apply_diagram_name(Qx3_Diagram& diagram, std::string_view name) {
    std::string result(name);
    const std::int32_t mode = cx_.session.merge_mode;
    if ((mode == Qx_Import_Info::merge_use_incoming || mode == Qx_Import_Info::merge_prompt) &&
        cx_.diagram_names.find(name) != nullptr) {
        result = cx_.affixed_name(name);
    }
    diagram.set_name(result.c_str());
}

// ---------------------------------------------------------------------------------------
// Process uses, state uses and junctions

// ---------------------------------------------------------------------------------------
// Process uses

void Qx3_ODBC_Diagram_Reader::read_process_uses() {
    job_status_.set_operation("Process Occurrence List");
    tables_.show_counts();
    auto result =
        tables_.select_rows(kProcessUseTable, {"is_Project_Name", "is_Project_Ver", {}, 0, {}, {}});
    if (!result) {
        return;
    }
    const auto rows = rows_in_made_order(*result, [&result](std::size_t row) {
        return Row_Rank{key_rank(*result, row, use_col::key), 0};
    });
    for (std::size_t row : rows) {
        if (tables_.read_stopped()) {
            break;
        }
        read_process_use_row(*result, row);
    }
}

void Qx3_ODBC_Diagram_Reader::read_process_use_row(const ODBC_Result& result, std::size_t row) {
    const auto cells = tables_.row_texts(result, kProcessUseTable, row, use_col::flow + 1);
    if (!cells) {
        return;
    }
    const std::int32_t process_key = key_from_text((*cells)[use_col::process]);
    const Qx_Ref<Qx_Pool_Item> item =
        process_key != 0 ? tables_.find_component_by_key(cx_.process_pairs, process_key) : nullptr;
    const std::uint32_t flow_id =
        cx_.diagram_pairs.new_id_for(key_from_text((*cells)[use_col::flow]));
    const Qx_Ref<Qx_Component> diagram =
        flow_id != 0 ? cx_.project.load_component(flow_id) : nullptr;
    auto* process = element_as<Qx3_UOB>(item.get());
    auto* flow = element_as<Qx3_Process_Flow>(diagram.get());
    if (process == nullptr || flow == nullptr) {
        tables_.add_message(kNoSuchItem, nullptr, 1);
    } else if (const std::int32_t key = key_from_text((*cells)[use_col::key]); key == 0) {
        // A use without its own key could never be found by a link or a referent.
        tables_.add_message(kKeyMissing, nullptr, 1);
    } else if (const Qx_Ref<Qx3_Uob_Use> use = cx_.project.create_uob_use(*process, *flow, false)) {
        // The use's own property rows follow; a copy of the process's would add property
        // uses the stored use did not have.
        read_process_use_details(*use, key);
    }
    tables_.next_record();
}

void Qx3_ODBC_Diagram_Reader::read_process_use_details(Qx3_Uob_Use& use, std::int32_t key) {
    cx_.element_pairs.add(use.id(), key);
    tables_.read_component_details(use, key);
    display_.read_linkable_display_record(use, key);
    display_.read_attached_files(use, key);
    read_process_use_decompositions(use, key);
    if (cx_.session.merge_mode != Qx_Import_Info::merge_combine) {
        // The process's use counter stays where the creation left it.
        if (const int number = tables_.read_element_id(key); number > 0) {
            use.set_number(number);
        }
    }
    use.mark_imported();
}

void Qx3_ODBC_Diagram_Reader::read_process_use_decompositions(Qx3_Uob_Use& use, std::int32_t key) {
    auto result = tables_.select_rows(kChildFlowTable, {"is_a_Project_Name",
                                                        "parent_Project_Version",
                                                        "parent_Qx_Component_Hexaity",
                                                        key,
                                                        {},
                                                        {}});
    if (!result) {
        return;
    }
    for (std::size_t row = 0; row < result->row_count(); ++row) {
        const auto text = tables_.cell_text(*result, kChildFlowTable, row, kChildKey);
        if (!text) {
            return;
        }
        const std::uint32_t id = cx_.diagram_pairs.new_id_for(key_from_text(*text));
        const Qx_Ref<Qx_Component> diagram = id != 0 ? cx_.project.load_component(id) : nullptr;
        // An OSTN named here cannot decompose a process use: the row is passed over.
        if (auto* flow = element_as<Qx3_Process_Flow>(diagram.get())) {
            flow->set_parent_uob_use(&use);
        }
    }
}

// ---------------------------------------------------------------------------------------
// State uses

void Qx3_ODBC_Diagram_Reader::read_state_uses() {
    job_status_.set_operation("State Occurrence List");
    tables_.show_counts();
    auto result =
        tables_.select_rows(kStateUseTable, {"Project_Name", "Project_Version", {}, 0, {}, {}});
    if (!result) {
        return;
    }
    // A state numbers its uses as they are made.
    const auto rows = rows_in_made_order(*result, [&result](std::size_t row) {
        return Row_Rank{key_rank(*result, row, state_use_col::key), 0};
    });
    for (std::size_t row : rows) {
        if (tables_.read_stopped()) {
            break;
        }
        read_state_use_row(*result, row);
    }
}

void Qx3_ODBC_Diagram_Reader::read_state_use_row(const ODBC_Result& result, std::size_t row) {
    const auto cells = tables_.row_texts(result, kStateUseTable, row, state_use_col::ostn + 1);
    if (!cells) {
        return;
    }
    const std::int32_t state_key = key_from_text((*cells)[state_use_col::state]);
    const Qx_Ref<Qx_Pool_Item> item =
        state_key != 0 ? tables_.find_component_by_key(cx_.state_pairs, state_key) : nullptr;
    const std::uint32_t ostn_id =
        cx_.diagram_pairs.new_id_for(key_from_text((*cells)[state_use_col::ostn]));
    const Qx_Ref<Qx_Component> diagram =
        ostn_id != 0 ? cx_.project.load_component(ostn_id) : nullptr;
    auto* state = element_as<Qx3_State>(item.get());
    auto* ostn = element_as<Qx3_OSTN>(diagram.get());
    if (state == nullptr || ostn == nullptr) {
        tables_.add_message(kNoSuchItem, nullptr, 1);
    } else if (const std::int32_t key = key_from_text((*cells)[state_use_col::key]); key == 0) {
        tables_.add_message(kKeyMissing, nullptr, 1);
    } else if (const Qx_Ref<Qx3_State_Use> use =
                   cx_.project.create_state_use(*state, *ostn, false)) {
        read_state_use_details(*use, key);
    }
    tables_.next_record();
}

void Qx3_ODBC_Diagram_Reader::read_state_use_details(Qx3_State_Use& use, std::int32_t key) {
    cx_.element_pairs.add(use.id(), key);
    tables_.read_component_details(use, key);
    display_.read_attached_files(use, key);
    read_state_use_decompositions(use, key);
    use.mark_imported();
}

void Qx3_ODBC_Diagram_Reader::read_state_use_decompositions(Qx3_State_Use& use, std::int32_t key) {
    auto result = tables_.select_rows(
        kChildOstnTable,
        {"OS_UseProject_Name", "OS_UseProject_Ver", "OS_UseQx_Comp_Hex", key, {}, {}});
    if (!result) {
        return;
    }
    for (std::size_t row = 0; row < result->row_count(); ++row) {
        const auto text = tables_.cell_text(*result, kChildOstnTable, row, kChildKey);
        if (!text) {
            return;
        }
        const std::uint32_t id = cx_.diagram_pairs.new_id_for(key_from_text(*text));
        const Qx_Ref<Qx_Component> diagram = id != 0 ? cx_.project.load_component(id) : nullptr;
        // A process flow named here cannot decompose a state use: the row is passed over.
        if (auto* ostn = element_as<Qx3_OSTN>(diagram.get())) {
            ostn->set_parent_state_use(&use);
        }
    }
}

// ---------------------------------------------------------------------------------------
// Junctions

Qx3_Junction_Fan Qx3_ODBC_Diagram_Reader::fan_from_text(std::string_view text) {
    if (Qx_ODBC_Tables::starts_with_keyword("Fan In", text)) {
        return Qx3_Junction::fan_in;
    }
    if (!Qx_ODBC_Tables::starts_with_keyword("Fan Out", text)) {
        tables_.add_message(kBadType, nullptr, 1);
    }
    return Qx3_Junction::fan_out;
}

Qx3_Junction_Type Qx3_ODBC_Diagram_Reader::junction_type_from_text(std::string_view logic,
                                                                   std::string_view synch) {
    for (const Junction_Word& word : kJunctionWords) {
        if (Qx_ODBC_Tables::starts_with_keyword(word.logic, logic) &&
            (word.synch.empty() || Qx_ODBC_Tables::starts_with_keyword(word.synch, synch))) {
            return word.type;
        }
    }
    tables_.add_message(kBadType, nullptr, 1);
    return Qx3_Junction_Type::async_and;
}

void Qx3_ODBC_Diagram_Reader::read_junctions() {
    job_status_.set_operation("Junction List");
    tables_.show_counts();
    auto result =
        tables_.select_rows(kJunctionTable, {"Project_Name", "Project_Version", {}, 0, {}, {}});
    if (!result) {
        return;
    }
    // The project numbers junctions as it makes them: made in the order of their stored
    // numbers, they take those numbers again wherever the counter reaches them.
    const auto rows = rows_in_made_order(*result, [this, &result](std::size_t row) {
        const std::int64_t key = key_rank(*result, row, junction_col::key);
        const auto number = key != std::numeric_limits<std::int64_t>::max()
                                ? tables_.stored_element_id(static_cast<std::int32_t>(key))
                                : std::nullopt;
        return Row_Rank{number && *number > 0 ? *number : std::numeric_limits<std::int64_t>::max(),
                        key};
    });
    for (std::size_t row : rows) {
        if (tables_.read_stopped()) {
            break;
        }
        read_junction_row(*result, row);
    }
}

void Qx3_ODBC_Diagram_Reader::read_junction_row(const ODBC_Result& result, std::size_t row) {
    const auto cells = tables_.row_texts(result, kJunctionTable, row, junction_col::flow + 1);
    if (!cells) {
        return;
    }
    const std::uint32_t flow_id =
        cx_.diagram_pairs.new_id_for(key_from_text((*cells)[junction_col::flow]));
    const Qx_Ref<Qx_Component> diagram =
        flow_id != 0 ? cx_.project.load_component(flow_id) : nullptr;
    auto* flow = element_as<Qx3_Process_Flow>(diagram.get());
    const std::int32_t key = key_from_text((*cells)[junction_col::key]);
    if (flow == nullptr) {
        tables_.add_message(kNoSuchItem, nullptr, 1);
    } else if (key == 0) {
        // Paired with key 0, a junction would answer every link end that names nothing.
        tables_.add_message(kKeyMissing, nullptr, 1);
    } else {
        const Qx3_Junction_Fan fan = fan_from_text((*cells)[junction_col::fan]);
        const Qx3_Junction_Type type =
            junction_type_from_text((*cells)[junction_col::logic], (*cells)[junction_col::synch]);
        if (const Qx_Ref<Qx3_Junction> junction = cx_.project.create_junction(*flow, fan, type)) {
            junction->set_plug_decomposition(of_stored_code<Qx3_Plug_Mode>(
                Qx3_ODBC_Display_Reader::display_number((*cells)[junction_col::plug])));
            cx_.element_pairs.add(junction->id(), key);
            tables_.read_component_details(*junction, key);
            display_.read_linkable_display_record(*junction, key);
            display_.read_attached_files(*junction, key);
            junction->mark_imported();
        }
    }
    tables_.next_record();
}
