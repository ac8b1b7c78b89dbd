#pragma once

#include "platform/ui/TWindow.h"

#include <map>
#include <memory>
#include <vector>

class QAction;
class QMainWindow;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class TGadgetWindow;
class TMDIChild;
class TStatusBar;
struct Res_Accel_Table;
struct Res_Menu;

// The Window menu's commands of a multiple-document frame, and how TileChildren arranges.
inline constexpr unsigned CM_CASCADECHILDREN = 24361;
inline constexpr unsigned CM_TILECHILDREN = 24362;
inline constexpr unsigned CM_TILECHILDRENHORIZ = 24363;
inline constexpr unsigned CM_CLOSECHILDREN = 24365;
inline constexpr int MDITILE_VERTICAL = 0;
inline constexpr int MDITILE_HORIZONTAL = 1;

// Where a command came from, as the notification code it arrives with: menu commands and
// toolbar buttons come as 0, accelerators as 1.
inline constexpr unsigned kCommandFromMenu = 0;
inline constexpr unsigned kCommandFromAccelerator = 1;

// The main window (a QMainWindow): a menu bar and accelerators built from resources, a status
// bar and gadget bars. A command from any source goes through EvCommand; before a pop-up
// menu opens and on idle, every command of the menu and the bars is asked of CommandEnable.
class TFrameWindow : public TWindow {
public:
    TFrameWindow(TWindow* parent, const char* title);
    ~TFrameWindow() override;

    // Replaces the menu bar with the menu of the resource; false when there is none.
    bool AssignMenu(int menu_id);
    bool assign_menu(const Res_Menu& menu);
    bool AssignAccelerators(int table_id);
    void assign_accelerators(const Res_Accel_Table& table);
    // A key that reached another window first (a modeless dialog passes its keys on): the
    // command of the assigned accelerator of that key and MK_ key state is delivered as an
    // accelerator's; false when none matches.
    bool translate_accelerator(unsigned key, unsigned mod_keys);

    // The frame takes the bars and creates them when it exists.
    TStatusBar* set_status_bar(std::unique_ptr<TStatusBar> bar);
    TStatusBar* status_bar() const { return status_bar_.get(); }
    TGadgetWindow* add_gadget_bar(std::unique_ptr<TGadgetWindow> bar);

    // A command as a source delivers it: WM_COMMAND with the source's notification code.
    void dispatch_command(unsigned id, unsigned source);
    // Runs CommandEnable for every command of the menu bar and the gadget bars.
    void update_commands();
    // The QAction of a menu command, for tests and for the code that renames items.
    QAction* menu_action(unsigned id) const;
    // One command of a pop-up added at run time.
    struct Menu_Command {
        unsigned id;
        std::string text;
    };
    // Adds a pop-up of commands in front of the menu item `before`, in whichever pop-up of
    // the current menu bar holds it (the menu stand-in's InsertMenu with a pop-up). False
    // when the menu bar has no such item.
    bool insert_popup(unsigned before, const char* text, const std::vector<Menu_Command>& items);
    // Shows a hint over the status bar; null brings the panes back.
    void SetHintText(const char* text);

    bool IdleAction(long idle_count) override;

    // The title the frame was made with (the program's name).
    const std::string& title() const { return title_; }

protected:
    QWidget* make_widget(QWidget* parent_widget) override;
    QMainWindow* main_window() const;
    void update_menu(QMenu* menu);
    // Called after a menu bar was assigned.
    virtual void menu_assigned() {}

private:
    std::string title_;
    std::multimap<unsigned, QAction*> menu_actions_;
    std::vector<QAction*> accel_actions_;
    struct Accel_Key {
        unsigned key;
        unsigned modifiers; // res_accel bits
        unsigned command;
    };
    std::vector<Accel_Key> accel_keys_;
    std::unique_ptr<TStatusBar> status_bar_;
    std::vector<std::unique_ptr<TGadgetWindow>> gadget_bars_;
};

// The MDI frame: its central widget is the MDI client. Commands go to the active child
// first and then to the frame; so do command enablers; idle passes on to the active child.
class TMDIFrame : public TFrameWindow {
public:
    TMDIFrame(const char* title);
    ~TMDIFrame() override;

    QMdiArea* GetClientWindow() const;
    // Takes the child, creates and shows it; the child is destroyed after it closes. A child
    // that does not come up maximised gets the platform's default place: the next step of a
    // cascade, in a size that leaves room for the steps. When a child closes, the one that
    // was active before it comes up.
    TMDIChild* add_child(std::unique_ptr<TMDIChild> child);
    TMDIChild* GetActiveChild() const;
    // The open children; one that has closed no longer counts while it waits for its
    // destruction (a posted message), so a window opened meanwhile never meets it.
    std::vector<TMDIChild*> children() const;

    bool EvCommand(unsigned id, unsigned notify) override;
    void CommandEnable(TCommandEnabler& enabler) override;
    bool IdleAction(long idle_count) override;
    LRESULT HandleMessage(unsigned msg, WPARAM wparam, LPARAM lparam) override;

    // Cascade and tile restore maximised children and leave minimised ones where they are;
    // every child arranged gets a usable share of the client area, the active one on top.
    void CascadeChildren();
    void TileChildren(int how = MDITILE_VERTICAL);
    // Closes every child that agrees (CanClose); true when all are gone.
    bool CloseChildren() const;
    // With on, the frame's title is its own followed by " - [" the active child's caption "]"
    // while a child is active, in whatever state the child is shown; off (the default) it is
    // its own alone.
    void name_active_child_in_title(bool on);
    void update_frame_title();

protected:
    QWidget* make_widget(QWidget* parent_widget) override;
    // Destroys every child now, asking nothing and running no closing steps: for a frame that
    // is going, before what its children show goes with it.
    void destroy_children();
    // The pop-up that holds Cascade lists the open children below its commands.
    void menu_assigned() override;

private:
    friend class TMDIChild;
    void child_closed(TMDIChild* child);
    void activated(QMdiSubWindow* sub);
    void list_windows(QMenu* menu) const;
    // The children to arrange, maximised ones restored: not minimised, from the bottom of the
    // stack to the top.
    std::vector<QMdiSubWindow*> arranged_children();
    void place_new_child(QMdiSubWindow& sub) const;
    std::vector<std::unique_ptr<TMDIChild>> children_;
    std::uint64_t active_serial_ = 0;
    bool title_names_child_ = false;
    // The active child closed maximised: the next one activated is maximised.
    bool maximise_next_ = false;
};

// An MDI child window. Its client is a widget the subclass supplies (make_client); the
// frame's client area shows it in a sub-window. Activation reaches EvMDIActivate.
class TMDIChild : public TWindow {
public:
    TMDIChild(TMDIFrame& frame, const char* title);
    ~TMDIChild() override;
    // Called by the sub-window when the user closes it; false keeps it open.
    bool close_requested();

    TMDIFrame& frame() const { return frame_; }
    bool Create() override;
    void CloseWindow(int result = IDCANCEL) override;
    bool IsZoomed() const;
    void SetCaption(const char* text);
    const std::string& caption() const { return title_; }
    virtual void EvMDIActivate(bool active);
    QMdiSubWindow* sub_window() const { return sub_; }
    // The window has closed; it is destroyed later (posted). A window lets go here of what
    // belongs to its document, which may be closed before then.
    virtual void closed() {}

protected:
    // The widget inside the child's frame; a plain widget by default.
    virtual QWidget* make_client(QWidget* parent_widget);
    QWidget* make_widget(QWidget* parent_widget) override;

private:
    friend class TMDIFrame;
    TMDIFrame& frame_;
    std::string title_;
    QMdiSubWindow* sub_ = nullptr;
    bool confirmed_ = false; // CanClose already answered yes
    bool closed_ = false;    // closed; destroyed when the frame's posted message arrives
};
