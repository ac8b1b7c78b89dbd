#pragma once

#include <memory>
#include <string>
#include <vector>

struct Res_Menu;

// Menu item flags and results as the window code passes them.
inline constexpr unsigned MF_STRING = 0x0;
inline constexpr unsigned MF_BYCOMMAND = 0x0;
inline constexpr unsigned MF_ENABLED = 0x0;
inline constexpr unsigned MF_UNCHECKED = 0x0;
inline constexpr unsigned MF_GRAYED = 0x1;
inline constexpr unsigned MF_DISABLED = 0x2;
inline constexpr unsigned MF_CHECKED = 0x8;
inline constexpr unsigned MF_POPUP = 0x10;
inline constexpr unsigned MF_BYPOSITION = 0x400;
inline constexpr unsigned MF_SEPARATOR = 0x800;
inline constexpr unsigned TPM_LEFTALIGN = 0x0;
inline constexpr unsigned TPM_RIGHTBUTTON = 0x2;
inline constexpr unsigned MENU_NOT_FOUND = 0xFFFFFFFFU;

// A menu the program changes while it runs: the stand-in for a loaded menu handle with its
// pop-ups. Items are found by command (the first item with that id, searching pop-ups
// depth first) or by position in this menu, as the flags say.
class TMenu {
public:
    struct Item {
        unsigned id = 0;
        std::string text;
        unsigned state = 0; // MF_CHECKED, MF_GRAYED, MF_DISABLED
        std::unique_ptr<TMenu> popup;
        bool separator() const { return popup == nullptr && text.empty() && id == 0; }
    };

    // The menu resource `id` with its pop-ups; null when the resources hold no such menu.
    static std::unique_ptr<TMenu> load(int resource_id);
    static std::unique_ptr<TMenu> from_resource(const Res_Menu& menu);

    int GetMenuItemCount() const { return static_cast<int>(items_.size()); }
    // The pop-up at a position; null when the item there is not a pop-up.
    TMenu* GetSubMenu(int position) const;
    // The command at a position; MENU_NOT_FOUND for a pop-up or a position past the end.
    unsigned GetMenuItemID(int position) const;
    // MF_STRING with a text, or MF_SEPARATOR.
    bool AppendMenu(unsigned flags, unsigned id, const char* text);
    bool RemoveMenu(unsigned item, unsigned flags);
    // The previous check state (MF_CHECKED or MF_UNCHECKED); MENU_NOT_FOUND without the item.
    unsigned CheckMenuItem(unsigned item, unsigned flags);
    // The previous enable state; MENU_NOT_FOUND without the item.
    unsigned EnableMenuItem(unsigned item, unsigned flags);
    // The item's state bits (MF_SEPARATOR for a separator); MENU_NOT_FOUND without it.
    unsigned GetMenuState(unsigned item, unsigned flags) const;

    const std::vector<Item>& items() const { return items_; }
    // One line per item, pop-ups indented by two spaces a level: "319 Edit &Process...",
    // "-" for a separator, a "[x]" or "[grayed]" after checked or grayed items. For tests
    // and logs.
    std::string dump(int indent = 0) const;

private:
    Item* find(unsigned item, unsigned flags);
    const Item* find(unsigned item, unsigned flags) const;
    // The menu that holds an item found by command, and its position there.
    bool locate(unsigned id, TMenu*& owner, std::size_t& position);

    std::vector<Item> items_;
};
