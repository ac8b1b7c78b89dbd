#pragma once

#include "model/Qx_Job_Status.h"
#include "model/Qx_Output.h"
#include "neutral_text/Qx_Dump_Text.h"
#include "simulation/witness/Witness_Context.h"
#include "simulation/witness/Witness_Section_Set.h"
#include "tests/simulation/witness/Witness_Fixture.h"

#include <functional>
#include <sstream>
#include <string>

namespace witness_test {

// The output a context counts its lines with; it writes nothing of its own.
class Line_Counter : public Qx_Output {
public:
    using Qx_Output::Qx_Output;
    void write() override {}
};

// What a run of the sections writes to and counts with: the text goes to `text`.
struct Section_Run_Context {
    Section_Run_Context(Witness_Model& model, std::int32_t version, std::int32_t entity_display)
        : output(*model.project, text, status),
          ctx(*model.flow, line, output, status, 1, "", version, entity_display) {}

    std::ostringstream text;
    Qx_Job_Status status;
    Line_Counter output;
    Qx_Dump_Text::Line_Buffer line{text};
    Witness_Context ctx;
};

// A context over the model's flow with every section built on it, as the generator builds
// them. A test runs a generation, then calls the section it checks on what the generation
// left, as the generator's callers see it.
struct Section_Run : Section_Run_Context, Witness_Section_Set {
    explicit Section_Run(Witness_Model& model, std::int32_t version = 2,
                         std::int32_t entity_display = 1)
        : Section_Run_Context(model, version, entity_display),
          Witness_Section_Set(Section_Run_Context::ctx) {}

    using Witness_Section_Set::ctx;

    // A whole generation as the generator runs it, without its progress texts.
    void generate() {
        Witness_Section_Set::generate({});
        line.send();
    }
    // What write writes, the line it leaves open included.
    std::string written_by(const std::function<void()>& write) {
        line.send();
        const std::size_t from = text.str().size();
        write();
        line.send();
        return text.str().substr(from);
    }
};

} // namespace witness_test
