/*
 * Builds small neutral texts in memory, reads them with Qx3_Import_Qx3 into a project made for the
 * case, and compares the pools, numbers, messages and simulation records that result. The string
 * helpers nest into each other: occurrences go into a list, lists into an elaboration, that into
 * an item, items into a pool, pools behind a header. Import_Run holds the project, the import
 * settings and the messages of one case. Project contents and settings have to be in place before
 * read() is called, and the checks then look at the same project and info. Most tests are tables
 * of rows in which the merge mode, the ID-conflict mode or the version is varied and a new
 * Import_Run is made for each row.
 */
#include "neutral_text/Qx3_Import_Qx3.h"

#include "idef3/Qx3_Element_Visitor.h"
#include "idef3/Qx3_Pool.h"
#include "model/Qx_Constraint.h"
#include "model/Qx_Import_Msg.h"
#include "model/Qx_Pool.h"
#include "model/Qx_Simulation_Defaults.h"
#include "neutral_text/Qx3_Import_Info.h"
#include "simulation/records/Sim_Dedicated.h"
#include "simulation/records/Sim_Entity.h"
#include "simulation/records/Sim_Object_Lists.h"
#include "tests/neutral_text/Dump_Fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

const std::string header = "Tellum Neutral Text;  Version:2.20;  3/7/2001  09:05.03\n";

// The items are pasted in as they are, so the string must end with a line end; otherwise the
// closing line would run into the last item. An empty string gives a pool with no items.
std::string pool(const std::string& tag, const std::string& items) {
    return tag + " Pool\n" + items + "End  " + tag + " Pool\n";
}

// The body follows the name line and must bring its own line ends, because the end line is joined
// straight to it. Without a body an item is three lines long: item("Process", 3, "Pack") gives the
// title with the number, the name, and the end line that repeats the number.
std::string item(const std::string& word, int number, const std::string& name,
                 const std::string& body = "") {
    return word + "  " + std::to_string(number) + "\n  Name:  " + name + "\n" + body + "End  " +
           word + "  " + std::to_string(number) + "\n";
}

// Takes complete lists, each with its own end line, and gives a block that fits as the body of a
// process item.
std::string elaboration(const std::string& lists) {
    return "  Elaboration\n" + lists + "  End  Elaboration\n";
}

// The entries have to be closed already, as occurrence() does it, or deliberately left open by a
// test that wants a broken entry.
std::string occurrence_list(const std::string& entries) {
    return "    Object Occurrence List\n" + entries + "    End  Object Occurrence List\n";
}

// Number and name are those of the object that occurs, not of the occurrence itself:
// occurrence(26, "Pallet") refers to the item that the Object Pool lists as 26.
std::string occurrence(int number, const std::string& name) {
    return "      Object-Occurrence  " + std::to_string(number) + "  (" + name +
           ")\n      End  Object-Occurrence\n";
}

// Simulation data travels as the glossary of a property with a reserved name. The text is put
// between the glossary lines without indentation and must end with a line end. The result is a
// whole property list, so it fits both in an item's body and inside an object occurrence.
std::string sim_info(const std::string& text) {
    return "  Property List\n    Property\n      Name:  @Simulation Information\n"
           "      Glossary\n" +
           text + "      End  Glossary\n    End  Property\n  End  Property List\n";
}

// The state of one read and what is left after it. The project is declared first and therefore
// destroyed last, after info, whose conflict lists hold items of the project. The versions start
// at -1, a value that no expected row uses, so a read that never set them would show up.
struct Import_Run {
    std::unique_ptr<Qx3_Project> project = make_dump_project();
    Qx3_Import_Info info;
    Recording_Status status;
    std::int32_t major = -1;
    std::int32_t minor = -1;

    // The stream and the reader live only for this call, so the two version numbers are copied out
    // before the reader goes. The result of run() is dropped on purpose: tests judge a read by its
    // messages and by what the project holds. A second call would add to the same project and
    // info.
    void read(const std::string& text) {
        std::istringstream in(text);
        Qx3_Import_Qx3 reader(*project, in, status, info);
        (void)reader.run();
        major = reader.major_version();
        minor = reader.minor_version();
    }
    // Keeps the order of the message list and any repeats, so comparing with a row's vector checks
    // the number and order of the messages as well as their kinds. An empty vector means that the
    // read reported nothing.
    std::vector<int> codes() const {
        std::vector<int> out;
        for (auto* node = info.messages.head(); node != nullptr; node = node->next) {
            out.push_back(node->item->code());
        }
        return out;
    }
    // The names of the pool's items in pool order.
    static std::vector<std::string> names(Qx_Pool& pool) {
        std::vector<std::string> out;
        const auto items = pool.make_item_list(false, nullptr);
        for (int i = 0; i < items->count(); ++i) {
            out.push_back(items->item_at(i)->name());
        }
        return out;
    }
    // Puts the kind before the name, as in "Process Billing", because conflict lists mix items of
    // several pools and a bare name would not tell which pool an item came from.
    static std::vector<std::string> names(const Qx_TList<Qx_Pool_Item>& list) {
        std::vector<std::string> out;
        for (int i = 0; i < list.count(); ++i) {
            out.push_back(std::string(list.item_at(i)->kind_text()) + " " +
                          list.item_at(i)->name());
        }
        return out;
    }
    // Finds the newest item by its place at the end of the pool's list and loads it by id. The
    // pool must hold at least one item, since the index is count - 1. Tests use it to reach the
    // item the text has just made, or the existing one when nothing was added.
    template <class T> Qx_Ref<T> last(Qx_Pool& pool) {
        const auto items = pool.make_item_list(false, nullptr);
        return ref_cast_if<T>(pool.load_item(items->item_at(items->count() - 1)->id()));
    }
};

// An item without a glossary and one with an empty glossary both give an empty string, so an
// expected "" does not tell the two apart.
std::string description_of(Qx_Pool_Item& item) {
    const Qx_Ref<Qx_Glossary> glossary = item.description();
    return glossary ? glossary->text() : std::string();
}

// ---------------------------------------------------------------------------------------
// Header and version

TEST(Qx3_Import_Header, VersionRule) {
    // The expected version is compared only where the header is recognised; for the row with code
    // 1 the two numbers are not looked at.
    struct Row {
        const char* header_line;
        std::int32_t major;
        std::int32_t minor;
        std::vector<int> codes;
    };
    // A missing version counts as 0.0 without a message, and a part that is not a number counts as
    // 0, so "-2.x" gives -2 and 0. Code 2 is expected for 1.0 but not for 0.0 or -2.0, so it
    // cannot be replaced by a plain "older than" comparison.
    const Row rows[] = {
        {"Tellum Neutral Text;  Version:2.20;  3/7/2001  09:05.03", 2, 20, {}},
        {"Qx3 Dump Text;  Version:2.20", 2, 20, {}},
        {"Tellum Neutral Text;  Version: 1.0", 1, 0, {2}},
        {"Tellum Neutral Text;  Version:3.5", 3, 5, {}},
        {"Tellum Neutral Text", 0, 0, {}},
        {"Tellum Neutral Text;  Version:-2.x", -2, 0, {}},
        {"Some Other Text: 2.20", 0, 0, {1}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.header_line);
        Import_Run run;
        // The line end in front leaves the first line empty, so each row also checks that the
        // header is found when it is not on the very first line.
        run.read(std::string("\n") + row.header_line + "\n" +
                 pool("Process", item("Process", 3, "Billing")));
        EXPECT_EQ(run.codes(), row.codes);
        if (row.codes != std::vector<int>{1}) {
            EXPECT_EQ(run.major, row.major);
            EXPECT_EQ(run.minor, row.minor);
            // Version 1.0 is reported but read all the same.
            EXPECT_EQ(Import_Run::names(run.project->uob_pool()),
                      std::vector<std::string>{"Billing"});
        } else {
            // With an unknown header the pools behind it must not be read at all, although the
            // Process Pool in this text is well formed.
            EXPECT_TRUE(Import_Run::names(run.project->uob_pool()).empty());
        }
    }
}

TEST(Qx3_Import_Header, SectionsInAnyOrderAndUnknownTitlesSkipped) {
    Import_Run run;
    // The unknown section contains a line that looks like an object item. It has to be skipped up
    // to the section's own end line, or an object 9 would appear or a message would be raised. The
    // Object Pool comes twice, and the second one must add to the first: Crate, then Pallet.
    run.read(header + "Mystery Section\n  Object  9\nEnd  Mystery Section\n" +
             pool("Object", item("Object", 4, "Crate")) +
             pool("Process", item("Process", 3, "Pack", "  ID:  7\n")) +
             pool("Object", item("Object", 5, "Pallet")));
    EXPECT_TRUE(run.codes().empty());
    EXPECT_EQ(Import_Run::names(run.project->object_pool()),
              (std::vector<std::string>{"Crate", "Pallet"}));
    EXPECT_EQ(Import_Run::names(run.project->uob_pool()), std::vector<std::string>{"Pack"});
}

// ---------------------------------------------------------------------------------------
// Item keys

TEST(Qx3_Import_Keys, ProcessKeysAndElaboration) {
    Import_Run run;
    // Without this mode the ID line would not decide the process's number; the checks for 40
    // further down depend on it.
    run.info.id_conflict_mode = Qx3_Import_Info::id_keep_and_show;
    // The elaboration names object 4 before the Object Pool has been read, and constraint 2 has no
    // pool in this text. The reader must make an item from the number and name in the list entry,
    // and must recognise object 4 when its own item arrives later.
    run.read(header + pool("Fact", item("Fact", 8, "Parts are counted")) +
             pool("Process",
                  item("Process", 3, "Billing",
                       "  IDEF0 Ref:  A12\n  ID:  40\n" +
                           elaboration("    Object List\n      Object  4  (Crate)\n"
                                       "    End  Object List\n"
                                       "    Fact List\n      Fact  8  (Parts are counted)\n"
                                       "    End  Fact List\n"
                                       "    Constraint List\n      Constraint  2  (Dry)\n"
                                       "    End  Constraint List\n"
                                       "    Property List\n      Property\n        Name:  Free\n"
                                       "      End  Property\n    End  Property List\n"))) +
             pool("Object", item("Object", 4, "Crate", "  IDEF0 Ref:  Z9\n")));
    EXPECT_TRUE(run.codes().empty());
    const auto billing = run.last<Qx3_UOB>(run.project->uob_pool());
    ASSERT_TRUE(billing);
    EXPECT_EQ(billing->idef0_ref(), "A12");
    EXPECT_EQ(billing->uob_number(), 40);
    // The counter has followed the kept ID up to 40, so the next process made in this project
    // cannot be given a number at or below it.
    EXPECT_EQ(run.project->uob_counter(), 40);

    const Qx_Ref<Qx3_Elab> elab = billing->elaboration();
    const auto objects = elab->object_uses();
    ASSERT_EQ(objects->count(), 1);
    const Qx_Ref<Qx3_Object> crate = objects->item_at(0)->object();
    EXPECT_EQ(crate->name(), "Crate");
    EXPECT_EQ(elab->facts()->count(), 1);
    EXPECT_EQ(elab->constraint_ids().used(), 1);
    // The elaboration's property list belongs to the process itself.
    const auto uses = billing->property_uses();
    ASSERT_EQ(uses->count(), 1);
    EXPECT_EQ(uses->item_at(0)->name(), "Free");
    // The object that met the Object Pool later is the one the elaboration made.
    EXPECT_EQ(Import_Run::names(run.project->object_pool()), std::vector<std::string>{"Crate"});
}

TEST(Qx3_Import_Keys, ObjectTypesAndStateConstraints) {
    struct Row {
        const char* lines;
        std::int32_t kind;
        std::int32_t role;
    };
    // Type lines can fill two separate fields: after Destroyed and Queue the object has kind 9 and
    // role 4, while the other rows leave the role at 0. A Specific Type line sets the kind as
    // well.
    const Row rows[] = {
        {"  Type:  Entity\n  Type:  Agent\n", 6, 0},
        {"  Type:  Destroyed\n  Type:  Queue\n", 9, 4},
        {"  Specific Type:  Transport\n", 10, 0},
        {"  Type:  Vehicle\n", 7, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.lines);
        Import_Run run;
        run.read(header + pool("Object", item("Object", 4, "Crate", row.lines)));
        EXPECT_TRUE(run.codes().empty());
        const auto crate = run.last<Qx3_Object>(run.project->object_pool());
        EXPECT_EQ(crate->object_kind(), row.kind);
        EXPECT_EQ(crate->role(), row.role);
    }

    Import_Run run;
    // Constraint 2 stands in both the entry and the exit list. The state must refer to it from
    // both, giving 1 entry and 2 exit constraints, while the pool holds it once, beside constraint
    // 3.
    run.read(header +
             pool("State", item("State", 6, "Full",
                                "  ID:  77\n  Entry Constraints\n    Constraint  2  (Dry)\n"
                                "  End  Entry Constraints\n  Exit Constraints\n"
                                "    Constraint  2  (Dry)\n    Constraint  3  (Cold)\n"
                                "  End  Exit Constraints\n")));
    const auto full = run.last<Qx3_State>(run.project->state_pool());
    EXPECT_EQ(full->entry_constraint_ids().used(), 1);
    EXPECT_EQ(full->exit_constraint_ids().used(), 2);
    EXPECT_EQ(full->state_constraint_ids().used(), 0);
    // The ID line is accepted without a message being expected here, but 77 does not become the
    // state's number. The read runs with the ID-conflict mode left at its default.
    EXPECT_NE(full->state_number(), 77);
    EXPECT_EQ(Import_Run::names(run.project->constraint_pool()),
              (std::vector<std::string>{"Dry", "Cold"}));
}

TEST(Qx3_Import_Keys, ObjectOccurrenceEntries) {
    Import_Run run;
    run.read(header +
             pool("Process",
                  item("Process", 3, "Pack",
                       elaboration(occurrence_list(occurrence(4, "Crate") + occurrence(4, "Crate") +
                                                   "      Object-Occurrence  (Nameless)\n")))));
    // The entry without number gives 13 and 15; the repeated object makes no second use.
    EXPECT_EQ(run.codes(), (std::vector<int>{13, 15}));
    const auto pack = run.last<Qx3_UOB>(run.project->uob_pool());
    const Qx_Ref<Qx3_Elab> elab = pack->elaboration();
    // The count of 1 covers two rules at once: the second entry for object 4 is folded into the
    // first, and the entry without a number leaves no use behind.
    EXPECT_EQ(elab->object_uses()->count(), 1);
}

// ---------------------------------------------------------------------------------------
// Name conflicts

TEST(Qx3_Import_Names, ProcessNameConflictByMode) {
    struct Row {
        const char* title;
        std::int32_t mode;
        const char* affix;
        std::uint8_t appending;
        std::vector<std::string> processes;
        std::vector<std::string> incoming;
        std::vector<std::string> existing;
    };
    // The modes are 0 rename, 1 combine, 2 ignore and 3 display. With appending set the affix goes
    // behind the name, "Billing" and "_" giving "Billing_"; with it cleared the affix goes in
    // front, "new " and "Billing" giving "new Billing". Only display leaves two items of the same
    // name and fills the conflict lists.
    const Row rows[] = {
        {"rename, append", 0, "_", 1, {"Billing", "Billing_"}, {}, {}},
        {"rename, prepend", 0, "new ", 0, {"Billing", "new Billing"}, {}, {}},
        {"combine", 1, "_", 1, {"Billing"}, {}, {}},
        {"ignore", 2, "_", 1, {"Billing"}, {}, {}},
        {"display", 3, "_", 1, {"Billing", "Billing"}, {"Process Billing"}, {"Process Billing"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.title);
        Import_Run run;
        (void)run.project->create_uob("Billing");
        run.info.merge_mode = row.mode;
        run.info.rename_affix = row.affix;
        run.info.appending = row.appending;
        // The object "Crate" occurs in the elaboration of the text's process 3, so the
        // renamed process is the one the later reference by number reaches.
        run.read(header +
                 pool("Process", item("Process", 3, "Billing",
                                      "  Glossary\nNew\n"
                                      "  End  Glossary\n")) +
                 pool("Object", item("Object", 4, "Crate")) +
                 pool("Process", item("Process", 3, "Billing",
                                      elaboration("    Object List\n      Object  4  (Crate)\n"
                                                  "    End  Object List\n"))));
        EXPECT_TRUE(run.codes().empty());
        EXPECT_EQ(Import_Run::names(run.project->uob_pool()), row.processes);
        // The text gives process 3 twice, but the second time its number is already known, so it
        // must not count as a new conflict. That is why display mode lists a single pair.
        EXPECT_EQ(Import_Run::names(run.info.incoming_conflicts()), row.incoming);
        EXPECT_EQ(Import_Run::names(run.info.existing_conflicts), row.existing);
        // The last process is the one that number 3 stands for: the added item under rename and
        // display, the project's own Billing under combine and ignore. The object use from the
        // second Process Pool must have landed there.
        const auto reached = run.last<Qx3_UOB>(run.project->uob_pool());
        EXPECT_EQ(reached->name(), row.processes.back());
        EXPECT_EQ(reached->elaboration()->object_uses()->count(), 1);
    }
}

TEST(Qx3_Import_Names, SharedNameSpaceAndReuseByKind) {
    struct Row {
        const char* title;
        std::int32_t mode;
        std::string text;
        std::vector<std::string> objects;
        std::vector<std::string> facts;
    };
    const std::string object_billing = pool("Object", item("Object", 4, "Billing"));
    const std::string fact_text = pool("Fact", item("Fact", 8, "Parts are counted"));
    // Two numbers with one name, both new to the project. Under rename and display they stay two
    // objects, and rename adds no affix because the name clashes only within the text; under
    // combine and ignore the second number leads to the first Tray.
    const std::string twin_objects =
        pool("Process", item("Process", 3, "Pack",
                             elaboration("    Object List\n      Object  11  (Tray)\n"
                                         "      Object  12  (Tray)\n    End  Object List\n")));
    const Row rows[] = {
        // A process named Billing stands in the project: objects meet it in the shared space.
        {"object meets process, rename", 0, object_billing, {"Billing_"}, {"Parts are counted"}},
        {"object meets process, combine", 1, object_billing, {"Billing"}, {"Parts are counted"}},
        {"fact, rename", 0, fact_text, {}, {"Parts are counted", "Parts are counted_"}},
        {"fact, combine", 1, fact_text, {}, {"Parts are counted"}},
        {"fact, ignore", 2, fact_text, {}, {"Parts are counted"}},
        {"fact, display", 3, fact_text, {}, {"Parts are counted", "Parts are counted"}},
        {"twin objects, rename", 0, twin_objects, {"Tray", "Tray"}, {"Parts are counted"}},
        {"twin objects, combine", 1, twin_objects, {"Tray"}, {"Parts are counted"}},
        {"twin objects, ignore", 2, twin_objects, {"Tray"}, {"Parts are counted"}},
        {"twin objects, display", 3, twin_objects, {"Tray", "Tray"}, {"Parts are counted"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.title);
        Import_Run run;
        (void)run.project->create_uob("Billing");
        (void)run.project->create_fact("Parts are counted");
        run.info.merge_mode = row.mode;
        // The affix is not set here, so the expected "Billing_" and "Parts are counted_" rest on
        // the defaults of Qx3_Import_Info. A change of those defaults would make these rows fail.
        run.read(header + row.text);
        EXPECT_EQ(Import_Run::names(run.project->object_pool()), row.objects);
        EXPECT_EQ(Import_Run::names(run.project->fact_pool()), row.facts);
        // Combining never crosses pools, and the process is left as it was.
        const std::vector<std::string> processes = Import_Run::names(run.project->uob_pool());
        // The twin rows add the process Pack, so the list may be longer than one. Billing was made
        // before the read and must still be first, under its old name and without a second copy.
        EXPECT_EQ(processes.front(), "Billing");
        EXPECT_EQ(std::count(processes.begin(), processes.end(), "Billing"), 1);
    }
}

TEST(Qx3_Import_Names, ConflictListsKeepKindOrderNewestFirst) {
    Import_Run run;
    (void)run.project->create_uob("Alpha");
    (void)run.project->create_object("Beta");
    (void)run.project->create_object("Gamma");
    run.info.merge_mode = Qx_Import_Info::merge_prompt;
    run.read(header + pool("Process", item("Process", 1, "Alpha")) +
             pool("Object", item("Object", 2, "Beta") + item("Object", 3, "Gamma")));
    // The text brings Alpha, Beta and Gamma in that order, and the lists show them reversed. Both
    // lists must keep the same order, so that an incoming item and the existing item it clashes
    // with stand at the same position.
    EXPECT_EQ(Import_Run::names(run.info.incoming_conflicts()),
              (std::vector<std::string>{"Object Gamma", "Object Beta", "Process Alpha"}));
    EXPECT_EQ(Import_Run::names(run.info.existing_conflicts),
              (std::vector<std::string>{"Object Gamma", "Object Beta", "Process Alpha"}));
}

// A process's description is replaced, a note's joined (mode 0); a first text is taken as it
// stands, without a separator before it.
TEST(Qx3_Import_Names, DescriptionsByMode) {
    struct Row {
        std::int32_t mode;
        const char* process;
        const char* note;
    };
    // In modes 0 and 3 the process looked at is a new item, so it holds only the incoming text; in
    // mode 1 it is the old one with the new text joined on, and in mode 2 the old one unchanged.
    // The note is new to the project and given twice: mode 2 drops even its first text, mode 3
    // lets the second replace the first.
    const Row rows[] = {
        {0, "Incoming", "First\r\nSecond"},
        {1, "Old\r\nIncoming", "First\r\nSecond"},
        {2, "Old", ""},
        {3, "Incoming", "Second"},
    };
    const auto glossary = [](const std::string& text) {
        return "  Glossary\n" + text + "\n  End  Glossary\n";
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.mode);
        Import_Run run;
        {
            // The inner block lets go of this reference before the read begins, so the test itself
            // holds no process while the reader works on the pool.
            const Qx_Ref<Qx3_UOB> billing = run.project->create_uob("Billing");
            billing->description()->replace_text("Old");
        }
        run.info.merge_mode = row.mode;
        run.read(header + pool("Process", item("Process", 3, "Billing", glossary("Incoming"))) +
                 pool("Note", item("Note", 5, "Remark", glossary("First"))) +
                 pool("Note", item("Note", 5, "Remark", glossary("Second"))));
        // The process the text's item became: a renamed or listed copy, or the existing one.
        const auto billing = run.last<Qx_Pool_Item>(run.project->uob_pool());
        EXPECT_EQ(description_of(*billing), row.process);
        // Both note items carry number 5 and the same name, so they are one note, and it is the
        // first in a pool that was empty before.
        const Qx_Ref<Qx_Pool_Item> note = run.project->note_pool().load_item_at(0);
        EXPECT_EQ(description_of(*note), row.note);
    }
}

// ---------------------------------------------------------------------------------------
// Numbers

TEST(Qx3_Import_Numbers, ProcessIdLinesByIdConflictMode) {
    struct Row {
        const char* title;
        std::int32_t id_mode;
        bool project_has_process;
        std::int32_t id_in_text;
        std::int32_t number;
        std::int32_t counter;
    };
    // In an empty project the counter follows a kept ID upwards to 40. In a project with a
    // process, Existing has 1 and the new process is first given 2; taking 40 instead hands 2
    // back, so the counter ends at 1. If the text's ID is itself 2, the number is in use after all
    // and the counter must stay at 2.
    const Row rows[] = {
        {"renumber, empty project", 0, false, 40, 1, 1},
        {"keep, empty project", 1, false, 40, 40, 40},
        // The counter gave the new process 2; keeping 40 gives that number back.
        {"keep, project with a process", 1, true, 40, 40, 1},
        {"keep, number equal to the counter", 1, true, 2, 2, 2},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.title);
        Import_Run run;
        if (row.project_has_process) {
            (void)run.project->create_uob("Existing");
        }
        run.info.id_conflict_mode = row.id_mode;
        const std::string id_line = "  ID:  " + std::to_string(row.id_in_text) + "\n";
        run.read(header + pool("Process", item("Process", 3, "Billing", id_line)));
        const auto billing = run.last<Qx3_UOB>(run.project->uob_pool());
        EXPECT_EQ(billing->uob_number(), row.number);
        EXPECT_EQ(run.project->uob_counter(), row.counter);
    }
}

// A process met twice, or an older process matched by name, gives back no number: the counter
// never falls below a number still in use.
TEST(Qx3_Import_Numbers, OnlyANumberJustTakenIsGivenBack) {
    struct Row {
        const char* title;
        std::int32_t merge_mode;
        std::string text;
    };
    const std::string twice = pool("Process", item("Process", 3, "Billing", "  ID:  40\n"));
    // First and Second hold 1 and 2. In the first row Billing takes 3, changes to 40 and gives 3
    // back, leaving the counter at 2. If meeting it again gave back another number, the counter
    // would drop to 1 and Later would get 2, which is Second's. In the second row First changes to
    // 40 without having taken a number during the read, so nothing may be given back there either.
    const Row rows[] = {
        {"the same process twice", 0, twice + twice},
        {"an older process combined", 1,
         pool("Process", item("Process", 3, "First", "  ID:  40\n"))},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.title);
        Import_Run run;
        (void)run.project->create_uob("First");
        (void)run.project->create_uob("Second");
        run.info.merge_mode = row.merge_mode;
        run.info.id_conflict_mode = Qx3_Import_Info::id_keep_and_show;
        run.read(header + row.text + pool("Process", item("Process", 9, "Later")));
        std::vector<std::int32_t> numbers;
        const auto items = run.project->uob_pool().make_item_list(false, nullptr);
        for (int i = 0; i < items->count(); ++i) {
            numbers.push_back(dynamic_cast<Qx3_UOB*>(items->item_at(i))->uob_number());
        }
        // Sorting brings equal numbers next to each other, which adjacent_find needs in order to
        // see a duplicate, and puts the greatest number, the kept 40, at the end.
        std::sort(numbers.begin(), numbers.end());
        EXPECT_EQ(std::adjacent_find(numbers.begin(), numbers.end()), numbers.end());
        EXPECT_EQ(numbers.back(), 40);
    }
}

// A pool item's number as the text writes it: beyond 32 bits, with a sign, or given twice to
// different names. The merging by number stays (the later items read as the first), and the
// results get a message that says what was found, naming the line that holds the number; a
// message about a number met before names both lines.
TEST(Qx3_Import_Numbers, NumbersOutOfRangeSignedOrSharedAreReported) {
    struct Message {
        int code;
        std::int32_t line;
        std::string text;
    };
    struct Row {
        const char* title;
        std::string items;
        std::vector<std::string> processes;
        std::vector<Message> messages;
    };
    // Takes the number as a string because item() takes an int, which cannot hold 99999999999
    // where int has 32 bits. Each item is three lines long, and the expected line numbers are
    // worked out from that.
    const auto raw_item = [](const std::string& number, const std::string& name) {
        return "Process  " + number + "\n  Name:  " + name + "\nEnd  Process  " + number + "\n";
    };
    std::string ten;
    for (int i = 0; i < 10; ++i) {
        ten += raw_item("99999999999", "P" + std::to_string(i));
    }
    std::vector<Message> ten_messages;
    for (int i = 0; i < 10; ++i) {
        const std::int32_t line = 3 + 3 * i;
        ten_messages.push_back(
            {21, line, "The number 99999999999 is beyond 2147483647; it is read as 2147483647."});
        // The first item has no earlier holder of the number, so it gets only the range message.
        // Each later one gets the range message and then the one about the shared number, in that
        // order, which makes 19 messages for ten items.
        if (i > 0) {
            ten_messages.push_back({20, line,
                                    "Line 3 gave number 2147483647 to \"P0\", line " +
                                        std::to_string(line) + " to \"P" + std::to_string(i) +
                                        "\": read as \"P0\"."});
        }
    }
    const Row rows[] = {
        {"ten processes numbered past 32 bits become one, each reported",
         ten,
         {"P0"},
         ten_messages},
        {"a sign where the grammar has none",
         raw_item("-34", "Pack") + raw_item("34", "Pack"),
         {"Pack"},
         {{22, 3, "The number -34 has a sign where none may stand; it is read as 34."}}},
        {"one number, two names",
         raw_item("5", "Pack") + raw_item("5", "Weld"),
         {"Pack"},
         {{20, 6, "Line 3 gave number 5 to \"Pack\", line 6 to \"Weld\": read as \"Pack\"."}}},
        {"one number, the same name twice: no message",
         raw_item("5", "Pack") + raw_item("5", "Pack"),
         {"Pack"},
         {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.title);
        Import_Run run;
        run.read(header + pool("Process", row.items));
        EXPECT_EQ(Import_Run::names(run.project->uob_pool()), row.processes);
        std::vector<Message> got;
        for (auto* node = run.info.messages.head(); node != nullptr; node = node->next) {
            got.push_back({node->item->code(), node->item->line_number, node->item->text});
        }
        // Stops the test on a different count, because the loop below uses one index for both
        // vectors and would otherwise run past the end of the shorter one.
        ASSERT_EQ(got.size(), row.messages.size());
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].code, row.messages[i].code) << i;
            EXPECT_EQ(got[i].line, row.messages[i].line) << i;
            EXPECT_EQ(got[i].text, row.messages[i].text) << i;
        }
    }
}

// ---------------------------------------------------------------------------------------
// Simulation references

// An entity object whose arrival point names `arrival`, occurring in a process's elaboration.
std::string entity_text(int arrival, const std::string& before_occurrence = "") {
    // Pallet comes before Dock, and tests that look the objects up by position rely on that: index
    // 0 is the entity, index 1 the place it arrives at. The process at the end matters too, since
    // its occurrence of object 26 is what gets the entity's record remapped.
    return pool("Object", item("Object", 26, "Pallet",
                               sim_info("Sim_Entity\nArrival-Point:  Dock (" +
                                        std::to_string(arrival) + ")\nEnd  Sim_Entity\n") +
                                   "  Type:  Entity\n") +
                              item("Object", 31, "Dock")) +
           before_occurrence +
           pool("Process",
                item("Process", 3, "Pack", elaboration(occurrence_list(occurrence(26, "Pallet")))));
}

TEST(Qx3_Import_Sim, EntityArrivalPointRemappedByVersion) {
    const std::string mapping = "Hex To Refnum Mapping\nHex:  5000:  31:  Object\n"
                                "End  Hex To Refnum Mapping\n";
    struct Row {
        const char* title;
        std::string text;
        bool reaches_dock;
    };
    // In 2.20 the record holds the text's own number, so 31 leads straight to Dock, and 99 leads
    // nowhere and becomes 0. In 2.10 it holds 5000, which the mapping turns into 31 and so into
    // Dock, but only if the mapping follows the pools. In 1.5 even 31, which does name Dock, ends
    // as 0.
    const Row rows[] = {
        {"2.20, numbers are the text's", header + entity_text(31), true},
        {"2.20, unknown number", header + entity_text(99), false},
        {"2.10, mapped", "Tellum Neutral Text;  Version:2.10\n" + entity_text(5000) + mapping,
         true},
        {"2.10, mapping before the pools",
         "Tellum Neutral Text;  Version:2.10\n" + mapping + entity_text(5000), false},
        {"1.5", "Tellum Neutral Text;  Version:1.5\n" + entity_text(31), false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.title);
        Import_Run run;
        run.read(row.text);
        // This holds for the unresolved rows too: an arrival point that cannot be matched is set
        // to 0 without a message.
        EXPECT_TRUE(run.codes().empty());
        const auto objects = run.project->object_pool().make_item_list(false, nullptr);
        ASSERT_EQ(objects->count(), 2);
        auto* pallet = dynamic_cast<Qx3_Object*>(objects->item_at(0));
        ASSERT_NE(pallet, nullptr);
        const auto record = read_object_sim_info(*pallet);
        ASSERT_TRUE(record && record->is_a("Sim_Entity"));
        EXPECT_EQ(static_cast<Sim_Entity&>(*record).arrival_point_id,
                  row.reaches_dock ? objects->item_at(1)->id() : 0U);
    }
}

// A dedicated-resource occurrence met before the entity: both records are remapped, whatever
// kind of component each remembered id turns out to be.
TEST(Qx3_Import_Sim, DedicatedOutputsAndEntityRemappedTogether) {
    Sim_Dedicated location(nullptr);
    // Both numbers are the text's: 31 is Dock and 26 is Pallet. Writing the record out with its
    // own write_use_part keeps the text in step with the format instead of repeating that format
    // here.
    location.output_list.append(new Hex_Pair{31, 26});
    std::ostringstream use_text;
    location.write_use_part(use_text);
    Import_Run run;
    // When the occurrence of Tray is read, object 26 has not yet appeared; it comes with
    // entity_text at the end. The outputs can therefore be matched only after the pools are known.
    // Dock is given twice with the same number and name and stays one object.
    run.read(
        header +
        pool("Object", item("Object", 27, "Tray", "  Type:  Dedicated Resource\n") +
                           item("Object", 31, "Dock")) +
        pool("Process", item("Process", 2, "Load",
                             elaboration(occurrence_list("      Object-Occurrence  27  (Tray)\n" +
                                                         sim_info(use_text.str()) +
                                                         "      End  Object-Occurrence\n")))) +
        entity_text(31));
    EXPECT_TRUE(run.codes().empty());
    // Telling the kinds apart left no failed load behind.
    EXPECT_EQ(run.project->status(), Qx_Status::no_error);
    // Objects are looked up by name here, because the pools overlap and a position in the list
    // would be harder to follow than in the test above.
    std::map<std::string, std::uint32_t> ids;
    const auto objects = run.project->object_pool().make_item_list(false, nullptr);
    for (int i = 0; i < objects->count(); ++i) {
        ids[objects->item_at(i)->name()] = objects->item_at(i)->id();
    }
    const Qx_Ref<Qx3_Object> tray = run.project->load_object(ids["Tray"]);
    const auto uses = tray->object_uses();
    ASSERT_EQ(uses->count(), 1);
    const auto record = read_object_use_sim_info(*uses->item_at(0));
    ASSERT_TRUE(record && record->is_a("Sim_Dedicated"));
    const W_TList<Hex_Pair>& outputs = static_cast<Sim_Dedicated&>(*record).output_list;
    ASSERT_EQ(outputs.count(), 1);
    // The two halves of the pair are remapped separately: 31 must have become Dock's id and 26
    // Pallet's, each in its old place.
    EXPECT_EQ(outputs.item_at(0)->first_id, ids["Dock"]);
    EXPECT_EQ(outputs.item_at(0)->second_id, ids["Pallet"]);

    const Qx_Ref<Qx3_Object> pallet = run.project->load_object(ids["Pallet"]);
    const auto entity = read_object_sim_info(*pallet);
    EXPECT_EQ(static_cast<Sim_Entity&>(*entity).arrival_point_id, ids["Dock"]);
}

// There is no Process Pool, so Pallet occurs nowhere and its record is not remapped. The text has
// no object 31 either; a remapped record would hold 0, as for the unknown number above, so the 31
// still found shows that the record was left alone.
TEST(Qx3_Import_Sim, EntityOutsideOccurrenceListsKeepsItsText) {
    Import_Run run;
    run.read(header + pool("Object", item("Object", 26, "Pallet",
                                          sim_info("Sim_Entity\nArrival-Point:  Dock (31)\n"
                                                   "End  Sim_Entity\n") +
                                              "  Type:  Entity\n")));
    const auto pallet = run.last<Qx3_Object>(run.project->object_pool());
    const auto record = read_object_sim_info(*pallet);
    EXPECT_EQ(static_cast<Sim_Entity&>(*record).arrival_point_id, 31U);
}

TEST(Qx3_Import_Sim, Idef0RefsOfOldTextsGoToOccurrences) {
    // The same process is read under four version numbers, and the reference has to stay on the
    // process under each of them.
    for (const char* version : {"1.5", "2.9", "2.820", "2.20"}) {
        SCOPED_TRACE(version);
        Import_Run run;
        run.read(std::string("Tellum Neutral Text;  Version:") + version + "\n" +
                 pool("Process", item("Process", 3, "Pack", "  IDEF0 Ref:  A12\n")));
        // No diagram was read, so there are no occurrences yet; the process keeps its text.
        EXPECT_EQ(run.last<Qx3_UOB>(run.project->uob_pool())->idef0_ref(), "A12");
    }
}

// The text must end with a line end, like that given to sim_info(). The property belongs to the
// project and not to an item, so the block stands at the top level between pools.
std::string defaults_properties(const std::string& text) {
    return "Project Properties\n  Property List\n    Property\n"
           "      Name:  @Simulation Defaults\n      Glossary\n" +
           text +
           "      End  Glossary\n    End  Property\n  End  Property List\n"
           "End  Project Properties\n";
}

// Defaults that come before the pools name the text's numbers, not this project's ids: a process
// made during the read takes no default object by such a number, and the rebuilt defaults name
// what the numbers became.
TEST(Qx3_Import_Sim, DefaultsOfTheTextWaitForTheEndOfTheRead) {
    Import_Run run;
    const Qx_Ref<Qx3_Object> stray = run.project->create_object("Stray");
    // The id of an object already in the project is used as a number in the text, where it means
    // Order. Both readings of the number are then possible, and the test can see which one the
    // reader took.
    const std::string number = std::to_string(stray->id());
    run.read(header +
             defaults_properties("Process Defaults\nDefault Process Time: 1\nDefault Loc/Queue: 0\n"
                                 "Default Entity: " +
                                 number + "\nDefault Resource: 0\nEnd Process Defaults\n") +
             pool("Process", item("Process", 3, "Pack")) +
             pool("Object", item("Object", stray->id(), "Order")));
    const auto pack = run.last<Qx3_UOB>(run.project->uob_pool());
    // Pack is made after the defaults were read but before Order exists. Had the defaults been in
    // force by then, the number would have matched Stray and Pack would have been given it as its
    // default object.
    EXPECT_EQ(pack->elaboration()->object_uses()->count(), 0);
    const auto order = run.last<Qx3_Object>(run.project->object_pool());
    // The number must now lead to Order, which has an id of its own because Stray already holds
    // the one written in the text. The rebuilt defaults end without a line end, unlike those in
    // the text.
    EXPECT_EQ(simulation_defaults(*run.project),
              "Process Defaults\nDefault Process Time: 1\nDefault Loc/Queue: 0\nDefault Entity: " +
                  std::to_string(order->id()) + "\nDefault Resource: 0\nEnd Process Defaults");
}

// The defaults after a read, by what the text brings and what the project held. The project's
// own defaults name this project's ids, some equal to numbers of the text (31, 26): without
// defaults in the text they are rebuilt (empty values filled, no final line end) but keep their
// numbers; defaults the text brings replace them, remapped.
TEST(Qx3_Import_Sim, DefaultsAfterTheReadByTextAndProject) {
    const std::string own_set = "Process Defaults\nDefault Process Time: 4\nDefault Loc/Queue: 31\n"
                                "Default Entity: 26\nDefault Resource: 3\nEnd Process Defaults";
    const std::string own_gaps =
        "Process Defaults\nDefault Process Time:\nDefault Loc/Queue: 31\nEnd Process Defaults\n";
    // An empty process time is filled with 8.0, and the missing entity and resource lines are
    // added with 0. The 31 stays as it is: in the project's own defaults it is an id, even though
    // the text also has an object 31.
    const std::string own_gaps_rebuilt =
        "Process Defaults\nDefault Process Time: 8.0\nDefault Loc/Queue: 31\n"
        "Default Entity: 0\nDefault Resource: 0\nEnd Process Defaults";
    const std::string brought =
        "Process Defaults\nDefault Process Time: 2.5\nDefault Loc/Queue: 31\n"
        "Default Entity: 26\nEnd Process Defaults\n";
    const std::string no_defaults = header + entity_text(31);
    // A project property list alone must not count as bringing defaults; only the reserved
    // property name does. The rows with this text therefore expect the same as those without any
    // project properties.
    const std::string other_property =
        header + entity_text(31) +
        "Project Properties\n  Property List\n    Property\n      Name:  @Other\n"
        "    End  Property\n  End  Property List\nEnd  Project Properties\n";
    const std::string with_defaults = header + entity_text(31) + defaults_properties(brought);
    // "@" marks the brought defaults, remapped: filled in below once the ids are known.
    const std::string remapped = "@";
    struct Row {
        const char* title;
        std::string text;
        std::string own;
        std::string expected;
    };
    // The row without a header shows that the project's own defaults are rebuilt even when the
    // text is not recognised. A project without defaults gets none from the read unless the text
    // brings them, so the expected value there stays empty.
    const Row rows[] = {
        {"no defaults, own set", no_defaults, own_set, own_set},
        {"no defaults, own with gaps", no_defaults, own_gaps, own_gaps_rebuilt},
        {"no defaults, none of its own", no_defaults, "", ""},
        {"other property, own set", other_property, own_set, own_set},
        {"other property, own with gaps", other_property, own_gaps, own_gaps_rebuilt},
        {"other property, none of its own", other_property, "", ""},
        {"no header, own with gaps", entity_text(31), own_gaps, own_gaps_rebuilt},
        {"defaults, own set", with_defaults, own_set, remapped},
        {"defaults, own with gaps", with_defaults, own_gaps, remapped},
        {"defaults, none of its own", with_defaults, "", remapped},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.title);
        Import_Run run;
        // An empty own value means that no defaults were ever set, which is a different starting
        // point from setting an empty text.
        if (!row.own.empty()) {
            set_simulation_defaults(*run.project, row.own);
        }
        run.read(row.text);
        std::string expected = row.expected;
        // The ids exist only after the read, so the expected text is put together here: 31 becomes
        // the id of Dock at index 1, and 26 that of Pallet at index 0. The brought text has no
        // resource line, hence the 0, and nothing of the project's own set may remain, such as its
        // process time of 4.
        if (expected == remapped) {
            const auto objects = run.project->object_pool().make_item_list(false, nullptr);
            ASSERT_EQ(objects->count(), 2);
            expected = "Process Defaults\nDefault Process Time: 2.5\nDefault Loc/Queue: " +
                       std::to_string(objects->item_at(1)->id()) +
                       "\nDefault Entity: " + std::to_string(objects->item_at(0)->id()) +
                       "\nDefault Resource: 0\nEnd Process Defaults";
        }
        EXPECT_EQ(simulation_defaults(*run.project), expected);
    }
}

} // namespace
