/*
 * Runs the process and object matrix window on the real frame and checks its geometry, scrolling,
 * cell toggling, pop-ups, moves between flows, clipboard copy and commands. A typical case creates
 * the processes and objects first, then opens, sizes, refreshes and paints the window, because hit
 * testing and page sizes depend on that layout. Mouse points are computed from fixed cell sizes,
 * which hold because the set-up fixes the font and label lengths. Changes are checked in the
 * window's matrix, which stands for the flow's elaborations and object uses, and not by looking at
 * pixels. Commands are sent to the window or, to test routing, to the frame.
 */
#include "dialogs/Diagram_Summary_Dialog.h"
#include "views/ui/UOB_Obj_Grid_Window.h"

#include "dialogs/Open_Diagram_Dialog.h"
#include "idef3/Qx3_Elab.h"
#include "idef3/Qx3_Object_Use.h"
#include "idef3/UOB_Object_Matrix.h"
#include "options/UI3_User_Options.h"
#include "platform/gdi/Record_Dc.h"
#include "platform/ui/TMenu.h"
#include "platform/ui/Win_Clipboard.h"
#include "shell/UI_Status_Bar.h"
#include "tests/views/ui/Window_Fixture.h"
#include "views/ui/Grid_Screen_Display.h"

#include <QByteArray>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>

#include <filesystem>
#include <string>
#include <vector>

// The matrix window on the real frame, driven through its handlers. Geometry on the recording
// context at 96 dpi with the 10-point matrix font: character height 13, text height 16, every
// character 6 wide, so the character unit is 6, labels of 18 characters 108, cells 6 + 6 = 12
// wide and rows 16 + 8 = 24 high. The first data row starts at y = 108 + 24 = 132, the first
// data column at x = 108 + 12 = 120.
namespace {

constexpr int kFirstRowY = 132;
constexpr int kFirstColumnX = 120;
constexpr int kRowHeight = 24;
constexpr int kCellWidth = 12;

// Answers the middle of a cell of the unscrolled matrix, away from the boundary lines. Row 1,
// column 0 gives x = 120 + 6 = 126 and y = 132 + 24 + 12 = 168.
gdi::Point cell_point(int row, int column) {
    return {kFirstColumnX + kCellWidth * column + kCellWidth / 2,
            kFirstRowY + kRowHeight * row + kRowHeight / 2};
}

class Matrix_Window_Test : public Window_Test {
protected:
    void SetUp() override {
        Window_Test::SetUp();
        // The system clipboard is left out unless a test turns the mirror on, so copies stay
        // inside the program.
        win_clipboard::set_system_mirror(false);
        // These three values are what the pixel constants above are worked out from. With other
        // values cell_point() would hit other cells.
        matrix_options().font_size = 10;
        matrix_options().side_label_chars = 18;
        matrix_options().top_label_chars = 18;
    }
    void TearDown() override {
        TClient_Area::set_popup_chooser(nullptr);
        // The references to the objects are released before the base class takes down what it set
        // up.
        objects.clear();
        Window_Test::TearDown();
    }

    UI3_Matrix_Options& matrix_options() { return frame->user_options().matrix_options(); }

    // The list keeps a reference, so the plain pointer returned stays valid until the tear-down.
    // The modified flag is cleared last, since setting the kind may raise it and tests read it to
    // detect their own changes.
    Qx3_Object* object(const char* name, std::int32_t kind = 6) {
        objects.push_back(project->create_object(name));
        objects.back()->set_kind(kind);
        objects.back()->set_modified_flag(false);
        return objects.back().get();
    }

    // Processes P0.. in flow "Line", objects O0..; the window opened, sized and painted.
    UOB_Obj_Grid_Window& open_matrix(int processes, int object_count) {
        // The processes are separate and not linked. They and the objects are created before the
        // window opens, so it finds them as its rows and columns on the first refresh.
        Flow_Builder& line = flow("Line");
        for (int i = 0; i < processes; ++i) {
            line.use("P" + std::to_string(i));
        }
        for (int i = 0; i < object_count; ++i) {
            object(("O" + std::to_string(i)).c_str());
        }
        return open_on(line.flow());
    }

    UOB_Obj_Grid_Window& open_on(Qx3_Process_Flow& flow) {
        EXPECT_TRUE(frame->open_matrix_window(flow));
        auto* win = dynamic_cast<UOB_Obj_Grid_Window*>(frame->GetActiveChild());
        EXPECT_NE(win, nullptr);
        // The size is set before the refresh, because the number of rows and columns on a page
        // follows from it. The paint comes last and lays out the display that mouse points are
        // tested against.
        win->client().set_client_size(client_width, client_height);
        win->refresh_view();
        paint(*win);
        return *win;
    }

    // Paints on a recording context, whose text measures are the ones the pixel constants assume.
    static void paint(UOB_Obj_Grid_Window& win) {
        gdi::Record_Dc dc;
        win.Paint(dc, true, {0, 0, client_width, client_height});
    }

    // The command ids of the pop-up the window opens at a right click; none when it opens none.
    std::vector<unsigned> popup_at(UOB_Obj_Grid_Window& win, gdi::Point point) {
        std::vector<unsigned> shown;
        bool opened = false;
        // The chooser notes what is offered and picks nothing. The window keeps the object under
        // the mouse as its target, so a test can send a command afterwards as if it had been
        // picked.
        TClient_Area::set_popup_chooser(
            [&](const std::vector<TFrameWindow::Menu_Command>& items) -> unsigned {
                opened = true;
                for (const auto& item : items) {
                    shown.push_back(item.id);
                }
                return 0;
            });
        win.EvRButtonDown(0, point);
        // The posted messages are delivered while the chooser is still set, in case the pop-up
        // opens from one of them. It is removed before the locals it refers to go out of scope.
        win_app::deliver_posted();
        TClient_Area::set_popup_chooser(nullptr);
        return opened ? shown : std::vector<unsigned>{};
    }

    std::vector<Qx_Ref<Qx3_Object>> objects;
};

// The scroll ranges end at the last index, not at the count: 3 rows give 2 and 2 columns give 1.
TEST_F(Matrix_Window_Test, opens_as_kind_55_with_its_title) {
    UOB_Obj_Grid_Window& win = open_matrix(3, 2);
    EXPECT_EQ(win.window_kind(), 55);
    EXPECT_EQ(win.component_id(), win.root_flow().id());
    EXPECT_EQ(win.caption(), "P/O Matrix:  Line");
    EXPECT_EQ(win.matrix()->rows().count(), 3);
    EXPECT_EQ(win.matrix()->columns().count(), 2);
    int low = 0;
    int high = 0;
    win.client().GetScrollRange(SB_VERT, low, high);
    EXPECT_EQ(high, 2);
    win.client().GetScrollRange(SB_HORZ, low, high);
    EXPECT_EQ(high, 1);
}

// Scrolled to row 5 and column 3: a point on the line that bounds the first data row (or
// column) is the first visible one, never row 0, which is out of view.
TEST_F(Matrix_Window_Test, cell_at_follows_the_scroll_and_the_boundary_lines) {
    UOB_Obj_Grid_Window& win = open_matrix(12, 8);
    win.client().SetScrollPos(SB_VERT, 5);
    win.client().SetScrollPos(SB_HORZ, 3);
    // The paint makes the display take over the new scroll positions before points are looked up.
    paint(win);
    struct Case {
        const char* name;
        gdi::Point point;
        int row;
        int column;
    };
    // Inside the cells the scroll position is added: x = 145 is (145 - 120) / 12 = 2 columns in,
    // so 3 + 2 = 5. Above or left of the first cell the answer is the negative distance in pixels,
    // without the scroll: y = 20 gives 20 - 132 = -112. Callers can therefore tell a header from a
    // cell by the sign.
    const Case cases[] = {
        {"first visible cell", {kFirstColumnX + 1, kFirstRowY + 1}, 5, 3},
        {"on both boundary lines", {kFirstColumnX, kFirstRowY}, 5, 3},
        {"second row, third column",
         {kFirstColumnX + 2 * kCellWidth + 1, kFirstRowY + kRowHeight},
         6,
         5},
        {"marker row", {kFirstColumnX + 1, kFirstRowY - 1}, -1, 3},
        {"header band", {kFirstColumnX + 1, 20}, 20 - kFirstRowY, 3},
        {"label column", {10, kFirstRowY + 1}, 5, 10 - kFirstColumnX},
    };
    for (const Case& c : cases) {
        // Both start at 99, a value no case expects, so an output that is not written would be
        // noticed.
        int row = 99;
        int column = 99;
        win.display()->cell_at(c.point, row, column);
        EXPECT_EQ(row, c.row) << c.name;
        EXPECT_EQ(column, c.column) << c.name;
    }
}

TEST_F(Matrix_Window_Test, redraw_row_draws_that_row_only) {
    UOB_Obj_Grid_Window& win = open_matrix(4, 3);
    win.toggle_cell(2, 1);
    // A fresh context holds nothing from earlier paints, so its records come from the one redraw.
    gdi::Record_Dc dc;
    win.display()->redraw_row(dc, 2);
    // Row 2 begins at 132 + 2 * 24 = 180.
    const int top = kFirstRowY + 2 * kRowHeight;
    std::vector<std::string> texts;
    for (const gdi::Dc_Record& rec : dc.metafile().records()) {
        if (rec.op == gdi::Dc_Op::draw_text || rec.op == gdi::Dc_Op::text_out) {
            texts.push_back(rec.text);
        }
        // For these records v[1] and v[3] are the upper and lower edge. They have to lie between
        // 180 and 180 + 24 + 12 = 216, which leaves half a row of room below.
        if (rec.op == gdi::Dc_Op::rectangle || rec.op == gdi::Dc_Op::draw_text) {
            EXPECT_GT(rec.v[1], top - 1) << rec.text;
            EXPECT_LE(rec.v[3], top + kRowHeight + kRowHeight / 2) << rec.text;
        }
        EXPECT_NE(rec.op, gdi::Dc_Op::line_to) << "no grid lines";
    }
    // Of the three columns one is set, so a single X is drawn and the two empty cells add no text.
    EXPECT_EQ(texts, (std::vector<std::string>{"P2", "-", "X"}));
}

TEST_F(Matrix_Window_Test, keys_scroll_by_rows_columns_and_pages) {
    UOB_Obj_Grid_Window& win = open_matrix(40, 70);
    // 600 high: (600 - 132) / 24 = 19 rows a page; 800 wide: (800 - 120) / 12 = 56 columns.
    struct Case {
        unsigned key;
        int row;
        int column;
    };
    // The cases build on each other, each starting where the one before stopped. Paging down goes
    // 0, 19, 38 and then stops at 39, the last of 40 rows, and paging up from there gives 20. End
    // moves a page to the right, from 1 to 57 and then to the limit of 69, and Home moves a page
    // back, 69 - 56 = 13.
    const Case cases[] = {
        {VK_DOWN, 1, 0},  {VK_DOWN, 2, 0},  {VK_UP, 1, 0},     {VK_UP, 0, 0},     {VK_UP, 0, 0},
        {VK_NEXT, 19, 0}, {VK_NEXT, 38, 0}, {VK_NEXT, 39, 0},  {VK_PRIOR, 20, 0}, {VK_RIGHT, 20, 1},
        {VK_END, 20, 57}, {VK_END, 20, 69}, {VK_HOME, 20, 13}, {VK_LEFT, 20, 12},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(win.EvKeyDown(c.key, 1, 0));
        paint(win);
        EXPECT_EQ(win.client().GetScrollPos(SB_VERT), c.row) << c.key;
        EXPECT_EQ(win.client().GetScrollPos(SB_HORZ), c.column) << c.key;
    }
    // A key the window has no use for is reported as not handled.
    EXPECT_FALSE(win.EvKeyDown('A', 1, 0));
    // The thumb moves the view only when released.
    win.EvVScroll(SB_THUMBTRACK, 3);
    EXPECT_EQ(win.client().GetScrollPos(SB_VERT), 20);
    win.EvVScroll(SB_THUMBPOSITION, 3);
    EXPECT_EQ(win.client().GetScrollPos(SB_VERT), 3);
}

TEST_F(Matrix_Window_Test, font_steps_stop_at_4_and_48) {
    UOB_Obj_Grid_Window& win = open_matrix(1, 1);
    struct Case {
        int from;
        unsigned command;
        int to;
    };
    // A step is 2 points and is cut off at the limit: 47 + 2 = 49 becomes 48, and 5 - 2 = 3
    // becomes 4. At a limit the command changes nothing.
    const Case cases[] = {{10, 344, 12}, {46, 344, 48}, {47, 344, 48}, {48, 344, 48},
                          {10, 345, 8},  {6, 345, 4},   {5, 345, 4},   {4, 345, 4}};
    for (const Case& c : cases) {
        matrix_options().font_size = c.from;
        win.EvCommand(c.command, 0);
        EXPECT_EQ(matrix_options().font_size, c.to) << c.from << " " << c.command;
    }
    struct Enabled {
        int size;
        bool larger;
        bool smaller;
    };
    // The enabling follows the same limits: no larger font at 48 and no smaller one at 4.
    for (const Enabled& e :
         {Enabled{4, true, false}, Enabled{10, true, true}, Enabled{48, false, true}}) {
        matrix_options().font_size = e.size;
        TCommandEnabler larger(344);
        TCommandEnabler smaller(345);
        win.CommandEnable(larger);
        win.CommandEnable(smaller);
        EXPECT_EQ(larger.enabled(), e.larger) << e.size;
        EXPECT_EQ(smaller.enabled(), e.smaller) << e.size;
    }
}

TEST_F(Matrix_Window_Test, a_click_toggles_a_cell_twice) {
    UOB_Obj_Grid_Window& win = open_matrix(2, 2);
    UOB_Object_Matrix& matrix = *win.matrix();
    win.EvLButtonDown(0, cell_point(1, 0));
    // Row 1 must have an elaboration of its own after the first click, because the object use that
    // marks the cell is kept there.
    ASSERT_TRUE(matrix.row_has_own_elaboration(1));
    Qx3_Elab& elaboration = *matrix.row_elaboration(1);
    EXPECT_TRUE(matrix.is_cell_set(1, 0));
    EXPECT_FALSE(matrix.is_cell_set(0, 0));
    Qx3_Object_Use* first = matrix.cell_object_use(1, 0);
    ASSERT_NE(first, nullptr);
    // The id is copied now, because the next click removes this object use.
    const std::uint32_t first_id = first->id();
    win.EvLButtonDown(0, cell_point(1, 0));
    EXPECT_FALSE(matrix.is_cell_set(1, 0));
    EXPECT_EQ(elaboration.object_uses()->count(), 0);
    win.EvLButtonDown(0, cell_point(1, 0));
    ASSERT_TRUE(matrix.is_cell_set(1, 0));
    ASSERT_NE(matrix.cell_object_use(1, 0), nullptr);
    // Setting the cell again makes a new object use and does not bring back the removed one, so
    // the id differs.
    EXPECT_NE(matrix.cell_object_use(1, 0)->id(), first_id);
    EXPECT_EQ(elaboration.object_uses()->count(), 1);
    // Below the last row and right of the last column nothing happens.
    win.EvLButtonDown(0, cell_point(5, 0));
    win.EvLButtonDown(0, cell_point(0, 7));
    // Both clicks shared a valid index 0 in one direction, so a hit wrongly pulled back into the
    // matrix could have set this cell.
    EXPECT_FALSE(matrix.is_cell_set(0, 0));
}

TEST_F(Matrix_Window_Test, right_clicks_open_the_pop_up_of_what_is_under_them) {
    UOB_Obj_Grid_Window& win = open_matrix(2, 2);
    // One cell is set beforehand, since a cell has a pop-up only when it holds an object use.
    win.toggle_cell(0, 1);
    EXPECT_TRUE(popup_at(win, cell_point(1, 1)).empty()) << "an empty cell";
    EXPECT_EQ(popup_at(win, cell_point(0, 1)), (std::vector<unsigned>{319, 461}));
    EXPECT_EQ(win.menu_target(), win.matrix()->cell_object_use(0, 1));
    // x = 20 is within the 108 pixels of the row labels, so this click is on the label of row 1.
    const std::vector<unsigned> row_menu = popup_at(win, {20, cell_point(1, 0).y});
    EXPECT_EQ(row_menu, (std::vector<unsigned>{319, 320, 459, 321, 323, 460, 461}));
    // y = 60 is in the band of column labels above the first row, so this click is on the label of
    // column 0.
    const std::vector<unsigned> column_menu = popup_at(win, {cell_point(0, 0).x, 60});
    EXPECT_EQ(column_menu.size(), 12U);
    // Column 5 lies at x = 120 + 60 + 6 = 186, to the right of both columns, where no object is
    // named.
    EXPECT_TRUE(popup_at(win, {cell_point(0, 5).x, 60}).empty()) << "past the last column";
}

TEST_F(Matrix_Window_Test, the_kind_pop_up_checks_and_sets_the_object_kind) {
    UOB_Obj_Grid_Window& win = open_matrix(1, 1);
    Qx3_Object& o = *objects.back();
    // The kind is set before the right click, because the check marks are read from the pop-up as
    // it was opened. The flag is cleared so that a later change can be seen.
    o.set_kind(UOB_Object_Matrix::queue_kind);
    o.set_modified_flag(false);
    popup_at(win, {cell_point(0, 0).x, 60});
    const TMenu* kinds = win.popups()->GetSubMenu(UOB_Obj_Grid_Window::object_popup);
    ASSERT_NE(kinds, nullptr);
    EXPECT_EQ(kinds->GetMenuState(480, MF_BYCOMMAND) & MF_CHECKED, MF_CHECKED);
    EXPECT_EQ(kinds->GetMenuState(478, MF_BYCOMMAND) & MF_CHECKED, 0U);
    // The same kind again: nothing changes and nothing is marked.
    win.EvCommand(480, 0);
    EXPECT_FALSE(o.is_modified());
    // A kind command uses up the target even when the kind was already the same, so the next
    // command finds none.
    EXPECT_EQ(win.menu_target(), nullptr);
    // Without a target the command does nothing.
    win.EvCommand(481, 0);
    EXPECT_EQ(o.object_kind(), UOB_Object_Matrix::queue_kind);
    // A new right click names the target again, and now the command takes effect on the object and
    // in the column's summary.
    popup_at(win, {cell_point(0, 0).x, 60});
    win.EvCommand(481, 0);
    EXPECT_EQ(o.object_kind(), UOB_Object_Matrix::resource_kind);
    EXPECT_TRUE(o.is_modified());
    EXPECT_EQ(win.matrix()->column_summary(0), "S");
}

TEST_F(Matrix_Window_Test, deleting_the_root_flow_closes_the_window) {
    UOB_Obj_Grid_Window& win = open_matrix(1, 1);
    const std::uint32_t root = win.root_flow().id();
    // The message carries the id of what was deleted. One for another id must leave the window
    // open.
    win.SendMessage(frame_msg::component_deleted, 0, static_cast<LPARAM>(root) + 1000);
    win_app::deliver_posted();
    ASSERT_NE(frame->find_open_window(55, root), nullptr);
    win.SendMessage(frame_msg::component_deleted, 0, static_cast<LPARAM>(root));
    // The window is looked for after posted messages are delivered, so a close that is carried out
    // later counts too.
    win_app::deliver_posted();
    EXPECT_EQ(frame->find_open_window(55, root), nullptr);
}

// A decomposition left empty is deleted by Parent and kept by Root; one deleted elsewhere is
// left by the next refresh without being deleted again.
TEST_F(Matrix_Window_Test, decompositions_down_and_back_up) {
    Flow_Builder& line = flow("Line");
    // One process is used for the three cases in turn, so each case must end with the root shown
    // and without a decomposition left under the process.
    Qx3_Linkable& use = line.use("Cut");
    struct Case {
        const char* name;
        unsigned leave_with;
        bool delete_elsewhere;
        bool deleted;
    };
    const Case cases[] = {{"parent deletes an empty one", 382, false, true},
                          {"root keeps it", 383, false, false},
                          {"deleted elsewhere", 0, true, true}};
    UOB_Obj_Grid_Window& win = open_on(line.flow());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Qx_Ref<Qx3_Process_Flow> sub = project->create_process_flow("Sub");
        // The new flow hangs under the process but is left empty, which is the state in which
        // Parent deletes it.
        sub->set_parent_uob_use(dynamic_cast<Qx3_Uob_Use*>(&use));
        const std::uint32_t sub_id = sub->id();
        // The window learns of the new decomposition from this refresh, before the command that
        // opens it is asked about.
        win.refresh_view();
        TCommandEnabler open_enabler(379);
        win.CommandEnable(open_enabler);
        EXPECT_TRUE(open_enabler.enabled());
        win.EvCommand(379, 0);
        ASSERT_EQ(win.shown_flow()->id(), sub_id);
        EXPECT_EQ(win.component_id(), sub_id);
        EXPECT_EQ(win.caption(), "P/O Matrix:  Sub");
        if (c.delete_elsewhere) {
            ASSERT_EQ(project->delete_component(sub.get()), Qx_Status::no_error);
            // The window still shows the deleted flow at this point, and the refresh takes it back
            // to the root.
            win.refresh_view();
        } else {
            win.EvCommand(c.leave_with, 0);
        }
        EXPECT_TRUE(win.shows_root());
        // The reference in `sub` keeps the object alive after deletion, so its state can still be
        // read.
        EXPECT_EQ(sub->is_deleted(), c.deleted);
        // A decomposition that was kept is deleted here, so the next case can give the process a
        // new one.
        if (!c.deleted) {
            ASSERT_EQ(project->delete_component(sub.get()), Qx_Status::no_error);
        }
    }
}

TEST_F(Matrix_Window_Test, quick_adds_take_default_names) {
    UOB_Obj_Grid_Window& win = open_matrix(1, 2);
    // With detailing quick and no prompt for a name the two commands finish without a dialog,
    // which is why no script is queued.
    frame->user_options().quick_detailing = true;
    frame->user_options().prompt_for_name = false;
    win.EvCommand(516, kCommandFromAccelerator);
    win.EvCommand(520, kCommandFromAccelerator);
    EXPECT_EQ(win.matrix()->rows().count(), 2);
    ASSERT_EQ(win.matrix()->columns().count(), 3);
    // Two objects exist already, so the third column takes the number 3 in its name.
    EXPECT_EQ(win.matrix()->column_label(2), "Object 3");
    int low = 0;
    int high = 0;
    win.client().GetScrollRange(SB_HORZ, low, high);
    // The horizontal range has grown with the new column: three columns end at index 2.
    EXPECT_EQ(high, 2);
}

TEST_F(Matrix_Window_Test, copy_puts_a_bitmap_on_the_clipboard) {
    UOB_Obj_Grid_Window& win = open_matrix(2, 2);
    // Emptied first, so that the bitmap found below comes from this command.
    win_clipboard::empty();
    win.EvCommand(269, 0);
    std::string bytes;
    ASSERT_TRUE(win_clipboard::get_data(CF_BITMAP, bytes));
    // A bitmap file begins with the letters BM, so the data is a complete file image and not bare
    // pixels.
    EXPECT_EQ(bytes.substr(0, 2), "BM");
    // Mirrored, other programs see the picture (the offscreen platform's clipboard is the
    // process's own).
    win_clipboard::set_system_mirror(true);
    // Cleared so that the picture read back is the one the second copy put there.
    QGuiApplication::clipboard()->clear();
    win.EvCommand(269, 0);
    // The mirror is switched off before the checks, so a failing one does not leave it on.
    win_clipboard::set_system_mirror(false);
    const QImage image = QGuiApplication::clipboard()->image();
    EXPECT_FALSE(image.isNull());
    // The bytes from the first copy are decoded and compared with the mirrored picture by size,
    // not pixel by pixel.
    EXPECT_EQ(
        QImage::fromData(QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())), "BMP")
            .size(),
        image.size());
}

TEST_F(Matrix_Window_Test, the_frame_opens_one_matrix_window_per_flow) {
    Flow_Builder& line = flow("Line");
    // The second call must find the window that the first one opened for this flow.
    frame->show_diagram_window(55, line.flow().id(), 0);
    frame->show_diagram_window(55, line.flow().id(), 0);
    int windows = 0;
    for (TMDIChild* child : frame->children()) {
        windows += dynamic_cast<UOB_Obj_Grid_Window*>(child) != nullptr ? 1 : 0;
    }
    EXPECT_EQ(windows, 1);
    // Diagram Summary edits the shown flow.
    TMDIChild* matrix = frame->children().front();
    TCommandEnabler summary(384);
    matrix->CommandEnable(summary);
    EXPECT_TRUE(summary.enabled());
    // The dialog gets a new name and OK, and the flow itself must carry the name afterwards.
    driver.script(Diagram_Summary_Dialog::kResourceId, [](Dialog_Player& p) {
        p.type(Diagram_Summary_Dialog::kNameId, "Assembly Line");
        p.click(IDOK);
    });
    matrix->EvCommand(384, kCommandFromMenu);
    EXPECT_EQ(line.flow().name(), "Assembly Line");
}

// Process->Object Matrix asks for a scenario: its matrix window comes to the front when one
// is open, a new one opens when asked; the scenario window's toolbar button opens the matrix of
// its root flow.
TEST_F(Matrix_Window_Test, the_matrix_command_and_the_scenario_button_open_matrix_windows) {
    using D = Open_Diagram_Dialog;
    Flow_Builder& first = flow("First");
    first.chain("A B");
    Flow_Builder& second = flow("Second");
    second.chain("C");
    // Looks through the frame's windows anew on each call, so a count always belongs to the moment
    // it is taken.
    const auto matrix_windows = [this] {
        std::vector<UOB_Obj_Grid_Window*> found;
        for (TMDIChild* child : frame->children()) {
            if (auto* win = dynamic_cast<UOB_Obj_Grid_Window*>(child)) {
                found.push_back(win);
            }
        }
        return found;
    };
    const auto choose = [this](int line, bool new_window) {
        driver.script(D::kDiagramsId, [line, new_window](Dialog_Player& p) {
            p.select(D::kListId, line);
            if (new_window) {
                p.click(D::kNewWindowId);
            }
            p.click(IDOK);
        });
    };
    choose(1, false);
    frame->dispatch_command(376, kCommandFromMenu);
    win_app::deliver_posted();
    ASSERT_EQ(matrix_windows().size(), 1U);
    EXPECT_EQ(matrix_windows()[0]->component_id(), second.flow().id());
    choose(1, false);
    frame->dispatch_command(376, kCommandFromMenu);
    win_app::deliver_posted();
    EXPECT_EQ(matrix_windows().size(), 1U) << "the open window comes to the front";
    choose(1, true);
    frame->dispatch_command(376, kCommandFromMenu);
    win_app::deliver_posted();
    EXPECT_EQ(matrix_windows().size(), 2U) << "a new window when asked for";
    // Opens a scenario window on First, which has no matrix window yet, so the button has to open
    // a third one.
    Scenario_Win& scenario = open(first.flow());
    scenario.EvCommand(529, kCommandFromMenu);
    win_app::deliver_posted();
    ASSERT_EQ(matrix_windows().size(), 3U);
    // The new window must also be the active one and show the scenario's root flow.
    EXPECT_EQ(dynamic_cast<UOB_Obj_Grid_Window*>(frame->GetActiveChild())->component_id(),
              first.flow().id());
}

// The cost analysis and its reports run on the shown flow from the Analysis menu; F1 shows
// their topics. The status bar's view pane names the shown flow.
TEST_F(Matrix_Window_Test, the_cost_commands_run_on_the_shown_flow) {
    UOB_Obj_Grid_Window& win = open_matrix(2, 0);
    // Several rounds, so that work posted while messages are being delivered is also done before
    // the status bar is read.
    for (int i = 0; i < 5; ++i) {
        win_app::deliver_posted();
    }
    ASSERT_NE(frame->status_bar(), nullptr);
    EXPECT_EQ(frame->status_bar()->view_text(), "P/O Matrix: Line");
    struct Row {
        unsigned command;
        int dialog;
        int button;
        const char* topic;
    };
    const Row rows[] = {
        {matrix_cmd::analysis, 604, IDCANCEL, "1148.html"},
        {matrix_cmd::analysis_reports, 605, 123, "1150.html"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.command);
        TCommandEnabler enabler(row.command);
        // The frame is asked instead of the window, so this also covers the way from the menu to
        // the active matrix window.
        frame->CommandEnable(enabler);
        EXPECT_TRUE(enabler.enabled());
        int seen = 0;
        driver.script(row.dialog, [&seen, &row](Dialog_Player& p) {
            ++seen;
            p.click(row.button);
        });
        frame->dispatch_command(row.command, kCommandFromMenu);
        EXPECT_EQ(seen, 1);
        opened_pages.clear();
        // In help mode the same command opens its page, and the mode ends by itself afterwards.
        frame->set_context_help_mode(true);
        frame->dispatch_command(row.command, kCommandFromMenu);
        EXPECT_FALSE(frame->context_help_mode());
        ASSERT_EQ(opened_pages.size(), 1U);
        EXPECT_EQ(std::filesystem::path(opened_pages[0]).filename(), row.topic);
    }
    // Neither the dialogs nor the help has moved the window away from its root flow.
    EXPECT_EQ(win.shown_flow(), &win.root_flow());
}

} // namespace
