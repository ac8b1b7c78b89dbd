/*
 * Follows the files of a model from their names to their bytes on disk: naming a sub file, listing
 * the flows below a main flow, writing the map of names, and running the generators over a list.
 * Most tests build a small model, put records in a list by hand and write into a scratch folder.
 * They then judge the returned status together with what is, or is not, in that folder. File
 * contents are checked by searching for expected text or by check_wcl.
 */
#include "simulation/witness/Sim_File_Struct.h"
#include "tests/simulation/witness/Wcl_Structure.h"
#include "tests/simulation/witness/Witness_Fixture.h"
#include "tests/support/Scratch_Dir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using namespace witness_test;

// Assembly Line: A -> B; A decomposes into Paint Shop 1 (use Prime), B into Paint Shop 2
// (use C), and C into Lathe (use Turn).
struct Plant : Witness_Model {
    // Plant keeps these only to name the flows in tests and never deletes them.
    Qx3_Process_Flow* one = nullptr;
    Qx3_Process_Flow* two = nullptr;
    Qx3_Process_Flow* lathe = nullptr;
    Plant() {
        Qx3_Uob_Use& a = use("A");
        Qx3_Uob_Use& b = use("B");
        link(a, b);
        one = &decompose(a, "Paint Shop 1");
        use_in(*one, "Prime");
        two = &decompose(b, "Paint Shop 2");
        // C lies inside the second shop, which puts Lathe two levels below the main flow and lets
        // the list test see that the search goes deeper than one level.
        Qx3_Uob_Use& c = use_in(*two, "C");
        lathe = &decompose(c, "Lathe");
        use_in(*lathe, "Turn");
    }
};

std::vector<std::string> names_of(const W_TList<Sim_File_Struct>& list) {
    std::vector<std::string> names;
    for (W_TList_Iterator<Sim_File_Struct> it(list); Sim_File_Struct* file = it.next_item();) {
        names.push_back(file->name);
    }
    return names;
}

// The new record is handed to the list and not deleted here. A null flow is allowed; main is 1 for
// the main file and 0 for a sub file.
void append(W_TList<Sim_File_Struct>& list, Qx3_Process_Flow* flow, const std::string& name,
            int main) {
    list.append(new Sim_File_Struct(flow, name, main));
}

TEST(Sim_Files, SubFileNamesKeepTheFolderAsGiven) {
    struct Case {
        const char* folder;
        const char* diagram;
        const char* file;
    };
    // The folder stays untouched, while the diagram name is put in capitals, has other characters
    // replaced by underscores and is cut to 8: "Paint & Dry #2" keeps "Paint & " and becomes
    // PAINT___. The two bytes above 127 become one underscore each. That literal is split because
    // a hex escape takes in every hex digit after it, and "e" is one.
    const Case cases[] = {
        {"c:\\models\\", "Paint & Dry #2", "c:\\models\\PAINT___.SUB"},
        {"/Work/Models/", "Lathe", "/Work/Models/LATHE.SUB"},
        {"/Work/", "", "/Work/.SUB"},
        {"/Work/",
         "gr\xfc\xdf"
         "e",
         "/Work/GR__E.SUB"},
    };
    for (const Case& c : cases) {
        Witness_Model model(c.diagram);
        EXPECT_EQ(sub_file_name(*model.flow, c.folder), c.file) << c.diagram;
    }
}

TEST(Sim_Files, ListHasEveryFlowBelowDepthFirstWithDistinctNames) {
    Plant plant;
    // Both shops shorten to PAINT_SH, so the second has its last character replaced and becomes
    // PAINT_S2. The main flow itself is not in the list.
    auto list = build_sim_file_list(*plant.flow, "/M/");
    ASSERT_TRUE(list);
    EXPECT_EQ(names_of(*list),
              (std::vector<std::string>{"/M/PAINT_SH.SUB", "/M/PAINT_S2.SUB", "/M/LATHE.SUB"}));
    // Asserted, not just expected, because the lines below index up to 2.
    ASSERT_EQ(list->count(), 3);
    EXPECT_EQ(list->item_at(0)->flow.get(), plant.one);
    EXPECT_EQ(list->item_at(2)->flow.get(), plant.lathe);
    EXPECT_EQ(list->item_at(1)->is_main_file, 0);
}

TEST(Sim_Files, NameMapListsEachDiagramAndItsFile) {
    Plant plant;
    Scratch_Dir dir;
    W_TList<Sim_File_Struct> list(true);
    append(list, plant.flow.get(), "/M/SIM0.WCL", 1);
    append(list, plant.one, "/M/PAINT_SH.SUB", 0);
    // A record without a flow has no diagram name to print, so its entry in the map is the file
    // line alone.
    append(list, nullptr, "/M/NOFLOW.SUB", 0);
    ASSERT_TRUE(write_sim_name_map(list, dir.file("SIM0.MAP")));
    EXPECT_EQ(read_file_bytes(dir.file("SIM0.MAP")),
              "Assembly Line:\n\t/M/SIM0.WCL\n\nPaint Shop 1:\n\t/M/PAINT_SH.SUB\n\n"
              "\t/M/NOFLOW.SUB\n\n");
    // The folder "missing" is never created, so the map cannot be opened and the call answers
    // false.
    EXPECT_FALSE(write_sim_name_map(list, dir.file("missing/SIM0.MAP")));
}

TEST(Sim_Files, AnUnopenableFileEndsTheRunAndLeavesTheNextUntouched) {
    Plant plant;
    Scratch_Dir dir;
    W_TList<Sim_File_Struct> list(true);
    append(list, plant.flow.get(), dir.file("SIM0.WCL"), 1);
    // The bad path stands in the middle of the list, so one run shows both sides: the file before
    // it is complete, and the one after it is never created.
    append(list, plant.one, dir.file("missing/PAINT_SH.SUB"), 0);
    append(list, plant.two, dir.file("PAINT_S2.SUB"), 0);
    Qx_Job_Status status;
    // The first number is 1 here and names are held to 8 characters; the expanded run below passes
    // 2 and is held to 21.
    EXPECT_EQ(run_sim_generators(list, status, "/opt/k/", 1, 1, false), sim_files::file_error);
    const std::string first = read_file_bytes(dir.file("SIM0.WCL"));
    EXPECT_EQ(check_wcl(first, {8, true}), std::vector<std::string>());
    EXPECT_NE(first.find("END DEFINE\n"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(dir.file("PAINT_S2.SUB")));
}

TEST(Sim_Files, StopAfterTheFirstFileTouchesNoOther) {
    Plant plant;
    Scratch_Dir dir;
    W_TList<Sim_File_Struct> list(true);
    append(list, plant.flow.get(), dir.file("SIM0.WCL"), 1);
    append(list, plant.one, dir.file("PAINT_SH.SUB"), 0);
    // The eighth progress text is the first file's last section.
    Stopping_Status status(8);
    // The stop comes while the first file is being written. That file still has its closed DEFINE
    // section, and the second is never opened.
    EXPECT_EQ(run_sim_generators(list, status, "/opt/k/", 1, 1, false), sim_files::stopped);
    EXPECT_NE(read_file_bytes(dir.file("SIM0.WCL")).find("END DEFINE\n"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(dir.file("PAINT_SH.SUB")));
}

TEST(Sim_Files, ExpandedRunWritesFromACopyAndRemovesIt) {
    Plant plant;
    Scratch_Dir dir;
    W_TList<Sim_File_Struct> list(true);
    append(list, plant.flow.get(), dir.file("SIM0.WCL"), 1);
    // Counted before the run: the copy is a flow of the same project while it exists, so an equal
    // count afterwards shows that it was removed.
    const int flows_before = plant.project->table(Qx3_Table::pflows).ids().used();
    Qx_Job_Status status;
    EXPECT_EQ(run_sim_generators(list, status, "/opt/k/", 2, 1, true), sim_files::all_written);
    const std::string text = read_file_bytes(dir.file("SIM0.WCL"));
    // Searching backwards from position 0 can only match at the start, which makes this a prefix
    // test. The model line reads Sim_Mode although the flow is called Assembly Line.
    EXPECT_EQ(text.rfind("!WITNESS MODEL:Sim_Mode\n", 0), 0U);
    EXPECT_EQ(check_wcl(text, {21, true}), std::vector<std::string>());
    EXPECT_EQ(plant.project->table(Qx3_Table::pflows).ids().used(), flows_before);
}

// The copy the expanded run writes from knows which of its elements stand for which of the
// flow's: a part whose arrival point is Press, not where the flow starts, enters at Press's
// copy (table of the file's part detail), also when nothing else holds the copy's elements.
TEST(Sim_Files, ExpandedRunSendsAPartToTheCopyOfItsArrivalPoint) {
    Witness_Model model("Line");
    Qx3_Uob_Use& load = model.use("Load");
    Qx3_Uob_Use& press = model.use("Press");
    Qx3_Uob_Use& pack = model.use("Pack");
    // Load and Press both lead to Pack, so the part could enter at either, and the output rule
    // tells which one was taken.
    model.link(load, pack);
    model.link(press, pack);
    Qx3_Object& blank = model.object("Blank", entity_kind);
    model.place(pack, blank);
    const std::uint32_t arrival = press.id();
    model.edit_object<Sim_Entity>(blank,
                                  [arrival](Sim_Entity& part) { part.arrival_point_id = arrival; });
    Scratch_Dir dir;
    // The plain run comes first as the yardstick; the expanded run has to give the same rule from
    // its copy.
    for (const bool expand : {false, true}) {
        W_TList<Sim_File_Struct> list(true);
        append(list, model.flow.get(), dir.file(expand ? "SIM1.WCL" : "SIM0.WCL"), 1);
        Qx_Job_Status status;
        ASSERT_EQ(run_sim_generators(list, status, "/opt/k/", 2, 1, expand),
                  sim_files::all_written);
        const std::string text = read_file_bytes(list.item_at(0)->name);
        // The search starts at the DETAIL section because the name may open a block in an earlier
        // section too. If DETAIL is absent, the inner find gives npos, the outer one does as well,
        // and the assertion below catches both cases.
        const std::size_t detail = text.find("\n  Blank\n", text.find("\nDETAIL\n"));
        ASSERT_NE(detail, std::string::npos) << expand;
        const std::string part = text.substr(detail, text.find("\n  END Blank\n", detail) - detail);
        EXPECT_NE(part.find("    Output Rule:PUSH TO Press;\n"), std::string::npos)
            << (expand ? "copy" : "flow") << "\n"
            << part;
    }
}

// A location named by a "SEQUENCE/NEXT" rule lists each of its machines: a crafted Quantity
// of 2147483647 would loop past the counter's range and write gigabytes. Above the limit the
// run is refused at once, naming the location and its value, and leaves no file behind; at the
// limit every machine is listed.
TEST(Sim_Files, ALocationQuantityPastTheLimitIsRefusedAndWritesNothing) {
    struct Case {
        std::int32_t quantity;
        int status;
    };
    // The largest 32-bit value, then the two values on either side of the limit.
    for (const Case c : {Case{2147483647, sim_files::refused}, Case{10001, sim_files::refused},
                         Case{10000, sim_files::all_written}}) {
        SCOPED_TRACE(c.quantity);
        Witness_Model model;
        Qx3_Uob_Use& press = model.use("Press");
        model.place(press, model.object("Press", location_kind));
        Qx3_Uob_Use& lathe = model.use("Lathe");
        Qx3_Object_Use& placed = model.place(lathe, model.object("Lathe", location_kind));
        model.edit_use<Sim_Dedicated>(placed, [&c](Sim_Dedicated& l) {
            l.quantity = c.quantity;
            l.buffer_kind = Sim_Dedicated::dedicated_buffer;
        });
        // With this link Press sends its output to Lathe, and its output rule is where the
        // machines are listed.
        model.link(press, lathe);
        // A fresh folder for each case, otherwise the file of one case could upset the emptiness
        // check of another.
        Scratch_Dir dir;
        W_TList<Sim_File_Struct> list(true);
        append(list, model.flow.get(), dir.file("SIM0.WCL"), 1);
        Qx_Job_Status status;
        std::string refusal;
        ASSERT_EQ(run_sim_generators(list, status, "/opt/k/", 2, 1, false, &refusal), c.status);
        if (c.status == sim_files::refused) {
            EXPECT_EQ(refusal, "The location \"Lathe\" has a Quantity of " +
                                   std::to_string(c.quantity) + "; at most 10000 can be written.");
            // Not even an empty SIM0.WCL may remain, so the quantity has to be refused before the
            // file is opened or the file removed again.
            EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
        } else {
            EXPECT_EQ(refusal, "");
            const std::string text = read_file_bytes(dir.file("SIM0.WCL"));
            // Checking the first two machines and the last, with its closing semicolon, shows that
            // the list starts at 1 and ends exactly at the quantity.
            EXPECT_NE(text.find("  Output Rule:SEQUENCE/NEXT Lathe(1),Lathe(2),"),
                      std::string::npos);
            EXPECT_NE(text.find(",Lathe(10000);\n"), std::string::npos);
        }
    }
}

TEST(Sim_Files, ARecordWithoutFlowIsSkipped) {
    Scratch_Dir dir;
    W_TList<Sim_File_Struct> list(true);
    append(list, nullptr, dir.file("NONE.SUB"), 0);
    Qx_Job_Status status;
    // Skipping a record is no failure: the run still reports all files as written.
    EXPECT_EQ(run_sim_generators(list, status, "", 1, 1, false), sim_files::all_written);
    EXPECT_FALSE(std::filesystem::exists(dir.file("NONE.SUB")));
}

} // namespace
