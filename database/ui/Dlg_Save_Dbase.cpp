/*
 * Asks for the name and version under which a project is stored in a database, and remembers that
 * version while the program runs. The constructor looks up the last version in a map shared by all
 * dialogs of this type, and opening the dialog proposes the next number. Picking a line of the
 * list copies that project's name into the name field. On OK the input is checked, then the
 * database is searched and an overwrite agreed, and the project and the map change last, so a
 * refused step leaves both as they were.
 */
#include "database/ui/Dlg_Save_Dbase.h"

#include "database/Export_Target_Check.h"
#include "model/Qx_Project.h"
#include "model/Qx_Resource_Text.h"
#include "platform/ui/TControl.h"
#include "platform/ui/Ui_Driver.h"
#include "shell/Qx_Help_Topic.h"
#include "shell/Qx_Ui_Helpers.h"

#include <compare>
#include <map>
#include <string>

namespace {

constexpr unsigned kVersionWord = 26117;
constexpr unsigned kNameWord = 26118;
constexpr unsigned kOverwriteQuestion = 1686;
constexpr unsigned kDeleteFailed = 1687;

// A missing resource text becomes an empty string, because building a std::string from a null
// pointer is undefined.
std::string text_of(unsigned id) {
    const char* text = load_res_string(id);
    return text != nullptr ? text : "";
}

// A project is known by its address together with its working file, which no other project
// has while it is open: a later project made at the same address does not inherit a version.
struct Open_Project_Key {
    const Qx_Project* project;
    std::string working_file;
    // The defaulted comparison orders by address first and by working file second, which is the
    // ordering std::map needs for its keys.
    auto operator<=>(const Open_Project_Key&) const = default;
};

std::map<Open_Project_Key, std::int32_t>& stored_versions() {
    // Made on the first call and kept until the program ends; the reference returned lets the
    // reader and the writer share one map.
    static std::map<Open_Project_Key, std::int32_t> versions;
    return versions;
}

} // namespace

std::int32_t Dlg_Save_Dbase::stored_version(const Qx_Project& project) {
    // Uses find and not the index operator, which would add an entry with version 0 for a project
    // that was merely looked up.
    const auto found = stored_versions().find({&project, project.working_file_name()});
    return found == stored_versions().end() ? 0 : found->second;
}

void Dlg_Save_Dbase::set_stored_version(const Qx_Project& project, std::int32_t version) {
    stored_versions()[{&project, project.working_file_name()}] = version;
}

Dlg_Save_Dbase::Dlg_Save_Dbase(TWindow* parent, Qx_Project& project, odbcstream& stream)
    : TDialog(parent, kResourceId), project_(project), stream_(stream),
      version_(stored_version(project)) {
    on_notify(kListId, LBN_SELCHANGE, [this] { take_selected_name(); });
    on_command(kHelpButton, [this] { show_help_topic(this, kHelpContext); });
    on_command(231, [this] { show_help_topic(this, kHelpContext); });
}

bool Dlg_Save_Dbase::EvInitDialog() {
    TDialog::EvInitDialog();
    if (TEdit* name = edit(kNameEdit)) {
        name->LimitText(kMaxName);
        name->SetText(project_.name().c_str());
    }
    if (TEdit* version = edit(kVersionEdit)) {
        version->LimitText(kMaxVersion);
        // Widened to 64 bits before adding, so 2147483647 gives 2147483648 instead of overflowing.
        // A project not stored yet has 0 and is offered 1.
        version->SetText(std::to_string(std::int64_t{version_} + 1).c_str());
    }
    list_stored_projects();
    return true;
}

void Dlg_Save_Dbase::list_stored_projects() {
    TListBox* list = list_box(kListId);
    if (list == nullptr) {
        return;
    }
    list->ClearList();
    const auto rows = stored_export_projects(stream_);
    if (!rows) {
        return;
    }
    const std::string word = text_of(kVersionWord);
    for (const Stored_Project_Row& row : *rows) {
        // The lines follow the order of the rows, because take_selected_name uses the list index
        // as an index into them.
        list->AddString((row.name + " " + word + " " + row.version).c_str());
    }
}

// The rows are read again, so the name is the stored one even when a line of the list shows
// it cut.
void Dlg_Save_Dbase::take_selected_name() {
    const TListBox* list = list_box(kListId);
    const int index = list != nullptr ? list->GetSelIndex() : -1;
    if (index < 0) {
        return;
    }
    const auto rows = stored_export_projects(stream_);
    // The database may have changed since the list was filled: with index 4 and just 4 rows left,
    // the name field stays as it is.
    if (!rows || static_cast<std::size_t>(index) >= rows->size()) {
        return;
    }
    if (TEdit* name = edit(kNameEdit)) {
        name->SetText((*rows)[static_cast<std::size_t>(index)].name.c_str());
    }
}

int Dlg_Save_Dbase::error_box(const char* word) {
    const std::string text = std::string(word) + " " + text_of(res_caption::error);
    return ui_driver().message_box(this, text, text_of(res_caption::error), MB_OK | MB_ICONERROR);
}

void Dlg_Save_Dbase::CmOk() {
    confirm();
}

void Dlg_Save_Dbase::confirm() {
    // Cuts the text again to the field limits, so whatever the field held, at most 127 characters
    // of name and 49 of version go on.
    const std::string name = dialog_item_text(*this, kNameEdit).substr(0, kMaxName);
    const std::string version_text = dialog_item_text(*this, kVersionEdit).substr(0, kMaxVersion);
    if (name.empty()) {
        error_box(text_of(kNameWord).c_str());
        return;
    }
    const std::optional<std::int32_t> version = version_number(version_text);
    // Version 0 is refused because stored_version uses 0 for a project not stored yet.
    if (!version || *version == 0) {
        error_box(text_of(kVersionWord).c_str());
        return;
    }
    // The name is bound and the version compared as the number stored, so "07" finds 7.
    const std::optional<bool> exists = stored_project_exists(stream_, name, *version);
    if (!exists) {
        return; // the connection has shown why the look-up failed
    }
    if (*exists) {
        if (ui_driver().message_box(this, text_of(kOverwriteQuestion), text_of(res_caption::info),
                                    MB_OKCANCEL | MB_ICONWARNING) != IDOK) {
            // The dialog stays open with the typed values, so the user can change the name or
            // version.
            return;
        }
        if (!delete_stored_project(stream_, name, *version)) {
            ui_driver().message_box(this, text_of(kDeleteFailed), text_of(res_caption::info),
                                    MB_OK);
        }
    }
    project_.set_name(name.c_str());
    // The map serves the next dialog for this project, while version_ serves the caller that asks
    // this one after it closes.
    set_stored_version(project_, *version);
    version_ = *version;
    CloseWindow(IDOK);
}
