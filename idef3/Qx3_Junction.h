#pragma once

#include "idef3/Qx3_Elab.h"
#include "idef3/Qx3_Linkable.h"
#include "model/Qx_Ref.h"
#include "model/Qx_Stored_Code.h"

class Qx3_Process_Flow;

// Whether a junction joins branches into one flow (in) or splits one flow into branches (out).
// Stored as the u32 0 or 1; another stored number is kept as it is, and it is neither.
enum class Qx3_Junction_Fan : std::int32_t {
    in = 0,
    out = 1,
};

// A junction's logic, stored as the u32 0 to 4. Another stored number is kept as it is and
// reads as exclusive or (text, drawing, exports).
enum class Qx3_Junction_Type : std::int32_t {
    async_and = 0,
    sync_and = 1,
    async_or = 2,
    sync_or = 3,
    exclusive_or = 4,
};

// A junction of a process flow. Record, after the linkable's 214 bytes: u32 type 214, fan
// 218, number 222, elaboration 226, counts of referring and attached referents 230, 234
// (fixed part 238). Tail: the linkable's, attached referent ids, referring referent ids.
class Qx3_Junction : public Qx3_Linkable, public Qx3_Refed_By_Mixin, public Qx3_Elab_Mixin {
public:
    static constexpr std::string_view type_name = "Qx3_Junction";
    static constexpr std::size_t junction_fixed_size = 238;
    static constexpr Qx3_Junction_Fan fan_in = Qx3_Junction_Fan::in;
    static constexpr Qx3_Junction_Fan fan_out = Qx3_Junction_Fan::out;

    Qx3_Junction(Qx_Project* project, std::uint32_t id);
    ~Qx3_Junction() override;

    std::string name_text() const override { return number_label(); }
    std::string kind_text() const override;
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
    Qx_Ref<Qx3_Diagram> diagram() const override;
    Qx_Ref<Qx3_Link> load_link(std::uint32_t id) const override;

    void place(Qx3_Process_Flow& flow, Qx3_Junction_Fan fan, Qx3_Junction_Type type,
               std::int32_t number);
    void set_type(Qx3_Junction_Type type);
    Qx3_Junction_Type type() const { return of_stored_code<Qx3_Junction_Type>(type_); }
    Qx3_Junction_Fan fan() const { return of_stored_code<Qx3_Junction_Fan>(fan_); }
    bool is_fan_in() const { return fan() == fan_in; }
    std::int32_t number() const { return number_; }
    void set_number(std::int32_t number) { number_ = number; }
    bool is_synchronous() const {
        return type() == Qx3_Junction_Type::sync_and || type() == Qx3_Junction_Type::sync_or;
    }
    std::string type_text() const;
    std::string fan_text() const;
    std::string number_label() const;
    Qx_Ref<Qx3_Process_Flow> process_flow() const;
    std::unique_ptr<Qx_TList<Qx3_Linkable>> branch_elements() const;
    Qx_Ref<Qx3_Elab> elaboration();
    std::unique_ptr<Qx_TList<Qx3_Referent>> attached_referents(bool owning) const;
    std::unique_ptr<Qx_TList<Qx3_Referent>> refed_by_referents() const;
    std::uint32_t rotate_attached_referents();
    Id_Array& attached_referent_ids() { return attached_referent_ids_; }
    const Id_Array& attached_referent_ids() const { return attached_referent_ids_; }

private:
    struct Fixed_Fields;

    // The stored numbers (see the record above); type() and fan() answer them as values.
    std::int32_t type_ = stored_code(Qx3_Junction_Type::sync_and);
    std::int32_t fan_ = stored_code(fan_out);
    std::int32_t number_ = 0;
    Id_Array attached_referent_ids_{3, 3, 0};
};
