/*
 * Carries a read Visio drawing into an IDEF3 project by walking its pages several times, one kind
 * of item at a time. read_drawing prepares the names the project already uses, then build_model
 * runs fifteen numbered steps and tests the abort flag before each. Pool items come first, then
 * diagrams with their uses, junctions and referents, and links and attachments last. The pair
 * lists hold the steps together: they map a number from the drawing to the id of the component
 * made for it, and later steps find earlier work through them, so the order must be kept. A failed
 * record leaves a message and the loops go on.
 */
#include "visio/Qx3_VISIO_Import_Qx3.h"

#include "idef3/Qx3_Element_Visitor.h"
#include "idef3/Qx3_Fact.h"
#include "idef3/Qx3_Junction.h"
#include "idef3/Qx3_Link.h"
#include "idef3/Qx3_OSTN.h"
#include "idef3/Qx3_Pool.h"
#include "idef3/Qx3_Pool_Item.h"
#include "idef3/Qx3_Process_Flow.h"
#include "idef3/Qx3_Project.h"
#include "idef3/Qx3_Referent.h"
#include "idef3/Qx3_State_Use.h"
#include "idef3/Qx3_Uob_Use.h"
#include "model/Qx_Constraint.h"
#include "model/Qx_Info_Component.h"
#include "model/Qx_Job_Status.h"
#include "model/Qx_List.h"
#include "model/Qx_Ref.h"
#include "neutral_text/Qx3_Import_Info.h"
#include "visio/Qx3_Vs_Doc.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {

// kRename, kCombine and kDisplayConflicts are compared with import_info_.merge_mode. A mode of 2
// matches none of them: no affix is added and no conflict is recorded, but make_by_first_item may
// still reuse an item of the same name.
constexpr std::int32_t kRename = 0;
constexpr std::int32_t kCombine = 1;
constexpr std::int32_t kDisplayConflicts = 3;
// Compared with a referent's target_kind, while kGoto and kCallAndWait below are referent types.
// The two numberings are separate: 2 is a process flow in the one and call-and-wait in the other.
constexpr std::int32_t kTargetProcessFlow = 2;
constexpr std::int32_t kGoto = 1;
constexpr std::int32_t kCallAndWait = 2;

// The name is a fixed-size buffer that need not end in a zero when it is full, so strnlen stops at
// its size.
std::string text_of(const Qx3_Vs_Name& name) {
    return {name.data(), strnlen(name.data(), name.size())};
}

bool is_scenario_page(const Qx3_Vs_Diagram& page) {
    return page.uob_count > 0 && page.state_count == 0;
}

bool is_ostn_page(const Qx3_Vs_Diagram& page) {
    return page.state_count > 0 && page.uob_count == 0;
}

// One decomposed use anywhere is enough, even on a page that gives no diagram. The answer holds
// for the whole drawing and turns on the top-level note for its scenario pages.
bool has_decomposed_use(const Qx3_Vs_Doc& doc) {
    for (const Qx3_Vs_Diagram& page : doc.diagrams) {
        for (const Qx3_Vs_Uob& uob : page.uobs) {
            if (uob.has_decomposition != 0) {
                return true;
            }
        }
    }
    return false;
}

// The results' own texts of what a drawing cannot carry; the place goes before them.
constexpr const char* kUnreadShapeText =
    "A shape without a master is not imported (the import makes no swim lanes).";
constexpr const char* kTopLevelPageText =
    "The drawing does not say if this page decomposes a use: it is a top-level scenario.";
constexpr const char* kDecomposedUseText =
    "Drawn as decomposed; the drawing does not say by which page.";

} // namespace

// project3_ is the same project the base class holds, kept under its IDEF3 type for the creators
// and pools the base type lacks. The drawing may be null: the readers below test it after
// start_step and then do nothing.
Qx3_VISIO_Import_Qx3::Qx3_VISIO_Import_Qx3(Qx3_Project& project, std::string file_name,
                                           Qx3_Vs_Doc* drawing, Qx_Job_Status& job_status,
                                           Qx3_Import_Info& import_info)
    : Qx_VISIO_Import(project, std::move(file_name), drawing, job_status, import_info),
      project3_(project) {}

Qx3_VISIO_Import_Qx3::~Qx3_VISIO_Import_Qx3() = default;

// The name lists must be ready before build_model creates anything, or the import's own items
// would look like names already taken. The result is 0 whatever happens: failed records show in
// the messages and a stop shows in the job status.
int Qx3_VISIO_Import_Qx3::read_drawing() {
    job_status_.set_counter_label("Visio Item Loaded:");
    job_status_.set_operation("Building Name Lists...");
    show_counts();
    ++progress_count_;
    prepare_name_xrefs();
    build_model();
    return 0;
}

// Takes a snapshot of the names in the project. diagram_names_ holds process flows and OSTNs
// together, so a new scenario also clashes with an OSTN of its name. The diagram steps add nothing
// to it, so two pages of one drawing that share a name do not clash with each other.
void Qx3_VISIO_Import_Qx3::build_name_xrefs() {
    empty_project_ = project3_.uob_counter() == 0 ? 1 : 0;
    fill_name_list(project3_.uob_pool(), process_names_);
    fill_name_list(project3_.object_pool(), object_names_);
    fill_name_list(project3_.state_pool(), state_names_);
    fill_name_list(project3_.fact_pool(), fact_names_);
    if (const auto flows = project3_.list_all_process_flows()) {
        for (Qx_List_Iterator it(*flows); !it.at_end(); it.next_item()) {
            diagram_names_.append(it.current_item()->name_text(), it.current_item()->id());
        }
    }
    if (const auto ostns = project3_.list_all_ostns()) {
        for (Qx_List_Iterator it(*ostns); !it.at_end(); it.next_item()) {
            diagram_names_.append(it.current_item()->name_text(), it.current_item()->id());
        }
    }
}

// abort_before_step_ is 0 unless set and the steps start at 1, so a normal run never matches here.
// With 5, steps 1 to 4 run, the call for step 5 raises the flag, and the later calls find it still
// raised.
bool Qx3_VISIO_Import_Qx3::step_allowed(int step) {
    if (step == abort_before_step_) {
        job_status_.abort = 1;
    }
    return !aborted();
}

// Steps 1 to 4 pair the pool items that the use steps 6 and 9 look up by number. Step 5 makes the
// flows that steps 6 and 7 fill, and step 8 makes the OSTNs for steps 9 and 10. Moving a step
// ahead of the one that pairs its numbers turns its records into "no such item" messages.
void Qx3_VISIO_Import_Qx3::build_model() {
    if (step_allowed(1)) {
        build_pool_items(project3_.uob_pool(), process_pairs_, process_names_, "Process",
                         "Process Pool");
    }
    if (step_allowed(2)) {
        build_pool_items(project3_.object_pool(), object_pairs_, object_names_, "Object",
                         "Object Pool");
    }
    if (step_allowed(3)) {
        build_pool_items(project_.note_pool(), note_pairs_, note_names_, "Note", "Note Pool");
    }
    if (step_allowed(4)) {
        build_pool_items(project3_.state_pool(), state_pairs_, state_names_, "State", "State Pool");
    }
    if (step_allowed(5)) {
        read_scenario_diagrams();
    }
    if (step_allowed(6)) {
        // Uses and junctions share one gate, so a stop asked for while the uses are read is not
        // tested again before the junctions.
        read_process_uses();
        read_junctions();
    }
    if (step_allowed(7)) {
        read_referents(Referent_Set::scenario);
    }
    if (step_allowed(8)) {
        read_ostns();
    }
    if (step_allowed(9)) {
        read_state_uses();
    }
    if (step_allowed(10)) {
        read_referents(Referent_Set::ostn);
    }
    if (step_allowed(11)) {
        read_links(Link_Set::scenario);
    }
    if (step_allowed(12)) {
        // The added referents go first, so their numbers are already in element_pairs_ when the
        // added links are read.
        read_referents(Referent_Set::added);
        read_links(Link_Set::added);
    }
    if (step_allowed(13)) {
        read_links(Link_Set::ostn);
    }
    if (step_allowed(14)) {
        attach_referents(false);
    }
    if (step_allowed(15)) {
        attach_referents(true);
    }
}

// ---------------------------------------------------------------------------------------
// Pool items

Qx_Ref<Qx_Pool_Item>
Qx3_VISIO_Import_Qx3::find_or_make_pool_item(std::int32_t key, std::string name, Qx_Pool& pool,
                                             Qx_Import_Pair_List& pairs,
                                             const Qx_Import_Name_List& names) {
    // The checks run from the surest match to the weakest: the number, then the name in the same
    // pool, then the name elsewhere, and creation last. A key of 0 means no number and could not
    // be paired, so it is refused at once.
    if (key == 0) {
        add_message(msg_key_missing, nullptr, 1);
        return nullptr;
    }
    // A number that is already paired gives its item back without a look at the name. If two
    // records share number 7 under different names, both get the item of the first.
    if (Qx_Ref<Qx_Pool_Item> known = find_component_by_key(pairs, key)) {
        return known;
    }
    if (name.empty()) {
        add_message(msg_name_missing, nullptr, 1);
        return nullptr;
    }
    // Such property names are passed over without a message. Calling front() relies on the test
    // for an empty name above.
    if (name.front() == '@' && &pool == &project_.property_pool()) {
        return nullptr;
    }
    Qx_Ref<Qx_Pool_Item> named = link_named_item(names, name, pairs, key);
    const std::int32_t option = import_info_.merge_mode;
    if (option == kCombine && named) {
        return named;
    }
    // A clash in the item's own pool takes precedence; the other pools are searched just when
    // there is none. In combine mode this line is reached only without a match in the own pool.
    Qx_Ref<Qx_Pool_Item> conflict = named ? std::move(named) : find_name_in_other_pools(pool, name);
    // With the affix "_b", the name "Weld" becomes "Weld_b" when appending is nonzero and "_bWeld"
    // when it is 0. The new name is not tested again for a clash.
    if (option == kRename && conflict) {
        const std::string& affix = import_info_.rename_affix;
        name = import_info_.appending != 0 ? name + affix : affix + name;
    }
    // Showing conflicts needs the existing and the incoming item side by side, so this mode goes
    // straight to create_item and skips the reuse that make_by_first_item may do.
    Qx_Ref<Qx_Pool_Item> result = option == kDisplayConflicts ? pool.create_item(name.c_str())
                                                              : make_by_first_item(pool, name);
    if (result == nullptr) {
        add_message(msg_cannot_create, nullptr, 1);
        return nullptr;
    }
    // Without this pair, later steps could not get from the record's number to the item.
    pairs.add(result->id(), key);
    if (option == kDisplayConflicts && conflict) {
        note_conflict(std::move(conflict), result.get());
    }
    return result;
}

// The kind of pool is read off its first item. When no cast matches, search stays null and a new
// item is made. Facts and constraints of the same name are reused in rename mode too, while
// objects and processes are not: there, an object "Pump" goes directly to create_item even if one
// exists.
Qx_Ref<Qx_Pool_Item> Qx3_VISIO_Import_Qx3::make_by_first_item(Qx_Pool& pool,
                                                              const std::string& name) {
    const Qx_Ref<Qx_Pool_Item> first = pool.load_item_at(0);
    Qx_Pool* search = nullptr;
    bool reuse_when_renaming = true;
    if (element_as<Qx3_Fact>(first.get()) != nullptr) {
        search = &project3_.fact_pool();
    } else if (element_as<Qx_Constraint>(first.get()) != nullptr) {
        search = &project_.constraint_pool();
    } else if (element_as<Qx3_Object>(first.get()) != nullptr) {
        search = &project3_.object_pool();
        reuse_when_renaming = false;
    } else if (element_as<Qx3_UOB>(first.get()) != nullptr) {
        search = &project3_.uob_pool();
        reuse_when_renaming = false;
    }
    if (search != nullptr && (reuse_when_renaming || import_info_.merge_mode != kRename)) {
        if (Qx_Ref<Qx_Pool_Item> found = lookup_pool_item(*search, name)) {
            return found;
        }
    }
    return pool.create_item(name.c_str());
}

Qx_Ref<Qx_Pool_Item> Qx3_VISIO_Import_Qx3::lookup_pool_item(Qx_Pool& pool, std::string_view name) {
    return name_index_.find(pool, name);
}

// The pool's accept call picks the visit overload, which sets the two name lists to search. For a
// pool without an overload here both stay null and there is no conflict. The search uses the lists
// collected from the project, not the live pools.
Qx_Ref<Qx_Pool_Item> Qx3_VISIO_Import_Qx3::find_name_in_other_pools(Qx_Pool& pool,
                                                                    std::string_view name) {
    // A process, object or state name may not be taken by an item of the two other pools.
    class Other_Pools final : public Qx3_Element_Visitor {
    public:
        explicit Other_Pools(const Qx3_VISIO_Import_Qx3& import) : import_(import) {}

        using Qx3_Element_Visitor::visit;

        // The order of the lists decides which clash is reported: if a state and an object both
        // bear the process's name, the state is taken.
        void visit(Qx3_UOB_Pool&) override { take(import_.state_names_, import_.object_names_); }
        void visit(Qx3_Object_Pool&) override {
            take(import_.state_names_, import_.process_names_);
        }
        void visit(Qx3_Obj_State_Pool&) override {
            take(import_.object_names_, import_.process_names_);
        }

        const Qx_Import_Name_List* first = nullptr;
        const Qx_Import_Name_List* second = nullptr;

    private:
        void take(const Qx_Import_Name_List& one, const Qx_Import_Name_List& other) {
            first = &one;
            second = &other;
        }

        const Qx3_VISIO_Import_Qx3& import_;
    };
    Other_Pools others(*this);
    pool.accept(others);
    if (others.first == nullptr) {
        return nullptr;
    }
    const Qx_Import_Name_List* first = others.first;
    const Qx_Import_Name_List* second = others.second;
    for (const Qx_Import_Name_List* names : {first, second}) {
        if (const Qx_Name_XRef* entry = names->find(name)) {
            // The first list that has the name settles the result. If its id does not load as a
            // pool item, the answer is null and the second list is not tried.
            Qx_Ref<Qx_Component> component = project_.load_component(entry->id);
            return element_as<Qx_Pool_Item>(component.get()) != nullptr
                       ? ref_cast<Qx_Pool_Item>(std::move(component))
                       : nullptr;
        }
    }
    return nullptr;
}

void Qx3_VISIO_Import_Qx3::note_conflict(Qx_Ref<Qx_Pool_Item>&& conflict, Qx_Pool_Item* incoming) {
    // Both lists hold a reference: the conflict's is handed over, the incoming item's is new.
    import_info_.existing_conflicts.append(std::move(conflict));
    // The caller goes on to return its own reference to this item, so the list needs a separate
    // one; adopt then takes over the one added here.
    incoming->add_reference();
    import_info_.incoming_conflicts().append(Qx_Ref<Qx_Pool_Item>::adopt(incoming));
}

// ---------------------------------------------------------------------------------------
// Keyword conversions

Qx3_Junction_Fan Qx3_VISIO_Import_Qx3::fan_from_text(std::string_view text) {
    if (starts_with_keyword("Fan In", text)) {
        return Qx3_Junction::fan_in;
    }
    if (starts_with_keyword("Fan Out", text)) {
        return Qx3_Junction::fan_out;
    }
    add_message(msg_type_invalid, nullptr, 1);
    return Qx3_Junction::fan_out;
}

Qx3_Junction_Type Qx3_VISIO_Import_Qx3::junction_type_from_text(std::string_view logic,
                                                                std::string_view sync) {
    // read_junctions passes "Asynchronous" in mixed case, so the matching must ignore case. It
    // must also look at the start of the text, since "asynchronous" contains "synchronous" and
    // both flags would otherwise be true.
    const bool asynchronous = starts_with_keyword("ASYNCHRONOUS", sync);
    const bool synchronous = starts_with_keyword("SYNCHRONOUS", sync);
    if (starts_with_keyword("AND", logic) && asynchronous) {
        return Qx3_Junction_Type::async_and;
    }
    if (starts_with_keyword("OR", logic) && asynchronous) {
        return Qx3_Junction_Type::async_or;
    }
    if (starts_with_keyword("AND", logic) && synchronous) {
        return Qx3_Junction_Type::sync_and;
    }
    if (starts_with_keyword("OR", logic) && synchronous) {
        return Qx3_Junction_Type::sync_or;
    }
    // Exclusive or has a single type, so the sync text is not consulted for it.
    if (starts_with_keyword("XOR", logic)) {
        return Qx3_Junction_Type::exclusive_or;
    }
    add_message(msg_type_invalid, nullptr, 1);
    return Qx3_Junction_Type::async_and;
}

Qx3_Link_Type Qx3_VISIO_Import_Qx3::link_type_from_text(std::string_view text) {
    if (starts_with_keyword("Precedence", text)) {
        return Qx3_Link_Type::precedence;
    }
    if (starts_with_keyword("Object Flow", text)) {
        return Qx3_Link_Type::object_flow;
    }
    if (starts_with_keyword("Relational", text)) {
        return Qx3_Link_Type::relational;
    }
    add_message(msg_type_invalid, nullptr, 1);
    return Qx3_Link_Type::precedence;
}

// ---------------------------------------------------------------------------------------
// Diagrams

Qx_Ref<Qx_Component> Qx3_VISIO_Import_Qx3::page_diagram(const Qx3_Vs_Diagram& page) {
    const std::uint32_t id = diagram_pairs_.new_id_for(page.page_number);
    return id == 0 ? nullptr : project_.load_component(id);
}

// Compares with names the project had before the import. In combine mode the name is kept as it
// is, although the diagram is a new one. The text passed in comes from the drawing, not from the
// diagram, so calling this twice for one OSTN does not add the affix twice.
void Qx3_VISIO_Import_Qx3::apply_diagram_name(Qx_Named_Component& diagram, std::string name) {
    const std::int32_t option = import_info_.merge_mode;
    if ((option == kRename || option == kDisplayConflicts) && diagram_names_.find(name)) {
        const std::string& affix = import_info_.rename_affix;
        name = import_info_.appending != 0 ? name + affix : affix + name;
    }
    diagram.set_name(name.c_str());
}

void Qx3_VISIO_Import_Qx3::note_what_the_page_cannot_carry(const Qx3_Vs_Diagram& page,
                                                           bool decompositions) {
    if (decompositions && is_scenario_page(page)) {
        set_place(page);
        add_message(msg_not_carried, kTopLevelPageText, 1);
        for (const Qx3_Vs_Uob& uob : page.uobs) {
            if (uob.has_decomposition != 0) {
                set_place(page, uob.number, uob.text);
                add_message(msg_not_carried, kDecomposedUseText, 1);
            }
        }
    }
    // Shapes of masters the map does not pair, one message for each master of the page.
    std::vector<std::pair<std::string, int>> unpaired;
    for (const Qx3_Vs_Unread_Shape& shape : page.unread_shapes) {
        if (shape.master[0] == '\0') {
            continue;
        }
        const std::string master = text_of(shape.master);
        // A linear search over a vector keeps the masters in the order they first appear on the
        // page, and so the messages too.
        const auto same = [&master](const auto& seen) { return seen.first == master; };
        const auto found = std::find_if(unpaired.begin(), unpaired.end(), same);
        if (found == unpaired.end()) {
            unpaired.emplace_back(master, 1);
        } else {
            ++found->second;
        }
    }
    // The loop over decomposed uses may have left the place on a single use; the grouped messages
    // concern the whole page.
    set_place(page);
    for (const auto& [master, count] : unpaired) {
        // Three shapes of a master "Cloud" give: 3 shapes of the unpaired master "Cloud" are left
        // out.
        const std::string text =
            (count == 1 ? std::string("A shape") : std::to_string(count) + " shapes") +
            " of the unpaired master \"" + master + "\" " + (count == 1 ? "is" : "are") +
            " left out.";
        add_message(msg_not_carried, text.c_str(), 1);
    }
    for (const Qx3_Vs_Unread_Shape& shape : page.unread_shapes) {
        if (shape.master[0] != '\0') {
            continue;
        }
        // These shapes have no element number, so the place is put together here. A shape named
        // "Box" with the text "Start" adds: , shape "Box" "Start". One without name or text and
        // with index 7 adds: , shape 7.
        place_ = place_of(page) + ", shape " +
                 (shape.name[0] != '\0' ? "\"" + text_of(shape.name) + "\""
                                        : std::to_string(shape.index));
        if (shape.text[0] != '\0') {
            place_ += " \"" + text_of(shape.text) + "\"";
        }
        add_message(msg_not_carried, kUnreadShapeText, 1);
    }
    set_place(page);
}

void Qx3_VISIO_Import_Qx3::read_scenario_diagrams() {
    start_step("Scenario List", "Scenario #: ");
    if (drawing_ == nullptr) {
        return;
    }
    // Pages are named as top-level scenarios only where the drawing shows a decomposition.
    const bool decompositions = has_decomposed_use(*drawing_);
    for (Qx3_Vs_Diagram& page : drawing_->diagrams) {
        if (!is_scenario_page(page)) {
            continue;
        }
        set_place(page);
        // The flow is created with a blank name and named afterwards, so that the clash rules of
        // apply_diagram_name are applied in one place.
        if (Qx_Ref<Qx3_Process_Flow> flow = project3_.create_process_flow("")) {
            diagram_pairs_.add(flow->id(), page.page_number);
            apply_diagram_name(*flow, text_of(page.page_name));
            flow->set_parent_uob_use(nullptr);
            flow->set_view(0);
            flow->mark_imported();
            // The id is written back into the drawing's own record, which is why this loop takes
            // its pages as non-const.
            page.model_diagram_id = flow->id();
            count();
            note_what_the_page_cannot_carry(page, decompositions);
        } else {
            add_message(msg_cannot_create, nullptr, 1);
        }
        // A referent may point to a process flow that was not resolved to a page. It gets a flow
        // here, paired with its target number, so that make_referent finds it in step 7. This runs
        // even when the page's own flow could not be created.
        for (const Qx3_Vs_Referent& referent : page.referents) {
            if (referent.target_kind != kTargetProcessFlow || referent.resolved != 0) {
                continue;
            }
            set_place(page, referent.number, referent.text);
            Qx_Ref<Qx3_Process_Flow> flow = project3_.create_process_flow("");
            if (!flow) {
                add_message(msg_cannot_create, nullptr, 1);
                continue;
            }
            diagram_pairs_.add(flow->id(), referent.target_number);
            apply_diagram_name(*flow, text_of(referent.target_name));
            count();
        }
    }
}

void Qx3_VISIO_Import_Qx3::read_ostns() {
    start_step("OSTN List", "OSTN #: ");
    if (drawing_ == nullptr) {
        return;
    }
    for (Qx3_Vs_Diagram& page : drawing_->diagrams) {
        if (!is_ostn_page(page)) {
            continue;
        }
        set_place(page);
        // An id other than 0 means that make_page_ostn already made this page's OSTN for a
        // referent in step 7. Creating another would leave that referent pointing at a diagram
        // that is never filled.
        const std::uint32_t known = diagram_pairs_.new_id_for(page.page_number);
        Qx_Ref<Qx3_OSTN> ostn = known == 0 ? nullptr : project3_.load_ostn(known);
        if (!ostn) {
            ostn = project3_.create_ostn("");
        }
        if (!ostn) {
            add_message(msg_cannot_create, nullptr, 1);
            continue;
        }
        diagram_pairs_.add(ostn->id(), page.page_number);
        apply_diagram_name(*ostn, text_of(page.page_name));
        if (!ostn->parent_state_use()) {
            ostn->set_parent_state_use(nullptr);
        }
        ostn->mark_imported();
        page.model_diagram_id = ostn->id();
        note_what_the_page_cannot_carry(page, false);
    }
}

// ---------------------------------------------------------------------------------------
// Uses and junctions

void Qx3_VISIO_Import_Qx3::read_process_uses() {
    start_step("Process Occurrence List", "UOB #: ");
    if (drawing_ == nullptr) {
        return;
    }
    for (const Qx3_Vs_Diagram& page : drawing_->diagrams) {
        if (!is_scenario_page(page)) {
            continue;
        }
        // flow is a plain pointer into this component, so the reference must live as long as the
        // loop over the uses.
        const Qx_Ref<Qx_Component> diagram = page_diagram(page);
        auto* flow = element_as<Qx3_Process_Flow>(diagram.get());
        for (const Qx3_Vs_Uob& record : page.uobs) {
            set_place(page, record.number, record.text);
            // The same number serves twice: in process_pairs_ it leads to the pool item, and in
            // element_pairs_, filled below, to its use in the diagram.
            const Qx_Ref<Qx_Pool_Item> item = find_component_by_key(process_pairs_, record.number);
            auto* process = element_as<Qx3_UOB>(item.get());
            if (process == nullptr || flow == nullptr) {
                add_message(msg_no_such_item, nullptr, 1);
                continue;
            }
            if (Qx_Ref<Qx3_Uob_Use> use = project3_.create_uob_use(*process, *flow, true)) {
                element_pairs_.add(use->id(), record.number);
                count();
            }
        }
    }
}

void Qx3_VISIO_Import_Qx3::read_junctions() {
    start_step("Junction List", "Junction #: ");
    if (drawing_ == nullptr) {
        return;
    }
    struct Type_Texts {
        const char* logic;
        const char* sync;
    };
    // The rows are indexed by the record's kind, so their order is fixed. Kind 3 picks "OR" with
    // "Synchronous" and becomes sync_or. A new row also needs the limit of 5 below raised.
    static constexpr Type_Texts kTypeTexts[] = {{"AND", "Asynchronous"},
                                                {"AND", "Synchronous"},
                                                {"OR", "Asynchronous"},
                                                {"OR", "Synchronous"},
                                                {"XOR", "Asynchronous"}};
    for (const Qx3_Vs_Diagram& page : drawing_->diagrams) {
        if (!is_scenario_page(page)) {
            continue;
        }
        set_place(page);
        const Qx_Ref<Qx_Component> diagram = page_diagram(page);
        auto* flow = element_as<Qx3_Process_Flow>(diagram.get());
        // A missing flow is reported once for the page and its junctions are skipped, whereas
        // read_process_uses reports each use.
        if (flow == nullptr) {
            add_message(msg_no_such_item, nullptr, 1);
            continue;
        }
        for (const Qx3_Vs_Junction& record : page.junctions) {
            set_place(page, record.number, record.text);
            const Qx3_Junction_Fan fan = fan_from_text(record.fan_out != 0 ? "Fan Out" : "Fan In");
            // A kind outside 0 to 4 must not index the table. The record is not dropped: it goes
            // on to junction_type_from_text with blank texts.
            const bool known = record.kind >= 0 && record.kind < 5;
            const Type_Texts texts =
                known ? kTypeTexts[static_cast<std::size_t>(record.kind)] : Type_Texts{"", ""};
            const Qx3_Junction_Type type = junction_type_from_text(texts.logic, texts.sync);
            if (Qx_Ref<Qx3_Junction> junction = project3_.create_junction(*flow, fan, type)) {
                element_pairs_.add(junction->id(), record.number);
                junction->mark_imported();
                count();
            }
        }
    }
}

void Qx3_VISIO_Import_Qx3::read_state_uses() {
    start_step("State Occurrence List", "State #: ");
    if (drawing_ == nullptr) {
        return;
    }
    for (const Qx3_Vs_Diagram& page : drawing_->diagrams) {
        if (!is_ostn_page(page)) {
            continue;
        }
        const Qx_Ref<Qx_Component> diagram = page_diagram(page);
        auto* ostn = element_as<Qx3_OSTN>(diagram.get());
        for (const Qx3_Vs_State& record : page.states) {
            set_place(page, record.number, record.text);
            // As with processes, one number leads to the state in its pool through state_pairs_
            // and, once paired below, to the state's use through element_pairs_.
            const Qx_Ref<Qx_Pool_Item> item = find_component_by_key(state_pairs_, record.number);
            auto* state = element_as<Qx3_State>(item.get());
            if (state == nullptr || ostn == nullptr) {
                add_message(msg_no_such_item, nullptr, 1);
                continue;
            }
            if (Qx_Ref<Qx3_State_Use> use = project3_.create_state_use(*state, *ostn, true)) {
                element_pairs_.add(use->id(), record.number);
                count();
            }
        }
    }
}

// ---------------------------------------------------------------------------------------
// Referents

void Qx3_VISIO_Import_Qx3::read_referents(Referent_Set set) {
    start_step("Referent List", "Referent #: ");
    if (drawing_ == nullptr) {
        return;
    }
    for (const Qx3_Vs_Diagram& page : drawing_->diagrams) {
        const bool ostn = set == Referent_Set::ostn;
        if (ostn ? !is_ostn_page(page) : !is_scenario_page(page)) {
            continue;
        }
        // Pages without added records are left before the diagram is looked up, so a page whose
        // flow is missing is not reported a second time for nothing.
        if (set == Referent_Set::added && page.extra_referent_count <= 0) {
            continue;
        }
        set_place(page);
        const Qx_Ref<Qx_Component> diagram = page_diagram(page);
        Qx3_Diagram* target = nullptr;
        if (ostn) {
            target = element_as<Qx3_OSTN>(diagram.get());
        } else {
            target = element_as<Qx3_Process_Flow>(diagram.get());
        }
        if (target == nullptr) {
            add_message(msg_no_such_item, nullptr, 1);
            continue;
        }
        // Splits the records between the steps. With 5 referents and a referent_count of 3, the
        // scenario set takes indexes 0 to 2 and the added set 3 and 4. A negative count must
        // become 0 before the cast, or it would turn into a huge unsigned number; a count above
        // the size is cut to the size.
        const std::size_t reader_count = std::min(
            page.referents.size(), static_cast<std::size_t>(std::max(page.referent_count, 0)));
        const std::size_t first = set == Referent_Set::added ? reader_count : 0;
        const std::size_t end = set == Referent_Set::added ? page.referents.size() : reader_count;
        for (std::size_t r = first; r < end; ++r) {
            const Qx3_Vs_Referent& record = page.referents[r];
            set_place(page, record.number, record.text);
            // element_pairs_ is shared by uses, junctions, states and referents, so a referent
            // whose number belongs to a process use is refused as well. A number of 0 gets the
            // same message.
            if (record.number == 0 || element_pairs_.contains(record.number)) {
                add_message(msg_key_duplicated, nullptr, 1);
                continue;
            }
            // The record is counted even when its target is not found and no referent is made.
            make_referent(*target, record.number, record.target_number, record.referent_kind);
            count();
        }
    }
}

void Qx3_VISIO_Import_Qx3::make_referent(Qx3_Diagram& diagram, std::int32_t key,
                                         std::int32_t target_key, std::int32_t referent_kind) {
    // Elements already paired are tried first; an OSTN page is made early only if nothing has the
    // number.
    Qx_Ref<Qx_Component> referenced = find_referenced_element(target_key);
    if (!referenced) {
        referenced = make_page_ostn(target_key);
    }
    if (!referenced) {
        add_message(msg_no_referent_target, nullptr, 1);
        return;
    }
    // Kinds 1 to 3 are kept, and anything else becomes type 0.
    std::int32_t type = referent_kind >= 1 && referent_kind <= 3 ? referent_kind : 0;
    // A goto should lead to a use in the diagram, not to the process in the pool. When no use can
    // be had, as in an OSTN, which holds no process uses, the referent keeps the process as its
    // target and becomes call-and-wait.
    if (type == kGoto) {
        if (auto* process = element_as<Qx3_UOB>(referenced.get())) {
            if (Qx_Ref<Qx_Component> use = find_or_make_uob_use(diagram, *process)) {
                // process points into the component released by this assignment and must not be
                // used after it.
                referenced = std::move(use);
            } else {
                type = kCallAndWait;
            }
        }
    }
    if (Qx_Ref<Qx3_Referent> referent =
            project3_.create_referent(diagram, referenced.get(), type)) {
        element_pairs_.add(referent->id(), key);
        referent->mark_imported();
    }
}

// The scenario pages' referents are made before the OSTNs: a referent naming an OSTN page
// has the page's OSTN made and paired now, and the OSTN step takes that one up.
Qx_Ref<Qx_Component> Qx3_VISIO_Import_Qx3::make_page_ostn(std::int32_t page_number) {
    if (drawing_ == nullptr || page_number == 0) {
        return nullptr;
    }
    for (const Qx3_Vs_Diagram& page : drawing_->diagrams) {
        if (page.page_number != page_number || !is_ostn_page(page)) {
            continue;
        }
        Qx_Ref<Qx3_OSTN> ostn = project3_.create_ostn("");
        if (!ostn) {
            return nullptr;
        }
        // The pair lets a second referent to this page find the OSTN through
        // find_referenced_element instead of making another. Marking it as imported and storing
        // model_diagram_id are left to read_ostns.
        diagram_pairs_.add(ostn->id(), page.page_number);
        apply_diagram_name(*ostn, text_of(page.page_name));
        return ostn;
    }
    return nullptr;
}

Qx_Ref<Qx_Component> Qx3_VISIO_Import_Qx3::find_referenced_element(std::int32_t target_key) {
    if (target_key == 0) {
        return nullptr;
    }
    // The order of the lists decides when a number is in several. A process number is in both
    // element_pairs_ and process_pairs_ once its use exists, and the use wins. state_pairs_ is not
    // searched: states are reached through their uses, which step 9 pairs before the OSTN
    // referents of step 10.
    for (const Qx_Import_Pair_List* pairs :
         {&element_pairs_, &diagram_pairs_, &process_pairs_, &object_pairs_, &note_pairs_}) {
        const std::uint32_t id = pairs->new_id_for(target_key);
        if (id != 0) {
            return project_.load_component(id);
        }
    }
    return nullptr;
}

Qx_Ref<Qx3_Uob_Use> Qx3_VISIO_Import_Qx3::find_or_make_uob_use(Qx3_Diagram& diagram,
                                                               Qx3_UOB& process) {
    auto* flow = element_as<Qx3_Process_Flow>(&diagram);
    if (flow == nullptr) {
        return nullptr;
    }
    // The first use of the process in this flow is taken, even if the flow has several.
    if (const auto uses = process.uob_uses()) {
        for (Qx_List_Iterator it(*uses); !it.at_end(); it.next_item()) {
            auto* use = element_as<Qx3_Uob_Use>(it.current_item());
            if (use != nullptr && use->diagram_id() == flow->id()) {
                // The list lends a plain pointer, so the result needs a reference of its own that
                // outlives the list.
                use->add_reference();
                return Qx_Ref<Qx3_Uob_Use>::adopt(use);
            }
        }
    }
    // This use matches no shape in the drawing, so no number is paired with it.
    return project3_.create_uob_use(process, *flow, true);
}
