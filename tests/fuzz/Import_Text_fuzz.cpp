// libFuzzer target: the tagged-text readers on arbitrary text. The first byte chooses the
// reader and the merge mode; the rest is the text.
#include "tests/neutral_text/Import_Text_Fuzz_Entry.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    import_text_fuzz::read_input(data, size);
    return 0;
}
