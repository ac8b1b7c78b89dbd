/*
 * Two fixed dialogs share one look: each is built from its form resource, and its colours and
 * fonts are applied in EvInitDialog through paint_picture. Only the about box handles commands,
 * and it wires them in its constructor.
 */
#include "bridge/ui/frmSplash.h"

#include "bridge/Fw_Help.h"
#include "bridge/ui/Fw_Form_Support.h"
#include "resources/bridge/Fw_Forms.h"

#include <QFont>
#include <QLabel>
#include <QWidget>

namespace fw {
namespace {

namespace ids = fw_form::info;
constexpr unsigned long tech_support_topic = 382;

// The picture both boxes show: the program's colours, its name large.
void paint_picture(TDialog& dialog) {
    if (QWidget* window = dialog.widget()) {
        window->setStyleSheet("QDialog { background: #1f3b57; } QLabel { color: #f2f2f2; }");
    }
    if (TControl* image = dialog.control(ids::Image1)) {
        // The gradient is set only when the image control is really a QLabel; with another widget
        // type the cast gives null and the picture keeps its plain look.
        if (auto* label = qobject_cast<QLabel*>(image->widget())) {
            label->setStyleSheet("background: qlineargradient(x1:0, y1:0, x2:1, y2:1, "
                                 "stop:0 #2f6d8f, stop:1 #c87f2a); border-radius: 6px;");
        }
    }
    if (TControl* title = dialog.control(ids::lblTitle)) {
        // The size is relative to the form's own font, so a 12 point title becomes 24 point.
        QFont font = title->widget()->font();
        font.setPointSize(font.pointSize() * 2);
        font.setBold(true);
        title->widget()->setFont(font);
    }
}

} // namespace

frmSplash::frmSplash(TWindow* parent) : TDialog(parent, *find_fw_form(fw_form::splash)) {}

bool frmSplash::EvInitDialog() {
    paint_picture(*this);
    return true;
}

frmAbout::frmAbout(TWindow* parent) : TDialog(parent, *find_fw_form(fw_form::about)) {
    on_command(ids::cmdOk, [this] { CloseWindow(IDOK); });
    on_command(ids::cmdTech, [] { show_help(hh_help_context, tech_support_topic); });
}

bool frmAbout::EvInitDialog() {
    paint_picture(*this);
    return true;
}

} // namespace fw
