#pragma once

#include "model/Qx_Component.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

// One free text: descriptions, property values and hidden records. Record: the common part,
// u32 text length at 63, then the text and a NUL (an empty text: length 0 and one NUL). The
// stamps are not stored.
class Qx_Glossary : public Qx_Component {
public:
    static constexpr std::string_view type_name = "Qx_Glossary";
    static constexpr std::size_t length_offset = 63;
    static constexpr std::size_t glossary_fixed_size = 67;
    // The longest text a glossary takes from a file, a database or an edit that fills it: the
    // text readers' blocks, the database import and the dialogs that edit a description stop
    // here.
    static constexpr std::size_t text_limit = 30720;

    Qx_Glossary(Qx_Project* project, std::uint32_t id);
    ~Qx_Glossary() override;

    std::string name_text() const override;
    std::string kind_text() const override;
    std::string_view class_name() const override;
    void accept(Qx_Component_Visitor& visitor) override { visitor.visit(*this); }
    bool is_a(std::string_view name) const override;
    [[nodiscard]] long read_variable_part(std::span<const std::uint8_t> record,
                                          std::size_t position) override;
    std::size_t write_variable_part(std::span<std::uint8_t> record,
                                    std::size_t position) const override;
    std::size_t variable_part_size() const override;
    const Qx_Record_Layout& fixed_part_layout() const override;
    static const Qx_Record_Layout fixed_part;

    const std::string& text() const { return text_; }
    // The text a new glossary has once it has read record (Qx_Project::peek_record); false,
    // with text left alone, for a record that would not read.
    static bool text_of_record(std::span<const std::uint8_t> record, std::string_view& text);
    // Each sets the text and marks the glossary modified.
    void replace_text(std::string_view text);
    void copy_text(const Qx_Glossary& other);
    // Nothing for a null buffer.
    void take_text(std::unique_ptr<char[]> text);

private:
    struct Fixed_Fields;

    // The stored text of the variable part at position: the position after it, or -1 when the
    // record does not hold it. text is set only when the stored length is not 0.
    static long stored_text(std::span<const std::uint8_t> record, std::size_t position,
                            std::optional<std::string_view>& text);

    std::string text_;
};
