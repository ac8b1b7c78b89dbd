#pragma once

#include "idef3/Qx3_Pool.h"
#include "idef3/Qx3_Project.h"
#include "model/Qx_List.h"
#include "model/Qx_Pool.h"
#include "model/Qx_Pool_Item.h"
#include "model/Qx_Ref.h"
#include "options/Options_File.h"
#include "options/UI3_User_Options.h"
#include "options/UI_Pool_Options.h"
#include "platform/ui/TDialog.h"
#include "shell/Edit_Glossary_Dialog.h"
#include "shell/Qx_Ui_Helpers.h"
#include "shell/UI_Move_PItem_Dialog.h"
#include "shell/UI_Specific_Support.h"
#include "tests/dialogs/Dialog_Test_Support.h"
#include "tests/idef3/Idef3_Fixture.h"

#include <QWidget>

#include <memory>
#include <string>
#include <vector>

// The program strategy the pool dialogs meet in these tests: generic components go to their
// editors, Move runs the generic move dialog, Print records the names it is given.
class Pool_Test_Strategy : public UI_Specific_Support {
public:
    Pool_Test_Strategy() : before_(specific_support()) { set_specific_support(this); }
    ~Pool_Test_Strategy() override { set_specific_support(before_); }
    Pool_Test_Strategy(const Pool_Test_Strategy&) = delete;
    Pool_Test_Strategy& operator=(const Pool_Test_Strategy&) = delete;

    int edit_component(Qx_Component& component, TWindow* parent) override {
        return edit_generic_component(component, parent) ? IDOK : IDCANCEL;
    }
    int edit_description(Qx_Component&, TWindow*) override { return IDCANCEL; }
    int edit_notes(Qx_Component&, TWindow*) override { return IDCANCEL; }
    int edit_sources(Qx_Component&, TWindow*) override { return IDCANCEL; }
    int print_pool_list(Qx_Project&, TWindow*, Qx_TList<Qx_Pool_Item>& items) override {
        std::vector<std::string> names;
        for (int i = 0; i < items.count(); ++i) {
            names.push_back(items.item_at(i)->name_text());
        }
        printed.push_back(names);
        return 1;
    }
    int move_pool_items(Qx_TList<Qx_Pool_Item>& items, Qx_Project& project,
                        TWindow* parent) override {
        if (items.count() == 0) {
            return IDOK;
        }
        return run_and_delete_dialog(
            std::make_unique<UI_Move_PItem_Dialog>(items, project, parent));
    }
    bool uses_double_byte_charset() const override { return false; }
    bool has_component_editors() const override { return true; }

    std::vector<std::vector<std::string>> printed;

private:
    UI_Specific_Support* before_;
};

// A scripted dialog test over an empty IDEF3 project, with the pool options at their
// defaults. The project must hold no reference once a test is over.
class Pool_Dialog_Test : public Scripted_Dialog_Test {
protected:
    void SetUp() override {
        ASSERT_NE(project, nullptr);
        user_options().pool_options() = UI_Pool_Options();
    }
    void TearDown() override {
        Scripted_Dialog_Test::TearDown();
        EXPECT_EQ(project->cached_count(), 0) << "a component is still referenced";
        user_options().pool_options() = UI_Pool_Options();
    }

    UI_Pool_Options& options() { return user_options().pool_options(); }

    // A new item of pool, held by the handle.
    static Qx_Ref<Qx_Pool_Item> add(Qx_Pool& pool, const char* name) {
        return pool.create_item(name);
    }
    static std::vector<std::string> pool_names(Qx_Pool& pool) {
        std::vector<std::string> names;
        auto items = pool.make_item_list(false, nullptr);
        for (int i = 0; i < items->count(); ++i) {
            names.push_back(items->item_at(i)->name_text());
        }
        return names;
    }

    Memory_Store* store = nullptr;
    std::unique_ptr<Qx3_Project> project = make_idef3_memory_project(store);
    Pool_Test_Strategy strategy;
};

// Keeps a picture of a dialog beside the test binary for a person to look at.
inline void save_dialog_picture(TDialog& dialog, const char* file) {
    QWidget* widget = dialog.widget();
    ASSERT_NE(widget, nullptr);
    widget->adjustSize();
    EXPECT_TRUE(widget->grab().save(file)) << file;
}
