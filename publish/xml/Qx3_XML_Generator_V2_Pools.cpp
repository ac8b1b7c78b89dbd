// The nine pool elements and the property, note and source use lists of the XML document.
#include "publish/xml/Qx3_XML_Generator_V2.h"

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

namespace {

// First character that marks a property use as hidden. A use named this way gets no element when a
// list of uses is walked.
constexpr char hidden_mark = '@';
constexpr int use_level = 3;
constexpr int use_text_level = 4;
constexpr int constraints_level = 4;
constexpr int constraint_level = 5;

} // namespace

// Only the first character counts: "@cost" is hidden, "cost@" is not. The test for an empty name
// has to come first, because front() on an empty view is undefined; an empty name counts as
// visible.
bool Qx3_XML_Generator_V2::is_hidden_use_name(std::string_view name) {
    return !name.empty() && name.front() == hidden_mark;
}

// --- the pool family

void Qx3_XML_Generator_V2::write_pool(Qx_Pool& pool, std::string_view tag, Item_Writer writer) {
    // The abort state is read once, before the start tag, and the loop does not ask again. So an
    // aborted run adds nothing for this pool, while a pool already begun goes on to its end tag.
    if (aborted()) {
        return;
    }
    // The tag is the item's own word, so "process" gives process_pool. A pool without items still
    // gets its start and end tag.
    out() << "  <" << tag << "_pool>\n";
    // The count is taken once, so the loop relies on the item writers leaving the pool's ids as
    // they are.
    const int count = pool.ids().used();
    for (int index = 0; index < count; ++index) {
        // An item that does not load is passed over and the rest of the pool still goes out. The
        // reference stays in scope while the writer runs, so the writer can use the item without
        // holding its own.
        const Qx_Ref<Qx_Pool_Item> item = pool.load_item_at(index);
        if (item) {
            (this->*writer)(*item);
        }
    }
    out() << "  </" << tag << "_pool>\n";
}

// Each start needs a write_item_end with the same tag. The item writers call it only after their
// item has loaded, so a failed load leaves no open element behind.
void Qx3_XML_Generator_V2::write_item_start(std::string_view tag, std::uint32_t id) {
    out() << "    <" << tag << " id=\"" << id << "\">\n";
}

void Qx3_XML_Generator_V2::write_item_end(std::string_view tag) {
    out() << "    </" << tag << ">\n";
}

// The three texts must arrive already escaped, as the callers do with escaped(). Items with
// another element between creator and description write their lines themselves.
void Qx3_XML_Generator_V2::write_common_texts(const std::string& name, const std::string& creator,
                                              const std::string& description) {
    write_text_line("      <name>", name, "</name>");
    write_text_line("      <creator>", creator, "</creator>");
    write_text_line("      <description>", description, "</description>");
}

// The element word differs from the model's: the items of the UOB pool appear as process elements.
void Qx3_XML_Generator_V2::write_process_pool() {
    write_pool(project_.uob_pool(), "process", &Qx3_XML_Generator_V2::write_process_item);
}

void Qx3_XML_Generator_V2::write_object_pool() {
    write_pool(project_.object_pool(), "object", &Qx3_XML_Generator_V2::write_object_item);
}

void Qx3_XML_Generator_V2::write_state_pool() {
    write_pool(project_.state_pool(), "state", &Qx3_XML_Generator_V2::write_state_item);
}

void Qx3_XML_Generator_V2::write_fact_pool() {
    write_pool(project_.fact_pool(), "fact", &Qx3_XML_Generator_V2::write_fact_item);
}

void Qx3_XML_Generator_V2::write_constraint_pool() {
    write_pool(project_.constraint_pool(), "constraint",
               &Qx3_XML_Generator_V2::write_constraint_item);
}

void Qx3_XML_Generator_V2::write_property_pool() {
    write_pool(project_.property_pool(), "property", &Qx3_XML_Generator_V2::write_property_item);
}

void Qx3_XML_Generator_V2::write_note_pool() {
    write_pool(project_.note_pool(), "note", &Qx3_XML_Generator_V2::write_note_item);
}

void Qx3_XML_Generator_V2::write_source_pool() {
    write_pool(project_.source_pool(), "source", &Qx3_XML_Generator_V2::write_source_item);
}

void Qx3_XML_Generator_V2::write_unknown_pool() {
    write_pool(project_.unknown_pool(), "unknown", &Qx3_XML_Generator_V2::write_unknown_item);
}

// --- the items

void Qx3_XML_Generator_V2::write_process_item(Qx_Pool_Item& item) {
    // The pool hands over only the base item, so the UOB is loaded by its id to reach its
    // elaboration, uses and attachments.
    const Qx_Ref<Qx3_UOB> uob = project_.load_uob(item.id());
    if (!uob) {
        return;
    }
    const std::string name = escaped(uob->name());
    const std::string creator = escaped(uob->creator());
    const std::string idef0_ref = escaped(uob->idef0_ref());
    // The description comes from stored_description, not through a glossary reference as for
    // objects and states.
    const std::string description_text = escaped(stored_description(*uob));
    write_item_start("process", uob->id());
    // write_common_texts does not fit here, because idef0_ref stands between creator and
    // description.
    write_text_line("      <name>", name, "</name>");
    write_text_line("      <creator>", creator, "</creator>");
    write_text_line("      <idef0_ref>", idef0_ref, "</idef0_ref>");
    write_text_line("      <description>", description_text, "</description>");
    write_elaboration_of(*uob);
    write_property_uses(uob->property_uses());
    write_note_uses(*uob);
    write_source_uses(*uob);
    write_attachments_of(*uob);
    write_item_end("process");
}

void Qx3_XML_Generator_V2::write_object_item(Qx_Pool_Item& item) {
    const Qx_Ref<Qx3_Object> object = project_.load_object(item.id());
    if (!object) {
        return;
    }
    const std::string name = escaped(object->name());
    const std::string creator = escaped(object->creator());
    // The glossary is held in a local, so its reference is still in scope when the raw pointer
    // from get() is passed to glossary_text.
    const Qx_Ref<Qx_Glossary> description = object->description();
    write_item_start("object", object->id());
    write_common_texts(name, creator, escaped(glossary_text(description.get())));
    // A role without a word leaves the whole element out. Where there is one, it stands on a line
    // of its own, so the line breaks are part of the element's content.
    if (const char* role = object_role_word(object->role()); role != nullptr) {
        out() << "      <obj_desc_type>\n" << role << "\n      </obj_desc_type>\n";
    }
    write_object_sim_info(*object);
    write_elaboration(object->elaboration());
    write_property_uses(object->property_uses());
    write_note_uses(*object);
    write_source_uses(*object);
    write_attachments(object->attachment_lines(true));
    write_item_end("object");
}

// A state has neither elaboration nor property uses in the document; its constraints take their
// place, between the source uses and the attachments.
void Qx3_XML_Generator_V2::write_state_item(Qx_Pool_Item& item) {
    const Qx_Ref<Qx3_State> state = project_.load_state(item.id());
    if (!state) {
        return;
    }
    const std::string name = escaped(state->name());
    const std::string creator = escaped(state->creator());
    const Qx_Ref<Qx_Glossary> description = state->description();
    write_item_start("state", state->id());
    write_common_texts(name, creator, escaped(glossary_text(description.get())));
    write_note_uses(*state);
    write_source_uses(*state);
    write_state_constraints(state.get());
    write_attachments(state->attachment_lines(true));
    write_item_end("state");
}

// Serves the kinds that carry nothing beyond name, creator and description. The callers pass the
// result of a load directly; the parameter binds to that temporary, which lives until the call
// returns, and nothing is moved out of it. An empty reference writes nothing.
void Qx3_XML_Generator_V2::write_described_item(Qx_Ref<Qx_Pool_Item>&& item, std::string_view tag) {
    if (!item) {
        return;
    }
    const std::string name = escaped(item->name());
    const std::string creator = escaped(item->creator());
    const Qx_Ref<Qx_Glossary> description = item->description();
    write_item_start(tag, item->id());
    write_common_texts(name, creator, escaped(glossary_text(description.get())));
    write_item_end(tag);
}

void Qx3_XML_Generator_V2::write_fact_item(Qx_Pool_Item& item) {
    write_described_item(project_.load_fact(item.id()), "fact");
}

void Qx3_XML_Generator_V2::write_constraint_item(Qx_Pool_Item& item) {
    write_described_item(project_.load_constraint(item.id()), "constraint");
}

void Qx3_XML_Generator_V2::write_source_item(Qx_Pool_Item& item) {
    write_described_item(project_.load_source(item.id()), "source");
}

void Qx3_XML_Generator_V2::write_note_item(Qx_Pool_Item& item) {
    // The item as the pool loaded it: notes are not loaded a second time.
    const std::string name = escaped(item.name());
    const std::string creator = escaped(item.creator());
    const Qx_Ref<Qx_Glossary> description = item.description();
    write_item_start("note", item.id());
    write_common_texts(name, creator, escaped(glossary_text(description.get())));
    write_item_end("note");
}

void Qx3_XML_Generator_V2::write_property_item(Qx_Pool_Item& item) {
    const Qx_Ref<Qx_Property> property = project_.load_property(item.id());
    if (!property) {
        return;
    }
    const std::string name = escaped(property->name());
    const std::string creator = escaped(property->creator());
    // The value and description of a property come from this definition, which may be null. Both
    // then become empty strings, and their elements are still written.
    const std::unique_ptr<Qx_Virtual_Property> definition = make_virtual_property(*property);
    write_item_start("property", property->id());
    write_text_line("      <name>", name, "</name>");
    write_text_line("      <creator>", creator, "</creator>");
    const std::string value = definition == nullptr ? std::string() : definition->value();
    const std::string text = definition == nullptr ? std::string() : definition->description();
    out() << "      <property_value>" << markup_safe(value) << "</property_value>\n"
          << "      <description>" << markup_safe(text) << "</description>\n";
    write_note_uses(*property);
    write_source_uses(*property);
    write_item_end("property");
}

// An unknown has the three common texts plus note and source uses, but no property uses or
// attachments.
void Qx3_XML_Generator_V2::write_unknown_item(Qx_Pool_Item& item) {
    const Qx_Ref<Qx_Unknown> unknown = project_.load_unknown(item.id());
    if (!unknown) {
        return;
    }
    const std::string name = escaped(unknown->name());
    const std::string creator = escaped(unknown->creator());
    const Qx_Ref<Qx_Glossary> description = unknown->description();
    write_item_start("unknown", unknown->id());
    write_common_texts(name, creator, escaped(glossary_text(description.get())));
    write_note_uses(*unknown);
    write_source_uses(*unknown);
    write_item_end("unknown");
}

// --- use lists

void Qx3_XML_Generator_V2::write_property_uses(std::unique_ptr<Qx_TList<Qx_Property_Use>> uses) {
    // This overload takes over the list and frees it on return. An owner without a list may pass
    // null, which writes nothing.
    if (uses != nullptr) {
        write_property_uses(*uses);
    }
}

void Qx3_XML_Generator_V2::write_property_uses(const Qx_TList<Qx_Property_Use>& uses) {
    for (W_TNode<Qx_Component>* node = uses.nodes().head(); node != nullptr; node = node->next) {
        // The nodes hold the base component type, so the cast can give null; such entries are
        // skipped along with the hidden ones. Only the id is passed on, and write_property_use
        // loads the use again through the project.
        const auto* use = element_as<Qx_Property_Use>(node->item);
        if (use != nullptr && !is_hidden_use_name(use->name())) {
            write_property_use(use->id());
        }
    }
}

// No name is tested here, unlike in the list overload: the caller must have dropped the hidden
// uses already. The elements follow the order of the ids.
void Qx3_XML_Generator_V2::write_property_uses(const std::vector<std::uint32_t>& shown_ids) {
    for (const std::uint32_t id : shown_ids) {
        write_property_use(id);
    }
}

void Qx3_XML_Generator_V2::write_property_use(std::uint32_t id) {
    // Both the use and its property are resolved before the first output, so a missing one drops
    // the element whole.
    const Qx_Ref<Qx_Property_Use> use = project_.load_property_use(id);
    if (!use) {
        return;
    }
    const Qx_Ref<Qx_Property> property = use->property();
    if (!property) {
        return;
    }
    write_indent(use_level);
    // The id is that of the property, not of the use: use 41 of property 7 is written with id 7,
    // and two uses of one property carry the same id.
    out() << "<property_use id=\"" << property->id() << "\">\n";
    // Without a view the element has no value or description, but it is still closed below.
    if (const std::unique_ptr<Qx_Virtual_Property> view = use->to_virtual_property()) {
        write_indent(use_text_level);
        out() << "<property_value> " << markup_safe(view->value()) << "</property_value>\n";
        write_indent(use_text_level);
        out() << "<description>" << markup_safe(view->description()) << "</description>\n";
    }
    write_indent(use_level);
    out() << "</property_use>\n";
}

void Qx3_XML_Generator_V2::write_note_uses(const Qx_Info_Component& owner) {
    // Owners without note ids return here, before a list of notes is requested.
    if (owner.note_ids().used() == 0) {
        return;
    }
    const std::unique_ptr<Qx_TList<Qx_Note>> notes = owner.notes();
    if (notes == nullptr) {
        return;
    }
    for (W_TNode<Qx_Component>* node = notes->nodes().head(); node != nullptr; node = node->next) {
        if (node->item != nullptr) {
            // Only the note's id is written; its texts stand in the note pool under the same id.
            write_indent(use_level);
            out() << "<note_use>" << node->item->id() << "</note_use>\n";
        }
    }
}

// Works as write_note_uses does, on the owner's source ids; the ids refer to items of the source
// pool.
void Qx3_XML_Generator_V2::write_source_uses(const Qx_Info_Component& owner) {
    if (owner.source_ids().used() == 0) {
        return;
    }
    const std::unique_ptr<Qx_TList<Qx_Source>> sources = owner.sources();
    if (sources == nullptr) {
        return;
    }
    for (W_TNode<Qx_Component>* node = sources->nodes().head(); node != nullptr;
         node = node->next) {
        if (node->item != nullptr) {
            write_indent(use_level);
            out() << "<source_use>" << node->item->id() << "</source_use>\n";
        }
    }
}

void Qx3_XML_Generator_V2::write_state_constraints(const Qx3_State* state) {
    // A null state gets no element at all, whereas a state with no constraints gets an empty
    // state_constraints element.
    if (state == nullptr) {
        return;
    }
    write_indent(constraints_level);
    out() << "<state_constraints>\n";
    // The lambda takes each list by value, so a list is freed as soon as its group is written. A
    // null list adds nothing.
    const auto write_group = [this](std::unique_ptr<Qx_TList<Qx_Constraint>> list,
                                    std::string_view tag) {
        if (list == nullptr) {
            return;
        }
        for (W_TNode<Qx_Component>* node = list->nodes().head(); node != nullptr;
             node = node->next) {
            write_indent(constraint_level);
            out() << "<" << tag << ">" << node->item->id() << "</" << tag << ">\n";
        }
    };
    // The tag alone tells the groups apart: constraint 12 in the entry list becomes an entry
    // element containing 12. The order is entry, state, exit.
    write_group(state->entry_constraints(), "entry");
    write_group(state->state_constraints(), "state_cons");
    write_group(state->exit_constraints(), "exit");
    write_indent(use_level);
    out() << "</state_constraints>\n";
}
