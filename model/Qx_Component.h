#pragma once

#include "model/Qx_Component_Visitor.h"
#include "model/Qx_Ref.h"
#include "model/Qx_Status.h"
#include "model/Qx_Time_Stamp.h"

#include <cstddef>
#include <cstdint>
#include <new>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class Database_Interface;
class Qx_Component;
class Qx_Glossary;
class Qx_Project;
struct Qx_Record_Layout;

// The created and modified stamps and the id of every component and of the project, and the
// mark that flags a component for the next save.
class Qx_Mixin {
public:
    Qx_Mixin() = default;
    explicit Qx_Mixin(std::uint32_t id) : id_(id) {}

    std::uint32_t id() const { return id_; }
    void set_id(std::uint32_t id) { id_ = id; }

    const Qx_Time_Stamp& created() const { return created_; }
    const Qx_Time_Stamp& modified_stamp() const { return modified_; }
    void set_created(const Qx_Time_Stamp& stamp) { created_ = stamp; }
    void set_modified_stamp(const Qx_Time_Stamp& stamp) { modified_ = stamp; }
    void stamp_modified_now() { modified_.set_now(); }

protected:
    void stamp_both_now() {
        created_.set_now();
        modified_ = created_;
    }
    // Stamps component modified now and flags it and its project for the next save. Reached
    // by the project and its components only, and through the project by its edit scope
    // (model/Qx_Edit_Scope.h), which marks what a user's edit touched; an importer marks what
    // it builds with Qx_Component::mark_imported.
    static void mark_modified(Qx_Component* component);

private:
    Qx_Time_Stamp created_;
    Qx_Time_Stamp modified_;
    std::uint32_t id_ = 0;
};

// What the project's cache decides by: how many holders a component has, whether it has
// changes not yet written and whether its record was deleted.
class Qx_Ref_Count_Mixin {
public:
    int reference_count() const { return reference_count_; }
    void add_reference() { ++reference_count_; }
    // Answers the count left.
    int drop_reference() { return --reference_count_; }

    bool is_modified() const { return modified_ != 0; }
    void set_modified_flag(bool on) { modified_ = on ? 1 : 0; }
    bool is_deleted() const { return deleted_ != 0; }
    void set_deleted_flag() { deleted_ = 1; }
    // Puts both flags back as an edit that is undone found them (Qx_Edit_Scope).
    void restore_flags(bool modified, bool deleted) {
        modified_ = modified ? 1 : 0;
        deleted_ = deleted ? 1 : 0;
    }

private:
    std::int32_t reference_count_ = 0;
    std::int32_t modified_ = 0;
    std::int32_t deleted_ = 0;
};

// The base of every model element. A component belongs to the cache of the project that made
// it; only the project destroys it, when its last reference is released (Qx_Project).
//
// Record protocol: a record is the fixed part (fixed_record_size bytes, starting with the
// 63-byte common part below) followed by the variable part (variable_part_size bytes). Each
// class lists its own fixed fields after its base's in one layout (Qx_Record_Layout.h), and
// writes its variable part after its base's.
//   0   u32  id (the record store's key)
//   4   51   class name, NUL-terminated
//   55  u32  major format number of the project
//   59  u32  minor format number of the project
class Qx_Component : public Qx_Mixin, public Qx_Ref_Count_Mixin {
public:
    static constexpr std::string_view type_name = "Qx_Component";
    static constexpr std::size_t common_part_size = 63;
    static constexpr std::size_t class_name_offset = 4;
    static constexpr std::size_t major_offset = 55;
    static constexpr std::size_t minor_offset = 59;

    Qx_Component(Qx_Project* project, std::uint32_t id);
    Qx_Component(const Qx_Component&) = delete;
    Qx_Component& operator=(const Qx_Component&) = delete;
    virtual ~Qx_Component();

    // Components live in memory of their own (model/Qx_Component_Memory.h): a walk that reads
    // a large model and lets it go again lays them out in the order it reads them.
    static void* operator new(std::size_t size);
    static void* operator new(std::size_t size, const std::nothrow_t&) noexcept;
    static void operator delete(void* block) noexcept;
    static void operator delete(void* block, const std::nothrow_t&) noexcept;

    Qx_Project* project() const { return project_; }

    virtual std::string name_text() const = 0;
    virtual std::string kind_text() const = 0;
    // A second text no class gives a meaning to; empty.
    virtual std::string spare_text() const;
    virtual std::string_view class_name() const;
    virtual bool is_a(std::string_view name) const;
    // Calls the visit of the component's own class (Qx_Component_Visitor.h).
    virtual void accept(Qx_Component_Visitor& visitor) { visitor.visit(*this); }
    // The part of this component that answers to name (the component itself, or a mixin it
    // carries), or null. The caller casts to the class it named.
    virtual void* as_class(std::string_view name);
    // Note 'Budget'
    virtual std::string kind_and_name() const;
    virtual std::string spare_text_and_name() const;

    // Deletes the component's record; record_mismatch for id 0; a missing record counts as
    // deleted.
    // Subclasses then let go of what hangs on the component.
    virtual Qx_Status delete_record(Database_Interface& store, int handle);
    // no_error, wrong_version (format numbers) or record_mismatch (another class, or too short
    // to hold the common part).
    virtual Qx_Status check_record_header(std::span<const std::uint8_t> record) const;
    // The same check of a record read as one of class_name in project, without a component.
    static Qx_Status check_header(std::span<const std::uint8_t> record, std::string_view class_name,
                                  const Qx_Project& project);
    // Reads the variable part that starts at position; answers the position after it, or -1
    // when the record does not hold what the fixed part announced.
    [[nodiscard]] virtual long read_variable_part(std::span<const std::uint8_t> record,
                                                  std::size_t position);
    virtual std::size_t write_variable_part(std::span<std::uint8_t> record,
                                            std::size_t position) const;
    virtual std::size_t variable_part_size() const;
    // Empties the id arrays before a read.
    virtual void clear_relations();
    // The fields of the fixed part (Qx_Record_Layout.h): each class with fields of its own
    // answers its layout, which names its base's.
    virtual const Qx_Record_Layout& fixed_part_layout() const;
    // The common part's layout, the base of every other.
    static const Qx_Record_Layout fixed_part;

    std::size_t fixed_record_size() const;
    void write_fixed_part(std::span<std::uint8_t> record) const;
    // Fills the fixed fields from a record at least fixed_record_size long, then calls
    // fixed_part_read; answers no_error, or record_mismatch for a record too short or a text
    // without its NUL, in which case nothing is set.
    Qx_Status read_fixed_part(std::span<const std::uint8_t> record);
    // What a class resets once its fixed fields are read (state that lives only in memory).
    virtual void fixed_part_read();

    // Writes the record (the modified stamp first becomes now), made in buffer (whose storage a
    // caller saving record after record keeps); the record store's status, or out_of_memory
    // when the buffer cannot be had. Called by Qx_Project::save_component only.
    Qx_Status save_record(Database_Interface& store, int handle, std::vector<std::uint8_t>& buffer);
    // The record as save_record would write it, stamps as they stand; empty when the buffer
    // cannot be had.
    std::vector<std::uint8_t> record_bytes() const;
    // The same into buffer, whose storage is kept; false, buffer empty, when the room cannot
    // be had.
    [[nodiscard]] bool fill_record(std::vector<std::uint8_t>& buffer) const;
    // Empties the relations, then fills the component from its record; record_mismatch for id
    // 0 or a record that does not hold up, wrong_version for other format numbers, else the
    // record store's status.
    // Called by Qx_Project::read_component only.
    Qx_Status load_record(Database_Interface& store, int handle);
    // As load_record, reading the record into buffer (whose storage a caller reading record
    // after record keeps).
    Qx_Status load_record(Database_Interface& store, int handle, std::vector<std::uint8_t>& buffer);
    // Fills the component from record bytes already in hand (the second half of load_record).
    Qx_Status read_record_bytes(std::span<const std::uint8_t> record);

    // Glossary-id fields: each answers the glossary with one reference, or null.
    Qx_Ref<Qx_Glossary> find_glossary(const std::uint32_t& field) const;
    // Makes the glossary when field is 0, stores its id and marks this component modified.
    Qx_Ref<Qx_Glossary> obtain_glossary(std::uint32_t& field);
    // Deletes the glossary of field and sets field to 0; nothing when it does not load.
    void delete_glossary(std::uint32_t& field);

    // An importer's mark on a component it has made or filled from its input, once its fields
    // are set: stamped modified now, flagged with the project for the next write (under a
    // build hold, when the hold closes). Not an edit: no edit scope or observer hears of it.
    void mark_imported();

private:
    struct Fixed_Fields;

    Qx_Project* project_;
};
