// The project row, the name lists, element rows and their details, and the Unknowns of the
// database import.
#include "database/Qx_ODBC_Import.h"

#include "Odbcstre/ODBC_Result.h"
#include "idef3/Qx3_Element_Visitor.h"
#include "model/Qx_Glossary.h"
#include "model/Qx_Import_Info.h"
#include "model/Qx_Job_Status.h"
#include "model/Qx_Pool.h"
#include "model/Qx_Pool_Item.h"
#include "model/Qx_Project.h"
#include "model/Qx_Ref.h"
#include "model/Qx_Selection_Info.h"
#include "model/Qx_Unknown.h"

namespace {

// Message code for a project lookup that does not give exactly one row.
constexpr int kNoSuchItem = 15;

// Kalvex_Element columns.
constexpr std::size_t kElementKey = 0;
// Project columns.
constexpr std::size_t kProjectCreator = 0;
constexpr std::size_t kProjectDescription = 1;
constexpr std::size_t kProjectName = 2;
constexpr std::size_t kProjectUsedAt = 3;
constexpr std::size_t kProjectFormat = 7;

constexpr std::string_view kElementTable = "Kalvex_Element";
constexpr std::string_view kProjectTable = "Project";

} // namespace

Qx_ODBC_Import::Qx_ODBC_Import(Qx_Project& project, odbcstream& stream, Qx_Job_Status& job_status,
                               Qx_Import_Info& import_info)
    : Qx_ODBC_Input(project, stream, job_status, import_info) {}

Qx_ODBC_Import::~Qx_ODBC_Import() = default;

// Element details

void Qx_ODBC_Import::read_class_details(Qx_Pool_Item& /*item*/, std::int32_t /*key*/) {}

void Qx_ODBC_Import::read_item_details(Qx_Pool_Item& item, const Qx_Import_Pair_List& pairs) {
    // Key 0 means the pairs hold no stored key for this item, as for one that did not come from
    // the rows read; it is left as it is. The class details come last, when the shared ones have
    // been read.
    const std::int32_t key = pairs.old_number_for(item.id());
    if (key == 0) {
        return;
    }
    read_description(item, key);
    tables_.read_notes(item, key);
    tables_.read_sources(item, key);
    tables_.read_element_properties(item, key);
    read_class_details(item, key);
}

void Qx_ODBC_Import::read_description(Qx_Info_Component& component, std::int32_t key) {
    const std::string text = tables_.read_description_text(key);
    // A read that halted may have returned an incomplete text, so nothing is merged then.
    if (!tables_.halted()) {
        merge_description(component, text);
    }
}

void Qx_ODBC_Import::merge_description(Qx_Info_Component& component, std::string_view text) {
    tables_.merge_description(component, text, true);
}

void Qx_ODBC_Import::merge_description_alt(Qx_Info_Component& component, std::string_view text) {
    tables_.merge_description(component, text, true);
}

// Name lists

void Qx_ODBC_Import::build_name_xref_lists() {
    // The order is tied to Pool_Kind: the index is cast to it below, so property, constraint,
    // source and note must be kinds 0 to 3. A pool moved here without its enumerator would file
    // its names under the wrong kind.
    Qx_Pool* pools[] = {&project_.property_pool(), &project_.constraint_pool(),
                        &project_.source_pool(), &project_.note_pool()};
    for (int i = 0; i < 4; ++i) {
        auto list = pools[i]->make_name_xref_list(true);
        // A pool that gives no list is passed over; the others are still filled.
        if (!list) {
            continue;
        }
        for (auto* node = list->head(); node != nullptr; node = node->next) {
            if (node->item != nullptr) {
                tables_.names(static_cast<Qx_ODBC_Tables::Pool_Kind>(i))
                    .append(node->item->name, node->item->id);
            }
        }
    }
    // Runs once the four lists above have been filled.
    build_name_xrefs();
}

// The project row

int Qx_ODBC_Import::read_project_format() {
    // Every failure comes back as 0: no result, a row count other than one, a missing cell, or a
    // text that cell_number turns down. Only the wrong row count adds a message here.
    auto result =
        tables_.select_rows(kProjectTable, {"Project_Name", "Project_Version", {}, 0, {}, {}});
    if (!result) {
        return 0;
    }
    if (result->row_count() != 1) {
        tables_.add_message(kNoSuchItem, nullptr, 1);
        return 0;
    }
    const auto format = tables_.cell_text(*result, kProjectTable, 0, kProjectFormat);
    if (!format) {
        return 0;
    }
    return static_cast<int>(cell_number(*format, 1, 6).value_or(0));
}

void Qx_ODBC_Import::read_project_summary() {
    job_status_.set_operation("Project Summary");
    tables_.show_counts();
    auto result =
        tables_.select_rows(kProjectTable, {"Project_Name", "Project_Version", {}, 0, {}, {}});
    // Without a row the project keeps its present values. If there are several, the first is used;
    // the count is not checked as it is in read_project_format.
    if (!result || result->row_count() == 0) {
        return;
    }
    auto name = tables_.cell_text(*result, kProjectTable, 0, kProjectName);
    auto creator = tables_.cell_text(*result, kProjectTable, 0, kProjectCreator);
    auto used_at = tables_.cell_text(*result, kProjectTable, 0, kProjectUsedAt);
    auto description = tables_.cell_text(*result, kProjectTable, 0, kProjectDescription);
    // The four cells are read before the first setter runs, so a missing one leaves the project
    // unchanged instead of half updated.
    if (!name || !creator || !used_at || !description) {
        return;
    }
    project_.set_name(name->c_str());
    project_.set_creator(creator->c_str());
    project_.set_used_at(used_at->c_str());
    Qx_Ref<Qx_Glossary> glossary = project_.get_or_create_description();
    // Without a glossary only the description is left out; the name, creator and used-at text are
    // already set. The stored text replaces the old one, where pool items have theirs merged.
    if (glossary) {
        glossary->replace_text(*description);
    }
}

// Element rows

void Qx_ODBC_Import::read_pool(Qx_Pool& pool, Qx_Import_Pair_List& pairs,
                               const Qx_Import_Name_List& names, std::string_view kind_word,
                               const char* operation) {
    job_status_.set_operation(operation);
    tables_.show_counts();
    auto result = tables_.select_rows(
        kElementTable,
        {"Project_Name", "Project_Version", {}, 0, "Kalvex_Element_Type", kind_word});
    // First pass: the rows go through read_pool_items, which gets the pairs that the details pass
    // later uses to find each item's stored key.
    if (result) {
        for (std::size_t row = 0; row < result->row_count() && !tables_.halted(); ++row) {
            read_pool_items(*result, row, pool, pairs, names);
        }
    }
    // The rows are released before the second pass, which runs selects of its own for the items.
    // That pass is also entered when this select gave nothing.
    result.reset();
    read_pool_details(pool, pairs);
}

void Qx_ODBC_Import::read_pool_details(Qx_Pool& pool, Qx_Import_Pair_List& pairs) {
    auto items = pool.make_item_list(false, nullptr);
    if (!items) {
        return;
    }
    // The walk covers the whole pool, so items without a stored key come by too; read_item_details
    // leaves them alone, but they still advance the record count.
    for (Qx_List_Iterator it(*items); !it.at_end() && !tables_.halted(); it.next_item()) {
        auto* item = element_as<Qx_Pool_Item>(it.current_item());
        if (item == nullptr) {
            continue;
        }
        read_item_details(*item, pairs);
        if (auto* unknown = element_as<Qx_Unknown>(item)) {
            // The list is handed a plain pointer, so a reference is taken for it first; without it
            // the list could outlive the item.
            unknown->add_reference();
            import_info_.unknowns.append(unknown);
        }
        tables_.next_record();
    }
}

void Qx_ODBC_Import::read_unknowns(std::string_view kind_word, const char* operation) {
    job_status_.set_operation(operation);
    tables_.show_counts();
    auto result = tables_.select_rows(
        kElementTable,
        {"Project_Name", "Project_Version", {}, 0, "Kalvex_Element_Type", kind_word});
    if (!result) {
        return;
    }
    for (std::size_t row = 0; row < result->row_count() && !tables_.halted(); ++row) {
        // Every cell is checked before anything is made, so a bad row makes nothing.
        const auto texts = tables_.element_row(*result, row);
        const auto key = tables_.cell_key(*result, kElementTable, row, kElementKey);
        // A bad row ends the whole walk, whereas an Unknown that cannot be made only skips its own
        // row.
        if (!texts || !key) {
            return;
        }
        Qx_Ref<Qx_Unknown> unknown = project_.create_unknown("");
        if (!unknown) {
            continue;
        }
        unknown->set_creator(texts->creator.c_str());
        unknown->set_label(texts->label.c_str());
        unknown->set_name(texts->name.c_str());
        // No pair is recorded for an Unknown, so its details are read at once with the key from
        // the row.
        tables_.read_description_plain(*unknown, *key);
        tables_.read_notes(*unknown, *key);
        tables_.read_sources(*unknown, *key);
        tables_.read_element_properties(*unknown, *key);
        // The local reference ends with this pass of the loop; the added one keeps the Unknown
        // alive for the list. The name must be set by now, because the insertion sorts by it.
        unknown->add_reference();
        import_info_.unknowns.insert_sorted(unknown.get(), compare_component_names);
    }
}
