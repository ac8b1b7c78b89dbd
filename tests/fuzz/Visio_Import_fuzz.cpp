// libFuzzer target: the Visio import on arbitrary drawing files. The first byte chooses the
// import options and map; the rest is the drawing, read and imported into an empty project.
#include "tests/visio/Visio_Import_Fuzz_Entry.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const visio_import_fuzz::Outcome outcome = visio_import_fuzz::read_input(data, size);
    // A refused drawing always says why.
    if (outcome.status > 0 && outcome.failure.empty()) {
        std::abort();
    }
    return 0;
}
