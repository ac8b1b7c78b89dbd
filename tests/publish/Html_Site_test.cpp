// The site context: page prefixes by class and page names.
#include "tests/publish/Html_Site_Fixture.h"

#include "idef3/Qx3_Junction.h"
#include "idef3/Qx3_OSTN.h"
#include "idef3/Qx3_Object_Use.h"
#include "idef3/Qx3_Process_Flow.h"
#include "idef3/Qx3_Referent.h"
#include "idef3/Qx3_State_Use.h"
#include "idef3/Qx3_Uob_Use.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The fixture supplies the pool items, and the test creates the parts that need a diagram: uses, a
// junction and a referent hang on the process flow or the state network made first.
TEST(Html_Site, page_prefix_by_class) {
    Html_Site_Project f;
    Qx3_Project& p = *f.project;
    Qx3_Process_Flow* flow = f.keep(p.create_process_flow("Flow"));
    Qx3_OSTN* ostn = f.keep(p.create_ostn("Net"));
    Qx3_Uob_Use* uob_use = f.keep(p.create_uob_use(*f.uob, *flow, false));
    Qx3_State_Use* state_use = f.keep(p.create_state_use(*f.state, *ostn, false));
    Qx3_Junction* junction =
        f.keep(p.create_junction(*flow, Qx3_Junction::fan_out, Qx3_Junction_Type::sync_and));
    Qx3_Referent* referent = f.keep(p.create_referent(*flow, f.uob, 0));
    // The table takes only the raw pointer from get(), so this reference and the glossary one
    // below are locals that live until the loop is done.
    const Qx_Ref<Qx3_Object_Use> object_use =
        p.load_object_use(f.elaboration->object_use_ids().item_at(0));
    const Qx_Ref<Qx_Glossary> glossary = f.fact->description();
    struct Row {
        const Qx_Component* component;
        const char* prefix;
    };
    // Both diagram classes share "dgm", so only the id tells their pages apart. A glossary and a
    // null pointer must give the empty prefix.
    const Row rows[] = {
        {f.note, "note"},        {f.source, "source"},
        {f.property, "prop"},    {f.visible_use, "propuse"},
        {f.uob, "uob"},          {f.object, "obj"},
        {f.state, "state"},      {f.fact, "fact"},
        {uob_use, "uobuse"},     {object_use.get(), "objuse"},
        {state_use, "stateuse"}, {junction, "junc"},
        {referent, "ref"},       {flow, "dgm"},
        {ostn, "dgm"},           {f.constraint, "cons"},
        {f.unknown, "unknown"},  {glossary.get(), ""},
        {nullptr, ""},
    };
    for (const Row& row : rows) {
        // A null component is allowed only beside an empty prefix. If the fixture left a member
        // null, the test would stop here and name the row by its prefix.
        ASSERT_TRUE(row.prefix[0] == '\0' || row.component != nullptr) << row.prefix;
        EXPECT_EQ(Html_Site::page_prefix(row.component), row.prefix)
            << (row.component ? row.component->kind_text() : "null");
    }
}

TEST(Html_Site, page_names_take_the_extension_and_the_full_id) {
    Html_Site_Project f;
    Recording_Status status;
    UI3_HTML_Options options = f.options(2, 2);
    // This site is asked for its name only after the option below has changed and must still
    // answer ".htm", so the extension has to be settled at construction.
    const Html_Site short_names(*f.project, options, status, 0);
    options.page_extension_html = 1;
    const Html_Site long_names(*f.project, options, status, 0);
    EXPECT_EQ(short_names.page_name("fact", 57), "fact57.htm");
    EXPECT_EQ(long_names.page_name("fact", 57), "fact57.html");
    // The largest 32-bit unsigned id must print in full; taken as a signed int it would come out
    // as -1.
    EXPECT_EQ(long_names.page_name("dgm", 4294967295U), "dgm4294967295.html");
}

} // namespace
