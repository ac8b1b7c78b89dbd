// The scenario list of the XML document: each process flow's header, its contents placed on
// the grid of a process-flow router, its elaboration and uses.
#include "publish/xml/Xml_Flow_Writer.h"

#include "costing/Qx3_ABC_Data.h"
#include "idef3/Qx3_Elab.h"
#include "idef3/Qx3_Element_Visitor.h"
#include "idef3/Qx3_Fact.h"
#include "idef3/Qx3_Junction.h"
#include "idef3/Qx3_Link.h"
#include "idef3/Qx3_Object_Use.h"
#include "idef3/Qx3_PF_Router.h"
#include "idef3/Qx3_Pool_Item.h"
#include "idef3/Qx3_Process_Flow.h"
#include "idef3/Qx3_Project.h"
#include "idef3/Qx3_Referent.h"
#include "idef3/Qx3_Routable.h"
#include "idef3/Qx3_Router.h"
#include "idef3/Qx3_Swim_Lane.h"
#include "idef3/Qx3_Uob_Use.h"
#include "model/Qx_Constraint.h"
#include "model/Qx_Glossary.h"
#include "model/Qx_List.h"
#include "model/Qx_Note.h"
#include "model/Qx_Property_Use.h"
#include "model/Qx_Ref.h"
#include "model/Qx_Source.h"
#include "publish/xml/Xml_Analysis_Writer.h"
#include "publish/xml/Xml_Component_Look.h"
#include "publish/xml/Xml_Document.h"
#include "publish/xml/Xml_Sim_Writer.h"
#include "publish/xml/Xml_Use_Writer.h"
#include "publish/xml/Xml_Words.h"

#include <algorithm>
#include <string_view>
#include <vector>

namespace {

// The routed elements are told apart by class: each of these classes, and no other, has the
// kind word the document once compared ("Process-Occurrence", "Referent", "Junction"), and the
// class name costs no string-table look-up per element and pass.
constexpr std::string_view process_use_kind = Qx3_Uob_Use::type_name;
constexpr std::string_view referent_kind = Qx3_Referent::type_name;
constexpr std::string_view junction_kind = Qx3_Junction::type_name;

bool is_kind(const Qx3_Routable& item, std::string_view class_name) {
    return item.component() != nullptr && item.component()->class_name() == class_name;
}

// The element at one end of a link, as the link's origin() or destination() loads it. The
// router holds the flow's elements, so the cache answers without the project's index, which
// the load would search table by table; an end that is not cached is loaded as the link loads
// it.
Qx_Ref<Qx3_Linkable> link_end(Qx3_Project& project, std::uint32_t id) {
    if (id == 0) {
        return {};
    }
    if (Qx_Ref<Qx_Component> cached = project.find_cached_component(id, Qx3_Linkable::type_name)) {
        return ref_cast<Qx3_Linkable>(std::move(cached));
    }
    return project.load_linkable(id);
}

} // namespace

void Xml_Flow_Writer::write_scenario_list() {
    const std::unique_ptr<Qx_TList<Qx3_Process_Flow>> flows = doc_.project.list_all_process_flows();
    if (flows == nullptr) {
        return;
    }
    doc_.out() << "  <scenario_list>\n";
    for (W_TNode<Qx_Component>* node = flows->nodes().head(); node != nullptr; node = node->next) {
        if (doc_.aborted()) {
            break;
        }
        if (node->item != nullptr) {
            write_flow(node->item->id());
        }
    }
    doc_.out() << "  </scenario_list>\n";
}

void Xml_Flow_Writer::write_flow(std::uint32_t flow_id) {
    const Qx_Ref<Qx3_Process_Flow> flow = doc_.project.load_process_flow(flow_id);
    if (!flow) {
        return;
    }
    const std::string name = doc_.escaped(flow->name());
    const std::string creator = doc_.escaped(flow->creator());
    Qx3_Process_Flow& diagram = *flow;
    const std::string purpose = doc_.escaped(look_.field_glossary_text(
        diagram.purpose_id(), [&diagram] { return diagram.obtain_purpose(); }));
    const std::string viewpoint = doc_.escaped(look_.field_glossary_text(
        diagram.viewpoint_id(), [&diagram] { return diagram.obtain_viewpoint(); }));
    const std::string description = doc_.escaped(look_.stored_description(diagram));
    const std::string context = doc_.escaped(look_.field_glossary_text(
        diagram.context_id(), [&diagram] { return diagram.obtain_context(); }));
    std::uint32_t parent_id = 0;
    if (const Qx_Ref<Qx3_Uob_Use> parent = flow->parent_uob_use()) {
        parent_id = parent->id();
    }
    doc_.out() << "    <process_flow id=\"" << flow->id() << "\" parent_id=\"" << parent_id
               << "\">\n";
    doc_.write_text_line("      <name>", name, "</name>");
    // Stored unsigned; the document has it signed.
    doc_.out() << "      <revision_no>" << static_cast<std::int32_t>(flow->revision_number())
               << "</revision_no>\n";
    doc_.write_text_line("      <creator>", creator, "</creator>");
    const char* review = flow->review_status_text();
    doc_.out() << "      <review_stat>" << (review != nullptr ? review : "") << "</review_stat>\n";
    doc_.write_text_line("      <purpose>\n", purpose, "</purpose>");
    doc_.write_text_line("      <viewpoint>\n", viewpoint, "</viewpoint>");
    doc_.write_text_line("      <description>", description, "</description>");
    doc_.write_text_line("      <context>\n", context, "</context>");
    write_flow_contents(*flow);
    uses_.write_elaboration_of(*flow);
    uses_.write_note_uses(*flow);
    uses_.write_source_uses(*flow);
    uses_.write_attachments_of(*flow);
    doc_.out() << "    </process_flow>\n";
}

void Xml_Flow_Writer::write_flow_contents(Qx3_Process_Flow& flow) {
    Qx3_PF_Router router(&flow);
    router.route();
    write_process_uses(router);
    write_referents(router);
    write_junctions(router);
    write_links(flow.id());
    write_lanes(router);
}

void Xml_Flow_Writer::write_placement(const Qx3_Routable& item, std::int32_t user_column,
                                      std::int32_t user_row) {
    doc_.out() << " xcoor=\"" << item.column << "\" ycoor=\"" << item.row << "\"";
    if (user_column >= 0 && user_row >= 0) {
        doc_.out() << " x_custom=\"" << user_column << "\" y_custom=\"" << user_row << "\"";
    }
}

void Xml_Flow_Writer::write_process_uses(const Qx3_Router& router) {
    for (auto* node = router.layout_elements().head(); node != nullptr; node = node->next) {
        if (is_kind(*node->item, process_use_kind)) {
            write_process_use(*node->item);
        }
    }
}

void Xml_Flow_Writer::write_process_use(const Qx3_Routable& item) {
    auto& use = static_cast<Qx3_Uob_Use&>(*item.component());
    // The property uses are looked at once for the cost record, the attachments and the
    // property_use elements. An elaboration is only looked at when it exists: made, it would
    // take over the process's object uses before the simulation objects are read. Most have
    // no object uses, facts or constraints: such a one gives an empty sim_info and elaboration
    // element without being loaded; any other is held while the use is written, so that the
    // simulation look-ups and the elaboration writer find it in the project's cache.
    const Xml_Component_Look::Uses_Look uses = look_.look_at_uses(use);
    const std::uint32_t elaboration_id = use.elaboration_id();
    const Xml_Component_Look::Elaboration_Look look =
        elaboration_id == 0 ? Xml_Component_Look::Elaboration_Look::none
                            : look_.look_at_elaboration(elaboration_id);
    const Qx_Ref<Qx3_Elab> held_elaboration =
        look == Xml_Component_Look::Elaboration_Look::with_uses
            ? doc_.project.load_elab(elaboration_id)
            : nullptr;
    doc_.out() << "      <process_use id=\"" << use.id() << "\" pool_ref=\"" << use.uob_id()
               << "\"";
    write_placement(item, use.user_column(), use.user_row());
    doc_.out() << ">\n";
    doc_.write_text_line("      <idef0_ref>", doc_.escaped(use.idef0_ref()), "</idef0_ref>");
    if (use.has_decomposition()) {
        if (const std::unique_ptr<Qx_TList<Qx3_Process_Flow>> flows = use.decompositions()) {
            for (W_TNode<Qx_Component>* node = flows->nodes().head(); node != nullptr;
                 node = node->next) {
                doc_.out() << "          <decomp id=\"" << node->item->id() << "\"/>\n";
            }
        }
    }
    if (look == Xml_Component_Look::Elaboration_Look::empty) {
        sim_.write_empty_use_sim_info();
    } else {
        sim_.write_use_sim_info(use);
    }
    analysis_.write_analysis_info(use.id(), uses.cost_glossary_id);
    if (look == Xml_Component_Look::Elaboration_Look::empty) {
        uses_.write_empty_elaboration();
    } else {
        uses_.write_elaboration(use.elaboration());
    }
    // Nothing above adds or removes a use of the process use, so the uses looked at are its
    // uses.
    uses_.write_property_uses(uses.shown_ids);
    uses_.write_attachments_of(use, uses.attachment_glossary_id);
    doc_.out() << "      </process_use>\n";
}

// A referent's name is made from the element it refers to, loaded anew for every name: the
// elements are held until the last referent of the diagram is written, so that referents to
// one element find it in the project's cache.
void Xml_Flow_Writer::write_referents(const Qx3_Router& router) {
    std::vector<Qx_Ref<Qx_Component>> referenced;
    const auto hold_referenced = [&](const Qx3_Routable& item) {
        const auto& referent = static_cast<const Qx3_Referent&>(*item.component());
        const std::uint32_t id = referent.referenced_element_id();
        if (id != 0 && std::none_of(referenced.begin(), referenced.end(),
                                    [id](const auto& held) { return held->id() == id; })) {
            if (Qx_Ref<Qx_Component> element = doc_.project.load_component(id)) {
                referenced.push_back(std::move(element));
            }
        }
    };
    for (auto* node = router.routed_referents().head(); node != nullptr; node = node->next) {
        if (node->item->component() != nullptr) {
            hold_referenced(*node->item);
            write_referent(*node->item, true);
        }
    }
    for (auto* node = router.layout_elements().head(); node != nullptr; node = node->next) {
        if (is_kind(*node->item, referent_kind)) {
            hold_referenced(*node->item);
            write_referent(*node->item, false);
        }
    }
}

void Xml_Flow_Writer::write_referent(const Qx3_Routable& item, bool attached_pass) {
    auto& referent = static_cast<Qx3_Referent&>(*item.component());
    const std::string description_text = doc_.escaped(look_.stored_description(referent));
    doc_.out() << "      <referent id=\"" << referent.id() << "\" name=\"";
    doc_.write_markup_safe(referent.name_text())
        << "\" elmt_refed=\"" << referent.referenced_element_id() << "\"";
    if (attached_pass || referent.attached_element_id() != 0) {
        doc_.out() << " attached_to=\"" << referent.attached_element_id() << "\"";
    }
    doc_.out() << " ref_type=\"" << xml_words::referent_type_word(referent.referent_type()) << "\"";
    write_placement(item, referent.user_column(), referent.user_row());
    doc_.out() << ">\n";
    doc_.write_text_line("      <description>", description_text, "</description>");
    uses_.write_note_uses(referent);
    uses_.write_attachments_of(referent);
    doc_.out() << "      </referent>\n";
}

void Xml_Flow_Writer::write_junctions(const Qx3_Router& router) {
    for (auto* node = router.layout_elements().head(); node != nullptr; node = node->next) {
        if (is_kind(*node->item, junction_kind)) {
            write_junction(*node->item);
        }
    }
}

void Xml_Flow_Writer::write_junction(const Qx3_Routable& item) {
    auto& junction = static_cast<Qx3_Junction&>(*item.component());
    // Held for the attachment and machine look-ups below.
    const std::unique_ptr<Qx_TList<Qx_Property_Use>> held_uses = junction.property_uses();
    const std::string description_text = doc_.escaped(look_.stored_description(junction));
    doc_.out() << "      <junction id=\"" << junction.id() << "\" logic_type=\""
               << xml_words::logic_type_word(junction.type()) << "\" fan_type=\""
               << xml_words::fan_type_word(junction.fan()) << "\" synch_type=\""
               << xml_words::synch_type_word(junction.is_synchronous()) << "\"";
    write_placement(item, junction.user_column(), junction.user_row());
    doc_.out() << ">\n";
    doc_.write_text_line("      <description>", description_text, "</description>");
    uses_.write_elaboration_of(junction);
    uses_.write_note_uses(junction);
    uses_.write_attachments_of(junction);
    sim_.write_junction_sim_info(&junction);
    doc_.out() << "      </junction>\n";
}

// The links in the order of the flow's link list (the last id first), each held only while it is
// written.
void Xml_Flow_Writer::write_links(std::uint32_t flow_id) {
    const Qx_Ref<Qx3_Process_Flow> flow = doc_.project.load_process_flow(flow_id);
    if (!flow) {
        return;
    }
    const Id_Array& ids = flow->link_ids();
    for (int i = ids.used() - 1; i >= 0; --i) {
        if (const Qx_Ref<Qx3_PF_Link> link = doc_.project.load_pf_link(ids[i])) {
            write_link(*link);
        }
    }
}

void Xml_Flow_Writer::write_link(Qx3_Link& link) {
    doc_.out() << "      <link id=\"" << link.id() << "\" name=\"";
    doc_.write_markup_safe(link.name_text()) << "\"";
    if (const Qx_Ref<Qx3_Linkable> origin = link_end(doc_.project, link.origin_id())) {
        doc_.out() << " source=\"" << origin->id() << "\"";
    }
    if (const Qx_Ref<Qx3_Linkable> destination = link_end(doc_.project, link.destination_id())) {
        doc_.out() << " dest=\"" << destination->id() << "\"";
    }
    doc_.out() << ">\n"
               << "        <link_type>\n"
               << xml_words::link_type_word(link.link_type()) << "        </link_type>\n";
    const std::string description = doc_.escaped(look_.field_glossary_text(
        link.glossary_id(), [&link] { return link.get_or_create_glossary(); }));
    if (!description.empty()) {
        doc_.out() << "        <description>" << description << "</description>\n";
    }
    uses_.write_elaboration_of(link);
    doc_.out() << "      </link>\n";
}

void Xml_Flow_Writer::write_lanes(const Qx3_Router& router) {
    for (auto* node = router.lanes().head(); node != nullptr; node = node->next) {
        const Qx3_Swim_Lane* lane = node->item->lane.get();
        if (lane == nullptr) {
            continue;
        }
        doc_.out() << "      <lane name=\"" << Xml_Document::markup_safe(lane->label)
                   << "\" position=\""
                   << (lane->is_vertical ? node->item->vertical_end : node->item->horizontal_end)
                   << "\" is_vertical=\"" << (lane->is_vertical ? 1 : 0) << "\"/>\n";
    }
}
