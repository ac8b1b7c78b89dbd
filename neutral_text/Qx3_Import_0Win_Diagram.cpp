// Qx3_Import_0Win: what a diagram entry holds besides its header keys. Activity boxes become
// process occurrences, their arrows object occurrences and facts of the occurrence's
// elaboration; concept occurrence numbers and arrow branchings are kept for the breakdowns.

#include "neutral_text/Qx3_Import_0Win.h"

#include "idef3/Qx3_Elab.h"
#include "idef3/Qx3_Element_Visitor.h"
#include "idef3/Qx3_Fact.h"
#include "idef3/Qx3_Pool_Item.h"
#include "idef3/Qx3_Process_Flow.h"
#include "idef3/Qx3_Project.h"
#include "idef3/Qx3_Uob_Use.h"
#include "model/Qx_Constraint.h"
#include "model/Qx_Property_Info_Base.h"
#include "model/Qx_Property_Use.h"
#include "model/Qx_Ref.h"
#include "neutral_text/Elab_Info_Property.h"
#include "neutral_text/Tellum_Info_Property.h"
#include "neutral_text/Vo0Vod_Info_Property.h"

#include <array>
#include <memory>

namespace {

// Arrow kinds in the order of their lists.
constexpr int input_kind = 0;
constexpr int control_kind = 1;
constexpr int output_kind = 2;
constexpr int mechanism_kind = 3;
// Indexed by the arrow kind, so the order must follow the four constants above.
constexpr std::array<const char*, 4> arrow_fact_prefixes{"(Input ", "(Control ", "(Output ",
                                                         "(Mechanism "};

constexpr std::int32_t input_output_mark = -1;
constexpr std::int32_t control_mark = -2;
// These marks stand where a pair otherwise holds a number from the text, because an occurrence or
// an arrow fact made here has none of its own.
constexpr std::int32_t first_occurrence_mark = -1;
constexpr std::int32_t arrow_fact_mark = -1;

} // namespace

void Qx3_Import_0Win::read_activity_list(Qx3_Process_Flow& flow) {
    while (source().next_line() && !source().is_end_of("Activity List")) {
        if (source().starts_with("Activity")) {
            read_activity_occurrence(flow);
            show_counts();
        }
    }
}

void Qx3_Import_0Win::read_activity_occurrence(Qx3_Process_Flow& flow) {
    const std::int32_t number = source().number_in(source().current_line());
    if (number == 0) {
        source().add_message(msg_no_number, nullptr, text_severity);
        return;
    }
    const Qx_Ref<Qx_Pool_Item> item = source().find_by_old_id(activity_map, number);
    // Answers null for an unknown number as well as for an item that is not a process; in both
    // cases the box is left out without a message.
    auto* found = element_as<Qx3_UOB>(item.get());
    if (found == nullptr) {
        return;
    }
    Qx3_UOB& process = *found;
    const Qx_Ref<Qx3_Uob_Use> occurrence = project3_.create_uob_use(process, flow, true);
    if (!occurrence) {
        source().add_message(msg_cannot_create, nullptr, text_severity);
        return;
    }
    // The box starts with an empty elaboration and never keeps its process's record of one.
    if (const Qx_Ref<Qx3_Elab> elaboration = occurrence->elaboration()) {
        elaboration->clear();
    }
    // find_or_add_use makes the record if there is none, so deleting what it answers covers both
    // cases.
    if (Qx_Ref<Qx_Property_Use> hidden =
            occurrence->find_or_add_use(Elab_Info_Property::property_name)) {
        (void)project3_.delete_component(hidden.get()); // best effort: the rest goes on
    }
    element_map.add(occurrence->id(), first_occurrence_mark);
    read_occurrence_body(*occurrence, process);
    // Tested only after the body is read, since the box's Property List is what can bring the
    // record in.
    if (has_use_starting(*occurrence, Tellum_Info_Property::property_name)) {
        apply_occurrence_tellum_info(flow, *occurrence, process);
    }
}

// Carries out the "Process-Occurrence" lines of a box's record, each of which makes a new
// occurrence from the current one. A line naming the box's own process keeps the current
// occurrence and adds another; a line naming a different process puts the new occurrence in its
// place. For a box of process A, the single line "B" leaves one occurrence of B with the
// elaboration contents and property uses of the box.
void Qx3_Import_0Win::apply_occurrence_tellum_info(Qx3_Process_Flow& flow, Qx3_Uob_Use& occurrence,
                                                   Qx3_UOB& process) {
    std::unique_ptr<Tellum_Info_Property> block;
    if (const Qx_Ref<Qx_Property_Use> use =
            occurrence.find_or_add_use(Tellum_Info_Property::property_name)) {
        // Loaded once, ahead of the loop: the block holds the lines itself, so the walk can go on
        // after the occurrence that carried the record is deleted.
        block = Tellum_Info_Property::load_from_use(*use);
    }
    if (block == nullptr) {
        return;
    }
    // adopt takes over a reference without adding one. The extra reference is what current gives
    // up later; without it the caller's own would be released.
    occurrence.add_reference();
    Qx_Ref<Qx3_Uob_Use> current = Qx_Ref<Qx3_Uob_Use>::adopt(&occurrence);
    for (W_TNode<char>* line = block->lines().head(); line != nullptr; line = line->next) {
        if (!Qx_Text_Source::starts_with("Process-Occurrence", line->item)) {
            continue;
        }
        const std::string name = Qx_Text_Source::value_after_colon(line->item);
        Qx_Ref<Qx3_UOB> target;
        // Asks whether the line's value begins with the process's name. This decides both where
        // the target comes from and whether the current occurrence survives.
        const bool own = Qx_Text_Source::starts_with(process.name(), name);
        if (own) {
            process.add_reference();
            target = Qx_Ref<Qx3_UOB>::adopt(&process);
        } else {
            target = find_process_by_name(name);
        }
        if (!target) {
            continue;
        }
        Qx_Ref<Qx3_Uob_Use> next = project3_.create_uob_use(*target, flow, true);
        if (!next) {
            continue;
        }
        const Qx_Ref<Qx3_Elab> from = current->elaboration();
        const Qx_Ref<Qx3_Elab> to = next->elaboration();
        // Contents and uses must be copied before the current occurrence is deleted below.
        if (from && to) {
            to->copy_contents(*from, false, false);
        }
        next->copy_uses_from(*current);
        if (!own) {
            (void)project3_.delete_component(current.get()); // best effort: the rest goes on
        }
        // The next line builds on the occurrence just made, so contents are handed on from one to
        // the next.
        current = std::move(next);
    }
}

void Qx3_Import_0Win::read_occurrence_body(Qx3_Uob_Use& occurrence, Qx3_UOB& process) {
    struct Arrow_List {
        const char* keyword;
        int kind;
    };
    static constexpr std::array<Arrow_List, 4> arrow_lists{{{"Input List", input_kind},
                                                            {"Control List", control_kind},
                                                            {"Output List", output_kind},
                                                            {"Mechanism List", mechanism_kind}}};
    while (source().next_line() && !source().is_end_of("Activity")) {
        if (source().starts_with("ID")) {
            const std::string reference =
                Qx_Text_Source::value_after_colon(source().current_line());
            occurrence.set_idef0_ref(reference.c_str());
            // A process gathers the references of all its boxes while each occurrence keeps only
            // its own: after boxes "A1" and "A3" the process has "A1 / A3".
            const std::string old = process.idef0_ref();
            const std::string joined = old.empty() ? reference : old + " / " + reference;
            process.set_idef0_ref(joined.c_str());
            continue;
        }
        bool listed = false;
        for (const Arrow_List& list : arrow_lists) {
            if (source().starts_with(list.keyword)) {
                read_icom_list(occurrence, list.keyword, list.kind);
                listed = true;
                break;
            }
        }
        if (!listed && source().starts_with("Property List")) {
            source().read_property_list(occurrence);
        }
    }
}

void Qx3_Import_0Win::read_icom_list(Qx3_Uob_Use& occurrence, std::string_view keyword, int kind) {
    const Qx_Ref<Qx3_Elab> elaboration = occurrence.elaboration();
    while (source().next_line() && !source().is_end_of(keyword)) {
        // Without an elaboration the lines are still read to the end of the list, so that they are
        // not taken for keys of the box.
        if (!elaboration) {
            continue;
        }
        const std::int32_t number =
            Qx_Property_Info_Base::number_value(source().current_line().c_str());
        if (number == 0) {
            continue;
        }
        const Qx_Ref<Qx_Pool_Item> concept_item = source().find_by_old_id(concept_map, number);
        if (!concept_item) {
            continue;
        }
        // A concept number can lead to any of three types, because convert_concepts may have
        // turned the object into a fact or constraint. Those two are attached directly; only
        // objects get a role mark and an arrow fact.
        if (auto* object = element_as<Qx3_Object>(concept_item.get())) {
            add_arrow_object(*elaboration, *object, kind);
        } else if (auto* fact = element_as<Qx3_Fact>(concept_item.get())) {
            elaboration->add_fact(*fact);
        } else if (auto* constraint = element_as<Qx_Constraint>(concept_item.get())) {
            elaboration->attach(constraint);
        }
    }
}

// Records an arrow in three places: the object in the elaboration, its use in role_map for
// classify_objects, and a fact that says which kind of arrow it was.
void Qx3_Import_0Win::add_arrow_object(Qx3_Elab& elaboration, Qx3_Object& object, int kind) {
    elaboration.add_object(object);
    // A mechanism leaves no mark, and it does not disturb one left by another arrow.
    if (kind != mechanism_kind) {
        const std::int32_t mark = kind == control_kind ? control_mark : input_output_mark;
        Qx_Import_XRef* role = role_map.find_first_if([&object](const Qx_Import_XRef* pair) {
            return pair != nullptr && pair->new_id == object.id();
        });
        if (role != nullptr) {
            // There is one pair for each object and the latest arrow wins: an object read first as
            // an input (-1) and then as a control (-2) ends as a control.
            role->old_number = mark;
        } else {
            auto pair = std::make_unique<Qx_Import_XRef>(Qx_Import_XRef{object.id(), mark});
            const int before = role_map.count();
            role_map.insert_at(pair.get(), 0);
            // The changed count shows that the list took the pair. Only then is the pointer
            // released to the owning list; otherwise the unique_ptr frees the pair.
            if (role_map.count() != before) {
                (void)pair.release();
            }
        }
    }
    // An output arrow (kind 2) of the object "Bolt" gives "(Output Bolt)".
    const std::string text =
        arrow_fact_prefixes[static_cast<std::size_t>(kind)] + object.name() + ")";
    // Boxes with the same kind of arrow from the same object share one fact. The search goes
    // through concept_map, so a new fact must be added there to be found for the next box.
    Qx_Ref<Qx3_Fact> fact = find_fact_by_text(text);
    if (!fact) {
        fact = project3_.create_fact(text.c_str());
        if (!fact) {
            return;
        }
        concept_map.add(fact->id(), arrow_fact_mark);
    }
    elaboration.add_fact(*fact);
}

// Takes the first process in map order whose name the text begins with, so the text may go on
// after the name. Only activities paired during this import are considered, and deleted ones are
// passed over by load_if.
Qx_Ref<Qx3_UOB> Qx3_Import_0Win::find_process_by_name(std::string_view text) {
    for (W_TNode<Qx_Import_XRef>* node = activity_map.head(); node != nullptr; node = node->next) {
        Qx_Ref<Qx_Component> process = load_if(node->item->new_id, "Qx3_UOB");
        if (process && Qx_Text_Source::starts_with(static_cast<Qx3_UOB&>(*process).name(), text)) {
            return ref_cast<Qx3_UOB>(std::move(process));
        }
    }
    return nullptr;
}

// Works like find_process_by_name, but over concept_map, where load_if skips the objects and
// constraints. It can therefore also find a fact that came from a converted concept.
Qx_Ref<Qx3_Fact> Qx3_Import_0Win::find_fact_by_text(std::string_view text) {
    for (W_TNode<Qx_Import_XRef>* node = concept_map.head(); node != nullptr; node = node->next) {
        Qx_Ref<Qx_Component> fact = load_if(node->item->new_id, "Qx3_Fact");
        if (fact && Qx_Text_Source::starts_with(static_cast<Qx3_Fact&>(*fact).name(), text)) {
            return ref_cast<Qx3_Fact>(std::move(fact));
        }
    }
    return nullptr;
}

void Qx3_Import_0Win::read_concept_list() {
    while (source().next_line() && !source().is_end_of("Concept List")) {
        const std::string& line = source().current_line();
        const std::int32_t concept_number = source().number_in(line);
        // The concept's number comes from the line as a whole and its occurrence number from what
        // follows the last '#', so a '#' inside the name does no harm: a line ending in "#12"
        // gives occurrence number 12. Without a '#' the number is 0.
        const std::size_t hash = line.rfind('#');
        const std::int32_t occurrence_number =
            hash == std::string::npos ? 0
                                      : source().number_in(std::string_view(line).substr(hash + 1));
        const std::uint32_t id = concept_map.new_id_for(concept_number);
        if (id != 0) {
            // Pairs the occurrence number with the concept itself, which is how
            // read_breakdown_list gets from a number to a name.
            diagram_map.add(id, occurrence_number);
        }
    }
}

// Rewrites the branchings of arrows as lines of the flow's own record: a "Fan-In" or "Fan-Out"
// line for the type, and a line with the concept's name for each "Single" or "Many" end.
void Qx3_Import_0Win::read_breakdown_list(Qx3_Process_Flow& flow) {
    const Qx_Ref<Qx_Property_Use> use = flow.find_or_add_use(Vo0Vod_Info_Property::property_name);
    const auto block = use ? Vo0Vod_Info_Property::load_from_use(*use) : nullptr;
    if (block == nullptr) {
        (void)source().next_line();
        return;
    }
    while (source().next_line() && !source().is_end_of("Breakdown List")) {
        if (!source().starts_with("Breakdown")) {
            continue;
        }
        while (source().next_line() && !source().is_end_of("Breakdown")) {
            if (source().starts_with("Type")) {
                const bool fan_in = Qx_Text_Source::starts_with(
                    "Fan-In", Qx_Text_Source::value_after_colon(source().current_line()));
                // Every type that does not begin with "Fan-In" is written as "Fan-Out".
                block->add_line(fan_in ? "Fan-In" : "Fan-Out");
                continue;
            }
            const char* key = source().starts_with("Single") ? "Single"
                              : source().starts_with("Many") ? "Many"
                                                             : nullptr;
            if (key == nullptr) {
                continue;
            }
            // The number is that of a concept occurrence on the diagram, not of the concept. If 12
            // was paired with "Bolt", a "Single" line with 12 becomes "Single: Bolt"; a number
            // that is not found adds no line.
            const Qx_Ref<Qx_Pool_Item> named =
                source().find_by_old_id(diagram_map, source().number_in(source().current_line()));
            if (named) {
                block->add_line((std::string(key) + ": " + named->name()).c_str());
            }
        }
        show_counts();
    }
    // The lines are gathered in the block first and written to the project once, after the whole
    // list is read.
    block->save(project3_);
}
