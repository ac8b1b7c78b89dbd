/*
 * Makes drawing data by hand, runs the importer over it and turns the resulting project into text
 * that tests can compare. Vs_Page_Builder appends records to one page and keeps its counts in
 * step, and Visio_Import_Run keeps the project, info and status of a run together. The describe
 * functions walk the pools and diagrams and name each element through element_name and name_of,
 * which call each other. They share g_options, so two descriptions must not run at the same time.
 */
#include "tests/visio/Visio_Import_Fixture.h"

#include "idef3/Qx3_Diagram.h"
#include "idef3/Qx3_Junction.h"
#include "idef3/Qx3_Link.h"
#include "idef3/Qx3_OSTN.h"
#include "idef3/Qx3_Pool.h"
#include "idef3/Qx3_Process_Flow.h"
#include "idef3/Qx3_Referent.h"
#include "idef3/Qx3_State_Use.h"
#include "idef3/Qx3_Uob_Use.h"
#include "model/Qx_Import_Msg.h"
#include "model/Qx_Ref.h"
#include "model/Qx_Stored_Code.h"
#include "tests/idef3/Idef3_Fixture.h"
#include "visio/Qx3_VISIO_Import_Qx3.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <vector>

namespace {

// Appends an empty record and sets the separate count from the vector's size, so the two cannot
// drift apart. The reference holds only until the next add to the same vector, which may move the
// records; callers fill the record at once.
template <class Record> Record& add(std::vector<Record>& records, std::int32_t& count) {
    Record& record = records.emplace_back();
    count = static_cast<std::int32_t>(records.size());
    return record;
}

// Declared ahead because element_name and name_of call each other.
std::string name_of(Qx3_Project& project, std::uint32_t id);

// Kept outside the functions so that the options need not be passed through the recursion.
// describe_diagrams sets them and puts the defaults back; describe_pools relies on finding the
// defaults.
Describe_Options g_options;

// Uses names instead of ids, so expected texts do not depend on the ids a project gives out. A
// link between the uses of Cut and Weld goes link, use, process and comes out as "Cut>Weld". A
// type without a case here gives its own name.
std::string element_name(Qx3_Project& project, Qx_Component& element) {
    if (auto* use = dynamic_cast<Qx3_Uob_Use*>(&element)) {
        return name_of(project, use->uob_id());
    }
    if (auto* state = dynamic_cast<Qx3_State_Use*>(&element)) {
        return name_of(project, state->state_id());
    }
    if (auto* junction = dynamic_cast<Qx3_Junction*>(&element)) {
        // The two codes stand side by side without a separator: fan code 1 and type code 2 give
        // "J12".
        return "J" + std::to_string(stored_code(junction->fan())) +
               std::to_string(stored_code(junction->type()));
    }
    if (auto* referent = dynamic_cast<Qx3_Referent*>(&element)) {
        std::string text = "R" + std::to_string(referent->referent_type());
        if (g_options.referent_targets) {
            // A referent without a target still shows it, as "R3>-" for type 3, while a missing
            // attachment leaves out the "@" part altogether.
            text += ">" + name_of(project, referent->referenced_element_id());
        }
        if (referent->attached_element_id() != 0) {
            text += "@" + name_of(project, referent->attached_element_id());
        }
        return text;
    }
    if (auto* link = dynamic_cast<Qx3_Link*>(&element)) {
        return name_of(project, link->origin_id()) + ">" + name_of(project, link->destination_id());
    }
    return element.name_text();
}

// "-" means no element was set and "?" means the id did not load, so a dangling id stays visible
// in a test's output.
std::string name_of(Qx3_Project& project, std::uint32_t id) {
    if (id == 0) {
        return "-";
    }
    const Qx_Ref<Qx_Component> component = project.load_component(id);
    return component ? element_name(project, *component) : "?";
}

bool goes_to_diagram(Qx3_Project& project, Qx_Component& element) {
    auto* referent = dynamic_cast<Qx3_Referent*>(&element);
    if (referent == nullptr || referent->referent_type() != Qx3_Referent::goto_type) {
        return false;
    }
    const Qx_Ref<Qx_Component> target = project.load_component(referent->referenced_element_id());
    // A target that does not load counts as no diagram, so such a GoTo stays in the description,
    // with "?" as its target.
    return target && target->is_a(Qx3_Diagram::type_name);
}

// The names of a list's elements, sorted unless in_order (the diagrams' lists come newest
// first, which says nothing about the import).
void describe_list(Qx3_Project& project, std::ostringstream& out, const char* title,
                   const Qx_List* list, bool in_order = false) {
    std::vector<std::string> names;
    // A null list is written like an empty one, as "title[]".
    if (list != nullptr) {
        for (Qx_List_Iterator it(*list); !it.at_end(); it.next_item()) {
            // The check runs for every kind of list, but only a GoTo referent can match, so other
            // elements pass through.
            if (!g_options.gotos_to_diagrams && goes_to_diagram(project, *it.current_item())) {
                continue;
            }
            names.push_back(element_name(project, *it.current_item()));
        }
    }
    if (!in_order) {
        // Repeated names are kept, so two uses of one process appear twice and a doubled import
        // shows.
        std::sort(names.begin(), names.end());
    }
    out << title << "[";
    for (std::size_t i = 0; i < names.size(); ++i) {
        out << (i == 0 ? "" : ", ") << names[i];
    }
    out << "]";
}

void describe_pool(Qx3_Project& project, std::ostringstream& out, const char* title,
                   Qx_Pool& pool) {
    const auto items = pool.make_item_list(false, nullptr);
    // The pool order is kept, so an import that adds items in another order changes the text.
    describe_list(project, out, title, items.get(), true);
    out << "\n";
}

} // namespace

// The builder writes straight into the page inside doc, so doc must outlive it.
Vs_Page_Builder::Vs_Page_Builder(Qx3_Vs_Doc& doc, const char* name, std::int32_t number)
    : page_(doc.add_page()) {
    set_vs_name(page_.page_name, name);
    page_.page_number = number;
    // This holds the highest number used so far, beginning with the page's own. On page 1, a uob 5
    // followed by a state 3 leaves it at 5.
    page_.next_number = number;
}

Vs_Page_Builder& Vs_Page_Builder::uob(std::int32_t number, const char* text) {
    Qx3_Vs_Uob& record = add(page_.uobs, page_.uob_count);
    record.number = number;
    set_vs_name(record.text, text);
    page_.next_number = std::max(page_.next_number, number);
    return *this;
}

Vs_Page_Builder& Vs_Page_Builder::state(std::int32_t number, const char* text) {
    Qx3_Vs_State& record = add(page_.states, page_.state_count);
    record.number = number;
    set_vs_name(record.text, text);
    page_.next_number = std::max(page_.next_number, number);
    return *this;
}

Vs_Page_Builder& Vs_Page_Builder::junction(std::int32_t number, std::int32_t kind,
                                           std::int32_t fan_out) {
    Qx3_Vs_Junction& record = add(page_.junctions, page_.junction_count);
    record.number = number;
    record.kind = kind;
    record.fan_out = fan_out;
    page_.next_number = std::max(page_.next_number, number);
    return *this;
}

Vs_Page_Builder& Vs_Page_Builder::referent(std::int32_t number, std::int32_t kind,
                                           std::int32_t target_kind, std::int32_t target_number,
                                           const char* target_name, std::uint8_t resolved,
                                           std::int32_t attached_to) {
    // Nothing is checked against the page, so a test can also make a referent whose target or
    // attachment does not exist there.
    Qx3_Vs_Referent& record = add(page_.referents, page_.referent_count);
    record.number = number;
    record.referent_kind = kind;
    record.target_kind = target_kind;
    record.target_number = target_number;
    set_vs_name(record.target_name, target_name);
    record.resolved = resolved;
    record.attached_to = attached_to;
    // The target's number counts as well: referent 4 pointing at 9 raises the value to 9.
    // attached_to does not count.
    page_.next_number = std::max({page_.next_number, number, target_number});
    return *this;
}

Vs_Page_Builder& Vs_Page_Builder::link(std::int32_t number, std::int32_t from, std::int32_t to,
                                       std::int32_t attachment) {
    Qx3_Vs_Link& record = add(page_.links, page_.link_count);
    record.number = number;
    // The end numbers are stored as given and do not raise next_number; only the link's own number
    // does.
    record.from_number = from;
    record.to_number = to;
    record.is_attachment = attachment;
    page_.next_number = std::max(page_.next_number, number);
    return *this;
}

// store is declared before project, so its null default is set before this call receives it. In
// the other order the default would overwrite any value the call had put there.
Visio_Import_Run::Visio_Import_Run() : project(make_idef3_memory_project(store)) {}

Visio_Import_Run::~Visio_Import_Run() = default;

void Visio_Import_Run::import(Qx3_Vs_Doc& doc, std::int32_t option, int abort_before) {
    // info and status belong to the run, not to one call, so a second import on the same object
    // gets them as the first left them, apart from the option.
    info.merge_mode = option;
    Qx3_VISIO_Import_Qx3 importer(*project, "drawing.vsd", &doc, status, info);
    importer.set_abort_before_step(abort_before);
    importer.import_drawing();
}

std::string Visio_Import_Run::describe() {
    return describe_pools(*project) + describe_diagrams(*project);
}

std::string describe_pools(Qx3_Project& project) {
    std::ostringstream out;
    describe_pool(project, out, "processes", project.uob_pool());
    describe_pool(project, out, "objects", project.object_pool());
    describe_pool(project, out, "states", project.state_pool());
    describe_pool(project, out, "notes", project.note_pool());
    return out.str();
}

std::string describe_diagrams(Qx3_Project& project, const Describe_Options& options) {
    g_options = options;
    std::ostringstream out;
    if (const auto flows = project.list_all_process_flows()) {
        for (Qx_List_Iterator it(*flows); !it.at_end(); it.next_item()) {
            auto* flow = static_cast<Qx3_Process_Flow*>(it.current_item());
            // Skips the whole flow, including any junctions, referents and links it has.
            if (!options.flows_without_uses && flow->uob_uses()->count() == 0) {
                continue;
            }
            out << "flow " << flow->name_text() << " ";
            describe_list(project, out, "uses", flow->uob_uses().get());
            out << " ";
            describe_list(project, out, "junctions", flow->junctions().get());
            out << " ";
            describe_list(project, out, "referents", flow->referents().get());
            out << " ";
            describe_list(project, out, "links", flow->links().get());
            out << "\n";
        }
    }
    if (const auto ostns = project.list_all_ostns()) {
        for (Qx_List_Iterator it(*ostns); !it.at_end(); it.next_item()) {
            auto* ostn = static_cast<Qx3_OSTN*>(it.current_item());
            out << "ostn " << ostn->name_text() << " ";
            describe_list(project, out, "states", ostn->state_uses().get());
            out << " ";
            describe_list(project, out, "referents", ostn->referents().get());
            out << " ";
            describe_list(project, out, "arcs", ostn->links().get());
            out << "\n";
        }
    }
    // Back to the defaults, so that options given here do not leak into a later describe_pools.
    g_options = {};
    return out.str();
}

// Two messages might read "12:0 7:3". No messages give an empty string, which is what tests for a
// quiet import compare with.
std::string Visio_Import_Run::messages() const {
    std::string text;
    for (W_TNode<Qx_Import_Msg>* node = info.messages.head(); node != nullptr; node = node->next) {
        if (!text.empty()) {
            text += " ";
        }
        text += std::to_string(node->item->code()) + ":" + std::to_string(node->item->line_number);
    }
    return text;
}
