/*
 * Runs one whole read of a tagged text over a line source that it owns. The header search, the
 * version check, the filling of the name lists and the loop over the sections happen in that fixed
 * order and share the source's current line. Calls go both ways: the source asks this object for
 * its choices in the generic blocks, and the overrides here pass the choice back to the source's
 * generic reading.
 */
#include "neutral_text/Qx_Import_Text.h"

#include "model/Qx_Job_Status.h"
#include "model/Qx_List.h"
#include "model/Qx_Pool.h"
#include "model/Qx_Pool_Item.h"
#include "model/Qx_Project.h"

#include <array>
#include <memory>
#include <utility>

namespace {

constexpr const char* lines_imported_label = "Lines Imported: ";
constexpr const char* searching_operation = "Searching";

} // namespace

// The base is built before source_, so counts() can be passed on. The source's constructor merely
// binds the reference to *this, which is not yet a complete object at that point.
Qx_Import_Text::Qx_Import_Text(Qx_Project& project, std::istream& in, Qx_Job_Status& status,
                               Qx_Import_Info& import_info)
    : Qx_Input(project, in, status, import_info),
      source_(project, in, status, import_info, counts(), *this) {}

Qx_Import_Text::~Qx_Import_Text() = default;

void Qx_Import_Text::apply_description(Qx_Named_Component& component, const std::string& text) {
    source_.generic_description(component, text);
}

Qx_Ref<Qx_Pool_Item> Qx_Import_Text::find_or_make_pool_item(Qx_Pool& pool,
                                                            Qx_Import_Pair_List& pairs,
                                                            Qx_Import_Name_List& names) {
    return source_.generic_pool_item(pool, pairs, names);
}

Qx_Ref<Qx_Pool_Item> Qx_Import_Text::find_or_make_listed_item(Qx_Pool& pool,
                                                              Qx_Import_Pair_List& pairs,
                                                              Qx_Import_Name_List& names) {
    return source_.generic_listed_item(pool, pairs, names);
}

// ---------------------------------------------------------------------------------------
// The read

int Qx_Import_Text::read_text(std::initializer_list<std::string_view> headers) {
    status().set_counter_label(lines_imported_label);
    status().set_operation(searching_operation);
    status().set_counts(source_.line_counter(), 0);

    bool found = false;
    while (!found && source_.next_line()) {
        for (const std::string_view header : headers) {
            found = found || source_.starts_with(header);
        }
    }
    // Neither fault ends the read here. Without a header the search has used up the lines, so the
    // section loop below finds none; after a refused version the sections are still read.
    if (!found) {
        source_.add_message(msg_no_header, nullptr, text_severity);
    } else if (!check_version()) {
        source_.add_message(msg_bad_version, nullptr, text_severity);
    }
    // Sections look names up in these lists to reuse items the project already has, so the lists
    // must be filled first.
    build_name_lists();
    while (source_.next_line()) {
        source_.show_counts();
        read_section();
    }
    source_.show_counts();
    return 0;
}

void Qx_Import_Text::build_name_lists() {
    const std::array<std::pair<Qx_Pool*, Qx_Import_Name_List*>, 4> lists{{
        {&project().source_pool(), &source_.names(Qx_Pool_Kind::source)},
        {&project().note_pool(), &source_.names(Qx_Pool_Kind::note)},
        {&project().property_pool(), &source_.names(Qx_Pool_Kind::property)},
        {&project().constraint_pool(), &source_.names(Qx_Pool_Kind::constraint)},
    }};
    for (const auto& [pool, names] : lists) {
        std::unique_ptr<W_TList<Qx_Name_XRef>> sorted = pool->make_name_xref_list(true);
        if (sorted == nullptr) {
            continue;
        }
        while (Qx_Name_XRef* entry = sorted->remove_at(0)) {
            names->append(entry);
        }
    }
    after_name_lists();
}
