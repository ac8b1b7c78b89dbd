// The nine pool elements of the XML document.
#include "publish/xml/Xml_Pool_Writer.h"

#include "idef3/Qx3_Elab.h"
#include "idef3/Qx3_Element_Visitor.h"
#include "idef3/Qx3_Fact.h"
#include "idef3/Qx3_Pool.h"
#include "idef3/Qx3_Pool_Item.h"
#include "idef3/Qx3_Project.h"
#include "model/Qx_Constraint.h"
#include "model/Qx_Glossary.h"
#include "model/Qx_List.h"
#include "model/Qx_Note.h"
#include "model/Qx_Pool.h"
#include "model/Qx_Property.h"
#include "model/Qx_Property_Use.h"
#include "model/Qx_Ref.h"
#include "model/Qx_Source.h"
#include "model/Qx_Unknown.h"
#include "model/Qx_Virtual_Property.h"
#include "publish/xml/Xml_Component_Look.h"
#include "publish/xml/Xml_Document.h"
#include "publish/xml/Xml_Sim_Writer.h"
#include "publish/xml/Xml_Use_Writer.h"
#include "publish/xml/Xml_Words.h"

// Writes each pool as one element. A public method picks the project's pool, a tag and a pointer
// to an item writer; write_pool walks the slots and hands every item that loads to that writer.
// Except for notes, item writers take just the id from that item, load the typed object from the
// project, and write nothing if this fails. Texts are gathered before an item's start tag, then
// come the shared lines, then the uses through the other writers. The abort flag is read once per
// pool, so a pool that has begun runs to its end tag.
void Xml_Pool_Writer::write_pool(Qx_Pool& pool, std::string_view tag, Item_Writer writer) {
    if (doc_.aborted()) {
        return;
    }
    doc_.out() << "  <" << tag << "_pool>\n";
    // The count is read once, so the walk covers the slots in use when it starts. A slot that does
    // not load leaves no trace in the output.
    const int count = pool.ids().used();
    for (int index = 0; index < count; ++index) {
        // The reference lives for one pass of the loop and so covers the whole call of the item
        // writer, which borrows the item.
        const Qx_Ref<Qx_Pool_Item> item = pool.load_item_at(index);
        if (item) {
            (this->*writer)(*item);
        }
    }
    doc_.out() << "  </" << tag << "_pool>\n";
}

// Must be paired with write_item_end and the same tag. The tag is streamed as it stands, which
// suits the literals that all callers pass.
void Xml_Pool_Writer::write_item_start(std::string_view tag, std::uint32_t id) {
    doc_.out() << "    <" << tag << " id=\"" << id << "\">\n";
}

void Xml_Pool_Writer::write_item_end(std::string_view tag) {
    doc_.out() << "    </" << tag << ">\n";
}

// The texts must arrive already escaped. Process and property items do not come through here: the
// first has another line between creator and description, the second takes its description from
// elsewhere.
void Xml_Pool_Writer::write_common_texts(const std::string& name, const std::string& creator,
                                         const std::string& description) {
    doc_.write_text_line("      <name>", name, "</name>");
    doc_.write_text_line("      <creator>", creator, "</creator>");
    doc_.write_text_line("      <description>", description, "</description>");
}

// The tag, not the name of the pool, decides the element names: "process" gives process_pool
// around items called process, though the pool is the project's uob_pool.
void Xml_Pool_Writer::write_process_pool() {
    write_pool(doc_.project.uob_pool(), "process", &Xml_Pool_Writer::write_process_item);
}

void Xml_Pool_Writer::write_object_pool() {
    write_pool(doc_.project.object_pool(), "object", &Xml_Pool_Writer::write_object_item);
}

void Xml_Pool_Writer::write_state_pool() {
    write_pool(doc_.project.state_pool(), "state", &Xml_Pool_Writer::write_state_item);
}

void Xml_Pool_Writer::write_fact_pool() {
    write_pool(doc_.project.fact_pool(), "fact", &Xml_Pool_Writer::write_fact_item);
}

void Xml_Pool_Writer::write_constraint_pool() {
    write_pool(doc_.project.constraint_pool(), "constraint",
               &Xml_Pool_Writer::write_constraint_item);
}

void Xml_Pool_Writer::write_property_pool() {
    write_pool(doc_.project.property_pool(), "property", &Xml_Pool_Writer::write_property_item);
}

void Xml_Pool_Writer::write_note_pool() {
    write_pool(doc_.project.note_pool(), "note", &Xml_Pool_Writer::write_note_item);
}

void Xml_Pool_Writer::write_source_pool() {
    write_pool(doc_.project.source_pool(), "source", &Xml_Pool_Writer::write_source_item);
}

void Xml_Pool_Writer::write_unknown_pool() {
    write_pool(doc_.project.unknown_pool(), "unknown", &Xml_Pool_Writer::write_unknown_item);
}

// The id is all that is used of the pool's item; the loaded process supplies everything else, and
// without it not even the start tag is written.
void Xml_Pool_Writer::write_process_item(Qx_Pool_Item& item) {
    const Qx_Ref<Qx3_UOB> uob = doc_.project.load_uob(item.id());
    if (!uob) {
        return;
    }
    const std::string name = doc_.escaped(uob->name());
    const std::string creator = doc_.escaped(uob->creator());
    const std::string idef0_ref = doc_.escaped(uob->idef0_ref());
    // The stored description is asked of the look object, where the other item writers go through
    // a glossary or a property definition.
    const std::string description_text = doc_.escaped(look_.stored_description(*uob));
    write_item_start("process", uob->id());
    doc_.write_text_line("      <name>", name, "</name>");
    doc_.write_text_line("      <creator>", creator, "</creator>");
    doc_.write_text_line("      <idef0_ref>", idef0_ref, "</idef0_ref>");
    doc_.write_text_line("      <description>", description_text, "</description>");
    // The forms ending in _of are given the process itself, while objects pass an elaboration and
    // attachment lines they have already fetched.
    uses_.write_elaboration_of(*uob);
    uses_.write_property_uses(uob->property_uses());
    uses_.write_note_uses(*uob);
    uses_.write_source_uses(*uob);
    uses_.write_attachments_of(*uob);
    write_item_end("process");
}

void Xml_Pool_Writer::write_object_item(Qx_Pool_Item& item) {
    const Qx_Ref<Qx3_Object> object = doc_.project.load_object(item.id());
    if (!object) {
        return;
    }
    const std::string name = doc_.escaped(object->name());
    const std::string creator = doc_.escaped(object->creator());
    // The reference is kept in a local so that the glossary is still held when its text is read
    // after the start tag.
    const Qx_Ref<Qx_Glossary> description = object->description();
    write_item_start("object", object->id());
    write_common_texts(name, creator, doc_.escaped(Xml_Document::glossary_text(description.get())));
    // A role without a word gives a null pointer, and then the whole element is left out.
    if (const char* role = xml_words::object_role_word(object->role()); role != nullptr) {
        doc_.out() << "      <obj_desc_type>\n" << role << "\n      </obj_desc_type>\n";
    }
    // Writes nothing for an object whose kind lies outside the simulation kinds or which has no
    // simulation record, so this part of the element is optional.
    sim_.write_object_sim_info(*object);
    uses_.write_elaboration(object->elaboration());
    uses_.write_property_uses(object->property_uses());
    uses_.write_note_uses(*object);
    uses_.write_source_uses(*object);
    uses_.write_attachments(object->attachment_lines(true));
    write_item_end("object");
}

// A state has the same opening lines as an object but no role, simulation, elaboration or property
// uses. Its constraints go between the source uses and the attachments.
void Xml_Pool_Writer::write_state_item(Qx_Pool_Item& item) {
    const Qx_Ref<Qx3_State> state = doc_.project.load_state(item.id());
    if (!state) {
        return;
    }
    const std::string name = doc_.escaped(state->name());
    const std::string creator = doc_.escaped(state->creator());
    const Qx_Ref<Qx_Glossary> description = state->description();
    write_item_start("state", state->id());
    write_common_texts(name, creator, doc_.escaped(Xml_Document::glossary_text(description.get())));
    uses_.write_note_uses(*state);
    uses_.write_source_uses(*state);
    uses_.write_state_constraints(state.get());
    uses_.write_attachments(state->attachment_lines(true));
    write_item_end("state");
}

// Takes a reference that has just been loaded and may be empty, so the three callers can pass the
// result of a load without testing it. The temporary they pass lives until this call returns.
void Xml_Pool_Writer::write_described_item(Qx_Ref<Qx_Pool_Item>&& item, std::string_view tag) {
    if (!item) {
        return;
    }
    const std::string name = doc_.escaped(item->name());
    const std::string creator = doc_.escaped(item->creator());
    const Qx_Ref<Qx_Glossary> description = item->description();
    write_item_start(tag, item->id());
    write_common_texts(name, creator, doc_.escaped(Xml_Document::glossary_text(description.get())));
    write_item_end(tag);
}

// A fact that does not load is dealt with in write_described_item, so there is no test here;
// constraints and sources work the same way.
void Xml_Pool_Writer::write_fact_item(Qx_Pool_Item& item) {
    write_described_item(doc_.project.load_fact(item.id()), "fact");
}

void Xml_Pool_Writer::write_constraint_item(Qx_Pool_Item& item) {
    write_described_item(doc_.project.load_constraint(item.id()), "constraint");
}

void Xml_Pool_Writer::write_source_item(Qx_Pool_Item& item) {
    write_described_item(doc_.project.load_source(item.id()), "source");
}

// Gives the same lines as write_described_item, but from a borrowed item. It is a reference, so
// there is nothing to test for null.
void Xml_Pool_Writer::write_note_item(Qx_Pool_Item& item) {
    // The item as the pool loaded it: notes are not loaded a second time.
    const std::string name = doc_.escaped(item.name());
    const std::string creator = doc_.escaped(item.creator());
    const Qx_Ref<Qx_Glossary> description = item.description();
    write_item_start("note", item.id());
    write_common_texts(name, creator, doc_.escaped(Xml_Document::glossary_text(description.get())));
    write_item_end("note");
}

void Xml_Pool_Writer::write_property_item(Qx_Pool_Item& item) {
    const Qx_Ref<Qx_Property> property = doc_.project.load_property(item.id());
    if (!property) {
        return;
    }
    const std::string name = doc_.escaped(property->name());
    const std::string creator = doc_.escaped(property->creator());
    // The value and description do not come from the property's own fields but from a definition
    // built from it, owned here until the method returns.
    const std::unique_ptr<Qx_Virtual_Property> definition = make_virtual_property(*property);
    write_item_start("property", property->id());
    doc_.write_text_line("      <name>", name, "</name>");
    doc_.write_text_line("      <creator>", creator, "</creator>");
    // Without a definition both texts are empty strings, and their two elements are still written.
    const std::string value = definition == nullptr ? std::string() : definition->value();
    const std::string text = definition == nullptr ? std::string() : definition->description();
    // These texts come from the definition and pass through markup_safe, while name and creator
    // above went through escaped.
    doc_.out() << "      <property_value>" << Xml_Document::markup_safe(value)
               << "</property_value>\n"
               << "      <description>" << Xml_Document::markup_safe(text) << "</description>\n";
    uses_.write_note_uses(*property);
    uses_.write_source_uses(*property);
    write_item_end("property");
}

// Like a state without constraints and attachments: the shared lines, then note uses and source
// uses.
void Xml_Pool_Writer::write_unknown_item(Qx_Pool_Item& item) {
    const Qx_Ref<Qx_Unknown> unknown = doc_.project.load_unknown(item.id());
    if (!unknown) {
        return;
    }
    const std::string name = doc_.escaped(unknown->name());
    const std::string creator = doc_.escaped(unknown->creator());
    const Qx_Ref<Qx_Glossary> description = unknown->description();
    write_item_start("unknown", unknown->id());
    write_common_texts(name, creator, doc_.escaped(Xml_Document::glossary_text(description.get())));
    uses_.write_note_uses(*unknown);
    uses_.write_source_uses(*unknown);
    write_item_end("unknown");
}
