// Rows that every element writer of the database export adds after its own: descriptions,
// property uses, the statement rows of facts and constraints, and elaborations.
#include "database/Qx3_Dump_ODBC.h"

#include "database/Sql_Row.h"
#include "idef3/Qx3_Elab.h"
#include "idef3/Qx3_Element_Visitor.h"
#include "idef3/Qx3_Fact.h"
#include "idef3/Qx3_Junction.h"
#include "idef3/Qx3_Link.h"
#include "idef3/Qx3_Object_Use.h"
#include "idef3/Qx3_Pool_Item.h"
#include "idef3/Qx3_Project.h"
#include "model/Qx_Constraint.h"
#include "model/Qx_Glossary.h"
#include "model/Qx_List.h"
#include "model/Qx_Property.h"
#include "model/Qx_Property_Mixin.h"
#include "model/Qx_Property_Use.h"
#include "model/Qx_Ref.h"
#include "model/Qx_Virtual_Property.h"

namespace {

constexpr unsigned kNamedElementRow = 29002;
constexpr unsigned kShortElementRow = 29003;
constexpr unsigned kPropertyOfElementRow = 29019;
constexpr unsigned kElementElaborationRow = 29020;
constexpr unsigned kStatementRow = 29021;
constexpr unsigned kStatementInElabRow = 29022;
constexpr unsigned kObjectInElabRow = 29036;
constexpr unsigned kDescriptionRow = 29042;
constexpr unsigned kFactRow = 29067;
constexpr unsigned kFactInElabRow = 29068;
constexpr unsigned kConstraintRow = 29069;
constexpr unsigned kConstraintInElabRow = 29070;
constexpr const char* kPropertyUseKind = "Property-Use";

} // namespace

// Takes over the caller's reference on glossary; no row for none or an empty text.
void Qx3_Dump_ODBC::write_description_row(const Qx_Component& owner, Qx_Ref<Qx_Glossary>&& held) {
    if (!held || held->text().empty() || failure_) {
        return;
    }
    Sql_Row row = begin_row(kDescriptionRow);
    row.text(held->text());
    key(row, owner.id());
    execute_row(row);
}

void Qx3_Dump_ODBC::write_property_uses(Qx_Component& owner) {
    auto* mixin = element_as<Qx_Property_Mixin>(&owner);
    if (mixin == nullptr) {
        return;
    }
    auto uses = mixin->property_uses();
    if (!uses) {
        return;
    }
    for (Qx_List_Iterator it(*uses); !it.at_end() && !failure_; it.next_item()) {
        if (auto* use = element_as<Qx_Property_Use>(it.current_item())) {
            write_property_use_rows(*use);
        }
    }
}

// A hidden "@" use carries display, simulation, cost, attachment or lane data, which have
// tables of their own or none.
void Qx3_Dump_ODBC::write_property_use_rows(Qx_Property_Use& use) {
    if (!use.name().empty() && use.name().front() == '@') {
        unkept_.cost_records += use.name() == cost_record_name ? 1 : 0;
        return;
    }
    std::string creator;
    std::string label;
    std::string name;
    if (Qx_Ref<Qx_Property> property = use.property()) {
        creator = property->creator();
        label = property->label();
        name = property->name();
    }
    Sql_Row element = begin_row(kNamedElementRow);
    element.id(use.id())
        .stamp(use.created())
        .stamp(use.modified_stamp())
        .word(kPropertyUseKind)
        .optional_text(creator)
        .optional_text(label)
        .optional_text(name)
        .null()
        .text(project_name_)
        .number(version_);
    if (!execute_row(element)) {
        return;
    }
    // The use's value is its glossary's text as held: a value typed into the model file or
    // read from a database is plain text, which the flattened property reads as no value at
    // all, and the import puts this cell back into the glossary as it stands.
    std::string value;
    if (const Qx_Ref<Qx_Glossary> glossary = use.find_value_glossary()) {
        value = glossary->text();
    }
    write_description_row(use, use.find_value_glossary());

    const std::unique_ptr<Qx_Virtual_Property> flat = use.to_virtual_property();
    const Qx_Ref<Qx_Property> property = use.property();
    if (!property || failure_) {
        return;
    }
    const std::string type = flat ? flat->type() : std::string();
    Sql_Row row = begin_row(kPropertyOfElementRow);
    if (type.empty()) {
        row.null().null().null();
    } else {
        row.text(type).text(project_name_).number(version_);
    }
    row.optional_text(value);
    key(row, property->id());
    key(row, use.owner_id());
    // The readers find a use by this name; without it no value would come back.
    row.text(use.name());
    execute_row(row);
}

void Qx3_Dump_ODBC::write_text_row(unsigned statement_id, const Qx_Component& item,
                                   const std::string& text) {
    if (failure_) {
        return;
    }
    Sql_Row row = begin_row(statement_id);
    row.optional_text(text);
    key(row, item.id());
    execute_row(row);
}

// A fact writes Fact then Statement, a constraint Statement then Constraint, both with the
// item's description text.
void Qx3_Dump_ODBC::write_statement_rows(const Qx_Info_Component& item, bool fact) {
    std::string text;
    if (Qx_Ref<Qx_Glossary> glossary = item.find_description()) {
        text = glossary->text();
    }
    write_text_row(fact ? kFactRow : kStatementRow, item, text);
    write_text_row(fact ? kStatementRow : kConstraintRow, item, text);
}

// Takes over the caller's reference on elaboration (may be null).
void Qx3_Dump_ODBC::write_elaboration(Qx_Ref<Qx3_Elab>&& held) {
    if (!held || stopped()) {
        return;
    }
    Sql_Row row = begin_row(kShortElementRow);
    row.id(held->id())
        .stamp(held->created())
        .stamp(held->modified_stamp())
        .text(held->kind_text())
        // Always quoted: an elaboration whose owner has no name gets ''.
        .text(held->name_text())
        .null()
        .text(project_name_)
        .number(version_);
    if (execute_row(row)) {
        write_elaboration_rows(*held);
    }
}

void Qx3_Dump_ODBC::write_elab_relation(unsigned statement_id, const Qx3_Elab& elaboration,
                                        const Qx_List& items) {
    for (Qx_List_Iterator it(items); !it.at_end() && !failure_; it.next_item()) {
        if (const Qx_Component* item = it.current_item()) {
            write_pair_row(statement_id, elaboration.id(), item->id());
        }
    }
}

// An elaboration whose owner does not load gets no Element_Elaboration row (it has no owner
// key to give) but keeps its relation rows.
void Qx3_Dump_ODBC::write_elaboration_rows(Qx3_Elab& elaboration) {
    const Qx_Ref<Qx_Component> owner = elaboration.owner();
    if (owner) {
        write_pair_row(kElementElaborationRow, elaboration.id(), owner->id());
    }
    auto uses = elaboration.object_uses();
    for (Qx_List_Iterator it(*uses); !it.at_end() && !failure_; it.next_item()) {
        auto* use = element_as<Qx3_Object_Use>(it.current_item());
        if (use == nullptr) {
            continue;
        }
        if (Qx_Ref<Qx3_Object> object = use != nullptr ? use->object() : nullptr) {
            write_pair_row(kObjectInElabRow, elaboration.id(), object->id());
        }
    }
    write_elab_relation(kStatementInElabRow, elaboration, *elaboration.facts());
    write_elab_relation(kStatementInElabRow, elaboration, *elaboration.constraints());
    write_elab_relation(kFactInElabRow, elaboration, *elaboration.facts());
    write_elab_relation(kConstraintInElabRow, elaboration, *elaboration.constraints());
}

std::string_view Qx3_Dump_ODBC::decomposition_type_word(std::uint32_t view) {
    switch (view) {
    case 0:
        return "Not_A_Decomp";
    case 1:
        return "Role View";
    case 2:
        return "Objective View";
    default:
        return "No_Type";
    }
}

std::string_view Qx3_Dump_ODBC::review_status_word(std::int32_t status) {
    switch (status) {
    case 0:
        return "Working";
    case 1:
        return "Draft";
    case 2:
        return "Recommended";
    case 3:
        return "Publication";
    default:
        return "";
    }
}

std::string_view Qx3_Dump_ODBC::junction_fan_word(Qx3_Junction_Fan fan) {
    switch (fan) {
    case Qx3_Junction_Fan::in:
        return "Fan In";
    case Qx3_Junction_Fan::out:
        return "Fan Out";
    default:
        return "";
    }
}

std::string_view Qx3_Dump_ODBC::junction_logic_word(Qx3_Junction_Type type) {
    switch (type) {
    case Qx3_Junction_Type::async_and:
    case Qx3_Junction_Type::sync_and:
        return "AND";
    case Qx3_Junction_Type::async_or:
    case Qx3_Junction_Type::sync_or:
        return "OR";
    case Qx3_Junction_Type::exclusive_or:
        return "XOR";
    default:
        return "";
    }
}

std::string_view Qx3_Dump_ODBC::junction_synch_word(Qx3_Junction_Type type) {
    return type == Qx3_Junction_Type::sync_and || type == Qx3_Junction_Type::sync_or
               ? "SYNCHRONOUS"
               : "ASYNCHRONOUS";
}

std::string_view Qx3_Dump_ODBC::link_type_word(Qx3_Link_Type type) {
    switch (type) {
    case Qx3_Link_Type::precedence:
        return "Precedence";
    case Qx3_Link_Type::relational:
        return "Relational";
    case Qx3_Link_Type::object_flow:
        return "Object Flow";
    default:
        return "NO_TYPE";
    }
}

std::string_view Qx3_Dump_ODBC::referent_type_word(std::int32_t type) {
    switch (type) {
    case 0:
        return "Informational";
    case 1:
        return "Goto";
    case 2:
        return "Call and Wait";
    case 3:
        return "Call and Continue";
    default:
        return "";
    }
}
