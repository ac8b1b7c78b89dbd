#pragma once

#include "model/Qx_Component.h"
#include "model/W_TArray.h"

#include <cstdint>
#include <string>
#include <string_view>

// A named list of ids the project keeps ("Project_Props", "Prop_Uses", "Glossies", ...), by
// which it knows the kind of an id. Its name stands in the record's class-name field, so a
// record is read only into the list of that name. Record: the common part, u32 count at 63,
// then the ids.
class Qx_Hex_Record : public Qx_Component {
public:
    static constexpr std::size_t count_offset = 63;
    static constexpr std::size_t hex_fixed_size = 67;
    static constexpr int read_headroom = 10;

    Qx_Hex_Record(std::string_view name, int capacity, int growth, Qx_Project* project,
                  std::uint32_t id);
    ~Qx_Hex_Record() override;

    std::string name_text() const override;
    std::string kind_text() const override;
    std::string_view class_name() const override;
    void accept(Qx_Component_Visitor& visitor) override { visitor.visit(*this); }
    bool is_a(std::string_view name) const override;
    // Never deleted: 13.
    Qx_Status delete_record(Database_Interface& store, int handle) override;
    void clear_relations() override;
    [[nodiscard]] long read_variable_part(std::span<const std::uint8_t> record,
                                          std::size_t position) override;
    std::size_t write_variable_part(std::span<std::uint8_t> record,
                                    std::size_t position) const override;
    std::size_t variable_part_size() const override;
    const Qx_Record_Layout& fixed_part_layout() const override;
    static const Qx_Record_Layout fixed_part;

    Id_Array& ids() { return ids_; }
    const Id_Array& ids() const { return ids_; }
    bool contains(std::uint32_t id) const { return id != 0 && ids_.index_of(id, true) >= 0; }

private:
    struct Fixed_Fields;

    Id_Array ids_;
    std::string name_;
};
