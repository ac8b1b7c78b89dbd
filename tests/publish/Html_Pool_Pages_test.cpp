// The pool-item pages and the properties section.
#include "tests/publish/Html_Site_Fixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Two calls with one id give two page writes, so two counts.
TEST(Html_Pool_Pages, each_reference_writes_the_page_again_and_counts_it_again) {
    Sections_Run run;
    run.html.pool_pages.write_fact_page(run.fixture.fact->id());
    run.html.pool_pages.write_fact_page(run.fixture.fact->id());
    // An id that loads no fact: no page, no count.
    run.html.pool_pages.write_fact_page(run.fixture.uob->id() + 1000);
    // The first page reports 0 and the second 1. The third call leaves no entry, which shows that
    // an id without a fact returns before the count is touched.
    EXPECT_EQ(run.status.counts, (std::vector<int>{0, 1}));
}

TEST(Html_Pool_Pages, properties_sections_skip_hidden_uses) {
    Sections_Run run;
    Html_Site_Project& f = run.fixture;
    auto only_hidden = std::make_unique<Qx_TList<Qx_Property_Use>>(true);
    // The fixture already holds a reference to each use, so the loop takes one more for the list.
    // Both names begin with "@", the mark of the hidden uses here.
    for (Qx_Property_Use* use : {f.keep(f.fact->find_or_add_use("@Other")), f.hidden_use}) {
        use->add_reference();
        only_hidden->append(use);
    }
    EXPECT_TRUE(Html_Pool_Pages::only_hidden_properties(*only_hidden));
    // An empty list also counts as only hidden, so an owner without uses gets no section.
    EXPECT_TRUE(Html_Pool_Pages::only_hidden_properties(Qx_TList<Qx_Property_Use>(true)));
    std::ostringstream none;
    // The list is handed over here, so the check on its contents has to come before.
    run.html.pool_pages.write_properties_section(none, std::move(only_hidden));
    run.html.pool_pages.write_properties_section(none, nullptr);
    EXPECT_EQ(none.str(), "");
    EXPECT_TRUE(run.status.counts.empty());
}

TEST(Html_Pool_Pages, a_visible_property_use_page_from_its_owners_section) {
    Sections_Run run;
    Html_Site_Project& f = run.fixture;
    std::ostringstream section;
    run.html.pool_pages.write_properties_section(section, f.fact->property_uses());
    EXPECT_EQ(section.str(), golden("properties_section.txt"));
    const std::string expected = golden("propuse.htm");
    // An empty golden text could match an empty page, so the test stops before comparing.
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(run.read("propuse" + std::to_string(f.visible_use->id()) + ".htm"), expected);
    EXPECT_FALSE(run.exists("propuse" + std::to_string(f.hidden_use->id()) + ".htm"));
}

} // namespace
