#pragma once

#include "model/Qx_Component.h"
#include "model/Qx_Constraint.h"
#include "model/Qx_Glossary.h"
#include "model/Qx_Hex_Record.h"
#include "model/Qx_Note.h"
#include "model/Qx_Pool.h"
#include "model/Qx_Property.h"
#include "model/Qx_Property_Use.h"
#include "model/Qx_Record_Fields.h"
#include "model/Qx_Source.h"
#include "model/Qx_Unknown.h"
#include "tests/model/Test_Project.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Every reader of the project file's records, for the fuzz target and the mutated-record
// corpus: each makes a fresh object of one class and fills it from the bytes given.
namespace record_readers {

using Maker = std::function<std::unique_ptr<Qx_Component>(Qx_Project*)>;

struct Reader {
    std::string class_name;
    Maker make;
};

inline constexpr std::uint32_t record_id = 10;

template <class T> Reader reader_of() {
    return {std::string(T::type_name),
            [](Qx_Project* p) { return std::make_unique<T>(p, record_id); }};
}

inline const std::vector<Reader>& all() {
    static const std::vector<Reader> readers = {
        reader_of<Qx_Note>(),
        reader_of<Qx_Source>(),
        reader_of<Qx_Unknown>(),
        reader_of<Qx_Constraint>(),
        reader_of<Qx_Property>(),
        reader_of<Qx_Property_Use>(),
        reader_of<Qx_Glossary>(),
        reader_of<Qx_Property_Pool>(),
        reader_of<Qx_Note_Pool>(),
        {"Glossies",
         [](Qx_Project* p) {
             return std::make_unique<Qx_Hex_Record>("Glossies", 250, 250, p, record_id);
         }},
    };
    return readers;
}

// A copy of record with class_name and the project's format numbers put into its header (when
// it is long enough to hold one), so that the bytes after the header are what a read tries.
inline std::vector<std::uint8_t> stamped(const Qx_Project& project, std::string_view class_name,
                                         std::span<const std::uint8_t> record) {
    std::vector<std::uint8_t> bytes(record.begin(), record.end());
    if (bytes.size() >= Qx_Component::common_part_size) {
        qx_record::put_text(bytes, Qx_Component::class_name_offset, qx_record::short_text_width,
                            class_name);
        qx_record::put_u32(bytes, Qx_Component::major_offset,
                           static_cast<std::uint32_t>(project.major_version()));
        qx_record::put_u32(bytes, Qx_Component::minor_offset,
                           static_cast<std::uint32_t>(project.minor_version()));
    }
    return bytes;
}

// Reads record with reader; the status it answers. With stamp_header the record is read
// stamped with the reader's class.
inline Qx_Status read_with(Qx_Project& project, const Reader& reader,
                           std::span<const std::uint8_t> record, bool stamp_header) {
    const std::vector<std::uint8_t> bytes =
        stamp_header ? stamped(project, reader.class_name, record)
                     : std::vector<std::uint8_t>(record.begin(), record.end());
    const std::unique_ptr<Qx_Component> component = reader.make(&project);
    return component->read_record_bytes(bytes);
}

// Whether the glossary's text peek (Qx_Glossary::text_of_record, after the header check
// Qx_Project::peek_record makes) finds in record what a full read of a glossary does: the
// same text, or nothing where the read fails.
inline bool glossary_peek_agrees(Qx_Project& project, std::span<const std::uint8_t> record) {
    Qx_Glossary glossary(&project, record_id);
    const bool read = glossary.read_record_bytes(record) == Qx_Status::no_error;
    std::string_view text;
    const bool peeked = Qx_Component::check_header(record, Qx_Glossary::type_name, project) ==
                            Qx_Status::no_error &&
                        Qx_Glossary::text_of_record(record, text);
    return read == peeked && (!read || text == glossary.text());
}

// As glossary_peek_agrees, for a property use's name and value glossary id.
inline bool use_peek_agrees(Qx_Project& project, std::span<const std::uint8_t> record) {
    Qx_Property_Use use(&project, record_id);
    const bool read = use.read_record_bytes(record) == Qx_Status::no_error;
    const std::optional<Qx_Property_Use::Stored> stored =
        Qx_Component::check_header(record, Qx_Property_Use::type_name, project) ==
                Qx_Status::no_error
            ? Qx_Property_Use::stored_in_record(record)
            : std::nullopt;
    return read == stored.has_value() &&
           (!read ||
            (stored->name == use.name() && stored->value_glossary_id == use.value_glossary_id()));
}

// Reads record as a project header in both layouts.
inline void read_as_header(Test_Project& project, std::span<const std::uint8_t> record) {
    (void)project.check_header(record);
}

} // namespace record_readers
