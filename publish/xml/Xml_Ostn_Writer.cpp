// The OSTN list of the XML document: each network's header, its state uses and referents placed
// on the grid of an OSTN router, its transition arcs, elaboration and uses.
#include "publish/xml/Xml_Ostn_Writer.h"

#include "idef3/Qx3_Element_Visitor.h"
#include "idef3/Qx3_Link.h"
#include "idef3/Qx3_OSTN.h"
#include "idef3/Qx3_OSTN_Router.h"
#include "idef3/Qx3_Project.h"
#include "idef3/Qx3_Routable.h"
#include "idef3/Qx3_Router.h"
#include "idef3/Qx3_State_Use.h"
#include "model/Qx_Glossary.h"
#include "model/Qx_List.h"
#include "model/Qx_Note.h"
#include "model/Qx_Ref.h"
#include "model/Qx_Source.h"
#include "publish/xml/Xml_Document.h"
#include "publish/xml/Xml_Flow_Writer.h"
#include "publish/xml/Xml_Use_Writer.h"

#include <string_view>

namespace {

// State uses are told apart by class, the one class whose kind word is "State-Occurrence".
constexpr std::string_view state_use_kind = Qx3_State_Use::type_name;

} // namespace

// A null list from the project still gives the pair of tags with nothing between them. An abort
// leaves the loop by break and not by return, so the end tag is written and the networks already
// finished stay in the document.
void Xml_Ostn_Writer::write_ostn_list() {
    doc_.out() << "  <ostn_list>\n";
    if (const std::unique_ptr<Qx_TList<Qx3_OSTN>> ostns = doc_.project.list_all_ostns()) {
        for (W_TNode<Qx_Component>* node = ostns->nodes().head(); node != nullptr;
             node = node->next) {
            if (doc_.aborted()) {
                break;
            }
            // The list's nodes hold the general component type, so each item is narrowed to an
            // OSTN first, and one that does not narrow is skipped.
            if (auto* ostn = element_as<Qx3_OSTN>(node->item)) {
                write_ostn(*ostn);
            }
        }
    }
    doc_.out() << "  </ostn_list>\n";
}

// The purpose, viewpoint and context take three lines here, where a flow's take two.
void Xml_Ostn_Writer::write_ostn(Qx3_OSTN& ostn) {
    // Every header text is fetched and turned into a string of its own before the start tag goes
    // out.
    const std::string name = doc_.escaped(ostn.name());
    const std::string creator = doc_.escaped(ostn.creator());
    // Each argument is a temporary reference that lives until the end of its full expression. The
    // pointer from get() therefore stays valid while the text is read and escaped, and no glossary
    // is held afterwards.
    const auto text_of = [this](Qx_Ref<Qx_Glossary>&& glossary) {
        return doc_.escaped(Xml_Document::glossary_text(glossary.get()));
    };
    const std::string purpose = text_of(ostn.obtain_purpose());
    const std::string viewpoint = text_of(ostn.obtain_viewpoint());
    const std::string description = text_of(ostn.description());
    const std::string context = text_of(ostn.obtain_context());
    // The parent_id attribute is written for every network, with 0 when there is no parent state
    // use: a parent with id 40 gives 40, a top network gives 0.
    std::uint32_t parent_id = 0;
    if (const Qx_Ref<Qx3_State_Use> parent = ostn.parent_state_use()) {
        parent_id = parent->id();
    }
    doc_.out() << "    <ostn id=\"" << ostn.id() << "\" parent_id=\"" << parent_id << "\">\n";
    doc_.write_text_line("      <name>", name, "</name>");
    // The cast fixes the type the stream sees, so the revision goes out as a signed decimal
    // number.
    doc_.out() << "      <revision_no>" << static_cast<std::int32_t>(ostn.revision_number())
               << "</revision_no>\n";
    doc_.write_text_line("      <creator>", creator, "</creator>");
    // Streaming a null character pointer is undefined, so a missing status becomes an empty
    // element.
    const char* review = ostn.review_status_text();
    doc_.out() << "      <review_stat>" << (review != nullptr ? review : "") << "</review_stat>\n";
    doc_.write_text_line("      <purpose>\n", purpose, "\n      </purpose>");
    doc_.write_text_line("      <viewpoint>\n", viewpoint, "\n      </viewpoint>");
    doc_.write_text_line("      <description>", description, "</description>");
    doc_.write_text_line("      <context>\n", context, "\n      </context>");
    {
        // The layout must be routed before either writer reads it. State uses and referents share
        // this one router, so their places belong to the same grid. The block ends the router's
        // life before the arcs are written.
        Qx3_OSTN_Router router(&ostn);
        router.route();
        write_state_uses(router);
        flows_.write_referents(router);
    }
    // Arcs are found from the id alone: write_arcs loads the network again and does not use the
    // object at hand.
    write_arcs(ostn.id());
    uses_.write_elaboration(ostn.elaboration());
    uses_.write_note_uses(ostn);
    uses_.write_source_uses(ostn);
    uses_.write_attachments(ostn.attachment_lines(true));
    doc_.out() << "    </ostn>\n";
}

// Expects a router that has already been routed. The layout also holds elements of other classes,
// which are passed over here.
void Xml_Ostn_Writer::write_state_uses(const Qx3_Router& router) {
    for (auto* node = router.layout_elements().head(); node != nullptr; node = node->next) {
        const Qx3_Routable& item = *node->item;
        // The null test comes first because the class name is read through the same pointer.
        if (item.component() == nullptr || item.component()->class_name() != state_use_kind) {
            continue;
        }
        // The cast is not checked at run time; it rests on the class name test just above.
        auto& use = static_cast<Qx3_State_Use&>(*item.component());
        doc_.out() << "      <state_use id=\"" << use.id() << "\" pool_ref=\"" << use.state_id()
                   << "\"";
        // The start tag is still open here, so what the placement writes falls among its
        // attributes; the bracket that closes the tag follows on the next line.
        flows_.write_placement(item, use.user_column(), use.user_row());
        doc_.out() << ">\n";
        if (const std::unique_ptr<Qx_TList<Qx3_OSTN>> ostns = use.decompositions()) {
            for (W_TNode<Qx_Component>* decomposition = ostns->nodes().head();
                 decomposition != nullptr; decomposition = decomposition->next) {
                // Just the id of each decomposition goes out, which the general component type can
                // give, so no narrowing is needed.
                doc_.out() << "          <decomp id=\"" << decomposition->item->id() << "\"/>\n";
            }
        }
        uses_.write_attachments(use.attachment_lines(true));
        doc_.out() << "        </state_use>\n";
    }
}

// A network that does not load, or has no list of links, writes nothing at all, as the arcs have
// no element around them.
void Xml_Ostn_Writer::write_arcs(std::uint32_t ostn_id) {
    const Qx_Ref<Qx3_OSTN> ostn = doc_.project.load_ostn(ostn_id);
    if (!ostn) {
        return;
    }
    const std::unique_ptr<Qx_TList<Qx3_Link>> arcs = ostn->links();
    if (arcs == nullptr) {
        return;
    }
    for (W_TNode<Qx_Component>* node = arcs->nodes().head(); node != nullptr; node = node->next) {
        auto* found = element_as<Qx3_Link>(node->item);
        if (found == nullptr) {
            continue;
        }
        Qx3_Link& arc = *found;
        doc_.out() << "        <arc id=\"" << arc.id() << "\"";
        // Each end is optional. An arc with id 7, origin 3 and no destination is still written,
        // with source 3 and without a dest attribute.
        if (const Qx_Ref<Qx3_Linkable> origin = arc.origin()) {
            doc_.out() << " source=\"" << origin->id() << "\"";
        }
        if (const Qx_Ref<Qx3_Linkable> destination = arc.destination()) {
            doc_.out() << " dest=\"" << destination->id() << "\"";
        }
        doc_.out() << "/>\n";
    }
}
