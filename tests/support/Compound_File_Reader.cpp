/*
 * Copies the top-level children of an OLE file into a map through libgsf, releasing each object on
 * the way.
 */
#include "tests/support/Compound_File_Reader.h"

#include <gsf/gsf.h>

std::map<std::string, std::string> read_compound_file(const std::string& path) {
    gsf_init();
    std::map<std::string, std::string> streams;
    GsfInput* input = gsf_input_stdio_new(path.c_str(), nullptr);
    if (input == nullptr) {
        return streams;
    }
    GsfInfile* ole = gsf_infile_msole_new(input, nullptr);
    // The OLE reader takes its own reference to the input, so ours can go at once, whether or not
    // opening worked.
    g_object_unref(input);
    if (ole == nullptr) {
        return streams;
    }
    for (int i = 0; i < gsf_infile_num_children(ole); ++i) {
        GsfInput* child = gsf_infile_child_by_index(ole, i);
        const auto size = static_cast<std::size_t>(gsf_input_size(child));
        std::string content(size, '\0');
        // An empty stream is not read but still gets its entry.
        if (size > 0) {
            gsf_input_read(child, size, reinterpret_cast<guint8*>(content.data()));
        }
        streams[gsf_infile_name_by_index(ole, i)] = content;
        g_object_unref(child);
    }
    g_object_unref(ole);
    return streams;
}
