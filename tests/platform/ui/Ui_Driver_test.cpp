// The program's own driver: the real message box and file dialog, answered from inside their
// modal loops.
#include "platform/ui/Ui_Driver.h"
#include "platform/ui/Win_Defs.h"
#include "tests/support/Scratch_Dir.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMessageBox>
#include <QMetaObject>
#include <QPixmap>
#include <QPointer>
#include <QProxyStyle>
#include <QStringList>
#include <QStyleFactory>
#include <QTimer>

#include <filesystem>
#include <functional>
#include <string>

namespace {

// Runs `answer` on the modal window that the next call opens, once its loop runs.
void when_modal(std::function<void(QWidget*)> answer) {
    QTimer::singleShot(0, [answer = std::move(answer)] {
        QWidget* modal = QApplication::activeModalWidget();
        ASSERT_NE(modal, nullptr);
        answer(modal);
    });
}

// A desktop theme that gives the standard buttons of button boxes icons.
class Icon_Button_Style : public QProxyStyle {
public:
    Icon_Button_Style() : QProxyStyle(QStyleFactory::create("Fusion")) {}
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* answer) const override {
        if (hint == SH_DialogButtonBox_ButtonsHaveIcons) {
            return 1;
        }
        return QProxyStyle::styleHint(hint, option, widget, answer);
    }
};

// Message-box buttons look like every other dialog's: text only, whatever the theme offers.
TEST(Qt_Ui_Driver, message_box_buttons_carry_no_theme_icons) {
    const QString old_style = QApplication::style()->name();
    QApplication::setStyle(new Icon_Button_Style);
    struct Case {
        unsigned style;
        int buttons;
    };
    for (const Case c : {Case{MB_OK, 1}, Case{MB_YESNOCANCEL | MB_ICONQUESTION, 3},
                         Case{MB_OKCANCEL | MB_ICONWARNING, 2}}) {
        SCOPED_TRACE(c.style);
        int seen = 0;
        int with_icon = 0;
        when_modal([&](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            ASSERT_NE(box, nullptr);
            for (QAbstractButton* b : box->buttons()) {
                ++seen;
                with_icon += b->icon().isNull() ? 0 : 1;
            }
            std::filesystem::create_directories("screenshots");
            EXPECT_TRUE(box->grab().save(QString("screenshots/message-box-%1.png").arg(c.buttons)));
            box->buttons().constFirst()->click();
        });
        MessageBox(nullptr, "Name field cannot be empty.", "Info", c.style);
        EXPECT_EQ(seen, c.buttons);
        EXPECT_EQ(with_icon, 0);
    }
    QApplication::setStyle(old_style);
}

// A process named like markup (as a crafted model names it) is shown as its characters: the
// box's text is plain, so its tags neither enlarge nor colour the confirmation (Qt's default
// would take the text for markup).
TEST(Qt_Ui_Driver, message_box_shows_model_names_as_plain_text) {
    const std::string name = "<b><font size=6 color=red>Press Yes</font></b>";
    const std::string text = "Expunge the process " + name + "?";
    bool seen = false;
    when_modal([&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr);
        auto* label = box->findChild<QLabel*>("qt_msgbox_label");
        ASSERT_NE(label, nullptr);
        seen = true;
        EXPECT_EQ(label->textFormat(), Qt::PlainText);
        EXPECT_EQ(label->text().toStdString(), text);
        std::filesystem::create_directories("screenshots");
        EXPECT_TRUE(box->grab().save("screenshots/message-box-plain-text.png"));
        box->buttons().constFirst()->click();
    });
    MessageBox(nullptr, text.c_str(), "Confirm", MB_YESNO | MB_ICONQUESTION);
    EXPECT_TRUE(seen);
}

// A box without an owner (one that comes while a file opens at start-up) opens over the main
// window and centred on it, not at a corner of the screen.
TEST(Qt_Ui_Driver, a_box_without_owner_stands_over_the_main_window) {
    QMainWindow frame;
    frame.setGeometry(300, 200, 900, 640);
    frame.show();
    bool seen = false;
    when_modal([&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr);
        seen = true;
        EXPECT_EQ(box->parentWidget(), &frame);
        EXPECT_TRUE(frame.frameGeometry().contains(box->frameGeometry().center()));
        box->buttons().constFirst()->click();
    });
    MessageBox(nullptr, "The file has been successfully converted.", "Info",
               MB_OK | MB_ICONINFORMATION);
    EXPECT_TRUE(seen);
}

// An open request that need not find its file shows an open dialog that takes a new name;
// one that must find it refuses names of missing files; a save request is a save dialog.
TEST(Qt_Ui_Driver, file_dialogs_open_or_save_as_asked) {
    Scratch_Dir dir;
    const std::string fresh = dir.file("new model.txt");
    struct Case {
        const char* name;
        bool save;
        bool must_exist;
        QFileDialog::AcceptMode mode;
        QFileDialog::FileMode file_mode;
    };
    const Case cases[] = {
        {"open, any name", false, false, QFileDialog::AcceptOpen, QFileDialog::AnyFile},
        {"open, existing only", false, true, QFileDialog::AcceptOpen, QFileDialog::ExistingFile},
        {"save", true, false, QFileDialog::AcceptSave, QFileDialog::AnyFile},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        File_Dialog_Request request;
        request.save = c.save;
        request.must_exist = c.must_exist;
        request.overwrite_prompt = false;
        request.title = "Please Select Kalvex Text File";
        request.filter = "Text (*.txt)|*.txt";
        QPointer<QFileDialog> seen;
        when_modal([&](QWidget* modal) {
            seen = qobject_cast<QFileDialog*>(modal);
            ASSERT_NE(seen, nullptr);
            EXPECT_EQ(seen->acceptMode(), c.mode);
            EXPECT_EQ(seen->fileMode(), c.file_mode);
            EXPECT_EQ(seen->windowTitle(), "Please Select Kalvex Text File");
            seen->selectFile(QString::fromStdString(fresh));
            if (seen->fileMode() == QFileDialog::AnyFile) {
                // As the Open or Save button does.
                QMetaObject::invokeMethod(seen.data(), "accept", Qt::DirectConnection);
            } else {
                // The missing file would only be refused with a warning: cancelled here.
                seen->reject();
            }
        });
        const bool chosen = ui_driver().file_dialog(nullptr, request);
        EXPECT_EQ(chosen, !c.must_exist);
        EXPECT_EQ(request.file_name, chosen ? fresh : std::string());
    }
}

// The programs offer "*.TLM" as the name to save under. As in the platform's dialog, Enter on a
// name with wildcards lists the files it matches and keeps the dialog open; no file of that
// name is made, and a real name then closes the dialog.
TEST(Qt_Ui_Driver, a_name_with_wildcards_filters_and_keeps_the_dialog_open) {
    Scratch_Dir dir;
    const std::string wanted = dir.file("Plant.TLM");
    File_Dialog_Request request;
    request.save = true;
    request.overwrite_prompt = false;
    request.title = "Save As";
    request.filter = "Kalvex Project (*.TLM)|*.TLM";
    request.initial_dir = dir.path();
    request.file_name = "*.TLM";
    int step = 0;
    QStringList filters_on_return;
    QTimer user;
    QObject::connect(&user, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr || !dialog->isVisible()) {
            return;
        }
        if (step == 0) {
            // Enter on the offered name, as the Save button does.
            step = 1;
            QMetaObject::invokeMethod(dialog, "accept", Qt::DirectConnection);
        } else if (step == 1) {
            // Still open: the user types a name into the field and saves.
            step = 2;
            filters_on_return = dialog->nameFilters();
            auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
            ASSERT_NE(name, nullptr);
            name->setText(QString::fromStdString(wanted));
            QMetaObject::invokeMethod(dialog, "accept", Qt::DirectConnection);
        } else {
            dialog->reject(); // the typed name was refused too: fails below, does not hang
        }
    });
    user.start(20);
    const bool chosen = ui_driver().file_dialog(nullptr, request);
    user.stop();
    EXPECT_EQ(step, 2) << "the dialog closed on the pattern";
    EXPECT_TRUE(chosen);
    EXPECT_EQ(request.file_name, wanted);
    EXPECT_EQ(filters_on_return, QStringList{"*.TLM"});
}

} // namespace
