#pragma once

#include "model/Qx_Pool_Item.h"
#include "model/Qx_Ref.h"
#include "neutral_text/Qx3_Import_Context.h"
#include "neutral_text/Qx3_Import_Qx3.h"

#include <cstdint>
#include <string>
#include <string_view>

class Qx3_Junction;
class Qx3_Link;
class Qx3_Referent;

// The ground every section reader of an IDEF3 text stands on: the reader whose lines it takes
// (the section starts and ends where the reader's conventions say) and the import context it
// fills. The line and message services are the reader's own, spoken here under the same names
// so a section reads like the reader it was cut from.
class Qx3_Text_Section {
protected:
    explicit Qx3_Text_Section(Qx3_Import_Qx3& reader) : reader_(reader), cx_(reader.context()) {}

    static constexpr std::int32_t text_severity = Qx_Import_Text::text_severity;
    static constexpr std::int32_t msg_bad_type = Qx_Import_Text::msg_bad_type;
    static constexpr std::int32_t msg_cannot_create = Qx_Import_Text::msg_cannot_create;
    static constexpr std::int32_t msg_no_number = Qx_Import_Text::msg_no_number;
    static constexpr std::int32_t msg_no_type = Qx_Import_Text::msg_no_type;
    static constexpr std::int32_t msg_no_such_item = Qx_Import_Text::msg_no_such_item;

    // --- the reader's lines and messages
    bool next_line() { return reader_.next_line(); }
    const std::string& current_line() const { return reader_.current_line(); }
    bool is_end_of(std::string_view keyword) const { return reader_.is_end_of(keyword); }
    bool starts_with(std::string_view keyword) const { return reader_.starts_with(keyword); }
    static bool starts_with(std::string_view keyword, std::string_view text) {
        return Qx3_Import_Qx3::starts_with(keyword, text);
    }
    static std::string value_after_colon(std::string_view text) {
        return Qx3_Import_Qx3::value_after_colon(text);
    }
    using Past_Range = Qx_Import_Text::Past_Range;
    std::int32_t number_in(std::string_view text, Past_Range past = Past_Range::largest) {
        return reader_.number_in(text, past);
    }
    std::int32_t leading_number(std::string_view text) { return reader_.leading_number(text); }
    std::int32_t number_after_hash(std::string_view line, bool last = false) {
        return reader_.number_after_hash(line, last);
    }
    static std::string name_in_parentheses(std::string_view text) {
        return Qx3_Import_Qx3::name_in_parentheses(text);
    }
    std::string read_name_ahead() { return reader_.read_name_ahead(); }
    int line_counter() const { return reader_.line_counter(); }
    int review_status() const { return reader_.review_status(); }
    void add_message(std::int32_t code, const char* text, std::int32_t severity) {
        reader_.add_message(code, text, severity);
    }
    void show_counts() { reader_.show_counts(); }
    Qx_Job_Status& status() { return reader_.status(); }
    Qx_Project& project() { return reader_.project(); }

    // --- the reader's generic blocks
    void read_glossary_into(Qx_Ref<Qx_Glossary>&& glossary, std::string_view keyword) {
        reader_.read_glossary_into(std::move(glossary), keyword);
    }
    void read_property_list(Qx_Property_Mixin& part) { reader_.read_property_list(part); }
    void read_note_list(Qx_Named_Component& component) { reader_.read_note_list(component); }
    void read_source_list(Qx_Named_Component& component) { reader_.read_source_list(component); }
    void expect_end(std::string_view keyword) { reader_.expect_end(keyword); }
    void read_project_properties() { reader_.read_project_properties(); }

    // --- the reader's cross references
    Qx_Ref<Qx_Pool_Item> find_by_old_id(const Qx_Import_Pair_List& pairs, std::int32_t number) {
        return reader_.find_by_old_id(pairs, number);
    }
    Qx_Ref<Qx_Pool_Item> find_by_name(const Qx_Import_Name_List& names, std::string_view name,
                                      Qx_Import_Pair_List& pairs, std::int32_t number) {
        return reader_.find_by_name(names, name, pairs, number);
    }
    void note_numbered_name(const Qx_Import_Pair_List& pairs, std::int32_t number,
                            std::string_view name, std::int32_t line) {
        reader_.note_numbered_name(pairs, number, name, line);
    }

    // --- numbers inside element lines
    // The number at the start of the text after the line's first blank ("ID:  3" gives 3).
    std::int32_t number_after_first_blank(std::string_view line);
    // Fields the model sets only when an element is placed; the change is kept.
    static void set_referent_locator(Qx3_Referent& referent, const std::string& locator);
    static void set_junction_number(Qx3_Junction& junction, std::int32_t number);
    static void set_link_number(Qx3_Link& link, std::int32_t number);

    Qx3_Import_Qx3& reader_;
    Qx3_Import_Context& cx_;
};
