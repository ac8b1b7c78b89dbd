#pragma once

#include "model/Qx_Pool_Item.h"

#include <cstdint>
#include <string>

// One message of an import: the code (kept as the message number; the results dialog turns
// it into a text), an optional detail text, the severity (kept as the kind; text readers
// pass 1) and the reader's line counter when the message was raised.
class Qx_Import_Msg : public Qx_Message {
public:
    Qx_Import_Msg(std::int32_t code, const char* detail, std::int32_t severity, std::int32_t line) {
        number = code;
        if (detail != nullptr) {
            text = detail;
        }
        kind = severity;
        line_number = line;
    }

    std::int32_t code() const { return number; }

    std::int32_t line_number = 0;
    // Where the message belongs in a source that has no lines to count (a drawing's page and
    // shape); empty for the line-oriented readers. The results box shows it before the text.
    std::string place;
};
