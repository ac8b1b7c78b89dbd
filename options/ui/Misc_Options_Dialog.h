#pragma once

#include "platform/ui/TDialog.h"

#include <cstdint>
#include <string_view>

class UI3_User_Options;

// "Program Options" (270): backup on save, a project at start-up, auto-save with its interval
// in whole minutes, and the XML character check, stored by OK.
class Misc_Options_Dialog : public TDialog {
public:
    static constexpr int kResourceId = 270;
    static constexpr int kBackupId = 124;
    static constexpr int kAutoCreateId = 125;
    static constexpr int kAutoSaveId = 235;
    static constexpr int kIntervalId = 236;
    static constexpr int kCheckXmlId = 268;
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
    static constexpr int kResourceId = 272;
    static constexpr int kQuickId = 132;
    static constexpr int kPromptId = 133;
    static constexpr int kNoPromptId = 134;
    static constexpr int kRibbonId = 135;
    static constexpr int kMenuId = 136;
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
    static constexpr int kResourceId = 306;
    static constexpr int kSinglePageId = 264;
    static constexpr int kMultiPageId = 265;
    static constexpr int kOneToOneId = 266;
    static constexpr int kMetricId = 267;
    static constexpr unsigned kHelpContext = 2122;

    explicit Clipboard_Opts_Dialog(TWindow* parent);

    bool EvInitDialog() override;
    void CmOk() override;
};
