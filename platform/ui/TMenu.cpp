/*
 * Keeps a menu as a tree: each TMenu owns its items, and an item that opens a pop-up owns the
 * TMenu below it. from_resource builds the tree from a flat list of lines with levels. Later calls
 * reach an item through find, which either indexes this menu alone or lets locate search the whole
 * tree by command, and then they read or change its state bits.
 */
#include "platform/ui/TMenu.h"

#include "resources/Res_Menu.h"

std::unique_ptr<TMenu> TMenu::load(int resource_id) {
    const Res_Menu* menu = find_menu(resource_id);
    return menu == nullptr ? nullptr : from_resource(*menu);
}

// The list is in display order, and a line belongs to the latest pop-up one level above it. With
// lines at levels 0 (pop-up), 1 (command), 0 (pop-up), `open` grows to two entries, stays at two,
// then is cut to one before the second pop-up is added. A negative level counts as 0.
std::unique_ptr<TMenu> TMenu::from_resource(const Res_Menu& menu) {
    auto root = std::make_unique<TMenu>();
    std::vector<TMenu*> open{root.get()}; // open[level] takes items of that level
    for (const Res_Menu_Item& line : menu.items) {
        const auto level = static_cast<std::size_t>(line.level < 0 ? 0 : line.level);
        if (level >= open.size()) {
            continue; // an item without a pop-up above it
        }
        // The test above makes this a cut only, never a growth with null entries; it closes the
        // pop-ups deeper than this line.
        open.resize(level + 1);
        TMenu& owner = *open[level];
        Item item;
        if (line.text != nullptr) {
            item.text = line.text;
            item.id = line.command;
        }
        // A text with command 0 marks a pop-up; a null text leaves the item at its defaults, which
        // is a separator.
        if (line.text != nullptr && line.command == 0) {
            item.popup = std::make_unique<TMenu>();
            // The pointer outlives the move of the item below, since moving a unique_ptr leaves
            // the TMenu where it is.
            open.push_back(item.popup.get());
        }
        owner.items_.push_back(std::move(item));
    }
    return root;
}

TMenu* TMenu::GetSubMenu(int position) const {
    if (position < 0 || position >= GetMenuItemCount()) {
        return nullptr;
    }
    return items_[static_cast<std::size_t>(position)].popup.get();
}

// A separator inside the range gives its id, 0, and not MENU_NOT_FOUND.
unsigned TMenu::GetMenuItemID(int position) const {
    if (position < 0 || position >= GetMenuItemCount()) {
        return MENU_NOT_FOUND;
    }
    const Item& item = items_[static_cast<std::size_t>(position)];
    return item.popup != nullptr ? MENU_NOT_FOUND : item.id;
}

bool TMenu::AppendMenu(unsigned flags, unsigned id, const char* text) {
    Item item;
    if ((flags & MF_SEPARATOR) == 0) {
        // An empty text is refused because, with id 0, the item would pass for a separator.
        if (text == nullptr || *text == '\0') {
            return false;
        }
        item.id = id;
        item.text = text;
        // Only the state bits are kept, so other flags never reach what GetMenuState returns.
        item.state = flags & (MF_CHECKED | MF_GRAYED | MF_DISABLED);
    }
    items_.push_back(std::move(item));
    return true;
}

// Sets owner to the menu that directly holds the item, which may lie several levels down; both
// outputs are untouched on false. A pop-up is searched but never matched itself, so it can be
// reached only by position.
bool TMenu::locate(unsigned id, TMenu*& owner, std::size_t& position) {
    for (std::size_t i = 0; i < items_.size(); ++i) {
        Item& item = items_[i];
        if (item.popup != nullptr) {
            if (item.popup->locate(id, owner, position)) {
                return true;
            }
            continue;
        }
        if (!item.separator() && item.id == id) {
            owner = this;
            position = i;
            return true;
        }
    }
    return false;
}

// The pointer goes into items_, so it is good only until that menu gains or loses an item.
TMenu::Item* TMenu::find(unsigned item, unsigned flags) {
    if ((flags & MF_BYPOSITION) != 0) {
        return item < items_.size() ? &items_[item] : nullptr;
    }
    TMenu* owner = nullptr;
    std::size_t position = 0;
    return locate(item, owner, position) ? &owner->items_[position] : nullptr;
}

const TMenu::Item* TMenu::find(unsigned item, unsigned flags) const {
    return const_cast<TMenu*>(this)->find(item, flags);
}

bool TMenu::RemoveMenu(unsigned item, unsigned flags) {
    if ((flags & MF_BYPOSITION) != 0) {
        if (item >= items_.size()) {
            return false;
        }
        // Erasing a pop-up's item destroys its whole submenu, so pointers got from GetSubMenu for
        // it must not be used afterwards.
        items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(item));
        return true;
    }
    TMenu* owner = nullptr;
    std::size_t position = 0;
    if (!locate(item, owner, position)) {
        return false;
    }
    owner->items_.erase(owner->items_.begin() + static_cast<std::ptrdiff_t>(position));
    return true;
}

unsigned TMenu::CheckMenuItem(unsigned item, unsigned flags) {
    Item* found = find(item, flags);
    if (found == nullptr) {
        return MENU_NOT_FOUND;
    }
    const unsigned before = found->state & MF_CHECKED;
    // Replaces the check bit alone: state 0x9 with flags 0 returns 0x8 and leaves 0x1, still
    // grayed.
    found->state = (found->state & ~MF_CHECKED) | (flags & MF_CHECKED);
    return before;
}

unsigned TMenu::EnableMenuItem(unsigned item, unsigned flags) {
    Item* found = find(item, flags);
    if (found == nullptr) {
        return MENU_NOT_FOUND;
    }
    const unsigned mask = MF_GRAYED | MF_DISABLED;
    const unsigned before = found->state & mask;
    // Both bits are replaced together, so MF_ENABLED, being 0, clears them: state 0xA with
    // MF_GRAYED returns 0x2 and leaves 0x9.
    found->state = (found->state & ~mask) | (flags & mask);
    return before;
}

// MENU_NOT_FOUND has every bit set, so compare with it before testing single flags.
unsigned TMenu::GetMenuState(unsigned item, unsigned flags) const {
    const Item* found = find(item, flags);
    if (found == nullptr) {
        return MENU_NOT_FOUND;
    }
    if (found->separator()) {
        return MF_SEPARATOR;
    }
    return found->state | (found->popup != nullptr ? MF_POPUP : 0U);
}

std::string TMenu::dump(int indent) const {
    std::string out;
    for (const Item& item : items_) {
        out.append(static_cast<std::size_t>(indent) * 2, ' ');
        if (item.separator()) {
            out += "-\n";
            continue;
        }
        if (item.popup == nullptr) {
            out += std::to_string(item.id) + ' ';
        }
        out += item.text;
        if ((item.state & MF_CHECKED) != 0) {
            out += " [x]";
        }
        if ((item.state & (MF_GRAYED | MF_DISABLED)) != 0) {
            out += " [grayed]";
        }
        out += '\n';
        // The pop-up's lines follow its own finished line, one indent deeper; a pop-up shows no
        // number, as it has no command.
        if (item.popup != nullptr) {
            out += item.popup->dump(indent + 1);
        }
    }
    return out;
}
