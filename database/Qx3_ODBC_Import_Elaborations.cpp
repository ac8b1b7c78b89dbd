// The IDEF3 database reader: elaborations with their objects, facts and constraints, and the
// properties and attached files of each object use.
#include "database/Qx3_ODBC_Import_Qx3.h"

#include "Odbcstre/ODBC_Result.h"
#include "idef3/Qx3_Diagram.h"
#include "idef3/Qx3_Elab.h"
#include "idef3/Qx3_Element_Visitor.h"
#include "idef3/Qx3_Fact.h"
#include "idef3/Qx3_Junction.h"
#include "idef3/Qx3_Link.h"
#include "idef3/Qx3_Object_Use.h"
#include "idef3/Qx3_Pool.h"
#include "idef3/Qx3_Pool_Item.h"
#include "idef3/Qx3_Project.h"
#include "idef3/Qx3_Uob_Use.h"
#include "model/Qx_Constraint.h"
#include "model/Qx_Job_Status.h"
#include "model/Qx_Ref.h"

#include <array>

namespace {

// The tables are read nested. Each Element_Elaboration row gives the key that filters the three
// relation tables, and the key of an object found in Object_used_in_Elab then filters Object_Use.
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

    // Stays null unless one of the overrides above runs, and may still be null if the element
    // hands back no elaboration.
    Qx_Ref<Qx3_Elab> found;
};

// Double dispatch picks the override for the owner's real class, so the caller needs no casts. The
// explicit move matters because a member of a local object is not moved implicitly on return;
// without it the reference would be copied.
Qx_Ref<Qx3_Elab> elaboration_of(Qx_Component& owner) {
    Elaboration_Finder finder;
    owner.accept(finder);
    return std::move(finder.found);
}

} // namespace

// Goes through the project's elaboration rows, finds the imported component that owns each one,
// and fills that component's own elaboration. Owners are found through the key pairs recorded by
// earlier reads, so those components must be in the project before this runs; a row whose owner is
// not found is passed over without a message.
void Qx3_ODBC_Import_Qx3::read_elaborations() {
    job_status_.set_operation("Building Elaborations");
    show_counts();
    auto result = select_rows(kElaborationTable,
                              {"is_an_Project_Name", "is_an_Project_Version", {}, 0, {}, {}});
    if (!result) {
        return;
    }
    // Object uses are placed in bulk: each object aligns its uses once at the end.
    Qx3_Object_Sync_Deferral deferral(project3_);
    // The deferral is declared ahead of the loop, so it covers every nested read below and ends
    // only when the function does, whether by the loop finishing or by the early return.
    for (std::size_t row = 0; row < result->row_count() && !read_stopped(); ++row) {
        const auto elaboration_text = cell_text(*result, kElaborationTable, row, kElaborationKey);
        const auto owner_text = cell_text(*result, kElaborationTable, row, kOwnerKey);
        // An unreadable cell ends the whole list, not just this row. Elaborations filled by
        // earlier rows keep what they were given.
        if (!elaboration_text || !owner_text) {
            return;
        }
        const std::int32_t owner_key = key_from_text(*owner_text);
        // Key 0 names no owner, so the pair lists are not searched for it.
        if (owner_key == 0) {
            continue;
        }
        std::uint32_t id = 0;
        // The row does not say what kind of component the owner is, so the lists are tried in turn
        // and the first nonzero id wins. For a key held only in process_pairs, element_pairs and
        // diagram_pairs give 0, process_pairs gives the id, and object_pairs and state_pairs are
        // never asked.
        for (const Qx_Import_Pair_List* list :
             {&element_pairs, &diagram_pairs, &process_pairs, &object_pairs, &state_pairs}) {
            if ((id = new_id_for_key(*list, owner_key)) != 0) {
                break;
            }
        }
        const Qx_Ref<Qx_Component> owner = id != 0 ? project3_.load_component(id) : nullptr;
        // Null here covers two cases: the owner could not be loaded, or its kind has no
        // elaboration. The owner reference stays in scope for the rest of the pass, while its
        // elaboration is being filled.
        const Qx_Ref<Qx3_Elab> elaboration = owner ? elaboration_of(*owner) : nullptr;
        if (!elaboration) {
            continue;
        }
        // This is the key stored in the database, not an id in the project. The relation tables
        // know the elaboration only by this key.
        const std::int32_t key = key_from_text(*elaboration_text);
        read_elab_objects(*elaboration, key);
        read_elab_facts(*elaboration, key);
        read_elab_constraints(*elaboration, key);
    }
}

// Turns each relation row into a pool object, found by its stored key or made on the spot, and
// adds it to the elaboration. The key passed in is the elaboration's; each row supplies the
// object's.
void Qx3_ODBC_Import_Qx3::read_elab_objects(Qx3_Elab& elaboration, std::int32_t key) {
    auto result = select_rows(kObjectTable, {"Elem_Elab_Project_Name",
                                             "Elem_Elab_Project_Version",
                                             "Elem_Elab_Qx_Component_Hexaity",
                                             key,
                                             {},
                                             {}});
    // A failed select is caught by the loop condition, so it simply reads no rows.
    for (std::size_t row = 0; result && row < result->row_count() && !read_stopped(); ++row) {
        const auto text = cell_text(*result, kObjectTable, row, kRelatedKey);
        if (!text) {
            return;
        }
        const std::int32_t object_key = key_from_text(*text);
        // The pool, the pair list and the names must all belong to the same kind. When this call
        // is copied for another kind, as in the fact and constraint readers, all of them change
        // together.
        const Qx_Ref<Qx_Pool_Item> item =
            find_or_make_pool_item(object_key, project3_.object_pool(), object_pairs, object_names);
        if (!item) {
            continue;
        }
        if (auto* object = element_as<Qx3_Object>(item.get())) {
            add_elab_object(elaboration, *object, object_key);
        }
        next_record();
    }
}

// Adding an object to an elaboration yields the id of an object use, and the stored files and
// properties belong on that use, not on the pool object. An id of 0 means there is no use to fill.
void Qx3_ODBC_Import_Qx3::add_elab_object(Qx3_Elab& elaboration, Qx3_Object& object,
                                          std::int32_t object_key) {
    const std::uint32_t id = elaboration.add_object(object);
    const Qx_Ref<Qx3_Object_Use> use = id != 0 ? project3_.load_object_use(id) : nullptr;
    if (use) {
        read_object_use_details(*use, object_key);
    }
}

// Two stored keys are at work here. The object's key selects the Object_Use rows, and the use key
// in each row then selects the attached files and property rows that are put on the use.
void Qx3_ODBC_Import_Qx3::read_object_use_details(Qx3_Object_Use& use, std::int32_t object_key) {
    auto result = select_rows(kObjectUseTable, {"Obj_Pool_Item_Project_Name",
                                                "Obj_Pool_Item_Project_Version",
                                                "Obj_Pool_Item_Hex",
                                                object_key,
                                                {},
                                                {}});
    for (std::size_t row = 0; result && row < result->row_count() && !read_stopped(); ++row) {
        const auto text = cell_text(*result, kObjectUseTable, row, kObjectUseKey);
        if (!text) {
            return;
        }
        const std::int32_t use_key = key_from_text(*text);
        read_attached_files(use, use_key);
        read_element_properties(use, use_key);
        next_record();
    }
}

// Follows the same path as the objects, but the elaboration's key column is spelled differently in
// this table (Elem_Elab_Qx_Comp_Hex), so the filter cannot be shared with read_elab_objects.
void Qx3_ODBC_Import_Qx3::read_elab_facts(Qx3_Elab& elaboration, std::int32_t key) {
    auto result = select_rows(kFactTable, {"Elem_Elab_Project_Name",
                                           "Elem_Elab_Project_Version",
                                           "Elem_Elab_Qx_Comp_Hex",
                                           key,
                                           {},
                                           {}});
    for (std::size_t row = 0; result && row < result->row_count() && !read_stopped(); ++row) {
        const auto text = cell_text(*result, kFactTable, row, kRelatedKey);
        if (!text) {
            return;
        }
        const Qx_Ref<Qx_Pool_Item> item = find_or_make_pool_item(
            key_from_text(*text), project3_.fact_pool(), fact_pairs, fact_names);
        if (!item) {
            continue;
        }
        // An item of another kind is not added. The result of add_fact is dropped because no
        // further rows are read for a fact, whereas an object needs the returned id to load its
        // use.
        if (auto* fact = element_as<Qx3_Fact>(item.get())) {
            (void)elaboration.add_fact(*fact);
        }
        next_record();
    }
}

void Qx3_ODBC_Import_Qx3::read_elab_constraints(Qx3_Elab& elaboration, std::int32_t key) {
    auto result = select_rows(kConstraintTable, {"Elem_Elab_Project_Name",
                                                 "Elem_Elab_Project_Version",
                                                 "Elem_Elab_Qx_Comp_Hex",
                                                 key,
                                                 {},
                                                 {}});
    for (std::size_t row = 0; result && row < result->row_count() && !read_stopped(); ++row) {
        const auto text = cell_text(*result, kConstraintTable, row, kRelatedKey);
        if (!text) {
            return;
        }
        // The pair list and names for constraints are reached through their Pool_Kind; objects and
        // facts use named lists directly.
        const Qx_Ref<Qx_Pool_Item> item =
            find_or_make_pool_item(key_from_text(*text), project3_.constraint_pool(),
                                   pairs(Pool_Kind::constraint), names(Pool_Kind::constraint));
        if (auto* constraint = element_as<Qx_Constraint>(item.get())) {
            (void)elaboration.attach(constraint);
        }
        next_record();
    }
}
