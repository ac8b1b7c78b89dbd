/*
 * Copies a process flow with its decompositions in one of two modes. A plain copy makes new flows
 * below the copied uses; simulation mode copies the plugged decompositions into the top copy
 * itself and splices them in where their use stood. run copies the top flow and then works through
 * pending_, which copy_uses fills along the way, so nesting needs no recursion. Within a flow,
 * uses and junctions are copied before referents and links, which look up their ends in the
 * old-to-new id maps. The maps cover one source flow at a time and are cleared before the next.
 */
#include "idef3/Duplicate_PFlow.h"

#include "idef3/Qx3_Elab.h"
#include "idef3/Qx3_Element_Visitor.h"
#include "idef3/Qx3_Junction.h"
#include "idef3/Qx3_Link.h"
#include "idef3/Qx3_Link_Rules.h"
#include "idef3/Qx3_Pool_Item.h"
#include "idef3/Qx3_Process_Flow.h"
#include "idef3/Qx3_Project.h"
#include "idef3/Qx3_Referent.h"
#include "idef3/Qx3_Uob_Use.h"
#include "model/Qx_Glossary.h"
#include "model/Qx_Job_Status.h"
#include "model/Qx_Resource_Text.h"

#include <string>

namespace {

constexpr unsigned sim_model_name_text = 31015;
constexpr unsigned expanding_text = 31017;
constexpr std::int32_t elaboration_progress = 3;

// target's elaboration takes source's contents with the object-use values; both are made
// when missing.
template <class A, class B> void copy_elaboration(A& target, B& source) {
    Qx_Ref<Qx3_Elab> from = source.elaboration();
    Qx_Ref<Qx3_Elab> to = target.elaboration();
    if (from && to) {
        to->copy_contents(*from, true, false);
    }
}

void copy_glossary(Qx_Ref<Qx_Glossary>&& to, Qx_Ref<Qx_Glossary>&& from) {
    if (to && from) {
        to->copy_text(*from);
    }
}

} // namespace

Duplicate_PFlow::Duplicate_PFlow(Qx3_Project& project, Qx_Job_Status& job_status)
    : project_(&project), job_status_(&job_status) {}

Duplicate_PFlow::~Duplicate_PFlow() = default;

bool Duplicate_PFlow::aborted() const {
    return job_status_->abort != 0;
}

void Duplicate_PFlow::report() {
    job_status_->set_counts(progress_, 0);
}

Qx_Ref<Qx3_Process_Flow> Duplicate_PFlow::run(Qx3_Process_Flow& source, const char* name,
                                              bool simulation,
                                              std::vector<Qx_Ref<Qx3_Linkable>>* stand_ins) {
    job_status_->set_operation(res_std_string(expanding_text).c_str());
    simulation_mode_ = simulation;
    stand_ins_ = simulation ? stand_ins : nullptr;
    plugging_ = false;
    {
        // A plain copy of a decomposition is put below the same parent use as its source. The
        // block lets go of that use before the queue is worked through.
        Qx_Ref<Qx3_Uob_Use> parent = source.parent_uob_use();
        copy_flow(source, name, parent.get());
    }
    // Kept apart from target_, which moves on to another flow with each decomposition of a plain
    // copy.
    top_copy_ = target_;
    if (!top_copy_) {
        return nullptr;
    }
    // Set only now, because the top flow needed a new flow of its own; from here on copy_flow
    // writes into top_copy_ when simulating.
    plugging_ = simulation_mode_;
    while (!pending_.empty()) {
        // The entry is taken out before copy_flow runs, since that call can put new entries at the
        // front.
        Dup_Info entry = std::move(pending_.front());
        pending_.pop_front();
        // The mode is read here and not at queueing time, because copy_uses sets it on the new use
        // only after queueing. In a simulation, a use that is not plugged stays in the model as it
        // is and its entry is dropped.
        if (!plugging_ || entry.use->plug_decomposition() == Qx3_Plug_Mode::plugged) {
            const std::string own_name = entry.source->name();
            copy_flow(*entry.source, own_name.c_str(), entry.use.get());
        }
    }
    // splice marks originals with work ids and reads them again for nested decompositions, so the
    // references to them are held until the queue is empty.
    marked_originals_.clear();
    stand_ins_ = nullptr;
    return top_copy_;
}

void Duplicate_PFlow::copy_flow(Qx3_Process_Flow& source, const char* name, Qx3_Uob_Use* parent) {
    source_ = project_->load_process_flow(source.id());
    if (!plugging_) {
        target_ = project_->create_process_flow(name);
        // A simulation model gets no parent use, so it does not become another decomposition of
        // the source's parent.
        if (target_ && parent != nullptr && !simulation_mode_) {
            target_->set_parent_uob_use(parent);
        }
    } else {
        target_ = top_copy_;
    }
    ++progress_;
    if (target_ && source_) {
        copy_contents();
    }
    if (plugging_ && parent != nullptr && source_) {
        splice(*parent, *source_);
    }
}

void Duplicate_PFlow::copy_contents() {
    // While plugging, the target is the top copy, which already has its own attributes.
    if (!plugging_) {
        copy_attributes();
    }
    copy_uses();
    copy_junctions();
    copy_referents();
    copy_links();
    // Comes last because a referent may be attached to a link or to another referent, whose copies
    // exist only by now.
    reattach_referents();
    // While plugging, splice still has to find the copies of the start and exit elements, and
    // clears the maps itself.
    if (!plugging_) {
        clear_maps();
    }
}

void Duplicate_PFlow::hold_stand_in(Qx3_Linkable& element) {
    if (stand_ins_ != nullptr) {
        // adopt takes over a reference without adding one, so the one for the caller's list is
        // added first.
        element.add_reference();
        stand_ins_->push_back(Qx_Ref<Qx3_Linkable>::adopt(&element));
    }
}

// Leaves pending_ alone: its entries hold references of their own and concern flows still to be
// copied.
void Duplicate_PFlow::clear_maps() {
    use_map_.clear();
    junction_map_.clear();
    referent_map_.clear();
    link_map_.clear();
    attachment_map_.clear();
    new_uses_.clear();
    new_junctions_.clear();
    new_referents_.clear();
}

void Duplicate_PFlow::copy_attributes() {
    Qx3_Process_Flow& source = *source_;
    Qx3_Process_Flow& target = *target_;
    copy_elaboration(target, source);
    progress_ += elaboration_progress;
    copy_glossary(target.obtain_purpose(), source.obtain_purpose());
    copy_glossary(target.obtain_viewpoint(), source.obtain_viewpoint());
    copy_glossary(target.obtain_context(), source.obtain_context());
    progress_ += 3;
    // Property uses by name: the swim-lane records and other hidden "@" records come along.
    target.merge_info_from(source);
    target.set_revision_number(source.revision_number());
    target.set_review_status(source.review_status());
    target.set_plug_exit_id(source.plug_exit_id());
}

void Duplicate_PFlow::copy_uses() {
    const auto uses = source_->uob_uses();
    for (int i = 0; i < uses->count() && !aborted(); ++i) {
        Qx3_Uob_Use& old_use = *uses->item_at(i);
        Qx_Ref<Qx3_UOB> process = old_use.uob();
        // A use without a process gets no map entry, so copy_links later leaves out the links that
        // touch it.
        if (!process) {
            continue;
        }
        Qx_Ref<Qx3_Uob_Use> made = project_->create_uob_use(*process, *target_, true);
        if (made) {
            use_map_[old_use.id()] = made->id();
            queue_decompositions(old_use, *made);
            copy_elaboration(*made, old_use);
            progress_ += elaboration_progress;
            made->set_plug_decomposition(old_use.plug_decomposition());
            if (simulation_mode_) {
                // The copy's work id leads back to the original: the copy of use 12 carries 12,
                // whatever its own id is.
                made->set_work_id(old_use.id());
                hold_stand_in(*made);
            }
            new_uses_.append(std::move(made));
        }
        ++progress_;
        report();
    }
}

void Duplicate_PFlow::queue_decompositions(Qx3_Uob_Use& old_use, Qx3_Uob_Use& new_use) {
    const auto decompositions = old_use.decompositions();
    for (int i = 0; i < decompositions->count(); ++i) {
        Qx3_Process_Flow& flow = *decompositions->item_at(i);
        // A simulation follows one decomposition per use, the chosen one; a plain copy takes them
        // all.
        if (simulation_mode_ && flow.id() != old_use.chosen_decomposition_id()) {
            continue;
        }
        Dup_Info entry;
        // Loading by id gives the entry its own references, which outlast the local list and the
        // lists cleared after each flow.
        entry.source = project_->load_process_flow(flow.id());
        entry.use = project_->load_uob_use(new_use.id());
        if (entry.source && entry.use) {
            // Entries go in and come out at the front, so the last one queued is copied first: D1
            // then D2 gives D2 before D1. Whatever D2 queues is also copied before D1.
            pending_.push_front(std::move(entry));
        }
    }
}

void Duplicate_PFlow::copy_junctions() {
    const auto junctions = source_->junctions();
    for (int i = 0; i < junctions->count() && !aborted(); ++i) {
        Qx3_Junction& old_junction = *junctions->item_at(i);
        Qx_Ref<Qx3_Junction> made =
            project_->create_junction(*target_, old_junction.fan(), old_junction.type());
        if (made) {
            junction_map_[old_junction.id()] = made->id();
            copy_elaboration(*made, old_junction);
            progress_ += elaboration_progress;
            // Carries the hidden "@Simulation Information" record, machine alias included.
            made->merge_info_from(old_junction);
            if (simulation_mode_) {
                made->set_work_id(old_junction.id());
                hold_stand_in(*made);
                // The simulation model uses up no junction number.
                project_->lower_junction_counter();
            }
            // The move empties made, so every use of it has to come before this line.
            new_junctions_.append(std::move(made));
        }
        ++progress_;
        report();
    }
}

void Duplicate_PFlow::copy_referents() {
    const auto referents = source_->referents();
    for (int i = 0; i < referents->count() && !aborted(); ++i) {
        Qx3_Referent& old_referent = *referents->item_at(i);
        const std::uint32_t pointed = old_referent.referenced_element_id();
        Qx_Ref<Qx_Component> referenced;
        // A goto follows its target into the copy: if it pointed to use 12, copied as 40, the new
        // one points to 40. A target not copied from this flow, and the target of any other
        // referent type, stays the original element.
        if (old_referent.referent_type() == Qx3_Referent::goto_type) {
            if (auto at = use_map_.find(pointed); at != use_map_.end()) {
                referenced = project_->load_uob_use(at->second);
            } else if (auto j = junction_map_.find(pointed); j != junction_map_.end()) {
                referenced = project_->load_junction(j->second);
            }
        }
        if (!referenced && pointed != 0) {
            referenced = project_->load_component(pointed);
        }
        if (!referenced) {
            continue;
        }
        Qx_Ref<Qx3_Referent> made =
            project_->create_referent(*target_, referenced.get(), old_referent.referent_type());
        if (made) {
            referent_map_[old_referent.id()] = made->id();
            made->merge_info_from(old_referent);
            if (old_referent.attached_element_id() != 0) {
                // The attachment is only noted here, as the original's anchor id with the new
                // referent's id, for reattach_referents to resolve.
                attachment_map_.push_back({old_referent.attached_element_id(), made->id()});
            }
            new_referents_.append(std::move(made));
        }
        ++progress_;
        report();
    }
}

// Looks the old id up in each map in turn and loads the copy by its kind. The result is empty for
// an element that was not copied, so callers must test it.
Qx_Ref<Qx_Component> Duplicate_PFlow::find_copy(std::uint32_t old_id) {
    if (auto at = use_map_.find(old_id); at != use_map_.end()) {
        return project_->load_uob_use(at->second);
    }
    if (auto at = junction_map_.find(old_id); at != junction_map_.end()) {
        return project_->load_junction(at->second);
    }
    if (auto at = referent_map_.find(old_id); at != referent_map_.end()) {
        return project_->load_referent(at->second);
    }
    if (auto at = link_map_.find(old_id); at != link_map_.end()) {
        return project_->load_pf_link(at->second);
    }
    return {};
}

Qx_Ref<Qx3_Linkable> Duplicate_PFlow::find_linkable_copy(std::uint32_t old_id) {
    return ref_cast_if<Qx3_Linkable>(find_copy(old_id));
}

void Duplicate_PFlow::copy_links() {
    const auto links = source_->links();
    for (int i = 0; i < links->count() && !aborted(); ++i) {
        Qx3_Link& old_link = *links->item_at(i);
        Qx_Ref<Qx3_Linkable> origin = find_linkable_copy(old_link.origin_id());
        Qx_Ref<Qx3_Linkable> destination = find_linkable_copy(old_link.destination_id());
        // A link is copied only when both of its ends were.
        if (!origin || !destination) {
            continue;
        }
        Qx_Ref<Qx3_PF_Link> made = project_->create_pf_link(*target_, *origin, *destination);
        if (!made) {
            continue;
        }
        link_map_[old_link.id()] = made->id();
        ++progress_;
        report();
        if (made->link_type() != old_link.link_type()) {
            made->set_link_type(old_link.link_type());
        }
        copy_glossary(made->get_or_create_glossary(), old_link.get_or_create_glossary());
        copy_elaboration(*made, old_link);
        progress_ += 2 + elaboration_progress;
        if (simulation_mode_) {
            project_->lower_link_counter();
        }
    }
}

void Duplicate_PFlow::reattach_referents() {
    for (auto at = attachment_map_.rbegin(); at != attachment_map_.rend(); ++at) {
        Qx3_Referent* referent = new_referents_.find_by_id(at->new_id);
        if (referent == nullptr) {
            continue;
        }
        // Without a copy of the anchor, the new referent stays unattached.
        if (Qx_Ref<Qx_Component> copy = find_copy(at->old_id)) {
            (void)referent->attach_to(*copy); // refused for another kind or state: no change
        }
    }
}

// Replaces the plugged use by the copy of its decomposition just made in the top copy: the
// use's neighbours are linked to the decomposition's start and exit elements where those
// were copied, then the use goes.
void Duplicate_PFlow::splice(Qx3_Uob_Use& plugged, Qx3_Process_Flow& decomposition) {
    // Both neighbours are found through the links of the use, so they must be read before those
    // links are deleted below.
    Qx_Ref<Qx3_Linkable> before = plugged.first_predecessor();
    Qx_Ref<Qx3_Linkable> after = plugged.first_successor();
    // The work id names the original use this decomposition details, passed down through nesting.
    // If use 12 has no mark, the start elements of its decomposition get 12; if one of these is
    // use 20, now marked 12, the starts of its own decomposition get 12 as well and not 20.
    std::uint32_t work = 0;
    if (Qx_Ref<Qx3_Uob_Use> above = decomposition.parent_uob_use()) {
        work = above->work_id() != 0 ? above->work_id() : above->id();
    }
    Qx_Ref<Qx3_Linkable> start;
    const std::unique_ptr<Qx_List> elements = decomposition.linkables(false);
    for (int i = 0; i < elements->count(); ++i) {
        // The list holds the decomposition's linkables only.
        auto& element = *element_as<Qx3_Linkable>(elements->item_at(i));
        // Elements with no incoming link are the starts. Referents are excluded, as they are not
        // steps to link a predecessor to.
        if (element.incoming_link_ids().used() > 0 || is_element<Qx3_Referent>(&element)) {
            continue;
        }
        element.set_work_id(work);
        element.add_reference();
        marked_originals_.push_back(Qx_Ref<Qx3_Linkable>::adopt(&element));
        start = find_linkable_copy(element.id());
        if (start) {
            start->set_work_id(work);
            hold_stand_in(*start);
        }
    }
    // No exit recorded, an exit that does not load or lies elsewhere, or one not copied:
    // that side stays open.
    Qx_Ref<Qx3_Linkable> exit_copy;
    const std::uint32_t exit_id = decomposition.plug_exit_id();
    Qx_Ref<Qx3_Linkable> exit = exit_id == 0 ? nullptr : project_->load_linkable(exit_id);
    // The recorded id may name an element of another diagram, which must not be marked or joined
    // here.
    if (exit && exit->diagram_id() == decomposition.id()) {
        exit->set_work_id(work);
        marked_originals_.push_back(exit);
        exit_copy = find_linkable_copy(exit_id);
        if (exit_copy) {
            exit_copy->set_work_id(work);
            hold_stand_in(*exit_copy);
        }
    }
    for (bool outgoing : {true, false}) {
        const Id_Array& ids = outgoing ? plugged.outgoing_link_ids() : plugged.incoming_link_ids();
        // Relies on each deletion taking the link's id out of the array, so that index 0 names the
        // next one. A link that does not load or cannot be deleted would stay at index 0 and
        // repeat without end, hence the break.
        while (ids.used() > 0) {
            Qx_Ref<Qx3_Link> link = plugged.load_link(ids[0]);
            if (!link || !succeeded(project_->delete_component(link.get()))) {
                break;
            }
        }
    }
    auto join = [this](Qx3_Linkable& from, Qx3_Linkable& to) {
        // When the link rules refuse the pair, that side of the spliced part stays unlinked.
        if (from.check_link_to(to) != qx3_link_rule::allowed) {
            return;
        }
        project_->create_pf_link(*top_copy_, from, to).reset();
        // Like every link of the simulation model, the joins use up no link number.
        project_->lower_link_counter();
    };
    if (before && start) {
        join(*before, *start);
    }
    if (exit_copy && after) {
        join(*exit_copy, *after);
    }
    (void)project_->delete_component(&plugged); // best effort: the rest goes on
    // The next queue entry copies another source flow and must start with empty maps.
    clear_maps();
}

Qx_Ref<Qx3_Process_Flow> duplicate_pflow(Qx3_Process_Flow& flow, Qx_Job_Status& job_status,
                                         const char* name) {
    Duplicate_PFlow duplicator(*flow.project(), job_status);
    return duplicator.run(flow, name, false);
}

Qx_Ref<Qx3_Process_Flow>
duplicate_pflow_as_sim_model(Qx3_Process_Flow& flow, Qx_Job_Status& job_status,
                             std::vector<Qx_Ref<Qx3_Linkable>>* stand_ins) {
    // The references put into stand_ins belong to the caller and stay valid after the duplicator
    // is gone.
    Duplicate_PFlow duplicator(*flow.project(), job_status);
    const std::string name = res_std_string(sim_model_name_text);
    return duplicator.run(flow, name.c_str(), true, stand_ins);
}
