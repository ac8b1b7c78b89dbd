// The property, note and source use lists, the attachments and the elaborations of the XML
// document's elements.
#include "publish/xml/Xml_Use_Writer.h"

#include "idef3/Qx3_Elab.h"
#include "idef3/Qx3_Element_Visitor.h"
#include "idef3/Qx3_Fact.h"
#include "idef3/Qx3_Object_Use.h"
#include "idef3/Qx3_Pool_Item.h"
#include "idef3/Qx3_Project.h"
#include "model/Qx_Attachment_Lines.h"
#include "model/Qx_Constraint.h"
#include "model/Qx_Glossary.h"
#include "model/Qx_List.h"
#include "model/Qx_Note.h"
#include "model/Qx_Property_Mixin.h"
#include "model/Qx_Property_Use.h"
#include "model/Qx_Source.h"
#include "model/Qx_Virtual_Property.h"
#include "publish/html/Qx3_HTML_Generator.h"
#include "publish/xml/Xml_Component_Look.h"
#include "publish/xml/Xml_Document.h"

namespace {

// Put before the name of a copied file, with a slash between, so the document refers to the copy
// by a relative path.
constexpr const char* attach_folder_name = "attach";
constexpr const char* blank_escape = "%20";
constexpr int use_level = 3;
constexpr int use_text_level = 4;
constexpr int constraints_level = 4;
constexpr int constraint_level = 5;

// Only blanks are replaced. Every other character passes through as it is, markup characters
// included, so the caller still has to run the result through markup_safe. A name such as "my
// plan.doc" becomes "my%20plan.doc".
std::string with_escaped_blanks(const std::string& name) {
    std::string out;
    for (const char c : name) {
        if (c == ' ') {
            out += blank_escape;
        } else {
            out += c;
        }
    }
    return out;
}

} // namespace

// The look decides whether the elaboration is loaded at all. Only one with uses is loaded and
// walked; an empty one gets the same element write_elaboration would give it, so the output does
// not depend on which route was taken.
void Xml_Use_Writer::write_stored_elaboration(std::uint32_t id) {
    switch (look_.look_at_elaboration(id)) {
    case Xml_Component_Look::Elaboration_Look::none:
        break;
    case Xml_Component_Look::Elaboration_Look::empty:
        write_empty_elaboration();
        break;
    case Xml_Component_Look::Elaboration_Look::with_uses:
        write_elaboration(doc_.project.load_elab(id));
        break;
    }
}

// The id found here stays optional on its way to the overload, which treats a missing use and a
// zero glossary id alike.
void Xml_Use_Writer::write_attachments_of(Qx_Property_Mixin& owner) {
    write_attachments_of(owner, look_.use_glossary_id(owner, doc_.attachment_name));
}

void Xml_Use_Writer::write_attachments_of(Qx_Property_Mixin& owner,
                                          std::optional<std::uint32_t> glossary_id) {
    if (!glossary_id || *glossary_id == 0) {
        // No use or no glossary yet: the owner makes them.
        write_attachments(owner.attachment_lines(true));
        return;
    }
    // From here on the stored text alone is used and the owner is not asked for its lines. An
    // empty text writes nothing, just as an empty list would.
    const std::string text = look_.stored_glossary_text(*glossary_id);
    if (!text.empty()) {
        write_attachments(split_attachment_text(text));
    }
}

void Xml_Use_Writer::write_attachments(std::unique_ptr<W_TList<std::string>> lines) {
    // The tests run from cheap to costly, and the null test must come first because the later ones
    // dereference the list. A list without a single listable line leaves no trace in the document.
    if (lines == nullptr || lines->count() == 0 ||
        !Qx3_HTML_Generator::has_listable_attachment(*lines)) {
        return;
    }
    // Once the list has passed the test above, each node gets its own element, even one whose line
    // is null, empty or cannot be copied; such an element has nothing between its tags.
    for (W_TNode<std::string>* node = lines->head(); node != nullptr; node = node->next) {
        doc_.out() << "        <attachment>\n";
        const std::string line = node->item == nullptr ? std::string() : *node->item;
        // A line with a URL scheme is written as a reference to where it points. Any other line is
        // taken as a file to be copied into the site, and the document then names the copy, not
        // the original path.
        if (has_url_scheme(line)) {
            doc_.out() << Xml_Document::markup_safe(line) << '\n';
        } else if (!line.empty()) {
            const std::string name = doc_.copier->copy_into_site(line, true);
            if (!name.empty()) {
                // Blanks are escaped before the markup, and the folder is joined on first, so a
                // copy named "my plan.doc" is written as attach/my%20plan.doc.
                doc_.out() << Xml_Document::markup_safe(std::string(attach_folder_name) + "/" +
                                                        with_escaped_blanks(name))
                           << '\n';
            }
        }
        doc_.out() << "        </attachment>\n";
    }
}

void Xml_Use_Writer::write_elaboration(Qx_Ref<Qx3_Elab>&& elaboration) {
    if (!elaboration) {
        return;
    }
    // Most elaborations are empty (every link has one); their lists are not made.
    if (Xml_Component_Look::is_empty(*elaboration)) {
        write_empty_elaboration();
        return;
    }
    // The children come in a fixed order: object uses, then facts, then constraints. Each list is
    // owned by the condition that makes it and is freed before the next one is asked for.
    doc_.out() << "        <elaboration>\n";
    if (const std::unique_ptr<Qx_TList<Qx3_Object_Use>> uses = elaboration->object_uses()) {
        for (W_TNode<Qx_Component>* node = uses->nodes().head(); node != nullptr;
             node = node->next) {
            auto* use = element_as<Qx3_Object_Use>(node->item);
            const Qx_Ref<Qx3_Object> object = use != nullptr ? use->object() : nullptr;
            // A use without an object has no id to write, so it is left out whole, its property
            // uses included. The same test covers an item that is not an object use, for which
            // element_as answers null.
            if (!object) {
                continue;
            }
            doc_.out() << "          <object_use id=\"" << object->id() << "\">\n";
            write_property_uses(use->property_uses());
            doc_.out() << "          </object_use>\n";
        }
    }
    if (const std::unique_ptr<Qx_TList<Qx3_Fact>> facts = elaboration->facts()) {
        for (W_TNode<Qx_Component>* node = facts->nodes().head(); node != nullptr;
             node = node->next) {
            doc_.out() << "          <fact_use>" << node->item->id() << "</fact_use>\n";
        }
    }
    if (const std::unique_ptr<Qx_TList<Qx_Constraint>> constraints = elaboration->constraints()) {
        for (W_TNode<Qx_Component>* node = constraints->nodes().head(); node != nullptr;
             node = node->next) {
            doc_.out() << "          <constraint_use>" << node->item->id() << "</constraint_use>\n";
        }
    }
    doc_.out() << "        </elaboration>\n";
}

void Xml_Use_Writer::write_empty_elaboration() {
    doc_.out() << "        <elaboration>\n"
               << "        </elaboration>\n";
}

void Xml_Use_Writer::write_property_uses(std::unique_ptr<Qx_TList<Qx_Property_Use>> uses) {
    if (uses != nullptr) {
        write_property_uses(*uses);
    }
}

// Uses with a hidden name are left out here. The others are passed on by id, so each is loaded
// again by write_property_use.
void Xml_Use_Writer::write_property_uses(const Qx_TList<Qx_Property_Use>& uses) {
    for (W_TNode<Qx_Component>* node = uses.nodes().head(); node != nullptr; node = node->next) {
        const auto* use = element_as<Qx_Property_Use>(node->item);
        if (use != nullptr && !Xml_Component_Look::is_hidden_use_name(use->name())) {
            write_property_use(use->id());
        }
    }
}

// No name is tested in this overload: the ids must already be those of uses to be shown.
void Xml_Use_Writer::write_property_uses(const std::vector<std::uint32_t>& shown_ids) {
    for (const std::uint32_t id : shown_ids) {
        write_property_use(id);
    }
}

// Both tests come before the opening tag, so a use that cannot be loaded or has no property writes
// nothing rather than half an element. The id attribute is that of the property, not of the use
// passed in.
void Xml_Use_Writer::write_property_use(std::uint32_t id) {
    const Qx_Ref<Qx_Property_Use> use = doc_.project.load_property_use(id);
    if (!use) {
        return;
    }
    const Qx_Ref<Qx_Property> property = use->property();
    if (!property) {
        return;
    }
    doc_.write_indent(use_level);
    doc_.out() << "<property_use id=\"" << property->id() << "\">\n";
    // Without a virtual property the element is still written, but with neither value nor
    // description.
    if (const std::unique_ptr<Qx_Virtual_Property> view = use->to_virtual_property()) {
        doc_.write_indent(use_text_level);
        doc_.out() << "<property_value> " << Xml_Document::markup_safe(view->value())
                   << "</property_value>\n";
        doc_.write_indent(use_text_level);
        doc_.out() << "<description>" << Xml_Document::markup_safe(view->description())
                   << "</description>\n";
    }
    doc_.write_indent(use_level);
    doc_.out() << "</property_use>\n";
}

void Xml_Use_Writer::write_note_uses(const Qx_Info_Component& owner) {
    // The stored ids are counted first, which spares making the list for an owner without notes.
    if (owner.note_ids().used() == 0) {
        return;
    }
    const std::unique_ptr<Qx_TList<Qx_Note>> notes = owner.notes();
    if (notes == nullptr) {
        return;
    }
    for (W_TNode<Qx_Component>* node = notes->nodes().head(); node != nullptr; node = node->next) {
        if (node->item != nullptr) {
            doc_.write_indent(use_level);
            doc_.out() << "<note_use>" << node->item->id() << "</note_use>\n";
        }
    }
}

void Xml_Use_Writer::write_source_uses(const Qx_Info_Component& owner) {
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
            doc_.write_indent(use_level);
            doc_.out() << "<source_use>" << node->item->id() << "</source_use>\n";
        }
    }
}

// A null state writes nothing, while a state without constraints still gets the enclosing pair of
// tags.
void Xml_Use_Writer::write_state_constraints(const Qx3_State* state) {
    if (state == nullptr) {
        return;
    }
    doc_.write_indent(constraints_level);
    doc_.out() << "<state_constraints>\n";
    // Takes over one list and writes the id of each constraint in it under the given tag. A null
    // list adds nothing, so the groups need no test at the calls below.
    const auto write_group = [this](std::unique_ptr<Qx_TList<Qx_Constraint>> list,
                                    std::string_view tag) {
        if (list == nullptr) {
            return;
        }
        for (W_TNode<Qx_Component>* node = list->nodes().head(); node != nullptr;
             node = node->next) {
            doc_.write_indent(constraint_level);
            doc_.out() << "<" << tag << ">" << node->item->id() << "</" << tag << ">\n";
        }
    };
    write_group(state->entry_constraints(), "entry");
    write_group(state->state_constraints(), "state_cons");
    write_group(state->exit_constraints(), "exit");
    doc_.write_indent(use_level);
    doc_.out() << "</state_constraints>\n";
}
