#pragma once

#include "database/Qx3_ODBC_Import_Qx3.h"
#include "model/Qx_Glossary.h"
#include "model/Qx_Pool_Item.h"
#include "model/Qx_Ref.h"
#include "neutral_text/Qx3_Import_Context.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class ODBC_Result;

// The ground every section reader of the IDEF3 database import stands on: the reader whose
// statements, rows and messages it uses, and the import context it fills. The row services are
// the reader's own, spoken here under the same names so a section reads like the reader it was
// cut from; a stopped read stops every section.
class Qx3_ODBC_Section {
protected:
    explicit Qx3_ODBC_Section(Qx3_ODBC_Import_Qx3& reader)
        : reader_(reader), cx_(reader.context()), project_(reader.project_),
          stream_(reader.stream_), job_status_(reader.job_status_) {}

    using Where = Qx3_ODBC_Import_Qx3::Where;
    using Pool_Kind = Qx_ODBC_Import::Pool_Kind;

    // --- the reader's statements and rows
    std::unique_ptr<ODBC_Result> select_rows(std::string_view table, const Where& where) {
        return reader_.select_rows(table, where);
    }
    std::unique_ptr<ODBC_Result> run_select(std::string_view table) {
        return reader_.run_select(table);
    }
    std::optional<std::string> cell_text(const ODBC_Result& result, std::string_view table,
                                         std::size_t row, std::size_t column) {
        return reader_.cell_text(result, table, row, column);
    }
    std::optional<std::int32_t> cell_key(const ODBC_Result& result, std::string_view table,
                                         std::size_t row, std::size_t column) {
        return reader_.cell_key(result, table, row, column);
    }
    // The first count cells of a row, or nothing when one is missing (the read is stopped).
    std::optional<std::vector<std::string>> row_texts(const ODBC_Result& result,
                                                      std::string_view table, std::size_t row,
                                                      std::size_t count);

    // --- the reader's progress and messages
    void add_message(std::int32_t code, const char* text, std::int32_t severity) {
        reader_.add_message(code, text, severity);
    }
    void stop_read(const std::string& text) { reader_.stop_read(text); }
    bool read_stopped() const { return reader_.read_stopped(); }
    bool halted() const { return reader_.halted(); }
    void show_counts() { reader_.show_counts(); }
    void next_record() { reader_.next_record(); }

    // --- the reader's element details and cross references
    void read_component_details(Qx_Info_Component& component, std::int32_t key) {
        reader_.read_component_details(component, key);
    }
    void read_element_properties(Qx_Property_Mixin& owner, std::int32_t key) {
        reader_.read_element_properties(owner, key);
    }
    Qx_Ref<Qx_Pool_Item> find_component_by_key(const Qx_Import_Pair_List& pairs,
                                               std::int32_t old_key) {
        return reader_.find_component_by_key(pairs, old_key);
    }
    Qx_Ref<Qx_Pool_Item> find_or_make_pool_item(std::int32_t key, Qx_Pool& pool,
                                                Qx_Import_Pair_List& pairs,
                                                const Qx_Import_Name_List& names) {
        return reader_.find_or_make_pool_item(key, pool, pairs, names);
    }
    void set_glossary_text(Qx_Ref<Qx_Glossary>&& held, std::string_view text) {
        reader_.set_glossary_text(std::move(held), text);
    }
    Qx_Import_Pair_List& pairs(Pool_Kind kind) { return reader_.pairs(kind); }
    Qx_Import_Name_List& names(Pool_Kind kind) { return reader_.names(kind); }

    Qx3_ODBC_Import_Qx3& reader_;
    Qx3_Import_Context& cx_;
    Qx_Project& project_;
    odbcstream& stream_;
    Qx_Job_Status& job_status_;
};
