#include "shell/UI_Retrieve_Status_Dialog.h"

#include "model/Qx_Import_Msg.h"
#include "model/Qx_Resource_Text.h"
#include "platform/ui/TControl.h"
#include "shell/Message_Print_Service.h"
#include "shell/Messages_Dialog.h"
#include "shell/Qx_Help_Topic.h"

#include <QFontMetrics>
#include <QWidget>

namespace {

constexpr unsigned kReportTitleId = 1289;
constexpr int kTabWidthInA = 4;

} // namespace

UI_Retrieve_Status_Dialog::UI_Retrieve_Status_Dialog(const W_TList<Qx_Import_Msg>& results,
                                                     TWindow* parent)
    : TDialog(parent, kResourceId), results_(results) {
    on_command(CM_HELP, [this] { show_help_topic(this, kHelpContext); });
    on_command(kPrintId, [this] {
        print_dialog_lines(this, [this](Message_Print_Target& out) { print_report(out); });
    });
    on_command(kPrinterSetupId, [this] { printer_setup(this); });
}

bool UI_Retrieve_Status_Dialog::EvInitDialog() {
    TDialog::EvInitDialog();
    SetDlgItemInt(kCountId, static_cast<unsigned>(results_.count()));
    const bool can_print = program_print_service() != nullptr;
    EnableCtl(kPrintId, can_print);
    EnableCtl(kPrinterSetupId, can_print);
    TListBox* list = list_box(kListId);
    if (list == nullptr) {
        return true;
    }
    for (W_TList_Iterator<Qx_Import_Msg> walk(results_); !walk.at_end();) {
        if (const Qx_Import_Msg* message = walk.next_item()) {
            list->AddString(result_line(*message).c_str());
        }
    }
    return true;
}

// The tab after the colon becomes blanks up to the first tab position, measured in the
// list's font; a number wider than that position gets the next one.
std::string UI_Retrieve_Status_Dialog::result_line(const Qx_Import_Msg& message) const {
    std::string line = std::to_string(message.line_number) + ":";
    const TListBox* list = list_box(kListId);
    const QFontMetrics metrics(list != nullptr && list->widget() != nullptr ? list->widget()->font()
                                                                            : QFont());
    const int tab = kTabWidthInA * metrics.horizontalAdvance(QLatin1Char('A'));
    const int blank = std::max(1, metrics.horizontalAdvance(QLatin1Char(' ')));
    int position = metrics.horizontalAdvance(QString::fromLatin1(line.c_str()));
    int stop = tab;
    while (stop <= position) {
        stop += std::max(tab, 1);
    }
    do {
        line.push_back(' ');
        position += blank;
    } while (position < stop);
    // The place goes first: a long line is cut at its end.
    if (!message.place.empty()) {
        line += message.place + ": ";
    }
    if (const unsigned id = message_text_id(message.code()); id != 0) {
        line += res_std_string(id);
    } else {
        // A message without a text of the string table carries its own, naming what it found.
        line += message.text;
    }
    if (line.size() > kLineLimit) {
        line.resize(kLineLimit);
    }
    return line;
}

void UI_Retrieve_Status_Dialog::print_report(Message_Print_Target& out) {
    out.use_section_heading_style();
    out.write_text(res_std_string(kReportTitleId));
    out.use_body_style();
    print_list_lines(list_box(kListId), out);
}
