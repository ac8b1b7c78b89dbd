// libFuzzer target: every record reader of the project file on arbitrary bytes. The first
// byte chooses the reader and whether the header is made to match it; the rest is the record.
#include "tests/fuzz/Record_Readers.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Memory_Store* store = nullptr;
    static std::unique_ptr<Test_Project> project = make_memory_project(store);
    if (size < 1 || project == nullptr) {
        return 0;
    }
    const auto& readers = record_readers::all();
    const std::uint8_t selector = data[0];
    const std::span<const std::uint8_t> record(data + 1, size - 1);
    if (selector % (readers.size() + 1) == readers.size()) {
        record_readers::read_as_header(*project, record);
        return 0;
    }
    const auto& reader = readers[selector % (readers.size() + 1)];
    (void)record_readers::read_with(*project, reader, record, (selector & 0x80) != 0);
    return 0;
}
