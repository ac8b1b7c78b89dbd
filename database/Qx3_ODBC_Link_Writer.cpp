/*
 * Turns the relations between a project's elements into database rows. Each public method walks
 * one project list until it ends or the export context reports stopped. Links and object uses
 * first get a short element row and then the row that ties their ends together, while objects and
 * referents get relation rows plus, for objects, their elaboration. Rows are built and run through
 * the shared context, and its failed() state tells a caller that a helper without a return value
 * went wrong. Descriptions, elaborations and property uses are left to the element writer.
 */
#include "database/Qx3_ODBC_Link_Writer.h"

#include "database/Export_Words.h"
#include "database/Qx3_ODBC_Element_Writer.h"
#include "database/Qx3_ODBC_Export_Context.h"
#include "database/Sql_Row.h"
#include "idef3/Qx3_Diagram.h"
#include "idef3/Qx3_Elab.h"
#include "idef3/Qx3_Element_Visitor.h"
#include "idef3/Qx3_Junction.h"
#include "idef3/Qx3_Link.h"
#include "idef3/Qx3_OSTN.h"
#include "idef3/Qx3_Object_Use.h"
#include "idef3/Qx3_Pool.h"
#include "idef3/Qx3_Pool_Item.h"
#include "idef3/Qx3_Process_Flow.h"
#include "idef3/Qx3_Project.h"
#include "idef3/Qx3_Referent.h"
#include "idef3/Qx3_Uob_Use.h"
#include "model/Qx_Glossary.h"
#include "model/Qx_List.h"
#include "model/Qx_Pool.h"
#include "model/Qx_Ref.h"

#include <array>
#include <string_view>

namespace {

// Statement ids for begin_row and write_pair_row. Values are appended to a row by position,
// without column names, so the order of the calls that fill a row matters as much as the id.
constexpr unsigned kShortElementRow = 29003;
constexpr unsigned kLinkRow = 29006;
constexpr unsigned kReferencedElementRow = 29007;
constexpr unsigned kAttachableReferentRow = 29008;
constexpr unsigned kReferentAtUseRow = 29009;
constexpr unsigned kReferentAtLinkRow = 29010;
constexpr unsigned kReferentAtJunctionRow = 29011;
constexpr unsigned kObjectUseRow = 29015;
constexpr unsigned kReferentAtArcRow = 29030;
constexpr unsigned kLinkObjectRow = 29047;
constexpr unsigned kTransitionArcRow = 29048;
constexpr unsigned kReferentInScenarioRow = 29049;
constexpr unsigned kReferentInOstnRow = 29050;
constexpr unsigned kProcessObjectRow = 29060;
constexpr unsigned kJunctionObjectRow = 29063;
constexpr unsigned kObjectObjectRow = 29064;
constexpr unsigned kOstnObjectRow = 29065;
constexpr unsigned kScenarioObjectRow = 29066;

// The owner classes of an object's elaboration, tested in this order.
struct Object_Link_Table {
    std::string_view owner_class;
    unsigned statement_id;
};
// The first class the owner matches decides the table, so an entry moved ahead of another can
// change the table for an owner that matches both.
constexpr std::array<Object_Link_Table, 6> kObjectLinkTables = {{
    {Qx3_UOB::type_name, kProcessObjectRow},
    {Qx3_Object::type_name, kObjectObjectRow},
    {Qx3_Link::type_name, kLinkObjectRow},
    {Qx3_Junction::type_name, kJunctionObjectRow},
    {Qx3_OSTN::type_name, kOstnObjectRow},
    {Qx3_Process_Flow::type_name, kScenarioObjectRow},
}};

} // namespace

void Qx3_ODBC_Link_Writer::write_links() {
    ctx_.begin_operation("Links");
    ctx_.show_counts();
    {
        // The inner scope releases the list of links before the list of transition arcs is built.
        auto links = ctx_.project().list_pf_links();
        for (Qx_List_Iterator it(*links); !it.at_end() && !ctx_.stopped(); it.next_item()) {
            write_link_rows(*static_cast<Qx3_Link*>(it.current_item()));
        }
    }
    auto arcs = ctx_.project().list_transition_arcs();
    for (Qx_List_Iterator it(*arcs); !it.at_end() && !ctx_.stopped(); it.next_item()) {
        write_link_rows(*static_cast<Qx3_Link*>(it.current_item()));
    }
}

void Qx3_ODBC_Link_Writer::write_link_rows(Qx3_Link& link) {
    write_short_element_row(link);
    // The element row is written by a helper that returns nothing, so its failure is read from the
    // context before the link row that uses the same id.
    if (ctx_.failed()) {
        return;
    }
    Sql_Row row = ctx_.begin_row(kLinkRow);
    row.word(export_words::link_type_word(link.link_type()));
    ctx_.key(row, link.id());
    ctx_.key(row, link.origin_id());
    ctx_.key(row, link.destination_id());
    if (!ctx_.execute_row(row)) {
        return;
    }
    // A transition arc gets three rows under one id: the element row, the link row and this one. A
    // precedence link stops after two.
    if (is_element<Qx3_Transition_Arc>(&link)) {
        Sql_Row arc = ctx_.begin_row(kTransitionArcRow);
        ctx_.key(arc, link.id());
        if (!ctx_.execute_row(arc)) {
            return;
        }
    }
    elements_.write_description_row(link, link.glossary());
    elements_.write_elaboration(link.elaboration());
}

// The element row of a link or an object use, followed by its property-use rows only.
void Qx3_ODBC_Link_Writer::write_short_element_row(Qx_Component& component) {
    Sql_Row row = ctx_.begin_row(kShortElementRow);
    row.id(component.id())
        .stamp(component.created())
        .stamp(component.modified_stamp())
        .text(component.kind_text())
        .optional_text(component.name_text());
    // The cast yields null for an object use, which then takes the branch with a null number. Both
    // branches append exactly one value, so the project name and version stay in the same
    // positions.
    if (const auto* link = element_as<Qx3_Link>(&component);
        is_element<Qx3_PF_Link>(link) || is_element<Qx3_Transition_Arc>(link)) {
        row.quoted_number(link->number());
    } else {
        row.null();
    }
    row.text(ctx_.project_name()).number(ctx_.version());
    // Property uses are written only once the element row they belong to has been executed.
    if (ctx_.execute_row(row)) {
        elements_.write_property_uses(component);
    }
}

void Qx3_ODBC_Link_Writer::write_object_links() {
    ctx_.begin_operation("Element Objects");
    ctx_.show_counts();
    // The pool list is typed as plain items, so each one is cast and those that are not objects
    // are passed over.
    auto objects = ctx_.project().object_pool().make_item_list(false, nullptr);
    for (Qx_List_Iterator it(*objects); !it.at_end() && !ctx_.stopped(); it.next_item()) {
        auto* object = element_as<Qx3_Object>(it.current_item());
        if (object == nullptr) {
            continue;
        }
        // An object without an elaboration gets one here, owned by the object itself.
        elements_.write_elaboration(object->elaboration());
        if (!ctx_.failed()) {
            write_object_link(*object);
        }
    }
}

// Writes one row joining the object to the owner of its elaboration. If the object owns its
// elaboration, the Qx3_Object entry matches and the row holds the object's id twice. Without an
// elaboration or an owner, or with an owner of a class not in the table, no row is written.
void Qx3_ODBC_Link_Writer::write_object_link(Qx3_Object& object) {
    const Qx_Ref<Qx3_Elab> elaboration = object.elaboration();
    const Qx_Ref<Qx_Component> owner = elaboration ? elaboration->owner() : nullptr;
    if (!owner) {
        return;
    }
    for (const Object_Link_Table& table : kObjectLinkTables) {
        if (owner->is_a(table.owner_class)) {
            ctx_.write_pair_row(table.statement_id, object.id(), owner->id());
            return;
        }
    }
}

void Qx3_ODBC_Link_Writer::write_referents() {
    ctx_.begin_operation("Referents");
    ctx_.show_counts();
    auto referents = ctx_.project().list_referents();
    for (Qx_List_Iterator it(*referents); !it.at_end() && !ctx_.stopped(); it.next_item()) {
        write_referent_relations(*static_cast<Qx3_Referent*>(it.current_item()));
        ctx_.show_counts();
    }
}

// Writes up to four rows for a referent: its diagram, the element it refers to, the mark that it
// is attached, and the element it is attached to. An id of 0 means there is no such element, and
// one that no longer loads gets no pair row.
void Qx3_ODBC_Link_Writer::write_referent_relations(Qx3_Referent& referent) {
    if (Qx_Ref<Qx3_Diagram> diagram = referent.diagram()) {
        // Any diagram that is not a process flow is recorded in the OSTN table.
        const bool flow = is_element<Qx3_Process_Flow>(diagram.get());
        ctx_.write_pair_row(flow ? kReferentInScenarioRow : kReferentInOstnRow, referent.id(),
                            diagram->id());
    }
    const std::uint32_t referenced_id = referent.referenced_element_id();
    if (Qx_Ref<Qx_Component> referenced =
            referenced_id != 0 ? ctx_.project().load_component(referenced_id) : nullptr) {
        // Here the referenced element comes first and the referent second, the reverse of the
        // other pair rows of a referent.
        ctx_.write_pair_row(kReferencedElementRow, referenced->id(), referent.id());
    }
    const std::uint32_t attached_id = referent.attached_element_id();
    if (attached_id == 0 || ctx_.failed()) {
        return;
    }
    // This row depends only on the attached id being set. It is written before the element is
    // loaded, so it stays even when the element turns out to be missing or of a kind with no table
    // below.
    Sql_Row row = ctx_.begin_row(kAttachableReferentRow);
    ctx_.key(row, referent.id());
    if (!ctx_.execute_row(row)) {
        return;
    }
    const Qx_Ref<Qx_Component> attached = ctx_.project().load_component(attached_id);
    if (!attached) {
        return;
    }
    // A transition arc is a link too, so it is tested first.
    unsigned table = 0;
    if (is_element<Qx3_Uob_Use>(attached.get())) {
        table = kReferentAtUseRow;
    } else if (is_element<Qx3_Transition_Arc>(attached.get())) {
        table = kReferentAtArcRow;
    } else if (is_element<Qx3_Link>(attached.get())) {
        table = kReferentAtLinkRow;
    } else if (is_element<Qx3_Junction>(attached.get())) {
        table = kReferentAtJunctionRow;
    }
    // Zero means the attached element is none of the four kinds, and the referent keeps just its
    // attachable row.
    if (table != 0) {
        ctx_.write_pair_row(table, referent.id(), attached->id());
    }
}

void Qx3_ODBC_Link_Writer::write_object_uses() {
    ctx_.begin_operation("Object Uses");
    ctx_.show_counts();
    auto uses = ctx_.project().list_object_uses();
    for (Qx_List_Iterator it(*uses); !it.at_end() && !ctx_.stopped(); it.next_item()) {
        auto* use = element_as<Qx3_Object_Use>(it.current_item());
        if (use == nullptr) {
            continue;
        }
        // A failure here is caught by write_object_use_row, which tests the context before it
        // starts its own row.
        write_short_element_row(*use);
        write_object_use_row(*use);
    }
}

// A use without object, elaboration or elaboration owner keeps its element row alone.
void Qx3_ODBC_Link_Writer::write_object_use_row(Qx3_Object_Use& use) {
    const Qx_Ref<Qx3_Object> object = use.object();
    // Each lookup depends on the one before it, so a single test of owner covers a missing object,
    // elaboration or owner, and object can be used below without another check.
    const Qx_Ref<Qx3_Elab> elaboration = object ? use.elaboration() : nullptr;
    const Qx_Ref<Qx_Component> owner = elaboration ? elaboration->owner() : nullptr;
    if (!owner || ctx_.failed()) {
        return;
    }
    Sql_Row row = ctx_.begin_row(kObjectUseRow);
    ctx_.key(row, object->id());
    ctx_.key(row, owner->id());
    ctx_.key(row, use.id());
    ctx_.execute_row(row);
}
