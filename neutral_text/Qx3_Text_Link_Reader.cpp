// Link and transition-arc entries of the diagram blocks. A link's ends are element numbers of
// the text (process and state occurrences, junctions, referents), so they name elements read
// before the entry. The link rules of the model decide whether a link may be made.
#include "neutral_text/Qx3_Text_Link_Reader.h"

#include "idef3/Qx3_Link.h"
#include "idef3/Qx3_Linkable.h"
#include "idef3/Qx3_OSTN.h"
#include "idef3/Qx3_Process_Flow.h"
#include "idef3/Qx3_Project.h"
#include "model/Qx_Glossary.h"
#include "model/Qx_List.h"
#include "model/Qx_Ref.h"
#include "neutral_text/Qx3_Import_Context.h"
#include "neutral_text/Qx3_Text_Element_Numbers.h"
#include "neutral_text/Qx3_Text_Pool_Reader.h"
#include "neutral_text/Qx_Text_Source.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace {

constexpr std::int32_t msg_link_end_missing = 16;
// Concerns one-to-one entries and transition arcs; in a fan entry a repeated single end replaces
// the earlier one instead.
constexpr std::int32_t msg_extra_link_end = 18;
constexpr std::int32_t msg_illegal_link = 108;

} // namespace

// Matches the start of the value after the colon. An unknown type is reported and falls back to
// precedence, so the link still gets a valid type.
Qx3_Link_Type Qx3_Text_Link_Reader::link_type_value() {
    const std::string value = text_.value_after_colon(text_.current_line());
    if (text_.starts_with("Precedence", value)) {
        return Qx3_Link_Type::precedence;
    }
    if (text_.starts_with("Object Flow", value)) {
        return Qx3_Link_Type::object_flow;
    }
    if (text_.starts_with("Relational", value)) {
        return Qx3_Link_Type::relational;
    }
    text_.add_message(Qx_Text_Source::msg_bad_type, nullptr, Qx_Text_Source::text_severity);
    return Qx3_Link_Type::precedence;
}

// Goes from the number after "#" on the current line, through the element pairs, to the project's
// element. The result is null when the line has no number or the number has no pair yet, so
// callers must test it.
Qx_Ref<Qx3_Linkable> Qx3_Text_Link_Reader::find_element_by_number() {
    const std::int32_t number = text_.number_after_hash(text_.current_line());
    if (number == 0) {
        return nullptr;
    }
    const std::uint32_t id = cx_.element_pairs.new_id_for(number);
    return id == 0 ? nullptr : cx_.project.load_linkable(id);
}

void Qx3_Text_Link_Reader::read_link_list(Qx3_Process_Flow& flow) {
    text_.show_counts();
    // Done before the loop because "ID" lines inside the entries may adjust this same link
    // counter.
    pools_.note_counter_was_zero(Qx3_Text_Pool_Reader::Counter_Kind::link);
    while (text_.next_line() && !text_.is_end_of("Link List")) {
        // The word that opened the entry is kept because its end line is recognised by the same
        // word. "Link" and "One-To-One" entries are read alike and differ only in that word.
        std::string_view keyword;
        if (text_.starts_with("One-To-One")) {
            keyword = "One-To-One";
        } else if (text_.starts_with("Link")) {
            keyword = "Link";
        } else if (text_.starts_with("Many-To-One")) {
            keyword = "Many-To-One";
        } else if (text_.starts_with("One-To-Many")) {
            keyword = "One-To-Many";
        } else {
            continue;
        }
        // The number has to be taken now: reading the ends moves the current line on. A missing or
        // taken number drops the entry, and the loop passes over its lines until one starts with
        // an entry word.
        const std::int32_t number =
            numbers_.new_element_number(text_.number_in(text_.current_line()));
        if (number == 0) {
            continue;
        }
        if (keyword == "Many-To-One") {
            read_fan_link(flow, number, Link_Fan::many_to_one, keyword);
        } else if (keyword == "One-To-Many") {
            read_fan_link(flow, number, Link_Fan::one_to_many, keyword);
        } else {
            read_one_to_one_link(flow, number, keyword);
        }
        text_.show_counts();
    }
}

// Collects the ends of one entry and stops at its end line or at the first line that is neither an
// origin nor a destination. That line stays current, and the key readers depend on this to start
// with it. Origin and destination lines may come in either order.
void Qx3_Text_Link_Reader::read_link_ends(std::string_view keyword, Link_Fan fan,
                                          Qx_TList<Qx3_Linkable>& origins,
                                          Qx_TList<Qx3_Linkable>& destinations) {
    while (text_.next_line() && !text_.is_end_of(keyword)) {
        const bool origin_line = text_.starts_with("Origin");
        if (!origin_line && !text_.starts_with("Destination")) {
            return;
        }
        Qx_TList<Qx3_Linkable>& ends = origin_line ? origins : destinations;
        // Whether this side may hold several ends. For many_to_one with three Origin lines and one
        // Destination line, origins collects all three while destinations is held to one.
        const bool listed =
            origin_line ? fan == Link_Fan::many_to_one : fan == Link_Fan::one_to_many;
        if (!listed && ends.count() > 0) {
            if (fan == Link_Fan::one_to_one) {
                text_.add_message(msg_extra_link_end, nullptr, Qx_Text_Source::text_severity);
                continue;
            }
            // The single end of a fan entry: a later line replaces it.
            ends.clear();
        }
        // An end that is not found is not appended, so it does not count as the single end, and a
        // later line can still fill that side of a one-to-one entry.
        if (Qx_Ref<Qx3_Linkable> end = find_element_by_number()) {
            ends.append(std::move(end));
        }
    }
}

void Qx3_Text_Link_Reader::read_one_to_one_link(Qx3_Process_Flow& flow, std::int32_t number,
                                                std::string_view keyword) {
    Qx_TList<Qx3_Linkable> origins(true);
    Qx_TList<Qx3_Linkable> destinations(true);
    read_link_ends(keyword, Link_Fan::one_to_one, origins, destinations);
    // Ends that were named but not found count as missing too, since only found elements reach the
    // lists.
    if (origins.count() == 0 || destinations.count() == 0) {
        text_.add_message(msg_link_end_missing, nullptr, Qx_Text_Source::text_severity);
        return;
    }
    make_link(flow, *origins.item_at(0), *destinations.item_at(0), number, keyword);
}

void Qx3_Text_Link_Reader::make_link(Qx3_Process_Flow& flow, Qx3_Linkable& origin,
                                     Qx3_Linkable& destination, std::int32_t number,
                                     std::string_view keyword) {
    // A nonzero result means the model refused the link. Nothing is tied to the number then, so
    // the number stays free for a later entry.
    if (origin.link_to(destination, flow) != 0) {
        text_.add_message(msg_illegal_link, nullptr, Qx_Text_Source::text_severity);
        return;
    }
    // link_to returns only a status, so the link it made is looked up from its origin.
    const Qx_Ref<Qx3_Link> link = origin.find_link_to(destination);
    if (!link) {
        text_.add_message(Qx_Text_Source::msg_cannot_create, nullptr,
                          Qx_Text_Source::text_severity);
        return;
    }
    // From here on the number is taken: another element entry using it gets message 17 for as long
    // as the pairs are kept.
    cx_.element_pairs.add(link->id(), number);
    read_link_keys(*link, keyword);
    link->mark_imported();
}

// A fan entry links each of its many ends to the first end on its one side.
void Qx3_Text_Link_Reader::read_fan_link(Qx3_Process_Flow& flow, std::int32_t number, Link_Fan fan,
                                         std::string_view keyword) {
    Qx_TList<Qx3_Linkable> origins(true);
    Qx_TList<Qx3_Linkable> destinations(true);
    read_link_ends(keyword, fan, origins, destinations);
    if (origins.count() == 0 || destinations.count() == 0) {
        text_.add_message(msg_link_end_missing, nullptr, Qx_Text_Source::text_severity);
        return;
    }
    const bool many_origins = fan == Link_Fan::many_to_one;
    const int count = many_origins ? origins.count() : destinations.count();
    Qx_Ref<Qx3_Link> first;
    // The index runs over the many side while the other stays at 0. With many_to_one and three
    // origins, the pairs are origins 0, 1 and 2, each with destination 0.
    for (int i = 0; i < count; ++i) {
        Qx3_Linkable& origin = *origins.item_at(many_origins ? i : 0);
        Qx3_Linkable& destination = *destinations.item_at(many_origins ? 0 : i);
        // A refused pair is passed over without a message and the remaining pairs are still tried,
        // so the entry may yield fewer links than it lists.
        if (origin.link_to(destination, flow) != 0) {
            continue;
        }
        Qx_Ref<Qx3_Link> link = origin.find_link_to(destination);
        // Keeps the earliest link that was made, which need not come from pair 0: if pair 0 is
        // refused, pair 1 can supply it.
        if (link && !first) {
            first = std::move(link);
        }
    }
    number_fan_link(first.get(), number, keyword);
}

void Qx3_Text_Link_Reader::number_fan_link(Qx3_Link* first, std::int32_t number,
                                           std::string_view keyword) {
    // Only the first link made carries the entry's number, glossary and type.
    if (first == nullptr) {
        return;
    }
    cx_.element_pairs.add(first->id(), number);
    read_link_keys(*first, keyword);
    first->mark_imported();
}

// Handles the one key on the current line; lines with other words are ignored, so unknown keys do
// no harm to the entry.
void Qx3_Text_Link_Reader::read_link_key(Qx3_Link& link) {
    const std::string& line = text_.current_line();
    if (text_.starts_with("Glossary")) {
        text_.read_glossary_into(link.get_or_create_glossary(), "Glossary");
    } else if (text_.starts_with("Elaboration")) {
        pools_.read_elaboration(link.elaboration());
    } else if (text_.starts_with("Property List")) {
        text_.read_property_list(link);
    } else if (text_.starts_with("ID")) {
        const std::int32_t number = Qx3_Text_Section::number_after_first_blank(text_, line);
        // This is the link's own number, separate from the entry number that the element pairs
        // hold. It is applied only when incoming numbers are kept and it is positive, and the link
        // counter is then adjusted to it.
        if (pools_.keeps_incoming_numbers() && number > 0) {
            Qx3_Text_Section::set_link_number(link, number);
            pools_.adjust_number_counter(Qx3_Text_Pool_Reader::Counter_Kind::link, number);
        }
    } else if (text_.starts_with("Type")) {
        link.set_link_type(link_type_value());
    }
}

void Qx3_Text_Link_Reader::read_link_keys(Qx3_Link& link, std::string_view keyword) {
    // The line that ended the list of ends is the first key line.
    if (text_.is_end_of(keyword)) {
        return;
    }
    read_link_key(link);
    while (text_.next_line() && !text_.is_end_of(keyword)) {
        read_link_key(link);
    }
}

void Qx3_Text_Link_Reader::read_transition_arc_list(Qx3_OSTN& ostn) {
    // The list reader passes on only numbers that are nonzero and not yet taken, so
    // read_transition_arc need not check them again.
    numbers_.read_element_list("Transition Arc List", "Transition Arc",
                               [&](std::int32_t number) { read_transition_arc(ostn, number); });
}

// Shares the end rules of a one-to-one link, but the link is made in an OSTN and the only key read
// is the property list.
void Qx3_Text_Link_Reader::read_transition_arc(Qx3_OSTN& ostn, std::int32_t number) {
    constexpr std::string_view keyword = "Transition Arc";
    Qx_TList<Qx3_Linkable> origins(true);
    Qx_TList<Qx3_Linkable> destinations(true);
    read_link_ends(keyword, Link_Fan::one_to_one, origins, destinations);
    if (origins.count() == 0 || destinations.count() == 0) {
        text_.add_message(msg_link_end_missing, nullptr, Qx_Text_Source::text_severity);
        return;
    }
    Qx3_Linkable& origin = *origins.item_at(0);
    Qx3_Linkable& destination = *destinations.item_at(0);
    // A refused arc is dropped without a message, unlike a refused one-to-one link, and its number
    // stays free.
    if (origin.link_to(destination, ostn) != 0) {
        return;
    }
    const Qx_Ref<Qx3_Link> arc = origin.find_link_to(destination);
    if (!arc) {
        text_.add_message(Qx_Text_Source::msg_cannot_create, nullptr,
                          Qx_Text_Source::text_severity);
        return;
    }
    cx_.element_pairs.add(arc->id(), number);
    if (text_.is_end_of(keyword)) {
        return;
    }
    // The test comes after the body because the current line, the one that ended the list of ends,
    // may itself be the "Property List" line.
    do {
        if (text_.starts_with("Property List")) {
            text_.read_property_list(*arc);
        }
    } while (text_.next_line() && !text_.is_end_of(keyword));
}
