/*
 * Keeps a list of ids under a name and stores it as a count followed by the ids. The name given at
 * construction also serves as the class name and is matched by is_a, so one C++ type stands for
 * several kinds of list. Reading checks the count, makes room and then fills ids_; writing takes
 * both the count and the ids from ids_.
 */
#include "model/Qx_Hex_Record.h"

#include "model/Qx_Record_Fields.h"
#include "model/Qx_Record_Layout.h"
#include "model/Qx_Status.h"

#include <algorithm>

namespace {

// A 60-character name keeps its first 50, and class_name and is_a then answer for the shortened
// name.
constexpr std::size_t name_limit = 50;

} // namespace

Qx_Hex_Record::Qx_Hex_Record(std::string_view name, int capacity, int growth, Qx_Project* project,
                             std::uint32_t id)
    : Qx_Component(project, id), ids_(capacity, growth, 0),
      name_(name.substr(0, std::min(name.size(), name_limit))) {}

Qx_Hex_Record::~Qx_Hex_Record() = default;

std::string Qx_Hex_Record::name_text() const {
    return name_;
}

std::string Qx_Hex_Record::kind_text() const {
    return {};
}

std::string_view Qx_Hex_Record::class_name() const {
    return name_;
}

bool Qx_Hex_Record::is_a(std::string_view name) const {
    return name == name_ || Qx_Component::is_a(name);
}

Qx_Status Qx_Hex_Record::delete_record(Database_Interface& /*store*/, int /*handle*/) {
    return Qx_Status::record_mismatch;
}

void Qx_Hex_Record::clear_relations() {
    ids_.clear();
}

long Qx_Hex_Record::read_variable_part(std::span<const std::uint8_t> record, std::size_t position) {
    std::uint32_t count = 0;
    // Dividing the bytes left avoids the overflow that multiplying a damaged count could cause: 10
    // bytes left hold 2 ids, so a count of 3 is refused before memory is asked for.
    if (!qx_record::get_u32(record, count_offset, count) ||
        (record.size() - position) / qx_record::u32_size < count) {
        return -1;
    }
    // Room for later additions: 20 stored ids ask for a capacity of 30. An array already that
    // large is kept.
    const long wanted = static_cast<long>(count) + read_headroom;
    if (ids_.capacity() < wanted && !ids_.resize(static_cast<int>(wanted))) {
        return -1;
    }
    return qx_record::get_ids(record, position, count, ids_);
}

std::size_t Qx_Hex_Record::write_variable_part(std::span<std::uint8_t> record,
                                               std::size_t position) const {
    return qx_record::put_ids(record, position, ids_);
}

std::size_t Qx_Hex_Record::variable_part_size() const {
    return qx_record::u32_size * static_cast<std::size_t>(ids_.used());
}

struct Qx_Hex_Record::Fixed_Fields {
    static constexpr Qx_Record_Field table[] = {
        qx_record::count_of<Qx_Hex_Record, &Qx_Hex_Record::ids_>(count_offset),
    };
    static_assert(qx_record::packed(table, common_part_size, hex_fixed_size));
};

// NOLINTNEXTLINE(cppcoreguidelines-interfaces-global-init): constinit, an address only
constinit const Qx_Record_Layout Qx_Hex_Record::fixed_part{&Qx_Component::fixed_part,
                                                           Fixed_Fields::table, hex_fixed_size};

const Qx_Record_Layout& Qx_Hex_Record::fixed_part_layout() const {
    return fixed_part;
}
