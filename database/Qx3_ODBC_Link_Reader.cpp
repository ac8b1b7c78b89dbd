// The IDEF3 database reader: links and transition arcs, joined through the model's own link
// rules so that an imported link is one the user could have drawn.
#include "database/Qx3_ODBC_Link_Reader.h"

#include "Odbcstre/ODBC_Result.h"
#include "database/Qx3_ODBC_Display_Reader.h"
#include "database/Qx_ODBC_Tables.h"
#include "idef3/Qx3_Diagram.h"
#include "idef3/Qx3_Element_Visitor.h"
#include "idef3/Qx3_Link.h"
#include "idef3/Qx3_Linkable.h"
#include "idef3/Qx3_Process_Flow.h"
#include "idef3/Qx3_Project.h"
#include "model/Qx_Glossary.h"
#include "model/Qx_Job_Status.h"
#include "model/Qx_Ref.h"
#include "neutral_text/Qx3_Import_Context.h"

#include <array>

namespace {

// Message numbers. After message 7 the link is kept with a default type; each of the other four
// means that the row yields no link.
constexpr int kBadType = 7;
constexpr int kCannotCreate = 12;
constexpr int kEndMissing = 16;
constexpr int kKeyMissingOrDoubled = 17;
constexpr int kIllegalLink = 108;

constexpr std::string_view kLinkTable = "Link";

// Link columns: the type word, the link, its origin, its destination.
namespace link_col {
// Zero-based cell positions. The highest one, 7, also sets how many cells a row must supply:
// destination + 1, that is 8.
constexpr std::size_t type = 0;
constexpr std::size_t key = 1;
constexpr std::size_t origin = 4;
constexpr std::size_t destination = 7;
} // namespace link_col

struct Link_Word {
    std::string_view word;
    Qx3_Link_Type type;
};

// Tried in this order.
constexpr std::array<Link_Word, 3> kLinkWords{{
    {"Precedence", Qx3_Link_Type::precedence},
    {"Object Flow", Qx3_Link_Type::object_flow},
    {"Relational", Qx3_Link_Type::relational},
}};

} // namespace

// The first word in the table that matches decides. An unknown word costs only the type: the link
// itself stays.
Qx3_Link_Type Qx3_ODBC_Link_Reader::link_type_from_text(std::string_view text) {
    for (const Link_Word& word : kLinkWords) {
        if (Qx_ODBC_Tables::starts_with_keyword(word.word, text)) {
            return word.type;
        }
    }
    tables_.add_message(kBadType, nullptr, 1);
    return Qx3_Link_Type::precedence;
}

// Goes from the stored key to the id given in this import, then loads by that id. Key 0 is not
// looked up at all, and an id of 0 means the key was not registered.
Qx_Ref<Qx3_Linkable> Qx3_ODBC_Link_Reader::linkable_for_key(std::int32_t key) {
    const std::uint32_t id = key != 0 ? cx_.element_pairs.new_id_for(key) : 0;
    return id != 0 ? cx_.project.load_linkable(id) : nullptr;
}

void Qx3_ODBC_Link_Reader::read_links() {
    job_status_.set_operation("Link List");
    tables_.show_counts();
    auto result =
        tables_.select_rows(kLinkTable, {"is_Project_Name", "is_Project_Version", {}, 0, {}, {}});
    if (!result) {
        return;
    }
    // Tests read_stopped rather than halted, so the loop breaks off when the read itself has
    // stopped, while a user's Stop is left to the driver between steps.
    for (std::size_t row = 0; row < result->row_count() && !tables_.read_stopped(); ++row) {
        read_link_row(*result, row);
    }
}

void Qx3_ODBC_Link_Reader::read_link_row(const ODBC_Result& result, std::size_t row) {
    const auto cells = tables_.row_texts(result, kLinkTable, row, link_col::destination + 1);
    if (!cells) {
        return;
    }
    const std::int32_t key = key_from_text((*cells)[link_col::key]);
    const Qx_Ref<Qx3_Linkable> origin = linkable_for_key(key_from_text((*cells)[link_col::origin]));
    const Qx_Ref<Qx3_Linkable> destination =
        linkable_for_key(key_from_text((*cells)[link_col::destination]));
    Qx_Ref<Qx_Component> diagram;
    // Both ends must lie in the same diagram. An origin in diagram 12 and a destination in diagram
    // 15 leave diagram empty, and the row ends in message 16.
    if (origin && destination && origin->diagram_id() != 0 &&
        origin->diagram_id() == destination->diagram_id()) {
        diagram = cx_.project.load_component(origin->diagram_id());
    }
    auto* placed_in = element_as<Qx3_Diagram>(diagram.get());
    // make_link takes the diagram and both ends by reference, so a row without them must not get
    // past this point.
    if (placed_in == nullptr) {
        tables_.add_message(kEndMissing, nullptr, 1);
        return;
    }
    // Checked before anything is drawn, so a bad key leaves no stray link in the diagram. Of two
    // rows with the same key, the one already registered stands.
    if (key == 0 || cx_.element_pairs.contains(key)) {
        tables_.add_message(kKeyMissingOrDoubled, nullptr, 1);
        return;
    }
    const Qx_Ref<Qx3_Link> link =
        make_link(*placed_in, *origin, *destination, key, (*cells)[link_col::type]);
    if (link) {
        // The display record decorates an existing link, so it is read only when make_link gave
        // one.
        display_.read_link_display_record(*link, key);
    }
    tables_.next_record();
}

Qx_Ref<Qx3_Link> Qx3_ODBC_Link_Reader::make_link(Qx3_Diagram& diagram, Qx3_Linkable& origin,
                                                 Qx3_Linkable& destination, std::int32_t key,
                                                 std::string_view type_text) {
    // link_to returns 0 when the model accepts the link; any other value means its rules refuse
    // this pair.
    if (origin.link_to(destination, diagram) != 0) {
        tables_.add_message(kIllegalLink, nullptr, 1);
        return nullptr;
    }
    // link_to reports only a status, so the new link has to be fetched through its two ends.
    Qx_Ref<Qx3_Link> link = origin.find_link_to(destination);
    if (!link) {
        tables_.add_message(kCannotCreate, nullptr, 1);
        return nullptr;
    }
    // read_link_row has ruled out known keys, but this method is public. For a key already
    // registered, the description, properties and type are left alone and the link is only marked.
    if (!cx_.element_pairs.contains(key)) {
        cx_.element_pairs.add(link->id(), key);
        const std::string description = tables_.read_description_text(key);
        // A link without a description keeps no empty glossary.
        if (!description.empty()) {
            tables_.set_glossary_text(link->get_or_create_glossary(), description);
        }
        tables_.read_element_properties(*link, key);
        // The type word applies only in a process flow. In other diagrams it is not looked at, so
        // it cannot raise message 7 there.
        if (is_element<Qx3_Process_Flow>(&diagram)) {
            link->set_link_type(link_type_from_text(type_text));
        }
    }
    link->mark_imported();
    return link;
}
