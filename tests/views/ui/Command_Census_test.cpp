// Every item of every menu bar and pop-up, on the example model, is enabled unless the
// enabler its window documents greys it in that state. Each row names the state and lists the
// commands that must be grey in it, each with the condition that greys it; every other item
// of the menu bar or pop-up must be enabled. A command greyed for any other reason fails.
#include "idef3/Qx3_Junction.h"
#include "idef3/Qx3_Link.h"
#include "idef3/Qx3_OSTN.h"
#include "idef3/Qx3_Process_Flow.h"
#include "idef3/Qx3_Uob_Use.h"
#include "model/Qx_Indented_Node.h"
#include "model/Qx_List.h"
#include "platform/ui/TClient_Area.h"
#include "platform/ui/TMenu.h"
#include "resources/Res_Menu.h"
#include "tests/views/ui/Window_Fixture.h"
#include "views/ui/OSTN_Win.h"
#include "views/ui/PF_Node_Window.h"
#include "views/ui/UOB_Obj_Grid_Window.h"

#include <QAction>

#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

using Ids = std::set<unsigned>;

// Part of the oracle: the commands a state greys, from the windows' enabler tables.
constexpr unsigned kOpenDecomp = 379;  // no single process use selected, no decomposition
constexpr unsigned kParent = 382;      // the shown diagram is the root
constexpr unsigned kRoot = 383;        // the shown diagram is the root
constexpr unsigned kHorizLanes = 390;  // presentation mode and swim lanes not both on
constexpr unsigned kVertLanes = 394;   // presentation mode and swim lanes not both on
constexpr unsigned kAttach = 405;      // no single use, link or junction, or no referent
constexpr unsigned kExitRule = 490;    // the element has outgoing links
constexpr unsigned kExpandOne = 326;   // no current node
constexpr unsigned kCollapseOne = 328; // no current node
constexpr unsigned kEdit = 280;        // the current node stands for no component
constexpr unsigned kDelete = 281;      // nothing selected
constexpr unsigned kDuplicate = 453;   // the current node is no diagram
constexpr unsigned kAddProcess = 401;  // no current node, or a process use
constexpr unsigned kAddDecomp = 454;   // the current node is no process use

class Command_Census : public Window_Test {
protected:
    void SetUp() override {
        Window_Test::SetUp();
        const std::string copy = dir.file("Assembly.TLM");
        std::filesystem::copy_file(KX_EXAMPLES_DIR "/Assembly.TLM", copy);
        frame->tear_down_project();
        ASSERT_EQ(frame->open_project_file(copy), Qx_Status::no_error);
        project = frame->idef3_project();
        ASSERT_NE(project, nullptr);
        close_children();
        flows_ = project->list_process_flows(true);
        ASSERT_GT(flows_->count(), 0);
        flow_ = flows_->item_at(0);
        uses_ = flow_->uob_uses();
        junctions_ = flow_->junctions();
        ASSERT_GT(uses_->count(), 1);
        ASSERT_GT(junctions_->count(), 0);
    }
    void TearDown() override {
        junctions_.reset();
        uses_.reset();
        flows_.reset();
        Window_Test::TearDown();
    }

    void close_children() {
        while (TMDIChild* child = frame->GetActiveChild()) {
            child->SendMessage(WM_CLOSE);
            win_app::deliver_posted();
            if (frame->GetActiveChild() == child) {
                FAIL() << "a child window stays open";
            }
        }
        win_app::deliver_posted();
    }

    void settle() {
        for (int i = 0; i < 5; ++i) {
            win_app::deliver_posted();
        }
    }

    // The items of the frame's current menu bar that show greyed; items the menu bar does not
    // show (Launch Program without its setting) are left out.
    Ids greyed_menu_items() {
        settle();
        frame->update_commands();
        Ids greyed;
        const Res_Menu* menu = find_menu(frame->menu_id());
        EXPECT_NE(menu, nullptr) << frame->menu_id();
        for (const Res_Menu_Item& item : menu != nullptr ? menu->items : decltype(menu->items){}) {
            if (item.command == 0) {
                continue;
            }
            QAction* action = frame->menu_action(item.command);
            EXPECT_NE(action, nullptr) << item.command;
            if (action != nullptr && action->isVisible() && !action->isEnabled()) {
                greyed.insert(item.command);
            }
        }
        return greyed;
    }

    static Ids greyed_in(const TMenu& menu) {
        Ids greyed;
        for (const TMenu::Item& item : menu.items()) {
            if (!item.separator() && item.popup == nullptr &&
                (item.state & (MF_GRAYED | MF_DISABLED)) != 0) {
                greyed.insert(item.id);
            }
        }
        return greyed;
    }

    Qx3_Uob_Use& use_with_outgoing_link() {
        for (int i = 0; i < uses_->count(); ++i) {
            if (uses_->item_at(i)->outgoing_link_ids().used() > 0) {
                return *uses_->item_at(i);
            }
        }
        ADD_FAILURE() << "the example has no linked process";
        return *uses_->item_at(0);
    }

    // The lists hold the references on what the rows point at.
    std::unique_ptr<Qx_TList<Qx3_Process_Flow>> flows_;
    std::unique_ptr<Qx_TList<Qx3_Uob_Use>> uses_;
    std::unique_ptr<Qx_TList<Qx3_Junction>> junctions_;
    Qx3_Process_Flow* flow_ = nullptr;
};

struct Row {
    const char* state;
    std::function<void()> setup;
    Ids greyed;
};

TEST_F(Command_Census, frame_without_a_window_and_without_a_project) {
    const Ids greyed = greyed_menu_items();
    EXPECT_EQ(frame->menu_id(), 1001);
    EXPECT_EQ(greyed, Ids{}) << "a project without a window";
    junctions_.reset();
    uses_.reset();
    flows_.reset();
    frame->tear_down_project();
    project = nullptr;
    const Ids without = greyed_menu_items();
    EXPECT_EQ(frame->menu_id(), 1000);
    EXPECT_EQ(without, Ids{}) << "no project";
}

TEST_F(Command_Census, scenario_window) {
    Scenario_Win& win = open(*flow_);
    Qx3_Uob_Use& use = use_with_outgoing_link();
    const std::vector<Row> rows = {
        {"nothing selected",
         [&] { win.clear_selection(); },
         {kOpenDecomp, kParent, kRoot, kHorizLanes, kVertLanes, kAttach}},
        {"a process occurrence selected",
         [&] { win.select_only(use.id()); },
         {kParent, kRoot, kHorizLanes, kVertLanes, kAttach}},
        {"presentation mode with swim lanes",
         [&] {
             win.clear_selection();
             options().presentation_mode = true;
             options().swim_lanes = true;
         },
         {kOpenDecomp, kParent, kRoot, kAttach}},
    };
    for (const Row& row : rows) {
        row.setup();
        const Ids greyed = greyed_menu_items();
        EXPECT_EQ(frame->menu_id(), 1050);
        EXPECT_EQ(greyed, row.greyed) << row.state;
    }
    options().presentation_mode = false;
    options().swim_lanes = false;

    Qx3_Junction& junction = *junctions_->item_at(0);
    ASSERT_GT(junction.outgoing_link_ids().used(), 0);
    Qx_Ref<Qx3_Link> link = use.first_outgoing_link();
    ASSERT_TRUE(link);
    struct Popup_Row {
        const char* element;
        Qx_Component* component;
        Ids greyed;
    };
    const std::vector<Popup_Row> popups = {
        {"process occurrence with an outgoing link", &use, {kExitRule}},
        {"junction with an outgoing link", &junction, {kExitRule}},
        {"link", link.get(), {}},
    };
    for (const Popup_Row& row : popups) {
        win.select_only(row.component->id());
        TMenu* menu = win.popup_commands().prepare_element_menu(*row.component);
        ASSERT_NE(menu, nullptr) << row.element;
        EXPECT_EQ(greyed_in(*menu), row.greyed) << row.element << "\n" << menu->dump();
    }
    win.select_only(use.id());
    win.toggle_selected(junction.id());
    TMenu* selection = win.popup_commands().popup(diagram_popup::selection);
    ASSERT_NE(selection, nullptr);
    TClient_Area::set_popup_chooser(
        [](const std::vector<TFrameWindow::Menu_Command>&) { return 0U; });
    win.popup_commands().show_selection_menu({0, 0});
    TClient_Area::set_popup_chooser(nullptr);
    EXPECT_EQ(greyed_in(*selection), Ids{}) << "several elements selected";
}

TEST_F(Command_Census, ostn_window) {
    Ostn_Builder net(*project, "States");
    net.arc("Raw", "Finished");
    ASSERT_TRUE(frame->open_diagram_in_new_window(net.ostn()));
    auto* win = dynamic_cast<OSTN_Win*>(frame->GetActiveChild());
    ASSERT_NE(win, nullptr);
    win->client().set_client_size(client_width, client_height);
    paint(*win);
    const std::vector<Row> rows = {
        {"nothing selected", [&] { win->clear_selection(); }, {kParent, kRoot, kAttach}},
        {"a state occurrence selected",
         [&] { win->select_only(net.state("Raw").id()); },
         {kParent, kRoot, kAttach}},
    };
    for (const Row& row : rows) {
        row.setup();
        const Ids greyed = greyed_menu_items();
        EXPECT_EQ(frame->menu_id(), 1051);
        EXPECT_EQ(greyed, row.greyed) << row.state;
    }
    TMenu* menu = win->popup_commands().prepare_element_menu(net.state("Raw"));
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(greyed_in(*menu), Ids{}) << "state occurrence\n" << menu->dump();
    win->CloseWindow();
    settle();
}

TEST_F(Command_Census, node_window) {
    frame->open_process_flow_nodelist();
    auto* win = dynamic_cast<PF_Node_Window*>(frame->GetActiveChild());
    ASSERT_NE(win, nullptr);
    win->refresh_view();
    Qx_Indented_Node* flow_node = win->list()->find_by_key(flow_->id());
    ASSERT_NE(flow_node, nullptr);
    win->list()->expand(*flow_node);
    Qx_Indented_Node* use_node = win->list()->find_by_key(use_with_outgoing_link().id());
    ASSERT_NE(use_node, nullptr);
    struct Node_Row {
        const char* state;
        Qx_Indented_Node* node;
        Ids greyed;
        Ids popup_greyed;
    };
    const std::vector<Node_Row> rows = {
        {"no current node",
         nullptr,
         {kExpandOne, kCollapseOne, kEdit, kDelete, kDuplicate, kAddProcess, kAddDecomp},
         {}},
        {"a scenario current", flow_node, {kAddDecomp}, {}},
        {"a process occurrence current", use_node, {kDuplicate, kAddProcess}, {}},
    };
    for (const Node_Row& row : rows) {
        win->select_only(row.node);
        const Ids greyed = greyed_menu_items();
        EXPECT_EQ(frame->menu_id(), 1052);
        EXPECT_EQ(greyed, row.greyed) << row.state;
        if (row.node != nullptr) {
            TMenu* popup = win->popup_for(*row.node);
            ASSERT_NE(popup, nullptr) << row.state;
            EXPECT_EQ(greyed_in(*popup), row.popup_greyed) << row.state << "\n" << popup->dump();
        }
    }
}

TEST_F(Command_Census, matrix_window) {
    ASSERT_TRUE(frame->open_matrix_window(*flow_));
    auto* win = dynamic_cast<UOB_Obj_Grid_Window*>(frame->GetActiveChild());
    ASSERT_NE(win, nullptr);
    const Ids greyed = greyed_menu_items();
    EXPECT_EQ(frame->menu_id(), 1053);
    EXPECT_EQ(greyed, (Ids{kOpenDecomp, kParent, kRoot})) << "the root flow shown";
    for (const int position :
         {UOB_Obj_Grid_Window::process_popup, UOB_Obj_Grid_Window::object_popup,
          UOB_Obj_Grid_Window::object_use_popup}) {
        const TMenu* popup = win->popups()->GetSubMenu(position);
        ASSERT_NE(popup, nullptr) << position;
        EXPECT_EQ(greyed_in(*popup), Ids{}) << position;
    }
}

} // namespace
