#pragma once

#include "idef3/Qx3_Project.h"
#include "model/Qx_File_Helpers.h"
#include "model/Qx_Job_Status.h"
#include "neutral_text/Qx3_Import_Info.h"
#include "options/UI3_Visio_Options.h"
#include "tests/model/Test_Project.h"
#include "visio/Qx3_VISIO_Import_Qx3.h"
#include "visio/Qx3_Visio_Reader.h"
#include "visio/Qx3_Vs_Doc.h"
#include "visio/Visio_Import_Map.h"

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <memory>
#include <string>

// One entry for the Visio import's fuzz target and its corpus test: the first byte chooses the
// name-conflict option, where the rename affix goes and the import map (the default pairs, or
// pairs whose master names contain one another); the rest is the drawing file, read through the
// drawing program's stand-in and, when it reads, imported into an empty project. The project's
// own checks (no reference left held when it closes) run at the end.
namespace visio_import_fuzz {

struct Outcome {
    int status = -1;
    std::string failure;
    std::int32_t pages = 0;
    int messages = 0;
};

// The file the drawing bytes go to, made once per process and removed at its end.
inline const std::string& drawing_path() {
    struct Temp_File {
        std::string path = make_temp_file_name();
        ~Temp_File() { remove_file(path); }
    };
    static const Temp_File file;
    return file.path;
}

inline Visio_Import_Map map_for(std::uint8_t choice) {
    Visio_Import_Map map;
    set_default_import_pairs(map);
    if ((choice & 8) != 0) {
        map.pair_lines.insert(map.pair_lines.begin(),
                              "ProcessConnector     <--->     Process Flow Link");
        map.pair_count = static_cast<std::int32_t>(map.pair_lines.size());
    }
    return map;
}

inline Outcome read_input(const std::uint8_t* data, std::size_t size) {
    Outcome outcome;
    if (size < 1 || drawing_path().empty()) {
        return outcome;
    }
    {
        std::ofstream out(drawing_path(), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data + 1), static_cast<std::streamsize>(size - 1));
    }
    UI3_Visio_Options options;
    options.import_file = drawing_path();
    Qx3_Vs_Doc doc;
    outcome.status = read_visio_document(options, map_for(data[0]), doc, outcome.failure);
    outcome.pages = doc.page_count;
    if (outcome.status != 0) {
        return outcome;
    }
    Qx_Status project_status = Qx_Status::no_error;
    Qx3_Project project(std::make_unique<Memory_Store>(), project_status);
    if (!succeeded(project_status)) {
        return outcome;
    }
    Qx3_Import_Info info;
    static constexpr std::int32_t options_of[] = {0, 1, 3, 1};
    info.merge_mode = options_of[data[0] % 4];
    info.appending = static_cast<std::uint8_t>(data[0] / 4 % 2);
    Qx_Job_Status status;
    Qx3_VISIO_Import_Qx3 importer(project, options.import_file, &doc, status, info);
    importer.import_drawing();
    outcome.messages = info.messages.count();
    return outcome;
}

} // namespace visio_import_fuzz
