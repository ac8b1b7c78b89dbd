// Messages, numbers, statements and rows, and cross references of the database import.
#include "database/Qx_ODBC_Tables.h"

#include "Odbcstre/ODBC_Result.h"
#include "Odbcstre/Odbcstrm.h"
#include "idef3/Qx3_Element_Visitor.h"
#include "model/Qx_Import_Info.h"
#include "model/Qx_Job_Status.h"
#include "model/Qx_Pool.h"
#include "model/Qx_Pool_Item.h"
#include "model/Qx_Project.h"
#include "model/Qx_Ref.h"
#include "platform/common/Ascii_Case.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <limits>
#include <memory>
#include <utility>

namespace {

constexpr int kNameMissing = 6;
constexpr int kKeyMissing = 13;
constexpr int kNoSuchItem = 15;

// Kalvex_Element columns.
constexpr std::size_t kElementCreator = 4;
// Positions count from 0 in the column order that SELECT * delivers, so they depend on how the
// table is laid out.
constexpr std::size_t kElementLabel = 5;
constexpr std::size_t kElementName = 6;
constexpr std::size_t kElementId = 7;

constexpr std::string_view kElementTable = "Kalvex_Element";

Qx_Pool_Item* as_pool_item(Qx_Component* component) {
    return element_as<Qx_Pool_Item>(component);
}

} // namespace

// Reads a cell as a whole number within low..high, both included. Blanks and tabs around it and a
// leading plus are allowed: " +12 " gives 12, while "12a", "1.5" and an empty cell give nothing.
std::optional<std::int64_t> cell_number(std::string_view cell, std::int64_t low,
                                        std::int64_t high) {
    while (!cell.empty() && (cell.front() == ' ' || cell.front() == '\t')) {
        cell.remove_prefix(1);
    }
    while (!cell.empty() && (cell.back() == ' ' || cell.back() == '\t')) {
        cell.remove_suffix(1);
    }
    // std::from_chars takes a minus sign but no plus, so the plus has to go first.
    if (!cell.empty() && cell.front() == '+') {
        cell.remove_prefix(1);
    }
    std::int64_t value = 0;
    const char* end = cell.data() + cell.size();
    const auto [at, error] = std::from_chars(cell.data(), end, value);
    // The test on the end position refuses trailing text, which from_chars alone would accept: for
    // "12a" it reads 12 and stops at the "a".
    if (cell.empty() || error != std::errc() || at != end || value < low || value > high) {
        return std::nullopt;
    }
    return value;
}

// Gives 0 for text that is no key, such as "abc" or "-3", and reports nothing. Where a bad cell
// must be told from a NULL one, cell_key does that.
std::int32_t key_from_text(std::string_view cell) {
    return static_cast<std::int32_t>(
        cell_number(cell, 0, std::numeric_limits<std::int32_t>::max()).value_or(0));
}

Qx_ODBC_Tables::Qx_ODBC_Tables(Qx_Project& project, odbcstream& stream, Qx_Job_Status& job_status,
                               Qx_Import_Info& import_info)
    : stream_(stream), job_status_(job_status), project_(project), import_info_(import_info) {}

Qx_ODBC_Tables::~Qx_ODBC_Tables() = default;

// Messages

void Qx_ODBC_Tables::add_message(std::int32_t code, const char* text, std::int32_t severity) {
    // The message list takes over the released pointer. The message carries the record number
    // reached so far, so next_record must not run before the messages of the current record are
    // added.
    import_info_.messages.append(
        std::make_unique<Qx_Import_Msg>(code, text, severity, record_number_).release());
    ++message_count_;
}

// Only the first reason is reported; later calls return at once, so failures that follow from the
// first add no messages. The flag is not cleared here, and halted() stays true from then on.
void Qx_ODBC_Tables::stop_read(const std::string& text) {
    if (stopped_) {
        return;
    }
    stopped_ = true;
    add_message(Qx_ODBC_Tables::stopped_read_code, text.c_str(), 1);
    show_counts();
}

// Joins the two ways an import ends early: a failed read and the abort flag of the job.
bool Qx_ODBC_Tables::halted() const {
    return stopped_ || job_status_.abort != 0;
}

void Qx_ODBC_Tables::show_counts() {
    job_status_.set_counts(record_number_, message_count_);
}

void Qx_ODBC_Tables::next_record() {
    ++record_number_;
    show_counts();
}

// Numbers and words

bool Qx_ODBC_Tables::starts_with_keyword(std::string_view keyword, std::string_view text) {
    // Blanks and tabs are skipped in the text only; the keyword is taken as given.
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
        text.remove_prefix(1);
    }
    // An empty keyword matches nothing, although it is formally the start of any text.
    if (keyword.empty() || text.size() < keyword.size()) {
        return false;
    }
    for (std::size_t i = 0; i < keyword.size(); ++i) {
        const auto a = static_cast<unsigned char>(keyword[i]);
        const auto b = static_cast<unsigned char>(text[i]);
        if (ascii::lower(static_cast<char>(a)) != ascii::lower(static_cast<char>(b))) {
            return false;
        }
    }
    return true;
}

// Looks at the start of the text without regard to case, so "  draft 2" gives 1, and so does
// "Drafting". Text with none of the three words gives 0.
int Qx_ODBC_Tables::status_code_from_text(std::string_view text) {
    if (starts_with_keyword("Draft", text)) {
        return 1;
    }
    if (starts_with_keyword("Recommended", text)) {
        return 2;
    }
    return starts_with_keyword("Publication", text) ? 3 : 0;
}

const std::string& Qx_ODBC_Tables::project_name() const {
    return import_info_.texts[Qx_ODBC_Tables::project_name_text];
}

// The table name only words the message. A version such as "0", "2.1" or an empty text stops the
// read.
std::optional<std::int32_t> Qx_ODBC_Tables::project_version(std::string_view table) {
    // version_ is an optional inside an optional: the outer one tells whether the text has been
    // examined, the inner one holds the number if it was good. A bad version is thus parsed once,
    // and later calls return nothing straight away.
    if (!version_) {
        const auto number = cell_number(import_info_.texts[Qx_ODBC_Tables::project_version_text], 1,
                                        std::numeric_limits<std::int32_t>::max());
        version_ =
            number ? std::optional<std::int32_t>(static_cast<std::int32_t>(*number)) : std::nullopt;
        if (!*version_) {
            stop_read("Table " + std::string(table) + ", project \"" + project_name() +
                      "\": the version \"" +
                      import_info_.texts[Qx_ODBC_Tables::project_version_text] +
                      "\" is not a whole number of 1 or more.");
        }
    }
    return *version_;
}

// Statements and cells

std::unique_ptr<ODBC_Result> Qx_ODBC_Tables::select_rows(std::string_view table,
                                                         const Where& where) {
    // Fetched before anything else because the statement needs the number, and a bad version stops
    // the read here.
    const auto version = project_version();
    // Stop ends the driver between its steps: the statements of the running step still run.
    if (read_stopped() || !version) {
        return nullptr;
    }
    // The table is read whole for the project the first time a step asks for it; look-ups by
    // key or word pick their rows from there.
    // The statement of the project's rows of the table, which a look-up narrows.
    const auto start_project_rows = [&] {
        stream_.reset_statement();
        stream_ << "SELECT * FROM " << table << " WHERE " << where.name_column << " = "
                << odbc_text{project_name()} << " AND " << where.version_column << " = "
                << *version;
    };
    // The kept rows are filed under the version column too, so the same table asked for under
    // different project columns is read separately.
    Qx_ODBC_Project_Rows::Table* rows =
        project_rows_.find(table, where.name_column, where.version_column);
    if (rows == nullptr) {
        start_project_rows();
        std::unique_ptr<ODBC_Result> whole = run_select(table);
        // A failed read is not kept, and run_select has already reported it and stopped the
        // import.
        if (!whole) {
            return nullptr;
        }
        rows =
            &project_rows_.keep(table, where.name_column, where.version_column, std::move(whole));
    }
    std::optional<std::vector<std::size_t>> picked;
    // Without a key or word column, all the project's rows are wanted: the positions are simply 0
    // up to the row count less one.
    if (where.key_column.empty() && where.word_column.empty()) {
        picked.emplace(rows->whole()->row_count());
        for (std::size_t row = 0; row < picked->size(); ++row) {
            (*picked)[row] = row;
        }
    } else if (where.word_column.empty()) {
        // The key is compared as decimal text, so key 7 finds a cell holding "7" but not one
        // holding "007".
        picked = rows->matching(where.key_column, std::to_string(where.key));
    } else if (where.key_column.empty()) {
        picked = rows->matching(where.word_column, where.word);
    } else {
        picked = rows->matching(where.key_column, std::to_string(where.key));
        const auto with_word = rows->matching(where.word_column, where.word);
        if (picked && with_word) {
            // Keeps the rows that are in both lists, in their table order: key rows 1, 4, 6 and
            // word rows 4, 5, 6 leave 4, 6. The binary search needs with_word sorted, which
            // matching provides.
            std::erase_if(*picked, [&with_word](std::size_t row) {
                return !std::binary_search(with_word->begin(), with_word->end(), row);
            });
        } else {
            // If either column is missing the pick is given up altogether, which leads to the
            // statement at the end.
            picked.reset();
        }
    }
    if (picked) {
        // Builds the result from the kept table and the chosen positions; the table itself stays
        // for the next look-up. An empty pick still gives a result, with no rows, so null is left
        // to mean that the read failed or was stopped.
        return ODBC_Result::rows_of(rows->whole(), std::move(*picked));
    }
    // A column the table does not have: the statement that names it, and the database's
    // answer to it.
    start_project_rows();
    if (!where.key_column.empty()) {
        const std::string key = std::to_string(where.key);
        stream_ << " AND " << where.key_column << " = " << odbc_text{key};
    }
    if (!where.word_column.empty()) {
        stream_ << " AND " << where.word_column << " = " << odbc_text{where.word};
    }
    return run_select(table);
}

// Finishes and runs the statement text already written to stream_, so the caller must have reset
// the stream and written the whole statement first. On failure the import is stopped, the
// database's own words go into the message, and null comes back; otherwise the caller owns the
// result.
std::unique_ptr<ODBC_Result> Qx_ODBC_Tables::run_select(std::string_view table) {
    stream_ << viewable << std::ends;
    if (!stream_.execute_statement()) {
        stop_read("Table " + std::string(table) + ": the database refused to read it (" +
                  stream_.failure().text() + ").");
        return nullptr;
    }
    return stream_.take_result();
}

// Hands out the one shared stream, so a statement begun here must be run before another is
// started.
odbcstream& Qx_ODBC_Tables::new_statement() {
    stream_.reset_statement();
    return stream_;
}

// A missing cell stops the import, whereas an empty one is an ordinary value. The message counts
// from 1: row 0, column 4 is reported as row 1, column 5.
std::optional<std::string> Qx_ODBC_Tables::cell_text(const ODBC_Result& result,
                                                     std::string_view table, std::size_t row,
                                                     std::size_t column) {
    const auto cell = result.value_at(row, column);
    if (!cell) {
        stop_read("Table " + std::string(table) + ", row " + std::to_string(row + 1) + ": column " +
                  std::to_string(column + 1) + " is missing.");
        return std::nullopt;
    }
    return std::string(*cell);
}

// Has three outcomes: an empty cell gives 0, "42" gives 42, and text such as "-1" or "x" stops the
// import and gives nothing. Callers must therefore test for nothing before they test for 0.
std::optional<std::int32_t> Qx_ODBC_Tables::cell_key(const ODBC_Result& result,
                                                     std::string_view table, std::size_t row,
                                                     std::size_t column) {
    const auto text = cell_text(result, table, row, column);
    if (!text) {
        return std::nullopt;
    }
    if (text->empty()) {
        return 0; // a NULL key stands for no element
    }
    const auto number = cell_number(*text, 0, std::numeric_limits<std::int32_t>::max());
    if (!number) {
        stop_read("Table " + std::string(table) + ", row " + std::to_string(row + 1) + ": column " +
                  std::to_string(column + 1) + " holds \"" + *text + "\", not a key.");
        return std::nullopt;
    }
    return static_cast<std::int32_t>(*number);
}

// All or nothing: the first missing cell ends the row, and the cells gathered so far are dropped.
std::optional<std::vector<std::string>> Qx_ODBC_Tables::row_texts(const ODBC_Result& result,
                                                                  std::string_view table,
                                                                  std::size_t row,
                                                                  std::size_t count) {
    std::vector<std::string> cells;
    cells.reserve(count);
    for (std::size_t column = 0; column < count; ++column) {
        auto text = cell_text(result, table, row, column);
        if (!text) {
            return std::nullopt;
        }
        cells.push_back(std::move(*text));
    }
    return cells;
}

std::optional<Qx_ODBC_Tables::Element_Row> Qx_ODBC_Tables::element_row(const ODBC_Result& result,
                                                                       std::size_t row) {
    // All three cells are fetched before the test; if several are missing, stop_read reports just
    // the first.
    auto creator = cell_text(result, kElementTable, row, kElementCreator);
    auto label = cell_text(result, kElementTable, row, kElementLabel);
    auto name = cell_text(result, kElementTable, row, kElementName);
    if (!creator || !label || !name) {
        return std::nullopt;
    }
    return Element_Row{std::move(*creator), std::move(*label), std::move(*name)};
}

// Cross references

Qx_Ref<Qx_Pool_Item> Qx_ODBC_Tables::find_component_by_key(const Qx_Import_Pair_List& pairs,
                                                           std::int32_t old_key) {
    // An id of 0 means the old key has no pair yet.
    const std::uint32_t id = pairs.new_id_for(old_key);
    if (id == 0) {
        return nullptr;
    }
    Qx_Ref<Qx_Component> loaded = project_.load_component(id);
    // A component of another type counts as not found, the same as a key without a pair.
    if (as_pool_item(loaded.get()) == nullptr) {
        return nullptr;
    }
    return ref_cast<Qx_Pool_Item>(std::move(loaded));
}

Qx_Ref<Qx_Pool_Item> Qx_ODBC_Tables::link_named_item(const Qx_Import_Name_List& names,
                                                     std::string_view name,
                                                     Qx_Import_Pair_List& pairs,
                                                     std::int32_t old_key) {
    // Connects a key to an item known by name. Once the pair is added, find_component_by_key finds
    // the item by its key and the name is no longer needed.
    const Qx_Name_XRef* entry = names.find(name);
    if (entry == nullptr) {
        return nullptr;
    }
    Qx_Ref<Qx_Component> loaded = project_.load_component(entry->id);
    Qx_Pool_Item* item = as_pool_item(loaded.get());
    if (item == nullptr) {
        return nullptr;
    }
    // item points to the object that loaded holds, so its id is taken before loaded is moved from.
    pairs.add(item->id(), old_key);
    return ref_cast<Qx_Pool_Item>(std::move(loaded));
}

Qx_Ref<Qx_Pool_Item> Qx_ODBC_Tables::find_or_make_pool_item(std::int32_t key, Qx_Pool& pool,
                                                            Qx_Import_Pair_List& pairs,
                                                            const Qx_Import_Name_List& names) {
    // Tries the cheapest source first: the pairs, then the element row, then the name list, and
    // makes a new item only when all of these fail. Null can mean a missing key, row or name, a
    // hidden property, or a stopped read, so callers must be ready for it.
    if (key == 0) {
        add_message(kKeyMissing, nullptr, 1);
        return nullptr;
    }
    if (Qx_Ref<Qx_Pool_Item> known = find_component_by_key(pairs, key)) {
        return known;
    }
    auto result = select_rows(
        kElementTable, {"Project_Name", "Project_Version", "Qx_Component_Hexaity", key, {}, {}});
    if (!result) {
        return nullptr;
    }
    // The key must pick out exactly one row; none and several are treated alike, with a message
    // and no item.
    if (result->row_count() != 1) {
        add_message(kNoSuchItem, nullptr, 1);
        return nullptr;
    }
    const auto row = element_row(*result, 0);
    if (!row) {
        return nullptr;
    }
    if (row->name.empty()) {
        add_message(kNameMissing, nullptr, 1);
        return nullptr;
    }
    // Hidden properties (names beginning with an at sign) are never pool items.
    if (row->name.front() == '@' && &pool == &project_.property_pool()) {
        return nullptr;
    }
    // An item found by name is returned as it is: the creator and label of the row are not copied
    // onto it.
    if (Qx_Ref<Qx_Pool_Item> named = link_named_item(names, row->name, pairs, key)) {
        return named;
    }
    Qx_Ref<Qx_Pool_Item> item = pool.create_item(row->name.c_str());
    if (item == nullptr) {
        return nullptr;
    }
    item->set_creator(row->creator.c_str());
    item->set_label(row->label.c_str());
    // Pairs the new item with its key, so that the next call with this key returns it instead of
    // making a second one.
    pairs.add(item->id(), key);
    return item;
}

void Qx_ODBC_Tables::read_element_into(Qx_Named_Component& component, std::int32_t key,
                                       Qx_Import_Pair_List& pairs,
                                       const Qx_Import_Name_List& names) {
    if (key == 0) {
        add_message(kKeyMissing, nullptr, 1);
    } else if (!find_component_by_key(pairs, key)) {
        // Fills the caller's component rather than making an item, and only when the key is not
        // paired yet.
        auto result =
            select_rows(kElementTable,
                        {"Project_Name", "Project_Version", "Qx_Component_Hexaity", key, {}, {}});
        if (result && result->row_count() == 1) {
            const auto row = element_row(*result, 0);
            if (row && row->name.empty()) {
                add_message(kNameMissing, nullptr, 1);
            } else if (row && !link_named_item(names, row->name, pairs, key)) {
                // Reached when the name is not in the list either. For a known name,
                // link_named_item has paired the key with that item, and the component keeps its
                // own creator, label and name.
                component.set_creator(row->creator.c_str());
                component.set_label(row->label.c_str());
                component.set_name(row->name.c_str());
                pairs.add(component.id(), key);
            }
        } else if (result) {
            // Tested apart from a null result, for which select_rows has already stopped the read
            // or found it stopped.
            add_message(kNoSuchItem, nullptr, 1);
        }
    }
    read_component_details(component, key);
}

// Differs from stored_element_id in that it reports a key without exactly one row. It gives -1 on
// failure, which a caller cannot tell from a stored id of -1.
int Qx_ODBC_Tables::read_element_id(std::int32_t key) {
    auto result = select_rows(
        kElementTable, {"Project_Name", "Project_Version", "Qx_Component_Hexaity", key, {}, {}});
    if (!result) {
        return -1;
    }
    if (result->row_count() != 1) {
        add_message(kNoSuchItem, nullptr, 1);
        return -1;
    }
    // Looks the row up a second time; with the table kept since the first look-up, this normally
    // needs no new statement.
    return stored_element_id(key).value_or(-1);
}

// The quiet form: no row, several rows or an id that is not a number give nothing and add no
// message. A missing id cell still stops the import through cell_text.
std::optional<std::int32_t> Qx_ODBC_Tables::stored_element_id(std::int32_t key) {
    auto result = select_rows(
        kElementTable, {"Project_Name", "Project_Version", "Qx_Component_Hexaity", key, {}, {}});
    if (!result || result->row_count() != 1) {
        return std::nullopt;
    }
    const auto text = cell_text(*result, kElementTable, 0, kElementId);
    if (!text) {
        return std::nullopt;
    }
    // The range takes in negative numbers, unlike that of keys, which starts at 0.
    const auto number = cell_number(*text, std::numeric_limits<std::int32_t>::min(),
                                    std::numeric_limits<std::int32_t>::max());
    if (!number) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(*number);
}
