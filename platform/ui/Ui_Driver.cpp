#include "platform/ui/Ui_Driver.h"

#include "platform/codepage/Cp1252.h"
#include "platform/ui/Dialog_Layout.h"
#include "platform/ui/TDialog.h"
#include "platform/ui/Win_Defs.h"

#include <QApplication>
#include <QColorDialog>
#include <QDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QGridLayout>
#include <QIcon>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QSpacerItem>

#include <vector>

namespace {

constexpr unsigned kRedShift = 0;
constexpr unsigned kGreenShift = 8;
constexpr unsigned kBlueShift = 16;
constexpr unsigned kByteMask = 0xFF;
constexpr int kBoldWeight = QFont::Bold;

QWidget* widget_of(TWindow* window) {
    return window == nullptr ? nullptr : window->widget();
}

// A box without an owner belongs to the window the user works in: the active one, else the
// program's main window, so that it opens centred over that window and not at a corner of the
// screen (boxes that come while a file opens at start-up have no owner of their own).
QWidget* box_parent(TWindow* owner) {
    if (QWidget* widget = widget_of(owner)) {
        return widget;
    }
    if (QWidget* active = QApplication::activeWindow()) {
        return active;
    }
    const QWidgetList tops = QApplication::topLevelWidgets();
    for (QWidget* top : tops) {
        if (top->isVisible() && qobject_cast<QMainWindow*>(top) != nullptr) {
            return top;
        }
    }
    return nullptr;
}

QColor qt_colour(Win_Colour c) {
    return QColor(static_cast<int>((c >> kRedShift) & kByteMask),
                  static_cast<int>((c >> kGreenShift) & kByteMask),
                  static_cast<int>((c >> kBlueShift) & kByteMask));
}

Win_Colour win_colour(const QColor& c) {
    return (static_cast<Win_Colour>(c.red()) << kRedShift) |
           (static_cast<Win_Colour>(c.green()) << kGreenShift) |
           (static_cast<Win_Colour>(c.blue()) << kBlueShift);
}

// Splits a Windows filter into (description, patterns) pairs.
std::vector<std::pair<std::string, std::string>> filter_pairs(const std::string& filter) {
    std::vector<std::string> parts;
    std::string part;
    for (const char c : filter) {
        if (c == '|' || c == '\0') {
            parts.push_back(part);
            part.clear();
        } else {
            part += c;
        }
    }
    if (!part.empty()) {
        parts.push_back(part);
    }
    std::vector<std::pair<std::string, std::string>> pairs;
    for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
        // "Text Files (*.txt)" keeps its name; the patterns are added back the Qt way.
        std::string description = parts[i];
        const std::size_t open = description.rfind(" (");
        if (open != std::string::npos && !description.empty() && description.back() == ')') {
            description.resize(open);
        }
        pairs.emplace_back(description, parts[i + 1]);
    }
    return pairs;
}

std::string qt_patterns(const std::string& patterns) {
    std::string out;
    std::size_t start = 0;
    while (start <= patterns.size()) {
        std::size_t end = patterns.find(';', start);
        if (end == std::string::npos) {
            end = patterns.size();
        }
        std::string one = patterns.substr(start, end - start);
        if (one == "*.*") {
            one = "*";
        }
        if (!one.empty()) {
            out += (out.empty() ? "" : " ") + one;
        }
        start = end + 1;
    }
    return out;
}

class Qt_Ui_Driver : public Ui_Driver {
public:
    int run_modal(TDialog& dialog) override {
        if (!dialog.Create()) {
            return IDCANCEL;
        }
        auto* window = qobject_cast<QDialog*>(dialog.widget());
        if (window == nullptr) {
            return IDCANCEL;
        }
        if (dialog.IsEnded()) {
            return dialog.Result();
        }
        dialog.set_modal_widget(window);
        window->exec();
        dialog.set_modal_widget(nullptr);
        return dialog.IsEnded() ? dialog.Result() : IDCANCEL;
    }

    // A message box sizes to its text; a title wider than that would be cut in the title bar,
    // so the box is kept at least as wide as its title with room for the bar's buttons.
    static void keep_title_visible(QMessageBox& box) {
        auto* grid = qobject_cast<QGridLayout*>(box.layout());
        if (grid == nullptr) {
            return;
        }
        grid->addItem(
            new QSpacerItem(title_bar_width(box), 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
            grid->rowCount(), 0, 1, grid->columnCount());
    }

    int message_box(TWindow* owner, const std::string& text, const std::string& caption,
                    unsigned style) override {
        QMessageBox box(box_parent(owner));
        // The text often holds a model's names; Qt would take one that looks like markup as
        // rich text and lay out its tags.
        box.setTextFormat(Qt::PlainText);
        box.setText(cp1252::to_qstring(text));
        box.setWindowTitle(cp1252::to_qstring(caption));
        switch (style & MB_ICONMASK) {
        case MB_ICONERROR:
            box.setIcon(QMessageBox::Critical);
            break;
        case MB_ICONQUESTION:
            box.setIcon(QMessageBox::Question);
            break;
        case MB_ICONWARNING:
            box.setIcon(QMessageBox::Warning);
            break;
        case MB_ICONINFORMATION:
            box.setIcon(QMessageBox::Information);
            break;
        default:
            break;
        }
        std::vector<std::pair<QPushButton*, int>> buttons;
        // A theme may give standard buttons icons; no other dialog's buttons carry one, so
        // neither do these.
        const auto add = [&](QMessageBox::StandardButton b, int result) {
            QPushButton* button = box.addButton(b);
            button->setIcon(QIcon());
            buttons.emplace_back(button, result);
        };
        switch (style & MB_TYPEMASK) {
        case MB_OKCANCEL:
            add(QMessageBox::Ok, IDOK);
            add(QMessageBox::Cancel, IDCANCEL);
            break;
        case MB_ABORTRETRYIGNORE:
            add(QMessageBox::Abort, IDABORT);
            add(QMessageBox::Retry, IDRETRY);
            add(QMessageBox::Ignore, IDIGNORE);
            break;
        case MB_YESNOCANCEL:
            add(QMessageBox::Yes, IDYES);
            add(QMessageBox::No, IDNO);
            add(QMessageBox::Cancel, IDCANCEL);
            break;
        case MB_YESNO:
            add(QMessageBox::Yes, IDYES);
            add(QMessageBox::No, IDNO);
            break;
        case MB_RETRYCANCEL:
            add(QMessageBox::Retry, IDRETRY);
            add(QMessageBox::Cancel, IDCANCEL);
            break;
        default:
            add(QMessageBox::Ok, IDOK);
            break;
        }
        const std::size_t def = (style & MB_DEFMASK) >> 8;
        if (def < buttons.size()) {
            box.setDefaultButton(buttons[def].first);
        }
        keep_title_visible(box);
        box.exec();
        for (const auto& [button, result] : buttons) {
            if (box.clickedButton() == button) {
                return result;
            }
        }
        // Closed from the title bar: Cancel where there is one, else the first button.
        for (const auto& [button, result] : buttons) {
            if (result == IDCANCEL) {
                return result;
            }
        }
        return buttons.front().second;
    }

    bool file_dialog(TWindow* owner, File_Dialog_Request& request) override {
        const QString filter = cp1252::to_qstring(qt_filter_of(request.filter));
        const auto pairs = filter_pairs(request.filter);
        QString selected;
        if (request.filter_index >= 1 &&
            static_cast<std::size_t>(request.filter_index) <= pairs.size()) {
            selected = cp1252::to_qstring(
                           pairs[static_cast<std::size_t>(request.filter_index - 1)].first) +
                       " (" +
                       cp1252::to_qstring(qt_patterns(
                           pairs[static_cast<std::size_t>(request.filter_index - 1)].second)) +
                       ")";
        }
        QString start = cp1252::to_qstring(request.initial_dir);
        if (!request.file_name.empty()) {
            start = start.isEmpty() ? cp1252::to_qstring(request.file_name)
                                    : start + "/" + cp1252::to_qstring(request.file_name);
        }
        QFileDialog dialog(widget_of(owner), cp1252::to_qstring(request.title));
        dialog.setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        // An open dialog that need not find its file takes a new name, as a save dialog does,
        // but keeps the Open button and asks nothing about files that exist.
        dialog.setFileMode(request.save || !request.must_exist ? QFileDialog::AnyFile
                                                               : QFileDialog::ExistingFile);
        dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.overwrite_prompt);
        dialog.setNameFilter(filter);
        if (!selected.isEmpty()) {
            dialog.selectNameFilter(selected);
        }
        if (!request.initial_dir.empty()) {
            dialog.setDirectory(cp1252::to_qstring(request.initial_dir));
        }
        if (!request.file_name.empty()) {
            dialog.selectFile(start);
        }
        QString path;
        for (;;) {
            if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
                return false;
            }
            path = dialog.selectedFiles().constFirst();
            const QString name = QFileInfo(path).fileName();
            if (!name.contains('*') && !name.contains('?')) {
                break;
            }
            // A name with wildcards is a filter, as in the platform's dialog: the dialog lists
            // the files it matches and stays open. The programs offer "*.TLM" as the name, and
            // Enter would otherwise make a file of that name.
            dialog.setNameFilter(name);
        }
        if (path.isEmpty()) {
            return false;
        }
        selected = dialog.selectedNameFilter();
        request.file_name = cp1252::from_qstring(path);
        if (!request.default_ext.empty() && QFileInfo(path).suffix().isEmpty()) {
            request.file_name += "." + request.default_ext;
        }
        for (std::size_t i = 0; i < pairs.size(); ++i) {
            if (selected.startsWith(cp1252::to_qstring(pairs[i].first))) {
                request.filter_index = static_cast<int>(i) + 1;
            }
        }
        return true;
    }

    bool folder_dialog(TWindow* owner, Folder_Request& request) override {
        const QString path = QFileDialog::getExistingDirectory(
            widget_of(owner), cp1252::to_qstring(request.title), cp1252::to_qstring(request.folder),
            QFileDialog::ShowDirsOnly);
        if (path.isEmpty()) {
            return false;
        }
        request.folder = cp1252::from_qstring(path);
        return true;
    }

    bool colour_dialog(TWindow* owner, Colour_Request& request) override {
        for (int i = 0; i < kCustomColourCount; ++i) {
            QColorDialog::setCustomColor(i, qt_colour(request.custom[static_cast<std::size_t>(i)]));
        }
        const QColor chosen = QColorDialog::getColor(qt_colour(request.colour), widget_of(owner));
        if (!chosen.isValid()) {
            return false;
        }
        request.colour = win_colour(chosen);
        return true;
    }

    bool font_dialog(TWindow* owner, Font_Request& request) override {
        QFont initial(cp1252::to_qstring(request.face), request.point_size);
        initial.setBold(request.bold);
        initial.setItalic(request.italic);
        initial.setUnderline(request.underline);
        initial.setStrikeOut(request.strike_out);
        bool ok = false;
        const QFont font = QFontDialog::getFont(&ok, initial, widget_of(owner));
        if (!ok) {
            return false;
        }
        request.face = cp1252::from_qstring(font.family());
        request.point_size = font.pointSize();
        request.bold = font.weight() >= kBoldWeight;
        request.italic = font.italic();
        request.underline = font.underline();
        request.strike_out = font.strikeOut();
        return true;
    }
};

Ui_Driver* g_driver = nullptr;

} // namespace

Ui_Driver& ui_driver() {
    static Qt_Ui_Driver qt_driver;
    return g_driver != nullptr ? *g_driver : qt_driver;
}

void set_ui_driver(Ui_Driver* driver) {
    g_driver = driver;
}

std::string qt_filter_of(const std::string& windows_filter) {
    std::string out;
    for (const auto& [description, patterns] : filter_pairs(windows_filter)) {
        if (!out.empty()) {
            out += ";;";
        }
        out += description + " (" + qt_patterns(patterns) + ")";
    }
    return out;
}

// A box given no caption is captioned "Error", as the platform's boxes are. An empty caption
// counts as none: a window without a title would show the program's name instead.
int MessageBox(TWindow* owner, const char* text, const char* caption, unsigned style) {
    const bool captioned = caption != nullptr && *caption != '\0';
    return ui_driver().message_box(owner, text == nullptr ? "" : text,
                                   captioned ? caption : "Error", style);
}

bool GetOpenFileName(TWindow* owner, File_Dialog_Request& request) {
    request.save = false;
    return ui_driver().file_dialog(owner, request);
}

bool GetSaveFileName(TWindow* owner, File_Dialog_Request& request) {
    request.save = true;
    return ui_driver().file_dialog(owner, request);
}

bool BrowseForFolder(TWindow* owner, Folder_Request& request) {
    return ui_driver().folder_dialog(owner, request);
}

bool ChooseColor(TWindow* owner, Colour_Request& request) {
    return ui_driver().colour_dialog(owner, request);
}

bool ChooseFont(TWindow* owner, Font_Request& request) {
    return ui_driver().font_dialog(owner, request);
}
