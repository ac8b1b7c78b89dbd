/*
 * Writes the rows that surround a component: its element row, description, property uses,
 * statements, elaborations, notes and sources. A row is a statement head followed by values in
 * column order, with keys added through the export context as id, project name and version. An
 * element row goes first and its dependents follow once it was queued, so a refused element row
 * ends the output for that item. The loops test failed(), which lets an item in progress be
 * completed after the user's Stop, while starting an elaboration tests stopped().
 */
#include "database/Qx3_ODBC_Element_Writer.h"

#include "database/Qx3_ODBC_Export_Context.h"
#include "database/Sql_Row.h"
#include "idef3/Qx3_Elab.h"
#include "idef3/Qx3_Element_Visitor.h"
#include "idef3/Qx3_Object_Use.h"
#include "idef3/Qx3_Pool_Item.h"
#include "model/Qx_Glossary.h"
#include "model/Qx_List.h"
#include "model/Qx_Note.h"
#include "model/Qx_Property.h"
#include "model/Qx_Property_Mixin.h"
#include "model/Qx_Property_Use.h"
#include "model/Qx_Ref.h"
#include "model/Qx_Source.h"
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
constexpr unsigned kElementNoteRow = 29043;
constexpr unsigned kElementSourceRow = 29044;
constexpr unsigned kFactRow = 29067;
constexpr unsigned kFactInElabRow = 29068;
constexpr unsigned kConstraintRow = 29069;
constexpr unsigned kConstraintInElabRow = 29070;
constexpr const char* kPropertyUseKind = "Property-Use";

} // namespace

void Qx3_ODBC_Element_Writer::write_named_element_row(Qx_Named_Component& item) {
    const std::string kind = item.kind_text();
    Sql_Row row = ctx_.begin_row(kNamedElementRow);
    row.id(item.id())
        .stamp(item.created())
        .stamp(item.modified_stamp())
        .text(kind)
        .optional_text(item.creator())
        .optional_text(item.label())
        .optional_text(item.name());
    // The number cell holds the UOB number, the state number, or NULL for other kinds. It must be
    // filled in each case, or the project name and version after it would move into the wrong
    // columns.
    if (auto* process = element_as<Qx3_UOB>(&item)) {
        row.quoted_number(process->uob_number());
    } else if (auto* state = element_as<Qx3_State>(&item)) {
        row.quoted_number(state->state_number());
    } else {
        row.null();
    }
    row.text(ctx_.project_name()).number(ctx_.version());
    if (!ctx_.execute_row(row)) {
        return;
    }
    write_description_row(item, item.find_description());
    write_property_uses(item);
}

void Qx3_ODBC_Element_Writer::write_description_row(const Qx_Component& owner,
                                                    Qx_Ref<Qx_Glossary>&& held) {
    if (!held || held->text().empty() || ctx_.failed()) {
        return;
    }
    Sql_Row row = ctx_.begin_row(kDescriptionRow);
    row.text(held->text());
    ctx_.key(row, owner.id());
    ctx_.execute_row(row);
}

void Qx3_ODBC_Element_Writer::write_property_uses(Qx_Component& owner) {
    auto* mixin = element_as<Qx_Property_Mixin>(&owner);
    if (mixin == nullptr) {
        return;
    }
    auto uses = mixin->property_uses();
    if (!uses) {
        return;
    }
    for (Qx_List_Iterator it(*uses); !it.at_end() && !ctx_.failed(); it.next_item()) {
        if (auto* use = element_as<Qx_Property_Use>(it.current_item())) {
            write_property_use_rows(*use);
        }
    }
}

// A hidden "@" use carries display, simulation, cost, attachment or lane data, which have
// tables of their own or none.
void Qx3_ODBC_Element_Writer::write_property_use_rows(Qx_Property_Use& use) {
    // The test for empty comes first because front() needs at least one character. A cost record
    // is counted for the report of what the database does not keep; other hidden uses pass
    // uncounted.
    if (!use.name().empty() && use.name().front() == '@') {
        ctx_.unkept().cost_records += use.name() == cost_record_name ? 1 : 0;
        return;
    }
    std::string creator;
    std::string label;
    std::string name;
    // A use whose property does not load still gets its element row, with creator, label and name
    // left empty.
    if (Qx_Ref<Qx_Property> property = use.property()) {
        creator = property->creator();
        label = property->label();
        name = property->name();
    }
    // The use is an element in its own right, with its own id and stamps, but it shows the
    // creator, label and name of its property. It has no number, hence the NULL before the project
    // name.
    Sql_Row element = ctx_.begin_row(kNamedElementRow);
    element.id(use.id())
        .stamp(use.created())
        .stamp(use.modified_stamp())
        .word(kPropertyUseKind)
        .optional_text(creator)
        .optional_text(label)
        .optional_text(name)
        .null()
        .text(ctx_.project_name())
        .number(ctx_.version());
    if (!ctx_.execute_row(element)) {
        return;
    }
    // The use's value is its glossary's text as held: a value typed into the model file or
    // read from a database is plain text, which the flattened property reads as no value at
    // all, and the import puts this cell back into the glossary as it stands.
    std::string value;
    if (const Qx_Ref<Qx_Glossary> glossary = use.find_value_glossary()) {
        value = glossary->text();
    }
    // The same glossary text goes out twice: here as the use's description, unless it is empty,
    // and below as the value cell of the property row.
    write_description_row(use, use.find_value_glossary());

    // The flattened property serves for its type alone; the value was taken from the glossary
    // above.
    const std::unique_ptr<Qx_Virtual_Property> flat = use.to_virtual_property();
    const Qx_Ref<Qx_Property> property = use.property();
    // The value row is keyed by the property, so it cannot be written without one. The element and
    // description rows are already queued by then and stay.
    if (!property || ctx_.failed()) {
        return;
    }
    const std::string type = flat ? flat->type() : std::string();
    Sql_Row row = ctx_.begin_row(kPropertyOfElementRow);
    // The type takes up three cells, the type itself, project name and version, so all three are
    // NULL together when there is no type.
    if (type.empty()) {
        row.null().null().null();
    } else {
        row.text(type).text(ctx_.project_name()).number(ctx_.version());
    }
    row.optional_text(value);
    // The property's key comes before the owner's. Both are triples of the same shape, so a swap
    // would still give a well-formed row and go unnoticed here.
    ctx_.key(row, property->id());
    ctx_.key(row, use.owner_id());
    // The readers find a use by this name; without it no value would come back.
    row.text(use.name());
    ctx_.execute_row(row);
}

void Qx3_ODBC_Element_Writer::write_text_row(unsigned statement_id, const Qx_Component& item,
                                             const std::string& text) {
    if (ctx_.failed()) {
        return;
    }
    // Unlike a description, an empty text still gives a row, so the item is on record even when it
    // says nothing.
    Sql_Row row = ctx_.begin_row(statement_id);
    row.optional_text(text);
    ctx_.key(row, item.id());
    ctx_.execute_row(row);
}

void Qx3_ODBC_Element_Writer::write_statement_rows(const Qx_Info_Component& item, bool fact) {
    std::string text;
    if (Qx_Ref<Qx_Glossary> glossary = item.find_description()) {
        text = glossary->text();
    }
    // The two choices give 29067 then 29021 for a fact, and 29021 then 29069 for a constraint. If
    // the first row is rejected, write_text_row drops the second.
    write_text_row(fact ? kFactRow : kStatementRow, item, text);
    write_text_row(fact ? kStatementRow : kConstraintRow, item, text);
}

void Qx3_ODBC_Element_Writer::write_elaboration(Qx_Ref<Qx3_Elab>&& held) {
    if (!held || ctx_.stopped()) {
        return;
    }
    // This shorter head takes eight values where a named element takes ten: there is no creator
    // and no label.
    Sql_Row row = ctx_.begin_row(kShortElementRow);
    row.id(held->id())
        .stamp(held->created())
        .stamp(held->modified_stamp())
        .text(held->kind_text())
        // Always quoted: an elaboration whose owner has no name gets ''.
        .text(held->name_text())
        .null()
        .text(ctx_.project_name())
        .number(ctx_.version());
    if (ctx_.execute_row(row)) {
        write_elaboration_rows(*held);
    }
}

void Qx3_ODBC_Element_Writer::write_elab_relation(unsigned statement_id,
                                                  const Qx3_Elab& elaboration,
                                                  const Qx_List& items) {
    for (Qx_List_Iterator it(items); !it.at_end() && !ctx_.failed(); it.next_item()) {
        if (const Qx_Component* item = it.current_item()) {
            ctx_.write_pair_row(statement_id, elaboration.id(), item->id());
        }
    }
}

// An elaboration whose owner does not load gets no Element_Elaboration row (it has no owner
// key to give) but keeps its relation rows.
void Qx3_ODBC_Element_Writer::write_elaboration_rows(Qx3_Elab& elaboration) {
    const Qx_Ref<Qx_Component> owner = elaboration.owner();
    if (owner) {
        ctx_.write_pair_row(kElementElaborationRow, elaboration.id(), owner->id());
    }
    auto uses = elaboration.object_uses();
    for (Qx_List_Iterator it(*uses); !it.at_end() && !ctx_.failed(); it.next_item()) {
        auto* use = element_as<Qx3_Object_Use>(it.current_item());
        if (use == nullptr) {
            continue;
        }
        if (Qx_Ref<Qx3_Object> object = use != nullptr ? use->object() : nullptr) {
            ctx_.write_pair_row(kObjectInElabRow, elaboration.id(), object->id());
        }
    }
    // Each fact and constraint is linked twice, once as a statement and once under its own kind.
    // Two facts and one constraint give three statement pairs, two fact pairs and one constraint
    // pair.
    write_elab_relation(kStatementInElabRow, elaboration, *elaboration.facts());
    write_elab_relation(kStatementInElabRow, elaboration, *elaboration.constraints());
    write_elab_relation(kFactInElabRow, elaboration, *elaboration.facts());
    write_elab_relation(kConstraintInElabRow, elaboration, *elaboration.constraints());
}

void Qx3_ODBC_Element_Writer::write_annotations(Qx_Info_Component& owner) {
    write_element_notes(owner.notes(), owner);
    write_element_sources(owner.sources(), owner);
}

void Qx3_ODBC_Element_Writer::write_element_notes(std::unique_ptr<Qx_TList<Qx_Note>> notes,
                                                  const Qx_Component& owner) {
    if (!notes) {
        return;
    }
    for (Qx_List_Iterator it(*notes); !it.at_end() && !ctx_.failed(); it.next_item()) {
        const Qx_Component* note = it.current_item();
        if (note == nullptr) {
            continue;
        }
        Sql_Row row = ctx_.begin_row(kElementNoteRow);
        // The note's key comes before the owner's, while write_element_sources puts the owner
        // first. The two orders belong to different statements and must not be made alike.
        ctx_.key(row, note->id());
        ctx_.key(row, owner.id());
        ctx_.execute_row(row);
    }
}

void Qx3_ODBC_Element_Writer::write_element_sources(std::unique_ptr<Qx_TList<Qx_Source>> sources,
                                                    const Qx_Component& owner) {
    if (!sources) {
        return;
    }
    for (Qx_List_Iterator it(*sources); !it.at_end() && !ctx_.failed(); it.next_item()) {
        const Qx_Component* source = it.current_item();
        if (source == nullptr) {
            continue;
        }
        Sql_Row row = ctx_.begin_row(kElementSourceRow);
        ctx_.key(row, owner.id());
        ctx_.key(row, source->id());
        ctx_.execute_row(row);
    }
}
