/*
 * Exports one small project, kept in memory, through the element writer into its own database copy
 * and compares the stored rows with the model. The fixture opens an export session on the project
 * and builds the writer on that session's context; each test calls a few writer methods, commits,
 * and only then reads the tables back. Rows are compared as sorted text with the columns joined by
 * bars, so the expected values are put together from the ids the project gave out.
 */
#include "database/Qx3_ODBC_Element_Writer.h"

#include "idef3/Qx3_Elab.h"
#include "idef3/Qx3_Fact.h"
#include "idef3/Qx3_Pool_Item.h"
#include "idef3/Qx3_Project.h"
#include "model/Qx_Constraint.h"
#include "model/Qx_Glossary.h"
#include "model/Qx_Note.h"
#include "model/Qx_Property.h"
#include "model/Qx_Property_Use.h"
#include "model/Qx_Ref.h"
#include "model/Qx_Source.h"
#include "tests/database/Export_Fixture.h"
#include "tests/model/Test_Project.h"

#include <gtest/gtest.h>

namespace {

// A process with a description, a note and a source, a property use with a value, a hidden
// cost record, and an elaboration holding an object, a fact and a constraint.
struct Element_Model {
    Element_Model() : project(std::make_unique<Memory_Store>(), code) {
        project.set_name("Plant A");
        mill = project.create_uob("Mill");
        mill->description()->replace_text("Grinds 'grain'");
        note = project.create_note("Note");
        source = project.create_source("Source");
        mill->add_note(note.get());
        mill->add_source(source.get());
        colour = project.create_property("Colour");
        use = project.create_property_use_for(*mill, "Colour", colour.get());
        use->value_glossary()->replace_text("Blue");
        // No property use is created for this record, only a value under the writer's own name for
        // it. That is what lets the first test tell it apart: it is counted as unkept instead of
        // getting a row.
        mill->value_glossary_for(Qx3_ODBC_Element_Writer::cost_record_name)->replace_text("1");
        box = project.create_object("Box");
        fact = project.create_fact("Fact");
        fact->description()->replace_text("Boxes are square");
        limit = project.create_constraint("Limit");
        limit->description()->replace_text("At most 3");
        Qx_Ref<Qx3_Elab> elaboration = mill->elaboration();
        elaboration->add_object(*box);
        elaboration->add_fact(*fact);
        elaboration->attach(limit.get());
    }
    // Gives the three key columns as the tables hold them: id, project name, version. An id of 12
    // gives "12|Plant A|1"; the last part must match the version the fixture passes to its
    // session.
    std::string key(const Qx_Component& component) const {
        return std::to_string(component.id()) + "|Plant A|1";
    }

    // Declared ahead of the project because the project's constructor is given it, and members are
    // initialised in the order they are declared.
    Qx_Status code = Qx_Status::no_error;
    Qx3_Project project;
    Qx_Ref<Qx3_UOB> mill;
    Qx_Ref<Qx_Note> note;
    Qx_Ref<Qx_Source> source;
    Qx_Ref<Qx_Property> colour;
    Qx_Ref<Qx_Property_Use> use;
    Qx_Ref<Qx3_Object> box;
    Qx_Ref<Qx3_Fact> fact;
    Qx_Ref<Qx_Constraint> limit;
};

class Element_Writer_Test : public ::testing::Test {
protected:
    // Members are built before SetUp runs, so the session is already constructed here. A fatal
    // failure at this point makes googletest skip the test body.
    void SetUp() override { ASSERT_TRUE(copy.made); }

    // The order of these members matters: the session takes the project, the data source name and
    // the status, and the writer takes the session's context. Destruction runs the other way
    // round.
    Template_Copy copy{"Element Writer"};
    Element_Model model;
    Qx_Job_Status status;
    Export_Session session{model.project, copy.dsn, 1, status};
    Qx3_ODBC_Element_Writer elements{session.ctx};
};

TEST_F(Element_Writer_Test, an_element_row_brings_its_description_and_property_uses) {
    elements.write_named_element_row(*model.mill);
    elements.write_annotations(*model.mill);
    ASSERT_TRUE(session.commit());

    EXPECT_EQ(sorted_rows(copy.dsn, "Kalvex_Element").size(), 2U) << "the process and its use";
    // The value of the property use is stored as a description under the use's own key. The quotes
    // around 'grain' must come back unchanged.
    EXPECT_EQ(sorted_rows(copy.dsn, "Description"),
              (std::vector<std::string>{"Blue|" + model.key(*model.use),
                                        "Grinds 'grain'|" + model.key(*model.mill)}));
    // The table's columns: the type's key (none), the owner, the value, the use's name, the
    // project name, the property and the two versions.
    EXPECT_EQ(sorted_rows(copy.dsn, "Property_of_Element"),
              (std::vector<std::string>{"|||" + std::to_string(model.mill->id()) +
                                        "|Blue|Colour|Plant A|" +
                                        std::to_string(model.colour->id()) + "|1|Plant A|1"}));
    EXPECT_EQ(session.ctx.unkept().cost_records, 1) << "the hidden record has no row";
    // The two relation tables order their keys differently: here the note comes before the
    // element, while in Element_Source the element comes before the source.
    EXPECT_EQ(sorted_rows(copy.dsn, "Element_Note"),
              (std::vector<std::string>{model.key(*model.note) + "|" + model.key(*model.mill)}));
    EXPECT_EQ(sorted_rows(copy.dsn, "Element_Source"),
              (std::vector<std::string>{model.key(*model.mill) + "|" + model.key(*model.source)}));
}

TEST_F(Element_Writer_Test, an_elaboration_and_statements_give_their_relation_rows) {
    // Held only for its id. The expected keys rely on the process handing out the same elaboration
    // at each call, here and when the model filled it.
    const Qx_Ref<Qx3_Elab> elaboration = model.mill->elaboration();
    elements.write_elaboration(model.mill->elaboration());
    // The flag is true for a fact and false for a constraint. Each text ends up in the table of
    // its kind and again in the shared Statement table.
    elements.write_statement_rows(*model.fact, true);
    elements.write_statement_rows(*model.limit, false);
    ASSERT_TRUE(session.commit());

    const std::string elab = model.key(*elaboration);
    EXPECT_EQ(sorted_rows(copy.dsn, "Kalvex_Element").size(), 1U);
    EXPECT_EQ(sorted_rows(copy.dsn, "Element_Elaboration"),
              (std::vector<std::string>{elab + "|" + model.key(*model.mill)}));
    EXPECT_EQ(sorted_rows(copy.dsn, "Object_used_in_Elab"),
              (std::vector<std::string>{elab + "|" + model.key(*model.box)}));
    EXPECT_EQ(sorted_rows(copy.dsn, "Fact_used_in_Elab"),
              (std::vector<std::string>{elab + "|" + model.key(*model.fact)}));
    EXPECT_EQ(sorted_rows(copy.dsn, "Constraint_used_in_Elab"),
              (std::vector<std::string>{elab + "|" + model.key(*model.limit)}));
    // The fact and the constraint each have a row here besides the one in their own relation
    // table, hence two.
    EXPECT_EQ(sorted_rows(copy.dsn, "Statement_used_in_Elab").size(), 2U);
    EXPECT_EQ(sorted_rows(copy.dsn, "Fact"),
              (std::vector<std::string>{"Boxes are square|" + model.key(*model.fact)}));
    EXPECT_EQ(sorted_rows(copy.dsn, "Constraint"),
              (std::vector<std::string>{"At most 3|" + model.key(*model.limit)}));
    EXPECT_EQ(sorted_rows(copy.dsn, "Statement"),
              (std::vector<std::string>{"At most 3|" + model.key(*model.limit),
                                        "Boxes are square|" + model.key(*model.fact)}));
}

} // namespace
