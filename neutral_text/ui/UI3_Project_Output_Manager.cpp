/*
 * Picks the neutral text writer for an export from the output kind and the diagram at hand, and
 * puts a line-end buffer between that writer and the file. The options dialog may first correct
 * the scope in the dump options; create_writer then builds the buffer, the stream over it and the
 * writer; close_output flushes and takes stream and buffer down before the base finishes. The
 * stream points into the buffer and the buffer into the file's own, so they are built in that
 * order and released in reverse.
 */
#include "neutral_text/ui/UI3_Project_Output_Manager.h"

#include "idef3/Qx3_Diagram.h"
#include "idef3/Qx3_Project.h"
#include "neutral_text/Qx3_Dump_Qx3.h"
#include "neutral_text/Qx3_Dump_Selected_Pools.h"
#include "neutral_text/Qx3_Dump_Split.h"
#include "neutral_text/Text_Mode_Buf.h"
#include "options/Options_File.h"
#include "options/UI3_User_Options.h"
#include "options/UI_Dump_Options.h"
#include "options/ui/UI3_Dump_Options_Dialog.h"
#include "platform/ui/Win_Defs.h"
#include "shell/Qx_Ui_Helpers.h"

namespace {

bool is_diagram_kind(std::uint32_t kind) {
    return kind == UI3_Project_Output_Manager::kind_diagram ||
           kind == UI3_Project_Output_Manager::kind_diagram_decomps ||
           kind == UI3_Project_Output_Manager::kind_hierarchy;
}

// Called only for kinds that is_diagram_kind accepts, so the default branch stands for
// kind_hierarchy. A new diagram kind needs its own case here, or it is written with the hierarchy
// scope.
std::uint32_t split_scope(std::uint32_t kind) {
    switch (kind) {
    case UI3_Project_Output_Manager::kind_diagram:
        return Qx3_Dump_Split::scope_alone;
    case UI3_Project_Output_Manager::kind_diagram_decomps:
        return Qx3_Dump_Split::scope_with_decomps;
    default:
        return Qx3_Dump_Split::scope_hierarchy;
    }
}

} // namespace

UI3_Project_Output_Manager::UI3_Project_Output_Manager(Qx3_Project& project, TWindow* parent,
                                                       std::uint32_t kind, Qx3_Diagram* diagram,
                                                       bool force_filter)
    : UI_Project_Output_Manager(project, parent, kind, user_options().dump_options()),
      project3_(project), diagram_(diagram), force_filter_(force_filter) {}

UI3_Project_Output_Manager::~UI3_Project_Output_Manager() {
    // The buffer goes before the base closes the file it writes into.
    text_out_.reset();
    line_ends_.reset();
}

std::unique_ptr<Qx_Output> UI3_Project_Output_Manager::create_writer(std::ostream& file,
                                                                     Qx_Job_Status& status) {
    // The buffer works on the file's stream buffer directly, not through the file stream, so a
    // failed write marks text_out_ alone. close_output carries that state over.
    line_ends_ = std::make_unique<Text_Mode_Buf>(*file.rdbuf());
    text_out_ = std::make_unique<std::ostream>(line_ends_.get());
    std::ostream& out = *text_out_;
    if (kind_ == kind_selected_pools) {
        return std::make_unique<Qx3_Dump_Selected_Pools>(
            project3_, out, status, static_cast<std::uint32_t>(dump_options_.dump_pools));
    }
    // With kind 12 and force_filter_ set, filter is true even when filter_pools is off; with kind
    // 11 or 13 the option alone decides.
    if (is_diagram_kind(kind_) && diagram_ != nullptr) {
        // The forced filter is handed to this writer only; the user's option is not touched.
        const bool filter =
            (force_filter_ && kind_ == kind_diagram_decomps) || dump_options_.filter_pools;
        return std::make_unique<Qx3_Dump_Split>(project3_, out, status, split_scope(kind_),
                                                filter ? 1 : 0, *diagram_);
    }
    return std::make_unique<Qx3_Dump_Qx3>(project3_, out, status);
}

bool UI3_Project_Output_Manager::run_options_dialog() {
    // From the main frame there is no diagram: the dialog then offers no diagram scope.
    const auto context = diagram_ != nullptr ? static_cast<std::int32_t>(kind_)
                                             : UI3_Dump_Options_Dialog::kContextNoDiagram;
    if (run_and_delete_dialog(std::make_unique<UI3_Dump_Options_Dialog>(parent_, context)) !=
        IDOK) {
        return true;
    }
    // A diagram scope left in the options by an export from a diagram window.
    if (diagram_ == nullptr &&
        is_diagram_kind(static_cast<std::uint32_t>(dump_options_.dump_scope))) {
        // A stored scope of 12 becomes 1 here, while 10, the selected pools, stays, since its
        // writer takes no diagram.
        dump_options_.dump_scope = static_cast<std::int32_t>(kind_project);
    }
    return false;
}

void UI3_Project_Output_Manager::close_output() {
    // Null when no writer was made or the output was closed before; the call then goes straight to
    // the base.
    if (text_out_ != nullptr) {
        text_out_->flush();
        // Tested after the flush, so that a failure while the last characters go out counts too.
        if (!text_out_->good() && out_ != nullptr) {
            out_->setstate(std::ios::badbit);
        }
        text_out_.reset();
        line_ends_.reset();
    }
    UI_Project_Output_Manager::close_output();
}
