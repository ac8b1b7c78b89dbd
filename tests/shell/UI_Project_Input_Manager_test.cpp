/*
 * Checks how the input manager imports, converts or opens a file, and which files remain on disk
 * afterwards. The fixture gives a memory project, a scratch folder as current directory and a
 * scripted UI driver. Test_Manager replaces the converter list, the dump and the project creation,
 * so a test chooses converters and dump result before it calls import_or_convert, convert_file or
 * run_open. File answers and expected boxes must be queued on the driver before the call that uses
 * them; failures the driver reports are collected and raised in TearDown.
 */
#include "shell/UI_Project_Input_Manager.h"

#include "model/Qx_Import_Info.h"
#include "model/Qx_Unknown.h"
#include "options/UI3_Dump_Options.h"
#include "platform/ui/Script_Ui_Driver.h"
#include "platform/ui/Win_Defs.h"
#include "tests/model/Test_Project.h"
#include "tests/support/Scratch_Dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr const char* not_supported =
    "The file selected uses a format not supported by this application.";
constexpr const char* converted = "The file has been successfully converted.";
constexpr const char* success = "The import operation was successful; no errors reported.";

// The test converter is built next to the tests, in <build>/test_plugins.
std::string plugin_folder() {
    // Three steps up from the executable reach the build root: /build/a/b/test gives /build/a/b,
    // /build/a, then /build. The test binary must therefore stay two folders below it. If the link
    // can't be read, self is empty and the result is the relative path test_plugins.
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return (self.parent_path().parent_path().parent_path() / "test_plugins").string();
}

class Test_Manager : public UI_Project_Input_Manager {
public:
    Test_Manager(Qx_Project& project, Qx_Import_Info& info, UI_Dump_Options& options,
                 std::vector<std::string> converters)
        : UI_Project_Input_Manager(project, nullptr, info, options, plugin_folder()),
          converters_(std::move(converters)) {}

    using UI_Project_Input_Manager::convert_file;

    void show_messages() override { shown_messages = true; }
    Qx_Status dump_status = Qx_Status::no_error;
    bool shown_messages = false;
    int dumps = 0;

protected:
    int converter_count() const override { return static_cast<int>(converters_.size()); }
    // index must lie in 0 to converter_count() - 1, since the vector access isn't checked. The
    // entries share one export name and differ just by library.
    void converter_entry(int index, std::string& library, std::string& export_name) const override {
        library = converters_[static_cast<std::size_t>(index)];
        export_name = "CVT_TO_TXT";
    }
    bool run_options_dialog() override { return false; }
    // The file is written before the status is returned, so even a cancelled dump leaves one on
    // disk and a test can see whether the manager removes it.
    Qx_Status dump_project(Qx_Project& /*project*/, const std::string& path) override {
        ++dumps;
        std::FILE* file = std::fopen(path.c_str(), "wb");
        if (file != nullptr) {
            (void)std::fputs("Zent Neutral Text\n", file);
            (void)std::fclose(file);
        }
        return dump_status;
    }
    std::unique_ptr<Qx_Project> make_project(std::unique_ptr<Database_Interface> store,
                                             Qx_Status& status) override {
        return std::make_unique<Test_Project>(std::move(store), status);
    }

private:
    std::vector<std::string> converters_;
};

class Project_Input_Manager : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(project, nullptr);
        ASSERT_TRUE(std::filesystem::exists(plugin_folder() + "/Test_Converter.so"))
            << "build kx_test_converter first";
        previous_ = std::filesystem::current_path();
        std::filesystem::current_path(scratch.path());
        set_ui_driver(&driver);
    }
    // The driver is unhooked before the fixture destroys it, and the current directory moves back
    // before scratch is destroyed. check_done comes before the loop so that anything it reports
    // through the callback still becomes a test failure.
    void TearDown() override {
        set_ui_driver(nullptr);
        std::filesystem::current_path(previous_);
        driver.check_done();
        for (const std::string& f : failures) {
            ADD_FAILURE() << f;
        }
    }
    // The text has no Zent header, so it goes to the converters. The contents are the same for
    // every name; what the test converter does varies with the suffix, as .skn, .stop and .bad
    // show.
    std::string foreign_file(const std::string& name) {
        const std::string path = scratch.file(name);
        EXPECT_TRUE(write_file_bytes(path, "not a neutral text\n"));
        return path;
    }
    int unknowns_named(const std::string& name) const {
        int count = 0;
        for (int i = 0; i < info.unknowns.count(); ++i) {
            count += info.unknowns.item_at(i)->name() == name ? 1 : 0;
        }
        return count;
    }

    // Declared before driver, whose callback appends here: members are destroyed in reverse order,
    // so the vector outlives the callback.
    std::vector<std::string> failures;
    Script_Ui_Driver driver{[this](const std::string& f) { failures.push_back(f); }};
    // Initialised before project, whose initialiser passes it to make_memory_project; declared
    // later, its own nullptr initialiser would run after that call.
    Memory_Store* store = nullptr;
    std::unique_ptr<Test_Project> project = make_memory_project(store);
    Qx_Import_Info info;
    UI3_Dump_Options options;
    Scratch_Dir scratch;
    std::filesystem::path previous_;
};

// The missing first library doesn't end the search: the second entry converts the file to
// drawing.skn.out.txt, which is imported and then deleted.
TEST_F(Project_Input_Manager, ConverterOutputIsImportedAndOnlyItIsDeleted) {
    const std::string input = foreign_file("drawing.skn");
    Test_Manager manager(*project, info, options, {"Absent.so", "Test_Converter.so"});
    driver.expect_message(converted, IDOK);
    EXPECT_EQ(manager.import_or_convert(input, false), Qx_Status::no_error);
    EXPECT_EQ(unknowns_named("Converted rule"), 1);
    EXPECT_TRUE(std::filesystem::exists(input));
    EXPECT_FALSE(std::filesystem::exists(input + ".out.txt"));
}

// Here the converter names the input itself as its output, so the clean-up that deletes converter
// output must leave this path alone.
TEST_F(Project_Input_Manager, AConverterThatAnswersTheInputPathNeverCostsTheInput) {
    const std::string input = foreign_file("drawing.inplace");
    Test_Manager manager(*project, info, options, {"Test_Converter.so"});
    driver.expect_message(converted, IDOK);
    EXPECT_EQ(manager.import_or_convert(input, false), Qx_Status::no_error);
    EXPECT_TRUE(std::filesystem::exists(input));
}

TEST_F(Project_Input_Manager, ConverterStatuses) {
    struct Row {
        const char* file;
        std::vector<std::string> converters;
        Qx_Status status;
        bool not_supported_box;
    };
    // In the first row a stop ends the search: the absent library after it doesn't turn the status
    // into converter_missing, and no box is expected. The fourth name leads to the existing
    // library through another folder, yet counts as missing. An empty list gives no_converter,
    // distinct from a list whose library is absent.
    const Row rows[] = {
        {"a.stop", {"Test_Converter.so", "Absent.so"}, Qx_Status::converter_stopped, false},
        {"a.bad", {"Test_Converter.so"}, Qx_Status::not_converted, true},
        {"a.skn", {"Absent.so"}, Qx_Status::converter_missing, true},
        {"a.skn", {"../test_plugins/Test_Converter.so"}, Qx_Status::converter_missing, true},
        {"a.skn", {}, Qx_Status::no_converter, true},
    };
    for (const Row& row : rows) {
        Qx_Import_Info row_info;
        Test_Manager manager(*project, row_info, options, row.converters);
        if (row.not_supported_box) {
            driver.expect_message(not_supported, IDOK);
        }
        EXPECT_EQ(manager.import_or_convert(foreign_file(row.file), false), row.status) << row.file;
        EXPECT_EQ(row_info.unknowns.count(), 0) << row.file;
    }
}

TEST_F(Project_Input_Manager, AKnownTextIsReadDirectlyAndTheSaveFileChoiceSurvives) {
    const std::string path = scratch.file("zent.txt");
    ASSERT_TRUE(write_file_bytes(path, "Zent Neutral Text\nRule Pool\nRule 1\nName: R\n"
                                       "End Rule 1\nEnd Rule Pool\n"));
    options.from_save_file = true;
    Test_Manager manager(*project, info, options, {});
    // A Zent text has no question: asked, it goes to the converters.
    driver.expect_message(not_supported, IDOK);
    EXPECT_EQ(manager.import_or_convert(path, true), Qx_Status::no_converter);
    EXPECT_TRUE(options.from_save_file);

    Test_Manager direct(*project, info, options, {});
    EXPECT_EQ(direct.import_or_convert(path, false), Qx_Status::no_error);
    EXPECT_EQ(unknowns_named("R"), 1);
    EXPECT_TRUE(options.from_save_file);
    EXPECT_EQ(options.input_format, 6);
}

TEST_F(Project_Input_Manager, AStoppedDumpIsACancelNotAConversion) {
    const std::string saved = scratch.file("old.TLM");
    {
        // The block destroys this project before the manager reads the file it saved.
        auto old = make_file_project();
        ASSERT_NE(old, nullptr);
        ASSERT_EQ(old->save_file(saved, false), Qx_Status::no_error);
    }
    Test_Manager manager(*project, info, options, {"Test_Converter.so"});
    manager.dump_status = Qx_Status::cancelled;
    // The cancelled dump ends the conversion before the converter produces anything, so no
    // old.TLM.out.txt appears; the dump file is removed and the save file stays.
    EXPECT_EQ(manager.convert_file(saved), Qx_Status::cancelled);
    EXPECT_EQ(manager.dumps, 1);
    EXPECT_TRUE(manager.cancelled());
    EXPECT_FALSE(std::filesystem::exists(saved + ".out.txt"));
    EXPECT_FALSE(std::filesystem::exists(scratch.file("DUMP0.TXT")));
    EXPECT_TRUE(std::filesystem::exists(saved));

    Qx_Import_Info dumped_info;
    Test_Manager dumped(*project, dumped_info, options, {});
    driver.expect_message(converted, IDOK);
    // With no converters listed, success here comes from the dump alone. Unlike run_open in the
    // next test, convert_file removes DUMP0.TXT afterwards.
    EXPECT_EQ(dumped.convert_file(saved), Qx_Status::no_error);
    EXPECT_FALSE(std::filesystem::exists(scratch.file("DUMP0.TXT")));
}

TEST_F(Project_Input_Manager, OpenWithTheSaveFileChoiceReadsTheDumpOrCancels) {
    const std::string saved = scratch.file("current.TLM");
    {
        auto old = make_file_project();
        ASSERT_NE(old, nullptr);
        ASSERT_EQ(old->save_file(saved, false), Qx_Status::no_error);
    }
    options.from_save_file = true;
    options.input_format = 6;

    Test_Manager stopped(*project, info, options, {});
    stopped.dump_status = Qx_Status::cancelled;
    driver.answer_file(saved);
    EXPECT_FALSE(stopped.run_open());
    EXPECT_TRUE(stopped.cancelled());
    EXPECT_FALSE(std::filesystem::exists(scratch.file("DUMP0.TXT")));

    Test_Manager opened(*project, info, options, {});
    driver.answer_file(saved);
    driver.expect_message(success, IDOK);
    EXPECT_TRUE(opened.run_open());
    // The dump of a save file opened this way stays on disk.
    EXPECT_TRUE(std::filesystem::exists(scratch.file("DUMP0.TXT")));
    EXPECT_TRUE(std::filesystem::exists(saved));
}

TEST_F(Project_Input_Manager, AnOlderSaveFileTheConverterRefusesIsNotSupported) {
    // The converter of older save files answers a failure of its own for ".bad" inputs: the
    // user is told the file is not supported, never a record-store text the number happens
    // to share.
    const std::string saved = scratch.file("older.bad");
    {
        auto older = make_file_project(Test_Project::test_minor + 1);
        ASSERT_NE(older, nullptr);
        ASSERT_EQ(older->save_file(saved, false), Qx_Status::no_error);
    }
    // The same box also appears when a converter is missing, so without this check an absent
    // vuze2151.so could pass for a refusal.
    ASSERT_TRUE(std::filesystem::exists(plugin_folder() + "/vuze2151.so"));
    options.from_save_file = true;
    Test_Manager manager(*project, info, options, {});
    driver.answer_file(saved);
    driver.expect_message(not_supported, IDOK);
    EXPECT_FALSE(manager.run_open());
    EXPECT_EQ(unknowns_named("Converted rule"), 0);
    EXPECT_TRUE(std::filesystem::exists(saved));
}

} // namespace
