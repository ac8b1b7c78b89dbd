/*
 * Checks how attachment lists are turned into text and back, where a component or project keeps
 * that text, and how one attachment is opened. Reading puts the last line first while writing
 * keeps list order, so a round trip reverses the list. The owner tests follow the text through a
 * property use to the glossary that holds it. The opening tests replace the desktop opener with a
 * recorder, so they see the exact target without starting a program.
 */
#include "model/Qx_Attachment_Lines.h"

#include "model/Qx_Glossary.h"
#include "model/Qx_Property.h"
#include "model/Qx_Property_Use.h"
#include "model/Qx_Ref.h"
#include "platform/process/Win_Process.h"
#include "tests/model/Test_Project.h"
#include "tests/support/Scratch_Dir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include <string>
#include <vector>

namespace {

constexpr const char* property_name = "@Attachment Information";

std::vector<std::string> entries(const W_TList<std::string>& list) {
    std::vector<std::string> out;
    for (W_TNode<std::string>* node = list.head(); node != nullptr; node = node->next) {
        out.push_back(*node->item);
    }
    return out;
}

std::unique_ptr<W_TList<std::string>> list_of(std::initializer_list<const char*> texts) {
    auto list = std::make_unique<W_TList<std::string>>();
    for (const char* text : texts) {
        list->append(new std::string(text));
    }
    return list;
}

struct Text_Case {
    const char* name;
    std::string text;
    std::vector<std::string> list;
    std::string written;
};

TEST(Attachment_Lines, TextsReadToListsAndWriteBack) {
    // A line closed by LF is cut at its first CR, so "A\rrest\n" gives "A". A last line without LF
    // keeps its CR, as "A\nB\r" shows. Empty lines are read as items but skipped on writing, so
    // "A\n\nB" is read as three items and written as two lines.
    const std::vector<Text_Case> cases = {
        {"crlf ends", "A\r\nB\r\n", {"B", "A"}, "B\nA\nX"},
        {"no last line end", "A\nB", {"B", "A"}, "B\nA\nX"},
        {"lone cr at the end stays", "A\nB\r", {"B\r", "A"}, "B\r\nA\nX"},
        {"empty line kept, not written", "A\n\nB", {"B", "", "A"}, "B\nA\nX"},
        {"empty text", "", {}, "X"},
        {"a single lf", "\n", {""}, "X"},
        {"cut at the first cr", "A\rrest\nB\n", {"B", "A"}, "B\nA\nX"},
        {"blanks and high bytes kept",
         " c:/my file.doc\n\xe9t\xe9\n",
         {"\xe9t\xe9", " c:/my file.doc"},
         "\xe9t\xe9\n c:/my file.doc\nX"},
    };
    for (const Text_Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto list = split_attachment_text(c.text);
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(entries(*list), c.list);
        // The trailing X shows that nothing follows the last LF.
        EXPECT_EQ(join_attachment_lines(*list) + "X", c.written);
    }
}

TEST(Attachment_Lines, ReadingWhatWasWrittenGivesTheListReversed) {
    auto list = list_of({"first", "second", "http://x/third"});
    auto again = split_attachment_text(join_attachment_lines(*list));
    EXPECT_EQ(entries(*again), (std::vector<std::string>{"http://x/third", "second", "first"}));
}

struct Url_Case {
    const char* text;
    bool url;
};

TEST(Attachment_Lines, UrlSchemes) {
    // The match is case-sensitive, starts at the first character and needs the colon but nothing
    // after it: "http:" passes and "https" does not.
    const Url_Case cases[] = {
        {"http://a", true},    {"ftp://a", true},
        {"mailto:me@x", true}, {"news:comp.lang", true},
        {"telnet://h", true},  {"https://a", true},
        {"gopher://h", true},  {"nntp://h", true},
        {"rn:x", true},        {"http:", true},
        {"HTTP://a", false},   {" http://a", false},
        {"file:///a", false},  {"https", false},
        {"http//a", false},    {"r", false},
        {"", false},           {"c:/docs/a.txt", false},
    };
    for (const Url_Case& c : cases) {
        EXPECT_EQ(has_url_scheme(c.text), c.url) << '"' << c.text << '"';
    }
}

class Attachment_Owners : public ::testing::Test {
protected:
    void SetUp() override {
        project = make_memory_project(store);
        ASSERT_NE(project, nullptr);
    }
    Memory_Store* store = nullptr;
    std::unique_ptr<Test_Project> project;
};

TEST_F(Attachment_Owners, ReadingWithoutCreateMakesNothing) {
    Qx_Ref<Qx_Property> item = project->create_property("Drill");
    // An id that moved on would betray a component made by the read.
    const std::uint32_t before = project->last_id();
    auto lines = item->attachment_lines(false);
    ASSERT_NE(lines, nullptr);
    EXPECT_EQ(lines->count(), 0);
    EXPECT_EQ(project->last_id(), before);
    EXPECT_EQ(item->use_ids().used(), 0);

    auto project_lines = project->attachment_lines(false);
    ASSERT_NE(project_lines, nullptr);
    EXPECT_EQ(project_lines->count(), 0);
    EXPECT_EQ(project->last_id(), before);
}

TEST_F(Attachment_Owners, ReadingWithCreateMakesAnEmptyRecord) {
    Qx_Ref<Qx_Property> item = project->create_property("Drill");
    // Without an argument the call creates what is missing: a property use and, under it, a
    // glossary with empty text.
    auto lines = item->attachment_lines();
    ASSERT_NE(lines, nullptr);
    EXPECT_EQ(lines->count(), 0);
    Qx_Ref<Qx_Property_Use> use = item->find_use(property_name);
    ASSERT_TRUE(use);
    Qx_Ref<Qx_Glossary> glossary = use->find_value_glossary();
    ASSERT_TRUE(glossary);
    EXPECT_EQ(glossary->text(), "");

    project->attachment_lines();
    EXPECT_TRUE(project->find_project_use(property_name));
}

TEST_F(Attachment_Owners, ComponentAndProjectKeepTheirOwnLines) {
    Qx_Ref<Qx_Property> item = project->create_property("Drill");
    // The empty entry is dropped on writing, so the text holds two lines, and reading it back
    // gives them in reverse.
    item->set_attachment_lines(*list_of({"a.doc", "", "http://b"}));
    project->set_attachment_lines(*list_of({"plan.txt"}));

    Qx_Ref<Qx_Property_Use> use = item->find_use(property_name);
    ASSERT_TRUE(use);
    EXPECT_EQ(use->find_value_glossary()->text(), "a.doc\nhttp://b\n");
    EXPECT_EQ(entries(*item->attachment_lines(false)),
              (std::vector<std::string>{"http://b", "a.doc"}));
    EXPECT_EQ(entries(*project->attachment_lines(false)), (std::vector<std::string>{"plan.txt"}));
    EXPECT_EQ(item->use_ids().used(), 1) << "a second write reuses the record";
    // Writing an empty list empties the text but keeps the property use, so the count of uses
    // stays 1.
    item->set_attachment_lines(*list_of({}));
    EXPECT_EQ(item->attachment_lines(false)->count(), 0);
    EXPECT_EQ(item->use_ids().used(), 1);
}

TEST_F(Attachment_Owners, AltDescriptionIsTheWholeTextMadeWhenMissing) {
    Qx_Ref<Qx_Property> item = project->create_property("Drill");
    // Reading alone makes the missing property use. Unlike attachment lines this text is not
    // split, so its CR LF survives unchanged.
    EXPECT_EQ(item->alt_description(), "");
    EXPECT_TRUE(item->find_use("@Alt. Description"));
    item->set_alt_description("line 1\r\nline 2");
    EXPECT_EQ(item->alt_description(), "line 1\r\nline 2");
}

// Records what reaches the desktop opener and answers a chosen status.
class Run_Attachment : public ::testing::Test {
protected:
    void SetUp() override {
        // The lambda holds this and reads answer at each call, so a test may change answer after
        // SetUp. TearDown must take the opener out again, or it would point to a destroyed
        // fixture.
        set_document_opener([this](const std::string& target) {
            opened.push_back(target);
            return answer;
        });
    }
    void TearDown() override { set_document_opener(nullptr); }

    std::vector<std::string> opened;
    int answer = proc_status::ok;
};

TEST_F(Run_Attachment, EmptyAndMissingStartNothing) {
    // Each of the two failures has its own status code and is found before the opener is called.
    EXPECT_EQ(status_code(run_attachment("", true)), 19);
    EXPECT_EQ(status_code(run_attachment("/no/such/folder/a.doc", true)), 3);
    EXPECT_TRUE(opened.empty());
}

TEST_F(Run_Attachment, UrlsAreNotTestedForExistence) {
    EXPECT_EQ(status_code(run_attachment("http://example.invalid/a b", true)), 0);
    EXPECT_EQ(opened, (std::vector<std::string>{"http://example.invalid/a b"}));
}

TEST_F(Run_Attachment, AnExistingFileIsOpenedAndLeftAsItWas) {
    const Scratch_Dir dir;
    // The name carries a semicolon and blanks at which a shell would split it; it must arrive as
    // one unchanged string.
    const std::string path = dir.file("notes; rm -rf x.txt");
    ASSERT_TRUE(write_file_bytes(path, "x"));
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    EXPECT_EQ(status_code(run_attachment(path, true)), 0);
    EXPECT_EQ(opened, (std::vector<std::string>{path}));
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0640u);
}

TEST_F(Run_Attachment, AFileNamedLikeAnOptionGoesWithAFolderInFront) {
    const Scratch_Dir dir;
    ASSERT_TRUE(write_file_bytes(dir.file("-help"), "x"));
    // With a null buffer getcwd allocates the path, hence the free. The working directory belongs
    // to the whole process, so it is put back before the result is checked.
    char* before = ::getcwd(nullptr, 0);
    ASSERT_EQ(::chdir(dir.path().c_str()), 0);
    const int result = status_code(run_attachment("-help", true));
    EXPECT_EQ(::chdir(before), 0);
    std::free(before);
    EXPECT_EQ(result, 0);
    // The "./" in front keeps a program from reading the name as an option.
    EXPECT_EQ(opened, (std::vector<std::string>{"./-help"}));
}

// The opener's not_found becomes 21 and failed becomes 12. A value outside the known ones, such as
// 77, must still give a nonzero status and not pass as success.
TEST_F(Run_Attachment, FailingOpenerAnswersAFailureCode) {
    answer = proc_status::not_found;
    EXPECT_EQ(status_code(run_attachment("http://a", true)), 21);
    answer = proc_status::failed;
    EXPECT_EQ(status_code(run_attachment("http://a", true)), 12);
    answer = 77;
    EXPECT_NE(status_code(run_attachment("http://a", true)), 0);
}

// Taking from a list empties it, and its items follow the target's own. After a, b, c and d the
// appended e must be at index 4; a stale tail would link it in the wrong place.
TEST(W_TList_Take_All, MovesEveryItemToTheTailInOrder) {
    auto target = list_of({"a"});
    auto source = list_of({"b", "c"});
    target->take_all(*source);
    EXPECT_EQ(entries(*target), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(source->count(), 0);
    target->take_all(list_of({"d"}));
    EXPECT_EQ(entries(*target), (std::vector<std::string>{"a", "b", "c", "d"}));
    EXPECT_EQ(target->count(), 4);
    target->append(new std::string("e"));
    EXPECT_EQ(*target->item_at(4), "e") << "the tail moved along";

    W_TList<std::string> empty;
    // An empty target has no tail to link to, so its head has to be set as well.
    empty.take_all(*target);
    EXPECT_EQ(empty.count(), 5);
    EXPECT_EQ(target->head(), nullptr);
}

} // namespace
