/*
 * Turns mouse, key, scroll and menu input into changes to a node list and its selection, then has
 * the display redraw what changed. Create builds the list first and the display second, so methods
 * that can run without them test for null. The selection holds bare node pointers, so refreshing
 * or collapsing goes through remember_current, which empties the selection and keeps only a key or
 * text, and restore_current, which looks the node up again. A drag runs from button down to button
 * up under mouse capture, with idle time driving the automatic scrolling. Commands are bound once,
 * in the constructor, and each menu item shares its handler with its toolbar twin.
 */
#include "views/ui/UI_Node_Window.h"

#include "model/Qx_Component.h"
#include "model/Qx_Indented_Node.h"
#include "model/Qx_Resource_Text.h"
#include "options/UI3_User_Options.h"
#include "platform/ui/Ui_Driver.h"
#include "platform/ui/Win_App.h"
#include "platform/ui/Win_Clipboard.h"
#include "resources/Res_Menu.h"
#include "resources/Res_Paths.h"
#include "shell/Qx_Main_Window.h"
#include "shell/Qx_Ui_Helpers.h"
#include "shell/UI_Specific_Support.h"
#include "shell/UI_Status_Bar.h"
#include "views/UI_Node_Drawer.h"
#include "views/ui/Node_Screen_Display.h"

#include <QIcon>
#include <QMdiSubWindow>

#include <algorithm>
#include <vector>

namespace {

constexpr unsigned kOutOfMemoryText = 836;
constexpr unsigned kMultipleItemsText = 1142;
constexpr unsigned kDropRefusedText = 1144;

// Context-help topics of the commands.
constexpr unsigned kEditHelp = 220;
constexpr unsigned kDeleteHelp = 221;
constexpr unsigned kCopyHelp = 223;
constexpr unsigned kCollapseOneHelp = 240;
constexpr unsigned kCollapseAllHelp = 241;
constexpr unsigned kExpandOneHelp = 242;
constexpr unsigned kExpandAllHelp = 243;
constexpr unsigned kModeHelp = 244;

// Accepts null so that the results of current_node and node_at can be passed straight in; null
// also comes back for a node with no component behind it.
Qx_Component* component_of(Qx_Indented_Node* node) {
    return node != nullptr ? node->component() : nullptr;
}

} // namespace

// Builds neither list nor display: both come from pure virtual functions of the subclass, which
// cannot be called while this base is under construction. Create does it later, and until then
// both pointers are null.
UI_Node_Window::UI_Node_Window(Qx_Project& project, Qx_Main_Window& main_window, bool maximised,
                               int hold_count, int mode)
    : UI_Child_Window(main_window, maximised, hold_count), project_(project), mode_(mode),
      client_(*this, *this) {
    register_handlers();
}

UI_Node_Window::~UI_Node_Window() {
    let_list_go();
}

// The order matters: the display goes while list and selection still exist, and the selection
// drops its node pointers before the list is destroyed. Both closed and the destructor call this;
// the second call finds null pointers and an empty selection and does nothing.
void UI_Node_Window::let_list_go() {
    display_.reset();
    selection_.clear();
    list_.reset();
}

void UI_Node_Window::closed() {
    let_list_go();
}

QWidget* UI_Node_Window::make_client(QWidget* parent_widget) {
    return client_.make_widget(parent_widget);
}

// Without a matching icon resource or a sub-window, the icon is left as it was.
void UI_Node_Window::set_class_icon() {
    const Res_Image* icon = find_image(Res_Image_Kind::icon, static_cast<int>(small_icon));
    if (icon != nullptr && sub_window() != nullptr) {
        sub_window()->setWindowIcon(QIcon(QString::fromStdString(res_folder() + "/" + icon->file)));
    }
}

UI_Nodelist_Options& UI_Node_Window::nodelist_options() const {
    return main_window().user_options().nodelist_options();
}

// Returns false only when the base window cannot be created. If the list or display is missing,
// the user is told and the method still returns true, because the window exists by then and has to
// be closed.
bool UI_Node_Window::Create() {
    if (!UI_Child_Window::Create()) {
        return false;
    }
    list_ = make_node_list();
    if (list_) {
        display_ = make_node_drawer();
    }
    if (!list_ || !display_) {
        ui_driver().message_box(this, res_std_string(kOutOfMemoryText),
                                res_std_string(res_caption::error), MB_ICONINFORMATION);
        // Posted, not sent, so the close is handled from the message queue after Create has
        // returned, not in the middle of it.
        PostMessage(WM_CLOSE);
    }
    return true;
}

// Keeps the view scrolling during a drag even while the mouse rests and no move messages arrive.
bool UI_Node_Window::IdleAction(long idle_count) {
    if (captured_ && display_) {
        display_->auto_scroll();
    }
    return UI_Child_Window::IdleAction(idle_count);
}

// Ignores the damaged rectangle and has the display paint the window; with no display nothing is
// drawn.
void UI_Node_Window::Paint(gdi::Dc& dc, bool /*erase*/, const gdi::Rect& /*rect*/) {
    if (display_) {
        display_->paint_window(dc);
    }
}

bool UI_Node_Window::context_help(unsigned topic) {
    if (!main_window().context_help_mode()) {
        return false;
    }
    main_window().show_command_help(topic);
    return true;
}

// Null both for an empty selection and for several selected nodes, so callers that need to tell
// these apart must look at the count.
Qx_Indented_Node* UI_Node_Window::current_node() const {
    return selection_.count() == 1 ? selection_.item_at(0) : nullptr;
}

Qx_Component* UI_Node_Window::current_component() const {
    return component_of(current_node());
}

// --- selection ------------------------------------------------------------------------------

void UI_Node_Window::redraw(Qx_Indented_Node& node) {
    if (display_) {
        display_->redraw_node(node);
    }
}

// Does not check whether the node is already selected; the caller must make sure it is not, or it
// would be listed twice. The mark is set before the redraw so that the node is painted as
// selected.
void UI_Node_Window::add_to_selection(Qx_Indented_Node& node) {
    selection_.insert_at(&node, 0);
    node.set_selected(true);
    redraw(node);
}

// Null simply empties the selection. The status text is not touched, so callers that want it to
// follow call update_selection_text afterwards.
void UI_Node_Window::select_only(Qx_Indented_Node* node) {
    // remove_at(0) gives null once the list is empty, which ends the loop. Each mark is cleared
    // before its node is redrawn. If the wanted node was selected already, it is taken out here
    // and added again below.
    while (Qx_Indented_Node* selected = selection_.remove_at(0)) {
        selected->set_selected(false);
        redraw(*selected);
    }
    if (node != nullptr) {
        add_to_selection(*node);
    }
}

// Handles a Shift click. A node that is already selected is deselected; otherwise the rows between
// it and the nearest selected node join the selection, and earlier selected nodes stay in it.
void UI_Node_Window::extend_selection(Qx_Indented_Node* node) {
    if (node == nullptr || !list_) {
        return;
    }
    if (node->is_selected()) {
        toggle_selection(node);
        return;
    }
    if (selection_.count() == 0) {
        select_only(node);
        return;
    }
    Qx_Indented_Node* anchor = list_->nearest_selected_node(node);
    if (anchor == nullptr) {
        toggle_selection(node);
        return;
    }
    // The click may be above or below the anchor. With the anchor on row 3 and the click on row 7,
    // first is 3 and last is 7; row 3 is skipped as already selected and rows 4 to 7 are added.
    // Adding runs top down, so the added row with the highest number ends at the head.
    const int first = std::min(anchor->first_row(), node->first_row());
    const int last = std::max(anchor->first_row(), node->first_row());
    for (int row = first; row <= last; ++row) {
        Qx_Indented_Node* in_range = list_->node_at_row(row);
        if (in_range != nullptr && !in_range->is_selected()) {
            add_to_selection(*in_range);
        }
    }
}

void UI_Node_Window::toggle_selection(Qx_Indented_Node* node) {
    if (node == nullptr) {
        return;
    }
    // The mark is flipped before the list is changed, and the removal below relies on that: every
    // other listed node is still marked, so the first unmarked item found is this node.
    node->set_selected(!node->is_selected());
    if (node->is_selected()) {
        selection_.insert_at(node, 0);
    } else {
        selection_.remove_first_if(
            [](const Qx_Indented_Node* item) { return !item->is_selected(); });
    }
    redraw(*node);
}

// One node shows its text, followed by the kind in parentheses if it has a component; several show
// a fixed message; none leaves the text empty, which clears the old one. The window title is
// updated as well.
void UI_Node_Window::update_selection_text() {
    std::string text;
    if (Qx_Indented_Node* current = current_node()) {
        text = current->display_text();
        if (const Qx_Component* component = component_of(current)) {
            text += " (" + component->kind_text() + ")";
        }
    } else if (selection_.count() > 1) {
        text = load_res_string(kMultipleItemsText);
    }
    if (UI_Status_Bar* bar = main_window().status_bar()) {
        bar->set_selection_text(text.c_str());
    }
    update_title();
    main_window().update_status_bar();
}

// Moves from the head of the selection, the node selected last, and leaves exactly one node
// selected. With nothing selected it goes to row 0, whatever the value of rows.
void UI_Node_Window::move_selection(int rows) {
    if (!list_ || !display_ || list_->row_count() == 0) {
        return;
    }
    int row = 0;
    if (Qx_Indented_Node* head = selection_.item_at(0)) {
        // Keeps the target inside the list: with 10 rows, the head on row 7 and a move of 5, 12
        // becomes 9. A further move down gives 9 again and returns early, leaving even a multiple
        // selection as it is.
        row = std::clamp(head->first_row() + rows, 0, list_->row_count() - 1);
        if (row == head->first_row()) {
            return;
        }
    }
    Qx_Indented_Node* node = list_->node_at_row(row);
    if (node != nullptr) {
        display_->make_visible(*node);
    }
    select_only(node);
    update_selection_text();
}

// Leaves the selection empty, so no node pointer is held while the list changes. Only a single
// selected node is remembered; a multiple selection is dropped and does not come back.
void UI_Node_Window::remember_current() {
    saved_key_ = 0;
    saved_text_.clear();
    if (Qx_Indented_Node* current = current_node()) {
        saved_key_ = current->key();
        saved_text_ = current->display_text();
        current->set_selected(false);
        selection_.clear();
        return;
    }
    select_only(nullptr);
}

// Needs a list; callers check that beforehand. A non-zero key decides alone, and the text is tried
// only for a node whose key was 0, and then only among the roots. If nothing matches, the
// selection stays empty.
void UI_Node_Window::restore_current() {
    Qx_Indented_Node* found = nullptr;
    if (saved_key_ != 0) {
        found = list_->find_by_key(saved_key_);
    } else if (!saved_text_.empty()) {
        found = list_->find_root_by_text(saved_text_);
    }
    if (found != nullptr) {
        select_only(found);
    }
}

// Does nothing once the list has been released. Node pointers obtained before this call should not
// be used after it; perform_drop, for one, looks its target up again by key.
void UI_Node_Window::refresh_view() {
    if (!list_) {
        return;
    }
    remember_current();
    {
        const Wait_Cursor wait;
        list_->refresh(true);
    }
    restore_current();
    update_selection_text();
    invalidate(true);
}

// --- expanding and collapsing ---------------------------------------------------------------

void UI_Node_Window::collapse_node(Qx_Indented_Node& node) {
    remember_current();
    list_->collapse(node);
    if (display_) {
        display_->invalidate_tree(node);
    }
    restore_current();
}

void UI_Node_Window::expand_node(Qx_Indented_Node& node) {
    list_->expand(node);
    if (display_) {
        display_->invalidate_tree(node);
    }
}

// Works from the current node; with none or several selected, the list is given null and the whole
// client area is redrawn instead of one tree.
void UI_Node_Window::expand_all() {
    Qx_Indented_Node* node = current_node();
    {
        const Wait_Cursor wait;
        list_->expand_all(node);
    }
    if (node != nullptr && display_) {
        display_->invalidate_tree(*node);
    } else {
        invalidate(true);
    }
}

void UI_Node_Window::collapse_all() {
    Qx_Indented_Node* node = current_node();
    {
        const Wait_Cursor wait;
        list_->collapse_all(node);
    }
    if (node != nullptr && display_) {
        display_->invalidate_tree(*node);
    } else {
        invalidate(true);
    }
}

// --- modes, font, clipboard -----------------------------------------------------------------

void UI_Node_Window::set_mode(int mode) {
    if (mode == mode_) {
        return;
    }
    // Set before the display is made, so that make_node_drawer can already read the new mode
    // through mode().
    mode_ = mode;
    display_.reset();
    display_ = make_node_drawer();
    // The old positions belong to the layout of the previous display, so both bars return to 0
    // before the view is set up again.
    client_.SetScrollPos(SB_HORZ, 0, true);
    client_.SetScrollPos(SB_VERT, 0, true);
    init_view();
    invalidate(true);
}

// The size is a reference into the user options, so the change is stored there and not in this
// window. Steps are cut off at the limits: 47 plus 2 gives 48, and 5 minus 2 gives 4.
void UI_Node_Window::change_font(int step) {
    std::int32_t& size = nodelist_options().font_size;
    if (step > 0 && size < largest_font) {
        size = std::min(size + step, largest_font);
    } else if (step < 0 && size > smallest_font) {
        size = std::max(size + step, smallest_font);
    }
    invalidate(true);
}

// Writes one line per visible node, indented by one tab per level, so a node on level 2 starts
// with two tabs.
void UI_Node_Window::copy_outline() {
    if (!list_) {
        return;
    }
    const std::size_t size = list_->outline_text_length();
    if (size == 0) {
        return;
    }
    // The block is as large as the outline needs; the last byte stays for the closing NUL.
    std::string block(size, '\0');
    std::size_t at = 0;
    // Drops characters that no longer fit instead of writing past the block. With a size of 6,
    // five characters are stored and index 5 keeps its zero.
    const auto put = [&block, &at, size](char c) {
        if (at + 1 < size) {
            block[at++] = c;
        }
    };
    Qx_Visible_Node_Iterator it(*list_);
    while (Qx_Indented_Node* node = it.next_item()) {
        for (int level = 0; level < node->level(); ++level) {
            put('\t');
        }
        for (const char c : node->display_text()) {
            put(c);
        }
        put('\n');
    }
    // Cuts the block just after the closing zero. Since at never exceeds size - 1, this can
    // shorten the block but not lengthen it.
    block.resize(at + 1);
    win_clipboard::empty();
    win_clipboard::set_data(CF_TEXT, std::move(block));
}

// --- editing and dropping -------------------------------------------------------------------

void UI_Node_Window::edit_current() {
    Qx_Component* component = current_component();
    UI_Specific_Support* support = specific_support();
    if (component == nullptr || support == nullptr) {
        return;
    }
    support->edit_component(*component, this);
    refresh_view();
}

// Drops the selected nodes on the target one by one; a refusal is reported and the remaining nodes
// are still tried. The target's key is read before the refresh, since its pointer may not outlive
// it, and the node found by that key is then expanded to show what arrived.
void UI_Node_Window::perform_drop(Qx_Indented_Node* target, bool copy) {
    std::uint32_t key = 0;
    {
        const Wait_Cursor wait;
        // The nodes are copied out first, so the loop does not walk selection_ while drop is at
        // work.
        std::vector<Qx_Indented_Node*> dragged;
        W_TList_Iterator<Qx_Indented_Node> it(selection_);
        while (Qx_Indented_Node* node = it.next_item()) {
            dragged.push_back(node);
        }
        for (Qx_Indented_Node* node : dragged) {
            if (node->drop(target, copy) != 0) {
                continue;
            }
            // Takes the wait cursor away while the message waits for an answer. The push after it
            // restores the balance that the end of Wait_Cursor's scope counts on.
            win_app::pop_wait_cursor();
            const std::string text =
                std::string(load_res_string(kDropRefusedText)) + "\n" + node->display_text() + ".";
            ui_driver().message_box(this, text, load_res_string(res_caption::info),
                                    MB_ICONINFORMATION);
            win_app::push_wait_cursor();
        }
        key = target != nullptr ? target->key() : 0;
    }
    // The frame refreshes the active child; a window dropped on while another is active
    // refreshes itself.
    if (frame().GetActiveChild() == this) {
        main_window().refresh_active_child();
    } else {
        refresh_view();
    }
    if (key != 0 && list_) {
        if (Qx_Indented_Node* found = list_->find_by_key(key)) {
            expand_node(*found);
        }
    }
}

// --- scrolling ------------------------------------------------------------------------------

void UI_Node_Window::scroll(int bar, unsigned code, int thumb) {
    if (!display_) {
        return;
    }
    int low = 0;
    int high = 0;
    client_.GetScrollRange(bar, low, high);
    const int position = client_.GetScrollPos(bar);
    const auto target =
        scrolled_position(code, position, display_->page_units(bar == SB_VERT), thumb, high);
    if (!target || *target == position) {
        return;
    }
    client_.SetScrollPos(bar, *target, true);
    display_->scroll_view(bar, *target - position);
}

void UI_Node_Window::EvVScroll(unsigned code, int pos) {
    scroll(SB_VERT, code, pos);
}

void UI_Node_Window::EvHScroll(unsigned code, int pos) {
    scroll(SB_HORZ, code, pos);
}

// --- mouse and keys -------------------------------------------------------------------------

void UI_Node_Window::EvLButtonDown(unsigned mod_keys, gdi::Point point) {
    if (!display_) {
        return;
    }
    Qx_Indented_Node* node = display_->node_at(point.x, point.y);
    if (node != nullptr && display_->hit_marker(*node, point.x)) {
        if (node->is_expanded()) {
            collapse_node(*node);
        } else {
            expand_node(*node);
        }
        return;
    }
    if ((mod_keys & MK_SHIFT) != 0) {
        extend_selection(node);
    } else if ((mod_keys & MK_CONTROL) != 0) {
        toggle_selection(node);
    } else if (node == nullptr || !node->is_selected()) {
        select_only(node);
        update_selection_text();
    }
    // A drag starts only from a node that is still selected after the click; a Ctrl click that has
    // just deselected it does not capture the mouse.
    if (node != nullptr && node->is_selected()) {
        client_.SetCapture();
        display_->begin_drag(point.x, point.y);
        captured_ = true;
    }
}

void UI_Node_Window::EvLButtonUp(unsigned /*mod_keys*/, gdi::Point /*point*/) {
    if (!captured_) {
        return;
    }
    // Capture and flag are cleared before end_drag, so whatever the drop sets off, such as a
    // message box, runs with the mouse free and without automatic scrolling.
    client_.ReleaseCapture();
    captured_ = false;
    if (display_) {
        display_->end_drag();
    }
    update_selection_text();
}

void UI_Node_Window::EvMouseMove(unsigned mod_keys, gdi::Point point) {
    if (captured_ && display_) {
        // The Ctrl state is passed with every move, so pressing or releasing the key during the
        // drag takes effect.
        display_->drag_to(point.x, point.y, (mod_keys & MK_CONTROL) != 0);
    }
}

void UI_Node_Window::EvLButtonDblClk(unsigned /*mod_keys*/, gdi::Point point) {
    if (!display_) {
        return;
    }
    // Edits the component under the pointer, not the one behind the current node.
    Qx_Component* component = component_of(display_->node_at(point.x, point.y));
    UI_Specific_Support* support = specific_support();
    if (component == nullptr || support == nullptr) {
        return;
    }
    support->edit_component(*component, this);
    refresh_view();
}

void UI_Node_Window::EvRButtonDown(unsigned /*mod_keys*/, gdi::Point point) {
    if (!display_) {
        return;
    }
    Qx_Indented_Node* node = display_->node_at(point.x, point.y);
    if (node == nullptr) {
        return;
    }
    // Selected before the menu opens, because the commands act on the current node; a multiple
    // selection shrinks to the clicked node.
    select_only(node);
    update_selection_text();
    node_context_menu(*node, point);
}

// Answers true for a key it has dealt with. Space counts as dealt with even when there is no
// current node, while Enter is then passed on.
bool UI_Node_Window::EvKeyDown(unsigned key, unsigned /*repeat*/, unsigned /*mod_keys*/) {
    if (!display_) {
        return false;
    }
    const bool selected = selection_.count() > 0;
    switch (key) {
    case VK_RETURN:
        if (current_node() == nullptr) {
            return false;
        }
        edit_current();
        return true;
    case VK_SPACE:
        if (Qx_Indented_Node* current = current_node()) {
            if (current->is_expanded()) {
                collapse_node(*current);
            } else if (current->has_children()) {
                expand_node(*current);
            }
        }
        return true;
    case VK_PRIOR:
        // Without a selection, Page Up and Up scroll the view. Page Down and Down call
        // move_selection in either case, which then selects the first row.
        selected ? move_selection(-display_->page_units(true)) : scroll(SB_VERT, SB_PAGEUP, 0);
        return true;
    case VK_NEXT:
        move_selection(display_->page_units(true));
        return true;
    case VK_UP:
        selected ? move_selection(-1) : scroll(SB_VERT, SB_LINEUP, 0);
        return true;
    case VK_DOWN:
        move_selection(1);
        return true;
    case VK_LEFT:
        scroll(SB_HORZ, SB_LINELEFT, 0);
        return true;
    case VK_RIGHT:
        scroll(SB_HORZ, SB_LINERIGHT, 0);
        return true;
    default:
        return false;
    }
}

// --- response table -------------------------------------------------------------------------

void UI_Node_Window::register_handlers() {
    for (const unsigned id : {node_cmd::expand_all, node_cmd::expand_all_button}) {
        on_command(id, [this] {
            if (!context_help(kExpandAllHelp) && list_) {
                expand_all();
            }
        });
    }
    for (const unsigned id : {node_cmd::expand_one, node_cmd::expand_one_button}) {
        on_command(id, [this] {
            if (context_help(kExpandOneHelp) || !list_) {
                return;
            }
            if (Qx_Indented_Node* current = current_node()) {
                expand_node(*current);
            } else {
                expand_all();
            }
        });
        on_enable(id, [this](TCommandEnabler& e) {
            Qx_Indented_Node* current = current_node();
            e.Enable(current != nullptr && !current->is_expanded() && current->has_children());
        });
    }
    for (const unsigned id : {node_cmd::collapse_all, node_cmd::collapse_all_button}) {
        on_command(id, [this] {
            if (!context_help(kCollapseAllHelp) && list_) {
                collapse_all();
            }
        });
    }
    for (const unsigned id : {node_cmd::collapse_one, node_cmd::collapse_one_button}) {
        on_command(id, [this] {
            if (context_help(kCollapseOneHelp) || !list_) {
                return;
            }
            if (Qx_Indented_Node* current = current_node()) {
                collapse_node(*current);
            } else if (command_source() == command_source::control) {
                collapse_all();
            }
        });
        on_enable(id, [this](TCommandEnabler& e) {
            Qx_Indented_Node* current = current_node();
            e.Enable(current != nullptr && current->is_expanded() && current->has_children());
        });
    }
    const struct {
        unsigned menu;
        unsigned button;
        int mode;
    } modes[] = {
        {node_cmd::list_mode, node_cmd::list_mode_button, list_mode},
        {node_cmd::vertical_tree_mode, node_cmd::vertical_tree_button, vertical_tree_mode},
        {node_cmd::horizontal_tree_mode, node_cmd::horizontal_tree_button, horizontal_tree_mode}};
    for (const auto& entry : modes) {
        for (const unsigned id : {entry.menu, entry.button}) {
            // Copied into the lambdas by value, since the modes table is local and gone when they
            // run.
            const int mode = entry.mode;
            on_command(id, [this, mode] {
                if (!context_help(kModeHelp)) {
                    set_mode(mode);
                }
            });
            on_enable(id, [this, mode](TCommandEnabler& e) {
                e.Enable(true);
                e.SetCheck(mode_ == mode);
            });
        }
    }
    on_command(node_cmd::font_larger, [this] { change_font(font_step); });
    on_command(node_cmd::font_smaller, [this] { change_font(-font_step); });
    on_enable(node_cmd::font_larger, [this](TCommandEnabler& e) {
        // Testing for inequality is enough because change_font stops exactly on the limit.
        e.Enable(nodelist_options().font_size != largest_font);
    });
    on_enable(node_cmd::font_smaller, [this](TCommandEnabler& e) {
        e.Enable(nodelist_options().font_size != smallest_font);
    });
    on_command(node_cmd::copy_outline, [this] {
        if (!context_help(kCopyHelp)) {
            copy_outline();
        }
    });
    for (const unsigned id : {node_cmd::edit, node_cmd::edit_button, node_cmd::edit_element}) {
        on_command(id, [this] {
            if (!context_help(kEditHelp)) {
                edit_current();
            }
        });
    }
    for (const unsigned id : {node_cmd::remove, node_cmd::remove_button}) {
        on_command(id, [this] {
            if (context_help(kDeleteHelp) || selection_.count() == 0) {
                return;
            }
            if (delete_selected()) {
                // With the selection emptied, remember_current has nothing to save, so the
                // refreshed view comes up with no node selected.
                select_only(nullptr);
                refresh_view();
            }
        });
    }
    for (const unsigned id :
         {node_cmd::edit, node_cmd::edit_button, node_cmd::remove, node_cmd::remove_button}) {
        // Stricter than the remove handler, which only asks for a non-empty selection: these
        // commands are enabled for exactly one selected node with a component behind it.
        on_enable(id, [this](TCommandEnabler& e) { e.Enable(current_component() != nullptr); });
    }
    using Part_Editor = int (UI_Specific_Support::*)(Qx_Component&, TWindow*);
    const struct {
        unsigned id;
        Part_Editor editor;
    } parts[] = {{node_cmd::edit_description, &UI_Specific_Support::edit_description},
                 {node_cmd::edit_notes, &UI_Specific_Support::edit_notes},
                 {node_cmd::edit_sources, &UI_Specific_Support::edit_sources}};
    for (const auto& part : parts) {
        // The member pointer is copied into the lambda because the parts table ends with this
        // method. One handler body thus serves all three editors, and none of them refreshes the
        // view here.
        on_command(part.id, [this, editor = part.editor] {
            Qx_Component* component = current_component();
            UI_Specific_Support* support = specific_support();
            if (component != nullptr && support != nullptr) {
                (void)(support->*editor)(*component, this);
            }
        });
    }
}
