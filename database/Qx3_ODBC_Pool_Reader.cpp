// Pool items of a stored IDEF3 project, their IDEF3 details, and elaborations with their
// objects, facts and constraints and the properties and attached files of each object use.
#include "database/Qx3_ODBC_Pool_Reader.h"

#include "Odbcstre/ODBC_Class.h"
#include "Odbcstre/ODBC_Result.h"
#include "Odbcstre/Odbcstrm.h"
#include "database/Qx3_ODBC_Display_Reader.h"
#include "database/Qx_ODBC_Tables.h"
#include "idef3/Qx3_Diagram.h"
#include "idef3/Qx3_Elab.h"
#include "idef3/Qx3_Element_Visitor.h"
#include "idef3/Qx3_Fact.h"
#include "idef3/Qx3_Junction.h"
#include "idef3/Qx3_Link.h"
#include "idef3/Qx3_OSTN.h"
#include "idef3/Qx3_Object_Use.h"
#include "idef3/Qx3_Pool.h"
#include "idef3/Qx3_Pool_Item.h"
#include "idef3/Qx3_Process_Flow.h"
#include "idef3/Qx3_Project.h"
#include "idef3/Qx3_Uob_Use.h"
#include "model/Qx_Constraint.h"
#include "model/Qx_Glossary.h"
#include "model/Qx_Job_Status.h"
#include "model/Qx_Note.h"
#include "model/Qx_Pool.h"
#include "model/Qx_Ref.h"
#include "model/Qx_Source.h"
#include "neutral_text/Qx3_Import_Context.h"
#include "neutral_text/Qx3_Import_Info.h"

#include <array>
#include <limits>
#include <utility>

namespace {

using Pool_Kind = Qx_ODBC_Tables::Pool_Kind;

constexpr int kNameMissing = 6;
constexpr int kCannotCreate = 12;
constexpr int kKeyMissing = 13;
constexpr int kNoSuchItem = 15;

// These are column positions in the rows a select returns. Each holds for one table only, which is
// why several of them share the value 0.
constexpr std::size_t kIdef0Reference = 0;
constexpr std::size_t kObjectKind = 0;
constexpr std::size_t kObjectRole = 1;
constexpr std::size_t kConstraintType = 0;
constexpr std::size_t kConstraintKey = 4;

// The value goes to set_kind when sets_kind is true and to set_role otherwise. The two number
// ranges are separate, so a role's 0 is a real value and not a missing one.
struct Object_Keyword {
    std::string_view word;
    bool sets_kind;
    std::int32_t value;
};

// Tried in this order; the first match applies.
constexpr std::array<Object_Keyword, 11> kObjectKeywords{{
    {"Entity", true, 6},
    {"Dedicated Resource", true, 7},
    {"Shared Resource", true, 8},
    {"Queue", true, 9},
    {"Transport", true, 10},
    {"Logical", true, 11},
    {"Agent", false, 0},
    {"Affected", false, 1},
    {"Participant", false, 2},
    {"Created", false, 3},
    {"Destroyed", false, 4},
}};

// These names go both to the select and to cell_text, so the cells are read under the same table
// name as the rows they come from.
constexpr std::string_view kElaborationTable = "Element_Elaboration";
constexpr std::string_view kObjectTable = "Object_used_in_Elab";
constexpr std::string_view kFactTable = "Fact_used_in_Elab";
constexpr std::string_view kConstraintTable = "Constraint_used_in_Elab";
constexpr std::string_view kObjectUseTable = "Object_Use";

// Element_Elaboration: the elaboration and its owner.
constexpr std::size_t kElaborationKey = 0;
constexpr std::size_t kOwnerKey = 3;
// The item of each relation table (the schema keeps the elaboration's columns first).
constexpr std::size_t kRelatedKey = 3;
// Object_Use: the object use itself.
constexpr std::size_t kObjectUseKey = 6;

// The owner's elaboration, made when it has none; null for a kind without one.
class Elaboration_Finder final : public Qx3_Element_Visitor {
public:
    using Qx3_Element_Visitor::visit;

    void visit(Qx3_UOB& process) override { found = process.elaboration(); }
    void visit(Qx3_Object& object) override { found = object.elaboration(); }
    void visit(Qx3_Diagram& diagram) override { found = diagram.elaboration(); }
    void visit(Qx3_Junction& junction) override { found = junction.elaboration(); }
    void visit(Qx3_Uob_Use& use) override { found = use.elaboration(); }
    void visit(Qx3_Link& link) override { found = link.elaboration(); }

    Qx_Ref<Qx3_Elab> found;
};

// The owner's accept picks the visit for its real type, so callers need no chain of type tests. An
// owner kind that should have an elaboration needs its own visit in the finder, or
// read_elaborations passes over its rows.
Qx_Ref<Qx3_Elab> elaboration_of(Qx_Component& owner) {
    Elaboration_Finder finder;
    owner.accept(finder);
    return std::move(finder.found);
}

} // namespace

// ---------------------------------------------------------------------------------------
// Pool items

Qx_Ref<Qx_Pool_Item> Qx3_ODBC_Pool_Reader::place_pool_item(Qx_Pool& pool,
                                                           Qx_Import_Pair_List& pairs,
                                                           const Qx_Import_Name_List& names,
                                                           std::int32_t key, std::string name) {
    // Null means only that no item was placed. A missing key, a missing name and a failed creation
    // give a message; a key that was read before and a hidden property are passed over silently.
    if (key == 0) {
        tables_.add_message(kKeyMissing, nullptr, 1);
        return nullptr;
    }
    // A key is read once.
    if (tables_.find_component_by_key(pairs, key)) {
        return nullptr;
    }
    if (name.empty()) {
        tables_.add_message(kNameMissing, nullptr, 1);
        return nullptr;
    }
    // Hidden properties arrive with their owners, never as pool items.
    if (name.front() == '@' && &pool == &cx_.project.property_pool()) {
        return nullptr;
    }
    const std::int32_t mode = cx_.session.merge_mode;
    // The look-up also gets the pair list and the key, so the namesake may be paired with the key
    // on return. The branches below either keep that pair or take it out again.
    Qx_Ref<Qx_Pool_Item> existing = tables_.link_named_item(names, name, pairs, key);
    Qx_Ref<Qx_Pool_Item> item;
    if (existing && mode == Qx_Import_Info::merge_combine) {
        // The namesake becomes the item; existing is left empty on purpose.
        item = std::exchange(existing, Qx_Ref<Qx_Pool_Item>());
    } else if (existing) {
        // The namesake stays as it was: the incoming details go to the incoming item only.
        pairs.remove(existing->id(), key);
    } else {
        // A namesake in another pool is never taken as the item itself. It matters only for the
        // affixed name and for the conflict list below.
        existing = cx_.find_name_in_other_pools(pool, name);
    }
    if (!item) {
        // When the incoming side wins, a taken name is changed before the item is made, so the
        // incoming item stands beside the namesake under a name of its own.
        if (existing && mode == Qx_Import_Info::merge_use_incoming) {
            name = cx_.affixed_name(name);
        }
        // Prompt mode goes straight to create_item. The look-up in make_pool_item could hand back
        // the item that already bears the name, and the conflict listed below needs an existing
        // and an incoming item to set against each other.
        item = mode == Qx_Import_Info::merge_prompt ? pool.create_item(name.c_str())
                                                    : make_pool_item(pool, name);
        if (!item) {
            tables_.add_message(kCannotCreate, nullptr, 1);
            return nullptr;
        }
    }
    // A combined namesake may have been paired with this key by link_named_item. The test keeps
    // the same pair from being entered twice.
    if (pairs.new_id_for(key) != item->id()) {
        pairs.add(item->id(), key);
    }
    // The session takes over the reference to the existing item, so existing must not be used
    // after this call. The incoming item is passed as a plain pointer, and its reference goes back
    // to the caller.
    if (existing && mode == Qx_Import_Info::merge_prompt) {
        cx_.session.list_conflict(std::move(existing), item.get());
    }
    return item;
}

// Facts and constraints are shared by name in each merge mode that comes here. Objects and
// processes are shared by name too, except when incoming items are renamed, where each must be an
// item of its own. Other pools get a new item without a look-up.
Qx_Ref<Qx_Pool_Item> Qx3_ODBC_Pool_Reader::make_pool_item(Qx_Pool& pool, const std::string& name) {
    const bool renaming = cx_.session.merge_mode == Qx_Import_Info::merge_use_incoming;
    const bool by_name =
        is_element<Qx3_Fact_Pool>(&pool) || is_element<Qx_Constraint_Pool>(&pool) ||
        (!renaming && (is_element<Qx3_Object_Pool>(&pool) || is_element<Qx3_UOB_Pool>(&pool)));
    if (by_name) {
        if (Qx_Ref<Qx_Pool_Item> named = cx_.pool_names.find(pool, name)) {
            return named;
        }
    }
    return pool.create_item(name.c_str());
}

void Qx3_ODBC_Pool_Reader::add_name_xref(Qx_Import_Name_List& names, std::uint32_t id,
                                         const char* text) {
    // An id of 0 names nothing, and a null text cannot be stored as a name, so neither is entered.
    if (id != 0 && text != nullptr) {
        names.append(text, id);
    }
}

void Qx3_ODBC_Pool_Reader::note_empty_project() {
    // This is a snapshot that read_process_details uses later. It has to be taken before the first
    // process is read, because the counter moves during the import and the project would no longer
    // count as empty.
    empty_project_ = cx_.project.uob_counter() == 0 ? 1 : 0;
}

// ---------------------------------------------------------------------------------------
// Details of processes, objects and object states

void Qx3_ODBC_Pool_Reader::read_process_details(Qx3_UOB& process, std::int32_t key) {
    // Stored numbers are taken over only in this mode; in the others the process keeps the number
    // it has. The IDEF0 reference further down is read in all modes.
    if (cx_.session.id_conflict_mode == Qx3_Import_Info::id_keep_and_show) {
        const int number = tables_.read_element_id(key);
        // The number is not applied when the read brought the import to a halt, as it may not come
        // from the database then.
        if (tables_.halted()) {
            return;
        }
        process.set_uob_number(number);
        process.mark_imported();
        // In a project that was empty, the counter is raised with the stored number. Otherwise the
        // process has just given up its own number for the stored one and the counter is lowered,
        // unless it equals the stored number, which is then in use.
        if (empty_project_ != 0) {
            cx_.project.raise_uob_counter(number);
        } else if (cx_.project.uob_counter() != number) {
            cx_.project.lower_uob_counter();
        }
    }
    const std::string reference = read_idef0_reference(key);
    // A process without a reference is neither changed nor listed. One with a reference is also
    // entered in idef0_refs under its model id, not under its database key.
    if (!reference.empty()) {
        process.set_idef0_ref(reference.c_str());
        cx_.idef0_refs.append(reference, process.id());
    }
}

std::string Qx3_ODBC_Pool_Reader::read_idef0_reference(std::int32_t key) {
    // The empty text stands for a failed select, a wrong number of rows, an unreadable cell and a
    // blank reference alike, so the caller tests for empty only. A message is given here just for
    // the wrong number of rows.
    auto result = tables_.select_rows(
        "Process", {"Project_Name", "Project_Version", "Qx_Component_Hexaity", key, {}, {}});
    if (!result) {
        return {};
    }
    if (result->row_count() != 1) {
        tables_.add_message(kNoSuchItem, nullptr, 1);
        return {};
    }
    return tables_.cell_text(*result, "Process", 0, kIdef0Reference).value_or(std::string());
}

bool Qx3_ODBC_Pool_Reader::apply_object_keyword(Qx3_Object& object, std::string_view text) {
    // "Shared Resource" ends in set_kind(8) and "Agent" in set_role(0). One call applies one
    // keyword at most, so setting both kind and role takes two calls. A text that matches nothing
    // leaves the object as it was and gives false.
    for (const Object_Keyword& keyword : kObjectKeywords) {
        if (!Qx_ODBC_Tables::starts_with_keyword(keyword.word, text)) {
            continue;
        }
        if (keyword.sets_kind) {
            object.set_kind(keyword.value);
        } else {
            object.set_role(keyword.value);
        }
        return true;
    }
    return false;
}

void Qx3_ODBC_Pool_Reader::read_object_details(Qx3_Object& object, std::int32_t key) {
    constexpr std::string_view table = "Object_Pool_Item";
    auto result = tables_.select_rows(
        table, {"Project_Name", "Project_Version", "Qx_Component_Hexaity", key, {}, {}});
    if (!result) {
        return;
    }
    if (result->row_count() != 1) {
        tables_.add_message(kNoSuchItem, nullptr, 1);
        return;
    }
    // Both cells are read before either is applied, so an unreadable role does not leave an object
    // with only its kind changed.
    const auto kind = tables_.cell_text(*result, table, 0, kObjectKind);
    const auto role = tables_.cell_text(*result, table, 0, kObjectRole);
    if (!kind || !role) {
        return;
    }
    // Both texts go through the same keyword list. The keyword, not the column it came from,
    // decides whether the kind or the role is set.
    apply_object_keyword(object, *kind);
    apply_object_keyword(object, *role);
}

void Qx3_ODBC_Pool_Reader::read_state_constraints(Qx3_State& state, std::int32_t key) {
    constexpr std::string_view table = "OS_Constraint";
    auto result = tables_.select_rows(
        table, {"OS_Project_Name", "OS_Project_Version", "OS_Qx_Component_Hexaity", key, {}, {}});
    if (!result) {
        return;
    }
    for (std::size_t row = 0; row < result->row_count() && !tables_.halted(); ++row) {
        const auto type = tables_.cell_text(*result, table, row, kConstraintType);
        const auto key_text = tables_.cell_text(*result, table, row, kConstraintKey);
        if (!type || !key_text) {
            return;
        }
        // The constraint may not have been read yet, so it is made on demand in the constraint
        // pool and paired with its key for later look-ups.
        const Qx_Ref<Qx_Pool_Item> item = tables_.find_or_make_pool_item(
            key_from_text(*key_text), cx_.project.constraint_pool(),
            tables_.pairs(Pool_Kind::constraint), tables_.names(Pool_Kind::constraint));
        auto* found = element_as<Qx_Constraint>(item.get());
        if (found == nullptr) {
            continue;
        }
        Qx_Constraint& constraint = *found;
        // The type text must match exactly. A row with another text adds nothing to the state,
        // although its constraint has been found or made by then.
        if (*type == "Entry Constraints") {
            state.add_entry_constraint(constraint);
        } else if (*type == "State Constraints") {
            state.add_state_constraint(constraint);
        } else if (*type == "Exit Constraints") {
            state.add_exit_constraint(constraint);
        }
    }
}

void Qx3_ODBC_Pool_Reader::read_elaborations() {
    job_status_.set_operation("Building Elaborations");
    tables_.show_counts();
    // No key column is named here, unlike in the reads for one element, so the rows of the whole
    // project come back in one result.
    auto result = tables_.select_rows(
        kElaborationTable, {"is_an_Project_Name", "is_an_Project_Version", {}, 0, {}, {}});
    if (!result) {
        return;
    }
    // Object uses are placed in bulk: each object aligns its uses once at the end.
    Qx3_Object_Sync_Deferral deferral(cx_.project);
    for (std::size_t row = 0; row < result->row_count() && !tables_.read_stopped(); ++row) {
        const auto elaboration_text =
            tables_.cell_text(*result, kElaborationTable, row, kElaborationKey);
        const auto owner_text = tables_.cell_text(*result, kElaborationTable, row, kOwnerKey);
        if (!elaboration_text || !owner_text) {
            return;
        }
        // An owner key of 0 names no element. The row is skipped and the following rows are still
        // read.
        const std::int32_t owner_key = key_from_text(*owner_text);
        if (owner_key == 0) {
            continue;
        }
        std::uint32_t id = 0;
        // The row does not tell what kind of element owns the elaboration, so the lists are tried
        // in turn and the first that knows the key decides. The id is set anew on each try and is
        // 0 after the loop when no list knows the key.
        for (const Qx_Import_Pair_List* list :
             {&cx_.element_pairs, &cx_.diagram_pairs, &cx_.process_pairs, &cx_.object_pairs,
              &cx_.state_pairs}) {
            if ((id = list->new_id_for(owner_key)) != 0) {
                break;
            }
        }
        const Qx_Ref<Qx_Component> owner = id != 0 ? cx_.project.load_component(id) : nullptr;
        const Qx_Ref<Qx3_Elab> elaboration = owner ? elaboration_of(*owner) : nullptr;
        if (!elaboration) {
            continue;
        }
        // The elaboration itself comes from the owner in the model. Its database key serves only
        // to select the objects, facts and constraints that belong to it.
        const std::int32_t key = key_from_text(*elaboration_text);
        read_elab_objects(*elaboration, key);
        read_elab_facts(*elaboration, key);
        read_elab_constraints(*elaboration, key);
    }
}

void Qx3_ODBC_Pool_Reader::read_elab_objects(Qx3_Elab& elaboration, std::int32_t key) {
    auto result = tables_.select_rows(kObjectTable, {"Elem_Elab_Project_Name",
                                                     "Elem_Elab_Project_Version",
                                                     "Elem_Elab_Qx_Component_Hexaity",
                                                     key,
                                                     {},
                                                     {}});
    // A failed select ends the loop before its first pass, because the result is tested ahead of
    // the row count.
    for (std::size_t row = 0; result && row < result->row_count() && !tables_.read_stopped();
         ++row) {
        const auto text = tables_.cell_text(*result, kObjectTable, row, kRelatedKey);
        if (!text) {
            return;
        }
        const std::int32_t object_key = key_from_text(*text);
        // An object that was not read with the pool is made here, so an elaboration does not
        // depend on the pool items having been read before it.
        const Qx_Ref<Qx_Pool_Item> item = tables_.find_or_make_pool_item(
            object_key, cx_.project.object_pool(), cx_.object_pairs, cx_.object_names);
        if (!item) {
            continue;
        }
        if (auto* object = element_as<Qx3_Object>(item.get())) {
            // The object's database key is passed along because the rows of Object_Use are
            // selected by it; the model object alone would not lead back to them.
            add_elab_object(elaboration, *object, object_key);
        }
        tables_.next_record();
    }
}

void Qx3_ODBC_Pool_Reader::add_elab_object(Qx3_Elab& elaboration, Qx3_Object& object,
                                           std::int32_t object_key) {
    // An id of 0 means that no use was added, and then no details are read.
    const std::uint32_t id = elaboration.add_object(object);
    const Qx_Ref<Qx3_Object_Use> use = id != 0 ? cx_.project.load_object_use(id) : nullptr;
    if (use) {
        read_object_use_details(*use, object_key);
    }
}

void Qx3_ODBC_Pool_Reader::read_object_use_details(Qx3_Object_Use& use, std::int32_t object_key) {
    auto result = tables_.select_rows(kObjectUseTable, {"Obj_Pool_Item_Project_Name",
                                                        "Obj_Pool_Item_Project_Version",
                                                        "Obj_Pool_Item_Hex",
                                                        object_key,
                                                        {},
                                                        {}});
    for (std::size_t row = 0; result && row < result->row_count() && !tables_.read_stopped();
         ++row) {
        const auto text = tables_.cell_text(*result, kObjectUseTable, row, kObjectUseKey);
        if (!text) {
            return;
        }
        // Attached files and properties are stored under the key of the object use, which is taken
        // from the row, and not under the object's key that selected it.
        const std::int32_t use_key = key_from_text(*text);
        display_.read_attached_files(use, use_key);
        tables_.read_element_properties(use, use_key);
        tables_.next_record();
    }
}

void Qx3_ODBC_Pool_Reader::read_elab_facts(Qx3_Elab& elaboration, std::int32_t key) {
    // The key column is Elem_Elab_Qx_Comp_Hex here and in the constraint table, but
    // Elem_Elab_Qx_Component_Hexaity in the object table. The names have to stay as each table
    // spells them.
    auto result = tables_.select_rows(kFactTable, {"Elem_Elab_Project_Name",
                                                   "Elem_Elab_Project_Version",
                                                   "Elem_Elab_Qx_Comp_Hex",
                                                   key,
                                                   {},
                                                   {}});
    for (std::size_t row = 0; result && row < result->row_count() && !tables_.read_stopped();
         ++row) {
        const auto text = tables_.cell_text(*result, kFactTable, row, kRelatedKey);
        if (!text) {
            return;
        }
        const Qx_Ref<Qx_Pool_Item> item = tables_.find_or_make_pool_item(
            key_from_text(*text), cx_.project.fact_pool(), cx_.fact_pairs, cx_.fact_names);
        if (!item) {
            continue;
        }
        // The element type is checked before use, so a pool item that is not a fact is passed over
        // and adds nothing to the elaboration.
        if (auto* fact = element_as<Qx3_Fact>(item.get())) {
            elaboration.add_fact(*fact);
        }
        tables_.next_record();
    }
}

void Qx3_ODBC_Pool_Reader::read_elab_constraints(Qx3_Elab& elaboration, std::int32_t key) {
    auto result = tables_.select_rows(kConstraintTable, {"Elem_Elab_Project_Name",
                                                         "Elem_Elab_Project_Version",
                                                         "Elem_Elab_Qx_Comp_Hex",
                                                         key,
                                                         {},
                                                         {}});
    for (std::size_t row = 0; result && row < result->row_count() && !tables_.read_stopped();
         ++row) {
        const auto text = tables_.cell_text(*result, kConstraintTable, row, kRelatedKey);
        if (!text) {
            return;
        }
        // The constraint pairs and names are fetched by pool kind, as in read_state_constraints.
        // Both methods thereby share one list, and a constraint used by a state and by an
        // elaboration is the same item in the model.
        const Qx_Ref<Qx_Pool_Item> item = tables_.find_or_make_pool_item(
            key_from_text(*text), cx_.project.constraint_pool(),
            tables_.pairs(Pool_Kind::constraint), tables_.names(Pool_Kind::constraint));
        if (auto* constraint = element_as<Qx_Constraint>(item.get())) {
            elaboration.attach(constraint);
        }
        tables_.next_record();
    }
}
