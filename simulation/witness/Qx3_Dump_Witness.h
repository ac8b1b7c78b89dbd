#pragma once

#include "model/Qx_Ref.h"
#include "model/W_TArray.h"
#include "model/W_TList.h"
#include "neutral_text/Qx_Dump_Text.h"
#include "simulation/witness/Witness_Poisson.h"
#include "simulation/witness/Witness_Version.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

class Qx3_Process_Flow;
struct Witness_Context;
struct Witness_Section_Set;

// Writes the WITNESS command text of one process-flow diagram: header, DEFINE, DISPLAY,
// INITIALISE and DETAIL, every line ended by LF.
//
// Before writing, run() prepares a simulation model from the flow: copies of the elements'
// simulation records in the context's working lists, temporary "DM" processes placed into links
// where the simulator needs a machine the flow lacks, "Shared_buffer for " queue objects for shared
// location buffers, legal and unique names, and the generated variables. The temporary
// components are part of the project as user edits are, though never written to its record
// store (a build hold, model/Qx_Load_Hold.h), and are deleted again at the end of run() whatever
// happened (stop, failure to place them), so the project ends with the elements,
// links, uses and objects it had before; only its modified flag and id counters have moved.
// Edits of the record copies (names, kinds, switched-off graphs) are never stored.
//
// The abort flag of the job status is tested between the preparation steps and before each
// section; a stopped run writes no further section and still cleans up.
//
// The work is done by the sections (Witness_Lines and the classes built on it) over one
// Witness_Context that holds the state of the run; this class owns both and runs the sections
// in order.
class Qx3_Dump_Witness : public Qx_Dump_Text {
public:
    // Targets of version_code.
    static constexpr std::int32_t witness_6 = witness_version::witness_6;
    static constexpr std::int32_t witness_7 = witness_version::witness_7;
    static constexpr std::int32_t witness_9 = witness_version::witness_9;

    using Poisson_Struct = Witness_Poisson;

    // icon_folder: the install folder; it is given a trailing separator when it lacks one, and
    // not used at all when it holds a line break (it would end the LOAD_ICONS statement).
    Qx3_Dump_Witness(Qx3_Process_Flow& flow, std::ostream& out, Qx_Job_Status& status,
                     std::int32_t is_main_file, std::string_view icon_folder,
                     std::int32_t version_code, std::int32_t entity_display);
    ~Qx3_Dump_Witness() override;

    // The whole generation; answers the message list (the generator adds none).
    W_TList<Qx_Message>& run() override;
    void write() override;

    // Lines counted for the job status: one more than the lines written, as the box shows it.
    int line_count() const { return lines() + 1; }
    // Why the run stopped over a count its output cannot hold; empty when it did not.
    const std::string& refusal() const;

    // The line helpers the sections share, answered by the line writer: count blanks, count
    // clamped to 1..10; and, when enabled, an empty line first when blank_before, then the
    // indent and the text of text_id. write_comment answers 0 so a caller can pass it back as
    // its next enabled flag.
    static const char* indent(int count);
    int write_comment(unsigned text_id, int indentation, int enabled, int blank_before);

protected:
    void write_header() override;

private:
    // --- run
    void show_step(unsigned text_id);

    std::unique_ptr<Witness_Context> ctx_;
    // The sections of the run, each built after the sections it calls.
    std::unique_ptr<Witness_Section_Set> sections_;
};
