// libFuzzer target: every record reader of the IDEF3 project file on arbitrary bytes. The first
// byte chooses the reader (or the project header) and whether the record's header is made to
// match the reader; the rest is the record. The peeks of a glossary's text, a property use's
// name and value and an elaboration's relations must find what full reads of those classes do.
#include "tests/fuzz/Idef3_Record_Readers.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static std::unique_ptr<Qx3_Project> project = [] {
        Qx_Status status = Qx_Status::no_error;
        auto made = std::make_unique<Qx3_Project>(std::make_unique<Memory_Store>(), status);
        return succeeded(status) ? std::move(made) : nullptr;
    }();
    if (size < 1 || project == nullptr) {
        return 0;
    }
    const auto& readers = idef3_record_readers::all();
    const std::uint8_t selector = data[0];
    const std::span<const std::uint8_t> record(data + 1, size - 1);
    const std::size_t choice = (selector & 0x7F) % (readers.size() + 1);
    if (choice == readers.size()) {
        (void)idef3_record_readers::read_as_header(record);
        return 0;
    }
    (void)record_readers::read_with(*project, readers[choice], record, (selector & 0x80) != 0);
    if (!idef3_record_readers::peeks_agree(*project, record)) {
        std::abort();
    }
    return 0;
}
