// The frame's Generate HTML (361) and Generate XML (362) on a copy of the example model, their
// dialogs played by control id; the files written are read back by xmllint and the renderer
// applet.
#include "tests/kalvex/Generate_Frame_Fixture.h"

#include "idef3/Qx3_OSTN.h"
#include "idef3/Qx3_Process_Flow.h"
#include "model/Qx_List.h"
#include "options/UI3_HTML_Options.h"
#include "options/UI3_XML_Options.h"
#include "platform/gdi/Print_Job.h"
#include "publish/ui/HTML_Generation_Dialog.h"
#include "publish/ui/HTML_Launch_Dialog.h"
#include "publish/ui/XML_Generation_Dialog.h"

#include <QImage>
#include <QSize>

#include <algorithm>

namespace {

using namespace generate_test;

constexpr unsigned kGenerateHtml = 361;
constexpr unsigned kGenerateXml = 362;
constexpr const char* kNoPrinter = "There is no printer installed on this computer. \nHTML will "
                                   "be generated using screen device context.";
constexpr const char* kXmlSuccess = "Success Generating XML File.\n Launch Renderer?";
constexpr const char* kCannotWrite = "Unable to open the output file.\n";

// Lists the process flows first and then the OSTNs, in the order of the project's own lists. The
// fixture's other helpers rely on that order: two calls on an unchanged project give ids that
// match index by index. The lists are bound to collect's reference parameter, so a temporary one
// lives until collect returns, and nothing but the copied ids leaves this function.
std::vector<std::uint32_t> diagram_ids(Qx3_Project& project) {
    std::vector<std::uint32_t> ids;
    const auto collect = [&ids](const auto& list) {
        for (auto* node = list->nodes().head(); node != nullptr; node = node->next) {
            ids.push_back(node->item->id());
        }
    };
    collect(project.list_all_process_flows());
    collect(project.list_all_ostns());
    return ids;
}

bool has(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// Plays command 361 through its dialogs. A test first queues the scripts and messages it expects,
// then runs the command, then looks at the files under site(), a subfolder of the scratch folder,
// and at the pages recorded in opened.
class Generate_Html_Test : public Generate_Frame_Test {
protected:
    void SetUp() override {
        Generate_Frame_Test::SetUp();
        // Set after the base SetUp, so that nothing done there can overwrite these two values.
        options->html_options().help_project_on = false;
        options->html_options().frames = 0;
    }
    std::string site() const { return dir.file("site"); }
    // 641 with the site folder and start page "start"; OK or Cancel.
    void script_options(int button) {
        // The lambda plays when the command opens the dialog, after script_options has returned,
        // so button is captured by value.
        driver.script(HTML_Generation_Dialog::kResourceId, [this, button](Dialog_Player& p) {
            p.type(HTML_Generation_Dialog::kTargetPathId, site().c_str());
            p.type(HTML_Generation_Dialog::kStartPageId, "start");
            p.click(button);
        });
    }
    void script_launch() {
        driver.script(HTML_Launch_Dialog::kResourceId,
                      [](Dialog_Player& p) { p.click(HTML_Launch_Dialog::kLaunchId); });
    }
    // The size of each diagram's picture, in diagram order.
    std::vector<QSize> picture_sizes() const {
        // A picture that is missing or cannot be decoded loads as a null QImage and adds an empty
        // size instead of being skipped. The indexes therefore stay in step with diagram_ids, and
        // a caller has to check for empty sizes itself.
        std::vector<QSize> sizes;
        for (const std::uint32_t id : diagram_ids(*project)) {
            const QImage picture(
                QString::fromStdString(site() + "/images/dgm" + std::to_string(id) + ".jpeg"));
            sizes.push_back(picture.size());
        }
        return sizes;
    }
    // Start page, both trees, the summary, a page, a picture and a rectangle file per diagram.
    void expect_site() {
        // The names come back relative to the site folder with forward slashes, as in
        // "images/dgm24.jpeg". The ASSERT below leaves just this helper, not the test that called
        // it.
        const std::vector<std::string> files = files_under(site());
        for (const char* page : {"start.htm", "TOC_Hier.htm", "summary.htm"}) {
            EXPECT_TRUE(has(files, page)) << page;
        }
        const std::vector<std::uint32_t> ids = diagram_ids(*project);
        // Without this, a project with no diagrams would pass the loop below with nothing checked.
        ASSERT_FALSE(ids.empty());
        for (const std::uint32_t id : ids) {
            const std::string n = std::to_string(id);
            EXPECT_TRUE(has(files, "dgm" + n + ".htm")) << id;
            EXPECT_TRUE(has(files, "images/dgm" + n + ".jpeg")) << id;
            EXPECT_TRUE(has(files, "images/dgm" + n + ".txt")) << id;
        }
    }
};

TEST_F(Generate_Html_Test, the_site_is_written_and_launch_opens_its_start_page) {
    // With printer resolution off no question about a missing printer is due, so no message is
    // queued for the driver.
    options->html_options().printer_resolution = false;
    script_options(IDOK);
    script_launch();
    run_command(kGenerateHtml);
    expect_site();
    // Comparing the whole vector also proves that nothing else was opened. The start page was
    // typed as "start", and the generator adds ".htm".
    EXPECT_EQ(opened, std::vector<std::string>{site() + "/start.htm"});
    // The folder typed in the dialog is kept in the options after OK.
    EXPECT_EQ(options->html_options().target_folder, site());
}

// Printer resolution asked for: with a printer the pictures come from its context and no
// question is asked; without one the warning decides.
TEST_F(Generate_Html_Test, printer_resolution_uses_the_printer_or_asks_without_one) {
    // Stays on for all three runs below: the warning cancelled, the warning accepted, and a
    // printer present.
    options->html_options().printer_resolution = true;

    script_options(IDOK);
    // Cancel at the warning ends the command, so no launch dialog is scripted for this run. The
    // check that follows looks for files and not for the folder itself.
    driver.expect_message(kNoPrinter, IDCANCEL);
    run_command(kGenerateHtml);
    EXPECT_EQ(files_under(site()), std::vector<std::string>{});
    EXPECT_TRUE(opened.empty());

    script_options(IDOK);
    // With OK the pictures are drawn from the screen, and their sizes become the yardstick for the
    // printer run.
    driver.expect_message(kNoPrinter, IDOK);
    script_launch();
    run_command(kGenerateHtml);
    expect_site();
    const std::vector<QSize> screen_sizes = picture_sizes();

    // Removes the screen run's files, so that the checks after the printer run cannot be met by
    // leftovers.
    std::filesystem::remove_all(site());
    // Both the print data and the job maker are set before the command runs. The recording printer
    // takes the place of a device, and no kNoPrinter message is queued because the question is not
    // due now.
    frame->printer().set_print_data(Print_Data{"test", "Recording", "nowhere", std::nullopt});
    frame->printer().set_job_maker(
        [](const Print_Data&) { return std::make_unique<gdi::Recording_Printer>(); });
    script_options(IDOK);
    script_launch();
    run_command(kGenerateHtml);
    expect_site();
    // The printer's detail at about the size of the screen's picture, not a page's width of
    // printer pixels.
    const std::vector<QSize> printer_sizes = picture_sizes();
    // Guards the indexing below, which reads both vectors with one index.
    ASSERT_EQ(printer_sizes.size(), screen_sizes.size());
    for (std::size_t i = 0; i < printer_sizes.size(); ++i) {
        SCOPED_TRACE(i);
        // Two null pictures would satisfy the bounds below, since 0 <= 0 holds, so an empty screen
        // size has to stop the test first. For a screen picture 800 wide the printer's may be 400
        // to 1600 wide. The height has just the upper bound.
        ASSERT_FALSE(screen_sizes[i].isEmpty());
        EXPECT_LE(printer_sizes[i].width(), 2 * screen_sizes[i].width());
        EXPECT_GE(printer_sizes[i].width(), screen_sizes[i].width() / 2);
        EXPECT_LE(printer_sizes[i].height(), 2 * screen_sizes[i].height());
    }
    // And they show the diagram: each has the dark pixels of its lines and texts.
    for (const std::uint32_t id : diagram_ids(*project)) {
        SCOPED_TRACE(id);
        const QImage picture(
            QString::fromStdString(site() + "/images/dgm" + std::to_string(id) + ".jpeg"));
        // Starts at white, the top of the qGray range, so a null or blank picture stays at 255 and
        // fails the check. One pixel darker than middle grey is enough to pass.
        int darkest = 255;
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x) {
                darkest = std::min(darkest, qGray(picture.pixel(x, y)));
            }
        }
        EXPECT_LT(darkest, 128);
    }
}

TEST_F(Generate_Html_Test, cancel_writes_nothing_and_context_help_shows_the_topic) {
    script_options(IDCANCEL);
    run_command(kGenerateHtml);
    EXPECT_FALSE(std::filesystem::exists(site()));
    // The same command in context help mode opens its topic, found by "1105" in the name, instead
    // of the generation dialog.
    frame->set_context_help_mode(true);
    run_command(kGenerateHtml);
    ASSERT_EQ(opened.size(), 1U);
    EXPECT_NE(opened.front().find("1105"), std::string::npos) << opened.front();
    // The one dialog counted is the cancelled one from the first run; the help request must add
    // none.
    EXPECT_TRUE(driver.dialogs_run().size() == 1U);
}

// A site whose pages cannot be written ends with the failure and its first path, not with the
// launch dialog.
TEST_F(Generate_Html_Test, pages_that_cannot_be_written_are_reported_instead_of_success) {
    options->html_options().printer_resolution = false;
    // An ordinary file stands where a parent folder is needed, so nothing can be created below it.
    // Unlike a read-only folder, this also holds for a user whom permissions do not stop.
    ASSERT_TRUE(write_file_bytes(dir.file("blocker"), "x"));
    driver.script(HTML_Generation_Dialog::kResourceId, [this](Dialog_Player& p) {
        p.type(HTML_Generation_Dialog::kTargetPathId, dir.file("blocker/site").c_str());
        p.type(HTML_Generation_Dialog::kStartPageId, "start");
        p.click(IDOK);
    });
    // The pictures come first, so the first one is the file named.
    driver.expect_message(kCannotWrite + dir.file("blocker/site/images/dgm24.jpeg"), IDOK);
    run_command(kGenerateHtml);
    EXPECT_TRUE(opened.empty());
}

class Generate_Xml_Test : public Generate_Frame_Test {
protected:
    // The space in the folder name would split an unquoted path in two, so the shell commands
    // below have to pass it through shell_quoted.
    std::string out() const { return dir.file("xml out"); }
    // The file name is captured by value: the default argument is a temporary that is gone by the
    // time the dialog is played.
    void script_options(int button, const std::string& file = "model.xml") {
        driver.script(XML_Generation_Dialog::kResourceId, [this, button, file](Dialog_Player& p) {
            p.type(XML_Generation_Dialog::kTargetPathId, out().c_str());
            p.type(XML_Generation_Dialog::kFileNameId, file.c_str());
            p.click(button);
        });
    }
};

TEST_F(Generate_Xml_Test, document_dtd_archive_and_page_and_launch) {
    // Set in the user options before the command and looked for afterwards in the XML options,
    // which shows that the command carries the setting across.
    options->check_xml_characters = true;
    script_options(IDOK);
    // The success message is also the launch question: OK opens the renderer page, while Cancel,
    // as in the next test, opens nothing.
    driver.expect_message(kXmlSuccess, IDOK);
    run_command(kGenerateXml);
    EXPECT_TRUE(options->xml_options().check_special_characters);
    const std::string document = out() + "/model.xml";
    for (const char* name : {"model.xml", "idef3.dtd", "Renderer.jar", "model.html"}) {
        EXPECT_TRUE(std::filesystem::exists(out() + "/" + name)) << name;
    }
    EXPECT_EQ(opened, std::vector<std::string>{out() + "/model.html"});
    // The DTD has to arrive byte for byte as it is in the program's own folder.
    EXPECT_EQ(read_file_bytes(out() + "/idef3.dtd"),
              read_file_bytes(std::string(KX_APPS_FOLDER) + "/idef3.dtd"));
    const std::string page = read_file_bytes(out() + "/model.html");
    // The page names the document without a folder, so the two files have to stay side by side.
    EXPECT_NE(page.find("<PARAM NAME = XMLFILE VALUE  = 'model.xml'>"), std::string::npos);
    EXPECT_EQ(page.find("://"), std::string::npos) << "the page fetches nothing from outside";

    std::string said;
    // Skipped where the tool is not installed; the checks above then stand alone. With --noout a
    // valid document prints nothing, which is why said must also be empty.
    if (have_tool("xmllint")) {
        EXPECT_EQ(run_tool("cd " + shell_quoted(out()) + " && xmllint --noout --valid --nonet " +
                               shell_quoted(document),
                           said, dir.path()),
                  0)
            << said;
        EXPECT_EQ(said, "");
    }
    // The applet's own reader shows the document's outline, the project first.
    if (have_tool("java")) {
        EXPECT_EQ(run_tool("java -cp " + shell_quoted(out() + "/Renderer.jar") +
                               " RendererContainer " + shell_quoted(document),
                           said, dir.path()),
                  0)
            << said;
        // rfind with position 0 tests the start of the text alone, so the outline has to begin
        // with these two lines.
        EXPECT_EQ(said.rfind("idef3\n  project", 0), 0U) << said.substr(0, 200);
        EXPECT_NE(said.find("process_flow"), std::string::npos);
    }
}

TEST_F(Generate_Xml_Test, a_missing_dtd_is_named_and_the_rest_goes_on) {
    // A program folder that holds the renderer archive but no DTD, so just one of the two copies
    // can succeed.
    const std::string folder = dir.file("program");
    std::filesystem::create_directory(folder);
    std::filesystem::copy_file(std::string(KX_APPS_FOLDER) + "/Renderer.jar",
                               folder + "/Renderer.jar");
    // The folder is handed over with its closing slash, and the message below expects a single
    // slash before the file name.
    frame->set_program_folder(folder + "/");
    script_options(IDOK);
    driver.expect_message("Cannot find the IDEF3 DTD: " + folder + "/idef3.dtd", IDOK);
    // The missing DTD is reported first and the success question still follows. Cancel there keeps
    // opened empty.
    driver.expect_message(kXmlSuccess, IDCANCEL);
    run_command(kGenerateXml);
    EXPECT_FALSE(std::filesystem::exists(out() + "/idef3.dtd"));
    EXPECT_TRUE(std::filesystem::exists(out() + "/Renderer.jar"));
    EXPECT_TRUE(std::filesystem::exists(out() + "/model.html"));
    EXPECT_TRUE(opened.empty());
}

TEST_F(Generate_Xml_Test, failures_cancel_and_help) {
    // The renderer page cannot be opened.
    opener_answer = proc_status::failed;
    // This answer stays in force until it is set back near the end. The document itself is
    // written, so the success question comes before the launch failure.
    script_options(IDOK);
    driver.expect_message(kXmlSuccess, IDOK);
    driver.expect_message("Cannot launch Renderer.", IDOK);
    run_command(kGenerateXml);
    // A document that cannot be written: its path instead of the success question.
    ASSERT_TRUE(write_file_bytes(dir.file("blocker"), "x"));
    driver.script(XML_Generation_Dialog::kResourceId, [this](Dialog_Player& p) {
        p.type(XML_Generation_Dialog::kTargetPathId, dir.file("blocker/out").c_str());
        // Typed without an extension; the path in the message below ends in "model.xml", so the
        // command adds it.
        p.type(XML_Generation_Dialog::kFileNameId, "model");
        p.click(IDOK);
    });
    driver.expect_message(kCannotWrite + dir.file("blocker/out/model.xml"), IDOK);
    run_command(kGenerateXml);
    // Cancel writes nothing.
    std::filesystem::remove_all(out());
    script_options(IDCANCEL);
    run_command(kGenerateXml);
    EXPECT_FALSE(std::filesystem::exists(out()));
    frame->set_context_help_mode(true);
    // The launch that failed above may have been recorded too, and the count below must cover the
    // help request alone.
    opened.clear();
    opener_answer = proc_status::ok;
    run_command(kGenerateXml);
    ASSERT_EQ(opened.size(), 1U);
    EXPECT_NE(opened.front().find("1106"), std::string::npos) << opened.front();
}

} // namespace
