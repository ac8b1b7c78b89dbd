#pragma once

#include "model/Qx_Component.h"
#include "model/Qx_List.h"
#include "model/Qx_Ref.h"
#include "model/W_TArray.h"
#include "model/W_TList.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

class Qx_Pool_Item;

// The project's list of the items of one kind, by id in the order added. Pools are owned by
// the project (not cached) and written with the header at every save. Record: the common
// part, u32 count at 63, then the item ids.
class Qx_Pool : public Qx_Component {
public:
    static constexpr std::string_view type_name = "Qx_Pool";
    static constexpr std::size_t count_offset = 63;
    static constexpr std::size_t pool_fixed_size = 67;
    static constexpr int initial_capacity = 100;
    static constexpr int grow_step = 500;

    Qx_Pool(Qx_Project* project, std::uint32_t id);
    ~Qx_Pool() override;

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

    // The item of id / a new item, with one reference for the caller.
    virtual Qx_Ref<Qx_Pool_Item> load_item(std::uint32_t id) = 0;
    virtual Qx_Ref<Qx_Pool_Item> create_item(const char* name) = 0;

    void add_item(const Qx_Component& item);
    void remove_item(const Qx_Component& item);
    bool contains(std::uint32_t id) const { return id != 0 && ids_.index_of(id, true) >= 0; }
    // Null for an empty slot or an index past the capacity.
    Qx_Ref<Qx_Pool_Item> load_item_at(int index);
    // Deletes every item whose mark is set, stopping at the first failure; answers it.
    Qx_Status delete_flagged_items();
    // The items in pool order, or sorted by compare (names, ignoring case, when null).
    std::unique_ptr<Qx_TList<Qx_Pool_Item>> make_item_list(bool sorted, Qx_Compare compare);
    std::unique_ptr<W_TList<Qx_Name_XRef>> make_name_xref_list(bool sorted);

    const Id_Array& ids() const { return ids_; }

private:
    struct Fixed_Fields;

    Id_Array ids_{initial_capacity, grow_step, 0};
};

// The five generic pools; the note pool goes through the project's virtual note operations.
class Qx_Property_Pool : public Qx_Pool {
public:
    static constexpr std::string_view type_name = "Qx_Property_Pool";

    using Qx_Pool::Qx_Pool;
    ~Qx_Property_Pool() override;

    std::string_view class_name() const override;
    void accept(Qx_Component_Visitor& visitor) override { visitor.visit(*this); }
    bool is_a(std::string_view name) const override;
    Qx_Ref<Qx_Pool_Item> load_item(std::uint32_t id) override;
    Qx_Ref<Qx_Pool_Item> create_item(const char* name) override;
};

class Qx_Constraint_Pool : public Qx_Pool {
public:
    static constexpr std::string_view type_name = "Qx_Constraint_Pool";

    using Qx_Pool::Qx_Pool;
    ~Qx_Constraint_Pool() override;

    std::string_view class_name() const override;
    void accept(Qx_Component_Visitor& visitor) override { visitor.visit(*this); }
    bool is_a(std::string_view name) const override;
    Qx_Ref<Qx_Pool_Item> load_item(std::uint32_t id) override;
    Qx_Ref<Qx_Pool_Item> create_item(const char* name) override;
};

class Qx_Source_Pool : public Qx_Pool {
public:
    static constexpr std::string_view type_name = "Qx_Source_Pool";

    using Qx_Pool::Qx_Pool;
    ~Qx_Source_Pool() override;

    std::string_view class_name() const override;
    void accept(Qx_Component_Visitor& visitor) override { visitor.visit(*this); }
    bool is_a(std::string_view name) const override;
    Qx_Ref<Qx_Pool_Item> load_item(std::uint32_t id) override;
    Qx_Ref<Qx_Pool_Item> create_item(const char* name) override;
};

class Qx_Note_Pool : public Qx_Pool {
public:
    static constexpr std::string_view type_name = "Qx_Note_Pool";

    using Qx_Pool::Qx_Pool;
    ~Qx_Note_Pool() override;

    std::string_view class_name() const override;
    void accept(Qx_Component_Visitor& visitor) override { visitor.visit(*this); }
    bool is_a(std::string_view name) const override;
    Qx_Ref<Qx_Pool_Item> load_item(std::uint32_t id) override;
    Qx_Ref<Qx_Pool_Item> create_item(const char* name) override;
};

class Qx_Unknown_Pool : public Qx_Pool {
public:
    static constexpr std::string_view type_name = "Qx_Unknown_Pool";

    using Qx_Pool::Qx_Pool;
    ~Qx_Unknown_Pool() override;

    std::string_view class_name() const override;
    void accept(Qx_Component_Visitor& visitor) override { visitor.visit(*this); }
    bool is_a(std::string_view name) const override;
    Qx_Ref<Qx_Pool_Item> load_item(std::uint32_t id) override;
    Qx_Ref<Qx_Pool_Item> create_item(const char* name) override;
};
