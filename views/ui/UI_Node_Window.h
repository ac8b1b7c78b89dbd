#pragma once

#include "model/W_TList.h"
#include "platform/ui/TClient_Area.h"
#include "shell/UI_Child_Window.h"

#include <cstdint>
#include <memory>
#include <string>

class Node_Screen_Display;
class Qx_Component;
class Qx_Indented_Node;
class Qx_Indented_Node_List;
class Qx_Project;
class UI_Nodelist_Options;

// Commands of the node windows (menu 1052, toolbar and the element pop-ups).
namespace node_cmd {
inline constexpr unsigned copy_outline = 269;
inline constexpr unsigned edit = 280;
inline constexpr unsigned remove = 281;
inline constexpr unsigned edit_element = 319;
inline constexpr unsigned edit_description = 320;
inline constexpr unsigned edit_notes = 321;
inline constexpr unsigned edit_sources = 322;
inline constexpr unsigned expand_all = 325;
inline constexpr unsigned expand_one = 326;
inline constexpr unsigned collapse_all = 327;
inline constexpr unsigned collapse_one = 328;
inline constexpr unsigned list_mode = 329;
inline constexpr unsigned vertical_tree_mode = 330;
inline constexpr unsigned horizontal_tree_mode = 331;
inline constexpr unsigned expand_all_button = 332;
inline constexpr unsigned collapse_all_button = 333;
inline constexpr unsigned expand_one_button = 334;
inline constexpr unsigned collapse_one_button = 335;
inline constexpr unsigned font_larger = 344;
inline constexpr unsigned font_smaller = 345;
inline constexpr unsigned list_mode_button = 354;
inline constexpr unsigned vertical_tree_button = 355;
inline constexpr unsigned horizontal_tree_button = 356;
inline constexpr unsigned edit_button = 357;
inline constexpr unsigned remove_button = 358;
} // namespace node_cmd

// The MDI child that shows a node list (an outline) through a screen display and lets the
// user select, expand and collapse nodes, switch between the indented list and the two trees,
// change the font size, copy the visible outline, edit the component behind a node and drag
// nodes onto others. The list, the display, the title, the context menus, duplication and
// deletion are the subclass's.
//
// The selection is a non-owning list of nodes, the node selected last at its head; a node's
// selected mark is set exactly while it is in the selection. The current node is the one
// selected node when exactly one is selected. The list holds counted references on its
// components; the window gives them back when it closes.
class UI_Node_Window : public UI_Child_Window, public TClient_Handler {
public:
    static constexpr int list_mode = 0;
    static constexpr int vertical_tree_mode = 1;
    static constexpr int horizontal_tree_mode = 2;
    static constexpr int largest_font = 48;
    static constexpr int smallest_font = 4;
    static constexpr int font_step = 2;
    static constexpr unsigned small_icon = 6037;

    UI_Node_Window(Qx_Project& project, Qx_Main_Window& main_window, bool maximised, int hold_count,
                   int mode);
    ~UI_Node_Window() override;

    bool Create() override;
    bool IdleAction(long idle_count) override;
    void closed() override;

    // --- client area messages
    void EvLButtonDown(unsigned mod_keys, gdi::Point point) override;
    void EvLButtonUp(unsigned mod_keys, gdi::Point point) override;
    void EvLButtonDblClk(unsigned mod_keys, gdi::Point point) override;
    void EvMouseMove(unsigned mod_keys, gdi::Point point) override;
    void EvRButtonDown(unsigned mod_keys, gdi::Point point) override;
    bool EvKeyDown(unsigned key, unsigned repeat, unsigned mod_keys) override;
    void EvVScroll(unsigned code, int pos) override;
    void EvHScroll(unsigned code, int pos) override;
    void Paint(gdi::Dc& dc, bool erase, const gdi::Rect& rect) override;

    // --- for the display, the subclass and tests
    void refresh_view() override;
    void select_only(Qx_Indented_Node* node);
    void update_selection_text();
    void move_selection(int rows);
    void scroll(int bar, unsigned code, int thumb);
    void collapse_node(Qx_Indented_Node& node);
    void expand_node(Qx_Indented_Node& node);
    void perform_drop(Qx_Indented_Node* target, bool copy);
    void set_mode(int mode);
    void copy_outline();

    Qx_Indented_Node* current_node() const;
    W_TList<Qx_Indented_Node>& selection() { return selection_; }
    Qx_Indented_Node_List* list() const { return list_.get(); }
    Node_Screen_Display* display() const { return display_.get(); }
    TClient_Area& client() { return client_; }
    Qx_Project& project() const { return project_; }
    UI_Nodelist_Options& nodelist_options() const;
    int mode() const { return mode_; }
    bool captured() const { return captured_; }

protected:
    virtual std::unique_ptr<Qx_Indented_Node_List> make_node_list() = 0;
    virtual std::unique_ptr<Node_Screen_Display> make_node_drawer() = 0;
    virtual void duplicate_selected() = 0;
    virtual void node_context_menu(Qx_Indented_Node& node, gdi::Point point) = 0;
    virtual void update_title() = 0;
    virtual bool delete_selected() = 0;

    QWidget* make_client(QWidget* parent_widget) override;
    void set_class_icon() override;
    // In context-help mode: leaves the mode, shows the topic and answers true.
    bool context_help(unsigned topic);
    // The component behind the current node, when that is a component node.
    Qx_Component* current_component() const;
    void invalidate(bool erase = true) { client_.Invalidate(erase); }

private:
    void register_handlers();
    void remember_current();
    void restore_current();
    void extend_selection(Qx_Indented_Node* node);
    void toggle_selection(Qx_Indented_Node* node);
    void add_to_selection(Qx_Indented_Node& node);
    void redraw(Qx_Indented_Node& node);
    void expand_all();
    void collapse_all();
    void edit_current();
    void change_font(int step);
    void let_list_go();

    Qx_Project& project_;
    W_TList<Qx_Indented_Node> selection_{false};
    std::unique_ptr<Qx_Indented_Node_List> list_;
    std::unique_ptr<Node_Screen_Display> display_;
    int mode_;
    bool captured_ = false;
    std::uint32_t saved_key_ = 0;
    std::string saved_text_;
    TClient_Area client_;
};
