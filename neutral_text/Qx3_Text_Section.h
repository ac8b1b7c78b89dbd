#pragma once

#include <cstdint>
#include <string>
#include <string_view>

class Qx_Job_Status;
class Qx_Text_Source;
class Qx3_Import_Context;
class Qx3_Junction;
class Qx3_Link;
class Qx3_Referent;

// The version a text gives in its header line; 0.0 until the header is read.
struct Qx3_Text_Version {
    std::int32_t major = 0;
    std::int32_t minor = 0;
};

// What the section readers of an IDEF3 text read through, handed to each one when it is made:
// the reader's line source (its lines, numbers, messages, cross references and generic
// blocks; a section starts and ends where the reader's conventions say), the import context
// it fills, the job's progress and Stop flag, and the text's version, which the reader sets at
// the header line before any section runs.
struct Qx3_Text_Section {
    Qx_Text_Source& text;
    Qx3_Import_Context& cx;
    Qx_Job_Status& job_status;
    const Qx3_Text_Version& version;

    // The number at the start of the text after the line's first blank ("ID:  3" gives 3).
    static std::int32_t number_after_first_blank(Qx_Text_Source& text, std::string_view line);
    // Fields the model sets only when an element is placed; the change is kept.
    static void set_referent_locator(Qx3_Referent& referent, const std::string& locator);
    static void set_junction_number(Qx3_Junction& junction, std::int32_t number);
    static void set_link_number(Qx3_Link& link, std::int32_t number);
};
