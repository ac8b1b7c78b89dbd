#pragma once

#include "idef3/Qx3_OSTN.h"
#include "idef3/Qx3_Process_Flow.h"
#include "idef3/Qx3_State_Use.h"
#include "idef3/Qx3_Uob_Use.h"
#include "kalvex/Qx3_Main_Window.h"
#include "model/Qx_Ref.h"
#include "options/UI3_User_Options.h"
#include "platform/gdi/Record_Dc.h"
#include "platform/process/Win_Process.h"
#include "platform/ui/Script_Ui_Driver.h"
#include "platform/ui/Win_App.h"
#include "tests/idef3/Router_Fixture.h"
#include "tests/support/Scratch_Dir.h"
#include "views/UI3_Drawable.h"
#include "views/ui/Dgm3_Screen_Display.h"
#include "views/ui/OSTN_Win.h"
#include "views/ui/Scenario_Win.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The real frame on an empty project in a scratch folder, a flow builder on it, and the
// windows it opens. Painting goes to a recording context with fixed metrics at 96 dpi, so the
// boxes stand where the display tests say; the client area is 800 x 600.
class Window_Test : public ::testing::Test {
protected:
    static constexpr int client_width = 800;
    static constexpr int client_height = 600;

    void SetUp() override {
        config_home_.emplace("XDG_CONFIG_HOME", dir.path());
        win_app::set_clock(&clock);
        clock.advance(1000000);
        Diagram3_Win::forget_last_seen_options();
        set_document_opener([this](const std::string& page) {
            opened_pages.push_back(page);
            return 0;
        });
        frame = std::make_unique<Qx3_Main_Window>();
        frame->desktop().user_options().auto_create_project = false;
        ASSERT_TRUE(frame->Create());
        win_app::deliver_posted();
        clock.advance(Qx_Main_Window::startup_wait_ms);
        win_app::run_due_timers();
        ASSERT_EQ(frame->open_project_file(dir.file("model.tlm")), Qx_Status::no_error);
        project = frame->idef3_project();
        ASSERT_NE(project, nullptr);
        options().zoom = 1.0F;
        options().screen_font_size = 10;
        options().presentation_mode = false;
        options().custom_display = false;
    }
    void TearDown() override {
        ostns.clear();
        builders.clear();
        held.clear();
        if (frame) {
            frame->tear_down_project();
        }
        frame.reset();
        win_app::set_clock(nullptr);
        set_document_opener(nullptr);
        config_home_.reset();
        driver.check_done();
        for (const std::string& f : failures) {
            ADD_FAILURE() << f;
        }
    }

    UI3_Diagram_Options& options() { return frame->user_options().diagram_options(); }

    Flow_Builder& flow(const std::string& name) {
        builders.push_back(std::make_unique<Flow_Builder>(*project, name.c_str()));
        return *builders.back();
    }

    // Quick detailing on, names not asked for and keys not taken for menu picks: a command
    // from a key or a button adds at once.
    void quick_detailing_from_keys() {
        frame->user_options().quick_detailing = true;
        frame->user_options().prompt_for_name = false;
        frame->user_options().keys_as_menu_commands = false;
    }

    Ostn_Builder& net(const char* name) {
        ostns.push_back(std::make_unique<Ostn_Builder>(*project, name));
        return *ostns.back();
    }

    // Opens a new window on the diagram, sized and painted once.
    Scenario_Win& open(Qx3_Diagram& diagram) { return open_window<Scenario_Win>(diagram); }
    OSTN_Win& open_ostn(Qx3_OSTN& ostn) { return open_window<OSTN_Win>(ostn); }
    template <class Win> Win& open_window(Qx3_Diagram& diagram) {
        EXPECT_TRUE(frame->open_diagram_in_new_window(diagram));
        auto* win = dynamic_cast<Win*>(frame->GetActiveChild());
        EXPECT_NE(win, nullptr);
        win->client().set_client_size(client_width, client_height);
        paint(*win);
        return *win;
    }

    // A new flow or OSTN named name, a decomposition of use.
    Qx3_Process_Flow& decompose(Qx3_Linkable& use, const std::string& name) {
        Flow_Builder& sub = flow(name);
        sub.flow().set_parent_uob_use(dynamic_cast<Qx3_Uob_Use*>(&use));
        return sub.flow();
    }
    Qx3_OSTN& decompose_state(Qx3_Linkable& use, const char* name) {
        Qx3_OSTN& ostn = net(name).ostn();
        ostn.set_parent_state_use(dynamic_cast<Qx3_State_Use*>(&use));
        return ostn;
    }

    void select(Diagram3_Win& win, Qx_Component& element) {
        win.select_only(element.id());
        paint(win);
    }
    // The command as it comes from source, the messages it posts delivered, then a paint.
    void run_command(Diagram3_Win& win, unsigned id, unsigned source) {
        win.EvCommand(id, source);
        win_app::deliver_posted();
        paint(win);
    }
    bool is_enabled(Diagram3_Win& win, unsigned id) {
        TCommandEnabler enabler(id);
        win.CommandEnable(enabler);
        return enabler.enabled();
    }
    // In context-help mode the command leaves the mode and opens the page of its topic.
    void expect_topic(Diagram3_Win& win, unsigned id, const char* topic) {
        opened_pages.clear();
        frame->set_context_help_mode(true);
        run_command(win, id, kCommandFromAccelerator);
        EXPECT_FALSE(frame->context_help_mode()) << id;
        ASSERT_EQ(opened_pages.size(), 1U) << id;
        EXPECT_EQ(std::filesystem::path(opened_pages[0]).filename(), topic) << id;
    }

    void paint(Diagram3_Win& win) {
        gdi::Record_Dc dc;
        win.Paint(dc, true, {0, 0, client_width, client_height});
    }

    // The centre of an element's drawable in client coordinates (scrolled to the origin).
    static gdi::Point centre(Diagram3_Win& win, std::uint32_t id) {
        const UI3_Drawable* d = win.display()->drawable_by_id(id);
        EXPECT_NE(d, nullptr) << id;
        if (d == nullptr) {
            return {};
        }
        const gdi::Rect& r = d->frame();
        const gdi::Rect& view = win.display()->view();
        return {(r.left + r.right) / 2 - view.left, (r.top + r.bottom) / 2 - view.top};
    }

    Scratch_Dir dir;
    Manual_Clock clock;
    std::vector<std::string> failures;
    std::vector<std::string> opened_pages;
    Script_Ui_Driver driver{[this](const std::string& f) { failures.push_back(f); }};
    std::unique_ptr<Qx3_Main_Window> frame;
    Qx3_Project* project = nullptr;
    std::vector<std::unique_ptr<Flow_Builder>> builders;
    std::vector<std::unique_ptr<Ostn_Builder>> ostns;
    std::vector<Qx_Ref<Qx_Component>> held;

private:
    std::optional<Scoped_Env> config_home_;
};

// A window test where quick detailing applies to keys, and commands come from a key unless
// told otherwise.
class Key_Window_Test : public Window_Test {
protected:
    void SetUp() override {
        Window_Test::SetUp();
        quick_detailing_from_keys();
    }
    void command(Diagram3_Win& win, unsigned id, unsigned source = kCommandFromAccelerator) {
        run_command(win, id, source);
    }
    bool enabled(Diagram3_Win& win, unsigned id) { return is_enabled(win, id); }
};

// A window test of the commands a user reaches from the menus and pop-ups: custom display and
// decompositions shown in place on, quick detailing from keys, commands from the menu unless
// told otherwise.
class Command_Window_Test : public Window_Test {
protected:
    void SetUp() override {
        Window_Test::SetUp();
        options().custom_display = true;
        options().replace_marked_with_decomps = true;
        quick_detailing_from_keys();
    }
    void command(Diagram3_Win& win, unsigned id, unsigned source = kCommandFromMenu) {
        run_command(win, id, source);
    }
    bool enabled(Diagram3_Win& win, unsigned id) { return is_enabled(win, id); }
};
