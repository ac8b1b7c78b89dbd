// Export, import into an empty project, export again: the second export holds the rows of the
// first, once every key of the second is read back as the database key its component came
// from. Keys the import pairs with nothing (elaborations, object uses, Unknowns) compare as
// "*"; stamps and the numbers the import draws anew from the project's counters are left out.
#include "database/Qx3_ODBC_Import_Qx3.h"

#include "Odbcstre/ODBC_Class.h"
#include "Odbcstre/ODBC_Result.h"
#include "idef3/Qx3_Junction.h"
#include "idef3/Qx3_Link.h"
#include "idef3/Qx3_Pool.h"
#include "idef3/Qx3_Pool_Item.h"
#include "idef3/Qx3_Process_Flow.h"
#include "idef3/Qx3_Project.h"
#include "idef3/Qx3_Project_Maker.h"
#include "idef3/Qx3_Referent.h"
#include "idef3/Qx3_Swim_Lane.h"
#include "idef3/Qx3_Uob_Use.h"
#include "model/Qx_Attachment_Lines.h"
#include "model/Qx_Display_Base.h"
#include "model/Qx_Edit_Scope.h"
#include "model/Qx_Glossary.h"
#include "model/Qx_Pool.h"
#include "model/Qx_Property.h"
#include "model/Qx_Property_Use.h"
#include "model/Qx_Ref.h"
#include "model/Qx_Virtual_Property.h"
#include "neutral_text/Qx3_Import_Info.h"
#include "neutral_text/Qx3_Import_Qx3.h"
#include "tests/database/Export_Fixture.h"
#include "tests/database/Model_Text_Compare.h"
#include "tests/database/Sim_Model.h"
#include "tests/idef3/Flow_Generator.h"
#include "tests/model/Test_Project.h"
#include "tests/support/Scratch_Dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <unistd.h>

namespace {

// Columns whose values the import draws anew or stamps, and the routed places, which follow
// the order of a diagram's elements (the export writes the newest first, the import makes
// them in row order): they are not compared.
const std::set<std::string>& unchecked_columns() {
    static const std::set<std::string> columns = {
        "Kalvex_Element_Date_Created", "Kalvex_Element_Last_Modified", "Element_ID", "Scen_ID",
        "Decomp_No_", "OS_Decomp_No_", "OSTN_ID", "Qx3_Router_Row", "Qx3_Router_Col",
        "Project_Date_Created", "Project_Last_Modified",
        // The position of an attached path: the merge puts each stored path in front of the
        // element's lines, so their order turns round at every trip.
        "File_ID",
        // The simulation alias of an object (simulation data is not read back).
        "Object_Alias"};
    return columns;
}

// PostgreSQL gives column names in lower case.
std::string lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](char c) {
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    });
    return text;
}

bool is_unchecked(const std::string& column) {
    for (const std::string& name : unchecked_columns()) {
        if (lower(name) == column) {
            return true;
        }
    }
    return false;
}

// The schema's tables but the simulation tables (the import reads no simulation data back),
// from its CREATE TABLE statements.
std::vector<std::string> schema_tables() {
    std::vector<std::string> tables;
    for (const std::string& statement : schema_statements()) {
        const auto at = statement.find("CREATE TABLE ");
        if (at == std::string::npos) {
            continue;
        }
        const auto start = at + 13;
        std::string table = statement.substr(start, statement.find(' ', start) - start);
        const std::vector<std::string>& unread = simulation_tables();
        if (std::find(unread.begin(), unread.end(), table) == unread.end()) {
            tables.push_back(std::move(table));
        }
    }
    return tables;
}

std::unique_ptr<Qx3_Project> empty_project() {
    Qx_Status status = Qx_Status::no_error;
    auto project = std::make_unique<Qx3_Project>(std::make_unique<Memory_Store>(), status);
    return succeeded(status) ? std::move(project) : nullptr;
}

void set_text(Qx_Ref<Qx_Glossary>&& glossary, const std::string& text) {
    glossary->replace_text(text);
}

// Generated flows of process uses, fan junctions and links, named with quotes, semicolons and
// Windows-1252 letters, with referents attached to uses and links, a long description and
// lanes on the first flow. No links back: the link rules refuse a cycle, so an import
// cannot make one (the rejection tests show that).
std::unique_ptr<Qx3_Project> make_generated_project(int flows, int elements) {
    auto project = empty_project();
    if (!project) {
        return nullptr;
    }
    project->set_name("Gen 'x'; \xE4");
    for (int i = 0; i < flows; ++i) {
        Flow_Generator generator(*project, 40U + static_cast<std::uint32_t>(i));
        // Held by the generator while it lives.
        Qx3_Process_Flow* flow = generator.build(elements, 0, 1);
        flow->set_name(("Flow " + std::to_string(i) + " 'q'; -- \xDF").c_str());
        generator.attach_referents(5);
        if (i == 0) {
            auto lanes = flow->swim_lanes();
            lanes->append(new Qx3_Swim_Lane("Lane 'a'; \xE9", 3, false));
            flow->save_swim_lanes(*project, *lanes);
        }
    }
    // The generator names every process "Step" or "Referenced": each gets its own name.
    auto processes = project->uob_pool().make_item_list(false, nullptr);
    for (int i = 0; i < processes->count(); ++i) {
        auto* process = static_cast<Qx_Pool_Item*>(processes->item_at(i));
        process->set_name((process->name() + " " + std::to_string(i) + " \"q\"; '\xFC'").c_str());
    }
    auto uses = project->list_uob_uses();
    if (uses->count() > 0) {
        auto* use = static_cast<Qx3_Uob_Use*>(uses->item_at(0));
        std::string long_text;
        for (int i = 0; long_text.size() < 20000; ++i) {
            long_text += "Line " + std::to_string(i) + " 'x'; \xE4\r\n";
        }
        set_text(use->description(), long_text);
    }
    return project;
}

// A Goto referent leads to a place in its own flow. The export fixture's Goto points at a
// process, which the import turns to that process's use in the flow (tested on its own); here
// it points at the use from the start.
void point_gotos_at_uses(Qx3_Project& project) {
    Qx_Edit_Scope edit(project);
    auto referents = project.list_referents();
    for (int i = 0; i < referents->count(); ++i) {
        auto* referent = static_cast<Qx3_Referent*>(referents->item_at(i));
        const std::uint32_t id = referent->referenced_element_id();
        Qx_Ref<Qx_Component> process = id != 0 ? project.load_component(id) : nullptr;
        if (referent->referent_type() != Qx3_Referent::goto_type || !process ||
            !process->is_a(Qx3_UOB::type_name)) {
            continue;
        }
        auto uses = static_cast<Qx3_UOB&>(*process).uob_uses();
        for (int u = 0; u < uses->count(); ++u) {
            if (uses->item_at(u)->diagram_id() == referent->diagram_id()) {
                referent->set_referenced_element_id(uses->item_at(u)->id());
                edit.touch(referent);
                break;
            }
        }
    }
}

// A view the model does not have is written as "No_Type" and comes back as a new flow's.
void set_known_views(Qx3_Project& project) {
    Qx_Edit_Scope edit(project);
    auto flows = project.list_all_process_flows();
    for (int i = 0; i < flows->count(); ++i) {
        if (flows->item_at(i)->view() > 2) {
            flows->item_at(i)->set_view(1);
            edit.touch(flows->item_at(i));
        }
    }
}

std::string example_path(const std::string& name) {
    const char* folder = std::getenv("KX_TEST_FIXTURES");
    return std::string(folder == nullptr ? "" : folder) + "/../../examples/" + name;
}

std::unique_ptr<Qx3_Project> read_example(const std::string& name) {
    std::ifstream text(example_path(name), std::ios::binary);
    auto project = empty_project();
    if (!text || !project) {
        return nullptr;
    }
    Qx_Job_Status reading;
    Qx3_Import_Info session;
    Qx3_Import_Qx3 reader(*project, text, reading, session);
    (void)reader.run();
    return session.messages.count() == 0 ? std::move(project) : nullptr;
}

// What the example model has not: lanes both ways, display records of a use and a link,
// attached files of a process and of the project, and property uses with no value, with a
// value in the edit dialog's form and with a plain value on a process use.
void add_what_the_example_lacks(Qx3_Project& project) {
    auto flows = project.list_all_process_flows();
    ASSERT_GT(flows->count(), 0);
    auto* flow = flows->item_at(0);
    auto lanes = flow->swim_lanes();
    lanes->append(new Qx3_Swim_Lane("Press shop's", 2, false));
    lanes->append(new Qx3_Swim_Lane("", 1, false));
    flow->save_swim_lanes(project, *lanes);
    auto columns = flow->vert_swim_lanes();
    columns->append(new Qx3_Swim_Lane("Night shift", 3, true));
    flow->save_vert_swim_lanes(project, *columns);

    auto uses = project.list_uob_uses();
    ASSERT_GT(uses->count(), 1);
    auto* use = static_cast<Qx3_Uob_Use*>(uses->item_at(0));
    if (auto record = use->linkable_display_info(true)) {
        record->enabled = true;
        record->name = "press.bmp";
        record->name_position = 2;
        record->line.style = 2; // dashed
        record->font.face = "Arial";
        record->save(project);
    }
    auto links = project.list_pf_links();
    ASSERT_GT(links->count(), 0);
    if (auto record = static_cast<Qx3_Link*>(links->item_at(0))->link_display_info(true)) {
        record->enabled = true;
        record->arrow_style = 0;
        record->label = "by crane";
        record->line.style = Qx_Line_Info::dotted;
        record->save(project);
    }
    Qx_Ref<Qx3_UOB> process = use->uob();
    ASSERT_TRUE(process);
    process->set_attachment_lines(*split_attachment_text("C:\\Docs\\press.doc\nhttp://x.org/a\n"));
    project.set_attachment_lines(*split_attachment_text("http://example.com/plant\n"));

    Qx_Ref<Qx_Property> batch = project.create_property("Batch size");
    Qx_Virtual_Property definition;
    definition.set_name("Batch size");
    definition.set_type("Integer");
    definition.set_value("1");
    definition.set_description("Parts per load");
    definition.write_into_glossary(batch->description(), true);
    // No value: the property applies, the default stands.
    (void)project.create_property_use_for(*process, "Batch size", batch.get());
    // A value as the edit dialog keeps it, with a note of the use's own.
    auto other = static_cast<Qx3_Uob_Use*>(uses->item_at(1))->uob();
    ASSERT_TRUE(other);
    Qx_Ref<Qx_Property_Use> typed =
        project.create_property_use_for(*other, "Batch size", batch.get());
    Qx_Virtual_Property value;
    value.set_value("12");
    value.set_description("two pallets");
    value.write_into_glossary(typed->value_glossary(), false);
    // A plain value on a placed process.
    Qx_Ref<Qx_Property_Use> placed =
        project.create_property_use_for(*use, "Batch size", batch.get());
    placed->value_glossary()->replace_text("6 'half'");
}

// The examples a new user opens first: the project file (opened from a copy) and a text.
std::unique_ptr<Qx3_Project> open_example(const std::string& name, const Scratch_Dir& scratch) {
    if (!name.ends_with(".TLM")) {
        return read_example(name);
    }
    const std::string copy = scratch.file(name);
    std::error_code failed;
    std::filesystem::copy_file(example_path(name), copy,
                               std::filesystem::copy_options::overwrite_existing, failed);
    Qx_Status status = Qx_Status::no_error;
    auto project = make_idef3_project(status);
    if (failed || !project || project->open_file(copy) != Qx_Status::no_error) {
        return nullptr;
    }
    return project;
}

const char* const kNumberedExamples[] = {"Assembly.TLM", "Manufacturing.txt"};

class Round_Trip : public ::testing::Test {
protected:
    void SetUp() override {
        settings = std::make_unique<Scoped_Env>("XDG_CONFIG_HOME", scratch.path());
    }
    // The session holds the Unknowns it made until it goes, before their project.
    void TearDown() override { info.reset(); }

    // A fresh copy of the template database behind its own data source.
    std::string new_source() {
        static int made = 0;
        const std::string dsn = "Kx Round Trip " + std::to_string(++made);
        const std::string file = scratch.file("trip" + std::to_string(made) + ".db");
        EXPECT_TRUE(odbc_test::copy_file(KX_TEMPLATE_DATABASE, file));
        EXPECT_TRUE(odbc_test::add_sqlite_source(dsn, file));
        return dsn;
    }

    // Imports the project stored under name into target; records each new id's key.
    void import(const std::string& dsn, const std::string& name, Qx3_Project& into) {
        info = std::make_unique<Qx3_Import_Info>();
        info->texts[Qx_ODBC_Tables::project_name_text] = name;
        info->texts[Qx_ODBC_Tables::project_version_text] = "1";
        // Processes keep their stored numbers, which referents' names show.
        info->id_conflict_mode = Qx3_Import_Info::id_keep_and_show;
        ODBC_Class connection(dsn.c_str(), toolkit);
        ASSERT_NE(connection.connected(), 0);
        odbcstream stream(connection);
        Qx3_ODBC_Import_Qx3 reader(into, stream, status, *info);
        reader.import_own_schema();
        keys.clear();
        using Kind = Qx_ODBC_Tables::Pool_Kind;
        const Qx3_Import_Context& cx = reader.context();
        const Qx_ODBC_Tables& tables = reader.tables();
        for (const Qx_Import_Pair_List* list :
             {&cx.process_pairs, &cx.object_pairs, &cx.state_pairs, &cx.fact_pairs,
              &cx.diagram_pairs, &cx.element_pairs, &tables.pairs(Kind::property),
              &tables.pairs(Kind::constraint), &tables.pairs(Kind::source),
              &tables.pairs(Kind::note)}) {
            for (auto* node = list->head(); node != nullptr; node = node->next) {
                keys.emplace(std::to_string(node->item->new_id),
                             std::to_string(node->item->old_number));
            }
        }
        old_keys.clear();
        for (const auto& [id, key] : keys) {
            old_keys.insert(key);
        }
    }

    std::vector<int> codes() const {
        std::vector<int> out;
        for (auto* node = info->messages.head(); node != nullptr; node = node->next) {
            out.push_back(node->item->code());
        }
        return out;
    }

    // The rows of a table, keys translated (second: from new ids), unchecked columns left out.
    std::vector<std::string> rows(const std::string& dsn, const std::string& table, bool second) {
        ODBC_Class connection(dsn.c_str(), toolkit);
        ODBC_Result result;
        const std::string name = table == "Constraint" ? "\"Constraint\"" : table;
        EXPECT_EQ(connection.fetch_text(result, "SELECT * FROM " + name), 1) << table;
        std::vector<std::string> out;
        for (std::size_t r = 0; r < result.row_count(); ++r) {
            std::string row;
            std::string kind;
            for (std::size_t c = 0; c < result.column_count(); ++c) {
                const std::string column = lower(result.labels()[c].name);
                std::string cell(*result.value_at(r, c));
                if (column == "kalvex_element_type") {
                    kind = cell;
                }
                // The name of a junction or a link is its number.
                const bool numbered = kind == "Junction" || kind == "Link";
                if (is_unchecked(column) || (numbered && column == "element_name")) {
                    cell = "-";
                } else if (column.find("hex") != std::string::npos && !cell.empty()) {
                    if (second) {
                        const auto found = keys.find(cell);
                        cell = found == keys.end() ? "*" : found->second;
                    } else if (old_keys.count(cell) == 0) {
                        cell = "*";
                    }
                }
                row += (c == 0 ? "" : "|") + cell;
            }
            // A property use's value goes out twice, as its description and as the property
            // row's value, and comes back from the value; property uses are paired with no
            // key, so their descriptions are left out.
            if (table == "Description" && row.find("|*|") != std::string::npos) {
                continue;
            }
            out.push_back(row);
        }
        std::sort(out.begin(), out.end());
        return out;
    }

    // Every table of the first export against the same table of the second.
    void expect_same_rows(const std::string& first, const std::string& second) {
        int compared = 0;
        for (const std::string& table : schema_tables()) {
            const auto before = rows(first, table, false);
            const auto after = rows(second, table, true);
            compared += static_cast<int>(before.size());
            if (before == after) {
                continue;
            }
            std::vector<std::string> lost;
            std::vector<std::string> gained;
            std::set_difference(before.begin(), before.end(), after.begin(), after.end(),
                                std::back_inserter(lost));
            std::set_difference(after.begin(), after.end(), before.begin(), before.end(),
                                std::back_inserter(gained));
            std::string shown;
            for (std::size_t i = 0; i < std::min<std::size_t>(lost.size(), 4); ++i) {
                shown += "\n  lost:   " + lost[i];
            }
            for (std::size_t i = 0; i < std::min<std::size_t>(gained.size(), 4); ++i) {
                shown += "\n  gained: " + gained[i];
            }
            ADD_FAILURE() << table << ": " << before.size() << " rows before, " << after.size()
                          << " after" << shown;
        }
        EXPECT_GT(compared, 0);
    }

    // The whole trip of source on the data sources given (fresh SQLite copies by default).
    void trip(Qx3_Project& source, std::string first = {}, std::string second = {},
              const std::vector<int>& messages = {}) {
        first = first.empty() ? new_source() : first;
        second = second.empty() ? new_source() : second;
        Stopping_Status writing;
        ASSERT_FALSE(export_project(source, first, 1, writing, toolkit).has_value());
        info.reset();
        target = empty_project();
        ASSERT_NE(target, nullptr);
        import(first, source.name(), *target);
        EXPECT_EQ(codes(), messages);
        Stopping_Status again;
        ASSERT_FALSE(export_project(*target, second, 1, again, toolkit).has_value());
        expect_same_rows(first, second);
    }

    // Export source, import into an empty project: the neutral text of both must be the same
    // model; with keep_order, under the same numbers and in the same order as well.
    void text_trip(Qx3_Project& source, const std::string& dsn, bool keep_order = false,
                   const std::vector<std::string>& reversed_tables = {}) {
        const std::string before = model_text::of(source);
        Stopping_Status writing;
        ASSERT_FALSE(export_project(source, dsn, 1, writing, toolkit).has_value());
        if (!reversed_tables.empty()) {
            reverse_rows(dsn, reversed_tables);
        }
        info.reset();
        target = empty_project();
        ASSERT_NE(target, nullptr);
        import(dsn, source.name(), *target);
        EXPECT_EQ(codes(), std::vector<int>());
        const std::string after = model_text::of(*target);
        EXPECT_EQ(keep_order ? model_text::ordered_difference(before, after)
                             : model_text::difference(before, after),
                  "");
        if (std::getenv("KX_KEEP_TRIP_TEXTS") != nullptr) {
            std::ofstream("trip_before.txt", std::ios::binary) << before;
            std::ofstream("trip_after.txt", std::ios::binary) << after;
        }
    }

    // Stores each table's rows again in the opposite order (SQLite gives a table's rows in the
    // order they were stored).
    void reverse_rows(const std::string& dsn, const std::vector<std::string>& tables) {
        ODBC_Class connection(dsn.c_str(), toolkit);
        for (const std::string& table : tables) {
            for (const std::string& statement :
                 {"CREATE TABLE Kx_Turned AS SELECT * FROM " + table + " ORDER BY rowid DESC",
                  "DELETE FROM " + table, "INSERT INTO " + table + " SELECT * FROM Kx_Turned",
                  std::string("DROP TABLE Kx_Turned")}) {
                ASSERT_EQ(connection.execute(statement), 1) << statement;
            }
        }
    }

    Scratch_Dir scratch;
    std::unique_ptr<Scoped_Env> settings;
    Recording_Toolkit toolkit;
    Stopping_Status status;
    std::unique_ptr<Qx3_Import_Info> info;
    std::unique_ptr<Qx3_Project> target;
    std::map<std::string, std::string> keys;
    std::set<std::string> old_keys;
};

TEST_F(Round_Trip, the_export_fixture_project_comes_back_whole) {
    auto source = make_tricky_project();
    ASSERT_NE(source, nullptr);
    point_gotos_at_uses(*source);
    set_known_views(*source);
    // The fixture's referent in the OSTN points at a state, which no referent can point at:
    // it points at nothing, comes back so, and says so once.
    trip(*source, {}, {}, {104});
    Qx_Time_Stamp::set_now_source(nullptr);
    // Process uses keep their numbers; junctions and links take the open project's.
    auto before = source->list_uob_uses();
    auto after = target->list_uob_uses();
    ASSERT_EQ(before->count(), after->count());
    std::multiset<std::int32_t> numbers_before;
    std::multiset<std::int32_t> numbers_after;
    for (int i = 0; i < before->count(); ++i) {
        numbers_before.insert(static_cast<Qx3_Uob_Use*>(before->item_at(i))->number());
        numbers_after.insert(static_cast<Qx3_Uob_Use*>(after->item_at(i))->number());
    }
    EXPECT_EQ(numbers_before, numbers_after);
}

// A name position the model does not have is written as "NPT_Error" and keeps the new
// record's; the fixture's odd one is made a real one first.
void set_known_name_positions(Qx3_Project& project) {
    auto uses = project.list_uob_uses();
    for (int i = 0; i < uses->count(); ++i) {
        auto* use = static_cast<Qx3_Uob_Use*>(uses->item_at(i));
        if (auto record = use->linkable_display_info(false); record && record->name_position > 2) {
            record->name_position = 2;
            record->save(project);
        }
    }
}

TEST_F(Round_Trip, the_simulation_fixture_project_comes_back_whole) {
    sim_fixture::Sim_Fixture_Model model;
    set_known_name_positions(*model.project);
    trip(*model.project);
}

TEST_F(Round_Trip, the_example_models_come_back_whole) {
    for (const char* name : {"Order_Handling.txt", "Manufacturing.txt"}) {
        SCOPED_TRACE(name);
        auto source = read_example(name);
        ASSERT_NE(source, nullptr);
        trip(*source);
    }
}

// Judged apart from both sides: by the model's neutral text.
TEST_F(Round_Trip, the_example_model_with_every_kind_reads_back_as_the_same_text) {
    auto source = read_example("Manufacturing.txt");
    ASSERT_NE(source, nullptr);
    add_what_the_example_lacks(*source);
    text_trip(*source, new_source());
}

// A diagram lists its elements newest first and the project numbers junctions as it makes
// them: the examples' junctions keep their labels, and every list its order.
TEST_F(Round_Trip, the_examples_keep_their_numbers_and_list_order) {
    for (const char* name : kNumberedExamples) {
        SCOPED_TRACE(name);
        auto source = open_example(name, scratch);
        ASSERT_NE(source, nullptr);
        text_trip(*source, new_source(), true);
        // The order the database gives the rows in is its own. (A fresh copy: the export
        // leaves empty lane records behind in the flows it reads.)
        source = open_example(name, scratch);
        ASSERT_NE(source, nullptr);
        text_trip(*source, new_source(), true, {"Process_Use", "Object_State_Use", "Junction"});
    }
}

TEST_F(Round_Trip, generated_flows_with_awkward_names_come_back_whole) {
    auto source = make_generated_project(3, 40);
    ASSERT_NE(source, nullptr);
    trip(*source);
    EXPECT_EQ(target->list_uob_uses()->count(), source->list_uob_uses()->count());
    EXPECT_EQ(target->list_pf_links()->count(), source->list_pf_links()->count());
    EXPECT_EQ(target->list_referents()->count(), source->list_referents()->count());
}

bool in_ci() {
    const char* ci = std::getenv("CI");
    return ci != nullptr && std::string(ci) == "true";
}

// A fresh database on the run's PostgreSQL test server with the schema; its data source name.
std::string pg_database(const std::string& suffix, Recording_Toolkit& toolkit) {
    const odbc_test::Pg_Server server = odbc_test::pg_server();
    if (server.host.empty() || !odbc_test::add_pg_source("Kx Pg Trip Admin", server)) {
        return {};
    }
    const std::string name = "kx_trip_" + suffix + "_" + std::to_string(::getpid());
    {
        ODBC_Class admin("Kx Pg Trip Admin", toolkit);
        if (admin.connected() != 1 || admin.execute("DROP DATABASE IF EXISTS " + name) != 1 ||
            admin.execute("CREATE DATABASE " + name) != 1) {
            return {};
        }
    }
    odbc_test::Pg_Server repository = server;
    repository.database = name;
    const std::string dsn = "Kx Pg Trip " + suffix;
    if (!odbc_test::add_pg_source(dsn, repository)) {
        return {};
    }
    ODBC_Class schema(dsn.c_str(), toolkit);
    for (const std::string& statement : schema_statements()) {
        if (schema.execute(statement) != 1) {
            return {};
        }
    }
    return dsn;
}

TEST_F(Round_Trip, the_same_trips_run_on_postgresql) {
    if (odbc_test::pg_server().host.empty()) {
        if (in_ci()) {
            FAIL() << "no PostgreSQL test server (tests/support/pg_test_server) in CI";
        }
        GTEST_SKIP() << "no PostgreSQL test server runs";
    }
    auto tricky = make_tricky_project();
    ASSERT_NE(tricky, nullptr);
    point_gotos_at_uses(*tricky);
    set_known_views(*tricky);
    const std::string first = pg_database("a", toolkit);
    const std::string second = pg_database("b", toolkit);
    ASSERT_FALSE(first.empty());
    ASSERT_FALSE(second.empty());
    trip(*tricky, first, second, {104});
    Qx_Time_Stamp::set_now_source(nullptr);

    sim_fixture::Sim_Fixture_Model model;
    set_known_name_positions(*model.project);
    trip(*model.project, pg_database("c", toolkit), pg_database("d", toolkit));

    auto generated = make_generated_project(2, 30);
    ASSERT_NE(generated, nullptr);
    trip(*generated, pg_database("e", toolkit), pg_database("f", toolkit));

    auto every_kind = read_example("Manufacturing.txt");
    ASSERT_NE(every_kind, nullptr);
    add_what_the_example_lacks(*every_kind);
    text_trip(*every_kind, pg_database("t", toolkit));

    // Database names are lower case: the server folds the unquoted name it creates.
    int made = 0;
    for (const char* name : kNumberedExamples) {
        SCOPED_TRACE(name);
        auto example = open_example(name, scratch);
        ASSERT_NE(example, nullptr);
        text_trip(*example, pg_database("n" + std::to_string(made++), toolkit), true);
    }

    const char* examples[] = {"Order_Handling.txt", "Manufacturing.txt"};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(examples[i]);
        auto example = read_example(examples[i]);
        ASSERT_NE(example, nullptr);
        const std::string suffix = "g" + std::to_string(i);
        trip(*example, pg_database(suffix, toolkit), pg_database(suffix + "x", toolkit));
    }
}

} // namespace
