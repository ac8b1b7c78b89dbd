/*
 * Turns one byte string into one import run. read_input splits the leading byte into an index into
 * its table of reader makers and a merge mode, builds an in-memory project, runs the chosen reader
 * over the remaining bytes and answers the message count gathered in the Qx_Import_Info.
 * All_Blocks_Reader is the table's first entry; it picks a generic read routine for a section by
 * the section's opening words.
 */
#pragma once

#include "idef3/Qx3_Project.h"
#include "model/Qx_Import_Info.h"
#include "model/Qx_Job_Status.h"
#include "model/Qx_Pool.h"
#include "neutral_text/Qx_Import_Dialect.h"
#include "neutral_text/Qx_Import_Text.h"
#include "tests/model/Test_Project.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>

// One entry for the fuzz target and the corpus test: the first byte chooses a reader (a
// dialect, or one that reads every generic block), the rest is the text, read into a fresh
// project. The project's own checks (no reference left held when it closes) run at the end.
namespace import_text_fuzz {

class All_Blocks_Reader : public Qx_Import_Text {
public:
    using Qx_Import_Text::Qx_Import_Text;
    int read() override { return read_text("Tellum Neutral Text"); }

protected:
    void read_section() override {
        Qx_Text_Source& text = source();
        if (text.starts_with("Project Summary")) {
            text.read_project_summary();
        } else if (text.starts_with("Project Properties")) {
            text.read_project_properties();
        } else if (text.starts_with("Property Pool")) {
            text.read_pool(project().property_pool(), text.pairs(Qx_Pool_Kind::property),
                           "Property", "Property Pool", text.names(Qx_Pool_Kind::property),
                           "Property Pool");
        } else if (text.starts_with("Constraint Pool")) {
            text.read_pool(project().constraint_pool(), text.pairs(Qx_Pool_Kind::constraint),
                           "Constraint", "Constraint Pool", text.names(Qx_Pool_Kind::constraint),
                           "Constraint Pool");
        } else if (text.starts_with("Note Pool")) {
            text.read_pool(project().note_pool(), text.pairs(Qx_Pool_Kind::note), "Note",
                           "Note Pool", text.names(Qx_Pool_Kind::note), "Note Pool");
        } else if (text.starts_with("Source Pool")) {
            text.read_pool(project().source_pool(), text.pairs(Qx_Pool_Kind::source), "Source",
                           "Source Pool", text.names(Qx_Pool_Kind::source), "Source Pool");
        } else if (text.starts_with("Unknown Pool")) {
            text.read_unknown_pool("Unknown", "Unknown Pool", "Unknown Pool");
        }
    }
};

// Gives each reader class's constructor a plain function with one shared signature, which a table
// of function pointers can hold.
template <class T>
std::unique_ptr<Qx_Import_Text> make(Qx_Project& project, std::istream& in, Qx_Job_Status& status,
                                     Qx_Import_Info& info) {
    return std::make_unique<T>(project, in, status, info);
}

// Must equal the number of makers listed in read_input: a larger value would leave null pointers
// at the end of the table, a smaller one does not compile.
constexpr int reader_kinds = 6;

// Answers the number of messages the read raised.
inline int read_input(const std::uint8_t* data, std::size_t size) {
    if (size < 1) {
        return 0;
    }
    using Maker = std::unique_ptr<Qx_Import_Text> (*)(Qx_Project&, std::istream&, Qx_Job_Status&,
                                                      Qx_Import_Info&);
    static constexpr Maker makers[reader_kinds] = {
        make<All_Blocks_Reader>, make<Qx_Import_Qx0>, make<Qx_Import_Qx1>,
        make<Qx_Import_Qx3>,     make<Qx_Import_Qx4>, make<Qx_Import_Zent>,
    };
    Qx_Status status_code = Qx_Status::no_error;
    Qx3_Project project(std::make_unique<Memory_Store>(), status_code);
    if (!succeeded(status_code)) {
        return 0;
    }
    Qx_Import_Info info;
    // The quotient gives the mode and the remainder the reader, so the two vary independently.
    // Byte 13 means mode 2 (13 / 6) and reader 1, Qx_Import_Qx0 (13 % 6). Bytes 0 to 23 cover each
    // pair once, and 24 starts again at reader 0, mode 0.
    info.merge_mode = data[0] / reader_kinds % 4;
    Qx_Job_Status status;
    std::istringstream in(std::string(reinterpret_cast<const char*>(data + 1), size - 1));
    // Declared last, so the reader is destroyed before the stream, status, info and project it was
    // given.
    const auto reader = makers[data[0] % reader_kinds](project, in, status, info);
    (void)reader->run();
    return info.messages.count();
}

} // namespace import_text_fuzz
