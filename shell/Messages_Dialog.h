#pragma once

#include "model/W_TList.h"
#include "platform/ui/TDialog.h"
#include "resources/dialog_ids/Messages_Dialog_Ids.h"

#include <functional>
#include <memory>
#include <string>

class Message_Print_Service;
class Message_Print_Target;
class Qx_Component;
class Qx_Message;
class Qx_Project;
class TListBox;

// A list of messages about components (dialog 289, or 299 with a Run button): Edit opens
// the component of the selected message, Print prints the list, Printer Setup sets up the
// program's printer; each is greyed while the program lacks the service behind it. Delete is
// hidden; subclasses that show it say which components may go with their message (can_edit).
// Subclasses supply the messages.
class Messages_Dialog : public TDialog {
public:
    static constexpr int kMessagesId = messages_ids::kMessagesId;
    static constexpr int kListId = messages_ids::kListId;
    static constexpr int kDoneId = messages_ids::kDoneId;
    static constexpr int kEditId = messages_ids::kEditId;
    static constexpr int kDeleteId = messages_ids::kDeleteId;
    static constexpr int kPrintId = messages_ids::kPrintId;
    static constexpr int kPrinterSetupId = messages_ids::kPrinterSetupId;
    static constexpr std::size_t kTitleLimit = 80;

    Messages_Dialog(Qx_Project* project, TWindow* parent, int resource_id, const char* title);

    bool EvInitDialog() override;

    virtual void fill_list();
    virtual bool can_edit(Qx_Component& component);
    virtual void delete_message(int index) = 0;
    virtual int message_count() const = 0;
    virtual Qx_Message* message_at(int index) const = 0;
    // Heading style, the title, body style, then every list line shorter than 255 characters.
    virtual void print_messages(Message_Print_Target& out);

    const std::string& title() const { return title_; }

protected:
    void edit_selected();
    void delete_selected();

    Qx_Project* project_;
    std::string title_;
};

// The usage lines of an item; owns its list. Without a list it reports "Out of memory."
// and closes itself.
class Usage_Msg_Dialog : public Messages_Dialog {
public:
    static constexpr unsigned kHelpContext = 422;

    Usage_Msg_Dialog(std::unique_ptr<W_TList<Qx_Message>> messages, Qx_Project* project,
                     TWindow* parent, const char* title);

    bool EvInitDialog() override;
    void delete_message(int index) override;
    int message_count() const override;
    Qx_Message* message_at(int index) const override;

private:
    std::unique_ptr<W_TList<Qx_Message>> messages_;
};

// The program's printer of message lists, from its strategy object; null when it has none.
Message_Print_Service* program_print_service();
// True when the program's strategy object has component editors.
bool program_edits_components();
// Prints through the program's print service: the print-text options first, then one job
// that `print` fills. Without a service nothing happens; without a printer "No printer
// available." is shown.
void print_dialog_lines(TWindow* owner, const std::function<void(Message_Print_Target&)>& print);
// Every line of the list shorter than 255 characters, each as one text line.
void print_list_lines(const TListBox* list, Message_Print_Target& out);
// Opens the printer set-up of the program's print service, when there is one.
void printer_setup(TWindow* owner);
