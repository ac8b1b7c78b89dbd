#include "platform/common/Bounded_Line_Reader.h"

#include "tests/support/Scratch_Dir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <csignal>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using Status = Bounded_Line_Reader::Status;

// Every line up to the first answer other than ok, and that answer.
std::vector<std::string> lines_of(Bounded_Line_Reader& reader, Status& last) {
    std::vector<std::string> lines;
    std::string line;
    while ((last = reader.next_line(line)) == Status::ok) {
        lines.push_back(line);
    }
    return lines;
}

// The same bytes give the same lines from memory and from a file, whose blocks split them
// (a CR LF across two blocks is one line end).
TEST(Bounded_Line_Reader, LineEndsFromMemoryAndFromAFile) {
    const std::string edge(65535, 'a');
    struct Row {
        const char* name;
        std::string bytes;
        std::vector<std::string> lines;
    };
    const Row rows[] = {
        {"CR LF, CR, LF alone", "one\r\ntwo\rthree\nfour\r\n", {"one", "two", "three\nfour"}},
        {"last line without CR", "a\r\nb", {"a", "b"}},
        {"empty lines", "\r\r\n\r", {"", "", ""}},
        {"a NUL byte", std::string("x\0y\r", 4), {std::string("x\0y", 3)}},
        {"CR LF across the block edge", edge + "\r\nnext\r\n", {edge, "next"}},
        {"CR at the block edge, no LF", edge + "\rnext", {edge, "next"}},
        {"empty", "", {}},
    };
    Scratch_Dir scratch;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Bounded_Line_Reader from_memory(1 << 20, 1 << 20);
        from_memory.open_text(row.bytes);
        Status last = Status::ok;
        EXPECT_EQ(lines_of(from_memory, last), row.lines);
        EXPECT_EQ(last, Status::end);
        EXPECT_TRUE(from_memory.at_end());

        const std::string path = scratch.file("text");
        ASSERT_TRUE(write_file_bytes(path, row.bytes));
        Bounded_Line_Reader from_file(1 << 20, 1 << 20);
        ASSERT_EQ(from_file.open(path), Status::ok);
        EXPECT_EQ(lines_of(from_file, last), row.lines);
        EXPECT_EQ(last, Status::end);
        EXPECT_EQ(from_file.line_count(), static_cast<long>(row.lines.size()));
    }
}

// A line at the bound is taken and one past it refused, counted as a line read; a file past
// its size is refused when opened, and a pipe, which tells no size, at the line where its
// bytes pass it. After a refusal every read answers it.
TEST(Bounded_Line_Reader, LimitsAreKeptWhereverTheBytesComeFrom) {
    constexpr std::size_t bound = 100000;
    const std::string at_bound = std::string(bound, 'a') + "\r\n";
    const std::string past_bound = std::string(bound + 1, 'b') + "\r\n";
    Bounded_Line_Reader lines(bound, 1 << 30);
    lines.open_text("head\r\n" + at_bound + past_bound + "tail\r\n");
    Status last = Status::ok;
    EXPECT_EQ(lines_of(lines, last).size(), 2U);
    EXPECT_EQ(last, Status::line_too_long);
    EXPECT_EQ(lines.line_count(), 3);
    std::string line;
    EXPECT_EQ(lines.next_line(line), Status::line_too_long);
    EXPECT_EQ(lines.line_count(), 3);

    Scratch_Dir scratch;
    const std::string text = "x\r\n" + std::string(3000, 'y') + "\r\nlast\r\n";
    const std::string file = scratch.file("large");
    ASSERT_TRUE(write_file_bytes(file, text));
    Bounded_Line_Reader sized(bound, text.size() - 1);
    EXPECT_EQ(sized.open(file), Status::file_too_large);
    EXPECT_EQ(sized.refused_size(), text.size());
    Bounded_Line_Reader whole(bound, text.size());
    ASSERT_EQ(whole.open(file), Status::ok);
    EXPECT_EQ(lines_of(whole, last).size(), 3U);
    EXPECT_EQ(last, Status::end);

    const std::string pipe = scratch.file("pipe");
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    std::string piped;
    for (int i = 0; i < 20000; ++i) {
        piped += "line " + std::to_string(i) + "\r\n";
    }
    // The reader closes the pipe at its refusal, before the writer is done.
    const auto old_handler = std::signal(SIGPIPE, SIG_IGN);
    std::thread writer([&] { std::ofstream(pipe, std::ios::binary) << piped; });
    Bounded_Line_Reader from_pipe(bound, 100000);
    const Status opened = from_pipe.open(pipe);
    const std::size_t read = opened == Status::ok ? lines_of(from_pipe, last).size() : 0;
    writer.join();
    std::signal(SIGPIPE, old_handler);
    ASSERT_EQ(opened, Status::ok);
    EXPECT_EQ(last, Status::file_too_large);
    EXPECT_LT(read, 20000U);
    EXPECT_EQ(from_pipe.line_count(), static_cast<long>(read) + 1);

    Bounded_Line_Reader missing(bound, bound);
    EXPECT_EQ(missing.open(scratch.file("none")), Status::unreadable);
    EXPECT_EQ(missing.error(), ENOENT);
}

} // namespace
