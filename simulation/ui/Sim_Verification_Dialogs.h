#pragma once

#include "model/W_TList.h"
#include "platform/ui/TDialog.h"
#include "resources/dialog_ids/Sim_Verification_Dialogs_Ids.h"
#include "shell/Messages_Dialog.h"

#include <cstdint>
#include <string>

class Qx3_Process_Flow;
class Qx_Message;

// Model Verification: the choice of checks, the run of the validator and the list of the
// problems it found.

// "Verification Options" (dialog 549): one box per group of checks of the caller's mask (the
// low eight bits). OK refuses when no box is checked; else the mask becomes the boxes' bits.
class Sim_Validation_Dialog : public TDialog {
public:
    static constexpr int kResourceId = sim_validation_ids::kResourceId;
    static constexpr unsigned kHelpContext = 2226;

    Sim_Validation_Dialog(TWindow* parent, std::uint32_t* mask);

    bool EvInitDialog() override;
    void CmOk() override;

private:
    std::uint32_t* mask_;
};

// "Simulation Validation Options" (dialog 563): which diagrams a verification covers. OK
// stores the id of the checked choice (385 or 433), or 386 when neither is checked.
class Sim_Validation_Options_Dialog : public TDialog {
public:
    static constexpr int kResourceId = sim_validation_options_ids::kResourceId;
    static constexpr int kActiveOnlyId = sim_validation_options_ids::kActiveOnlyId;
    static constexpr int kNoChoiceId = 386;
    static constexpr int kWithDecompsId = sim_validation_options_ids::kWithDecompsId;
    static constexpr unsigned kHelpContext = 2245;

    Sim_Validation_Options_Dialog(TWindow* parent, int* choice);

    bool EvInitDialog() override;
    void CmOk() override;

private:
    int* choice_;
};

// "Verification Results" on the messages dialog (289), modeless. The lines are made when the
// dialog is constructed, from the problems and the verified diagram: the dialog keeps them and
// reads neither afterwards, so the caller may delete the list and the diagram's window may
// close while the results stay open. Edit stays greyed and Delete hidden.
class Sim_Valid_Msg_Dialog : public Messages_Dialog {
public:
    static constexpr unsigned kHelpContext = 2227;
    static constexpr unsigned kCaptionId = 3477;
    // A line is cut to this many characters.
    static constexpr std::size_t line_limit = 255;

    Sim_Valid_Msg_Dialog(const W_TList<Qx_Message>& messages, Qx3_Process_Flow& flow,
                         TWindow* parent, int resource_id, const char* caption);

    bool EvInitDialog() override;
    bool can_edit(Qx_Component& component) override;
    void delete_message(int index) override;
    int message_count() const override;
    Qx_Message* message_at(int index) const override;

    // "<element>: <text of the problem's code>": the element's display name, or the diagram's
    // when the message names no element or one that does not load.
    static std::string format_message(const Qx_Message& message, Qx3_Process_Flow& flow);

private:
    W_TList<Qx_Message> lines_{true};
};

// Asks for the checks, runs the validator over the diagram under a job status window (the
// parent disabled meanwhile) and shows the problems in a modeless results dialog owned by the
// parent's parent, or "No problems detected.". 1 after a run, 0 when the checks were not
// confirmed.
int verify_simulation_model(TWindow* parent, Qx3_Process_Flow& flow);

// The results dialog of the latest run while it is open; null otherwise.
Sim_Valid_Msg_Dialog* open_verification_results();
// Closes and destroys every results dialog still open (the program's end, tests).
void close_verification_results();
