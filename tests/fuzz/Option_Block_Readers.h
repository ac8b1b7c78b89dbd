/*
 * Hands out the options records through a table of factories, so a caller can pick one by index
 * and work with it through the base type alone. The table is built on the first call and shared
 * after that, while each call of a factory allocates a new record that the caller owns.
 */
#pragma once

#include "options/UI3_ABC_Cost_Options.h"
#include "options/UI3_Desktop_Options.h"
#include "options/UI3_Diagram_Options.h"
#include "options/UI3_Dump_Options.h"
#include "options/UI3_HTML_Options.h"
#include "options/UI3_Matrix_Options.h"
#include "options/UI3_Nodelist_Options.h"
#include "options/UI3_Print_Options.h"
#include "options/UI3_SVG_Options.h"
#include "options/UI3_Sim_Options.h"
#include "options/UI3_User_Options.h"
#include "options/UI3_Visio_Options.h"
#include "options/UI3_XML_Options.h"
#include "options/UI_Attach_Options.h"
#include "options/UI_Pool_Options.h"
#include "options/UI_Print_Text_Options.h"

#include <functional>
#include <memory>
#include <vector>

// Every block reader of the options file: one fresh record of each stream.
namespace option_block_readers {

using Maker = std::function<std::unique_ptr<UI_Options_Base>()>;

// T must derive from UI_Options_Base and be default constructible, or the lambda does not convert
// to Maker.
template <class T> Maker maker() {
    return [] { return std::make_unique<T>(); };
}

inline const std::vector<Maker>& all() {
    // The position matters: the fuzz target takes a byte modulo the 16 entries, so byte 17 gives
    // UI3_User_Options, and reordering changes which record a saved input reaches.
    static const std::vector<Maker> makers = {
        maker<UI3_Desktop_Options>(), maker<UI3_User_Options>(),     maker<UI_Print_Text_Options>(),
        maker<UI3_Print_Options>(),   maker<UI3_Dump_Options>(),     maker<UI3_Diagram_Options>(),
        maker<UI3_Matrix_Options>(),  maker<UI3_Nodelist_Options>(), maker<UI_Pool_Options>(),
        maker<UI_Attach_Options>(),   maker<UI3_Sim_Options>(),      maker<UI3_ABC_Cost_Options>(),
        maker<UI3_HTML_Options>(),    maker<UI3_XML_Options>(),      maker<UI3_Visio_Options>(),
        maker<UI3_SVG_Options>(),
    };
    return makers;
}

} // namespace option_block_readers
