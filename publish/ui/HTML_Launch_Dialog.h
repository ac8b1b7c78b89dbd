#pragma once

#include "platform/ui/TDialog.h"
#include "resources/dialog_ids/HTML_Launch_Dialog_Ids.h"

#include <string>

class UI3_HTML_Options;

// The dialog after a run (654): opens the site's start page in the desktop's browser and the
// HTML Help project with the program registered for it. Reads the options record only.
class HTML_Launch_Dialog : public TDialog {
public:
    static constexpr int kResourceId = html_launch_ids::kResourceId;
    static constexpr int kLaunchId = html_launch_ids::kLaunchId;
    static constexpr int kCompileId = html_launch_ids::kCompileId;
    static constexpr unsigned kHelpContext = 2270;

    HTML_Launch_Dialog(TWindow* parent, const UI3_HTML_Options& options);

    bool EvInitDialog() override;
    // Without a help project the dialog ends first, as if cancelled; with one it stays open.
    void launch_browser();
    // Nothing when the ".hhp" file is missing; the dialog stays open.
    void compile_help_project() const;

    std::string start_page_path() const;
    std::string help_project_path() const;

private:
    const UI3_HTML_Options& options_;
};
