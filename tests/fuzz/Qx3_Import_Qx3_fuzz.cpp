// libFuzzer target: the IDEF3 text readers (neutral text and Qx0) on arbitrary text. The first
// byte chooses the reader and the import options; the rest is the text.
#include "tests/neutral_text/Qx3_Import_Qx3_Fuzz_Entry.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    qx3_import_fuzz::read_input(data, size);
    return 0;
}
