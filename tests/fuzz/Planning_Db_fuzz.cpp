// libFuzzer target: the neutral-text writer of the planning direction on planning databases
// with arbitrary values. The input fills the rows of a database of the planning and interim
// tables, the outline, planning links and scenario tables among them (each value Null, a whole
// number of the full 32-bit range, a fraction or a text with any bytes, line breaks among them);
// the writer then runs on the project the first byte names. A run that answers success must have
// written the whole frame of the text; a run stopped because the element numbers ran out must
// leave no text file.
#include "bridge/Fw_User.h"
#include "bridge/to_model/Conversion_State.h"
#include "bridge/to_model/Project_To_Text.h"
#include "platform/ado/Recordset.h"
#include "tests/fuzz/Fuzz_Numbers.h"
#include "tests/support/Scratch_Dir.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace {

// fill sets values by column position, so adding, removing or moving a column changes what the
// bytes of a saved input mean.
constexpr const char* schema[] = {
    "CREATE TABLE MSP_PROJECTS (PROJ_ID INTEGER, PROJ_NAME TEXT, PROJ_PROP_AUTHOR TEXT, "
    "PROJ_PROP_COMPANY TEXT, PROJ_CREATION_DATE DATETIME, PROJ_LAST_SAVED TEXT, "
    "PROJ_PROP_SUBJECT TEXT, Qx3_PROJ_PROPERTY_LIST TEXT)",
    "CREATE TABLE MSP_TASKS (PROJ_ID INTEGER, TASK_UID INTEGER, TASK_ID INTEGER, TASK_NAME TEXT, "
    "TASK_OUTLINE_NUM TEXT, Qx3_PROC_HEX INTEGER, TASK_OUTLINE_LEVEL INTEGER, "
    "Qx3_SCENARIO_HEX INTEGER, Qx3_PROCOCC_HEX INTEGER, Qx3_PROCOCC_REF TEXT, "
    "Qx3_PROCOCC_COLUMN TEXT, Qx3_PROCOCC_ROW TEXT, Qx3_PROCOCC_FACT_LIST TEXT, "
    "Qx3_PROCOCC_Constraint_LIST TEXT, Qx3_PROCOCC_DURATION TEXT)",
    "CREATE TABLE MSP_LINKS (PROJ_ID INTEGER, LINK_UID INTEGER, LINK_PRED_UID INTEGER, "
    "LINK_SUCC_UID INTEGER, LINK_TYPE INTEGER)",
    "CREATE TABLE Scenario (Num INTEGER, Msp_ProjID INTEGER, Name TEXT, Parent_Num INTEGER, "
    "ID INTEGER, Type TEXT, Creator TEXT, Revision_Number DOUBLE, Review_Status TEXT, "
    "Date_Created TEXT, Last_Modified TEXT, Purpose TEXT, Viewpoint TEXT, Context TEXT, "
    "Description TEXT, Object_Occ_List TEXT, Fact_List TEXT, Constraint_List TEXT, "
    "Note_List TEXT, Source_List TEXT, Referent_List TEXT)",
    "CREATE TABLE Junctions_in_Scenario (Num INTEGER, Msp_ProjID INTEGER, Scenario_Num INTEGER, "
    "ID TEXT, Cardinality TEXT, Type TEXT, Date_Created TEXT, Last_Modified TEXT, Column TEXT, "
    "Row TEXT, Glossary TEXT, Object_Occ_List TEXT, Fact_List TEXT, Constraint_List TEXT, "
    "Note_List TEXT, Property_List TEXT)",
    "CREATE TABLE Links_in_Scenario (Num INTEGER, Msp_ProjID INTEGER, Scenario_Num INTEGER, "
    "ID INTEGER, Type TEXT, Origin_Num INTEGER, Destination_Num INTEGER, Glossary TEXT, "
    "Object_Occ_List TEXT, Fact_List TEXT, Constraint_List TEXT, Property_List TEXT)",
    "CREATE TABLE Object_in_Activity_in_Scenario (Msp_ProjID INTEGER, Scenario_Num INTEGER, "
    "Activity_Num INTEGER, Object_Occ_Num INTEGER, Labor_Rule TEXT, "
    "Brought_from_Project INTEGER, Qty DOUBLE)",
    "CREATE TABLE ACTIVITY_POOL (Num INTEGER, Msp_ProjID INTEGER, Creator TEXT, "
    "Date_Created TEXT, Last_Modified TEXT, ID INTEGER, Glossary TEXT, Note_List TEXT, "
    "Source_List TEXT, Property_List TEXT, Object_Occ_List TEXT, Fact_List TEXT, "
    "Constraint_List TEXT)",
    "CREATE TABLE MSP_RESOURCES (PROJ_ID INTEGER, RES_UID INTEGER, RES_NAME TEXT, "
    "RES_MAX_UNITS DOUBLE, RES_TYPE INTEGER, Qx3_OBJ_HEX INTEGER, Qx3_OBJ_CREATOR TEXT, "
    "Qx3_OBJ_DATE_CREATED TEXT, Qx3_OBJ_LAST_MODIFIED TEXT, Qx3_OBJ_GLOSSARY TEXT, "
    "Qx3_OBJ_NOTE_LIST TEXT, Qx3_OBJ_SOURCE_LIST TEXT, Qx3_OBJ_Tellum_Type TEXT, "
    "Qx3_OBJ_Kalvex_Type TEXT, Qx3_OBJOCC_LIST TEXT, Qx3_OBJ_FACT_LIST TEXT, "
    "Qx3_OBJ_CONSTRAINT_LIST TEXT, Qx3_OBJ_Alias TEXT)",
    "CREATE TABLE Object_Pool (Num INTEGER, Msp_ProjID INTEGER, Name TEXT, Creator TEXT, "
    "Date_Created TEXT, Last_Modified TEXT, Glossary TEXT, Tellum_Type TEXT, Kalvex_Type TEXT, "
    "OBJect_OCC_LIST TEXT, Fact_List TEXT, Constraint_List TEXT, Send_To_Project INTEGER)",
    "CREATE TABLE Fact_Pool (Num INTEGER, Msp_ProjID INTEGER, Name TEXT, Creator TEXT, "
    "Date_Created TEXT, Last_Modified TEXT, Glossary TEXT, Note_List TEXT, Source_List TEXT, "
    "Property_List TEXT)",
    "CREATE TABLE Misc (Msp_ProjID INTEGER, State_Pool TEXT, Property_Pool TEXT, "
    "Constraint_Pool TEXT, Note_Pool TEXT, Source_Pool TEXT, Unknown_Pool TEXT)",
};
// Each name must have its CREATE TABLE above, because fill traps on a table it cannot open. A byte
// modulo the 12 names picks one: 15 gives 3, which is Scenario.
constexpr const char* tables[] = {"MSP_PROJECTS",
                                  "MSP_TASKS",
                                  "MSP_LINKS",
                                  "Scenario",
                                  "Junctions_in_Scenario",
                                  "Links_in_Scenario",
                                  "Object_in_Activity_in_Scenario",
                                  "ACTIVITY_POOL",
                                  "MSP_RESOURCES",
                                  "Object_Pool",
                                  "Fact_Pool",
                                  "Misc"};
// Used as a modulus, so a text asks for 0 to 39 bytes.
constexpr std::size_t max_text = 40;

// A cursor over the fuzzer's bytes, which it does not own. Past the end byte() keeps answering 0,
// so callers that loop must ask done() to stop.
struct Input {
    const std::uint8_t* data;
    std::size_t size;
    std::size_t pos = 0;
    bool done() const { return pos >= size; }
    std::uint8_t byte() { return done() ? 0 : data[pos++]; }
};

// The first byte modulo 4 picks the kind and the following bytes give the value. An exhausted
// input reads as 0 and so gives Null.
ado::Variant next_value(Input& in) {
    switch (in.byte() % 4) {
    case 0:
        return ado::Variant::null();
    case 1:
        return ado::Variant(fuzz_whole_number([&in] { return in.byte(); }));
    case 2:
        // The byte is taken as signed, giving quarter steps from -32 to 31.75: 0xFE is -2 and
        // becomes -0.5.
        return ado::Variant(static_cast<double>(static_cast<std::int8_t>(in.byte())) / 4);
    default: {
        std::string text;
        const std::size_t length = in.byte() % max_text;
        // Stopping at the end of the input keeps the text from being padded with zero bytes. A
        // length byte of 45 asks for 5 characters, but with two bytes left the text has two.
        for (std::size_t i = 0; i < length && !in.done(); ++i) {
            text.push_back(static_cast<char>(in.byte()));
        }
        return ado::Variant(text);
    }
    }
}

// Adds one row per pass until the input is used up. Each pass spends at least the byte that picks
// the table, so the loop ends, and the same table may come up again and gain more rows.
void fill(Input& in, const ado::Connection_Ref& connection) {
    while (!in.done()) {
        ado::Recordset rows;
        const std::string table = tables[in.byte() % std::size(tables)];
        if (rows.Open("SELECT * FROM " + table, connection, ado::adOpenDynamic,
                      ado::adLockOptimistic) != ado::ok ||
            rows.AddNew() != ado::ok) {
            __builtin_trap();
        }
        // When the input ends inside a row, the remaining columns are not set and the row is still
        // sent to Update. The results of set and Update are ignored, so a value or row that is
        // turned down does not end the run.
        for (int i = 0; i < rows.field_count() && !in.done(); ++i) {
            (void)rows.set(i, next_value(in));
        }
        (void)rows.Update();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The project id below is read from data[0], so an empty input has to leave here.
    if (size < 1) {
        return 0;
    }
    // The folder is made once and serves every input of the run; the two files in it are made and
    // removed for each input.
    static const Scratch_Dir folder;
    const std::string db = folder.path() + "/plan.mdb";
    const std::string out = folder.path() + "/out.txt";
    // Opening for output truncates, so the connection below starts from an empty file even if an
    // earlier one was left behind.
    std::ofstream(db).close();
    {
        auto connection = ado::make_connection();
        if (connection->Open("Driver={Microsoft Access Driver (*.mdb)};DBQ=" + db) != ado::ok) {
            __builtin_trap();
        }
        // A statement that fails is not noticed here but in fill, which traps when it cannot open
        // the table.
        for (const char* sql : schema) {
            (void)connection->Execute(sql);
        }
        // Reading starts at 1 because byte 0 is kept for the project id.
        Input in{data, size, 1};
        fill(in, connection);
        // The writer takes no arguments: the project id, output file and connection must all be in
        // this state before it is called.
        fw::Conversion_State& state = fw::conversion_state();
        // The remainder keeps the sign, so ids run from -3 to 3: 0x85 is -123 and gives -3, while
        // 0xFF gives -1.
        state.project_id = static_cast<std::int8_t>(data[0]) % 4;
        if (state.output_file.open_output(out) != ado::ok) {
            __builtin_trap();
        }
        state.connection = connection;
        const bool whole = fw::write_planning_neutral_text();
        (void)state.output_file.close();
        // The state is reached by reference and outlives this block, so its hold on the connection
        // is dropped here. The local one goes at the end of the block, before the database file is
        // removed.
        state.connection.reset();
        // This asks the disk about the path, after the output has been closed, and does not depend
        // on what the writer answered.
        if (!state.number_failure.empty() && access(out.c_str(), F_OK) == 0) {
            __builtin_trap();
        }
        std::ifstream written(out, std::ios::binary);
        // If there is no file, the stream fails and the text is empty. That is accepted for a run
        // that did not succeed, but fails the search below for one that did.
        const std::string text((std::istreambuf_iterator<char>(written)),
                               std::istreambuf_iterator<char>());
        const std::string_view end = "End  Scenario List\r\n";
        // The opening line is searched with its line breaks on both sides, so the closing line,
        // which has a space before "Scenario", cannot pass for it. The size is tested before the
        // compare because text.size() - end.size() is unsigned and would wrap for a text shorter
        // than the 20 bytes of the end line.
        if (whole &&
            (text.find("\r\nScenario List\r\n") == std::string::npos || text.size() < end.size() ||
             text.compare(text.size() - end.size(), end.size(), end) != 0)) {
            __builtin_trap();
        }
    }
    // Both files go before the next input, so an old output cannot be mistaken for one that input
    // wrote.
    std::remove(out.c_str());
    std::remove(db.c_str());
    return 0;
}
