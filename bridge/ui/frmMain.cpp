/*
 * Builds the program's main window and connects its menu and the F1 key to their actions. start_up
 * is called on the finished object: it creates the window, gives it icon, menu and keys, shows the
 * splash and then sets the help file. Both conversion windows go through show_form, which asks
 * open_form for one already open before it makes a new one and hands it to the frame as a child.
 * The paths and about boxes are held in members and made anew at each request.
 */
#include "bridge/ui/frmMain.h"

#include "bridge/Fw_Help.h"
#include "bridge/Fw_Paths.h"
#include "bridge/Fw_User.h"
#include "bridge/ui/Fw_Form_Support.h"
#include "bridge/ui/frmIDEF3ToProject.h"
#include "bridge/ui/frmOptions.h"
#include "bridge/ui/frmProjectToIDEF3.h"
#include "bridge/ui/frmSplash.h"
#include "platform/process/Win_Process.h"
#include "platform/ui/TForm_Child.h"
#include "resources/bridge/Fw_Forms.h"

#include <QApplication>
#include <QColor>
#include <QIcon>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPen>
#include <QPixmap>
#include <QPointF>
#include <QRectF>
#include <QThread>

namespace fw {
namespace {

namespace menu = fw_form::menu;
constexpr unsigned help_key_command = 32099;
constexpr unsigned long frame_help_context = 1000;
constexpr unsigned long splash_ms = 1000;

// F1 is turned into a command number, so it reaches help_for_active through on_command just as a
// menu entry would.
constexpr Res_Accel help_key[] = {{res_accel::vk_f1, 0, help_key_command}};
constexpr Res_Accel_Table help_keys{32000, help_key};

// The help context of a conversion window (F1 there).
unsigned long context_of(int form_id) {
    // Any id other than the model-to-plan form gives 3000, in step with show_form, which makes the
    // plan-to-model window for any other id.
    return form_id == fw_form::idef3_to_project ? 2000 : 3000;
}

// Ferrowind's own picture for its windows' title bars and the task bar: a model box and a
// plan bar joined by a two-way arrow, drawn here so the program needs no picture file.
QIcon ferrowind_icon() {
    // The coordinates below are fixed for a side of 32; only the rounded background follows kSide,
    // so another size needs them changed too.
    constexpr int kSide = 32;
    QPixmap picture(kSide, kSide);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x1f, 0x5f, 0x8b));
    painter.drawRoundedRect(QRectF(1, 1, kSide - 2, kSide - 2), 5, 5);
    painter.setBrush(Qt::white);
    painter.drawRect(QRectF(5, 6, 10, 8));   // the model's box
    painter.drawRect(QRectF(17, 20, 10, 5)); // the plan's bar
    painter.setPen(QPen(Qt::white, 2));
    // The joining line runs from just under the box at (10, 15) down to (10, 22) and right to x
    // 16, next to the bar that starts at 17. The last two strokes make the arrowhead at the box.
    painter.drawLine(QPointF(10, 15), QPointF(10, 22));
    painter.drawLine(QPointF(10, 22), QPointF(16, 22));
    painter.drawLine(QPointF(7, 18), QPointF(10, 15));
    painter.drawLine(QPointF(13, 18), QPointF(10, 15));
    // Painting must be finished before the pixmap is copied into the icon.
    painter.end();
    return QIcon(picture);
}

} // namespace

frmMain::frmMain() : TMDIFrame("Ferrowind: Kalvex <--> Microsoft Project") {
    on_command(menu::mnuIDEF3ToProject, [this] { show_idef3_to_project(); });
    on_command(menu::mnuProjectToIDEF3, [this] { show_project_to_idef3(); });
    on_command(menu::mnuExit, [] { QApplication::exit(0); });
    on_command(menu::mnuPath, [this] { show_paths(); });
    on_command(menu::mnuContents, [] { show_help(hh_display_toc); });
    on_command(menu::mnuIndex, [] { show_help(hh_display_index); });
    on_command(menu::mnuAboutVorn, [this] { open_home_page(); });
    on_command(menu::mnuAboutFerrowind, [this] { show_about(); });
    on_command(help_key_command, [this] { help_for_active(); });
}

void frmMain::start_up() {
    // Everything below works on the created window, so a failed Create ends the start here.
    if (!Create()) {
        return;
    }
    // Every window of the program, its conversion windows and boxes too, takes the icon.
    const QIcon icon = ferrowind_icon();
    QApplication::setWindowIcon(icon);
    widget()->setWindowIcon(icon);
    assign_menu(fw_main_menu());
    assign_accelerators(help_keys);
    // Gives 732 by 671 pixels.
    widget()->resize(10980 / 15, 10065 / 15);
    widget()->show();
    frmSplash splash(this);
    if (splash.Create()) {
        splash.widget()->show();
        // The thread sleeps next and handles no events meanwhile, so the frame and the splash have
        // to be painted now.
        QApplication::processEvents();
        QThread::msleep(splash_ms);
        splash.CloseWindow(IDOK);
    }
    set_help_file(program_folder() + "/ferrowind.chm");
}

void frmMain::show_idef3_to_project() {
    show_form(fw_form::idef3_to_project);
}

void frmMain::show_project_to_idef3() {
    show_form(fw_form::project_to_idef3);
}

TDialog* frmMain::open_form(int form_id) const {
    for (TMDIChild* child : children()) {
        // the frame's child list holds TMDIChild*
        auto* holder = dynamic_cast<TForm_Child*>(child);
        // A form that has ended may still be in the child list. It is passed over, so that
        // show_form makes a new window instead of activating a finished one.
        if (holder != nullptr && holder->form().ResourceId() == form_id &&
            !holder->form().IsEnded()) {
            return &holder->form();
        }
    }
    return nullptr;
}

void frmMain::show_form(int form_id) {
    if (TDialog* open = open_form(form_id)) {
        for (TMDIChild* child : children()) {
            // the frame's child list holds TMDIChild*
            if (auto* holder = dynamic_cast<TForm_Child*>(child);
                holder != nullptr && &holder->form() == open) {
                // open_form gives the dialog, but activating needs the sub-window of its holder,
                // so the holder is found again by the dialog's address.
                GetClientWindow()->setActiveSubWindow(holder->sub_window());
            }
        }
        return;
    }
    std::unique_ptr<TDialog> form;
    if (form_id == fw_form::idef3_to_project) {
        // program_end_ is lent as a pointer to a member of the frame, so the frame must outlive
        // the window's use of it.
        form = std::make_unique<frmIDEF3ToProject>(this, &program_end_);
    } else {
        form = std::make_unique<frmProjectToIDEF3>(this);
    }
    if (add_child(std::make_unique<TForm_Child>(*this, std::move(form))) == nullptr) {
        message("The conversion window cannot be shown.");
    }
}

void frmMain::show_paths() {
    // show() does not wait for the box to close, so the member keeps it alive after this method
    // returns. A box from an earlier request is destroyed by the assignment.
    paths_ = std::make_unique<frmOptions>(this);
    if (paths_->Create()) {
        paths_->widget()->show();
    }
}

void frmMain::show_about() {
    about_ = std::make_unique<frmAbout>(this);
    if (about_->Create()) {
        about_->widget()->show();
    }
}

void frmMain::open_home_page() {
    if (open_document(home_page) != proc_status::ok) {
        message(std::string("Cannot launch the default browser or site ") + home_page +
                " not found.");
    }
}

void frmMain::help_for_active() {
    unsigned long context = frame_help_context;
    // the frame's child list holds TMDIChild*
    if (auto* holder = dynamic_cast<TForm_Child*>(GetActiveChild())) {
        context = context_of(holder->form().ResourceId());
    }
    show_help(hh_help_context, context);
}

} // namespace fw
