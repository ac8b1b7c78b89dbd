// Folders and files named in any script through the frame's commands: the name the user picks
// in a file dialog or types into a file field reaches the file system as its own bytes.
#include "tests/kalvex/Generate_Frame_Fixture.h"

#include "options/ui/UI3_Dump_Options_Dialog.h"
#include "platform/ui/TControl.h"
#include "publish/ui/HTML_Generation_Dialog.h"
#include "publish/ui/HTML_Launch_Dialog.h"
#include "shell/Qx_Main_Window.h"

#include <QString>

#include <filesystem>

namespace {

using namespace generate_test;

constexpr unsigned kExport = 238;
constexpr unsigned kGenerateHtml = 361;
constexpr const char* kExported = "The export operation was successful; no errors reported.";

// The folder and file name as typed, in UTF-8.
constexpr const char* kFolder = "Projekte f\xC3\xBCr \xC3\x9C"
                                "berpr\xC3\xBC"
                                "fung \xE6\x97\xA5\xE6\x9C\xAC";
constexpr const char* kFile = "zur\xC3\xBC"
                              "ck \xC3\xA9";

class File_Names_Test : public Generate_Frame_Test {
protected:
    void SetUp() override {
        Generate_Frame_Test::SetUp();
        folder_ = dir.file(kFolder);
        std::filesystem::create_directory(std::filesystem::u8path(folder_));
    }
    // What the file dialog answers when the user picks name in the folder.
    std::string picked(const std::string& name) const {
        return file_name_bytes(QString::fromUtf8((folder_ + "/" + name).c_str()));
    }
    bool on_disk(const std::string& name) const {
        return std::filesystem::exists(std::filesystem::u8path(folder_ + "/" + name));
    }
    std::string folder_;
};

TEST_F(File_Names_Test, export_and_save_as_write_under_the_names_picked) {
    const std::string text = std::string(kFile) + ".txt";
    driver.script(UI3_Dump_Options_Dialog::kResourceId, [](Dialog_Player& p) { p.click(IDOK); });
    driver.answer_file(picked(text));
    driver.expect_message(kExported, IDOK);
    run_command(kExport);
    ASSERT_TRUE(on_disk(text));
    EXPECT_EQ(read_file_bytes(folder_ + "/" + text).rfind("Tellum Neutral Text", 0), 0U);

    const std::string model = std::string(kFile) + ".TLM";
    driver.answer_file(picked(model));
    frame->dispatch_command(frame_cmd::save_as, kCommandFromMenu);
    EXPECT_TRUE(on_disk(model));
    EXPECT_FALSE(frame->untitled());
}

TEST_F(File_Names_Test, the_html_site_goes_into_the_folder_typed) {
    options->html_options().help_project_on = false;
    options->html_options().frames = 1; // the tree and its icons
    options->html_options().printer_resolution = false;
    const std::string site = folder_ + "/" + kFile;
    driver.script(HTML_Generation_Dialog::kResourceId, [&](Dialog_Player& p) {
        p.type(HTML_Generation_Dialog::kTargetPathId, site.c_str());
        EXPECT_EQ(p.dialog().edit(HTML_Generation_Dialog::kTargetPathId)->GetText(), site);
        p.type(HTML_Generation_Dialog::kStartPageId, "start");
        p.click(IDOK);
    });
    driver.script(HTML_Launch_Dialog::kResourceId,
                  [](Dialog_Player& p) { p.click(HTML_Launch_Dialog::kLaunchId); });
    run_command(kGenerateHtml);
    EXPECT_TRUE(on_disk(std::string(kFile) + "/start.htm"));
    EXPECT_TRUE(on_disk(std::string(kFile) + "/uob.gif"));
    EXPECT_EQ(options->html_options().target_folder, site);
}

} // namespace
