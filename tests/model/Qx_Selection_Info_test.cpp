/*
 * Tests the selection record together with the small helpers declared beside it: a bounded string
 * copy, rectangle tests, and the comparators and filters used on components. The comparators hand
 * back their answer through a reference argument, and the filters take a component pointer.
 */
#include "model/Qx_Selection_Info.h"

#include "model/Qx_Note.h"
#include "model/Qx_Property_Use.h"
#include "model/Qx_Ref.h"
#include "tests/model/Test_Project.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(Qx_Selection_Info, SingleIdAndMembership) {
    Qx_Selection_Info selection;
    selection.selected_ids().add(3);
    selection.selected_ids().add(4);
    selection.right = 10;
    // With two ids selected there is no single one, and 0 says so.
    EXPECT_EQ(selection.single_id(), 0u);
    // Replaces both earlier ids, so the new one lands at index 0; the rectangle is reset as well,
    // which the check of right shows.
    EXPECT_EQ(selection.select_only(7), 0);
    EXPECT_EQ(selection.single_id(), 7u);
    EXPECT_EQ(selection.right, 0);
    EXPECT_TRUE(selection.contains(7));
    selection.deselect(7);
    EXPECT_FALSE(selection.contains(7));
}

TEST(Qx_Selection_Info, CopyStringBounded) {
    struct Row {
        const char* source;
        std::size_t answer;
        const char* copied;
    };
    // An answer equal to the buffer size means the text was cut: "abcdef" gives 4 with "abc"
    // copied, while "abc" just fits with its terminator and gives 3.
    for (const Row& row :
         {Row{"abcdef", 4, "abc"}, Row{"ab", 2, "ab"}, Row{"abc", 3, "abc"}, Row{nullptr, 0, ""}}) {
        // Filled without a zero, so a copy that forgets the terminator shows up.
        char buffer[4] = {'x', 'x', 'x', 'x'};
        EXPECT_EQ(copy_string_bounded(buffer, row.source, sizeof buffer), row.answer);
        EXPECT_STREQ(buffer, row.copied);
    }
}

TEST(Qx_Selection_Info, RectangleTests) {
    const Qx_Rect box{0, 0, 10, 10};
    // Rectangles that only share the edge at x = 10 do not overlap.
    EXPECT_FALSE(rects_overlap(box, Qx_Rect{10, 0, 20, 10}));
    EXPECT_TRUE(rects_overlap(box, Qx_Rect{9, 9, 20, 20}));
    // A point on the left edge is outside; one unit further in it is inside.
    EXPECT_FALSE(point_in_rect(0, 5, box));
    EXPECT_TRUE(point_in_rect(1, 5, box));
}

TEST(Qx_Selection_Info, ComparatorsAndFilters) {
    Memory_Store* store = nullptr;
    auto project = make_memory_project(store);
    ASSERT_NE(project, nullptr);
    Qx_Ref<Qx_Note> abc = project->create_note("abc");
    Qx_Ref<Qx_Note> abd = project->create_note("ABD");
    Qx_Ref<Qx_Note> alpha = project->create_note("Alpha");
    Qx_Ref<Qx_Note> alpha2 = project->create_note("alpha");
    struct Row {
        const Qx_Component* a;
        const Qx_Component* b;
        int result;
    };
    for (const Row& row : {Row{abc.get(), abd.get(), -1}, Row{abd.get(), abc.get(), 1},
                           Row{alpha.get(), alpha2.get(), 0}, Row{nullptr, abc.get(), 0}}) {
        // Starts at a value no comparison gives, so a comparator that leaves it unset is caught,
        // also for the null row, which must answer 0.
        int result = 9;
        compare_component_names(result, row.a, row.b);
        EXPECT_EQ(result, row.result);
    }
    int result = 9;
    compare_strings_nocase(result, "B", "a");
    EXPECT_EQ(result, 1);

    abc->set_creator("Ana");
    EXPECT_TRUE(component_creator_matches(abc.get(), "ana"));
    // An empty or null creator matches only a component without one: abc has "Ana" and fails, abd
    // has none and passes.
    EXPECT_FALSE(component_creator_matches(abc.get(), ""));
    EXPECT_TRUE(component_creator_matches(abd.get(), ""));
    EXPECT_TRUE(component_creator_matches(abd.get(), nullptr));
    EXPECT_FALSE(is_used_pool_item(abc.get()));
    EXPECT_TRUE(is_unused_pool_item(abc.get()));

    Qx_Ref<Qx_Property_Use> hidden = project->create_property_use("@Display");
    Qx_Ref<Qx_Property_Use> shown = project->create_property_use("Cost");
    EXPECT_FALSE(is_not_hidden_property_use(hidden.get()));
    EXPECT_TRUE(is_not_hidden_property_use(shown.get()));
    // A component that is not a property use passes the filter too.
    EXPECT_TRUE(is_not_hidden_property_use(abc.get()));
}

} // namespace
