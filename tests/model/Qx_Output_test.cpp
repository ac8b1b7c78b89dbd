/*
 * Runs small writer and reader jobs through their base classes and checks the text, the line
 * counts and the status updates that come out. The subclasses supply only the loop over lines,
 * while run() in the base sets the labels and reports the counts around it. A recording status
 * logs each update in order, so a test can compare the whole sequence and not just the final
 * values.
 */
#include "model/Qx_Output.h"

#include "model/Qx_Import_Info.h"
#include "model/Qx_Input.h"
#include "model/Qx_Job_Status.h"
#include "tests/model/Test_Project.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

// Remembers every update so the order of labels and counts can be checked.
class Recording_Status : public Qx_Job_Status {
public:
    // The base is called first so the stored fields stay as they would be without the recording.
    void set_counts(int line_count, int error_count) override {
        Qx_Job_Status::set_counts(line_count, error_count);
        log.push_back("counts " + std::to_string(line_count) + "/" + std::to_string(error_count));
    }
    void set_operation(const char* text) override {
        Qx_Job_Status::set_operation(text);
        log.push_back(std::string("operation ") + text);
    }
    void set_counter_label(const char* text) override {
        Qx_Job_Status::set_counter_label(text);
        log.push_back(std::string("label ") + text);
    }
    std::vector<std::string> log;
};

// Writes numbered lines until it has written `total` or the job is stopped; stops the job
// itself after `stop_after` lines when that is not 0.
class Line_Writer : public Qx_Output {
public:
    Line_Writer(Qx_Project& project, std::ostream& out, Qx_Job_Status& status, int total)
        : Qx_Output(project, out, status), total_(total) {}
    void write() override {
        // The stop request is looked at before each line, so a stopped job never leaves a
        // half-written one.
        for (int i = 0; i < total_ && !aborted(); ++i) {
            // Indents by 0, 1, 2 and then 0 blanks again. Ending the line through end_line() is
            // what moves the count that show_counts() reports next.
            out() << blank_string(i % 3) << "line " << i << end_line();
            show_counts();
        }
    }

private:
    int total_;
};

class Line_Reader : public Qx_Input {
public:
    using Qx_Input::Qx_Input;
    int read() override {
        std::string line;
        while (std::getline(in(), line)) {
            count_line();
        }
        // An arbitrary value that run() must pass on unchanged.
        return 7;
    }
};

struct Output_Fixture : ::testing::Test {
    Memory_Store* store = nullptr;
    // Needs store declared above it: members are initialised in order, and a later store would be
    // reset to null after this call had filled it.
    std::unique_ptr<Test_Project> project = make_memory_project(store);
};

TEST_F(Output_Fixture, writer_counts_each_line_and_reports_labels_then_counts) {
    ASSERT_NE(project, nullptr);
    std::ostringstream out;
    Recording_Status status;
    Line_Writer writer(*project, out, status, 3);
    writer.run();
    EXPECT_EQ(out.str(), "line 0\n line 1\n  line 2\n");
    EXPECT_EQ(writer.lines(), 3);
    // The 0/0 comes before any line is written, then one update follows each line, and run()
    // reports 3/0 once more after write() returns.
    const std::vector<std::string> expected{"label Line #:", "operation Searching", "counts 0/0",
                                            "counts 1/0",    "counts 2/0",          "counts 3/0",
                                            "counts 3/0"};
    EXPECT_EQ(status.log, expected);
}

TEST_F(Output_Fixture, blank_string_of_zero_or_less_is_empty) {
    EXPECT_EQ(Qx_Output::blank_string(-2), "");
    EXPECT_EQ(Qx_Output::blank_string(0), "");
    EXPECT_EQ(Qx_Output::blank_string(4), "    ");
}

TEST_F(Output_Fixture, reader_run_sets_its_label_and_answers_read) {
    ASSERT_NE(project, nullptr);
    std::istringstream in("a\nb\n");
    Recording_Status status;
    Qx_Import_Info info;
    Line_Reader reader(*project, in, status, info);
    EXPECT_EQ(reader.run(), 7);
    // The reader's counter starts at 1, so two lines bring it to 3. Counting a line reports
    // nothing by itself, hence the single counts entry in the log.
    EXPECT_EQ(reader.line_counter(), 3);
    const std::vector<std::string> expected{"label Lines parsed:", "operation Searching",
                                            "counts 1/0"};
    EXPECT_EQ(status.log, expected);
}

} // namespace
