#pragma once

class TDialog;
class TListBox;

// Keeps the horizontal scroll range of a dialog's list boxes at their widest entry, in the
// list's own font, so that names longer than the list can be scrolled into view. Dialogs that
// list names derive from it beside TDialog and call it after every change of a list.
class Scroll_List_Horiz {
public:
    static void update_horizontal_extent(TListBox* list);
    static void update_horizontal_extent(const TDialog& dialog, int list_id);
};
