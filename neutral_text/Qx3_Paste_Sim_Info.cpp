/*
 * Pastes simulation objects from a text stream onto one process occurrence. read() first scans a
 * copy of the whole text for a missing section end, then goes back, looks for a header and passes
 * the lines behind it to read_section(). The object pool section finds or makes objects and
 * replaces their simulation text where allowed; the occurrence section empties the target's
 * elaboration and fills it again. Ids of objects whose text was replaced gather in overwritten_,
 * and remap_pasted_references() rewrites the ids inside those texts last, when both sections have
 * been read.
 */
#include "neutral_text/Qx3_Paste_Sim_Info.h"

#include "neutral_text/Qx3_Text_Pool_Reader.h"
#include "neutral_text/Qx3_Text_Sim_Reader.h"

#include "idef3/Qx3_Elab.h"
#include "idef3/Qx3_Element_Visitor.h"
#include "idef3/Qx3_Object_Use.h"
#include "idef3/Qx3_Pool.h"
#include "idef3/Qx3_Pool_Item.h"
#include "idef3/Qx3_Project.h"
#include "idef3/Qx3_Uob_Use.h"
#include "model/Qx_Glossary.h"
#include "model/Qx_Job_Status.h"
#include "model/Qx_List.h"
#include "model/Qx_Op_Toolkit.h"
#include "model/Qx_Pool.h"
#include "model/Qx_Property_Mixin.h"
#include "model/Qx_Ref.h"
#include "model/Qx_Resource_Text.h"
#include "model/Qx_Text_Utils.h"
#include "neutral_text/Qx3_Import_Info.h"
#include "simulation/records/Sim_Dedicated.h"
#include "simulation/records/Sim_Entity.h"
#include "simulation/records/Sim_Info_Factories.h"
#include "simulation/records/Sim_Object_Lists.h"
#include "simulation/records/Sim_Widget_Kind.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr const char* lines_parsed_label = "Lines parsed:";
constexpr const char* searching_operation = "Searching";
constexpr const char* object_pool_keyword = "Object Pool";
constexpr std::string_view dump_header = "Qx3 Dump Text";
constexpr std::string_view neutral_header = "Tellum Neutral Text";

struct Kind_Word {
    std::string_view word;
    std::int32_t kind;
};

// Tested in this order; role words ("Agent", ...) are none of them.
constexpr std::array<Kind_Word, 6> kind_words{{
    {"Entity", 6},
    {"Dedicated Resource", 7},
    {"Shared Resource", 8},
    {"Queue", 9},
    {"Transport", 10},
    {"Logical", 11},
}};

// std::isspace is defined only for EOF and values an unsigned char can hold, so a negative char
// must be cast before the call.
bool is_space(char c) {
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

// Cuts white space from both ends, so "  Object Pool \r" becomes "Object Pool". A blank line
// becomes empty and keeps its place.
std::string trimmed_line(std::string_view text) {
    while (!text.empty() && is_space(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && is_space(text.back())) {
        text.remove_suffix(1);
    }
    return std::string(text);
}

bool line_starts_with(std::string_view keyword, const std::string& line) {
    const std::string key(keyword);
    return match_keyword(key.c_str(), line.c_str(), 0);
}

// The top-level section a paste text lacks the end of, as the reader meets the sections after
// the header: one that opens and never ends, or the target's occurrence list when the text
// holds none (every copy writes it last, so a text without it was cut short). None for a whole
// text and for one without a header, which pastes nothing anyway.
std::optional<std::string_view> unended_section(const std::string& text) {
    constexpr std::string_view occurrence_list = "Object Occurrence List";
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(trimmed_line(line));
    }
    std::size_t i = 0;
    while (i < lines.size() && !line_starts_with(dump_header, lines[i]) &&
           !line_starts_with(neutral_header, lines[i])) {
        ++i;
    }
    if (i >= lines.size()) {
        return std::nullopt;
    }
    bool occurrences = false;
    // Starts behind the header line. Lines inside a section are not tested as openings: with an
    // opening at index 5 and its end at 9, i becomes 9 and the loop's increment goes on at 10.
    for (++i; i < lines.size(); ++i) {
        for (const std::string_view section :
             {std::string_view(object_pool_keyword), occurrence_list}) {
            if (!line_starts_with(section, lines[i])) {
                continue;
            }
            const std::string key(section);
            std::size_t end = i + 1;
            while (end < lines.size() && !is_end_line(lines[end].c_str(), key.c_str())) {
                ++end;
            }
            if (end >= lines.size()) {
                return section;
            }
            occurrences = occurrences || section == occurrence_list;
            i = end;
            break;
        }
    }
    if (!occurrences) {
        return occurrence_list;
    }
    return std::nullopt;
}

} // namespace

Qx3_Paste_Sim_Info::Qx3_Paste_Sim_Info(Qx3_Project& project, std::istream& in,
                                       Qx_Job_Status& status, Qx3_Import_Info& session,
                                       Qx3_Uob_Use& target, Qx_Op_Toolkit& toolkit)
    : Qx3_Import_Qx3(project, in, status, session), target_(target), toolkit_(toolkit) {}

Qx3_Paste_Sim_Info::~Qx3_Paste_Sim_Info() = default;

int Qx3_Paste_Sim_Info::read() {
    status().set_counter_label(lines_parsed_label);
    status().set_operation(searching_operation);
    status().set_counts(line_counter(), 0);
    // Taken before the paste can make an object: a higher id counts as made by the paste, both in
    // the test for the project's own objects and when ids are remapped.
    last_id_before_ = qx3_project().last_used_id();

    // The text comes from outside: a text cut short is reported before anything changes, so
    // the target keeps its occurrences and no object is made or altered. A stream that cannot
    // be read twice is taken as it comes.
    const std::streampos start = in().tellg();
    if (start != std::streampos(-1)) {
        std::ostringstream whole;
        // Copying the buffer moves the read position to the end, so the stream is set back to
        // start; otherwise the loops below would find no lines.
        whole << in().rdbuf();
        in().clear();
        in().seekg(start);
        // The message is the only sign of failure, as this method returns 0 on each of its paths.
        if (const std::optional<std::string_view> section = unended_section(whole.str())) {
            const std::string detail(*section);
            source().add_message(msg_missing_end, detail.c_str(), text_severity);
            return 0;
        }
    }

    bool found = false;
    // Stops on the header line, so the section loop goes on right behind it. Without a header this
    // loop uses up the text and leaves the section loop nothing to read.
    while (source().next_line()) {
        if (source().starts_with(dump_header) || source().starts_with(neutral_header)) {
            found = true;
            break;
        }
    }
    if (!found) {
        source().add_message(msg_no_header, nullptr, text_severity);
    } else if (!check_version()) {
        // Only reported: the sections are read all the same.
        source().add_message(msg_bad_version, nullptr, text_severity);
    }

    // Only the objects are matched by name.
    if (const auto sorted = qx3_project().object_pool().make_name_xref_list(true)) {
        while (Qx_Name_XRef* entry = sorted->remove_at(0)) {
            context().object_names.append(entry);
        }
    }
    while (source().next_line()) {
        read_section();
    }
    remap_pasted_references();
    return 0;
}

// Gets each line that read() fetches after the header. A section's opening line starts a reader
// that takes the section's lines itself; other lines are passed over.
void Qx3_Paste_Sim_Info::read_section() {
    if (source().starts_with(object_pool_keyword)) {
        read_paste_object_pool();
    } else if (source().starts_with("Object Occurrence List")) {
        read_target_occurrences();
    }
}

// ---------------------------------------------------------------------------------------
// The pasted objects

void Qx3_Paste_Sim_Info::read_paste_object_pool() {
    status().set_operation(object_pool_keyword);
    show_counts();
    while (source().next_line() && !source().is_end_of(object_pool_keyword)) {
        if (!source().starts_with("Object")) {
            continue;
        }
        const std::int32_t number = source().number_in(source().current_line());
        Qx_Ref<Qx_Pool_Item> item = Qx_Import_Text::find_or_make_pool_item(
            qx3_project().object_pool(), context().object_pairs, context().object_names);
        if (!item) {
            continue;
        }
        if (is_element<Qx3_Object>(item.get())) {
            met_object_ = true;
            // An object is the project's own when it was there before the paste under the very
            // number of the text. With last_id_before_ at 40, number 12 found as id 12 passes,
            // while number 12 matched to id 31 by name fails. One failure turns within_project_
            // off for the rest of the paste.
            const bool own_object = number > 0 && item->id() <= last_id_before_ &&
                                    item->id() == static_cast<std::uint32_t>(number);
            within_project_ = within_project_ && own_object;
        }
        item->set_label("Object");
        read_paste_object_keys(*item, "Object");
        if (is_element<Qx_Unknown>(item.get()) && import_info().unknowns.accepts(item.get())) {
            import_info().unknowns.append(std::move(item));
        }
        show_counts();
    }
    source().expect_end(object_pool_keyword);
}

// Reads one entry up to its end line. A simulation text waits in pasted_text_ when its property
// list is met; the kind lines behind it decide whether the object gets it.
void Qx3_Paste_Sim_Info::read_paste_object_keys(Qx_Pool_Item& item, std::string_view keyword) {
    auto* object = element_as<Qx3_Object>(&item);
    // The text of one object never reaches another.
    pasted_text_.reset();
    bool may_replace = false;
    int type_lines = 0;
    while (source().next_line() && !source().is_end_of(keyword)) {
        if (source().current_line().empty()) {
            continue;
        }
        if (source().starts_with("Property List")) {
            pasted_text_ = read_sim_property_list();
        } else if (source().starts_with("Type")) {
            if (object == nullptr) {
                continue;
            }
            // A line without a kind word leaves the decision as it stood. On an object of kind 9,
            // "Type: Queue" sets may_replace, a following "Type: Agent" keeps it, and as the
            // second line it lets the text be applied.
            if (const std::optional<bool> decided = paste_object_kind(*object)) {
                may_replace = *decided;
            }
            // The kind and role lines both come after the property list, so the text is
            // applied once the object's second "Type" line has decided about it.
            if (++type_lines == 2 && may_replace && pasted_text_) {
                // Without a glossary nothing is replaced and the id is not noted, so the later
                // remapping leaves the object's text alone.
                const Qx_Ref<Qx_Glossary> glossary = object->value_glossary_for(sim_info_property);
                if (glossary) {
                    glossary->replace_text(*pasted_text_);
                    overwritten_.push_back(object->id());
                }
                pasted_text_.reset();
            }
        } else if (source().starts_with("Specific Type")) {
            if (object == nullptr) {
                continue;
            }
            if (const std::optional<bool> decided = paste_object_kind(*object)) {
                may_replace = *decided;
            }
        } else if (source().starts_with("Elaboration")) {
            if (object != nullptr) {
                read_paste_elaboration(object->elaboration());
            } else if (auto* process = element_as<Qx3_UOB>(&item)) {
                read_paste_elaboration(process->elaboration());
            }
        }
    }
    pasted_text_.reset();
    if (item.name().empty()) {
        source().add_message(msg_no_name, nullptr, text_severity);
    }
    source().expect_end(keyword);
}

// Take an object of kind 8 and the value "Queue", kind 9, before any Yes. A Yes gives the object
// kind 9 and the result true; a No leaves kind 8, gives false and keeps overwrite_ at 0. An object
// already of kind 9 gives true without a question. A value such as "Agent" gives no result, so the
// caller's earlier decision stands.
std::optional<bool> Qx3_Paste_Sim_Info::paste_object_kind(Qx3_Object& object) {
    const std::string value = Qx_Text_Source::value_after_colon(source().current_line());
    const auto word = std::find_if(kind_words.begin(), kind_words.end(), [&](const Kind_Word& k) {
        return Qx_Text_Source::starts_with(k.word, value);
    });
    if (word == kind_words.end()) {
        return std::nullopt;
    }
    if (object.object_kind() == word->kind) {
        return true;
    }
    if (overwrite_ == 0) {
        const Qx_User_Choice answer =
            toolkit_.ask({res_std_string(question_text), res_std_string(question_caption),
                          qx_ask::yes_no | qx_ask::icon_question});
        if (answer != Qx_User_Choice::yes) {
            return false;
        }
        asked_ = 1;
        overwrite_ = 1;
    }
    object.set_kind(word->kind);
    return true;
}

std::optional<std::string> Qx3_Paste_Sim_Info::read_sim_property_list() {
    std::optional<std::string> text;
    while (source().next_line() && !source().is_end_of("Property List")) {
        if (!source().starts_with("Property")) {
            continue;
        }
        const Property_Entry entry = read_property_entry();
        // An entry whose opening line carries a number does not count, even under the right name.
        // When several entries qualify, the last one's text is returned.
        if (!entry.numbered && entry.name == sim_info_property && entry.text) {
            text = entry.text;
        }
        // An entry that lost its own end line stops at the list's.
        if (source().is_end_of("Property List")) {
            break;
        }
    }
    return text;
}

Qx3_Paste_Sim_Info::Property_Entry Qx3_Paste_Sim_Info::read_property_entry() {
    Property_Entry entry;
    // Must be taken from the opening line, before next_line() in the loop below replaces it.
    entry.numbered = source().number_in(source().current_line()) != 0;
    while (source().next_line() && !source().is_end_of("Property")) {
        if (source().starts_with("Name")) {
            entry.name = Qx_Text_Source::value_after_colon(source().current_line());
        } else if (source().starts_with("Glossary")) {
            entry.text = source().read_text_block("Glossary");
            source().expect_end("Glossary");
        }
    }
    return entry;
}

void Qx3_Paste_Sim_Info::read_paste_elaboration(Qx_Ref<Qx3_Elab>&& held) {
    if (!held) {
        return;
    }
    // The current line is tested before another is fetched: if a list reader stops on the
    // elaboration's end line, the loop must end there and not read on into the object's remaining
    // keys.
    while (!source().is_end_of("Elaboration") && source().next_line()) {
        if (source().current_line().empty()) {
            continue;
        }
        if (source().starts_with("Object List")) {
            pools().read_elab_object_list(*held);
        } else if (source().starts_with("Object Occurrence List")) {
            pools().read_object_occurrence_list(*held);
        } else if (source().starts_with("Property List")) {
            pools().read_elab_property_list(*held);
        }
    }
}

// ---------------------------------------------------------------------------------------
// The target occurrence

void Qx3_Paste_Sim_Info::read_target_occurrences() {
    const Qx_Ref<Qx3_Elab> elaboration = target_.elaboration();
    if (!elaboration) {
        return;
    }
    if (const auto uses = elaboration->object_uses()) {
        // Takes out the object behind each occurrence the target holds, so that old occurrences do
        // not mix with the pasted ones. This must be done before the list is read, or it would
        // take out the new ones too.
        for (const Qx3_Object_Use* use : list_entries(*uses)) {
            const Qx_Ref<Qx3_Object> object = qx3_project().load_object(use->object_id());
            if (object) {
                elaboration->remove_object(*object);
            }
        }
    }
    pools().read_object_occurrence_list(*elaboration);
}

// ---------------------------------------------------------------------------------------
// Ids inside the pasted simulation texts

std::uint32_t Qx3_Paste_Sim_Info::remap_pasted_id(std::uint32_t old_id) {
    const std::uint32_t mapped = simulation().remap_sim_id(old_id);
    // A mapping from the paste comes first. Without one, an id stays only in a paste within the
    // project and only if it is not newer than the paste: with last_id_before_ at 40, an unmapped
    // 25 stays 25 when a component of that id loads, while an unmapped 41 becomes 0.
    if (mapped != 0 || old_id == 0 || !met_object_ || !within_project_ ||
        old_id > last_id_before_) {
        return mapped;
    }
    const Qx_Ref<Qx_Component> component = qx3_project().load_component(old_id);
    return component ? old_id : 0;
}

void Qx3_Paste_Sim_Info::remap_pasted_references() {
    for (const std::uint32_t id : simulation().simulation_owners()) {
        if (const Qx_Ref<Qx3_Object> object = qx3_project().load_object(id)) {
            // An object the paste did not overwrite keeps its own text as it was.
            if (std::find(overwritten_.begin(), overwritten_.end(), id) == overwritten_.end()) {
                continue;
            }
            // The record lives only in this block, so the changed id reaches the project through
            // save() alone.
            const std::unique_ptr<Sim_Object> record = read_object_sim_info(*object);
            if (auto* entity = widget_as<Sim_Entity>(record.get())) {
                entity->arrival_point_id = remap_pasted_id(entity->arrival_point_id);
                entity->save(project());
            }
        } else if (const Qx_Ref<Qx3_Object_Use> use = qx3_project().load_object_use(id)) {
            // There is no test against overwritten_ here, as that list holds ids of objects and
            // not of their occurrences.
            const std::unique_ptr<Sim_Object> record = read_object_use_sim_info(*use);
            if (auto* found = widget_as<Sim_Dedicated>(record.get())) {
                Sim_Dedicated& dedicated = *found;
                // The two ids of a pair are remapped separately, so one may become 0 while the
                // other stays.
                for (W_TNode<Hex_Pair>* node = dedicated.output_list.head(); node != nullptr;
                     node = node->next) {
                    if (node->item != nullptr) {
                        node->item->first_id = remap_pasted_id(node->item->first_id);
                        node->item->second_id = remap_pasted_id(node->item->second_id);
                    }
                }
                dedicated.save(project());
            }
        }
    }
}
