#pragma once

#include "platform/ui/TDialog.h"

namespace fw {

// "Interim DB Creating Options": the interim database of a plan-to-model conversion exists;
// merge the plan into one of its projects (Round trip merge) or start afresh (Overwrite).
// Works on conversion_state(): merge_flag and project_id, and interim_connection, which the
// caller has opened on the database. The outcome says what the user confirmed; Cancel and
// the close box confirm nothing, whatever the flags hold.
class frmDBMerge : public TDialog {
public:
    enum class Outcome { cancelled, overwrite, merge };

    explicit frmDBMerge(TWindow* parent);
    bool EvInitDialog() override;
    Outcome outcome() const { return outcome_; }

private:
    void merge_clicked();
    void overwrite_clicked();
    void project_clicked();
    void ok();
    void show_project_list(bool show);

    Outcome outcome_ = Outcome::cancelled;
};

} // namespace fw
