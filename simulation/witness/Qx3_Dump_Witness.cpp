#include "simulation/witness/Qx3_Dump_Witness.h"

#include "simulation/witness/Witness_Context.h"
#include "simulation/witness/Witness_Section_Set.h"

#include "idef3/Qx3_Process_Flow.h"
#include "idef3/Qx3_Project.h"
#include "model/Qx_Job_Status.h"
#include "model/Qx_Resource_Text.h"

namespace {

namespace text_id {
constexpr unsigned line_label = 26054;
} // namespace text_id

} // namespace

Qx3_Dump_Witness::Qx3_Dump_Witness(Qx3_Process_Flow& flow, std::ostream& out, Qx_Job_Status& status,
                                   std::int32_t is_main_file, std::string_view icon_folder,
                                   std::int32_t version_code, std::int32_t entity_display)
    : Qx_Dump_Text(*flow.project(), out, status),
      ctx_(std::make_unique<Witness_Context>(flow, this->out(), *this, status, is_main_file,
                                             icon_folder, version_code, entity_display)),
      sections_(std::make_unique<Witness_Section_Set>(*ctx_)) {}

Qx3_Dump_Witness::~Qx3_Dump_Witness() = default;

void Qx3_Dump_Witness::write() {
    (void)run();
}

void Qx3_Dump_Witness::show_step(unsigned text_id) {
    ctx_->status.set_operation(load_res_string(text_id));
    ctx_->status.set_counts(ctx_->line_count(), ctx_->output.errors());
}

// The lines go to the stream in the line buffer's blocks, not one by one: the file is the same,
// and the stream is written and synchronised a few times a megabyte instead of at every line.
W_TList<Qx_Message>& Qx3_Dump_Witness::run() {
    ctx_->status.set_counter_label(load_res_string(text_id::line_label));
    out().keep_blocks(true);
    sections_->generate([this](unsigned text_id) { show_step(text_id); });
    out().send();
    out().flush();
    out().keep_blocks(false);
    return messages();
}

const std::string& Qx3_Dump_Witness::refusal() const {
    return ctx_->refusal;
}

void Qx3_Dump_Witness::write_header() {
    sections_->define.write_header();
}

const char* Qx3_Dump_Witness::indent(int count) {
    return Witness_Lines::indent(count);
}

int Qx3_Dump_Witness::write_comment(unsigned text_id, int indentation, int enabled,
                                    int blank_before) {
    return sections_->lines.write_comment(text_id, indentation, enabled, blank_before);
}
