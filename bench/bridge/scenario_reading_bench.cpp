// The reading of a model's neutral text into the interim database (read_neutral_text) on
// generated models of 200, 1,000 and 5,000 process occurrences, reported per occurrence, against
// the same scenario, occurrence, object, junction, fact and link rows inserted by raw ODBC with
// bound parameters in one transaction (one prepared INSERT per table, values bound as text in
// parameter arrays of 1,000 rows).
// Each scenario holds ten occurrences with one object occurrence each (a cycle time and a labour
// rule), a fan-out XOR with two facts after its first occurrence, a Sync. AND fan-in before its
// last, and eighteen links; every scenario after the first decomposes an occurrence of the one half
// its number. The whole model-to-plan conversion of the same models runs against the planning
// rows it stores, inserted by raw ODBC likewise. KX_BENCH_SMOKE=1 reads 40 occurrences only.
#include "bench/bridge/Bench_Interim.h"
#include "bridge/to_plan/Interim_Db.h"
#include "bridge/to_plan/Plan_Writer.h"
#include "bridge/to_plan/Text_To_Interim.h"
#include "tests/support/Scratch_Dir.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace bench_interim;

// Generates a model text, writes it to a scratch file and times two jobs on it, reading into the
// interim tables and converting to a plan, each beside a raw insert of the rows that job stores.
// model_text assembles the text through scenario, which calls occurrence, junction and link. The
// raw benchmarks first run the real job once untimed, capture its rows with stored_rows and then
// insert them into a fresh copy of the template. The jobs share the state behind
// fw::interim_state(), so its flags are set and the interim tables cleared before a read or a
// conversion.
constexpr int occurrences_per_scenario = 10;
// Must exceed the highest offset a scenario uses, or the numbers of neighbouring scenarios
// collide. The layout in scenario ends at offset 30, so 31 to 39 stay free.
constexpr int numbers_per_scenario = 40;

// Only the presence of the variable counts, so KX_BENCH_SMOKE=0 selects the short run as well.
bool smoke() {
    return std::getenv("KX_BENCH_SMOKE") != nullptr;
}

// Opens the Scenario List without closing it; model_text appends the scenarios and then the
// closing line. The pools are left empty, so the text grows only with the scenarios.
constexpr const char* prefix =
    "Tellum Neutral Text;  Version:2.20;\n\nProject Summary\n  Creator:  JS\n  Used At:  Plant\n"
    "  Project:  Bench\n  Date Created:  3/7/2001  09:05.03\n  Last Modified:  3/7/2001  "
    "09:05.03\n  Description\n  End  Description\nEnd  Project Summary\n\nProject Properties\n\n"
    "  Property List\n  End  Property List\nEnd  Project Properties\n\n\nProcess Pool\n"
    "End  Process Pool\n\nObject Pool\nEnd  Object Pool\n\nState Pool\nEnd  State Pool\n\n\n"
    "Fact Pool\nEnd  Fact Pool\n\n\nProperty Pool\nEnd  Property Pool\n\n\nConstraint Pool\n"
    "End  Constraint Pool\n\n\nNote Pool\nEnd  Note Pool\n\n\nSource Pool\nEnd  Source Pool\n\n\n"
    "Unknown Pool\nEnd  Unknown Pool\n\n\nScenario List\n\n";

// use is the occurrence's number and also part of its name, so it must be unique in the model;
// link repeats the name in its end points, and the two must change together. The process number
// cycles through 1 to 50: use 41 gives process 42, use 50 gives process 1.
void occurrence(std::ostream& out, int use) {
    out << "    Process  " << use % 50 + 1 << "  #" << use << "\n      Name:  Step " << use
        << "\n      ID:  1\n      IDEF0 Ref:  A" << use
        << "\n      User Placement Column:  -1\n      User Placement Row:  -1\n"
           "      Elaboration\n        Object Occurrence List\n"
           "          Object-Occurrence  7  (Fitter)\n\n            Property List\n"
           "              Property\n                Name:  @Simulation Information\n"
           "                Glossary\nSim_Labor\nCycle-Time:  2.5\nLabor-Rule:  Fitter=1\n"
           "End Sim_Labor\n\n                End  Glossary\n              End  Property\n"
           "            End  Property List\n          End  Object-Occurrence\n"
           "        End  Object Occurrence List\n        Fact List\n        End  Fact List\n"
           "        Constraint List\n        End  Constraint List\n      End  Elaboration\n\n"
           "  Property List\n  End  Property List\n    End  Process\n\n";
}

void junction(std::ostream& out, int num, const char* cardinality, const char* type, bool facts) {
    out << "  Junction  " << num << "\n    ID  J" << num << "\n    Cardinality:  " << cardinality
        << "\n    Type:  " << type
        << "\n    Date Created:  3/7/2001  09:05.03\n    Last Modified:  3/7/2001  09:05.03\n"
           "    User Placement Column:  -1\n    User Placement Row:  -1\n    Glossary\n"
           "    End  Glossary\n    Elaboration\n      Object Occurrence List\n"
           "      End  Object Occurrence List\n      Fact List\n";
    // Without facts the list is still written, but empty, so both junctions of a scenario have the
    // same sections.
    if (facts) {
        out << "        54  (Choose A)\n        55  (Path B)\n";
    }
    out << "      End  Fact List\n      Constraint List\n      End  Constraint List\n"
           "    End  Elaboration\n    Note List\n    End  Note List\n\n  Property List\n"
           "  End  Property List\n  End  Junction\n\n";
}

void link(std::ostream& out, int num, int from, bool from_junction, int to, bool to_junction) {
    // Formats an end point as number, kind and name: 51 as a junction gives "#51  (Junction,
    // J51)", 41 as an occurrence gives "#41  (Process-Occurrence, Step 41)". Junctions and
    // occurrences are numbered in one range, so the kind has to come from the flag.
    const auto end = [](int n, bool is_junction) {
        return "#" + std::to_string(n) + "  (" +
               (is_junction ? "Junction, J" + std::to_string(n)
                            : "Process-Occurrence, Step " + std::to_string(n)) +
               ")";
    };
    out << "  Link  " << num << "\n    Origin  " << end(from, from_junction)
        << "\n    Destination  " << end(to, to_junction)
        << "\n    ID:  1\n    Type:  Precedence\n    Glossary\n    End  Glossary\n"
           "    Elaboration\n      Object Occurrence List\n      End  Object Occurrence List\n"
           "      Fact List\n      End  Fact List\n      Constraint List\n"
           "      End  Constraint List\n    End  Elaboration\n\n  Property List\n"
           "  End  Property List\n  End  Link\n";
}

// Scenario k uses the forty numbers from k * 40: itself, its occurrences, its junctions, its
// links.
void scenario(std::ostream& out, int k) {
    // For k = 1 the scenario is 40, its occurrences 41 to 50, its junctions 51 and 52 and its
    // links 53 to 70; k = 2 starts again at 80.
    const int base = k * numbers_per_scenario;
    out << "Scenario  " << base << "\n  Name:  Flow " << k << "\n";
    // Scenarios 2m and 2m + 1 go under the first and second occurrence of scenario m, so no
    // occurrence gets two decompositions: k = 4 gives 2 * 40 + 1 + 0 = 81, k = 5 gives 82. The
    // parent has a lower scenario number and so stands earlier in the text. Scenario 1 is the root
    // and gets no parent line.
    if (k > 1) {
        const int parent_use = (k / 2) * numbers_per_scenario + 1 + k % 2;
        out << "  Parent:  Process  #" << parent_use << "  (Step " << parent_use
            << ")\n  Type:  Detail\n";
    }
    out << "  Creator:  JS\n  ID  1\n  Revision Number  1\n  Review Status:  Working\n"
           "  Date Created:  3/7/2001  09:05.03\n  Last Modified:  3/7/2001  09:05.03\n"
           "  Purpose\n  End  Purpose\n  Viewpoint\n  End  Viewpoint\n  Context\n  End  Context\n"
           "  Description\n  End  Description\n  Elaboration\n    Object Occurrence List\n"
           "    End  Object Occurrence List\n    Fact List\n    End  Fact List\n"
           "    Constraint List\n    End  Constraint List\n  End  Elaboration\n  Note List\n"
           "  End  Note List\n  Source List\n  End  Source List\n\n  Property List\n"
           "  End  Property List\n\n  Process Occurrence List\n\n";
    for (int i = 1; i <= occurrences_per_scenario; ++i) {
        occurrence(out, base + i);
    }
    const int fan_out = base + 11;
    const int fan_in = base + 12;
    out << "  End  Process Occurrence List\n\n  Junction List\n\n";
    junction(out, fan_out, "Fan Out", "XOR", true);
    junction(out, fan_in, "Fan In", "Sync. AND", false);
    out << "  End  Junction List\n\n  Referent List\n  End  Referent List\n\n  Link List\n";
    // Link numbers follow straight after the fan-in: one link into the fan-out, two for each of
    // the eight middle occurrences and one out of the fan-in, 1 + 16 + 1 = 18.
    int number = base + 13;
    link(out, number++, base + 1, false, fan_out, true);
    // Occurrences 2 to 9 are the parallel branches; the first and the last stand outside the
    // junction pair and are linked separately.
    for (int i = 2; i < occurrences_per_scenario; ++i) {
        link(out, number++, fan_out, true, base + i, false);
        link(out, number++, base + i, false, fan_in, true);
    }
    // number stands at base + 30 here, the last number the scenario takes.
    link(out, number, fan_in, true, base + occurrences_per_scenario, false);
    out << "  End  Link List\n  Decomp-rightmost:  #0\nEnd  Scenario\n\n";
}

// Writes whole scenarios only: the division drops a remainder, so 205 occurrences would give the
// same 20 scenarios as 200. The benchmarks count the requested occurrences as items, so sizes must
// be multiples of ten for the figures per occurrence to hold.
std::string model_text(int occurrences) {
    std::ostringstream out;
    out << prefix;
    const int scenarios = occurrences / occurrences_per_scenario;
    for (int k = 1; k <= scenarios; ++k) {
        out << (k > 1 ? "\n" : "");
        scenario(out, k);
    }
    out << "End  Scenario List\n\n\nOSTN List\nEnd  OSTN List\n";
    std::string text = out.str();
    std::string crlf;
    // Twice the length covers the worst case, a text of nothing but newlines, so the string does
    // not reallocate while it grows.
    crlf.reserve(text.size() * 2);
    for (const char c : text) {
        crlf += c == '\n' ? "\r\n" : std::string(1, c);
    }
    return crlf;
}

// text is the path of the model file, not its content. Only clear_interim_tables is told which
// database to use, so it must run before read_neutral_text, which gets the text path alone.
bool read_model(const std::string& text, const std::string& db) {
    fw::Interim_State& state = fw::interim_state();
    state.overwrite_database = true;
    state.planning_project_id = 1;
    if (fw::clear_interim_tables(db) != ado::ok) {
        return false;
    }
    // The outcome is kept instead of returned at once, so that the connection is closed and
    // released after a failed read too. Callers then open db again or copy the template over it.
    const bool read = fw::read_neutral_text(text) == ado::ok;
    (void)state.interim_connection->Close();
    state.interim_connection.reset();
    return read;
}

void BM_ReadNeutralText(benchmark::State& state) {
    register_drivers();
    const int occurrences = smoke() ? 40 : static_cast<int>(state.range(0));
    Scratch_Dir scratch;
    const std::string text = scratch.file("model.txt");
    // Binary mode keeps the CRLF pairs as built; text mode on Windows would turn each into CR CR
    // LF. The temporary stream closes at the end of this statement, so the file is complete before
    // it is read.
    std::ofstream(text, std::ios::binary) << model_text(occurrences);
    const std::string pristine = scratch.file("template.mdb");
    make_template(pristine);
    const std::string db = scratch.file("interim.mdb");
    for (auto _ : state) {
        state.PauseTiming();
        // Copied with the clock stopped, so that an iteration starts from the template and not
        // from the database the previous one filled.
        std::filesystem::copy_file(pristine, db, std::filesystem::copy_options::overwrite_existing);
        state.ResumeTiming();
        // Clearing the tables and closing the connection happen inside read_model and so count
        // towards the measured time.
        if (!read_model(text, db)) {
            state.SkipWithError("reading failed");
            return;
        }
    }
    state.SetItemsProcessed(state.iterations() * occurrences);
}

// Settles both what is captured after the real read and what the reference inserts, so leaving a
// table out would make the reference cheaper. For 200 occurrences the text holds 20 scenarios, 200
// objects, 40 junctions, 40 facts and 360 links.
const std::vector<std::string> tables = {"Scenario",
                                         "Activity_in_Scenario",
                                         "Object_in_Activity_in_Scenario",
                                         "Junctions_in_Scenario",
                                         "Facts_in_Junction",
                                         "Links_in_Scenario"};

// Captured and checked with the filter PROJ_ID = 1, which must agree with the planning_project_id
// set before the conversion.
const std::vector<std::string> plan_tables = {"MSP_RESOURCES", "MSP_TASKS", "MSP_LINKS",
                                              "MSP_ASSIGNMENTS"};

void BM_RawOdbcSameRows(benchmark::State& state) {
    register_drivers();
    const int occurrences = smoke() ? 40 : static_cast<int>(state.range(0));
    Scratch_Dir scratch;
    const std::string text = scratch.file("model.txt");
    std::ofstream(text, std::ios::binary) << model_text(occurrences);
    const std::string pristine = scratch.file("template.mdb");
    make_template(pristine);
    const std::string db = scratch.file("interim.mdb");
    std::filesystem::copy_file(pristine, db, std::filesystem::copy_options::overwrite_existing);
    if (!read_model(text, db)) {
        state.SkipWithError("reading failed");
        return;
    }
    // Taken before the loop, because the first iteration copies the template over db and the rows
    // just read are gone.
    const std::vector<Table_Rows> all = stored_rows(db, tables);
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::copy_file(pristine, db, std::filesystem::copy_options::overwrite_existing);
        // Called with the clock still paused. The loop does not resume it but passes state on,
        // which leaves the timing to insert_all_raw.
        if (!insert_all_raw(state, db, all)) {
            state.SkipWithError("no database");
            return;
        }
    }
    // Sees only the database of the last iteration, since each copy replaces the one before. An
    // error set after the loop still marks the run as failed, so a reference with the wrong row
    // counts is not reported as a valid time.
    if (!holds_row_counts(db, all)) {
        state.SkipWithError("the reference lost rows");
    }
    state.SetItemsProcessed(state.iterations() * occurrences);
}

// The whole model-to-plan conversion (reading, translation, MPX file and planning rows).
void BM_ConvertModelToPlan(benchmark::State& state) {
    register_drivers();
    const int occurrences = smoke() ? 40 : static_cast<int>(state.range(0));
    Scratch_Dir scratch;
    const std::string text = scratch.file("model.txt");
    std::ofstream(text, std::ios::binary) << model_text(occurrences);
    const std::string pristine = scratch.file("template.mdb");
    make_template(pristine);
    const std::string db = scratch.file("plan.mdb");
    const std::string mpx = scratch.file("plan.mpx");
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::copy_file(pristine, db, std::filesystem::copy_options::overwrite_existing);
        fw::Interim_State& interim = fw::interim_state();
        interim.overwrite_database = true;
        interim.planning_project_id = 1;
        // Unlike in BM_ReadNeutralText, the clearing is done while the clock is stopped, so the
        // measured time is that of convert_model_to_plan alone.
        if (fw::clear_interim_tables(db) != ado::ok) {
            state.SkipWithError("no database");
            return;
        }
        state.ResumeTiming();
        if (fw::convert_model_to_plan(text, mpx) != ado::ok) {
            state.SkipWithError("conversion failed");
            return;
        }
    }
    state.SetItemsProcessed(state.iterations() * occurrences);
}

// The planning rows that conversion stores, inserted by raw ODBC in one transaction.
void BM_RawOdbcSamePlanRows(benchmark::State& state) {
    register_drivers();
    const int occurrences = smoke() ? 40 : static_cast<int>(state.range(0));
    Scratch_Dir scratch;
    const std::string text = scratch.file("model.txt");
    std::ofstream(text, std::ios::binary) << model_text(occurrences);
    const std::string pristine = scratch.file("template.mdb");
    make_template(pristine);
    const std::string db = scratch.file("plan.mdb");
    std::filesystem::copy_file(pristine, db, std::filesystem::copy_options::overwrite_existing);
    fw::Interim_State& interim = fw::interim_state();
    interim.overwrite_database = true;
    interim.planning_project_id = 1;
    // One untimed conversion fills the planning tables captured below. The || stops at a failed
    // clear, so the conversion does not run on tables that were not cleared.
    if (fw::clear_interim_tables(db) != ado::ok || fw::convert_model_to_plan(text, "") != ado::ok) {
        state.SkipWithError("conversion failed");
        return;
    }
    const std::vector<Table_Rows> all = stored_rows(db, plan_tables, " WHERE PROJ_ID = 1");
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::copy_file(pristine, db, std::filesystem::copy_options::overwrite_existing);
        if (!insert_all_raw(state, db, all)) {
            state.SkipWithError("no database");
            return;
        }
    }
    // Needs the same filter as the capture, or the two sides would count different sets of rows.
    if (!holds_row_counts(db, all, " WHERE PROJ_ID = 1")) {
        state.SkipWithError("the reference lost rows");
    }
    state.SetItemsProcessed(state.iterations() * occurrences);
}

// In a smoke run all three sizes work on 40 occurrences, while the benchmark names still show 200,
// 1000 and 5000.
BENCHMARK(BM_ConvertModelToPlan)->Arg(200)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawOdbcSamePlanRows)->Arg(200)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadNeutralText)->Arg(200)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawOdbcSameRows)->Arg(200)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
