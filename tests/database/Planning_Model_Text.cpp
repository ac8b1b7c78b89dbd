/*
 * Writes a project as plain text that tests can compare, once for its process flows and once for
 * the properties attached to objects in elaborations. Both walk the flows, build one text per flow
 * or object use and sort these before joining them, so the order in which an import created things
 * does not show. Ids serve only to load components and never reach the output; names, types and
 * neighbours stand in for them.
 */
#include "tests/database/Planning_Model_Text.h"

#include "idef3/Qx3_Elab.h"
#include "idef3/Qx3_Junction.h"
#include "idef3/Qx3_Link.h"
#include "idef3/Qx3_Object_Use.h"
#include "idef3/Qx3_Pool_Item.h"
#include "idef3/Qx3_Process_Flow.h"
#include "idef3/Qx3_Project.h"
#include "idef3/Qx3_Referent.h"
#include "idef3/Qx3_Uob_Use.h"
#include "model/Qx_Glossary.h"
#include "model/Qx_List.h"
#include "model/Qx_Property_Use.h"
#include "model/Qx_Ref.h"
#include "model/Qx_Stored_Code.h"

#include <algorithm>
#include <vector>

namespace {

// A null list counts as empty. A list passed as a temporary lives until the call ends, so f may
// use an item freely but must not keep a reference to it.
template <class T, class F> void each(const std::unique_ptr<Qx_TList<T>>& list, F f) {
    for (int i = 0; list && i < list->count(); ++i) {
        f(*list->item_at(i));
    }
}

// Sorts its own copy, which is what makes the output independent of list order: "b" and "a" with
// ", " give "a, b". Duplicates stay, so a component imported twice still shows.
std::string joined(std::vector<std::string> parts, const char* between) {
    std::sort(parts.begin(), parts.end());
    std::string out;
    for (const std::string& part : parts) {
        out += (out.empty() ? "" : between) + part;
    }
    return out;
}

std::string use_name(Qx3_Project& project, std::uint32_t id) {
    const Qx_Ref<Qx3_Uob_Use> use = project.load_uob_use(id);
    return use ? use->uob_name() : "?";
}

// A use by its process; a referent by its target; a junction by fan and type alone (its
// neighbours are told where it is listed).
std::string short_name(Qx3_Project& project, std::uint32_t id) {
    // The reference is held to the end of the function, so the casts below work on a loaded
    // component; each one is made only after is_a has confirmed the type.
    const Qx_Ref<Qx_Component> component = project.load_component(id);
    if (!component) {
        return "(none)";
    }
    if (component->is_a(Qx3_Uob_Use::type_name)) {
        return static_cast<Qx3_Uob_Use&>(*component).uob_name();
    }
    if (component->is_a(Qx3_Junction::type_name)) {
        const auto& junction = static_cast<Qx3_Junction&>(*component);
        return std::string(junction.fan() == Qx3_Junction::fan_out ? "fan-out " : "fan-in ") +
               (junction.type() == Qx3_Junction_Type::sync_and    ? "sync"
                : junction.type() == Qx3_Junction_Type::async_and ? "async"
                                                                  : "other");
    }
    if (component->is_a(Qx3_Referent::type_name)) {
        const auto& referent = static_cast<Qx3_Referent&>(*component);
        // Recursion names the target by the same rules, as in "referent type 1 to Load"; a target
        // that is itself a referent is followed further, and one that cannot be loaded reads
        // "(none)".
        return "referent type " + std::to_string(referent.referent_type()) + " to " +
               short_name(project, referent.referenced_element_id());
    }
    return "(" + std::string(component->class_name()) + ")";
}

// Neighbours tell apart junctions that share fan and type, for example "junction fan-out async
// from [Load] to [Paint, Weld]". Incoming links contribute their origin, outgoing ones their
// destination.
std::string junction_text(Qx3_Project& project, Qx3_Junction& junction) {
    std::vector<std::string> in;
    std::vector<std::string> out;
    each(junction.incoming_links(),
         [&](Qx3_Link& link) { in.push_back(short_name(project, link.origin_id())); });
    each(junction.outgoing_links(),
         [&](Qx3_Link& link) { out.push_back(short_name(project, link.destination_id())); });
    return "junction " + short_name(project, junction.id()) + " from [" + joined(in, ", ") +
           "] to [" + joined(out, ", ") + "]";
}

std::string flow_text(Qx3_Project& project, Qx3_Process_Flow& flow) {
    std::string text = "scenario \"" + std::string(flow.name()) + "\"";
    // Parent id 0 marks a flow at the top; only there is the view written.
    if (flow.parent_use_id() != 0) {
        text += " decomposes " + use_name(project, flow.parent_use_id());
    } else {
        text += " at the top, view " + std::to_string(flow.view());
    }
    text += "\n";
    std::vector<std::string> lines;
    each(flow.uob_uses(), [&](Qx3_Uob_Use& use) {
        std::string line = "  use " + use.uob_name();
        const auto count = use.decomposition_ids().used();
        if (count > 0) {
            line += " with " + std::to_string(count) + " decomposition";
        }
        lines.push_back(line);
    });
    each(flow.junctions(),
         [&](Qx3_Junction& junction) { lines.push_back("  " + junction_text(project, junction)); });
    each(flow.referents(), [&](Qx3_Referent& referent) {
        lines.push_back("  " + short_name(project, referent.id()));
    });
    each(flow.links(), [&](Qx3_Link& link) {
        lines.push_back("  link " + short_name(project, link.origin_id()) + " -> " +
                        short_name(project, link.destination_id()) + " (type " +
                        std::to_string(stored_code(link.link_type())) + ")");
    });
    // All kinds of line are sorted together, and their leading words keep them grouped: junction,
    // link, referent, use. The heading stays out of the sort so that it remains first.
    return text + joined(lines, "\n") + "\n";
}

// Makes line ends visible yet keeps the text readable: "a\r\nb" shows both escapes after the a,
// then breaks the line before the b.
std::string shown(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\r') {
            out += "\\r";
        } else if (c == '\n') {
            out += "\\n\n";
        } else {
            out += c;
        }
    }
    return out;
}

} // namespace

std::string planning_model_text(Qx3_Project& project) {
    std::vector<std::string> flows;
    each(project.list_all_process_flows(),
         [&](Qx3_Process_Flow& flow) { flows.push_back(flow_text(project, flow)); });
    return joined(flows, "");
}

std::string planning_simulation_text(Qx3_Project& project) {
    std::vector<std::string> entries;
    each(project.list_all_process_flows(), [&](Qx3_Process_Flow& flow) {
        each(flow.uob_uses(), [&](Qx3_Uob_Use& use) {
            const Qx_Ref<Qx3_Elab> elaboration =
                use.elaboration_id() != 0 ? project.load_elab(use.elaboration_id()) : nullptr;
            if (!elaboration) {
                // Leaves only the lambda, so the walk goes on with the next use.
                return;
            }
            each(elaboration->object_uses(), [&](Qx3_Object_Use& object_use) {
                const Qx_Ref<Qx3_Object> object = object_use.object();
                std::string entry = std::string(flow.name()) + " / " + use.uob_name() + " / " +
                                    (object ? std::string(object->name()) : "?") + ":\n";
                // Properties keep their list order within an entry, so a changed order shows up as
                // a difference; only whole entries are sorted. A property without a glossary is
                // written with an empty text.
                each(object_use.property_uses(), [&](Qx_Property_Use& property) {
                    const Qx_Ref<Qx_Glossary> glossary = property.find_value_glossary();
                    entry += "  " + property.name() + ": " +
                             shown(glossary ? glossary->text() : std::string()) + "\n";
                });
                entries.push_back(entry);
            });
        });
    });
    return joined(entries, "");
}
