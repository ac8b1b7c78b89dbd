/*
 * These tests drive two dialogs over pool items: one converts items to another type, the other
 * deletes them. A test fills a list, queues a script of clicks and expected message boxes, and
 * then runs the dialog, which plays the script. Afterwards the pools of the project are read to
 * see what really changed. Several tests make a creation or a deletion fail halfway, to fix which
 * items are converted, which stay and which message is shown. One test measures drawn pixels to
 * compare the heading with the columns below it.
 */
#include "shell/UI_Move_PItem_Dialog.h"

#include "idef3/Qx3_Pool_Item.h"
#include "model/Qx_Glossary.h"
#include "model/Qx_Property_Mixin.h"
#include "model/Qx_Property_Use.h"
#include "model/Qx_Source.h"
#include "shell/UI_Delete_Comp_Dialog.h"
#include "tests/shell/Pool_Test_Support.h"

#include <QImage>
#include <QLabel>
#include <QLayout>
#include <QListWidget>

#include <string>
#include <vector>

namespace {

using M = UI_Move_PItem_Dialog;
using Lines = std::vector<std::string>;

class Move_Dialog : public Pool_Dialog_Test {
protected:
    // The dialog is built over the caller's list and handed to the helper, which returns its
    // result code. Scripts and expected messages must be queued before this call.
    int run(const Qx_List& items) {
        return run_and_delete_dialog(std::make_unique<M>(items, *project, nullptr));
    }
};

TEST_F(Move_Dialog, lines_show_the_target_title_padded_and_the_label) {
    Qx_List items(true);
    items.append(add(project->property_pool(), "Weight"));
    auto manual = add(project->source_pool(), "Manual");
    manual->set_label("L1");
    items.append(std::move(manual));
    items.append(add(project->note_pool(), "Remark"));
    items.append(add(project->unknown_pool(), "Gap"));
    items.append(add(project->constraint_pool(), "Limit"));
    items.append(project->create_glossary()); // not a pool item: left out
    driver.script(M::kResourceId, [](Dialog_Player& p) {
        // The type title is padded so that the names line up: Property has 8 letters and 7 blanks,
        // Constraint 10 letters and 5 blanks, and both names start at column 15. A label follows
        // in brackets when the item has one.
        EXPECT_EQ(list_lines(p.dialog(), M::kListId),
                  (Lines{"Property       Weight", "Source         Manual  [L1]",
                         "Note          Remark", "Unknown        Gap", "Constraint     Limit"}));
        EXPECT_EQ(p.dialog().button(M::kUnknown)->GetCheck(), BF_CHECKED);
        for (int id : {M::kProcess, M::kObject, M::kObjectState, M::kFact}) {
            EXPECT_FALSE(p.dialog().button(id)->IsWindowEnabled()) << id;
        }
        p.click(IDCANCEL);
    });
    EXPECT_EQ(run(items), IDCANCEL);
    EXPECT_EQ(pool_names(project->note_pool()), Lines{"Remark"});
}

TEST_F(Move_Dialog, set_type_rewrites_exactly_the_selected_lines) {
    Qx_List items(true);
    for (const char* name : {"A", "B", "C", "D", "E"}) {
        items.append(add(project->source_pool(), name));
    }
    driver.script(M::kResourceId, [](Dialog_Player& p) {
        p.select(M::kListId, 0);
        p.select(M::kListId, 2, true);
        p.select(M::kListId, 3, true);
        p.click(M::kSetTypeId); // Unknown
        EXPECT_EQ(list_lines(p.dialog(), M::kListId),
                  (Lines{"Unknown        A", "Source         B", "Unknown        C",
                         "Unknown        D", "Source         E"}));
        EXPECT_TRUE(p.dialog().list_box(M::kListId)->GetSelIndexes().empty());
        p.click(IDOK);
    });
    EXPECT_EQ(run(items), IDOK);
    EXPECT_EQ(pool_names(project->source_pool()), (Lines{"B", "E"}));
    EXPECT_EQ(pool_names(project->unknown_pool()), (Lines{"A", "C", "D"}));
}

TEST_F(Move_Dialog, a_converted_source_keeps_its_information_but_not_its_users) {
    auto manual = add(project->source_pool(), "Manual");
    {
        Qx_Ref<Qx_Glossary> text = manual->description();
        text->replace_text("How to");
    }
    manual->set_creator("Ann");
    // The three users are kept alive here so that their links can be read after the conversion.
    std::vector<Qx_Ref<Qx3_UOB>> users;
    for (const char* name : {"P1", "P2", "P3"}) {
        users.push_back(project->create_uob(name));
        static_cast<void>(users.back()->add_source(static_cast<Qx_Source*>(manual.get())));
    }
    // This list gets a bare pointer; the reference in manual keeps the object readable, so
    // is_deleted() can still be asked once the item has left its pool.
    Qx_List items(false);
    items.append(manual.get());
    driver.script(M::kResourceId, [](Dialog_Player& p) {
        p.click(M::kProperty);
        p.select(M::kListId, 0);
        p.click(M::kSetTypeId);
        p.click(IDOK);
    });
    EXPECT_EQ(run(items), IDOK);
    EXPECT_TRUE(manual->is_deleted());
    EXPECT_TRUE(pool_names(project->source_pool()).empty());
    auto properties = project->property_pool().make_item_list(false, nullptr);
    ASSERT_EQ(properties->count(), 1);
    Qx_Pool_Item* property = properties->item_at(0);
    EXPECT_EQ(property->name(), "Manual");
    EXPECT_EQ(property->creator(), "Ann");
    EXPECT_FALSE(property->is_used());
    // Both sides are checked: a user loses the source, and it does not gain a use of the new
    // property in its place.
    for (const auto& user : users) {
        EXPECT_EQ(user->source_ids().used(), 0);
        EXPECT_EQ(static_cast<Qx_Property_Mixin&>(*user).use_ids().used(), 0);
    }
}

// A move dialog whose every target item is refused, as a taken name or for another cause.
class Refusing_Move_Dialog : public M {
public:
    Refusing_Move_Dialog(const Qx_List& items, Qx_Project& project, bool name_taken)
        : M(items, project, nullptr), name_taken_(name_taken) {}
    // Just the item named "Refused" gets a null target; other names go on to the real method. Null
    // is how the conversion learns that no target could be had.
    Qx_Ref<Qx_Pool_Item> find_or_create_target_item(const std::string& name, int button) override {
        return name == "Refused" ? nullptr : M::find_or_create_target_item(name, button);
    }
    // The answer is the same for each name. "First" is converted even when this says true, so it
    // decides which message follows a null target and does not block a creation.
    bool target_name_taken(const std::string&, int) const override { return name_taken_; }

private:
    bool name_taken_;
};

TEST_F(Move_Dialog, a_refused_target_stops_there_with_its_real_cause) {
    struct Case {
        bool name_taken;
        const char* message;
    };
    const Case cases[] = {
        {true, "A pool item with this name already exists."},
        {false, "Out of memory."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // Each case has a project of its own, so the items converted in the first case cannot turn
        // up in the pools of the second.
        auto fresh = make_idef3_memory_project(store);
        Qx_List items(true);
        for (const char* name : {"First", "Same", "Refused", "Last"}) {
            items.append(add(fresh->source_pool(), name));
        }
        driver.script(M::kResourceId, [](Dialog_Player& p) {
            p.click(M::kProperty);
            for (int line : {0, 2, 3}) {
                p.select(M::kListId, line, true);
            }
            p.click(M::kSetTypeId);
            p.click(IDOK);
        });
        driver.expect_message(c.message, IDOK);
        EXPECT_EQ(run_and_delete_dialog(
                      std::make_unique<Refusing_Move_Dialog>(items, *fresh, c.name_taken)),
                  IDOK);
        EXPECT_EQ(pool_names(fresh->property_pool()), Lines{"First"});
        EXPECT_EQ(pool_names(fresh->source_pool()), (Lines{"Same", "Refused", "Last"}));
        // The list still holds references, so it is emptied before the count; a count of 0 then
        // shows that the stopped conversion left no item held.
        items.clear();
        EXPECT_EQ(fresh->cached_count(), 0);
    }
}

// The old item that cannot be deleted stops the conversion with the store's own message;
// its copy goes again (no item stands twice), the items before it stay converted and the items
// after it are not converted.
TEST_F(Move_Dialog, an_old_item_that_cannot_go_stops_the_conversion_with_its_cause) {
    Qx_List items(true);
    for (const char* name : {"First", "Kept", "Last"}) {
        items.append(add(project->source_pool(), name));
    }
    // Deletion is refused for the id of "Kept" alone. The old "First" can therefore still go, and
    // so can the copy of "Kept", which has its own id.
    store->failing_deletes[items.item_at(1)->id()] = Qx_Status::disk_full;
    driver.script(M::kResourceId, [](Dialog_Player& p) {
        p.click(M::kProperty);
        for (int line : {0, 1, 2}) {
            p.select(M::kListId, line, true);
        }
        p.click(M::kSetTypeId);
        p.click(IDOK);
    });
    driver.expect_message("Disk full.", IDOK);
    EXPECT_EQ(run(items), IDOK);
    store->failing_deletes.clear();
    EXPECT_EQ(pool_names(project->property_pool()), Lines{"First"});
    EXPECT_EQ(pool_names(project->source_pool()), (Lines{"Kept", "Last"}));
}

TEST_F(Move_Dialog, picture) {
    Qx_List items(true);
    items.append(add(project->source_pool(), "Manual"));
    items.append(add(project->unknown_pool(), "Gap"));
    driver.script(M::kResourceId, [](Dialog_Player& p) {
        save_dialog_picture(p.dialog(), "UI_Move_PItem_Dialog.png");
        // Leaving with Cancel means that taking the picture converts nothing.
        p.click(IDCANCEL);
    });
    EXPECT_EQ(run(items), IDCANCEL);
}

// Where the second column of a line starts on the dialog: the ink after the widest blank gap
// of the rows given, as the user sees it drawn.
int second_column_x(QWidget& shown, const QRect& rows, const QWidget& dialog) {
    // The image begins at the top left corner of rows, so x counts from there; the return line
    // adds that corner back.
    const QImage image = shown.grab(rows).toImage();
    std::vector<bool> ink(static_cast<std::size_t>(image.width()), false);
    // A pixel column counts as ink when one of its pixels is darker than mid grey. This relies on
    // dark text over a light ground, and pale edges of smoothed letters are ignored.
    for (int x = 0; x < image.width(); ++x) {
        for (int y = 0; y < image.height(); ++y) {
            ink[static_cast<std::size_t>(x)] =
                ink[static_cast<std::size_t>(x)] || qGray(image.pixel(x, y)) < 128;
        }
    }
    int best_gap = 0;
    int start = -1;
    int last_ink = -1;
    // With ink at columns 2, 3, 4, 12 and 13 the distances are 1, 1, 8 and 1, so the result is 12.
    // The margin before the first ink is not a gap, because last_ink is still -1 there. Of equally
    // wide gaps the leftmost wins.
    for (int x = 0; x < image.width(); ++x) {
        if (!ink[static_cast<std::size_t>(x)]) {
            continue;
        }
        if (last_ink >= 0 && x - last_ink > best_gap) {
            best_gap = x - last_ink;
            start = x;
        }
        last_ink = x;
    }
    // Fewer than two ink columns give -1. mapTo() needs dialog to be an ancestor of shown.
    return start < 0 ? -1 : shown.mapTo(&dialog, rows.topLeft()).x() + start;
}

TEST_F(Move_Dialog, the_heading_stands_over_its_columns) {
    Qx_List items(true);
    items.append(add(project->source_pool(), "Manual"));
    items.append(add(project->constraint_pool(), "Limit"));
    driver.script(M::kResourceId, [](Dialog_Player& p) {
        QWidget& dialog = *p.dialog().widget();
        // The layout is settled first, since positions measured before that could still change.
        dialog.layout()->activate();
        auto* heading = qobject_cast<QLabel*>(p.dialog().control(M::kHeadingId)->widget());
        auto* list = qobject_cast<QListWidget*>(p.dialog().control(M::kListId)->widget());
        ASSERT_NE(heading, nullptr);
        ASSERT_NE(list, nullptr);
        const int heading_x = second_column_x(*heading, heading->rect(), dialog);
        for (int row = 0; row < list->count(); ++row) {
            // visualItemRect() answers in viewport coordinates, so the viewport is passed and not
            // the list widget, whose frame would shift the result.
            const int line_x =
                second_column_x(*list->viewport(), list->visualItemRect(list->item(row)), dialog);
            // This rules out -1; otherwise a heading and a line that both had no second column
            // would agree with each other. The tolerance of 2 pixels allows for letters whose ink
            // begins at slightly different distances from their origin.
            EXPECT_GT(line_x, 0) << row;
            EXPECT_NEAR(heading_x, line_x, 2) << row;
        }
        p.click(IDCANCEL);
    });
    EXPECT_EQ(run(items), IDCANCEL);
}

// --- deleting

using X = UI_Delete_Comp_Dialog;

TEST_F(Move_Dialog, delete_asks_and_drops_what_went_with_the_component) {
    Qx_List offered(true);
    auto manual = add(project->source_pool(), "Manual");
    Qx_Property_Mixin& mixin = *manual;
    offered.append(project->load_source(manual->id()));
    offered.append(add(project->note_pool(), "Remark"));
    // "Colour" is a use that belongs to "Manual", so it must leave the list together with it.
    offered.append(mixin.find_or_add_use("Colour"));
    // The test gives up its own reference, leaving the one in the list. mixin refers to the same
    // object and must not be used from here on.
    manual.reset();
    driver.script(X::kResourceId, [](Dialog_Player& p) {
        EXPECT_EQ(list_lines(p.dialog(), X::kListId), (Lines{"Manual", "Remark", "Colour"}));
        p.expect_message("Delete item?\r\rSource Manual", IDNO);
        p.click(X::kDeleteId);
        EXPECT_EQ(list_lines(p.dialog(), X::kListId).size(), 3U);
        p.expect_message("Delete item?\r\rSource Manual", IDYES);
        p.click(X::kDeleteId);
        EXPECT_EQ(list_lines(p.dialog(), X::kListId), Lines{"Remark"});
        p.expect_message("Delete item?\r\rNote Remark", IDYES);
        // A double click asks and deletes as the button does. With the last line gone the dialog
        // ends by itself with IDOK, as no click on Done follows.
        p.double_click(X::kListId, 0);
    });
    EXPECT_EQ(run_and_delete_dialog(std::make_unique<X>(offered, nullptr)), IDOK);
    // The dialog takes deleted items out of the caller's own list, not out of a copy.
    EXPECT_EQ(offered.count(), 0);
    EXPECT_TRUE(pool_names(project->source_pool()).empty());
}

TEST_F(Move_Dialog, a_refused_delete_is_shown_and_the_line_stays) {
    Qx_List offered(true);
    offered.append(add(project->note_pool(), "Remark"));
    store->failing_deletes[offered.item_at(0)->id()] = Qx_Status::disk_full;
    driver.script(X::kResourceId, [](Dialog_Player& p) {
        // Two boxes come in this order: the question, then the cause given by the store. The
        // dialog stays open afterwards, so the script has to click Done.
        p.expect_message("Delete item?\r\rNote Remark", IDYES);
        p.expect_message("Disk full.", IDOK);
        p.click(X::kDeleteId);
        EXPECT_EQ(list_lines(p.dialog(), X::kListId), Lines{"Remark"});
        p.click(X::kDoneId);
    });
    EXPECT_EQ(run_and_delete_dialog(std::make_unique<X>(offered, nullptr)), IDOK);
    store->failing_deletes.clear();
    EXPECT_EQ(pool_names(project->note_pool()), Lines{"Remark"});
}

TEST_F(Move_Dialog, delete_without_components_says_so) {
    Qx_List offered(true);
    // The script clicks nothing, so the IDCANCEL below is the dialog's own result for an empty
    // list.
    driver.script(X::kResourceId, [](Dialog_Player&) {});
    driver.expect_message("No items available.", IDOK);
    EXPECT_EQ(run_and_delete_dialog(std::make_unique<X>(offered, nullptr)), IDCANCEL);
}

} // namespace
