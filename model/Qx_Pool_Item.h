#pragma once

#include "model/Qx_Info_Component.h"
#include "model/W_TArray.h"
#include "model/W_TList.h"

#include <cstdint>
#include <memory>
#include <string>

class Qx_List;

// One line of a message list: the component it is about (opened on request), a message
// number (0 for usage lines), the text and a kind (2 when not set, 0 for usage lines).
class Qx_Message {
public:
    Qx_Message() = default;
    Qx_Message(const Qx_Message&) = delete;
    Qx_Message& operator=(const Qx_Message&) = delete;
    virtual ~Qx_Message() = default;

    std::uint32_t component_id = 0;
    std::int32_t number = 0;
    std::string text;
    std::int32_t kind = 2;
};

// A usage line: number 0, kind 0; a null text gives an empty one.
std::unique_ptr<Qx_Message> make_message(std::uint32_t component_id, const char* text);

// A named component that lives in a pool.
class Qx_Pool_Item : public Qx_Named_Component {
public:
    static constexpr std::string_view type_name = "Qx_Pool_Item";

    Qx_Pool_Item(Qx_Project* project, std::uint32_t id);
    ~Qx_Pool_Item() override;

    std::string_view class_name() const override;
    void accept(Qx_Component_Visitor& visitor) override { visitor.visit(*this); }
    bool is_a(std::string_view name) const override;

    // Takes the other's information, label and creator (not its name); marks this modified.
    virtual void copy_from(Qx_Pool_Item& other);
    virtual bool is_used() const = 0;
    virtual std::unique_ptr<W_TList<Qx_Message>> attached_to_messages_short() const = 0;
    virtual std::unique_ptr<W_TList<Qx_Message>> attached_to_messages() const;

    // The name, no label and the project's creator, without marking.
    void set_initial_texts(const char* name);
};

// A pool item that keeps the ids of the components using it (for a property: the ids of its
// uses). After the named component's fixed part: u32 number of user ids (fixed part 288, or
// 493 in the long layout); the user ids follow the property-use ids in the variable part.
class Qx_Simple_Pool_Item : public Qx_Pool_Item {
public:
    static constexpr std::string_view type_name = "Qx_Simple_Pool_Item";
    static constexpr std::size_t short_items_fixed_size = 288;
    static constexpr std::size_t long_items_fixed_size = 493;

    Qx_Simple_Pool_Item(Qx_Project* project, std::uint32_t id);
    ~Qx_Simple_Pool_Item() override;

    std::string_view class_name() const override;
    void accept(Qx_Component_Visitor& visitor) override { visitor.visit(*this); }
    bool is_a(std::string_view name) const override;
    // Every user is asked to let go of the item and marked modified.
    Qx_Status delete_record(Database_Interface& store, int handle) override;
    [[nodiscard]] long read_variable_part(std::span<const std::uint8_t> record,
                                          std::size_t position) override;
    std::size_t write_variable_part(std::span<std::uint8_t> record,
                                    std::size_t position) const override;
    std::size_t variable_part_size() const override;
    void clear_relations() override;
    const Qx_Record_Layout& fixed_part_layout() const override;
    // The layouts on the named component's short and long ones.
    static const Qx_Record_Layout short_fixed_part;
    static const Qx_Record_Layout long_fixed_part;

    bool is_used() const override;
    std::unique_ptr<W_TList<Qx_Message>> attached_to_messages_short() const override;
    std::unique_ptr<W_TList<Qx_Message>> attached_to_messages() const override;
    // Removes this item's link from user (each leaf class knows which list holds it).
    virtual void detach_from_user(Qx_Component* user) = 0;

    // Position + 1 when already present; else the slot taken. Marks nothing.
    int add_user(std::uint32_t component_id);
    void remove_user(std::uint32_t component_id);
    const Id_Array& user_ids() const { return user_ids_; }
    // A new owning list of the users that load, in user order.
    std::unique_ptr<Qx_List> users() const;

private:
    struct Fixed_Fields;

    std::size_t user_count_offset() const;
    std::unique_ptr<W_TList<Qx_Message>> usage_messages(bool spare) const;

    Id_Array user_ids_{5, 10, 0};
};
