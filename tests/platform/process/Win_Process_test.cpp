/*
 * Exercises the ways a program can be started and a document or plugin opened, mostly by running
 * real child processes. Command lines are split into words without a shell, and scripts written to
 * a scratch folder report back the arguments they received. start_program() and
 * start_command_line() give a pid to wait on, while win_exec() answers with a number, so its tests
 * poll for the output file. Some tests change state of the whole process, such as PATH, the
 * current folder or the document opener, and put it back before they end.
 */
#include "platform/process/Win_Process.h"

#include "tests/support/Scratch_Dir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

TEST(Win_Process, split_command_line_cases) {
    struct Case {
        const char* line;
        std::vector<std::string> words;
    };
    // An empty line gives no words, but a pair of quotes gives one empty word. Quotes may open in
    // the middle of a word and join blanks to it. Inside quotes a doubled quote stands for one.
    // Backslashes count only before a quote: two become one and the quote still groups, a single
    // one makes the quote plain text, and those in C:\dir\x.exe stay as they are.
    const std::vector<Case> cases = {
        {"", {}},
        {"  a  b\tc ", {"a", "b", "c"}},
        {"\"/opt/my prog/k70\" \"/tmp/a b.txt\"", {"/opt/my prog/k70", "/tmp/a b.txt"}},
        {"a\"b c\"d", {"ab cd"}},
        {"\"say \"\"hi\"\"\"", {"say \"hi\""}},
        {"a\\\\\"b c\"", {"a\\b c"}},
        {"a\\\"b", {"a\"b"}},
        {"C:\\dir\\x.exe", {"C:\\dir\\x.exe"}},
        {"\"\"", {""}},
        {"x; rm -rf /", {"x;", "rm", "-rf", "/"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(split_command_line(c.line), c.words);
    }
}

TEST(Win_Process, arguments_reach_the_program_unchanged_and_no_shell_runs) {
    Scratch_Dir scratch;
    const std::string out = scratch.file("out.txt");
    // For sh -c the first argument after the script becomes $0, here the output file, and the rest
    // become "$@". Each is printed with a bar after it, which would show a word that was split or
    // joined.
    pid_t pid = 0;
    // The semicolon and $HOME would mean something to a shell; here they are plain text.
    ASSERT_EQ(start_program("/bin/sh",
                            {"-c", "printf '%s|' \"$@\" > \"$0\"", out, "a b", "x;$HOME"}, &pid),
              proc_status::ok);
    EXPECT_EQ(wait_program(pid), 0);
    EXPECT_EQ(read_file_bytes(out), "a b|x;$HOME|");

    ASSERT_EQ(start_command_line("false", &pid), proc_status::ok);
    EXPECT_EQ(wait_program(pid), 1);
    EXPECT_EQ(start_program("/no/such/program", {}), proc_status::not_found);
    EXPECT_EQ(start_command_line("   "), proc_status::empty_command);
}

TEST(Win_Process, documents_go_to_the_opener) {
    std::vector<std::string> opened;
    set_document_opener([&](const std::string& what) {
        opened.push_back(what);
        return proc_status::ok;
    });
    EXPECT_EQ(open_document("https://example.org/a b"), proc_status::ok);
    EXPECT_EQ(open_document(""), proc_status::empty_command);
    // The opener holds a reference to the local vector, so it must be removed before the test
    // returns. The one entry checked next also shows that the empty name never reached it.
    set_document_opener(nullptr);
    EXPECT_EQ(opened, (std::vector<std::string>{"https://example.org/a b"}));
}

// The opener's verdict: a stand-in xdg-open first on PATH that ends as the row says.
TEST(Win_Process, waiting_opener_tells_a_browser_that_cannot_start) {
    Scratch_Dir scratch;
    const std::string bin = scratch.file("bin");
    std::filesystem::create_directories(bin);
    const char* old_path = std::getenv("PATH");
    // Copied into a string because setenv() may invalidate the pointer getenv() returned.
    const std::string kept = old_path == nullptr ? "" : old_path;
    struct Row {
        const char* name;
        const char* script; // the stand-in's body; null for no xdg-open at all
        // How long to wait for a verdict. In the third row the script sleeps a second but the wait
        // is 100 ms, and an opener still running by then counts as started.
        int wait_ms;
        int status;
    };
    const Row rows[] = {
        {"the viewer started", "exit 0", 2000, proc_status::ok},
        {"no browser would run", "exit 3", 2000, proc_status::failed},
        {"still waiting on the viewer", "exec /bin/sleep 1 >/dev/null 2>&1", 100, proc_status::ok},
        {"no opener", nullptr, 2000, proc_status::not_found},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string opener = bin + "/xdg-open";
        // The folder is shared by the rows, so the previous script has to go; otherwise the last
        // row would find one.
        std::filesystem::remove(opener);
        if (row.script != nullptr) {
            // The temporary stream closes at the end of this statement. Linux refuses to run a
            // file that is still open for writing.
            std::ofstream(opener) << "#!/bin/sh\n" << row.script << "\n";
            std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
        }
        ::setenv("PATH", bin.c_str(), 1);
        const int status = open_document_waiting("/tmp/page.html", row.wait_ms);
        ::setenv("PATH", kept.c_str(), 1);
        EXPECT_EQ(status, row.status);
    }
}

TEST(Win_Process, plugins_load_by_absolute_path_only) {
    int status = -1;
    // The system loader would find this bare name in its own search path, so the refusal has to
    // come from the path check.
    EXPECT_EQ(Plugin_Library::load("libm.so.6", status), nullptr);
    EXPECT_EQ(status, proc_status::relative_path);
    EXPECT_EQ(Plugin_Library::load("./libx.so", status), nullptr);
    EXPECT_EQ(status, proc_status::relative_path);
    EXPECT_EQ(Plugin_Library::load("/no/such/lib.so", status), nullptr);
    EXPECT_EQ(status, proc_status::not_found);

    auto libm = Plugin_Library::load("/lib/x86_64-linux-gnu/libm.so.6", status);
    ASSERT_NE(libm, nullptr) << status;
    EXPECT_NE(libm->symbol("cos"), nullptr);
    EXPECT_EQ(libm->symbol("CVT_TO_TXT"), nullptr);
}

// The real program start, without a shell: quotes and blanks reach the program as the
// arguments they group.
TEST(Win_Process, win_exec_answers_the_program_start_codes) {
    Scratch_Dir dir;
    const std::string out = dir.file("args.txt");
    const std::string script = dir.file("echo args.sh");
    {
        // The inner block closes the script before it is run, so its text is flushed and the file
        // is no longer open for writing.
        std::ofstream s(script);
        s << "#!/bin/sh\nprintf '%s|' \"$@\" > \"$1\"\n";
    }
    ASSERT_EQ(std::system(("chmod +x '" + script + "'").c_str()), 0);
    const std::string plain = dir.file("plain.txt");
    std::ofstream(plain) << "not a program";
    // Made executable so that the start fails on the content, which has neither a #! line nor a
    // program format, and not on the file mode.
    ASSERT_EQ(std::system(("chmod +x '" + plain + "'").c_str()), 0);

    // 32 or more means started. The script's own name has a blank, so it needs the quotes to stay
    // one word.
    EXPECT_GE(win_exec("\"" + script + "\" " + out + " \"a b\" ;rm"), 32);
    // win_exec() gives no pid to wait on, so this polls for up to two seconds. The shell creates
    // the file before printf fills it, hence the further pause.
    for (int i = 0; i < 100 && !std::ifstream(out).good(); ++i) {
        ::usleep(20000);
    }
    ::usleep(50000);
    std::string got;
    std::getline(std::ifstream(out), got);
    EXPECT_EQ(got, out + "|a b|;rm|");
    // 2 is a missing file in a folder that exists, 3 a missing folder, 5 a folder given as the
    // program, and 11 a file the system cannot run.
    EXPECT_EQ(win_exec(dir.file("missing")), 2);
    EXPECT_EQ(win_exec(dir.file("no/such/folder/prog")), 3);
    EXPECT_EQ(win_exec(dir.path()), 5);
    EXPECT_EQ(win_exec(plain), 11);
    EXPECT_EQ(win_exec(""), 2);
    reap_started_programs();
}

// A bare program name is found in the current folder before PATH, as the callers' existence
// test finds it there.
TEST(Win_Process, win_exec_finds_a_bare_name_in_the_current_folder) {
    Scratch_Dir dir;
    const std::string out = dir.file("ran.txt");
    {
        std::ofstream s(dir.file("kx_local_tool"));
        s << "#!/bin/sh\nprintf '%s' \"$0\" > \"$1\"\n";
    }
    ASSERT_EQ(std::system(("chmod +x '" + dir.file("kx_local_tool") + "'").c_str()), 0);
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(dir.path());
    // The code is kept and checked after the old folder is back, so the current folder is not left
    // pointing into the scratch folder.
    const int code = win_exec("kx_local_tool " + out);
    EXPECT_EQ(win_exec("kx_no_such_tool_anywhere"), 2);
    std::filesystem::current_path(before);
    EXPECT_GE(code, 32);
    for (int i = 0; i < 100 && !std::ifstream(out).good(); ++i) {
        ::usleep(20000);
    }
    ::usleep(50000);
    std::string got;
    std::getline(std::ifstream(out), got);
    // $0 is the path the script was started by, so the "./" shows that the current folder supplied
    // it and not PATH.
    EXPECT_EQ(got, "./kx_local_tool");
    reap_started_programs();
}

} // namespace
