#pragma once

#include "idef3/Qx3_Comp_Mixin.h"
#include "idef3/Qx3_Linkable.h"
#include "model/Qx_Note.h"

// The note of an IDEF3 project: a generic note that referents can point at. Record: the
// simple pool item's 288 bytes, then u32 count of referring referents at 288 (fixed part 292);
// tail: the simple pool item's, then the referring referent ids.
class Qx3_Note : public Qx_Note, public Qx3_Comp_Mixin, public Qx3_Refed_By_Mixin {
public:
    static constexpr std::string_view type_name = "Qx3_Note";
    static constexpr std::size_t refed_count_offset = 288;
    static constexpr std::size_t note_fixed_size = 292;

    Qx3_Note(Qx_Project* project, std::uint32_t id);
    ~Qx3_Note() override;

    using Qx3_Comp_Mixin::project;

    std::string_view class_name() const override { return type_name; }
    void accept(Qx_Component_Visitor& visitor) override { visitor.visit(*this); }
    bool is_a(std::string_view name) const override;
    void* as_class(std::string_view name) override;
    Qx_Status delete_record(Database_Interface& store, int handle) override;
    [[nodiscard]] long read_variable_part(std::span<const std::uint8_t> record,
                                          std::size_t position) override;
    std::size_t write_variable_part(std::span<std::uint8_t> record,
                                    std::size_t position) const override;
    std::size_t variable_part_size() const override;
    void clear_relations() override;
    const Qx_Record_Layout& fixed_part_layout() const override;
    static const Qx_Record_Layout fixed_part;
    // The note's "Attached to" lines, then one line per referent pointing at it.
    std::unique_ptr<W_TList<Qx_Message>> attached_to_messages_short() const override;

private:
    struct Fixed_Fields;
};
