#pragma once

#include "platform/ui/TDialog.h"
#include "resources/dialog_ids/Misc_Options_Dialog_Ids.h"

#include <cstdint>
#include <string_view>

class UI3_User_Options;

// "Program Options" (270): backup on save, a project at start-up, auto-save with its interval
// in whole minutes, and the XML character check, stored by OK.
class Misc_Options_Dialog : public TDialog {
public:
    static constexpr int kResourceId = misc_options_ids::kResourceId;
    static constexpr int kBackupId = misc_options_ids::kBackupId;
    static constexpr int kAutoCreateId = misc_options_ids::kAutoCreateId;
    static constexpr int kAutoSaveId = misc_options_ids::kAutoSaveId;
    static constexpr int kIntervalId = misc_options_ids::kIntervalId;
    static constexpr int kCheckXmlId = misc_options_ids::kCheckXmlId;
    static constexpr unsigned kHelpContext = 391;

    Misc_Options_Dialog(UI3_User_Options& options, TWindow* parent, int resource_id = kResourceId);

    bool EvInitDialog() override;
    void CmOk() override;

private:
    void enable_interval();

    UI3_User_Options& options_;
};

// The minutes shown for an interval in seconds: an unset (0) interval counts as the default,
// the remainder is dropped.
std::int32_t interval_minutes(std::int32_t seconds);
// The interval in seconds that an entry of minutes stores: the leading digits of its first
// four characters, never less than the auto-save floor (so text that is no number, or 0,
// stores the floor).
std::int32_t interval_seconds(std::string_view entry);

// "Quick Detailing Options" (272): quick detailing, how keys are treated and whether a new
// element asks for its name. The two choices are stored only while quick detailing is on.
class Quick_Options_Dialog : public TDialog {
public:
    static constexpr int kResourceId = quick_options_ids::kResourceId;
    static constexpr int kQuickId = quick_options_ids::kQuickId;
    static constexpr int kPromptId = quick_options_ids::kPromptId;
    static constexpr int kNoPromptId = quick_options_ids::kNoPromptId;
    static constexpr int kRibbonId = quick_options_ids::kRibbonId;
    static constexpr int kMenuId = quick_options_ids::kMenuId;
    static constexpr unsigned kHelpContext = 389;

    Quick_Options_Dialog(UI3_User_Options& options, TWindow* parent);

    bool EvInitDialog() override;
    void CmOk() override;

private:
    void enable_choices();

    UI3_User_Options& options_;
};

// "Clipboard Options" (306): whether a copied picture is squeezed onto one page and whether
// it is metric, in the live diagram options. The copy commands stop on Cancel.
class Clipboard_Opts_Dialog : public TDialog {
public:
    static constexpr int kResourceId = clipboard_opts_ids::kResourceId;
    static constexpr int kSinglePageId = clipboard_opts_ids::kSinglePageId;
    static constexpr int kMultiPageId = clipboard_opts_ids::kMultiPageId;
    static constexpr int kOneToOneId = clipboard_opts_ids::kOneToOneId;
    static constexpr int kMetricId = clipboard_opts_ids::kMetricId;
    static constexpr unsigned kHelpContext = 2122;

    explicit Clipboard_Opts_Dialog(TWindow* parent);

    bool EvInitDialog() override;
    void CmOk() override;
};
