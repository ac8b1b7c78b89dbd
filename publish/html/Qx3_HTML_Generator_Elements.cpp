// The pages of processes, objects and object states, and of the occurrences a diagram or an
// elaboration lists: process uses, state uses, object uses, junctions and referents.
#include "publish/html/Qx3_HTML_Generator.h"

#include "idef3/Qx3_Elab.h"
#include "idef3/Qx3_Junction.h"
#include "idef3/Qx3_OSTN.h"
#include "idef3/Qx3_Object_Use.h"
#include "idef3/Qx3_Pool_Item.h"
#include "idef3/Qx3_Process_Flow.h"
#include "idef3/Qx3_Project.h"
#include "idef3/Qx3_Referent.h"
#include "idef3/Qx3_State_Use.h"
#include "idef3/Qx3_Uob_Use.h"
#include "model/Qx_List.h"
#include "model/Qx_Note.h"
#include "model/Qx_Property_Use.h"
#include "model/Qx_Ref.h"
#include "model/Qx_Source.h"
#include "publish/html/Html_Page_File.h"
#include "publish/html/Html_Site_Text.h"

namespace {

// Writes one page for each process, object, state, or occurrence of these, and for junctions and
// referents. A page method loads its component by id, opens the page only if that worked, writes
// heading, details and sections in a fixed order, and closes the page. Use pages combine the
// occurrence's own data with that of the element it stands for, and those of process and state
// uses also write the pages of their decomposition diagrams. Because elaborations can lead back to
// an object already in progress, objects_in_elaboration_ is shared between calls to stop that
// recursion.
template <class T> bool is_empty(const std::unique_ptr<Qx_TList<T>>& list) {
    return list == nullptr || list->count() == 0;
}

// The nodes hold plain components, and the cast to T is not checked at run time, so the list must
// really contain T. The callback must leave the current node in place, as its next pointer is read
// afterwards.
template <class T, class F> void for_each_item(const std::unique_ptr<Qx_TList<T>>& list, F&& f) {
    if (list == nullptr) {
        return;
    }
    for (W_TNode<Qx_Component>* node = list->nodes().head(); node != nullptr; node = node->next) {
        f(static_cast<T&>(*node->item));
    }
}

} // namespace

void Qx3_HTML_Generator::write_element_heading(std::ostream& out,
                                               const Qx_Component& component) const {
    out << "<BOLD><H2>" << html_text(component.kind_text()) << ": "
        << html_text(component.name_text()) << "</H2>\n";
}

// Process flows and state diagrams share the "dgm" prefix, so one method serves both. A null
// diagram writes nothing.
void Qx3_HTML_Generator::write_owning_diagram_line(std::ostream& out,
                                                   const Qx_Component* diagram) const {
    if (diagram == nullptr) {
        return;
    }
    out << "<B>Owning Diagram: </B><A HREF=" << page_name("dgm", diagram->id()) << ">"
        << html_text(diagram->name_text()) << "</A><br>\n";
}

// Follows two steps, from the elaboration's id to the elaboration and from there to its owner. An
// id of 0 means none, and a step that finds nothing ends the method without output.
void Qx3_HTML_Generator::write_attached_to_line(std::ostream& out,
                                                std::uint32_t elaboration_id) const {
    const Qx_Ref<Qx3_Elab> elaboration =
        elaboration_id == 0 ? nullptr : project_.load_elab(elaboration_id);
    if (!elaboration || elaboration->owner_id() == 0) {
        return;
    }
    const Qx_Ref<Qx_Component> owner = project_.load_component(elaboration->owner_id());
    if (!owner) {
        return;
    }
    out << "<li>Attached to " << html_text(owner->kind_text())
        << " <A HREF=" << page_name(page_prefix(owner.get()), owner->id()) << ">"
        << html_text(owner->name_text()) << "</A>\n";
}

// Guards against endless recursion. If the elaboration of object 7 leads to a page that asks for
// object 7's elaboration again, the insert fails and the inner call returns at once.
void Qx3_HTML_Generator::write_object_elaboration(std::ostream& out, Qx3_Object& object) {
    if (!objects_in_elaboration_.insert(object.id()).second) {
        return;
    }
    write_elaboration_sections(out, object.elaboration());
    // The set holds only objects whose elaboration is being written at the moment. Without this
    // erase, a later page of the same object would lack its elaboration.
    objects_in_elaboration_.erase(object.id());
}

namespace {

// "Appears as" lines of a pool item's uses, each with the diagram that holds it.
template <class Use, class Diagram_Of>
void write_appears_as_list(std::ostream& out, const Qx3_HTML_Generator& generator,
                           const std::unique_ptr<Qx_TList<Use>>& uses, std::string_view prefix,
                           Diagram_Of diagram_of) {
    // Checked before the heading, so an element without uses gets no empty list.
    if (is_empty(uses)) {
        return;
    }
    out << "<H2>Usage List:</H2>\n"
        << "<ul>\n";
    for_each_item(uses, [&](Use& use) {
        // The caller supplies the way from a use to its diagram, so process uses and state uses
        // share this code. A use without a diagram is left out; the return ends only this item,
        // not the loop.
        const Qx_Ref<Qx_Component> diagram = diagram_of(use);
        if (!diagram) {
            return;
        }
        out << "<li>Appears as  <A HREF=" << generator.page_name(prefix, use.id()) << ">"
            << html_text(use.name_text()) << "</A> in " << html_text(diagram->kind_text())
            << "  <A HREF=" << generator.page_name("dgm", diagram->id()) << ">"
            << html_text(diagram->name_text()) << "</A>.<br>\n";
    });
    out << "</ul>\n";
}

} // namespace

// The id is looked up before a page is opened, so an unknown id leaves neither a file nor a count
// behind.
void Qx3_HTML_Generator::write_uob_page(std::uint32_t id) {
    const Qx_Ref<Qx3_UOB> uob = project_.load_uob(id);
    if (!uob) {
        return;
    }
    const std::unique_ptr<Html_Page_File> page = open_page(page_name("uob", id));
    std::ostream& out = page->out();
    write_model_page_head(out);
    write_element_heading(out, *uob);
    write_creator_line(out, *uob);
    write_glossary_line(out, uob->description(), nullptr);
    write_notes_section(out, uob->notes());
    write_sources_section(out, uob->sources());
    write_properties_section(out, uob->property_uses());
    write_attachments_section(out, uob->attachment_lines(true));
    write_elaboration_sections(out, uob->elaboration());
    // The lambda's return type widens the process flow to a plain component, which is all the list
    // needs for id, kind and name.
    write_appears_as_list(
        out, *this, uob->uob_uses(), "uobuse",
        [](Qx3_Uob_Use& use) -> Qx_Ref<Qx_Component> { return use.process_flow(); });
    write_model_page_foot(out, uob.get());
    close_page(*page);
}

// Differs from the process page in two ways: the elaboration goes through the recursion guard, and
// the usage list names the owners of elaborations instead of diagrams, because an object use is
// tied to an elaboration.
void Qx3_HTML_Generator::write_object_page(std::uint32_t id) {
    const Qx_Ref<Qx3_Object> object = project_.load_object(id);
    if (!object) {
        return;
    }
    const std::unique_ptr<Html_Page_File> page = open_page(page_name("obj", id));
    std::ostream& out = page->out();
    write_model_page_head(out);
    write_element_heading(out, *object);
    write_creator_line(out, *object);
    write_glossary_line(out, object->description(), nullptr);
    write_notes_section(out, object->notes());
    write_sources_section(out, object->sources());
    write_attachments_section(out, object->attachment_lines(true));
    write_properties_section(out, object->property_uses());
    write_object_elaboration(out, *object);
    // The list is fetched once and kept for the length of the block, so the emptiness test and the
    // loop see the same items.
    if (const std::unique_ptr<Qx_TList<Qx3_Object_Use>> uses = object->object_uses();
        !is_empty(uses)) {
        out << "<H2>Usage List:</H2>\n"
            << "<ul>\n";
        for_each_item(
            uses, [&](Qx3_Object_Use& use) { write_attached_to_line(out, use.elaboration_id()); });
        out << "</ul>\n";
    }
    write_model_page_foot(out, object.get());
    close_page(*page);
}

// Has no properties or elaboration section, unlike the process and object pages. The usage list
// finds its diagrams through ostn().
void Qx3_HTML_Generator::write_state_page(std::uint32_t id) {
    const Qx_Ref<Qx3_State> state = project_.load_state(id);
    if (!state) {
        return;
    }
    const std::unique_ptr<Html_Page_File> page = open_page(page_name("state", id));
    std::ostream& out = page->out();
    write_model_page_head(out);
    write_element_heading(out, *state);
    write_creator_line(out, *state);
    write_glossary_line(out, state->description(), nullptr);
    write_notes_section(out, state->notes());
    write_sources_section(out, state->sources());
    write_attachments_section(out, state->attachment_lines(true));
    write_appears_as_list(out, *this, state->state_uses(), "stateuse",
                          [](Qx3_State_Use& use) -> Qx_Ref<Qx_Component> { return use.ostn(); });
    write_model_page_foot(out, state.get());
    close_page(*page);
}

// The heading, description and sections come from the use itself; only the creator line comes from
// the process it stands for.
void Qx3_HTML_Generator::write_uob_use_page(std::uint32_t id) {
    const Qx_Ref<Qx3_Uob_Use> use = project_.load_uob_use(id);
    if (!use) {
        return;
    }
    const std::unique_ptr<Html_Page_File> page = open_page(page_name("uobuse", id));
    std::ostream& out = page->out();
    write_model_page_head(out);
    write_element_heading(out, *use);
    // Looked up after the heading is written. If the process is gone, the page ends there but is
    // still closed properly, so links to it keep a target.
    const Qx_Ref<Qx3_UOB> uob = use->uob();
    if (!uob) {
        close_page(*page);
        return;
    }
    write_creator_line(out, *uob);
    write_glossary_line(out, use->description(), nullptr);
    // The reference returned by process_flow() is a temporary that lasts until the end of this
    // statement, so the raw pointer is valid for the call but must not be kept.
    write_owning_diagram_line(out, use->process_flow().get());
    if (use->has_decomposition()) {
        out << "<H2> Decomposition: </H2>\n";
        // Each decomposition is linked and its diagram page is written at once, while this page is
        // still open. The two files have separate streams, so their text does not mix.
        for_each_item(use->decompositions(), [&](Qx3_Process_Flow& flow) {
            out << "<NOBR><A HREF=" << page_name("dgm", flow.id()) << ">"
                << html_text(flow.name_text()) << "</A></NOBR><br>\n";
            write_process_flow_page(flow.id());
        });
    }
    write_notes_section(out, use->notes());
    write_sources_section(out, use->sources());
    write_properties_section(out, use->property_uses());
    write_attachments_section(out, use->attachment_lines(true));
    write_elaboration_sections(out, use->elaboration());
    write_model_page_foot(out, use.get());
    close_page(*page);
}

// Follows the process use page, with the creator taken from the state and the rest from the use,
// but has no properties or elaboration section.
void Qx3_HTML_Generator::write_state_use_page(std::uint32_t id) {
    const Qx_Ref<Qx3_State_Use> use = project_.load_state_use(id);
    if (!use) {
        return;
    }
    const std::unique_ptr<Html_Page_File> page = open_page(page_name("stateuse", id));
    std::ostream& out = page->out();
    write_model_page_head(out);
    write_element_heading(out, *use);
    const Qx_Ref<Qx3_State> state = use->state();
    if (!state) {
        close_page(*page);
        return;
    }
    write_creator_line(out, *state);
    write_glossary_line(out, use->description(), nullptr);
    write_owning_diagram_line(out, use->ostn().get());
    // Here the list itself is tested for emptiness, so it is fetched before the heading and then
    // reused for the loop.
    if (const std::unique_ptr<Qx_TList<Qx3_OSTN>> decompositions = use->decompositions();
        !is_empty(decompositions)) {
        out << "<H2> Decomposition: </H2>\n";
        for_each_item(decompositions, [&](Qx3_OSTN& ostn) {
            out << "<NOBR><A HREF=" << page_name("dgm", ostn.id()) << ">"
                << html_text(ostn.name_text()) << "</A></NOBR><br>\n";
            write_ostn_page(ostn.id());
        });
    }
    write_notes_section(out, use->notes());
    write_sources_section(out, use->sources());
    write_attachments_section(out, use->attachment_lines(true));
    write_model_page_foot(out, use.get());
    close_page(*page);
}

// Takes creator, description, notes, sources and elaboration from the object, but properties and
// attachments from the use. A change to the object's notes therefore shows on the pages of all its
// uses, while a property set on one use stays on that page.
void Qx3_HTML_Generator::write_object_use_page(std::uint32_t id) {
    const Qx_Ref<Qx3_Object_Use> use = project_.load_object_use(id);
    if (!use) {
        return;
    }
    const std::unique_ptr<Html_Page_File> page = open_page(page_name("objuse", id));
    std::ostream& out = page->out();
    write_model_page_head(out);
    write_element_heading(out, *use);
    const Qx_Ref<Qx3_Object> object = use->object();
    if (!object) {
        close_page(*page);
        return;
    }
    write_creator_line(out, *object);
    write_glossary_line(out, object->description(), nullptr);
    write_attached_to_line(out, use->elaboration_id());
    write_notes_section(out, object->notes());
    write_sources_section(out, object->sources());
    write_properties_section(out, use->property_uses());
    write_attachments_section(out, use->attachment_lines(true));
    // This page may be written from within the same object's elaboration. The guard then leaves
    // the section out here, and the outer call completes it on its own page.
    write_object_elaboration(out, *object);
    write_model_page_foot(out, use.get());
    close_page(*page);
}

// A junction stands for no other element, so everything comes from the junction itself, and there
// is no creator line and no usage list.
void Qx3_HTML_Generator::write_junction_page(std::uint32_t id) {
    const Qx_Ref<Qx3_Junction> junction = project_.load_junction(id);
    if (!junction) {
        return;
    }
    const std::unique_ptr<Html_Page_File> page = open_page(page_name("junc", id));
    std::ostream& out = page->out();
    write_model_page_head(out);
    write_element_heading(out, *junction);
    write_glossary_line(out, junction->description(), nullptr);
    // Two separate values: the fan text gives the junction type and the type text gives the logic
    // type, so the labels do not match the method names word for word.
    out << "<B>Junction type: </B>" << html_text(junction->fan_text()) << "<br>\n"
        << "<B>Logic type: </B>" << html_text(junction->type_text()) << "<br>\n";
    write_notes_section(out, junction->notes());
    write_sources_section(out, junction->sources());
    write_properties_section(out, junction->property_uses());
    write_attachments_section(out, junction->attachment_lines(true));
    write_elaboration_sections(out, junction->elaboration());
    write_model_page_foot(out, junction.get());
    close_page(*page);
}

// Built like the junction page, with a single type line and without an elaboration section.
void Qx3_HTML_Generator::write_referent_page(std::uint32_t id) {
    const Qx_Ref<Qx3_Referent> referent = project_.load_referent(id);
    if (!referent) {
        return;
    }
    const std::unique_ptr<Html_Page_File> page = open_page(page_name("ref", id));
    std::ostream& out = page->out();
    write_model_page_head(out);
    write_element_heading(out, *referent);
    write_glossary_line(out, referent->description(), nullptr);
    out << "<B>Referent type: </B>" << html_text(referent->type_name_text()) << "<br>\n";
    write_notes_section(out, referent->notes());
    write_sources_section(out, referent->sources());
    write_properties_section(out, referent->property_uses());
    write_attachments_section(out, referent->attachment_lines(true));
    write_model_page_foot(out, referent.get());
    close_page(*page);
}
