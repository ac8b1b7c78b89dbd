// libFuzzer target: the XML document's splitting of a simulation distribution text into a
// stoch_function element. Whatever the text, the element stays markup-safe ASCII: as many "<"
// as ">", an even number of quotes, no byte above 127; anything else traps.
#include "model/Qx_Job_Status.h"
#include "options/UI3_XML_Options.h"
#include "publish/xml/Qx3_XML_Generator_V2.h"
#include "tests/idef3/Idef3_Fixture.h"
#include "tests/support/Scratch_Dir.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

struct Setting {
    Memory_Store* store = nullptr;
    std::unique_ptr<Qx3_Project> project = make_idef3_memory_project(store);
    Scratch_Dir scratch;
    UI3_XML_Options options;
    Qx_Job_Status status;
    std::string path = scratch.file("fragment.xml");
    Setting() { options.target_path = scratch.path(); }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Setting setting;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (text.find('\0') != std::string_view::npos) {
        return 0; // model texts end at their first NUL
    }
    {
        Qx3_XML_Generator_V2 generator(*setting.project, setting.options, setting.path,
                                       setting.status);
        generator.write_sim_distribution(text);
    }
    const std::string written = read_file_bytes(setting.path);
    const auto count = [&](char c) { return std::count(written.begin(), written.end(), c); };
    if (count('<') != count('>') || count('"') % 2 != 0 ||
        std::any_of(written.begin(), written.end(),
                    [](char c) { return static_cast<unsigned char>(c) > 127; })) {
        __builtin_trap();
    }
    return 0;
}
