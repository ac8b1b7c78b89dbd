#pragma once

#include "platform/ui/Ui_Driver.h"

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class TDialog;

class Script_Ui_Driver;

// The steps a script takes on a dialog while it is "modal". Every step does what the user
// would do and then delivers the messages posted meanwhile, as the message loop would.
class Dialog_Player {
public:
    Dialog_Player(Script_Ui_Driver& driver, TDialog& dialog) : driver_(driver), dialog_(dialog) {}
    TDialog& dialog() { return dialog_; }

    void type(int id, const char* text);
    void click(int id);
    void select(int id, int index, bool extend = false);
    void double_click(int id, int index);
    void select_combo(int id, int index);
    // Clicks the tab of a page of a tab control.
    void select_page(int id, int page);
    void press_enter();
    // Moves the keyboard focus to a control, as a click or the Tab key would.
    void focus(int id);
    void expect_message(const std::string& text, int answer);
    // The next box is answered by Enter pressed on it (Script_Ui_Driver::enter_on_message).
    void expect_message_enter(const std::string& text);
    void fail(const std::string& what);

private:
    void pump();
    Script_Ui_Driver& driver_;
    TDialog& dialog_;
};

// Plays dialogs, message boxes and common dialogs from scripts, with no event loop. A modal
// run takes the next script queued for its dialog id; the dialog is created, the script
// plays, and the run answers the result the dialog ended with. Failures (a dialog or a
// message box nobody expected, a message text other than expected, a dialog still open
// after its script, expectations left over) go to the failure handler.
class Script_Ui_Driver : public Ui_Driver {
public:
    using Dialog_Script = std::function<void(Dialog_Player&)>;
    using Failure_Handler = std::function<void(const std::string&)>;

    explicit Script_Ui_Driver(Failure_Handler on_failure);
    ~Script_Ui_Driver() override;
    Script_Ui_Driver(const Script_Ui_Driver&) = delete;
    Script_Ui_Driver& operator=(const Script_Ui_Driver&) = delete;

    void script(int dialog_id, Dialog_Script steps);
    void expect_message(const std::string& text, int answer);
    // The next box is shown for real, made the active window, and the user presses Enter on
    // it: the keyboard hook sees the key as it would in the program. The box must close on
    // it (its default button, answered as IDOK); a box left open is a failure.
    void enter_on_message(const std::string& text);
    void answer_file(std::optional<std::string> path);
    // The next folder browser answers path; nullopt: the user cancels it.
    void answer_folder(std::optional<std::string> path);
    // Called with each file dialog's request while that dialog is "open", before its answer
    // is taken: what the folder holds then is what the user would see in it.
    void watch_file_dialogs(std::function<void(const File_Dialog_Request&)> watcher) {
        file_watcher_ = std::move(watcher);
    }
    void answer_colour(std::optional<Win_Colour> colour);
    void answer_font(std::optional<Font_Request> font);

    // Reports expectations nobody used.
    void check_done();

    const std::vector<int>& dialogs_run() const { return dialogs_run_; }
    const std::vector<std::string>& messages_shown() const { return messages_shown_; }
    // Where each box answered by Enter stood while it was up: its frame on the screen.
    struct Shown_At {
        int left;
        int top;
        int width;
        int height;
    };
    const std::vector<Shown_At>& boxes_shown_at() const { return boxes_shown_at_; }
    const std::vector<Colour_Request>& colour_requests() const { return colour_requests_; }
    const std::vector<File_Dialog_Request>& file_requests() const { return file_requests_; }
    const std::vector<Folder_Request>& folder_requests() const { return folder_requests_; }
    void fail(const std::string& what) { on_failure_(what); }

    int run_modal(TDialog& dialog) override;
    int message_box(TWindow* owner, const std::string& text, const std::string& caption,
                    unsigned style) override;
    bool file_dialog(TWindow* owner, File_Dialog_Request& request) override;
    bool folder_dialog(TWindow* owner, Folder_Request& request) override;
    bool colour_dialog(TWindow* owner, Colour_Request& request) override;
    bool font_dialog(TWindow* owner, Font_Request& request) override;

private:
    struct Expected_Message {
        std::string text;
        int answer;
        bool by_enter = false;
    };
    int press_enter_on_box(TWindow* owner, const std::string& text, const std::string& caption);
    Failure_Handler on_failure_;
    std::map<int, std::deque<Dialog_Script>> scripts_;
    std::deque<Expected_Message> messages_;
    std::deque<std::optional<std::string>> files_;
    std::deque<std::optional<std::string>> folders_;
    std::deque<std::optional<Win_Colour>> colours_;
    std::deque<std::optional<Font_Request>> fonts_;
    std::vector<int> dialogs_run_;
    std::vector<std::string> messages_shown_;
    std::vector<Shown_At> boxes_shown_at_;
    std::vector<Colour_Request> colour_requests_;
    std::vector<File_Dialog_Request> file_requests_;
    std::vector<Folder_Request> folder_requests_;
    std::function<void(const File_Dialog_Request&)> file_watcher_;
    Ui_Driver* previous_;
};
