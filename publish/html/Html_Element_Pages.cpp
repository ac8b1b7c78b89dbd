// The pages of processes, objects and object states, of the occurrences an elaboration or a
// diagram lists that lead to no diagram (object uses, junctions, referents), and the
// elaboration sections.
#include "publish/html/Html_Element_Pages.h"

#include "idef3/Qx3_Elab.h"
#include "idef3/Qx3_Fact.h"
#include "idef3/Qx3_Junction.h"
#include "idef3/Qx3_OSTN.h"
#include "idef3/Qx3_Object_Use.h"
#include "idef3/Qx3_Pool_Item.h"
#include "idef3/Qx3_Process_Flow.h"
#include "idef3/Qx3_Project.h"
#include "idef3/Qx3_Referent.h"
#include "idef3/Qx3_State_Use.h"
#include "idef3/Qx3_Uob_Use.h"
#include "model/Qx_Constraint.h"
#include "model/Qx_List.h"
#include "model/Qx_Note.h"
#include "model/Qx_Property_Use.h"
#include "model/Qx_Ref.h"
#include "model/Qx_Source.h"
#include "publish/html/Html_List_Walk.h"
#include "publish/html/Html_Page_File.h"
#include "publish/html/Html_Page_Sections.h"
#include "publish/html/Html_Pool_Pages.h"
#include "publish/html/Html_Site.h"
#include "publish/html/Html_Site_Text.h"

namespace {

// "Appears as" lines of a pool item's uses, each with the diagram that holds it.
template <class Use, class Diagram_Of>
void write_appears_as_list(std::ostream& out, const Html_Site& site,
                           const std::unique_ptr<Qx_TList<Use>>& uses, std::string_view prefix,
                           Diagram_Of diagram_of) {
    // Shared by UOBs and states: diagram_of supplies the process flow or OSTN that holds a use,
    // and prefix must be the page prefix of that kind of use. Nothing is written for an empty
    // list.
    if (is_empty(uses)) {
        return;
    }
    out << "<H2>Usage List:</H2>\n"
        << "<ul>\n";
    for_each_item(uses, [&](Use& use) {
        const Qx_Ref<Qx_Component> diagram = diagram_of(use);
        // Without a diagram there is nothing to name after "in", so such a use gets no line; the
        // return goes on to the next use.
        if (!diagram) {
            return;
        }
        out << "<li>Appears as  <A HREF=" << site.page_name(prefix, use.id()) << ">"
            << html_text(use.name_text()) << "</A> in " << html_text(diagram->kind_text())
            << "  <A HREF=" << site.page_name("dgm", diagram->id()) << ">"
            << html_text(diagram->name_text()) << "</A>.<br>\n";
    });
    out << "</ul>\n";
}

} // namespace

// Takes the elaboration as the caller's temporary and does not move from it, so it stays alive
// until the call is over. An element without an elaboration gets no headings at all.
void Html_Element_Pages::write_elaboration_sections(std::ostream& out,
                                                    Qx_Ref<Qx3_Elab>&& elaboration) {
    if (!elaboration) {
        return;
    }
    if (const std::unique_ptr<Qx_TList<Qx3_Object_Use>> uses = elaboration->object_uses();
        !is_empty(uses)) {
        out << "<H2>Objects:</H2>\n";
        for (W_TNode<Qx_Component>* node = uses->nodes().head(); node != nullptr;
             node = node->next) {
            out << "<A HREF=" << site_.page_name("objuse", node->item->id()) << ">"
                << html_text(node->item->name_text()) << "</A><br>\n";
            // Object uses have their pages written from here, which makes this function recursive:
            // the use page writes the elaboration of its object, which may list further object
            // uses. write_object_elaboration is what ends a loop in that chain.
            write_object_use_page(node->item->id());
        }
    }
    // Facts get only a link in this walk; unlike the object uses above, no page is written for
    // them from here.
    if (const std::unique_ptr<Qx_TList<Qx3_Fact>> facts = elaboration->facts(); !is_empty(facts)) {
        out << "<H2>Facts:</H2>\n";
        for (W_TNode<Qx_Component>* node = facts->nodes().head(); node != nullptr;
             node = node->next) {
            out << "<A HREF=" << site_.page_name("fact", node->item->id()) << ">"
                << html_text(node->item->name_text()) << "</A><br>\n";
        }
    }
    // Constraints are treated like facts: linked under the prefix "cons", with no page written
    // from this walk.
    if (const std::unique_ptr<Qx_TList<Qx_Constraint>> constraints = elaboration->constraints();
        !is_empty(constraints)) {
        out << "<H2>Constraints:</H2>\n";
        for (W_TNode<Qx_Component>* node = constraints->nodes().head(); node != nullptr;
             node = node->next) {
            out << "<A HREF=" << site_.page_name("cons", node->item->id()) << ">"
                << html_text(node->item->name_text()) << "</A><br>\n";
        }
    }
}

// Holds the id of each object whose elaboration is being written further up the call chain. Say
// the elaboration of object 5 lists a use of object 5: the first call inserts 5 and writes the use
// page, whose own call finds 5 present and returns, so that page goes without elaboration sections
// and the recursion ends.
void Html_Element_Pages::write_object_elaboration(std::ostream& out, Qx3_Object& object) {
    if (!objects_in_elaboration_.insert(object.id()).second) {
        return;
    }
    write_elaboration_sections(out, object.elaboration());
    // Taken out again once its sections are done, so the same object still gets its elaboration on
    // pages written later. The set guards against nesting, not against repetition.
    objects_in_elaboration_.erase(object.id());
}

// Describes the UOB itself. Its uses have pages of their own, which are only linked here and are
// written along with the diagrams that hold them.
void Html_Element_Pages::write_uob_page(std::uint32_t id) {
    const Qx_Ref<Qx3_UOB> uob = site_.project.load_uob(id);
    if (!uob) {
        return;
    }
    const std::unique_ptr<Html_Page_File> page = site_.open_page(site_.page_name("uob", id));
    std::ostream& out = page->out();
    site_.write_model_page_head(out);
    sections_.write_element_heading(out, *uob);
    sections_.write_creator_line(out, *uob);
    sections_.write_glossary_line(out, uob->description(), nullptr);
    sections_.write_notes_section(out, uob->notes());
    sections_.write_sources_section(out, uob->sources());
    pool_pages_.write_properties_section(out, uob->property_uses());
    sections_.write_attachments_section(out, uob->attachment_lines(true));
    // May write object use pages before it returns, while this page is still open; the usage list
    // then continues on the same stream.
    write_elaboration_sections(out, uob->elaboration());
    // The lambda names its return type because process_flow() has to be turned into a reference to
    // Qx_Component, the common type the list works with for flows and OSTNs.
    write_appears_as_list(
        out, site_, uob->uob_uses(), "uobuse",
        [](Qx3_Uob_Use& use) -> Qx_Ref<Qx_Component> { return use.process_flow(); });
    sections_.write_model_page_foot(out, uob.get());
    site_.close_page(*page);
}

void Html_Element_Pages::write_object_page(std::uint32_t id) {
    const Qx_Ref<Qx3_Object> object = site_.project.load_object(id);
    if (!object) {
        return;
    }
    const std::unique_ptr<Html_Page_File> page = site_.open_page(site_.page_name("obj", id));
    std::ostream& out = page->out();
    site_.write_model_page_head(out);
    sections_.write_element_heading(out, *object);
    sections_.write_creator_line(out, *object);
    sections_.write_glossary_line(out, object->description(), nullptr);
    sections_.write_notes_section(out, object->notes());
    sections_.write_sources_section(out, object->sources());
    sections_.write_attachments_section(out, object->attachment_lines(true));
    pool_pages_.write_properties_section(out, object->property_uses());
    // Goes through the guarded call and not straight to write_elaboration_sections, since an
    // object's elaboration can lead back to the same object.
    write_object_elaboration(out, *object);
    if (const std::unique_ptr<Qx_TList<Qx3_Object_Use>> uses = object->object_uses();
        !is_empty(uses)) {
        out << "<H2>Usage List:</H2>\n"
            << "<ul>\n";
        // An object use is tied to an elaboration and not to a diagram, so its line is made from
        // the elaboration id and write_appears_as_list does not fit here.
        for_each_item(uses, [&](Qx3_Object_Use& use) {
            sections_.write_attached_to_line(out, use.elaboration_id());
        });
        out << "</ul>\n";
    }
    sections_.write_model_page_foot(out, object.get());
    site_.close_page(*page);
}

// Built like the UOB page, but without properties and elaboration sections; its usage list names
// the OSTN that holds each state use.
void Html_Element_Pages::write_state_page(std::uint32_t id) {
    const Qx_Ref<Qx3_State> state = site_.project.load_state(id);
    if (!state) {
        return;
    }
    const std::unique_ptr<Html_Page_File> page = site_.open_page(site_.page_name("state", id));
    std::ostream& out = page->out();
    site_.write_model_page_head(out);
    sections_.write_element_heading(out, *state);
    sections_.write_creator_line(out, *state);
    sections_.write_glossary_line(out, state->description(), nullptr);
    sections_.write_notes_section(out, state->notes());
    sections_.write_sources_section(out, state->sources());
    sections_.write_attachments_section(out, state->attachment_lines(true));
    write_appears_as_list(out, site_, state->state_uses(), "stateuse",
                          [](Qx3_State_Use& use) -> Qx_Ref<Qx_Component> { return use.ostn(); });
    sections_.write_model_page_foot(out, state.get());
    site_.close_page(*page);
}

void Html_Element_Pages::write_object_use_page(std::uint32_t id) {
    const Qx_Ref<Qx3_Object_Use> use = site_.project.load_object_use(id);
    if (!use) {
        return;
    }
    const std::unique_ptr<Html_Page_File> page = site_.open_page(site_.page_name("objuse", id));
    std::ostream& out = page->out();
    site_.write_model_page_head(out);
    sections_.write_element_heading(out, *use);
    // Most of the page comes from the object, so without it the page ends after the heading, and
    // is still closed.
    const Qx_Ref<Qx3_Object> object = use->object();
    if (!object) {
        site_.close_page(*page);
        return;
    }
    sections_.write_creator_line(out, *object);
    sections_.write_glossary_line(out, object->description(), nullptr);
    sections_.write_attached_to_line(out, use->elaboration_id());
    // Notes and sources are those of the object, like the creator and description above, while
    // properties and attachments are those of this one use. Keep the two variables apart when
    // changing the order.
    sections_.write_notes_section(out, object->notes());
    sections_.write_sources_section(out, object->sources());
    pool_pages_.write_properties_section(out, use->property_uses());
    sections_.write_attachments_section(out, use->attachment_lines(true));
    // This is the step that closes the cycle between object use pages and elaborations. If the
    // object is already being elaborated further up, nothing is added and the page goes on to its
    // foot.
    write_object_elaboration(out, *object);
    sections_.write_model_page_foot(out, use.get());
    site_.close_page(*page);
}

// Called for each junction a process flow page lists, while that page is still open. An id that
// does not load is passed over without opening a page.
void Html_Element_Pages::write_junction_page(std::uint32_t id) {
    const Qx_Ref<Qx3_Junction> junction = site_.project.load_junction(id);
    if (!junction) {
        return;
    }
    const std::unique_ptr<Html_Page_File> page = site_.open_page(site_.page_name("junc", id));
    std::ostream& out = page->out();
    site_.write_model_page_head(out);
    sections_.write_element_heading(out, *junction);
    sections_.write_glossary_line(out, junction->description(), nullptr);
    out << "<B>Junction type: </B>" << html_text(junction->fan_text()) << "<br>\n"
        << "<B>Logic type: </B>" << html_text(junction->type_text()) << "<br>\n";
    sections_.write_notes_section(out, junction->notes());
    sections_.write_sources_section(out, junction->sources());
    pool_pages_.write_properties_section(out, junction->property_uses());
    sections_.write_attachments_section(out, junction->attachment_lines(true));
    // Needs no guard of its own: a loop from here has to pass through an object, and
    // write_object_elaboration stops it there.
    write_elaboration_sections(out, junction->elaboration());
    sections_.write_model_page_foot(out, junction.get());
    site_.close_page(*page);
}

// Called from the pages of both diagram kinds. A referent page has no elaboration sections, so
// unlike the junction page it writes no other pages.
void Html_Element_Pages::write_referent_page(std::uint32_t id) {
    const Qx_Ref<Qx3_Referent> referent = site_.project.load_referent(id);
    if (!referent) {
        return;
    }
    const std::unique_ptr<Html_Page_File> page = site_.open_page(site_.page_name("ref", id));
    std::ostream& out = page->out();
    site_.write_model_page_head(out);
    sections_.write_element_heading(out, *referent);
    sections_.write_glossary_line(out, referent->description(), nullptr);
    out << "<B>Referent type: </B>" << html_text(referent->type_name_text()) << "<br>\n";
    sections_.write_notes_section(out, referent->notes());
    sections_.write_sources_section(out, referent->sources());
    pool_pages_.write_properties_section(out, referent->property_uses());
    sections_.write_attachments_section(out, referent->attachment_lines(true));
    sections_.write_model_page_foot(out, referent.get());
    site_.close_page(*page);
}
