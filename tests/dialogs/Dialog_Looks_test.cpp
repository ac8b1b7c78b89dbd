// How two element dialogs look once shown: what their fields and lists show of their text,
// where their headings stand, and what space they leave empty. Each keeps a picture.
#include "dialogs/Component_Edit_Dispatch.h"
#include "dialogs/Edit_UOB_Dialog.h"
#include "dialogs/UI3_Move_PItem_Dialog.h"
#include "idef3/Qx3_Pool_Item.h"
#include "model/Qx_List.h"
#include "shell/Qx_Ui_Helpers.h"
#include "tests/shell/Pool_Test_Support.h"

#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QStyle>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

using M = UI3_Move_PItem_Dialog;

void shoot(TDialog& dialog, const char* name) {
    std::filesystem::create_directories("screenshots");
    EXPECT_TRUE(dialog.widget()->grab().save(QString("screenshots/%1.png").arg(name))) << name;
}

QRect rect_in_dialog(const TDialog& dialog, int id) {
    const gdi::Rect r = dialog.control_rect(id);
    return QRect(r.left, r.top, r.width(), r.height());
}

class Dialog_Looks : public Pool_Dialog_Test {};

// A full-length process name shows whole, and the command buttons stand beside the fields
// without running far below them.
TEST_F(Dialog_Looks, edit_process_shows_its_whole_name_and_no_blank_band) {
    const std::string name = "Receive, check and record the incoming raw stocks."; // 50
    ASSERT_EQ(name.size(), 50U);
    Qx_Ref<Qx3_UOB> process = project->create_uob(name.c_str());
    driver.script(Edit_UOB_Dialog::kResourceId, [&name](Dialog_Player& p) {
        TDialog& d = p.dialog();
        d.widget()->show();
        auto* field = qobject_cast<QLineEdit*>(d.control(112)->widget());
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->text().toStdString(), name);
        const int text_width = QFontMetrics(field->font()).horizontalAdvance(field->text());
        // The frame and the text margins take a few pixels of each side.
        constexpr int kFieldChrome = 8;
        EXPECT_LE(text_width, field->width() - kFieldChrome) << "the name is cut";

        int fields_bottom = 0;
        for (const int id : {172, 112, 113, 990}) {
            fields_bottom = std::max(fields_bottom, rect_in_dialog(d, id).bottom());
        }
        int buttons_bottom = 0;
        int button_height = 0;
        for (const int id : {328, 187, 383, 392, 1450, 159, 116, 117, 544}) {
            const QRect r = rect_in_dialog(d, id);
            buttons_bottom = std::max(buttons_bottom, r.bottom());
            button_height = std::max(button_height, r.height());
        }
        EXPECT_LT(buttons_bottom - fields_bottom, button_height)
            << "the buttons run " << buttons_bottom - fields_bottom << " px below the fields";
        shoot(d, "edit_process");
        p.click(IDCANCEL);
    });
    EXPECT_EQ(edit_process(*process, nullptr), 0) << "a cancelled edit changes nothing";
}

// The lines show whole, and the heading's "Item Name" stands over the names of the lines.
TEST_F(Dialog_Looks, move_pool_items_shows_whole_lines_under_their_heading) {
    Qx_List items(true);
    items.append(add(project->uob_pool(), "Receive customer order by telephone"));
    items.append(add(project->object_pool(), "Order form"));
    items.append(add(project->constraint_pool(), "Orders are answered within two days"));
    driver.script(M::kResourceId, [](Dialog_Player& p) {
        TDialog& d = p.dialog();
        d.widget()->show();
        auto* list = qobject_cast<QListWidget*>(d.control(M::kListId)->widget());
        ASSERT_NE(list, nullptr);
        ASSERT_EQ(list->count(), 3);
        const QFontMetrics list_metrics(list->font());
        for (int i = 0; i < list->count(); ++i) {
            const QString line = list->item(i)->text();
            const QRect shown = list->visualItemRect(list->item(i));
            EXPECT_LE(shown.left() + list_metrics.horizontalAdvance(line) + 4,
                      list->viewport()->width())
                << "cut: " << line.toStdString();
        }
        // Where the name of the first line starts, and where "Item Name" starts, both in
        // the dialog's coordinates.
        const QString first = list->item(0)->text();
        const qsizetype name_at = first.indexOf(QLatin1String("Receive"));
        ASSERT_GT(name_at, 0);
        const int text_left = list->viewport()->mapTo(d.widget(), QPoint(0, 0)).x() +
                              list->visualItemRect(list->item(0)).left() +
                              list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 1;
        const int name_x = text_left + list_metrics.horizontalAdvance(first.left(name_at));

        QLabel* heading = nullptr;
        for (auto* label : d.widget()->findChildren<QLabel*>()) {
            if (label->text() == QLatin1String("Dest Type\tItem Name")) {
                heading = label;
            }
        }
        ASSERT_NE(heading, nullptr) << "the heading keeps its text";
        // The heading drawn alone, the left edge of its second word found in the pixels.
        const QImage image = heading->grab().toImage();
        const int words_gap = QFontMetrics(heading->font()).horizontalAdvance(QLatin1String("D"));
        int ink_end = -1;
        int item_x = -1;
        for (int x = 0; x < image.width() && item_x < 0; ++x) {
            bool ink = false;
            for (int y = 0; y < image.height(); ++y) {
                ink = ink || qGray(image.pixel(x, y)) < 128;
            }
            if (ink && ink_end >= 0 && x - ink_end > 2 * words_gap) {
                item_x = x;
            }
            if (ink) {
                ink_end = x;
            }
        }
        ASSERT_GE(item_x, 0) << "no gap between the heading's two columns";
        const int heading_x = heading->mapTo(d.widget(), QPoint(item_x, 0)).x();
        // A letter's ink starts a pixel or two into its cell.
        EXPECT_LE(std::abs(heading_x - name_x), 3)
            << "Item Name at " << heading_x << ", names at " << name_x;
        shoot(d, "move_pool_items");
        p.click(IDCANCEL);
    });
    EXPECT_EQ(run_and_delete_dialog(std::make_unique<M>(items, *project, nullptr)), IDCANCEL);
}

} // namespace
