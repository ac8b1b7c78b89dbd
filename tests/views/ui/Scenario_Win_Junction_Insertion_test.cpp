#include "views/ui/Scenario_Win_Junction_Insertion.h"

#include "idef3/Qx3_Link.h"
#include "idef3/Qx3_Process_Flow.h"
#include "platform/ui/TDialog.h"
#include "tests/views/ui/Window_Fixture.h"

#include <set>
#include <string>
#include <utility>

namespace {

// The junction a scenario window puts into a refused link, on the real frame.
class Junction_Insertion_Test : public Window_Test {
protected:
    // The step-th link (1 to 3) of the window's next junction is refused with code; 0 none.
    static void refuse_link(Scenario_Win& win, int step, int code) {
        win.junction_insertion().inject_link_refusal(step, code);
    }
    // The (origin, destination) names of every link of the flow.
    std::set<std::pair<std::string, std::string>> links_of(Qx3_Process_Flow& flow) {
        std::set<std::pair<std::string, std::string>> out;
        const auto links = flow.links();
        for (int i = 0; i < links->count(); ++i) {
            out.insert({name_of(links->item_at(i)->origin_id(), *project),
                        name_of(links->item_at(i)->destination_id(), *project)});
        }
        return out;
    }
    // Junctions are "J": ids of other tests' builders may name them otherwise.
    static std::string name_of(std::uint32_t id, Qx3_Project& project) {
        Qx_Ref<Qx_Component> element = project.load_component(id);
        if (element && element->is_a("Qx3_Junction")) {
            return "J";
        }
        auto found = Flow_Builder::labels().find(id);
        return found == Flow_Builder::labels().end() ? "?" : found->second;
    }
};

TEST_F(Junction_Insertion_Test,
       a_second_input_gets_a_junction_and_a_refusal_leaves_the_flow_as_it_was) {
    using Links = std::set<std::pair<std::string, std::string>>;
    for (int refused_step = 0; refused_step <= 3; ++refused_step) {
        Flow_Builder& main = flow("Main" + std::to_string(refused_step));
        main.chain("A B");
        main.element("C");
        Scenario_Win& win = open(main.flow());
        const int junctions = main.flow().junction_ids().used();
        refuse_link(win, refused_step, 8);
        driver.script(435, [](Dialog_Player& p) { p.click(IDOK); });
        if (refused_step != 0) {
            driver.expect_message("Only one fan-in can be directly linked to a fan-out, and only "
                                  "one fan-out can be directly linked to a fan-in.",
                                  IDOK);
        }
        win.linking().link_elements(main.at("C").id(), main.at("B").id());
        paint(win);
        if (refused_step == 0) {
            EXPECT_EQ(links_of(main.flow()), (Links{{"A", "J"}, {"C", "J"}, {"J", "B"}}));
            EXPECT_EQ(main.flow().junction_ids().used(), junctions + 1);
        } else {
            EXPECT_EQ(links_of(main.flow()), (Links{{"A", "B"}})) << refused_step;
            EXPECT_EQ(main.flow().junction_ids().used(), junctions) << refused_step;
        }
    }
}

// A second output of a process use: a fan-out junction takes the old link's place.
TEST_F(Junction_Insertion_Test, a_second_output_gets_a_fan_out_junction) {
    using Links = std::set<std::pair<std::string, std::string>>;
    Flow_Builder& main = flow("Main");
    main.chain("A B");
    main.element("C");
    Scenario_Win& win = open(main.flow());
    driver.script(435, [](Dialog_Player& p) { p.click(IDOK); });
    win.linking().link_elements(main.at("A").id(), main.at("C").id());
    paint(win);
    EXPECT_EQ(links_of(main.flow()), (Links{{"A", "J"}, {"J", "B"}, {"J", "C"}}));
}

// Called as itself: a link that would close a cycle is refused before the type is asked, and
// Cancel of the type changes nothing.
TEST_F(Junction_Insertion_Test, a_cycle_or_cancel_leaves_the_flow_alone) {
    using Links = std::set<std::pair<std::string, std::string>>;
    Flow_Builder& main = flow("Main");
    main.chain("A B C");
    Scenario_Win& win = open(main.flow());
    driver.expect_message("A link could not be created because a cycle would result.", IDOK);
    win.junction_insertion().insert_junction(main.at("C"), main.at("A"), true);
    driver.script(435, [](Dialog_Player& p) { p.click(IDCANCEL); });
    win.junction_insertion().insert_junction(main.at("A"), main.at("C"), true);
    EXPECT_EQ(links_of(main.flow()), (Links{{"A", "B"}, {"B", "C"}}));
    EXPECT_EQ(main.flow().junction_ids().used(), 0);
}

} // namespace
