#pragma once

#include "platform/ado/Ado_Err.h"
#include "platform/ui/TDialog.h"

#include <string>

namespace fw {

// "MS Project to Kalvex": a project of a planning database, or an MPX file with an interim
// database, written as a neutral text for Kalvex70, which may then be started on it. The
// preparation happens while the user chooses: the database opens and lists its projects,
// the interim database is made from the template (or merged into), the text file is created
// at once and kept open for the writer; a text file name typed into its box is opened the
// same way at OK, before anything is written. Works on conversion_state().
class frmProjectToIDEF3 : public TDialog {
public:
    // A refused plan never ends the program: the window stays for another try.
    explicit frmProjectToIDEF3(TWindow* parent);
    bool EvInitDialog() override;

    // Opens conversion_state().output_file on the text file box's name (blanks around it
    // removed), created or emptied; false when it cannot be opened.
    bool OpenOutputFile();

private:
    [[nodiscard]] ado::Status database_step(const std::string& name);
    [[nodiscard]] ado::Status interim_step(const std::string& name);
    [[nodiscard]] ado::Status template_copy(const std::string& name);
    [[nodiscard]] ado::Status target_text_step(const std::string& name);
    void browse_text();
    void project_clicked();
    void launch_clicked();
    // The target named in the box opened for the writer, as the "..." step opens it, when it
    // is not open already; false after the refusal was shown in the form (the source named,
    // if any, may not be the target).
    bool open_typed_target(const std::string& source);
    enum class Route_Result { field_missing, converted, failed };
    void ok();
    Route_Result database_route();
    Route_Result mpx_route();
    void launch_kalvex(bool mpx_route);
};

} // namespace fw
