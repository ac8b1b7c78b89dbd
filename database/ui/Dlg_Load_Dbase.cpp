/*
 * Fills a list box from the projects stored in a source database and passes the one picked to the
 * import session. Opening the dialog reads the projects through the stream and adds their lines;
 * OK reads them again and uses the list index to find the project, so both readings must give the
 * same order. The planning flag is fixed at construction and goes into both readings and into the
 * choice.
 */
#include "database/ui/Dlg_Load_Dbase.h"

#include "database/Import_Source_Check.h"
#include "platform/ui/TControl.h"
#include "platform/ui/Ui_Driver.h"

namespace {

constexpr const char* kPlanningTitle = "Retrive Data from MS Project 2000 Database...";
constexpr const char* kInformation = "Information";

} // namespace

Dlg_Load_Dbase::Dlg_Load_Dbase(Qx_Project& project, odbcstream& stream, Qx_Import_Info& session,
                               TWindow* parent, bool planning)
    : TDialog(parent, kResourceId), project_(project), stream_(stream), session_(session),
      planning_(planning) {}

bool Dlg_Load_Dbase::EvInitDialog() {
    TDialog::EvInitDialog();
    if (planning_) {
        SetCaption(kPlanningTitle);
        list_planning_projects();
    } else {
        list_projects();
    }
    return true;
}

// The flag planning_, not the method called, decides which projects are read; both list methods
// end in fill_list.
void Dlg_Load_Dbase::list_projects() {
    fill_list();
}

void Dlg_Load_Dbase::list_planning_projects() {
    fill_list();
}

void Dlg_Load_Dbase::fill_list() {
    TListBox* list = list_box(kListId);
    if (list == nullptr) {
        return;
    }
    const auto projects = list_stored_projects(stream_, planning_);
    // No value means the reading failed, unlike an empty result; either way the list box gets no
    // lines.
    if (!projects) {
        return;
    }
    for (const Stored_Project& project : *projects) {
        list->AddString(project.list_line().c_str());
    }
    if (!projects->empty()) {
        list->SetSelIndex(0);
    }
}

void Dlg_Load_Dbase::CmOk() {
    const auto projects = list_stored_projects(stream_, planning_);
    if (!projects) {
        // The stream has shown why the statement failed.
        CloseWindow(IDCANCEL);
        return;
    }
    const TListBox* list = list_box(kListId);
    // Index -1 becomes an empty optional, while 0 is a valid choice, the first project.
    const int index = list != nullptr ? list->GetSelIndex() : -1;
    const std::optional<std::size_t> selection =
        index >= 0 ? std::optional<std::size_t>(static_cast<std::size_t>(index)) : std::nullopt;
    const Project_Choice choice = choose_stored_project(*projects, selection, planning_, session_);
    switch (choice) {
    case Project_Choice::chosen:
        CloseWindow(IDOK);
        return;
    case Project_Choice::no_project:
        ui_driver().message_box(this, project_choice_text(choice), kInformation,
                                MB_OK | MB_ICONWARNING);
        CloseWindow(IDCANCEL);
        return;
    // Unlike no_project, this leaves the dialog open so that the user can pick a line and press OK
    // again.
    case Project_Choice::no_selection:
        ui_driver().message_box(this, project_choice_text(choice), kInformation,
                                MB_OK | MB_ICONWARNING);
        return;
    case Project_Choice::name_error:
    case Project_Choice::version_error:
        ui_driver().message_box(this, project_choice_text(choice), "", MB_OK | MB_ICONERROR);
        return;
    }
}
