/*
 * Measures every entry of a list box in the list's own font and sets the widest as its horizontal
 * extent, with the dialog overload only looking the list up by id.
 */
#include "shell/Scroll_List_Horiz.h"

#include "platform/codepage/Cp1252.h"
#include "platform/ui/TControl.h"
#include "platform/ui/TDialog.h"

#include <QFontMetrics>
#include <QWidget>

#include <algorithm>

void Scroll_List_Horiz::update_horizontal_extent(TListBox* list) {
    if (list == nullptr || list->widget() == nullptr) {
        return;
    }
    const QFontMetrics metrics(list->widget()->font());
    // Starting from 0 makes an emptied list give up its old range.
    int widest = 0;
    for (int i = 0; i < list->GetCount(); ++i) {
        widest =
            std::max(widest, metrics.horizontalAdvance(cp1252::to_qstring(list->GetString(i))));
    }
    list->SetHorizontalExtent(widest);
}

void Scroll_List_Horiz::update_horizontal_extent(const TDialog& dialog, int list_id) {
    update_horizontal_extent(dialog.list_box(list_id));
}
