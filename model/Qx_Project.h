#pragma once

#include "model/Database_Interface.h"
#include "model/Qx_Component.h"
#include "model/Qx_Hash_Table.h"
#include "model/Qx_Info_Component.h"
#include "model/Qx_Ref.h"
#include "model/Qx_Status.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class Qx_Constraint;
class Qx_Constraint_Pool;
class Qx_Edit_Observer;
class Qx_Edit_Scope;
class Qx_Glossary;
class Qx_Hex_Record;
class Qx_Load_Hold;
class Qx_Note;
class Qx_Note_Pool;
class Qx_Pool;
class Qx_Pool_Item;
class Qx_Property;
class Qx_Property_Pool;
class Qx_Property_Use;
class Qx_Simple_Pool_Item;
class Qx_Source;
class Qx_Source_Pool;
class Qx_Unknown;
class Qx_Unknown_Pool;

// The open project: its record store, pools, id lists and the cache of loaded components.
//
// Every load and create answers the component with one reference added (or null, the reason
// left in status()); the caller gives it back through Qx_Ref, which alone reaches the release.
// The last release writes a modified component that is not deleted and destroys it; when
// that write fails the component stays cached without a holder until a save writes it.
// Operations answer a Qx_Status and keep the last one in status(); nothing here shows a
// message.
//
// The header is record 1 in one of two layouts (max_name_length 255: long, else short):
//   long:  name 63/256, second 319/51, creator 370/51, used-at 421/51, created 472,
//          modified 496, pool ids 520..536, glossaries 540, prop uses 544, project props 548,
//          description 552, last id 556; 560 bytes
//   short: name 63/51, second 114/51, creator 165/51, used-at 216/51, created 267,
//          modified 291, pool ids 315..331, glossaries 335, prop uses 339, project props 343,
//          description 347, last id 351; 355 bytes
// Pool ids are in the order property, constraint, note, source, unknown. Both layouts start
// with the common part (id 1, class name, major, minor; the base writes 0 as the numbers).
class Qx_Project : public Qx_Mixin, public Qx_Name_Mixin {
    friend class Qx_Ref_Release;
    // A closing edit marks what it touched; an undone one leaves the status at the delete
    // that was refused.
    friend class Qx_Edit_Scope;

public:
    static constexpr std::string_view type_name = "Qx_Project";
    static constexpr std::uint32_t project_id = 1;
    static constexpr int cache_buckets = 256;
    // The ids the cache finds by one array load however few components are loaded at once:
    // the project's ids up to its last one, but no further than this (16 MB of the array at
    // most, so that the last id of a damaged header costs no more).
    static constexpr std::uint32_t cache_id_reach = std::uint32_t{1} << 21;
    static constexpr std::size_t prefetch_line = 64;
    static constexpr int long_name_limit = 255;
    static constexpr int short_name_limit = 50;
    static constexpr std::size_t long_header_size = 560;
    static constexpr std::size_t short_header_size = 355;
    static constexpr Db_File_Spec file_spec{63, 1};

    // Takes the record store and opens an empty working database in a fresh temporary file;
    // out_status (also status()) is its status, or out_of_memory when something could not be
    // made.
    Qx_Project(std::unique_ptr<Database_Interface> store, Qx_Status& out_status);
    Qx_Project(const Qx_Project&) = delete;
    Qx_Project& operator=(const Qx_Project&) = delete;
    // Every holder must have released its components: the close check is run with the ids of
    // those still referenced (without one a debug build asserts). Components whose last write
    // failed are dropped unwritten.
    ~Qx_Project() override;

    // Run by a closing project with the ids of its components still referenced, when any are:
    // a test program sets one that fails the running test. Null: none is run.
    using Close_Check = void (*)(const std::vector<std::uint32_t>& referenced_ids);
    static void set_close_check(Close_Check check);

    // --- loading
    virtual Qx_Ref<Qx_Component> load_component(std::uint32_t id);
    Qx_Ref<Qx_Note> load_note(std::uint32_t id);
    Qx_Ref<Qx_Property> load_property(std::uint32_t id);
    Qx_Ref<Qx_Constraint> load_constraint(std::uint32_t id);
    Qx_Ref<Qx_Source> load_source(std::uint32_t id);
    Qx_Ref<Qx_Unknown> load_unknown(std::uint32_t id);
    Qx_Ref<Qx_Property_Use> load_property_use(std::uint32_t id);
    // Null for id 0 without touching the status.
    Qx_Ref<Qx_Glossary> load_glossary(std::uint32_t id);
    Qx_Ref<Qx_Simple_Pool_Item> load_simple_pool_item(std::uint32_t id);
    // The cached component of id with one more reference; null when not cached, or with
    // status record_mismatch when it is not a class_name or is deleted.
    Qx_Ref<Qx_Component> find_cached_component(std::uint32_t id, std::string_view class_name);
    // Reads a new component from the file and caches it with one reference; null (the
    // component destroyed) when the read fails.
    Qx_Ref<Qx_Component> read_into_cache(std::unique_ptr<Qx_Component> component);
    // A component just made, as its record would read back: under a build hold
    // (model/Qx_Load_Hold.h) it is cached without a record, with one reference, and the hold
    // keeps it; else its record is written and the component read back from it
    // (read_into_cache). Null, the component destroyed, when either fails.
    Qx_Ref<Qx_Component> cache_new_component(std::unique_ptr<Qx_Component> component);
    Qx_Ref<Qx_Glossary> load_description();
    Qx_Ref<Qx_Glossary> get_or_create_description();
    std::unique_ptr<Qx_TList<Qx_Property_Use>> make_project_property_list();
    // The project's own use of exactly that name (case counts); null for an empty name.
    Qx_Ref<Qx_Property_Use> find_project_use(std::string_view name);
    // As find_project_use; a new project-level use when none matches.
    Qx_Ref<Qx_Property_Use> find_or_add_project_use(std::string_view name);
    // The project's own attachments, as Qx_Property_Mixin::attachment_lines does for a
    // component (model/Qx_Attachment_Lines.cpp).
    std::unique_ptr<W_TList<std::string>> attachment_lines(bool create = true);
    void set_attachment_lines(const W_TList<std::string>& lines);

    // --- creating: each takes the next id, even when the object cannot be made
    Qx_Ref<Qx_Property> create_property(const char* name);
    Qx_Ref<Qx_Constraint> create_constraint(const char* name);
    Qx_Ref<Qx_Source> create_source(const char* name);
    Qx_Ref<Qx_Note> create_note(const char* name);
    Qx_Ref<Qx_Unknown> create_unknown(const char* name);
    // Lists a new item in pool, caches it with one reference and gives it its texts.
    Qx_Ref<Qx_Pool_Item> register_pool_item(std::unique_ptr<Qx_Pool_Item> item, const char* name,
                                            Qx_Pool& pool);
    Qx_Ref<Qx_Property_Use> create_property_use(const char* name);
    Qx_Ref<Qx_Property_Use> create_property_use_for(Qx_Property_Mixin& mixin, const char* name,
                                                    Qx_Property* property);
    Qx_Ref<Qx_Glossary> create_glossary();
    std::unique_ptr<Qx_Hex_Record> new_hex_record(std::string_view name, int capacity, int growth);
    std::uint32_t next_id() {
        ++last_id_;
        expect_ids_through(last_id_);
        return last_id_;
    }

    // --- changing (the modified mark: Qx_Mixin::mark_modified)
    Qx_Status save_component(Qx_Component* component);
    Qx_Status read_component(Qx_Component* component);
    // Reads the record of id without making a component: a record whose header is that of a
    // class_name is handed to peek, which answers whether the rest of it holds up as that
    // class's. Answers as read_component would for a component of that class (no_error,
    // record_mismatch, wrong_version or the record store's status) and sets the status alike.
    // The record lies in the project's buffer: peek reads nothing from the project.
    template <class Peek>
    Qx_Status peek_record(std::uint32_t id, std::string_view class_name, Peek&& peek) {
        std::span<const std::uint8_t> record;
        Qx_Status status = read_record_of(id, class_name, record);
        if (status == Qx_Status::no_error && !peek(record)) {
            status = Qx_Status::record_mismatch;
            status_ = status;
        }
        return status;
    }
    virtual Qx_Status delete_component(Qx_Component* component);
    virtual Qx_Status delete_flagged_pool_items();
    Qx_Status delete_flagged_items(Qx_Pool& pool);

    // --- format
    virtual int major_version() const = 0;
    virtual int minor_version() const = 0;
    virtual std::string_view class_name() const;
    virtual bool is_a(std::string_view name) const;

    // --- texts
    void set_name(const char* text) override;
    void set_label(const char* text) override { set_second_text(text); }
    virtual void set_second_text(const char* text);
    void set_creator(const char* text) override;
    void set_used_at(const char* text);
    const std::string& used_at() const { return used_at_; }

    // --- files
    // not_project_file for a missing or empty file, or one whose header is unreadable or of
    // another class; wrong_version for other format numbers. On failure an empty working
    // database is open again.
    Qx_Status open_file(std::string_view path);
    // Writes every modified component, the header, pools and id lists into the working data,
    // then has the derived project put it at path. The first failing write is answered and the
    // file at path is then left as it was.
    Qx_Status save_file(std::string_view path, bool make_backup);
    // Writes what save_file writes into the working data and has the store make it part of the
    // working copy's file, which then holds a whole project should the program be killed; the
    // file at path is not touched and the project stays modified.
    Qx_Status keep_work();
    virtual void close_working_database();

    // --- state
    Qx_Status status() const { return status_; }
    bool is_project_modified() const { return modified_ != 0; }
    void set_project_modified() { modified_ = 1; }
    // Puts the mark back as a job that must not change it found it.
    void set_project_modified(bool modified) { modified_ = modified ? 1 : 0; }
    bool text_only() const { return text_only_ != 0; }
    std::uint32_t last_id() const { return last_id_; }
    std::uint32_t description_id() const { return description_id_; }
    int max_name_length() const { return max_name_length_; }
    int file_handle() const { return file_handle_; }
    Database_Interface& store() const { return *store_; }
    const std::string& working_file_name() const { return working_file_name_; }
    int cached_count() const;
    // The ids of the cached components that some holder still references, in id order.
    std::vector<std::uint32_t> referenced_ids() const;
    Qx_Component* cached(std::uint32_t id) const { return cache_.find(id); }
    // A hint for a walk over many components: asks for the first two cache lines of the cached
    // component of id, a few steps before it is loaded, so that its memory is on its way while
    // the one before is read. Changes nothing; no-op for an id not cached.
    void prefetch_cached(std::uint32_t id) const {
        if (const Qx_Component* component = cache_.find(id)) {
            __builtin_prefetch(component);
            __builtin_prefetch(reinterpret_cast<const char*>(component) + prefetch_line);
        }
    }
    // Every cached component, in no particular order.
    std::vector<Qx_Component*> cached_components() const;
    // The components the project owns outside the cache (its pools and id lists), appended
    // to out; an edit that is undone puts them back from their records
    // (model/Qx_Edit_Scope.h), and then calls owned_components_restored.
    virtual void owned_components(std::vector<Qx_Component*>& out) const;
    virtual void owned_components_restored() {}
    // The project's own fields an edit may change (its texts, stamps and description, and a
    // derived project's number counters), which an undone edit puts back as they were. The id
    // counter is not among them: no id is handed out twice.
    struct Own_Fields {
        std::string name;
        std::string label;
        std::string creator;
        std::string used_at;
        Qx_Time_Stamp created;
        Qx_Time_Stamp modified;
        std::uint32_t description_id = 0;
        std::vector<std::int32_t> counters;
    };
    virtual Own_Fields own_fields() const;
    virtual void restore_own_fields(const Own_Fields& fields);
    // The innermost open hold on what is read (model/Qx_Load_Hold.h), or null; only the hold
    // sets it.
    Qx_Load_Hold* load_hold() const { return load_hold_; }
    void set_load_hold(Qx_Load_Hold* hold) { load_hold_ = hold; }
    // The storage of the list of held components that the last hold closed left, empty, for
    // the next one: a walk over a large model grows it to a hundred thousand entries, and the
    // next walk need not grow it and fault its pages in again. Only the hold takes and gives
    // it.
    std::vector<Qx_Component*>& spare_hold_list() { return spare_hold_list_; }
    // The innermost open edit scope (model/Qx_Edit_Scope.h), or null; only the scope sets it.
    Qx_Edit_Scope* edit_scope() const { return edit_scope_; }
    void set_edit_scope(Qx_Edit_Scope* scope) { edit_scope_ = scope; }
    // Hears of every finished edit (the frame that shows this project); null: nobody. Not
    // owned: whoever registers takes itself off before it goes.
    Qx_Edit_Observer* edit_observer() const { return edit_observer_; }
    void set_edit_observer(Qx_Edit_Observer* observer) { edit_observer_ = observer; }

    Qx_Property_Pool& property_pool() const { return *property_pool_; }
    Qx_Constraint_Pool& constraint_pool() const { return *constraint_pool_; }
    Qx_Source_Pool& source_pool() const { return *source_pool_; }
    Qx_Note_Pool& note_pool() const { return *note_pool_; }
    Qx_Unknown_Pool& unknown_pool() const { return *unknown_pool_; }
    Qx_Hex_Record& glossaries_record() const { return *glossaries_; }
    Qx_Hex_Record& property_uses_record() const { return *property_uses_; }
    Qx_Hex_Record& project_properties_record() const { return *project_properties_; }

protected:
    virtual Qx_Status open_database_file(std::string_view path) = 0;
    virtual Qx_Status save_database_file(std::string_view path, bool make_backup) = 0;
    virtual std::size_t header_record_size() const = 0;
    // Fill the project from the header; record_mismatch for a field that does not hold up.
    virtual Qx_Status read_header_long(std::span<const std::uint8_t> header);
    virtual Qx_Status read_header_short(std::span<const std::uint8_t> header);
    // Each answers no_error or the first failing read.
    virtual Qx_Status read_hex_records();
    virtual Qx_Status read_pools();
    virtual void write_header_long(std::span<std::uint8_t> header) const;
    virtual void write_header_short(std::span<std::uint8_t> header) const;
    // Each answers no_error or the first failing write.
    virtual Qx_Status save_hex_records();
    virtual Qx_Status save_pools();

    Qx_Status check_header(std::span<const std::uint8_t> header);
    Qx_Status write_header_record();
    // The header, the pools and the id lists.
    Qx_Status write_project_records();
    // Answers no_error or the first failing write.
    Qx_Status save_modified_components();
    void set_status(Qx_Status status) { status_ = status; }
    void set_max_name_length(int limit) { max_name_length_ = limit; }
    void set_file_handle(int handle) { file_handle_ = handle; }
    Qx_Status open_working_database();
    // Notes of the project's own note class; a subclass with its own class answers those.
    virtual Qx_Ref<Qx_Note> load_note_of_kind(std::uint32_t id);
    virtual Qx_Ref<Qx_Note> create_note_of_kind(const char* name);

private:
    // The record of id with the header of a class_name, in record_buffer_ (peek_record).
    Qx_Status read_record_of(std::uint32_t id, std::string_view class_name,
                             std::span<const std::uint8_t>& record);
    // Gives back one reference (a Qx_Ref's); the last one writes a modified component that is
    // not deleted and destroys it.
    void release_component(Qx_Component* component);
    template <class T> Qx_Ref<T> load_typed(std::uint32_t id);
    template <class T> Qx_Ref<T> create_item(const char* name, Qx_Pool& pool);
    Qx_Ref<Qx_Property_Use> cache_new_use(std::unique_ptr<Qx_Property_Use> use);
    Qx_Status read_header_fields(std::span<const std::uint8_t> header, bool long_layout);
    void write_header_fields(std::span<std::uint8_t> header, bool long_layout) const;
    void expect_ids_through(std::uint32_t id) {
        cache_.expect_ids_below(std::min(id, cache_id_reach - 1) + 1);
    }

    std::unique_ptr<Database_Interface> store_;
    std::int32_t modified_ = 0;
    std::uint32_t description_id_ = 0;
    std::string used_at_;
    Qx_Status status_ = Qx_Status::no_error;
    std::uint8_t text_only_ = 0;
    std::uint32_t last_id_ = project_id;
    std::unique_ptr<Qx_Property_Pool> property_pool_;
    std::unique_ptr<Qx_Constraint_Pool> constraint_pool_;
    std::unique_ptr<Qx_Source_Pool> source_pool_;
    std::unique_ptr<Qx_Note_Pool> note_pool_;
    std::unique_ptr<Qx_Unknown_Pool> unknown_pool_;
    std::unique_ptr<Qx_Hex_Record> project_properties_;
    std::unique_ptr<Qx_Hex_Record> property_uses_;
    std::unique_ptr<Qx_Hex_Record> glossaries_;
    Qx_Hash_Table cache_{cache_buckets};
    Qx_Load_Hold* load_hold_ = nullptr;
    std::vector<Qx_Component*> spare_hold_list_;
    Qx_Edit_Scope* edit_scope_ = nullptr;
    Qx_Edit_Observer* edit_observer_ = nullptr;
    std::string working_file_name_;
    int file_handle_ = 0;
    int max_name_length_ = long_name_limit;
    // The bytes of the record read last, kept so that reading the next one reuses the storage.
    std::vector<std::uint8_t> record_buffer_;
    // The same for the record saved last (apart, as a read's record may still be looked at).
    std::vector<std::uint8_t> save_buffer_;
};
