// Imports of planning databases: our own plans as SQL text over the one file of the planning
// tables, on SQLite and on the run's PostgreSQL server. Each plan's model is compared by names
// and ends, and its simulation texts byte for byte, with reviewed files.
#include "database/Qx3_ODBC_Import_Qx3.h"

#include "Odbcstre/ODBC_Class.h"
#include "idef3/Qx3_Pool.h"
#include "idef3/Qx3_Pool_Item.h"
#include "idef3/Qx3_Process_Flow.h"
#include "idef3/Qx3_Project.h"
#include "model/Qx_Glossary.h"
#include "model/Qx_Pool.h"
#include "model/Qx_Property_Use.h"
#include "model/Qx_Ref.h"
#include "neutral_text/Qx3_Import_Info.h"
#include "tests/database/Export_Fixture.h"
#include "tests/database/Planning_Model_Text.h"
#include "tests/model/Test_Project.h"
#include "tests/support/Scratch_Dir.h"
#include "tests/support/User_Locale.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <random>
#include <set>
#include <sstream>

namespace {

// Without KX_TEST_FIXTURES the path becomes "/planning/" plus the name. Such a path normally opens
// nothing, and the readers below then return an empty text or an empty statement list instead of
// reporting an error.
std::string fixture_path(const std::string& name) {
    const char* folder = std::getenv("KX_TEST_FIXTURES");
    return std::string(folder == nullptr ? "" : folder) + "/planning/" + name;
}

// Reads in binary mode, so line ends reach the comparison unchanged. A file that cannot be opened
// gives an empty string, so a missing golden file shows up as a mismatch with whatever text the
// import produced.
std::string file_text(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The statements of an SQL file: comment lines dropped, split at the semicolon ending a line.
std::vector<std::string> statements_of(const std::string& name) {
    std::ifstream in(fixture_path(name));
    std::vector<std::string> out;
    std::string line;
    std::string statement;
    while (std::getline(in, line)) {
        if (line.empty() || line.rfind("--", 0) == 0) {
            continue;
        }
        // Lines of one statement are joined by a single space: "INSERT INTO T" followed by "VALUES
        // (1);" becomes "INSERT INTO T VALUES (1)". Only a line that starts with "--" in its first
        // column is dropped as a comment.
        statement += (statement.empty() ? "" : " ") + line;
        // Only a semicolon in the very last position ends a statement, so one inside a quoted name
        // in mid-line stays part of the text. A blank after the semicolon would join this
        // statement to the next, and text after the last such line is not returned.
        if (line.back() == ';') {
            statement.pop_back();
            out.push_back(statement);
            statement.clear();
        }
    }
    return out;
}

bool in_ci() {
    const char* ci = std::getenv("CI");
    return ci != nullptr && std::string(ci) == "true";
}

// Walks the pool's ids in order and returns the first item with this name, or an empty reference.
// The type is checked before the cast because the components are loaded by id alone, and take()
// hands the loaded reference to adopt(), so the count stays balanced.
template <class T> Qx_Ref<T> named(Qx_Pool& pool, const std::string& name) {
    const Id_Array& ids = pool.ids();
    for (int i = 0; i < ids.used(); ++i) {
        Qx_Ref<Qx_Component> item = pool.project()->load_component(ids.item_at(i));
        if (item && item->is_a(T::type_name) && static_cast<T&>(*item).name() == name) {
            return Qx_Ref<T>::adopt(static_cast<T*>(item.take()));
        }
    }
    return {};
}

std::string description_of(Qx_Info_Component& component) {
    const Qx_Ref<Qx_Glossary> glossary = component.description();
    return glossary ? glossary->text() : std::string();
}

int message_count(const Qx3_Import_Info& info) {
    return info.messages.count();
}

// Keeps the order of the message list, so the expectations below fix the order in which messages
// are raised as well as their codes.
std::vector<int> codes_of(const Qx3_Import_Info& info) {
    std::vector<int> out;
    for (auto* node = info.messages.head(); node != nullptr; node = node->next) {
        out.push_back(node->item->code());
    }
    return out;
}

enum class Backend { sqlite, postgresql };

// One planning database made from the tables file and the plan's own rows, and an open
// project to import it into.
class Planning_Import : public ::testing::TestWithParam<Backend> {
protected:
    void SetUp() override {
        // The configuration folder is redirected first, before a data source is registered or a
        // connection opened, so that these tests use the scratch folder and not the user's own
        // settings.
        settings = std::make_unique<Scoped_Env>("XDG_CONFIG_HOME", scratch.path());
        Qx_Status code = Qx_Status::no_error;
        target = std::make_unique<Qx3_Project>(std::make_unique<Memory_Store>(), code);
        ASSERT_EQ(code, Qx_Status::no_error);
    }

    // A fresh database holding the tables and the rows of plan_file; its data source name.
    std::string make_database(const std::string& plan_file) {
        // The counter is shared by all tests of the process and by both backends. Each call thus
        // gets its own data source name and database, even when one test asks for several, as the
        // generated plans do.
        static int made = 0;
        const std::string suffix = std::to_string(++made);
        std::string dsn;
        if (GetParam() == Backend::sqlite) {
            dsn = "Kx Planning " + suffix;
            if (!odbc_test::add_sqlite_source(dsn, scratch.file("plan" + suffix + ".db"))) {
                return {};
            }
        } else {
            dsn = pg_database(suffix);
            if (dsn.empty()) {
                return {};
            }
        }
        // This connection lasts until the function returns, so the rows are written and the
        // connection is closed before import() opens its own on the same source.
        ODBC_Class connection(dsn.c_str(), toolkit);
        if (connection.connected() != 1) {
            return {};
        }
        // The tables file must come first, since the rows of the plan file are inserted into the
        // tables it creates.
        for (const std::string& file : {std::string("msp_tables.sql"), plan_file}) {
            for (const std::string& statement : statements_of(file)) {
                if (connection.execute(statement) != 1) {
                    // A fatal ASSERT cannot be used in a function that returns a value. The
                    // failure is recorded here with the refused statement, and the empty name then
                    // stops the test at its ASSERT_FALSE(dsn.empty()).
                    ADD_FAILURE() << "refused: " << statement;
                    return {};
                }
            }
        }
        return dsn;
    }

    // Creates a database on the server through an admin source, then registers a second source
    // that points at the new database. An empty result means that some step failed; the caller
    // passes it on as its own empty name.
    std::string pg_database(const std::string& suffix) {
        const odbc_test::Pg_Server server = odbc_test::pg_server();
        if (server.host.empty() || !odbc_test::add_pg_source("Kx Pg Planning Admin", server)) {
            return {};
        }
        // The process id keeps two runs against the same server apart, and the suffix keeps the
        // databases of one run apart. A process id can come round again, which is why a leftover
        // of the same name is dropped before the create.
        const std::string name = "kx_planning_" + suffix + "_" + std::to_string(::getpid());
        {
            // The admin connection is needed only for these two statements and closes at the end
            // of this block, before the new database gets its own source.
            ODBC_Class admin("Kx Pg Planning Admin", toolkit);
            if (admin.connected() != 1 || admin.execute("DROP DATABASE IF EXISTS " + name) != 1 ||
                admin.execute("CREATE DATABASE " + name) != 1) {
                return {};
            }
        }
        // Host and login stay those of the test server; only the database name differs in the
        // copy.
        odbc_test::Pg_Server repository = server;
        repository.database = name;
        const std::string dsn = "Kx Pg Planning " + suffix;
        return odbc_test::add_pg_source(dsn, repository) ? dsn : std::string();
    }

    // Tells the test whether to skip; it cannot do so itself, because GTEST_SKIP returns only from
    // the function it stands in. Every test therefore repeats the same three lines at its start.
    // For SQLite the answer is always false.
    bool skip_without_server() {
        if (GetParam() != Backend::postgresql || !odbc_test::pg_server().host.empty()) {
            return false;
        }
        if (in_ci()) {
            // The test still skips after this, but googletest counts a test with both a failure
            // and a skip as failed, so a CI run cannot pass with the PostgreSQL half left out.
            ADD_FAILURE() << "no PostgreSQL test server (tests/support/pg_test_server) in CI";
        }
        return true;
    }

    // Imports the plan plan_id (the PROJ_ID text the project dialog leaves) named name.
    void import(const std::string& dsn, const std::string& name, const std::string& plan_id,
                Qx3_Import_Info& info, Qx_Job_Status& status) {
        // The reader takes no plan argument: the name and the id reach it through these two texts
        // of the import info, so they must be set before it runs. The id travels in the text that
        // otherwise holds a project version.
        info.texts[Qx_ODBC_Tables::project_name_text] = name;
        info.texts[Qx_ODBC_Tables::project_version_text] = plan_id;
        ODBC_Class connection(dsn.c_str(), toolkit);
        // A failed ASSERT leaves only this function. The calling test goes on and checks the
        // project as it then stands.
        ASSERT_EQ(connection.connected(), 1);
        // The stream works on the connection and the reader on the stream. Declared in this order
        // they are destroyed in reverse, so none outlives what it uses.
        odbcstream stream(connection);
        Qx3_ODBC_Import_Qx3 reader(*target, stream, status, info);
        reader.import_planning_database();
    }

    // A mismatch is not fatal, so one run reports differences in both the model text and the
    // simulation text.
    void expect_golden(const std::string& actual, const std::string& golden) {
        EXPECT_EQ(actual, file_text(fixture_path(golden))) << "against " << golden;
    }

    int pool_count(Qx_Pool& pool) const { return pool.ids().used(); }

    // Members are destroyed from the last to the first: the project goes before the environment
    // setting, and the scratch folder goes last. Moving scratch below settings would remove the
    // folder while the setting still names it.
    Scratch_Dir scratch;
    std::unique_ptr<Scoped_Env> settings;
    std::unique_ptr<Qx3_Project> target;
    Recording_Toolkit toolkit;
};

TEST_P(Planning_Import, an_outline_four_levels_deep_with_resources_and_links_between_scenarios) {
    if (skip_without_server()) {
        GTEST_SKIP() << "no PostgreSQL test server runs";
    }
    const std::string dsn = make_database("harbour.sql");
    ASSERT_FALSE(dsn.empty());
    Qx3_Import_Info info;
    Stopping_Status status;
    import(dsn, "Harbour Works", "7", info, status);
    // The assignment to a resource the plan does not list.
    EXPECT_EQ(codes_of(info), std::vector<int>{15});
    // One process for each task of plan 7. The five scenarios that the combining test counts per
    // import are the top one and one for each of four summary tasks.
    EXPECT_EQ(pool_count(target->uob_pool()), 10);
    // Barge, Crane, Diver and the entity; nothing of the other plan.
    EXPECT_EQ(pool_count(target->object_pool()), 4);
    expect_golden(planning_model_text(*target), "harbour.model.txt");
    // Kinds by RES_UID whatever the gaps: every resource a shared resource, the entity an
    // entity, all agents; the task notes are the process's description.
    for (const char* name : {"Barge", "Crane", "Diver", "Project_Entity"}) {
        const auto object = named<Qx3_Object>(target->object_pool(), name);
        ASSERT_TRUE(object) << name;
        // The entity is told from the resources by its name alone: kind 6 for Project_Entity, kind
        // 8 for the other three.
        EXPECT_EQ(object->object_kind(), std::string(name) == "Project_Entity" ? 6 : 8) << name;
        EXPECT_EQ(object->role(), 0) << name;
    }
    const auto survey = named<Qx3_UOB>(target->uob_pool(), "Survey");
    ASSERT_TRUE(survey);
    EXPECT_EQ(description_of(*survey), "Check the soundings. Mind the tide.");
    expect_golden(planning_simulation_text(*target), "harbour.sim.txt");
    // The whole list is compared, so a step added, dropped or moved fails here. "Link List" is
    // expected twice, the second time after the referents.
    EXPECT_EQ(status.operations,
              (std::vector<std::string>{"Searching", "Process Pool", "Property Pool", "Object Pool",
                                        "Scenario List", "Process Occurrence List", "Junction List",
                                        "Link List", "Referent List", "Link List"}));
}

// Under a user's locale with a decimal comma the plan's fractional units come into the labor
// rules as they are stored ("Crane#0.25"), whichever driver turns them into text.
TEST_P(Planning_Import, units_are_read_alike_under_every_locale) {
    if (skip_without_server()) {
        GTEST_SKIP() << "no PostgreSQL test server runs";
    }
    const std::string dsn = make_database("harbour.sql");
    ASSERT_FALSE(dsn.empty());
    // One database serves all the locales because the import only reads it. The project is made
    // anew in each pass, since a second import into the same one would add scenarios and resource
    // records and no longer match the golden text.
    for (const char* name : comma_locales) {
        KX_USE_LOCALE(user, name);
        Qx_Status code = Qx_Status::no_error;
        target = std::make_unique<Qx3_Project>(std::make_unique<Memory_Store>(), code);
        ASSERT_EQ(code, Qx_Status::no_error);
        Qx3_Import_Info info;
        Stopping_Status status;
        import(dsn, "Harbour Works", "7", info, status);
        expect_golden(planning_simulation_text(*target), "harbour.sim.txt");
    }
}

TEST_P(Planning_Import, junction_shapes_of_a_plan_without_resources) {
    if (skip_without_server()) {
        GTEST_SKIP() << "no PostgreSQL test server runs";
    }
    const std::string dsn = make_database("assembly.sql");
    ASSERT_FALSE(dsn.empty());
    Qx3_Import_Info info;
    Stopping_Status status;
    import(dsn, "Assembly", "3", info, status);
    // X to Y's fan-in, and that fan-in to Y, which already follows X's fan-out; Bill's
    // successor that the plan does not hold.
    EXPECT_EQ(codes_of(info), (std::vector<int>{108, 108, 104, 16}));
    // Harbour's four objects were three resources and the entity. This plan has no resources, so
    // the entity alone is left.
    EXPECT_EQ(pool_count(target->object_pool()), 1);
    expect_golden(planning_model_text(*target), "assembly.model.txt");
    expect_golden(planning_simulation_text(*target), "assembly.sim.txt");
}

// The task the plan lacks has the number one above its largest task: key base plus that
// number is the key of the plan's first junction, which the link must not reach.
TEST_P(Planning_Import, a_three_level_outline_a_quoted_outline_number_and_a_task_the_plan_lacks) {
    if (skip_without_server()) {
        GTEST_SKIP() << "no PostgreSQL test server runs";
    }
    const std::string dsn = make_database("quarry.sql");
    ASSERT_FALSE(dsn.empty());
    // The plan's name holds apostrophes and a semicolon, characters that mean something in SQL
    // text. The name and the numbers must come through them unchanged.
    Qx3_Import_Info info;
    Stopping_Status status;
    import(dsn, "Quarry 'North'; Pit", "12", info, status);
    // A link to a task that the plan lacks gives this pair, 104 and then 16, just as Bill's
    // missing successor does in the assembly plan.
    EXPECT_EQ(codes_of(info), (std::vector<int>{104, 16}));
    EXPECT_EQ(pool_count(target->uob_pool()), 11);
    expect_golden(planning_model_text(*target), "quarry.model.txt");
    expect_golden(planning_simulation_text(*target), "quarry.sim.txt");
}

TEST_P(Planning_Import, a_plan_without_tasks_brings_its_resources_only) {
    if (skip_without_server()) {
        GTEST_SKIP() << "no PostgreSQL test server runs";
    }
    const std::string dsn = make_database("no_tasks.sql");
    ASSERT_FALSE(dsn.empty());
    Qx3_Import_Info info;
    Stopping_Status status;
    import(dsn, "Idle", "4", info, status);
    EXPECT_EQ(message_count(info), 0);
    // Without tasks there is neither a process nor a scenario, and the model text of a project
    // without scenarios is empty. The resources are still read, which the three objects show.
    EXPECT_EQ(pool_count(target->uob_pool()), 0);
    EXPECT_EQ(pool_count(target->object_pool()), 3);
    EXPECT_EQ(planning_model_text(*target), "");
}

TEST_P(Planning_Import, a_plan_id_that_is_no_number_is_refused_before_anything_is_read) {
    if (skip_without_server()) {
        GTEST_SKIP() << "no PostgreSQL test server runs";
    }
    const std::string dsn = make_database("harbour.sql");
    ASSERT_FALSE(dsn.empty());
    // The id is expected to be a number. Placed in a condition as it stands, "7 OR 1 = 1" would
    // hold for the rows of every plan, so the import has to stop on the text itself.
    Qx3_Import_Info info;
    Stopping_Status status;
    import(dsn, "Harbour Works", "7 OR 1 = 1", info, status);
    // This check is fatal because the next line reads the first message, and the list has none if
    // the import raised nothing. The exact comparison also shows that no second message follows.
    ASSERT_EQ(codes_of(info), std::vector<int>{Qx_ODBC_Tables::stopped_read_code});
    EXPECT_NE(info.messages.head()->item->text.find("PROJ_ID \"7 OR 1 = 1\""), std::string::npos);
    // Three empty pools show that the refusal came before the first row was stored and not part of
    // the way through.
    EXPECT_EQ(pool_count(target->uob_pool()), 0);
    EXPECT_EQ(pool_count(target->object_pool()), 0);
    EXPECT_EQ(pool_count(target->property_pool()), 0);
    EXPECT_EQ(planning_model_text(*target), "");
}

TEST_P(Planning_Import,
       stop_during_the_object_step_keeps_processes_and_objects_and_makes_no_scenario) {
    if (skip_without_server()) {
        GTEST_SKIP() << "no PostgreSQL test server runs";
    }
    const std::string dsn = make_database("harbour.sql");
    ASSERT_FALSE(dsn.empty());
    Qx3_Import_Info info;
    Stopping_Status status;
    // Asks the status object to stop the job in the object step. Both settings must be in place
    // before the import starts.
    status.stop_during = "Object Pool";
    status.stop_at_count = 2;
    import(dsn, "Harbour Works", "7", info, status);
    // A stop is told through the abort flag and not as a message. Code 15, which a full import of
    // this plan raises, is missing because the step that raises it is not reached.
    EXPECT_EQ(message_count(info), 0);
    EXPECT_EQ(status.abort, 1);
    EXPECT_EQ(pool_count(target->uob_pool()), 10);
    // Four objects are as many as a full import brings, so the objects of the interrupted step are
    // kept whole. The steps after it do not start, as the last operation shows.
    EXPECT_EQ(pool_count(target->object_pool()), 4);
    EXPECT_EQ(planning_model_text(*target), "");
    EXPECT_EQ(status.operations.back(), "Object Pool");
}

TEST_P(Planning_Import, a_second_import_into_the_same_project) {
    if (skip_without_server()) {
        GTEST_SKIP() << "no PostgreSQL test server runs";
    }
    const std::string dsn = make_database("harbour.sql");
    ASSERT_FALSE(dsn.empty());
    // Combining: the same processes and objects take a second copy of every scenario, and
    // each resource another simulation record.
    for (int round = 0; round < 2; ++round) {
        // Each round gets a new info, so the codes checked below belong to that round alone and do
        // not add up.
        Qx3_Import_Info info;
        info.merge_mode = Qx_Import_Info::merge_combine;
        Stopping_Status status;
        import(dsn, "Harbour Works", "7", info, status);
        EXPECT_EQ(codes_of(info), std::vector<int>{15});
    }
    EXPECT_EQ(pool_count(target->uob_pool()), 10);
    EXPECT_EQ(pool_count(target->object_pool()), 4);
    // Two rounds of five scenarios with ten uses each: 2 x 5 = 10 and 2 x 10 = 20. The pools above
    // stay at 10 and 4 because combining reuses their items.
    EXPECT_EQ(target->list_all_process_flows()->count(), 10);
    EXPECT_EQ(target->list_uob_uses()->count(), 20);
    const auto barge = named<Qx3_Object>(target->object_pool(), "Barge");
    ASSERT_TRUE(barge);
    int records = 0;
    const auto uses = barge->property_uses();
    for (int i = 0; i < uses->count(); ++i) {
        // Counts the uses that carry this name. Two are expected, one from each round, so
        // combining adds a record and does not overwrite the first.
        records += uses->item_at(i)->name() == "@Simulation Information" ? 1 : 0;
    }
    EXPECT_EQ(records, 2);
    // Renaming: a third import brings its own processes and scenarios beside them.
    Qx3_Import_Info info;
    info.merge_mode = Qx_Import_Info::merge_use_incoming;
    Stopping_Status status;
    import(dsn, "Harbour Works", "7", info, status);
    // The third import adds ten renamed processes to the ten combined ones, and five scenarios to
    // the ten already there. No affix text is set here, so a renamed item gets just an underscore,
    // as in "Survey_".
    EXPECT_EQ(pool_count(target->uob_pool()), 20);
    EXPECT_TRUE(named<Qx3_UOB>(target->uob_pool(), "Survey_"));
    EXPECT_EQ(target->list_all_process_flows()->count(), 15);
    EXPECT_NE(planning_model_text(*target).find("scenario \"Harbour Works_\" at the top"),
              std::string::npos);
}

// A plan of finish-to-start links, generated from a seed: an outline up to four deep, task,
// resource and link ids with gaps, assignments.
struct Generated_Plan {
    std::vector<std::string> tasks;
    std::vector<std::string> resources;
    std::vector<std::string> assignments;
    std::vector<std::string> links;
    // These two counts come from the generator and not from the import, which makes them an
    // independent measure of the result. A summary task is one that has at least one task below
    // it.
    std::size_t task_count = 0;
    std::size_t summary_count = 0;
};

// Builds the rows of one plan as INSERT statements. The same seed gives the same plan with one
// standard library; the distribution and the shuffle may differ in another. Each draw moves the
// generator on, so a pick added or moved changes everything generated after it.
Generated_Plan generate_plan(unsigned seed) {
    std::mt19937 random(seed);
    const auto pick = [&random](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random);
    };
    Generated_Plan plan;
    const int count = pick(6, 22);
    // Three times as many ids as tasks are shuffled and only the first count are used. Six tasks
    // take 6 of the numbers 1 to 18, so the ids are distinct, have gaps and do not follow the
    // outline order.
    std::vector<int> uids(3 * count);
    for (std::size_t i = 0; i < uids.size(); ++i) {
        uids[i] = static_cast<int>(i) + 1;
    }
    std::shuffle(uids.begin(), uids.end(), random);
    std::vector<int> numbers;
    std::vector<std::string> outline;
    std::set<std::string> parents;
    for (int i = 0; i < count; ++i) {
        // A task may lie at most one level below the one before it, and no deeper than four. After
        // "1.2" the level is 1 to 3, so a parent is always generated before its children.
        const int level = i == 0 ? 1 : pick(1, std::min(4, static_cast<int>(numbers.size()) + 1));
        // Shortening drops the deeper counters, and lengthening adds a zero that the next line
        // raises to 1. From 1.2, level 3 gives 1.2.1, level 2 gives 1.3 and level 1 gives 2.
        numbers.resize(level, 0);
        ++numbers.back();
        std::string number;
        for (int part : numbers) {
            number += (number.empty() ? "" : ".") + std::to_string(part);
        }
        if (level > 1) {
            // The part before the last dot is the parent, "1.2" for "1.2.1". The set keeps each
            // parent once however many children it has, so its size is the number of summary
            // tasks.
            parents.insert(number.substr(0, number.rfind('.')));
        }
        outline.push_back(number);
        plan.tasks.push_back("INSERT INTO MSP_TASKS VALUES (5, " + std::to_string(uids[i]) +
                             ", 'Task " + number + "', '" + number + "', " + std::to_string(level) +
                             ", " + std::to_string(pick(0, 30) * 1200) + ", NULL)");
    }
    plan.task_count = static_cast<std::size_t>(count);
    plan.summary_count = parents.size();
    std::vector<int> resource_uids;
    for (int r = pick(0, 4); r > 0; --r) {
        const int uid = pick(1, 30);
        // An id drawn twice is skipped, so a plan may have fewer resources than the number drawn,
        // and possibly none.
        if (std::find(resource_uids.begin(), resource_uids.end(), uid) != resource_uids.end()) {
            continue;
        }
        resource_uids.push_back(uid);
        plan.resources.push_back("INSERT INTO MSP_RESOURCES VALUES (5, " +
                                 std::to_string(resource_uids.size()) + ", " + std::to_string(uid) +
                                 ", 'Res " + std::to_string(uid) + "')");
    }
    const char* units[] = {"1", "0.5", "2"};
    // Without resources there is nothing to assign, and the index range below would be empty. A
    // task gets up to two assignments, which may name the same resource twice, and summary tasks
    // are not left out.
    for (int i = 0; i < count && !resource_uids.empty(); ++i) {
        for (int a = pick(0, 2); a > 0; --a) {
            const int uid = resource_uids[pick(0, static_cast<int>(resource_uids.size()) - 1)];
            plan.assignments.push_back("INSERT INTO MSP_ASSIGNMENTS VALUES (5, " +
                                       std::to_string(uids[i]) + ", " + std::to_string(uid) + ", " +
                                       units[pick(0, 2)] + ")");
        }
    }
    std::set<std::pair<int, int>> joined;
    int link_uid = 0;
    for (int l = pick(count / 2, count * 2); l > 0; --l) {
        const int from = pick(0, count - 1);
        const int to = pick(0, count - 1);
        // Links run only from an earlier task to a later one, so they cannot form a circle, and
        // each pair is kept once. A draw of 5 to 2 is dropped; 2 to 5 is taken the first time
        // only.
        if (from >= to || !joined.insert({from, to}).second) {
            continue;
        }
        // Steps of 1 to 3 keep the link ids rising but leave gaps between them.
        link_uid += pick(1, 3);
        plan.links.push_back("INSERT INTO MSP_LINKS VALUES (5, " + std::to_string(link_uid) + ", " +
                             std::to_string(uids[from]) + ", " + std::to_string(uids[to]) + ", 1)");
    }
    return plan;
}

// Each plan is imported twice, first with its rows in generated order and then shuffled, and must
// give the same texts and messages. The result must therefore depend on ids and outline numbers,
// not on the order in which the database returns rows.
TEST_P(Planning_Import, shuffled_rows_of_generated_plans_give_the_same_model) {
    if (skip_without_server()) {
        GTEST_SKIP() << "no PostgreSQL test server runs";
    }
    for (unsigned seed = 1; seed <= 8; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Generated_Plan plan = generate_plan(seed);
        std::string texts[2];
        std::vector<int> codes[2];
        for (int round = 0; round < 2; ++round) {
            if (round == 1) {
                // The second order comes from the plan's own seed, so a failing case can be
                // repeated. Rows are shuffled within their table; the tables are still filled in
                // the same sequence.
                std::mt19937 random(seed * 7919U);
                for (auto* rows : {&plan.tasks, &plan.resources, &plan.assignments, &plan.links}) {
                    std::shuffle(rows->begin(), rows->end(), random);
                }
            }
            const std::string dsn = make_database("msp_tables_only.sql");
            ASSERT_FALSE(dsn.empty());
            {
                // The block ends this connection before import() opens its own on the same source.
                // The project row carries the id 5 that all generated rows use.
                ODBC_Class connection(dsn.c_str(), toolkit);
                ASSERT_EQ(connection.execute("INSERT INTO MSP_PROJECTS VALUES (5, 'Generated', "
                                             "'2026-06-01 08:00:00')"),
                          1);
                for (auto* rows : {&plan.tasks, &plan.resources, &plan.assignments, &plan.links}) {
                    for (const std::string& row : *rows) {
                        ASSERT_EQ(connection.execute(row), 1) << row;
                    }
                }
            }
            Qx_Status code = Qx_Status::no_error;
            target = std::make_unique<Qx3_Project>(std::make_unique<Memory_Store>(), code);
            ASSERT_EQ(code, Qx_Status::no_error);
            Qx3_Import_Info info;
            Stopping_Status status;
            import(dsn, "Generated", "5", info, status);
            texts[round] = planning_model_text(*target) + planning_simulation_text(*target);
            codes[round] = codes_of(info);
            // Told from the outline alone: one scenario per summary task and the top one, one
            // use per task.
            EXPECT_EQ(static_cast<std::size_t>(target->list_all_process_flows()->count()),
                      plan.summary_count + 1);
            EXPECT_EQ(static_cast<std::size_t>(target->list_uob_uses()->count()), plan.task_count);
        }
        EXPECT_EQ(texts[0], texts[1]);
        // The order of the codes counts as well: messages that followed the row order would differ
        // between the two rounds.
        EXPECT_EQ(codes[0], codes[1]);
    }
}

INSTANTIATE_TEST_SUITE_P(Servers, Planning_Import,
                         ::testing::Values(Backend::sqlite, Backend::postgresql),
                         [](const ::testing::TestParamInfo<Backend>& param) {
                             // The text becomes the last part of the test's name, where googletest
                             // accepts only letters, digits and underscores.
                             return param.param == Backend::sqlite ? "sqlite" : "postgresql";
                         });

} // namespace
