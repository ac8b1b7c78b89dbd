#pragma once

#include "platform/ado/Ado_Err.h"
#include "platform/ui/TDialog.h"

#include <string>

namespace fw {

class Program_End;

// What the model-to-plan window keeps between its showings (besides interim_state()).
struct Generation_State {
    // The planning tool's start command, cut before its "%1" part; empty when not found.
    std::string msproject_command;
    // The target database the target step prepared (connection open, project number set);
    // empty when none is.
    std::string prepared_target;
};
Generation_State& generation_state();

// "Kalvex to MS Project": a neutral text written by Kalvex70 into a planning database made
// from the template (or a project appended to one), or into an MPX file with an interim
// database. Choosing a database prepares it at once (the target step); OK converts, then
// may start the planning tool on the result.
class frmIDEF3ToProject : public TDialog {
public:
    // end is borrowed and may be null (the window then never ends the program).
    frmIDEF3ToProject(TWindow* parent, Program_End* end);
    bool EvInitDialog() override;

private:
    bool on_mdb_page() const;
    int database_box() const;
    // The target step on a chosen or typed database name; answers a failure of its own
    // (the user's answers and the template message are not failures).
    [[nodiscard]] ado::Status target_step(int box, const std::string& name);
    [[nodiscard]] ado::Status append_target(const std::string& name);
    void find_msproject_command();
    void launch_clicked();
    void ok();
    void launch_msproject();

    Program_End* end_;
};

} // namespace fw
