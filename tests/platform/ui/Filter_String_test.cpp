/*
 * Covers two parts of the dialog layer: turning Windows file filters into Qt's form, and the
 * caption a message box gets when the caller gives none. A recording driver takes the place of the
 * real boxes, so nothing is shown.
 */
#include "platform/ui/Ui_Driver.h"
#include "platform/ui/Win_Defs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(Ui_Driver, FilterStrings) {
    // "*.*" becomes "*", since Qt's pattern would match only names that contain a dot.
    EXPECT_EQ(qt_filter_of("Project Files (*.tlm)|*.tlm|All Files (*.*)|*.*|"),
              "Project Files (*.tlm);;All Files (*)");
    // The length is given because the text holds NULs: 4 + 1 + 11 + 2 = 18.
    EXPECT_EQ(qt_filter_of(std::string("Text\0*.txt;*.dmp\0\0", 18)), "Text (*.txt *.dmp)");
}

// Records the captions the boxes are shown with.
class Caption_Driver : public Ui_Driver {
public:
    int run_modal(TDialog& /*dialog*/) override { return IDCANCEL; }
    int message_box(TWindow* /*owner*/, const std::string& /*text*/, const std::string& caption,
                    unsigned /*style*/) override {
        captions.push_back(caption);
        return IDOK;
    }
    bool file_dialog(TWindow* /*owner*/, File_Dialog_Request& /*request*/) override {
        return false;
    }
    bool folder_dialog(TWindow* /*owner*/, Folder_Request& /*request*/) override { return false; }
    bool colour_dialog(TWindow* /*owner*/, Colour_Request& /*request*/) override { return false; }
    bool font_dialog(TWindow* /*owner*/, Font_Request& /*request*/) override { return false; }
    std::vector<std::string> captions;
};

TEST(Ui_Driver, BoxesWithoutCaptionAreCaptionedError) {
    Caption_Driver driver;
    set_ui_driver(&driver);
    MessageBox(nullptr, "Connection Failed!", nullptr, MB_OK);
    MessageBox(nullptr, "Connection Failed!", "", MB_OK);
    MessageBox(nullptr, "Saved.", "Info", MB_OK);
    // The driver is a local object, so it must be unhooked before it is destroyed.
    set_ui_driver(nullptr);
    EXPECT_EQ(driver.captions, (std::vector<std::string>{"Error", "Error", "Info"}));
}

} // namespace
