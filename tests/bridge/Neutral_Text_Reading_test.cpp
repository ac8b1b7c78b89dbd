// Ferrowind's conversion of a crafted text past the limits of the neutral text readers, run as
// a user runs it (fw_convert in a child process, whose peak memory the test takes from the
// kernel): refused with a message naming the file, the line and the limit, nothing written,
// and the text never held whole.
#include "bridge/to_plan/Neutral_Text_Reading.h"

#include "platform/common/Neutral_Text_Limits.h"
#include "tests/bridge/Bridge_Test_Files.h"
#include "tests/support/Scratch_Dir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

struct Conversion_Run {
    int exit_status = -1;
    long peak_kib = 0;
    std::string said;
};

// fw_convert to-plan TEXT DB MPX in a child; its standard error and its own peak resident size.
Conversion_Run convert_to_plan(const Scratch_Dir& scratch, const std::string& text,
                               const std::string& name) {
    const std::string db = scratch.file(name + ".mdb");
    const std::string mpx = scratch.file(name + ".mpx");
    const std::string said = scratch.file(name + ".said");
    Conversion_Run run;
    const pid_t child = fork();
    if (child == 0) {
        const int err = ::open(said.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (err < 0 || dup2(err, STDERR_FILENO) < 0) {
            _exit(127);
        }
        execl(KX_FW_CONVERT, KX_FW_CONVERT, "to-plan", text.c_str(), db.c_str(), mpx.c_str(),
              static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (child > 0 && wait4(child, &status, 0, &usage) == child && WIFEXITED(status)) {
        run.exit_status = WEXITSTATUS(status);
        run.peak_kib = usage.ru_maxrss;
    }
    run.said = read_file_bytes(said);
    return run;
}

// A text of the header and the first lines of a model, then filled with NUL bytes (a hole of
// the file, so it costs no disk) up to size: one endless line, as far as a reader can tell.
std::string sparse_text(const Scratch_Dir& scratch, const std::string& name, off_t size) {
    const std::string path = scratch.file(name);
    const std::string head =
        "Tellum Neutral Text;  Version:2.20;  3/7/2001  09:05.03\r\n\r\nProject Summary\r\n"
        "  Creator:  ";
    EXPECT_TRUE(write_file_bytes(path, head));
    EXPECT_EQ(::truncate(path.c_str(), size), 0);
    return path;
}

TEST(Neutral_Text_Limits, PastTheLimitsTheConversionIsRefusedWithinBoundedMemory) {
    Scratch_Dir scratch;
    const Conversion_Run baseline =
        convert_to_plan(scratch, fixtures() + "/bridge/reader/two_of_each.txt", "baseline");
    ASSERT_EQ(baseline.exit_status, 0) << baseline.said;
    constexpr std::size_t line_limit = neutral_text_limits::max_line_length;
    constexpr std::uintmax_t size_limit = neutral_text_limits::max_file_size;
    // The largest allowed line and a block or two of the file: what the reader may hold.
    const long bound_kib = baseline.peak_kib + static_cast<long>(8 * line_limit / 1024);

    struct Row {
        const char* name;
        off_t size;
        std::string message; // after the file's path
    };
    const Row rows[] = {
        {"a line past the limit", off_t{96} << 20,
         ", line 4: the line is longer than " + std::to_string(line_limit) +
             " characters; the text was read no further."},
        {"a file past the size limit", static_cast<off_t>(size_limit) + 1,
         " holds " + std::to_string(size_limit + 1) + " bytes; a neutral text may hold at most " +
             std::to_string(size_limit) + "."},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string text = sparse_text(scratch, row.name, row.size);
        const Conversion_Run run = convert_to_plan(scratch, text, row.name);
        EXPECT_EQ(run.exit_status, 1);
        EXPECT_NE(run.said.find(text + row.message), std::string::npos) << run.said;
        EXPECT_LE(run.peak_kib, bound_kib) << "baseline " << baseline.peak_kib << " KiB";
        EXPECT_FALSE(std::filesystem::exists(scratch.file(std::string(row.name) + ".mpx")));
        const std::string db = scratch.file(std::string(row.name) + ".mdb");
        if (std::filesystem::exists(db)) {
            EXPECT_EQ(command_output("sqlite3 '" + db +
                                     "' 'SELECT (SELECT count(*) FROM MSP_PROJECTS) + "
                                     "(SELECT count(*) FROM Activity_Pool)'"),
                      "0\n");
        }
    }
}

} // namespace
