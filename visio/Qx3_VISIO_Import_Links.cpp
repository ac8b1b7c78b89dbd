// The last steps of the Visio importer: links and transition arcs through the model's link
// rules, refused scenario links remade over GoTo referents, and referent attachments.

#include "visio/Qx3_VISIO_Import_Qx3.h"

#include "idef3/Qx3_Diagram.h"
#include "idef3/Qx3_Element_Visitor.h"
#include "idef3/Qx3_Junction.h"
#include "idef3/Qx3_Link.h"
#include "idef3/Qx3_Linkable.h"
#include "idef3/Qx3_OSTN.h"
#include "idef3/Qx3_Process_Flow.h"
#include "idef3/Qx3_Project.h"
#include "idef3/Qx3_Referent.h"
#include "idef3/Qx3_Uob_Use.h"
#include "model/Qx_Job_Status.h"
#include "model/Qx_Ref.h"
#include "visio/Qx3_Visio_Reader.h"
#include "visio/Qx3_Vs_Doc.h"

namespace {

// The referent kind that remake_over_goto gives to the referents it adds.
constexpr std::int32_t kGoto = 1;

// A page counts as a scenario only if it has processes and no states; is_ostn_page is the reverse.
// A page with 3 processes and 1 state, or with neither, fits no test, and its links and referents
// are passed over.
bool is_scenario_page(const Qx3_Vs_Diagram& page) {
    return page.uob_count > 0 && page.state_count == 0;
}

bool is_ostn_page(const Qx3_Vs_Diagram& page) {
    return page.state_count > 0 && page.uob_count == 0;
}

// attach_referent tries the kinds in this order. The last one has no case of its own in
// find_attached and falls to the default.
enum Attached_Kind : int { attached_uob_use, attached_arc, attached_link, attached_junction };

} // namespace

// One routine serves three passes: arcs on state pages, the reader's links on scenario pages, and
// the links appended while that second pass ran. The added pass must therefore follow the scenario
// pass, and the new GoTo referents must be in element_pairs_ by then, or the appended links find
// no destination.
void Qx3_VISIO_Import_Qx3::read_links(Link_Set set) {
    if (set == Link_Set::ostn) {
        start_step("Loading Arc List...", "Arc #: ");
    } else {
        start_step("Loading Link List...", "Link #: ");
    }
    if (drawing_ == nullptr) {
        return;
    }
    for (Qx3_Vs_Diagram& page : drawing_->diagrams) {
        const bool ostn = set == Link_Set::ostn;
        if (ostn ? !is_ostn_page(page) : !is_scenario_page(page)) {
            continue;
        }
        if (set == Link_Set::added && page.extra_link_count <= 0) {
            continue;
        }
        const Qx_Ref<Qx_Component> page_flow = page_diagram(page);
        if (ostn ? !is_element<Qx3_OSTN>(page_flow.get())
                 : !is_element<Qx3_Process_Flow>(page_flow.get())) {
            continue;
        }
        // Divides the reader's links from the appended ones. With a link_count of 5 and 7 links
        // stored, the ordinary passes take 0 to 4 and the added pass 5 and 6; a negative count is
        // taken as 0.
        const std::size_t reader_count =
            std::min(page.links.size(), static_cast<std::size_t>(std::max(page.link_count, 0)));
        const std::size_t first = set == Link_Set::added ? reader_count : 0;
        const std::size_t end = set == Link_Set::added ? page.links.size() : reader_count;
        for (std::size_t i = first; i < end; ++i) {
            // Copied: remaking a link appends to the page's arrays.
            const Qx3_Vs_Link record = page.links[i];
            set_place(page, record.number, record.text);
            const Qx_Ref<Qx3_Linkable> origin =
                project3_.load_linkable(element_pairs_.new_id_for(record.from_number));
            const Qx_Ref<Qx3_Linkable> destination =
                project3_.load_linkable(element_pairs_.new_id_for(record.to_number));
            Qx_Ref<Qx_Component> diagram;
            // Both ends must have loaded and lie in the same diagram, with 0 meaning no diagram.
            // Otherwise the diagram stays empty and the record is skipped below, so the ends are
            // dereferenced only when both exist.
            if (origin && destination && origin->diagram_id() != 0 &&
                origin->diagram_id() == destination->diagram_id()) {
                diagram = project_.load_component(origin->diagram_id());
            }
            auto* in = element_as<Qx3_Diagram>(diagram.get());
            // A number that is already paired was imported before, and skipping it avoids a second
            // link for the same record.
            if (in == nullptr || record.number == 0 || element_pairs_.contains(record.number)) {
                continue;
            }
            if (make_link(*in, *origin, *destination, record.number, "Precedence")) {
                // Only the scenario pass remakes a refused link. One refused in the added pass is
                // dropped, so a link is not remade over and over. The loop's end was fixed
                // beforehand, so this pass does not reach the appended records.
                count();
            } else if (set == Link_Set::scenario && record.is_attachment != 1) {
                remake_over_goto(page, i);
            }
        }
    }
}

bool Qx3_VISIO_Import_Qx3::make_link(Qx3_Diagram& diagram, Qx3_Linkable& origin,
                                     Qx3_Linkable& destination, std::int32_t key,
                                     const std::string& type_text) {
    origin.link_to(destination, diagram);
    // The outcome is judged by looking for the link afterwards: if none leads from origin to
    // destination, the model has refused it.
    Qx_Ref<Qx3_Link> link = origin.find_link_to(destination);
    if (!link) {
        return false;
    }
    if (!element_pairs_.contains(key)) {
        element_pairs_.add(link->id(), key);
        // Only links in a process flow get a type from the text; arcs in other diagrams keep the
        // one they were made with.
        if (is_element<Qx3_Process_Flow>(&diagram)) {
            link->set_link_type(link_type_from_text(type_text));
        }
    }
    link->mark_imported();
    return true;
}

// Replaces a refused link by a GoTo referent aimed at the old destination and a link leading to
// that referent. If link 4 to 9 is refused and the next numbers are 21 and 22, referent 21 targets
// 9 and link 22 runs from 4 to 21.
void Qx3_VISIO_Import_Qx3::remake_over_goto(Qx3_Vs_Diagram& page, std::size_t link) {
    // The arrays grow: the records go behind the reader's and the earlier appended ones.
    const std::int32_t from = page.links[link].from_number;
    const std::int32_t to = page.links[link].to_number;
    Qx3_Vs_Referent& referent = page.referents.emplace_back();
    referent.number = take_next_number(page);
    referent.referent_kind = kGoto;
    referent.target_number = to;
    referent.resolved = 1;
    const std::int32_t referent_number = referent.number;
    Qx3_Vs_Link& remade = page.links.emplace_back();
    remade.number = take_next_number(page);
    remade.from_number = from;
    remade.to_number = referent_number;
    // link_count and referent_count stay as the reader set them, which is how later passes tell
    // appended records apart.
    ++page.extra_referent_count;
    ++page.extra_link_count;
}

void Qx3_VISIO_Import_Qx3::attach_referents(bool ostn_pages) {
    start_step("Attach Referents...", "Attached Referent #: ");
    if (drawing_ == nullptr) {
        return;
    }
    for (const Qx3_Vs_Diagram& page : drawing_->diagrams) {
        if (ostn_pages ? !is_ostn_page(page) : !is_scenario_page(page)) {
            continue;
        }
        // Only the reader's referents are visited; the GoTo ones added behind them were never
        // given an attachment.
        const std::size_t count = std::min(
            page.referents.size(), static_cast<std::size_t>(std::max(page.referent_count, 0)));
        for (std::size_t r = 0; r < count; ++r) {
            const Qx3_Vs_Referent& record = page.referents[r];
            set_place(page, record.number, record.text);
            const std::uint32_t id = element_pairs_.new_id_for(record.number);
            const Qx_Ref<Qx3_Referent> referent = id == 0 ? nullptr : project3_.load_referent(id);
            if (!referent) {
                add_message(msg_no_such_item, nullptr, 1);
                continue;
            }
            attach_referent(*referent, record.attached_to);
        }
    }
}

// Returns the element only if it loads as the given kind. A key of 0 or one without a pair returns
// empty before the progress count; any other attempt is counted, found or not, so one referent can
// add up to four.
Qx_Ref<Qx_Component> Qx3_VISIO_Import_Qx3::find_attached(std::int32_t key, int kind) {
    const std::uint32_t id = key == 0 ? 0 : element_pairs_.new_id_for(key);
    if (id == 0) {
        return nullptr;
    }
    Qx_Ref<Qx_Component> found;
    switch (kind) {
    case attached_uob_use:
        job_status_.set_operation("Attach to Process Use..");
        found = project3_.load_uob_use(id);
        break;
    case attached_arc:
        job_status_.set_operation("Attach to Transition Arc...");
        found = project3_.load_transition_arc(id);
        break;
    case attached_link:
        job_status_.set_operation("Attach to Link...");
        found = project3_.load_link(id);
        break;
    default:
        job_status_.set_operation("Attach to Junction...");
        found = project3_.load_junction(id);
        break;
    }
    count();
    return found;
}

void Qx3_VISIO_Import_Qx3::attach_referent(Qx3_Referent& referent, std::int32_t key) {
    Qx_Ref<Qx_Component> element;
    for (const int kind : {attached_uob_use, attached_arc, attached_link, attached_junction}) {
        element = find_attached(key, kind);
        if (element) {
            break;
        }
    }
    // A message is added only when the model refuses the attachment. If no kind matches, the
    // referent stays unattached and nothing is reported.
    if (element && !succeeded(referent.attach_to(*element))) {
        add_message(msg_cannot_attach, nullptr, 1);
    }
}
