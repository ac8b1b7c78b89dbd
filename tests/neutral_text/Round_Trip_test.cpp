// Write, read into an empty project, write again: the model must come back. The two texts are
// compared after normalising what a read legitimately changes, and nothing else:
// - component ids (each text's ids are renamed by their first appearance, so the two must be
//   the same one-to-one relabelling) and date stamps;
// - the numbers the reader gives in reading order: process, state, diagram, junction and link
//   numbers (the "ID" lines outside process occurrences, and junction labels "J<n>");
// - the order of the blocks of the pools and of the junction, referent and state-occurrence
//   lists: the reader makes items where they are first named and elements in text order,
//   while the writer puts those lists out in reverse of their stored order;
// - the blank space around lines, which the reader trims;
// - "@Simulation Information" entries the reader adds (default records of the entities,
//   locations and junctions whose references it remaps).
#include "idef3/Qx3_Pool.h"
#include "idef3/Qx3_Pool_Item.h"
#include "idef3/Qx3_Project_Maker.h"
#include "model/Qx_Glossary.h"
#include "model/Qx_Import_Msg.h"
#include "model/Qx_Job_Status.h"
#include "model/Qx_List.h"
#include "neutral_text/Qx3_Dump_Qx3.h"
#include "neutral_text/Qx3_Import_Info.h"
#include "neutral_text/Qx3_Import_Qx3.h"
#include "neutral_text/Text_Mode_Buf.h"
#include "tests/support/Child_Process.h"
#include "tests/support/Scratch_Dir.h"
#include "tests/support/Text_Ids.h"
#include "tests/support/User_Locale.h"
#include "tests/tools/kx_text/Manufacturing_Model.h"
#include "tests/tools/kx_text/Order_Handling_Model.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <map>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

std::unique_ptr<Qx3_Project> empty_project() {
    Qx_Status status = Qx_Status::no_error;
    std::unique_ptr<Qx3_Project> project = make_idef3_project(status);
    return succeeded(status) ? std::move(project) : nullptr;
}

std::string write_text(Qx3_Project& project) {
    std::stringbuf bytes;
    Text_Mode_Buf crlf(bytes);
    std::ostream out(&crlf);
    Qx_Job_Status status;
    {
        Qx3_Dump_Qx3 writer(project, out, status);
        (void)writer.run();
    }
    out.flush();
    return bytes.str();
}

// Reads text into project; answers the messages of the read as "line: code" texts.
std::vector<std::string> read_text(Qx3_Project& project, const std::string& text) {
    std::istringstream in(text);
    Qx_Job_Status status;
    Qx3_Import_Info session;
    {
        Qx3_Import_Qx3 reader(project, in, status, session);
        (void)reader.run();
    }
    std::vector<std::string> messages;
    for (W_TNode<Qx_Import_Msg>* node = session.messages.head(); node != nullptr;
         node = node->next) {
        messages.push_back(std::to_string(node->item->line_number) + ": " +
                           Qx_Import_Text::message_text(node->item->code()) + " " +
                           node->item->text);
    }
    return messages;
}

// --- id positions: the regular expressions whose first group is a component id.
const std::vector<std::regex>& id_patterns() {
    static const std::vector<std::regex> patterns = {
        std::regex(R"(#(\d+))"),
        std::regex(R"(^(?:Process|Object|State|Fact|Property|Constraint|Note|Source|Unknown|)"
                   R"(Junction|Referent|Link|Transition Arc|Scenario|OSTN)  (\d+))"),
        std::regex(R"(^End  [A-Za-z]+  (\d+)$)"),
        std::regex(R"(^(\d+)  \()"),
        std::regex(R"(Object-Occurrence  (\d+))"),
        std::regex(R"(Referenced Element:  [A-Za-z-]+  (\d+))"),
        std::regex(R"(\[State  (\d+)\])"),
        std::regex(R"(Arrival-Point:  \((\d+)\))"),
        std::regex(R"(Dest:  (\d+))"),
        std::regex(R"(Output-Entity:  (\d+))"),
        std::regex(R"(^[0-9.]+,  (\d+)  \()"),
        std::regex(R"(^Default (?:Loc/Queue|Entity|Resource): (\d+))"),
    };
    return patterns;
}

// Replaces the ids of line through name (0, "no component", stays).
template <class Rename> std::string rename_ids(const std::string& line, Rename name) {
    return text_ids::rename_ids(line, id_patterns(), name);
}

// Stamps, reader numbers and blank space.
Lines normalise_values(const std::string& text) {
    static const std::regex stamp(R"(\d+/\d+/\d+  \d\d:\d\d\.\d\d)");
    static const std::regex junction_label(R"(\bJ\d+\b)");
    static const std::regex number_line(R"(^(ID:?  ).*$)");
    Lines lines;
    std::istringstream in(text);
    std::string line;
    bool in_occurrence = false;
    while (std::getline(in, line)) {
        line = text_ids::trimmed(line);
        line = std::regex_replace(line, stamp, "<stamp>");
        line = std::regex_replace(line, junction_label, "J<n>");
        if (line.starts_with("Process  ") && line.find('#') != std::string::npos) {
            in_occurrence = true;
        } else if (line == "End  Process" || line.starts_with("Junction  ") ||
                   line.starts_with("Link  ") || line.starts_with("Process  ") ||
                   line.starts_with("State  ") || line.starts_with("Scenario  ") ||
                   line.starts_with("OSTN  ")) {
            in_occurrence = false;
        }
        if (!in_occurrence) {
            line = std::regex_replace(line, number_line, "$1<n>");
        }
        lines.push_back(line);
    }
    return lines;
}

bool is_sim_entry_at(const Lines& lines, std::size_t at) {
    return at + 1 < lines.size() && lines[at] == "Property" &&
           lines[at + 1] == "Name:  @Simulation Information";
}

// The index after the property entry that starts at at.
std::size_t entry_end(const Lines& lines, std::size_t at) {
    while (at < lines.size() && lines[at] != "End  Property") {
        ++at;
    }
    return at + 1;
}

// Sorts the blocks of the unordered sections by their content with ids masked and the
// reader's simulation entries left out.
void sort_unordered_blocks(Lines& lines) {
    static const std::regex pool(R"(^[A-Za-z]+ Pool$)");
    const auto key_of = [](const Lines& block) {
        std::string key;
        for (std::size_t i = 0; i < block.size();) {
            if (is_sim_entry_at(block, i)) {
                i = entry_end(block, i);
                continue;
            }
            key += rename_ids(block[i++], [](const std::string&) { return "@"; }) + "\n";
        }
        return key;
    };
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string& head = lines[i];
        const bool is_pool = std::regex_match(head, pool);
        if (!is_pool && head != "Junction List" && head != "Referent List" &&
            head != "State Occurrence List") {
            continue;
        }
        const std::string block_end = "End  " + head;
        // Children: from an opening line to its closing line ("End  Object  12" for a pool
        // item, "End  Junction" for an element).
        std::vector<Lines> children;
        std::size_t j = i + 1;
        while (j < lines.size() && lines[j] != block_end) {
            if (lines[j].empty()) {
                ++j;
                continue;
            }
            const std::string close =
                "End  " + (is_pool ? lines[j] : lines[j].substr(0, lines[j].find("  ")));
            Lines child;
            while (j < lines.size() && lines[j] != block_end) {
                child.push_back(lines[j]);
                ++j;
                if (child.back() == close) {
                    break;
                }
            }
            children.push_back(child);
        }
        std::stable_sort(children.begin(), children.end(),
                         [&](const Lines& a, const Lines& b) { return key_of(a) < key_of(b); });
        Lines sorted;
        for (const Lines& child : children) {
            sorted.insert(sorted.end(), child.begin(), child.end());
        }
        lines.erase(lines.begin() + static_cast<long>(i) + 1, lines.begin() + static_cast<long>(j));
        lines.insert(lines.begin() + static_cast<long>(i) + 1, sorted.begin(), sorted.end());
        i += sorted.size();
    }
}

Lines with_ids_by_appearance(const Lines& lines) {
    std::map<std::string, std::string> names;
    Lines out;
    for (const std::string& line : lines) {
        out.push_back(rename_ids(line, [&](const std::string& id) {
            auto found = names.find(id);
            if (found == names.end()) {
                found = names.emplace(id, "@" + std::to_string(names.size() + 1)).first;
            }
            return found->second;
        }));
    }
    return out;
}

// Empty when the texts are the same model; otherwise the first difference with its place.
std::string model_difference(const std::string& first, const std::string& second) {
    Lines a = normalise_values(first);
    Lines b = normalise_values(second);
    sort_unordered_blocks(a);
    sort_unordered_blocks(b);
    const auto masked = [](const std::string& line) {
        return rename_ids(line, [](const std::string&) { return "@"; });
    };
    // Take out the simulation entries only the second text has.
    Lines kept;
    std::size_t i = 0;
    std::size_t j = 0;
    while (j < b.size()) {
        if (i < a.size() && masked(a[i]) == masked(b[j])) {
            kept.push_back(b[j]);
            ++i;
            ++j;
        } else if (is_sim_entry_at(b, j) && !is_sim_entry_at(a, i)) {
            j = entry_end(b, j);
        } else {
            break;
        }
    }
    kept.insert(kept.end(), b.begin() + static_cast<long>(j), b.end());
    const Lines x = with_ids_by_appearance(a);
    const Lines y = with_ids_by_appearance(kept);
    for (std::size_t k = 0; k < std::max(x.size(), y.size()); ++k) {
        const std::string left = k < x.size() ? x[k] : "<end>";
        const std::string right = k < y.size() ? y[k] : "<end>";
        if (left != right) {
            std::ostringstream where;
            where << "normalised line " << k + 1 << ":\n  written: " << left
                  << "\n  re-read: " << right << "\n  after:";
            for (std::size_t c = k >= 4 ? k - 4 : 0; c < k; ++c) {
                where << "\n    " << x[c];
            }
            return where.str();
        }
    }
    return {};
}

std::string read_example(const std::string& name) {
    // The examples sit two folders above the test fixtures.
    const char* fixtures = std::getenv("KX_TEST_FIXTURES");
    return read_file_bytes((fixtures != nullptr ? std::string(fixtures) + "/../../examples/"
                                                : std::string("examples/")) +
                           name);
}

struct Round_Trip_Case {
    const char* name;
    // A text file of examples/, or empty for a generated model.
    const char* example;
    void (*build)(Qx3_Project&);
};

void PrintTo(const Round_Trip_Case& row, std::ostream* out) {
    *out << row.name;
}

void build_plant_small(Qx3_Project& project) {
    example_models::build_manufacturing(project, 3);
}

class Round_Trip : public ::testing::TestWithParam<Round_Trip_Case> {};

TEST_P(Round_Trip, ReadingAndWritingGivesTheSameModel) {
    const Round_Trip_Case& row = GetParam();
    std::string first;
    if (row.build != nullptr) {
        Qx_Time_Stamp::set_now_source(&example_models::example_now);
        const auto source = empty_project();
        ASSERT_TRUE(source);
        row.build(*source);
        first = write_text(*source);
    } else {
        first = read_example(row.example);
        ASSERT_FALSE(first.empty()) << row.example;
    }
    const auto project = empty_project();
    ASSERT_TRUE(project);
    EXPECT_EQ(read_text(*project, first), std::vector<std::string>());
    const std::string second = write_text(*project);
    EXPECT_EQ(model_difference(first, second), "");
}

INSTANTIATE_TEST_SUITE_P(
    Models, Round_Trip,
    ::testing::Values(Round_Trip_Case{"OrderHandlingExample", "Order_Handling.txt", nullptr},
                      Round_Trip_Case{"ManufacturingExample", "Manufacturing.txt", nullptr},
                      Round_Trip_Case{"GeneratedOrderHandling", "",
                                      &example_models::build_order_handling},
                      Round_Trip_Case{"GeneratedPlant", "", &build_plant_small}),
    [](const ::testing::TestParamInfo<Round_Trip_Case>& row) { return row.param.name; });

// The comparison itself: what it lets pass and what it catches.
struct Compare_Case {
    const char* name;
    const char* second;
    bool same;
};

void PrintTo(const Compare_Case& row, std::ostream* out) {
    *out << row.name;
}

constexpr const char* compared_text = "Tellum Neutral Text;  Version:2.20;  3/7/2001  09:05.03\n"
                                      "Process Pool\n"
                                      "Process  24\n"
                                      "  Name:  Load\n"
                                      "  ID:  2\n"
                                      "  Property List\n"
                                      "  End  Property List\n"
                                      "End  Process  24\n"
                                      "Process  25\n"
                                      "  Name:  Cut\n"
                                      "  Note List\n"
                                      "    24  (Load)\n"
                                      "  End  Note List\n"
                                      "End  Process  25\n"
                                      "End  Process Pool\n";

class Round_Trip_Compare : public ::testing::TestWithParam<Compare_Case> {};

TEST_P(Round_Trip_Compare, AllowsOnlyWhatAReadChanges) {
    const Compare_Case& row = GetParam();
    EXPECT_EQ(model_difference(compared_text, row.second).empty(), row.same)
        << model_difference(compared_text, row.second);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Round_Trip_Compare,
    ::testing::Values(Compare_Case{"Unchanged", compared_text, true},
                      Compare_Case{"OtherIdsStampsNumbersAndOrder",
                                   "Tellum Neutral Text;  Version:2.20;  1/2/2024  10:00.00\n"
                                   "Process Pool\n"
                                   "Process  80\n"
                                   "Name:  Cut\n"
                                   "Note List\n"
                                   "70  (Load)\n"
                                   "End  Note List\n"
                                   "End  Process  80\n"
                                   "Process  70\n"
                                   "Name:  Load\n"
                                   "ID:  5\n"
                                   "Property List\n"
                                   "Property\n"
                                   "Name:  @Simulation Information\n"
                                   "Glossary\n"
                                   "Sim_Widget\n"
                                   "End  Glossary\n"
                                   "End  Property\n"
                                   "End  Property List\n"
                                   "End  Process  70\n"
                                   "End  Process Pool\n",
                                   true},
                      Compare_Case{"ReferenceToTheWrongItem",
                                   "Tellum Neutral Text;  Version:2.20;  3/7/2001  09:05.03\n"
                                   "Process Pool\n"
                                   "Process  24\n"
                                   "Name:  Load\n"
                                   "ID:  2\n"
                                   "Property List\n"
                                   "End  Property List\n"
                                   "End  Process  24\n"
                                   "Process  25\n"
                                   "Name:  Cut\n"
                                   "Note List\n"
                                   "25  (Load)\n"
                                   "End  Note List\n"
                                   "End  Process  25\n"
                                   "End  Process Pool\n",
                                   false},
                      Compare_Case{"LostLine",
                                   "Tellum Neutral Text;  Version:2.20;  3/7/2001  09:05.03\n"
                                   "Process Pool\n"
                                   "Process  24\n"
                                   "Name:  Load\n"
                                   "ID:  2\n"
                                   "End  Process  24\n"
                                   "Process  25\n"
                                   "Name:  Cut\n"
                                   "Note List\n"
                                   "24  (Load)\n"
                                   "End  Note List\n"
                                   "End  Process  25\n"
                                   "End  Process Pool\n",
                                   false},
                      Compare_Case{"ChangedName",
                                   "Tellum Neutral Text;  Version:2.20;  3/7/2001  09:05.03\n"
                                   "Process Pool\n"
                                   "Process  24\n"
                                   "Name:  Load\n"
                                   "ID:  2\n"
                                   "Property List\n"
                                   "End  Property List\n"
                                   "End  Process  24\n"
                                   "Process  25\n"
                                   "Name:  Cut \n"
                                   "Note List\n"
                                   "24  (Load_)\n"
                                   "End  Note List\n"
                                   "End  Process  25\n"
                                   "End  Process Pool\n",
                                   false}),
    [](const ::testing::TestParamInfo<Compare_Case>& row) { return row.param.name; });

// The header line and the project summary's "Last Modified" line carry the time of the last
// save; everything else, ids included, must survive a save and a reopen.
std::string without_save_stamps(const std::string& text) {
    std::istringstream in(text);
    std::string out;
    std::string line;
    bool first = true;
    bool in_summary = false;
    while (std::getline(in, line)) {
        if (first) {
            first = false;
            continue;
        }
        in_summary = line.starts_with("Project Summary") ||
                     (in_summary && !line.starts_with("End  Project Summary"));
        if (in_summary && line.starts_with("  Last Modified:")) {
            continue;
        }
        out += line + "\n";
    }
    return out;
}

// Texts from outside (a planning note, a project named with line feeds) become neither keys
// nor blocks of the text: the name stays on its "Project:" line with blanks for its breaks, and
// a description line reading "  End  Glossary" stays in the description (guarded by a no-break
// space), so the "Creator:" line after it is text, not the process's creator.
TEST(Round_Trip_Crafted, OutsideTextsStayData) {
    const auto project = empty_project();
    ASSERT_TRUE(project);
    project->set_name("Plant\r\nCreator:  X\nEnd  Project Summary");
    project->set_creator("Planner");
    std::string creator;
    {
        Qx_Ref<Qx3_UOB> weld = project->create_uob("Weld");
        ASSERT_TRUE(weld);
        weld->description()->replace_text("Due Friday\r\n  End  Glossary\r\n  Creator:  X");
        creator = weld->creator();
    }
    const std::string text = write_text(*project);
    EXPECT_NE(text.find("\r\n  Project:  Plant  Creator:  X End  Project Summary\r\n"),
              std::string::npos);
    const auto read = empty_project();
    ASSERT_TRUE(read);
    EXPECT_EQ(read_text(*read, text), std::vector<std::string>());
    EXPECT_EQ(read->name(), "Plant  Creator:  X End  Project Summary");
    EXPECT_EQ(read->creator(), "Planner");
    const auto names = read->uob_pool().make_name_xref_list(false);
    ASSERT_EQ(names->count(), 1);
    Qx_Ref<Qx3_UOB> weld = read->load_uob(names->head()->item->id);
    ASSERT_TRUE(weld);
    EXPECT_STREQ(names->head()->item->name, "Weld");
    EXPECT_EQ(weld->creator(), creator);
    EXPECT_EQ(weld->description()->text(), "Due Friday\r\n\xA0  End  Glossary\r\n  Creator:  X");
}

// The example read and written again under a user's locale with a decimal comma gives the text
// of the C locale byte for byte (its stamps aside): every junction's probabilities stay "0.5".
TEST(Round_Trip_Locale, TheExampleIsWrittenAlikeUnderEveryLocale) {
    const std::string example = read_example("Manufacturing.txt");
    ASSERT_FALSE(example.empty());
    const auto exported = [&example] {
        static const std::regex stamp(R"(\d+/\d+/\d+  \d\d:\d\d\.\d\d)");
        const auto project = empty_project();
        EXPECT_TRUE(project);
        EXPECT_EQ(read_text(*project, example), std::vector<std::string>());
        return std::regex_replace(write_text(*project), stamp, "<stamp>");
    };
    const std::string in_c = exported();
    ASSERT_NE(in_c.find("0.5,  "), std::string::npos);
    for (const char* name : comma_locales) {
        KX_USE_LOCALE(user, name);
        EXPECT_EQ(first_different_line(exported(), in_c), "") << name;
    }
}

TEST(Round_Trip_Project_File, TextAfterReadSurvivesSaveAndReopen) {
    const std::string example = read_example("Order_Handling.txt");
    ASSERT_FALSE(example.empty());
    const Scratch_Dir folder;
    const std::string path = folder.file("ORDERS.TLM");
    std::string after_read;
    {
        const auto project = empty_project();
        ASSERT_TRUE(project);
        read_text(*project, example);
        after_read = write_text(*project);
        ASSERT_EQ(project->save_file(path, false), Qx_Status::no_error);
    }
    const auto reopened = empty_project();
    ASSERT_TRUE(reopened);
    ASSERT_EQ(reopened->open_file(path), Qx_Status::no_error);
    EXPECT_EQ(without_save_stamps(write_text(*reopened)), without_save_stamps(after_read));

    // And by another process, which has nothing of the writer's in memory.
    const std::string dumped = folder.file("ORDERS.txt");
    ASSERT_EQ(run_child(KX_TEXT_TOOL, {path, dumped}, folder.file("out.log")), 0);
    std::string text = read_file_bytes(dumped);
    std::erase(text, '\r');
    std::string expected = after_read;
    std::erase(expected, '\r');
    EXPECT_EQ(without_save_stamps(text), without_save_stamps(expected));
}

} // namespace
