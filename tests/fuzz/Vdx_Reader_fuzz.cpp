// Drawing files for Documents.Add come from outside. Reading must take any bytes and either
// refuse them with a reason or give a document whose file, read again, gives the same file.
#include "platform/visio/Vdx_Reader.h"
#include "platform/visio/Vdx_Writer.h"
#include "platform/visio/Visio_Data.h"
#include "platform/visio/Visio_Status.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    visio::Document_Data document;
    std::string reason;
    if (visio::read_drawing_bytes(bytes, "fuzz", document, reason) != visio::ok) {
        // The place: a line and column, or the file alone for another format by its first
        // bytes.
        if (reason.rfind("fuzz line ", 0) != 0 && reason.rfind("fuzz: ", 0) != 0) {
            std::abort();
        }
        return 0;
    }
    const std::string written = visio::drawing_file_bytes(document);
    visio::Document_Data again;
    if (visio::read_drawing_bytes(written, "rewritten", again, reason) != visio::ok ||
        visio::drawing_file_bytes(again) != written) {
        std::abort();
    }
    return 0;
}
