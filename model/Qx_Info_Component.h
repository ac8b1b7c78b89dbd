#pragma once

#include "model/Qx_Component.h"
#include "model/Qx_Property_Mixin.h"
#include "model/Qx_Ref.h"
#include "model/W_TArray.h"

#include <cstdint>
#include <memory>
#include <string>

class Qx_Note;
class Qx_Simple_Pool_Item;
class Qx_Source;
template <class T> class Qx_TList;

// A name, a label (the project's second text) and a creator. The mixin's own assign_* setters
// only store the text; the virtual setters are routed by the carrying class to its own, which
// also mark it modified.
class Qx_Name_Mixin {
public:
    Qx_Name_Mixin() = default;
    Qx_Name_Mixin(const Qx_Name_Mixin&) = delete;
    Qx_Name_Mixin& operator=(const Qx_Name_Mixin&) = delete;
    virtual ~Qx_Name_Mixin() = default;

    // A null text leaves the field as it is; for the creator an empty text does too.
    virtual void set_name(const char* text) { assign_name(text); }
    virtual void set_label(const char* text) { assign_label(text); }
    virtual void set_creator(const char* text) { assign_creator(text); }

    const std::string& name() const { return name_; }
    const std::string& label() const { return label_; }
    const std::string& creator() const { return creator_; }

    void assign_name(const char* text);
    void assign_label(const char* text);
    void assign_creator(const char* text);
    // Puts the three texts back as they were kept, an empty creator too (an undone edit).
    void put_back_texts(std::string name, std::string label, std::string creator);

private:
    std::string name_;
    std::string label_;
    std::string creator_;
};

// A component that carries a description glossary, notes, sources and property uses, and
// keeps its stamps in its record. Record, after the common part:
//   63  24  created stamp          111 u32 mark               123 u32 number of source ids
//   87  24  modified stamp         115 u32 description id     127 u32 number of use ids
//                                  119 u32 number of note ids
// fixed part 131 bytes; variable part: note ids, source ids, property-use ids.
class Qx_Info_Component : public Qx_Component, public Qx_Property_Mixin {
public:
    static constexpr std::string_view type_name = "Qx_Info_Component";
    static constexpr std::size_t info_fixed_size = 131;

    Qx_Info_Component(Qx_Project* project, std::uint32_t id);
    ~Qx_Info_Component() override;

    std::string_view class_name() const override;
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

    // The property part's attachments; creating the record unless told not to.
    std::unique_ptr<W_TList<std::string>> attachment_lines(bool create = true);

    // The description glossary with one reference; description makes it when missing.
    virtual Qx_Ref<Qx_Glossary> description();
    virtual Qx_Ref<Qx_Glossary> find_description() const;

    std::int32_t mark() const { return mark_; }
    void set_mark(std::int32_t mark) { mark_ = mark; }
    std::uint32_t description_id() const { return description_id_; }
    const Id_Array& note_ids() const { return note_ids_; }
    const Id_Array& source_ids() const { return source_ids_; }

    // 0 when attached now; position + 1 when it already was. Both sides are marked modified.
    int add_note(Qx_Note* note);
    int remove_note(Qx_Note* note);
    int add_source(Qx_Source* source);
    int remove_source(Qx_Source* source);
    // New owning lists of the notes and sources that load, in attachment order.
    std::unique_ptr<Qx_TList<Qx_Note>> notes() const;
    std::unique_ptr<Qx_TList<Qx_Source>> sources() const;
    // Takes over the other's notes, sources, description text and property uses.
    void merge_info_from(Qx_Info_Component& other);
    // Leaves the user ids of every item listed in ids, then empties ids.
    void detach_from_items(Id_Array& ids);

private:
    struct Fixed_Fields;

    int attach_item(Id_Array& ids, Qx_Simple_Pool_Item* item);
    int detach_item(Id_Array& ids, Qx_Simple_Pool_Item* item);

    std::int32_t mark_ = 0;
    std::uint32_t description_id_ = 0;
    Id_Array note_ids_{5, 5, 0};
    Id_Array source_ids_{5, 5, 0};
};

// An information component with a name, a label and a creator. The texts follow the fixed
// part of the information component; their widths follow the project's name limit:
//   name 131/51, label 182/51, creator 233/51, fixed part 284   (limit 50)
//   name 131/256, label 387/51, creator 438/51, fixed part 489 (limit 255)
class Qx_Named_Component : public Qx_Info_Component, public Qx_Name_Mixin {
public:
    static constexpr std::string_view type_name = "Qx_Named_Component";
    static constexpr std::size_t short_fixed_size = 284;
    static constexpr std::size_t long_fixed_size = 489;

    Qx_Named_Component(Qx_Project* project, std::uint32_t id);
    ~Qx_Named_Component() override;

    std::string name_text() const override;
    std::string_view class_name() const override;
    void accept(Qx_Component_Visitor& visitor) override { visitor.visit(*this); }
    bool is_a(std::string_view name) const override;
    const Qx_Record_Layout& fixed_part_layout() const override;
    // The layouts of the project name limits 50 and 255.
    static const Qx_Record_Layout short_fixed_part;
    static const Qx_Record_Layout long_fixed_part;

    // The mixin's setter, then the component is marked modified (even when nothing changed).
    void set_name(const char* text) override;
    void set_label(const char* text) override;
    void set_creator(const char* text) override;
    // The three texts without marking.
    void set_texts(const char* name, const char* label, const char* creator);

protected:
    bool long_layout() const;

private:
    struct Fixed_Fields;
};
