/*
 * Turns the pools and diagram headers of an IDEF0 text into project components. Pool items are
 * matched or created first, and the number each has in the text is paired with its new id;
 * diagrams then reach activities, concepts and parent diagrams through those pairs. The session's
 * merge mode decides what happens when an incoming name already exists. What an object is used for
 * is known only after the diagrams are read, so kinds and roles are set once the whole text is
 * through, before the elaborations are built.
 */
#include "neutral_text/Qx3_Import_0Win.h"

#include "costing/Qx3_ABC_Data.h"
#include "idef3/Qx3_Element_Visitor.h"
#include "idef3/Qx3_Fact.h"
#include "idef3/Qx3_OSTN.h"
#include "idef3/Qx3_Pool.h"
#include "idef3/Qx3_Pool_Item.h"
#include "idef3/Qx3_Process_Flow.h"
#include "idef3/Qx3_Project.h"
#include "idef3/Qx3_Uob_Use.h"
#include "model/Qx_Constraint.h"
#include "model/Qx_Glossary.h"
#include "model/Qx_Job_Status.h"
#include "model/Qx_List.h"
#include "model/Qx_Property_Use.h"
#include "model/Qx_Ref.h"
#include "model/Qx_Text_Utils.h"
#include "neutral_text/Qx3_Import_Info.h"
#include "neutral_text/Tellum_Info_Property.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <new>

namespace {

constexpr std::string_view line_break = "\r\n";

// Object kinds and roles as the sibling tool names them; tested in this order.
struct Word_Value {
    const char* word;
    std::int32_t value;
};
constexpr std::array<Word_Value, 6> kind_words{{{"Entity", 6},
                                                {"Dedicated Resource", 7},
                                                {"Shared Resource", 8},
                                                {"Queue", 9},
                                                {"Transport", 10},
                                                {"Logical", 11}}};
constexpr std::array<Word_Value, 5> role_words{
    {{"Agent", 0}, {"Affected", 1}, {"Participant", 2}, {"Created", 3}, {"Destroyed", 4}}};

// The kinds and roles that classify_objects gives from an object's arrows; the values must agree
// with those in the two word tables above.
constexpr std::int32_t entity_kind = 6;
constexpr std::int32_t shared_resource_kind = 8;
constexpr std::int32_t logical_kind = 11;
constexpr std::int32_t affected_role = 1;
constexpr std::int32_t participant_role = 2;
// Stored as old_number in role_map by add_arrow_object, which has its own copy of both marks in
// Qx3_Import_0Win_Diagram.cpp. The two copies must stay equal, or classify_objects will not
// recognise the marks.
constexpr std::int32_t input_output_mark = -1;
constexpr std::int32_t control_mark = -2;

// match_keyword takes C strings and a string_view need not end in a null character, so both
// arguments are copied first.
bool begins_with(std::string_view keyword, std::string_view text) {
    const std::string key(keyword);
    const std::string line(text);
    return match_keyword(key.c_str(), line.c_str(), 0);
}

void fill_names(Qx_Import_Name_List& names, Qx_Pool& pool) {
    std::unique_ptr<W_TList<Qx_Name_XRef>> sorted = pool.make_name_xref_list(true);
    if (sorted == nullptr) {
        return;
    }
    // Moves the entries over from front to back, which keeps the order of the pool's list; the
    // loop ends when remove_at answers null.
    while (Qx_Name_XRef* entry = sorted->remove_at(0)) {
        names.append(entry);
    }
}

const Qx_Import_XRef* pair_of_id(const W_TList<Qx_Import_XRef>& pairs, std::uint32_t id) {
    return pairs.find_first_if(
        [id](const Qx_Import_XRef* pair) { return pair != nullptr && pair->new_id == id; });
}

// Sets the object's kind or role from one word of its "@Tellum_Info" record.
void apply_type_word(Qx3_Object& object, std::string_view word) {
    if (word.empty()) {
        return;
    }
    for (const Word_Value& kind : kind_words) {
        if (begins_with(kind.word, word)) {
            object.set_kind(kind.value);
            return;
        }
    }
    for (const Word_Value& role : role_words) {
        if (begins_with(role.word, word)) {
            object.set_role(role.value);
            return;
        }
    }
}

} // namespace

bool Qx3_Import_0Win::has_use_starting(const Qx_Property_Mixin& component,
                                       std::string_view prefix) {
    const std::unique_ptr<Qx_TList<Qx_Property_Use>> uses = component.property_uses();
    for (const Qx_Property_Use* use : list_entries(*uses)) {
        if (use != nullptr && begins_with(prefix, use->name())) {
            return true;
        }
    }
    return false;
}

Qx3_Import_0Win::Qx3_Import_0Win(Qx3_Project& project, std::istream& in, Qx_Job_Status& status,
                                 Qx3_Import_Info& session)
    : Qx_Import_Text(project, in, status, session), project3_(project), session_(session) {}

Qx3_Import_0Win::~Qx3_Import_0Win() = default;

int Qx3_Import_0Win::read() {
    // The order matters: classify_objects needs the role marks left by the arrows of all diagrams,
    // and the final pass expects classified objects.
    read_text(format_name);
    classify_objects();
    build_elaborations();
    return 0;
}

// Gives callers one test for every way an id can fail: 0 (a number that was not found), a
// component that cannot be loaded, one deleted since its pair was made, and one of another class.
// The class test matters because concept_map mixes objects, facts and constraints, and diagram_map
// mixes flows and concepts.
Qx_Ref<Qx_Component> Qx3_Import_0Win::load_if(std::uint32_t id, std::string_view class_name) {
    if (id == 0) {
        return nullptr;
    }
    Qx_Ref<Qx_Component> component = project3_.load_component(id);
    if (!component || component->is_deleted() || !component->is_a(class_name)) {
        return nullptr;
    }
    return component;
}

void Qx3_Import_0Win::after_name_lists() {
    fill_names(process_names, project3_.uob_pool());
    fill_names(object_names, project3_.object_pool());
    const auto flows = project3_.list_all_process_flows();
    if (flows != nullptr) {
        for (const Qx3_Process_Flow* flow : list_entries(*flows)) {
            // Flows and OSTNs share one list, so an incoming flow also counts as a duplicate when
            // its name is that of an OSTN.
            diagram_names.append(flow->name(), flow->id());
        }
    }
    const auto ostns = project3_.list_all_ostns();
    if (ostns != nullptr) {
        for (const Qx3_OSTN* ostn : list_entries(*ostns)) {
            diagram_names.append(ostn->name(), ostn->id());
        }
    }
}

void Qx3_Import_0Win::read_section() {
    // The current line selects the section, and the reader called for it consumes the lines that
    // belong to it. Activities and concepts go into this class's own maps and name lists, while
    // sources and notes use those of the text source.
    Qx_Text_Source& text = source();
    if (text.starts_with("Activity Pool")) {
        text.read_pool(project3_.uob_pool(), activity_map, "Activity", "Activity Pool",
                       process_names, "Activity Pool");
    } else if (text.starts_with("Concept Pool")) {
        text.read_pool(project3_.object_pool(), concept_map, "Concept", "Concept Pool",
                       object_names, "Concept Pool");
        // Must run before any diagram is read: arrows look concepts up by number, and by then a
        // converted concept has to lead to its fact or constraint and not to the deleted object.
        convert_concepts();
    } else if (text.starts_with("Source Pool")) {
        text.read_pool(project3_.source_pool(), text.pairs(Qx_Pool_Kind::source), "Source",
                       "Source Pool", text.names(Qx_Pool_Kind::source), "Source Pool");
    } else if (text.starts_with("Note Pool")) {
        text.read_pool(project3_.note_pool(), text.pairs(Qx_Pool_Kind::note), "Note", "Note Pool",
                       text.names(Qx_Pool_Kind::note), "Note Pool");
    } else if (text.starts_with("Unknown Pool")) {
        text.read_unknown_pool("Unknown", "Unknown Pool", "Unknown Pool");
    } else if (text.starts_with("Diagram List")) {
        read_diagram_list();
    } else if (text.starts_with("Project Summary")) {
        text.read_project_summary();
    }
}

// ---------------------------------------------------------------------------------------
// Pool items

std::string Qx3_Import_0Win::affixed(const std::string& name) const {
    // With the name "Bolt" and the affix "-b", a nonzero appending gives "Bolt-b" and zero gives
    // "-bBolt".
    return session_.appending != 0 ? name + session_.rename_affix : session_.rename_affix + name;
}

// Processes and objects must not share a name across their pools, so a new process is checked
// against the object names and a new object against the process names. Other pools have no
// counterpart and answer empty, as does an entry whose item can no longer be loaded.
Qx_Ref<Qx_Pool_Item> Qx3_Import_0Win::find_name_conflict(Qx_Pool& pool, std::string_view name) {
    const Qx_Import_Name_List* other = nullptr;
    if (&pool == &project3_.uob_pool()) {
        other = &object_names;
    } else if (&pool == &project3_.object_pool()) {
        other = &process_names;
    }
    if (other == nullptr) {
        return nullptr;
    }
    const Qx_Name_XRef* entry = other->find(name);
    if (entry == nullptr) {
        return nullptr;
    }
    return ref_cast<Qx_Pool_Item>(load_if(entry->id, "Qx_Pool_Item"));
}

// Resolves an item in three steps: by its number in the text, then by its name, and last by
// creating it. A number already paired answers the same item again, so a repeated entry makes no
// duplicate. Without a number or a name nothing is made and the result is empty, but only the
// missing number leaves a message.
Qx_Ref<Qx_Pool_Item> Qx3_Import_0Win::find_or_make_pool_item(Qx_Pool& pool,
                                                             Qx_Import_Pair_List& pairs,
                                                             Qx_Import_Name_List& names) {
    const std::int32_t number = source().number_in(source().current_line());
    if (number == 0) {
        source().add_message(msg_no_number, nullptr, text_severity);
        return nullptr;
    }
    if (Qx_Ref<Qx_Pool_Item> known = source().find_by_old_id(pairs, number)) {
        return known;
    }
    std::string name = source().read_name_ahead();
    if (name.empty()) {
        return nullptr;
    }
    Qx_Ref<Qx_Pool_Item> conflict = source().find_by_name(names, name, pairs, number);
    const std::int32_t mode = session_.merge_mode;
    // The existing item stands for the incoming one, so the pair that find_by_name made for it
    // stays and later references to the number reach the existing item.
    if (conflict && mode == Qx_Import_Info::merge_combine) {
        return conflict;
    }
    if (conflict) {
        // The project's item is not the incoming one: its pair would let the passes over the
        // whole map (conversion, classification) change or delete an item the text never
        // described.
        const std::uint32_t stale_id = conflict->id();
        pairs.remove(stale_id, number);
    } else {
        // Looks in the other pool only when the item's own pool has no such name. In combine mode
        // a match found here changes nothing: the item is created under its plain name.
        conflict = find_name_conflict(pool, name);
    }
    // Renames for a conflict in either pool. In prompt mode the new item keeps the plain name, and
    // the pair of items is put on the conflict lists below instead.
    if (conflict && mode == Qx_Import_Info::merge_use_incoming) {
        name = affixed(name);
    }
    Qx_Ref<Qx_Pool_Item> item = pool.create_item(name.c_str());
    if (item == nullptr) {
        return nullptr;
    }
    // Comes after the stale pair is removed, so the number leads to the new item alone.
    pairs.add(item->id(), number);
    if (conflict && mode == Qx_Import_Info::merge_prompt) {
        // Appended to both lists so that each conflict stays at the same position in each.
        session_.incoming_conflicts().append(Qx_Ref<Qx_Pool_Item>(item));
        session_.existing_conflicts.append(std::move(conflict));
    }
    return item;
}

void Qx3_Import_0Win::apply_description(Qx_Named_Component& component, const std::string& text) {
    if (text.empty()) {
        return;
    }
    const Qx_Ref<Qx_Glossary> glossary = component.description();
    if (!glossary) {
        return;
    }
    switch (session_.merge_mode) {
    // Keeps the old text and adds the new one below it: "Old" and "New" become "Old", a line break
    // and "New". The other two named modes replace the text, and a mode not listed here leaves it
    // alone.
    case Qx_Import_Info::merge_combine:
        glossary->replace_text(glossary->text() + std::string(line_break) + text);
        break;
    case Qx_Import_Info::merge_use_incoming:
    case Qx_Import_Info::merge_prompt:
        glossary->replace_text(text);
        break;
    default:
        break;
    }
}

void Qx3_Import_0Win::read_item_key(Qx_Named_Component& component) {
    if (source().starts_with("ABC Data")) {
        // Only makes sure the item carries its (possibly empty) cost record; the sibling
        // tool's figures are not taken over.
        if (is_element<Qx3_UOB>(&component) || is_element<Qx3_Object>(&component)) {
            const Qx_Ref<Qx_Glossary> record =
                component.value_glossary_for(Qx3_ABC_Data::property_name);
        }
        return;
    }
    if (source().starts_with("Breakdown List")) {
        // Reads past the whole list, so that its inner lines are not taken for keys of the item.
        while (source().next_line() && !source().is_end_of("Breakdown List")) {
        }
    }
}

// ---------------------------------------------------------------------------------------
// Concepts

void Qx3_Import_0Win::convert_concepts() {
    // Replaces each object whose record has a "Fact" or "Constraint" line by a new item of that
    // type with the same name and contents. The pair is changed in place, so the concept's number
    // in the text now leads to the new item.
    for (W_TNode<Qx_Import_XRef>* node = concept_map.head(); node != nullptr; node = node->next) {
        Qx_Ref<Qx_Component> loaded = load_if(node->item->new_id, "Qx3_Object");
        if (!loaded) {
            continue;
        }
        auto& object = static_cast<Qx3_Object&>(*loaded);
        // Tested first because find_or_add_use would otherwise give every plain concept an empty
        // record, and classify_objects takes the presence of a record as a reason to ignore the
        // arrows.
        if (!has_use_starting(object, Tellum_Info_Property::property_name)) {
            continue;
        }
        const Qx_Ref<Qx_Property_Use> use =
            object.find_or_add_use(Tellum_Info_Property::property_name);
        const auto block = use ? Tellum_Info_Property::load_from_use(*use) : nullptr;
        if (block == nullptr) {
            continue;
        }
        for (W_TNode<char>* line = block->lines().head(); line != nullptr; line = line->next) {
            Qx_Ref<Qx_Pool_Item> converted;
            if (begins_with("Fact", line->item)) {
                converted = project3_.create_fact(object.name().c_str());
            } else if (begins_with("Constraint", line->item)) {
                converted = project3_.create_constraint(object.name().c_str());
            } else {
                continue;
            }
            if (!converted) {
                continue;
            }
            // The contents are copied while the object still exists in the project, and the pair
            // is switched before the object is deleted. The reference in loaded keeps the object
            // usable until the end of this round.
            converted->copy_from(object);
            node->item->new_id = converted->id();
            (void)project3_.delete_component(&object); // best effort: the rest goes on
            // The first line that converts decides, and the object is deleted by then, so later
            // lines must not convert it again. If creation fails, the next line still gets its
            // chance.
            break;
        }
    }
}

// An object's own record takes precedence over its arrows, even when the record names no known
// kind or role. Facts and constraints in concept_map are passed over, since load_if accepts only
// objects here.
void Qx3_Import_0Win::classify_objects() {
    for (W_TNode<Qx_Import_XRef>* node = concept_map.head(); node != nullptr; node = node->next) {
        const Qx_Ref<Qx_Component> loaded = load_if(node->item->new_id, "Qx3_Object");
        if (!loaded) {
            continue;
        }
        auto& object = static_cast<Qx3_Object&>(*loaded);
        if (has_use_starting(object, Tellum_Info_Property::property_name)) {
            const Qx_Ref<Qx_Property_Use> use =
                object.find_or_add_use(Tellum_Info_Property::property_name);
            const auto block = use ? Tellum_Info_Property::load_from_use(*use) : nullptr;
            if (block != nullptr) {
                apply_type_word(object, block->description_type());
                apply_type_word(object, block->role_type());
            }
            continue;
        }
        const Qx_Import_XRef* role = pair_of_id(role_map, object.id());
        // No pair means that no input, output or control arrow used the object, as with one used
        // only as a mechanism; it becomes a shared resource (8) with the participant role (2). A
        // control mark sets the kind alone and leaves the role as it was.
        if (role == nullptr) {
            object.set_kind(shared_resource_kind);
            object.set_role(participant_role);
        } else if (role->old_number == input_output_mark) {
            object.set_kind(entity_kind);
            object.set_role(affected_role);
        } else if (role->old_number == control_mark) {
            object.set_kind(logical_kind);
        }
    }
}

// ---------------------------------------------------------------------------------------
// Diagrams

void Qx3_Import_0Win::read_diagram_list() {
    status().set_operation("Diagram List");
    show_counts();
    while (source().next_line() && !source().is_end_of("Diagram List")) {
        if (source().starts_with("Diagram")) {
            read_diagram_entry();
        }
    }
}

void Qx3_Import_0Win::read_diagram_entry() {
    // Read before the loop, which moves the current line on.
    const std::int32_t number = source().number_in(source().current_line());
    bool has_parent_line = false;
    while (source().next_line() && !source().is_end_of("Diagram")) {
        if (source().starts_with("Parent")) {
            has_parent_line = true;
            break;
        }
    }
    // The loop has then read to the end of the entry, and no flow is made for it.
    if (!has_parent_line) {
        return;
    }
    // The number after the first colon is the parent diagram and the one after the first comma the
    // activity decomposed there: in "Parent: 2, 5" these are 2 and 5. A missing separator gives 0
    // for its number.
    const std::string& line = source().current_line();
    const std::size_t colon = line.find(':');
    const std::size_t comma = line.find(',');
    const std::int32_t parent_number =
        colon == std::string::npos ? 0
                                   : source().number_in(std::string_view(line).substr(colon + 1));
    const std::int32_t activity_number =
        comma == std::string::npos ? 0
                                   : source().number_in(std::string_view(line).substr(comma + 1));
    const std::uint32_t parent_id = diagram_map.new_id_for(parent_number);
    const std::uint32_t activity_id = activity_map.new_id_for(activity_number);

    // Created without a name, because read_diagram_keys uses the empty name to tell whether the ID
    // may serve as one.
    const Qx_Ref<Qx3_Process_Flow> flow = project3_.create_process_flow("");
    if (!flow) {
        source().add_message(msg_cannot_create, nullptr, text_severity);
        return;
    }
    if (parent_id != 0 && activity_id != 0) {
        const Qx_Ref<Qx_Component> parent = load_if(parent_id, "Qx3_Process_Flow");
        if (parent) {
            const auto uses = static_cast<Qx3_Process_Flow&>(*parent).uob_uses();
            for (Qx3_Uob_Use* use : list_entries(*uses)) {
                // The parent is identified by its process, so when the parent flow holds several
                // occurrences of it, the first one in the flow's order gets this decomposition.
                if (use->uob_id() == activity_id) {
                    flow->set_parent_uob_use(use);
                    break;
                }
            }
        }
    }
    // From here on, later diagrams can name this one as their parent.
    diagram_map.add(flow->id(), number);
    read_diagram_keys(*flow);
    if (flow->parent_use_id() == 0) {
        flow->set_parent_uob_use(nullptr);
    }
    flow->mark_imported();
}

void Qx3_Import_0Win::set_diagram_name(Qx3_Process_Flow& flow, const std::string& name) {
    const std::int32_t mode = session_.merge_mode;
    // In the remaining modes a duplicate diagram name is accepted as it stands. The names compared
    // are those collected in after_name_lists.
    const bool renames =
        mode == Qx_Import_Info::merge_use_incoming || mode == Qx_Import_Info::merge_prompt;
    if (renames && diagram_names.find(name) != nullptr) {
        flow.set_name(affixed(name).c_str());
    } else {
        flow.set_name(name.c_str());
    }
}

void Qx3_Import_0Win::read_diagram_keys(Qx3_Process_Flow& flow) {
    while (source().next_line() && !source().is_end_of("Diagram")) {
        if (source().current_line().empty()) {
            continue;
        }
        const std::string value = Qx_Text_Source::value_after_colon(source().current_line());
        if (source().starts_with("Name")) {
            set_diagram_name(flow, value);
        } else if (source().starts_with("ID")) {
            // The ID is only a substitute for a name: it is ignored once a name is set, and a Name
            // line that comes after it replaces it.
            if (flow.name().empty()) {
                flow.set_name(value.c_str());
            }
        } else if (source().starts_with("Label")) {
            flow.set_label(value.c_str());
        } else if (source().starts_with("Creator")) {
            flow.set_creator(value.c_str());
        } else if (source().starts_with("Revision Number")) {
            flow.set_revision_number(
                static_cast<std::uint32_t>(source().number_in(source().current_line())));
        } else if (source().starts_with("Review Status")) {
            continue;
        } else if (source().starts_with("Purpose")) {
            source().read_glossary_into(flow.obtain_purpose(), "Purpose");
        } else if (source().starts_with("Viewpoint")) {
            source().read_glossary_into(flow.obtain_viewpoint(), "Viewpoint");
        } else if (source().starts_with("Context")) {
            source().read_glossary_into(flow.obtain_context(), "Context");
        } else if (source().starts_with("Description")) {
            source().read_glossary_into(flow.description(), "Description");
        } else if (source().starts_with("Note List")) {
            source().read_note_list(flow);
        } else if (source().starts_with("Source List")) {
            source().read_source_list(flow);
        } else if (source().starts_with("Activity List")) {
            // This list and the ones below read up to their own end line, so keys inside them,
            // such as the ID of an activity box, do not reach this chain.
            read_activity_list(flow);
        } else if (source().starts_with("Concept List")) {
            read_concept_list();
        } else if (source().starts_with("Breakdown List")) {
            // Resolves its numbers through the pairs that read_concept_list puts in diagram_map,
            // so the Concept List has to come first in the entry.
            read_breakdown_list(flow);
        } else if (source().starts_with("Property List")) {
            source().read_property_list(flow);
        }
    }
}
