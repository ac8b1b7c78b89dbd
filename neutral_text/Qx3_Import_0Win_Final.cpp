// Qx3_Import_0Win: the final pass. The hidden records the sibling tool kept for this program
// give the model back its decomposition parents, junctions, links and elaborations.
//
// An elaboration text (of an "@Elab_Info" record, or of a junction or link record) is read
// line by line, each line trimmed and counted on top of the file's lines:
//   Object Occurrence List: "Object-Occurrence  <n>  (<object name>)" entries, each with an
//     optional "Property List" up to its "End  Object-Occurrence";
//   Fact List / Constraint List: one "(<text>)" line per fact or constraint;
//   Property List: "Property" entries with a "Name" line and an "Internal Glossary" block;
//   and may end with "End  Elaboration".

#include "neutral_text/Qx3_Import_0Win.h"

#include "idef3/Qx3_Elab.h"
#include "idef3/Qx3_Element_Visitor.h"
#include "idef3/Qx3_Fact.h"
#include "idef3/Qx3_Junction.h"
#include "idef3/Qx3_Link.h"
#include "idef3/Qx3_Object_Use.h"
#include "idef3/Qx3_Pool.h"
#include "idef3/Qx3_Pool_Item.h"
#include "idef3/Qx3_Process_Flow.h"
#include "idef3/Qx3_Project.h"
#include "idef3/Qx3_Uob_Use.h"
#include "model/Qx_Constraint.h"
#include "model/Qx_Glossary.h"
#include "model/Qx_Job_Status.h"
#include "model/Qx_List.h"
#include "model/Qx_Property.h"
#include "model/Qx_Property_Info_Base.h"
#include "model/Qx_Property_Use.h"
#include "model/Qx_Ref.h"
#include "model/Qx_Text_Utils.h"
#include "neutral_text/Elab_Info_Property.h"
#include "neutral_text/Junction_Info_Property.h"
#include "neutral_text/Link_Info_Property.h"
#include "neutral_text/Tellum_Info_Property.h"

#include <array>
#include <cctype>
#include <sstream>

namespace {

// Ties a keyword that may open a record's type text to the enum value it selects, so that junction
// and link types can be looked up in the same way.
template <class Value> struct Word_Value {
    const char* word;
    Value value;
};
// Junction types, tested in this order; anything else is an asynchronous AND.
constexpr std::array<Word_Value<Qx3_Junction_Type>, 4> junction_types{
    {{"Async. OR", Qx3_Junction_Type::async_or},
     {"Sync. AND", Qx3_Junction_Type::sync_and},
     {"Sync. OR", Qx3_Junction_Type::sync_or},
     {"XOR", Qx3_Junction_Type::exclusive_or}}};
// A type text that starts with neither word leaves the link at precedence, the value make_links
// sets before it searches this table.
constexpr std::array<Word_Value<Qx3_Link_Type>, 2> link_types{
    {{"Object Flow", Qx3_Link_Type::object_flow}, {"Relational", Qx3_Link_Type::relational}}};

// Narrows a half-open range from both ends: "  A b \t" ends with first 2 and last 5 and gives "A
// b", and a text of blanks alone gives an empty string. The cast to unsigned char is needed
// because std::isspace is undefined for negative char values.
std::string trimmed(const std::string& text) {
    std::size_t first = 0;
    std::size_t last = text.size();
    while (first < last && std::isspace(static_cast<unsigned char>(text[first])) != 0) {
        ++first;
    }
    while (last > first && std::isspace(static_cast<unsigned char>(text[last - 1])) != 0) {
        --last;
    }
    return text.substr(first, last - first);
}

} // namespace

// ---------------------------------------------------------------------------------------
// The passes

void Qx3_Import_0Win::build_elaborations() {
    status().set_operation("Building Elaborations");
    int counter = 0;
    status().set_counts(counter, message_count());
    // Rebuilt from the process pool as it stands now, because apply_diagram_tellum_info looks up
    // parent processes in this list.
    process_names.clear();
    {
        std::unique_ptr<W_TList<Qx_Name_XRef>> sorted =
            project3_.uob_pool().make_name_xref_list(true);
        // Taking from the front and appending keeps the order of the list. The order matters,
        // since find_by_name_prefix returns the first entry that fits.
        while (sorted != nullptr && sorted->count() > 0) {
            process_names.append(sorted->remove_at(0));
        }
    }

    for (W_TNode<Qx_Import_XRef>* node = diagram_map.head(); node != nullptr; node = node->next) {
        const Qx_Ref<Qx_Component> loaded = load_if(node->item->new_id, "Qx3_Process_Flow");
        if (loaded) {
            auto& flow = static_cast<Qx3_Process_Flow&>(*loaded);
            // Each record is tested for before its method is called, because those methods use
            // find_or_add_use, which could otherwise add a use to a diagram that has none.
            if (has_use_starting(flow, Tellum_Info_Property::property_name)) {
                apply_diagram_tellum_info(flow);
            }
            // Must come before make_links: the junctions made here are entered in element_map,
            // where links look up their "#<n>" ends.
            if (has_use_starting(flow, Junction_Info_Property::property_name)) {
                make_junctions(flow);
            }
            if (has_use_starting(flow, Link_Info_Property::property_name)) {
                make_links(flow);
            }
        }
        status().set_counts(++counter, message_count());
    }

    for (W_TNode<Qx_Import_XRef>* node = activity_map.head(); node != nullptr; node = node->next) {
        const Qx_Ref<Qx_Component> loaded = load_if(node->item->new_id, "Qx3_UOB");
        if (loaded) {
            auto& process = static_cast<Qx3_UOB&>(*loaded);
            if (has_use_starting(process, Elab_Info_Property::property_name)) {
                elaborate_from_record(process, process.elaboration());
            }
        }
        status().set_counts(++counter, message_count());
    }
    // By now element_map also holds the junctions made above. They are not of the kind asked for
    // here, and make_junctions has already read their elaborations, but each one still advances
    // the counter.
    for (W_TNode<Qx_Import_XRef>* node = element_map.head(); node != nullptr; node = node->next) {
        const Qx_Ref<Qx_Component> loaded = load_if(node->item->new_id, "Qx3_Uob_Use");
        if (loaded) {
            auto& occurrence = static_cast<Qx3_Uob_Use&>(*loaded);
            if (has_use_starting(occurrence, Elab_Info_Property::property_name)) {
                elaborate_from_record(occurrence, occurrence.elaboration());
            }
        }
        status().set_counts(++counter, message_count());
    }
}

// Reads the owner's "@Elab_Info" record into its elaboration (a reference the call takes
// over), then deletes the record's property use.
void Qx3_Import_0Win::elaborate_from_record(Qx_Property_Mixin& owner, Qx_Ref<Qx3_Elab>&& held) {
    const Qx_Ref<Qx_Property_Use> use = owner.find_or_add_use(Elab_Info_Property::property_name);
    if (!use) {
        return;
    }
    const auto block = Elab_Info_Property::load_from_use(*use);
    // Reading is the only step that depends on the block and the elaboration. The property use is
    // deleted below even if one of them is missing.
    if (block != nullptr && held) {
        read_elaboration_text(*held, block->elab_text());
    }
    (void)project3_.delete_component(use.get()); // best effort: the rest goes on
}

// Sets the diagram's parent occurrence from the "Parent" lines of its record. The process is found
// by name and its occurrence by number: the value "12 Weld frame" gives number 12 and name "Weld
// frame", so the occurrence numbered 12 among the uses of that process becomes the parent.
void Qx3_Import_0Win::apply_diagram_tellum_info(Qx3_Process_Flow& flow) {
    const Qx_Ref<Qx_Property_Use> use = flow.find_or_add_use(Tellum_Info_Property::property_name);
    const auto block = use ? Tellum_Info_Property::load_from_use(*use) : nullptr;
    if (block == nullptr) {
        return;
    }
    for (W_TNode<char>* line = block->lines().head(); line != nullptr; line = line->next) {
        if (!Qx_Text_Source::starts_with("Parent", line->item)) {
            continue;
        }
        const std::string value = Qx_Text_Source::value_after_colon(line->item);
        const std::int32_t number = Qx_Property_Info_Base::number_value(value.c_str());
        // The split is at the first blank, so the number has to open the value, and blanks inside
        // the name are kept.
        const std::size_t blank = value.find_first_of(" \t");
        const std::string name =
            blank == std::string::npos ? std::string() : trimmed(value.substr(blank));
        const Qx_Ref<Qx_Pool_Item> item = find_by_name_prefix(process_names, name);
        auto* process = element_as<Qx3_UOB>(item.get());
        if (process == nullptr) {
            continue;
        }
        const auto uses = process->uob_uses();
        // The loop does not stop at a match, so if several occurrences had this number the last
        // one would be the parent.
        for (Qx3_Uob_Use* occurrence : list_entries(*uses)) {
            if (occurrence->number() == number) {
                flow.set_parent_uob_use(occurrence);
            }
        }
    }
}

// Makes one junction per record, then fills in its description and elaboration. A record whose
// junction cannot be created is passed over and the next one is tried.
void Qx3_Import_0Win::make_junctions(Qx3_Process_Flow& flow) {
    const Qx_Ref<Qx_Property_Use> use = flow.find_or_add_use(Junction_Info_Property::property_name);
    const auto block = use ? Junction_Info_Property::load_from_use(*use) : nullptr;
    if (block == nullptr) {
        return;
    }
    for (W_TNode<Junction_Info>* node = block->records().head(); node != nullptr;
         node = node->next) {
        const Junction_Info& record = *node->item;
        // Only a text that starts with "Fan In" gives a fan-in junction; any other text, an empty
        // one included, gives fan-out.
        const Qx3_Junction_Fan fan = Qx_Text_Source::starts_with("Fan In", record.cardinality_text)
                                         ? Qx3_Junction::fan_in
                                         : Qx3_Junction::fan_out;
        Qx3_Junction_Type type = Qx3_Junction_Type::async_and;
        for (const Word_Value<Qx3_Junction_Type>& word : junction_types) {
            if (Qx_Text_Source::starts_with(word.word, record.type_text)) {
                type = word.value;
                break;
            }
        }
        const Qx_Ref<Qx3_Junction> junction = project3_.create_junction(flow, fan, type);
        if (!junction) {
            continue;
        }
        // Link records refer to a junction by its number in the record, not by its new id. If
        // record 4 became id 58, this entry is what lets resolve_link_end get from "#4" to 58.
        element_map.add(junction->id(),
                        Qx_Property_Info_Base::number_value(record.id_text.c_str()));
        if (!record.glossary_text.empty()) {
            if (const Qx_Ref<Qx_Glossary> glossary = junction->description()) {
                glossary->replace_text(record.glossary_text);
            }
        }
        if (const Qx_Ref<Qx3_Elab> elaboration = junction->elaboration()) {
            read_elaboration_text(*elaboration, record.elab_text);
        }
    }
}

// Joins the two ends first, then fills in the link that results. A record is skipped as a whole if
// an end cannot be resolved, link_to returns nonzero or the link is not found afterwards.
void Qx3_Import_0Win::make_links(Qx3_Process_Flow& flow) {
    const Qx_Ref<Qx_Property_Use> use = flow.find_or_add_use(Link_Info_Property::property_name);
    const auto block = use ? Link_Info_Property::load_from_use(*use) : nullptr;
    if (block == nullptr) {
        return;
    }
    for (W_TNode<Link_Info>* node = block->records().head(); node != nullptr; node = node->next) {
        const Link_Info& record = *node->item;
        // Declared outside the block so that it outlives the two end references, which are
        // released before the link is filled in.
        Qx_Ref<Qx3_Link> link;
        {
            const Qx_Ref<Qx3_Linkable> origin = resolve_link_end(record.origin_line, flow);
            const Qx_Ref<Qx3_Linkable> destination =
                resolve_link_end(record.destination_line, flow);
            if (!origin || !destination || origin->link_to(*destination, flow) != 0) {
                continue;
            }
            link = origin->find_link_to(*destination);
        }
        if (!link) {
            continue;
        }
        Qx3_Link_Type type = Qx3_Link_Type::precedence;
        for (const Word_Value<Qx3_Link_Type>& word : link_types) {
            if (Qx_Text_Source::starts_with(word.word, record.type_text)) {
                type = word.value;
                break;
            }
        }
        link->set_link_type(type);
        if (!record.glossary_text.empty()) {
            if (const Qx_Ref<Qx_Glossary> glossary = link->get_or_create_glossary()) {
                glossary->replace_text(record.glossary_text);
            }
        }
        if (const Qx_Ref<Qx3_Elab> elaboration = link->elaboration()) {
            read_elaboration_text(*elaboration, record.elab_text);
        }
        std::istringstream properties(record.property_text);
        // The text is read as the body of a list, without a "Property List" heading: reading
        // starts at the first entry and stops at the list's end line or at the end of the text.
        read_text_property_list(*link, properties);
    }
}

// Finds the element a link line refers to, in one of two forms. "(Process-Occurrence 3, Weld
// frame)" is looked up by the name "Weld frame" and its number is not used; any other line needs a
// "#<n>", whose number is looked up in element_map. Null means that the end could not be resolved.
Qx_Ref<Qx3_Linkable> Qx3_Import_0Win::resolve_link_end(std::string_view line,
                                                       const Qx3_Process_Flow& flow) {
    const std::string inside = Qx_Text_Source::name_in_parentheses(line);
    if (Qx_Text_Source::starts_with("Process-Occurrence", inside)) {
        // Only the first comma separates, so a name that contains commas itself stays whole.
        const std::size_t comma = inside.find(',');
        const std::string name =
            comma == std::string::npos ? std::string() : trimmed(inside.substr(comma + 1));
        return find_occurrence_by_name(name, flow);
    }
    const std::size_t hash = line.find('#');
    if (hash == std::string_view::npos) {
        return nullptr;
    }
    const std::string after(line.substr(hash + 1));
    const std::int32_t number = Qx_Property_Info_Base::number_value(after.c_str());
    if (number == 0) {
        return nullptr;
    }
    // An old number may appear in element_map more than once, so a match that is deleted or lies
    // in another diagram does not end the search.
    for (W_TNode<Qx_Import_XRef>* node = element_map.head(); node != nullptr; node = node->next) {
        if (node->item->old_number != number) {
            continue;
        }
        Qx_Ref<Qx3_Linkable> end = project3_.load_linkable(node->item->new_id);
        if (end && !end->is_deleted() && end->diagram_id() == flow.id()) {
            return end;
        }
    }
    return nullptr;
}

// ---------------------------------------------------------------------------------------
// Elaboration texts

bool Qx3_Import_0Win::next_text_line(std::istream& in) {
    // Counted before the read, so the failed read at the end of a text counts as well.
    count_line();
    // False stops the reader that called, and the ones around it too: a failed stream keeps
    // failing, so their next call also returns false. Each reader loop therefore has to make this
    // call in its condition.
    if (!std::getline(in, text_line_) || message_count() > record_message_limit ||
        status().abort != 0) {
        return false;
    }
    text_line_ = trimmed(text_line_);
    return true;
}

bool Qx3_Import_0Win::text_starts_with(std::string_view keyword) const {
    return Qx_Text_Source::starts_with(keyword, text_line_);
}

bool Qx3_Import_0Win::text_is_end_of(std::string_view keyword) const {
    if (text_line_.empty()) {
        return false;
    }
    // is_end_line takes C strings, and a string_view need not end in a null character, hence the
    // copy.
    const std::string key(keyword);
    return is_end_line(text_line_.c_str(), key.c_str());
}

void Qx3_Import_0Win::read_elaboration_text(Qx3_Elab& elaboration, const std::string& text) {
    // The line is a member and may still hold the "End  Elaboration" of the text read before; left
    // there, it would end the loop below before its first read.
    text_line_.clear();
    std::istringstream in(text);
    // The current line is tested before the next is read, because a list reader may already have
    // stopped on "End  Elaboration" and left it in text_line_. Reading first would step over that
    // line.
    while (!text_is_end_of("Elaboration") && next_text_line(in)) {
        if (text_line_.empty()) {
            continue;
        }
        if (text_starts_with("Object Occurrence List")) {
            read_object_occurrence_list(elaboration, in);
        } else if (text_starts_with("Fact List")) {
            read_fact_list(elaboration, in);
        } else if (text_starts_with("Constraint List")) {
            read_constraint_list(elaboration, in);
        }
    }
}

// Attaches facts that the model already has and creates none: a line without text in parentheses,
// or with a text that no fact matches, is skipped without a message. "End  Elaboration" also ends
// the list, so a missing end line of its own does not carry the reading further.
void Qx3_Import_0Win::read_fact_list(Qx3_Elab& elaboration, std::istream& in) {
    while (next_text_line(in) && !text_is_end_of("Fact List") && !text_is_end_of("Elaboration")) {
        const std::string text = Qx_Text_Source::name_in_parentheses(text_line_);
        if (text.empty()) {
            continue;
        }
        if (const Qx_Ref<Qx3_Fact> fact = find_fact_by_text(text)) {
            elaboration.add_fact(*fact);
        }
    }
}

// Works like read_fact_list, with constraints found among the imported items of concept_map.
void Qx3_Import_0Win::read_constraint_list(Qx3_Elab& elaboration, std::istream& in) {
    while (next_text_line(in) && !text_is_end_of("Constraint List") &&
           !text_is_end_of("Elaboration")) {
        const std::string text = Qx_Text_Source::name_in_parentheses(text_line_);
        if (text.empty()) {
            continue;
        }
        if (const Qx_Ref<Qx_Constraint> constraint = find_constraint_by_text(text)) {
            elaboration.attach(constraint.get());
        }
    }
}

// Resolves each entry to an object by name, in three steps: the objects of this import, then an
// equal name in object_names, then a newly created object. The object's use in the elaboration
// then takes the properties that follow.
void Qx3_Import_0Win::read_object_occurrence_list(Qx3_Elab& elaboration, std::istream& in) {
    while (next_text_line(in) && !text_is_end_of("Object Occurrence List") &&
           !text_is_end_of("Elaboration")) {
        // If an entry is given up below, the lines of its body, its end line included, come
        // through here and are passed over.
        if (!text_starts_with("Object-Occurrence")) {
            continue;
        }
        const std::int32_t number = source().number_in(text_line_);
        Qx_Ref<Qx3_Object> object;
        // Without a number no lookup is tried and object stays null, so the entry gets this
        // message and then msg_no_such_item as well.
        if (number == 0) {
            source().add_message(msg_no_number, nullptr, text_severity);
        } else {
            const std::string name = Qx_Text_Source::name_in_parentheses(text_line_);
            object = find_object_by_name(name);
            if (!object) {
                for (W_TNode<Qx_Name_XRef>* entry = object_names.head(); entry != nullptr;
                     entry = entry->next) {
                    // Here the whole name must be equal, unlike in find_object_by_name. The first
                    // equal name ends the search even if its object does not load, and an object
                    // is then created.
                    if (std::string_view(entry->item->name) == name) {
                        object = ref_cast<Qx3_Object>(load_if(entry->item->id, "Qx3_Object"));
                        break;
                    }
                }
            }
            if (!object) {
                object = project3_.create_object(name.c_str());
                if (object) {
                    // Entered so that a later entry with the same name finds this object through
                    // concept_map and does not create a second one.
                    concept_map.add(object->id(), number);
                }
            }
        }
        if (!object) {
            source().add_message(msg_no_such_item, nullptr, text_severity);
            continue;
        }
        std::uint32_t use_id = elaboration.add_object(*object);
        // No new use was returned, so the elaboration is searched for one it already has for this
        // object. A repeated entry then adds its properties to that use.
        if (use_id == 0) {
            const auto uses = elaboration.object_uses();
            for (const Qx3_Object_Use* use : list_entries(*uses)) {
                if (use->object_id() == object->id()) {
                    use_id = use->id();
                    break;
                }
            }
        }
        const Qx_Ref<Qx3_Object_Use> occurrence =
            use_id == 0 ? nullptr : project3_.load_object_use(use_id);
        if (occurrence) {
            read_object_occurrence_body(*occurrence, in);
        }
    }
}

// Only property lists matter here; other lines of the entry are read and dropped.
void Qx3_Import_0Win::read_object_occurrence_body(Qx_Property_Mixin& occurrence, std::istream& in) {
    while (next_text_line(in) && !text_is_end_of("Object-Occurrence") &&
           !text_is_end_of("Object Occurrence List")) {
        if (text_starts_with("Property List")) {
            read_text_property_list(occurrence, in);
        }
    }
}

// Makes or finds a property use for each "Property" entry and lets read_text_property fill it. The
// number on the entry line decides the kind: nonzero gets a new property of its own, zero only a
// use found or added under an empty name.
void Qx3_Import_0Win::read_text_property_list(Qx_Property_Mixin& component, std::istream& in) {
    while (next_text_line(in) && !text_is_end_of("Property List")) {
        if (!text_starts_with("Property")) {
            continue;
        }
        Qx_Ref<Qx_Property_Use> use;
        if (source().number_in(text_line_) != 0) {
            // The name is left empty on purpose: read_text_property takes an empty name as the
            // sign that the "Name" line belongs to the property.
            const Qx_Ref<Qx_Property> property = project3_.create_property("");
            if (property) {
                use = component.find_or_add_use_for(property.get());
            }
        } else {
            use = component.find_or_add_use("");
        }
        if (!use) {
            source().add_message(msg_no_such_item, nullptr, text_severity);
            continue;
        }
        read_text_property(*use, in);
    }
}

void Qx3_Import_0Win::read_text_property(Qx_Property_Use& use, std::istream& in) {
    while (next_text_line(in) && !text_is_end_of("Property")) {
        if (text_starts_with("Name")) {
            const std::string name = Qx_Text_Source::value_after_colon(text_line_);
            const Qx_Ref<Qx_Property> property = use.property();
            // A property just created for a numbered entry is still unnamed and takes the name
            // itself. Otherwise the name goes to the use, which is marked as imported; this also
            // holds for a second "Name" line once the property has a name.
            if (property && property->name().empty()) {
                property->set_name(name.c_str());
            } else {
                use.set_name(name.c_str());
                use.mark_imported();
            }
        } else if (text_starts_with("Internal Glossary")) {
            const std::string text = read_text_lines("Internal Glossary", in);
            if (!text.empty()) {
                if (const Qx_Ref<Qx_Glossary> glossary = use.value_glossary()) {
                    glossary->replace_text(text);
                }
            }
            // read_text_lines leaves the line it stopped on in text_line_. If that is not the end
            // line, the text ran out or reading was cut short, as it is after msg_text_too_long.
            if (!text_is_end_of("Internal Glossary")) {
                source().add_message(msg_missing_end, "Internal Glossary", text_severity);
            }
        }
    }
}

// Collects lines up to the end line of keyword. Each is trimmed and followed by a line break, and
// blank lines are kept: "a", "" and "b" give a, two breaks, b and a last break.
std::string Qx3_Import_0Win::read_text_lines(std::string_view keyword, std::istream& in) {
    std::string text;
    while (next_text_line(in) && !text_is_end_of(keyword)) {
        text.append(text_line_).append(line_break_text());
        if (text.size() > Qx_Glossary::text_limit) {
            source().add_message(msg_text_too_long, nullptr, text_severity);
            break;
        }
    }
    return text;
}

// ---------------------------------------------------------------------------------------
// Lookups by name

Qx_Ref<Qx3_Object> Qx3_Import_0Win::find_object_by_name(std::string_view text) {
    for (W_TNode<Qx_Import_XRef>* node = concept_map.head(); node != nullptr; node = node->next) {
        Qx_Ref<Qx_Component> object = load_if(node->item->new_id, "Qx3_Object");
        if (object && Qx_Text_Source::starts_with(static_cast<Qx3_Object&>(*object).name(), text)) {
            return ref_cast<Qx3_Object>(std::move(object));
        }
    }
    return nullptr;
}

// The same search as find_object_by_name, for constraints; here too the stored name has to begin
// the text.
Qx_Ref<Qx_Constraint> Qx3_Import_0Win::find_constraint_by_text(std::string_view text) {
    for (W_TNode<Qx_Import_XRef>* node = concept_map.head(); node != nullptr; node = node->next) {
        Qx_Ref<Qx_Component> constraint = load_if(node->item->new_id, "Qx_Constraint");
        if (constraint &&
            Qx_Text_Source::starts_with(static_cast<Qx_Constraint&>(*constraint).name(), text)) {
            return ref_cast<Qx_Constraint>(std::move(constraint));
        }
    }
    return nullptr;
}

// The diagram is part of the test because a process can occur in several diagrams. If it occurs
// twice in this one, the first occurrence in element_map is returned.
Qx_Ref<Qx3_Uob_Use> Qx3_Import_0Win::find_occurrence_by_name(std::string_view text,
                                                             const Qx3_Process_Flow& flow) {
    for (W_TNode<Qx_Import_XRef>* node = element_map.head(); node != nullptr; node = node->next) {
        Qx_Ref<Qx_Component> occurrence = load_if(node->item->new_id, "Qx3_Uob_Use");
        if (occurrence && static_cast<Qx3_Uob_Use&>(*occurrence).diagram_id() == flow.id() &&
            Qx_Text_Source::starts_with(static_cast<Qx3_Uob_Use&>(*occurrence).uob_name(), text)) {
            return ref_cast<Qx3_Uob_Use>(std::move(occurrence));
        }
    }
    return nullptr;
}

// The entry's name has to be the beginning of text. The first such entry decides: if its item does
// not load, the result is null and no later entry is tried.
Qx_Ref<Qx_Pool_Item> Qx3_Import_0Win::find_by_name_prefix(const Qx_Import_Name_List& names,
                                                          std::string_view text) {
    for (W_TNode<Qx_Name_XRef>* node = names.head(); node != nullptr; node = node->next) {
        if (Qx_Text_Source::starts_with(node->item->name, text)) {
            return ref_cast<Qx_Pool_Item>(load_if(node->item->id, "Qx_Pool_Item"));
        }
    }
    return nullptr;
}
