/*
 * Carries a component between memory and its record, and holds what model elements share:
 * allocation, the modified mark and the glossary-id fields. Saving stamps the component, sizes a
 * zeroed buffer, writes the fixed part from the class's layout and then the variable part. Loading
 * runs the other way and checks the header before it sets a field, since the later steps rely on
 * the class and format being right. Subclasses join in through the virtual layout and
 * variable-part methods, so the save and load steps themselves are written once, here.
 */
#include "model/Qx_Component.h"

#include "model/Database_Interface.h"
#include "model/Qx_Component_Memory.h"
#include "model/Qx_Glossary.h"
#include "model/Qx_Project.h"
#include "model/Qx_Record_Fields.h"
#include "model/Qx_Record_Layout.h"
#include "model/Qx_Ref.h"
#include "model/Qx_Status.h"

#include <cstring>
#include <new>
#include <vector>

Qx_Component::Qx_Component(Qx_Project* project, std::uint32_t id)
    : Qx_Mixin(id), project_(project) {
    stamp_both_now();
}

Qx_Component::~Qx_Component() = default;

void* Qx_Component::operator new(std::size_t size) {
    void* block = qx_component_memory::take(size);
    // The throwing form of operator new may not return null, so a failed take becomes bad_alloc;
    // the nothrow form below passes the null on.
    if (block == nullptr) {
        throw std::bad_alloc();
    }
    return block;
}

void* Qx_Component::operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return qx_component_memory::take(size);
}

void Qx_Component::operator delete(void* block) noexcept {
    qx_component_memory::give_back(block);
}

// The language calls this form when a constructor throws inside new (std::nothrow), so the block
// goes back to the same memory it came from.
void Qx_Component::operator delete(void* block, const std::nothrow_t&) noexcept {
    qx_component_memory::give_back(block);
}

void Qx_Mixin::mark_modified(Qx_Component* component) {
    component->stamp_modified_now();
    component->project()->set_project_modified();
    component->set_modified_flag(true);
}

std::string Qx_Component::spare_text() const {
    return {};
}

std::string_view Qx_Component::class_name() const {
    return type_name;
}

bool Qx_Component::is_a(std::string_view name) const {
    return name == type_name;
}

// The result is the address of the Qx_Component itself. Cast it to that class and not straight to
// a base, whose address inside the object may differ.
void* Qx_Component::as_class(std::string_view name) {
    return name == type_name ? this : nullptr;
}

std::string Qx_Component::kind_and_name() const {
    return kind_text() + " '" + name_text() + "'";
}

std::string Qx_Component::spare_text_and_name() const {
    return spare_text() + " '" + name_text() + "'";
}

Qx_Status Qx_Component::delete_record(Database_Interface& store, int handle) {
    if (id() == 0) {
        return Qx_Status::record_mismatch;
    }
    const Qx_Status status = store.delete_record(handle, id());
    // A record or file that is already gone leaves nothing to delete, so deleting twice succeeds
    // both times. Other failures reach the caller.
    if (status == Qx_Status::file_not_found || status == Qx_Status::record_not_found) {
        return Qx_Status::no_error;
    }
    return status;
}

Qx_Status Qx_Component::check_record_header(std::span<const std::uint8_t> record) const {
    return check_header(record, class_name(), *project_);
}

Qx_Status Qx_Component::check_header(std::span<const std::uint8_t> record,
                                     std::string_view class_name, const Qx_Project& project) {
    std::uint32_t major = 0;
    std::uint32_t minor = 0;
    // The minor number ends at byte 63, the end of the common part, so reading it also shows that
    // the name field below lies inside the record.
    if (!qx_record::get_u32(record, major_offset, major) ||
        !qx_record::get_u32(record, minor_offset, minor)) {
        return Qx_Status::record_mismatch;
    }
    // The stored name is this class's when it holds the name's characters and a NUL right
    // after them; the name is shorter than the field, whose text must end inside it.
    const std::uint8_t* stored = record.data() + class_name_offset;
    // The length test comes first because it keeps the index inside the field. For "Qx_Component",
    // 12 characters, the NUL must stand at stored[12], byte 16 of the record; a longer stored name
    // fails there and a shorter one fails in memcmp.
    if (class_name.size() >= qx_record::short_text_width || stored[class_name.size()] != 0 ||
        std::memcmp(stored, class_name.data(), class_name.size()) != 0) {
        return Qx_Status::record_mismatch;
    }
    // The major numbers must be equal and the record's minor no lower than the project's: a
    // project at 5.3 takes records of 5.3 and 5.7 but answers wrong_version for 5.2 and 6.3.
    if (major != static_cast<std::uint32_t>(project.major_version()) ||
        static_cast<std::uint32_t>(project.minor_version()) > minor) {
        return Qx_Status::wrong_version;
    }
    return Qx_Status::no_error;
}

// The base has no variable part, so the position comes back unchanged and a subclass starts its
// own part right there.
long Qx_Component::read_variable_part(std::span<const std::uint8_t> /*record*/,
                                      std::size_t position) {
    return static_cast<long>(position);
}

std::size_t Qx_Component::write_variable_part(std::span<std::uint8_t> /*record*/,
                                              std::size_t position) const {
    return position;
}

std::size_t Qx_Component::variable_part_size() const {
    return 0;
}

void Qx_Component::clear_relations() {}

// The format numbers are taken from the project at the time of writing, so a component saved again
// carries the project's present numbers.
struct Qx_Component::Fixed_Fields {
    static std::uint32_t major(const Qx_Component& c) {
        return static_cast<std::uint32_t>(c.project_->major_version());
    }
    static std::uint32_t minor(const Qx_Component& c) {
        return static_cast<std::uint32_t>(c.project_->minor_version());
    }

    // Read back by check_record_header, so none has a setter.
    static constexpr Qx_Record_Field table[] = {
        qx_record::number<Qx_Component, &Qx_Component::id, nullptr>(0),
        qx_record::text<Qx_Component, &Qx_Component::class_name, nullptr>(
            class_name_offset, qx_record::short_text_width),
        qx_record::number<Qx_Component, &major, nullptr>(major_offset),
        qx_record::number<Qx_Component, &minor, nullptr>(minor_offset),
    };
    // Fields must follow each other without a gap: 0 + 4 = 4, 4 + 51 = 55, 55 + 4 = 59, 59 + 4 =
    // 63. A field added or widened here moves every subclass's fields and changes the record
    // format.
    static_assert(qx_record::packed(table, 0, common_part_size));
};

// constinit has the layout ready before any code runs, so layouts in other source files can point
// to it whatever order they are initialized in.
constinit const Qx_Record_Layout Qx_Component::fixed_part{nullptr, Fixed_Fields::table,
                                                          common_part_size};

const Qx_Record_Layout& Qx_Component::fixed_part_layout() const {
    return fixed_part;
}

std::size_t Qx_Component::fixed_record_size() const {
    return fixed_part_layout().end;
}

void Qx_Component::write_fixed_part(std::span<std::uint8_t> record) const {
    qx_record::write_layout(record, *this, fixed_part_layout());
}

Qx_Status Qx_Component::read_fixed_part(std::span<const std::uint8_t> record) {
    if (!qx_record::read_layout(record, *this, fixed_part_layout())) {
        return Qx_Status::record_mismatch;
    }
    // Runs only after a full read, so an override can count on the fixed fields being set.
    fixed_part_read();
    return Qx_Status::no_error;
}

void Qx_Component::fixed_part_read() {}

Qx_Status Qx_Component::save_record(Database_Interface& store, int handle,
                                    std::vector<std::uint8_t>& buffer) {
    // Must come before fill_record, so that a layout that stores the stamp writes the new time.
    stamp_modified_now();
    if (!fill_record(buffer)) {
        return Qx_Status::out_of_memory;
    }
    return store.write_record(handle, buffer, id());
}

std::vector<std::uint8_t> Qx_Component::record_bytes() const {
    std::vector<std::uint8_t> buffer;
    if (!fill_record(buffer)) {
        return {};
    }
    return buffer;
}

bool Qx_Component::fill_record(std::vector<std::uint8_t>& buffer) const {
    const std::size_t fixed = fixed_record_size();
    const std::size_t length = fixed + variable_part_size();
    try {
        // assign zeroes the whole length, so no bytes of the record made before in a reused buffer
        // stay in this one.
        buffer.assign(length, 0);
    } catch (const std::bad_alloc&) {
        buffer.clear();
        return false;
    }
    const std::span<std::uint8_t> record(buffer);
    write_fixed_part(record);
    // The variable part starts where the fixed part ends; variable_part_size must match what
    // write_variable_part writes, as the buffer does not grow.
    write_variable_part(record, fixed);
    return true;
}

Qx_Status Qx_Component::load_record(Database_Interface& store, int handle) {
    std::vector<std::uint8_t> buffer;
    return load_record(store, handle, buffer);
}

Qx_Status Qx_Component::load_record(Database_Interface& store, int handle,
                                    std::vector<std::uint8_t>& buffer) {
    // Done before any check, so a load that fails early does not leave the ids of an earlier read
    // behind.
    clear_relations();
    if (id() == 0) {
        return Qx_Status::record_mismatch;
    }
    const Qx_Status code = store.read_record_into(handle, id(), buffer);
    if (code != Qx_Status::no_error) {
        return code;
    }
    if (buffer.empty()) {
        return Qx_Status::record_mismatch;
    }
    return read_record_bytes(buffer);
}

// The order matters: the header proves the class, the size test covers the fixed part, and the
// fixed part announces what the variable part must hold. A failure in the variable part empties
// the relations, but the fixed fields keep the values just read.
Qx_Status Qx_Component::read_record_bytes(std::span<const std::uint8_t> record) {
    const Qx_Status header = check_record_header(record);
    if (header != Qx_Status::no_error) {
        return header;
    }
    const std::size_t fixed = fixed_record_size();
    if (record.size() < fixed) {
        return Qx_Status::record_mismatch;
    }
    const Qx_Status status = read_fixed_part(record);
    if (status != Qx_Status::no_error) {
        return status;
    }
    if (read_variable_part(record, fixed) < 0) {
        // No ids of a record that does not hold up stay behind.
        clear_relations();
        return Qx_Status::record_mismatch;
    }
    return Qx_Status::no_error;
}

Qx_Ref<Qx_Glossary> Qx_Component::find_glossary(const std::uint32_t& field) const {
    if (field == 0) {
        return nullptr;
    }
    return project_->load_glossary(field);
}

Qx_Ref<Qx_Glossary> Qx_Component::obtain_glossary(std::uint32_t& field) {
    // Only a newly made glossary changes this component, so the path for an existing one does not
    // mark it modified.
    if (field != 0) {
        return project_->load_glossary(field);
    }
    Qx_Ref<Qx_Glossary> glossary = project_->create_glossary();
    if (!glossary) {
        return nullptr;
    }
    field = glossary->id();
    project_->mark_modified(this);
    return glossary;
}

void Qx_Component::mark_imported() {
    project_->mark_modified(this);
}

void Qx_Component::delete_glossary(std::uint32_t& field) {
    if (field == 0) {
        return;
    }
    // The reference keeps the glossary alive during the delete. If it does not load, the method
    // returns early and the field keeps its id.
    const Qx_Ref<Qx_Glossary> glossary = project_->load_glossary(field);
    if (!glossary) {
        return;
    }
    (void)project_->delete_component(glossary.get()); // best effort: the field is let go either way
    field = 0;
}
