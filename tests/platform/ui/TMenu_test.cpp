/*
 * Checks menus loaded by number and menus built item by item, judging them by return values and by
 * the text that dump() gives. An item is addressed by command id or by position counted from zero,
 * and the flag passed with each call chooses which.
 */
#include "platform/ui/TMenu.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(Menu_Test, the_element_popups_load_with_their_static_items) {
    const std::unique_ptr<TMenu> menu = TMenu::load(1054);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->GetMenuItemCount(), 14);
    TMenu* link = menu->GetSubMenu(2);
    ASSERT_NE(link, nullptr);
    // dump() gives one line per item, the id and then the text, with a bare "-" for a separator,
    // so one comparison covers order, ids and texts.
    EXPECT_EQ(link->dump(), "319 Edit &Link...\n320 Edit &Description...\n"
                            "459 Edit &Elaboration...\n-\n467 &Precedence\n"
                            "468 &Object Flow\n469 &Relational\n");
    EXPECT_EQ(menu->GetMenuItemID(2), MENU_NOT_FOUND) << "a pop-up has no command";
    EXPECT_EQ(TMenu::load(4242), nullptr);
}

TEST(Menu_Test, items_change_by_command_and_by_position) {
    TMenu popup;
    ASSERT_TRUE(popup.AppendMenu(MF_STRING, 462, "&Async. AND"));
    ASSERT_TRUE(popup.AppendMenu(MF_STRING, 466, "&XOR"));
    ASSERT_TRUE(popup.AppendMenu(MF_SEPARATOR, 0, nullptr));
    ASSERT_TRUE(popup.AppendMenu(MF_STRING, 456, "&Hide Decomp."));
    EXPECT_FALSE(popup.AppendMenu(MF_STRING, 1, "")) << "a text item needs a text";

    // The call returns the state before the change, so the same call made twice gives unchecked
    // first and checked second.
    EXPECT_EQ(popup.CheckMenuItem(466, MF_BYCOMMAND | MF_CHECKED), MF_UNCHECKED);
    EXPECT_EQ(popup.CheckMenuItem(466, MF_BYCOMMAND | MF_CHECKED), MF_CHECKED);
    EXPECT_EQ(popup.EnableMenuItem(0, MF_BYPOSITION | MF_GRAYED), MF_ENABLED);
    EXPECT_EQ(popup.GetMenuState(2, MF_BYPOSITION), MF_SEPARATOR);
    EXPECT_EQ(popup.GetMenuState(999, MF_BYCOMMAND), MENU_NOT_FOUND);
    EXPECT_EQ(popup.CheckMenuItem(999, MF_BYCOMMAND), MENU_NOT_FOUND);

    EXPECT_TRUE(popup.RemoveMenu(456, MF_BYCOMMAND));
    EXPECT_FALSE(popup.RemoveMenu(456, MF_BYCOMMAND)) << "already gone";
    // With 456 gone three items are left, and position 2 is the separator. Removing it leaves
    // positions 0 and 1, so the same call then fails.
    EXPECT_TRUE(popup.RemoveMenu(2, MF_BYPOSITION));
    EXPECT_FALSE(popup.RemoveMenu(2, MF_BYPOSITION));
    EXPECT_EQ(popup.dump(), "462 &Async. AND [grayed]\n466 &XOR [x]\n");
}

TEST(Menu_Test, a_command_is_found_inside_nested_popups) {
    const std::unique_ptr<TMenu> menu = TMenu::load(1054);
    ASSERT_NE(menu, nullptr);
    // 497 lives only in the selection pop-up (12).
    EXPECT_EQ(menu->CheckMenuItem(497, MF_BYCOMMAND | MF_CHECKED), MF_UNCHECKED);
    // The check was set through the top menu, yet the pop-up reports it: the search by command
    // reaches the nested item itself.
    EXPECT_EQ(menu->GetSubMenu(12)->GetMenuState(497, MF_BYCOMMAND), MF_CHECKED);
    EXPECT_EQ(menu->GetMenuState(12, MF_BYPOSITION), MF_POPUP);
}

} // namespace
