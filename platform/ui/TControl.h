#pragma once

#include "platform/ui/TWindow.h"
#include "resources/Res_Dialog_Template.h"

#include <functional>
#include <string>
#include <vector>

class QButtonGroup;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPainter;
class QPlainTextEdit;
class QRect;
class TDialog;

// A control of a dialog, made from its template line and reached by id. A control tells
// its dialog what the user did as a command (control id, notification); a change the
// program makes itself sends no notice, except EN_CHANGE, which an edit sends for every
// change of its text.
class TControl : public TWindow {
public:
    TControl(TDialog* dialog, const Res_Control& res);
    const Res_Control& resource() const { return res_; }
    TDialog* dialog() const { return dialog_; }
    // Shows the control's text in the system's fixed-pitch font (columns padded with blanks
    // line up only there).
    void use_fixed_pitch_font();

protected:
    QWidget* make_widget(QWidget* parent_widget) override;
    virtual QWidget* make_control(QWidget* parent_widget) = 0;
    void notify(unsigned code);
    // Set while the program changes the control, so Qt's signals do not become notices.
    bool muted_ = false;

private:
    TDialog* dialog_;
    Res_Control res_;
};

// A static text expands its tabs, to stops every 8 average characters of its font unless
// set_tab_stop says otherwise.
class TStatic : public TControl {
public:
    using TControl::TControl;
    void SetText(const char* text);
    std::string GetText() const;
    // Tab stops every `chars` average characters of the control's font.
    void set_tab_stop(int chars);
    // Tab stops every `pixels`, a width measured in another control's font (a column of a
    // list the text heads).
    void set_tab_stop_at(double pixels);
    // Where the text starts, in pixels from the control's left edge.
    void set_indent(int pixels);

protected:
    QWidget* make_control(QWidget* parent_widget) override;
};

inline constexpr int BF_UNCHECKED = 0;
inline constexpr int BF_CHECKED = 1;

// Push, default and check buttons and radio buttons.
class TButton : public TControl {
public:
    using TControl::TControl;
    void SetText(const char* text);
    std::string GetText() const;
    int GetCheck() const;
    void SetCheck(int state);
    // What a click by the user does: the check state changes, then BN_CLICKED.
    void user_click();
    // Radio buttons of one group exclusive; set by the dialog while building.
    void join_group(QButtonGroup* group);

protected:
    QWidget* make_control(QWidget* parent_widget) override;
};
using TCheckBox = TButton;
using TRadioButton = TButton;

// Single- and multi-line edit fields. Multi-line text is given and answered with CR LF.
class TEdit : public TControl {
public:
    using TControl::TControl;
    void LimitText(int max_chars);
    int GetLimit() const { return limit_; }
    bool IsModified() const;
    void ClearModify() { SetModify(false); }
    // The modify flag alone (EM_SETMODIFY); the text stays.
    void SetModify(bool modified);
    void SetText(const char* text);
    std::string GetText() const;
    int GetTextLen() const;
    // The text as an unsigned decimal (blanks around allowed); translated is false, and the
    // answer 0, for anything else or a value above 4294967295.
    unsigned GetUInt(bool* translated) const;
    void SetUInt(unsigned value);
    void SelectAll();
    // Replaces the selection (the caret when nothing is selected) with text.
    void Insert(const char* text);
    void SetReadOnly(bool read_only);
    // What typing does: the focus comes to the field, the text changes, the modify flag is
    // set, EN_CHANGE.
    void user_type(const char* text);
    // A field whose template marks it as holding a path: its text is the file system's bytes
    // (file_name_bytes), and it takes any character a file name can hold.
    bool holds_file_name() const { return (resource().style & res_style::file_name) != 0; }

protected:
    QWidget* make_control(QWidget* parent_widget) override;

private:
    QLineEdit* line() const;
    QPlainTextEdit* multi() const;
    void refuse_outside_code_page();
    int limit_ = 0;
};

// Draws one entry of an owner-drawn list or combo box.
using Owner_Draw_Handler =
    std::function<void(QPainter& painter, const QRect& rect, int index, bool selected)>;

// List box with Win32 index semantics: 0-based indexes, LB_ERR (-1) for a bad index or no
// selection; sorted lists insert by case-insensitive order; single, multiple or extended
// selection from the template style.
class TListBox : public TControl {
public:
    using TControl::TControl;
    int AddString(const char* text);
    int InsertString(const char* text, int index);
    int DeleteString(int index);
    void ClearList();
    int GetCount() const;
    std::string GetString(int index) const;
    int GetStringLen(int index) const;
    int FindString(int start, const char* prefix) const;
    int FindExactString(int start, const char* text) const;
    int SetItemData(int index, std::uintptr_t data);
    std::uintptr_t GetItemData(int index) const;
    bool multiple() const;
    int GetSelIndex() const;
    int SetSelIndex(int index);
    int SetSelString(const char* prefix, int start);
    int GetSelCount() const;
    std::vector<int> GetSelIndexes() const;
    int SetSel(int index, bool select);
    bool GetSel(int index) const;
    int GetTopIndex() const;
    int SetTopIndex(int index);
    void SetHorizontalExtent(int pixels);
    int GetHorizontalExtent() const { return extent_; }
    // Pixels from the list's left edge to where the text of its lines starts.
    int text_offset() const;
    // How far the text advances in the font the list draws its lines with, in pixels.
    double text_advance(const std::string& text) const;
    void set_owner_draw(Owner_Draw_Handler handler, int item_height);

    // What the user does: the focus comes to the list; single lists select the row, multiple
    // lists toggle it, extended lists select it alone (or add it with extend); each then
    // LBN_SELCHANGE.
    void user_select(int index, bool extend = false);
    void user_double_click(int index);

protected:
    QWidget* make_control(QWidget* parent_widget) override;

private:
    QListWidget* list() const;
    int extent_ = 0;
};

// Drop-down combo box (with an edit field, or a drop-down list by style) with item data.
class TComboBox : public TControl {
public:
    using TControl::TControl;
    int AddString(const char* text);
    int InsertString(const char* text, int index);
    int DeleteString(int index);
    void ClearList();
    int GetCount() const;
    std::string GetString(int index) const;
    int FindString(int start, const char* prefix) const;
    int FindStringExact(int start, const char* text) const;
    int SetItemData(int index, std::uintptr_t data);
    std::uintptr_t GetItemData(int index) const;
    int GetSelIndex() const;
    int SetSelIndex(int index);
    void SetText(const char* text);
    std::string GetText() const;
    void LimitText(int max_chars);
    void set_owner_draw(Owner_Draw_Handler handler, int item_height);

    void user_select(int index);
    void user_type(const char* text);

protected:
    QWidget* make_control(QWidget* parent_widget) override;

private:
    QComboBox* combo() const;
};

class TGroupBox : public TControl {
public:
    using TControl::TControl;

protected:
    QWidget* make_control(QWidget* parent_widget) override;
};

// A horizontal scroll bar under its program's control: the thumb stands where the program
// put it. What the user does reaches the dialog as WM_HSCROLL (scroll code and thumb
// position in wparam, the control id in lparam); a drag tracks (SB_THUMBTRACK per move) and
// ends with SB_THUMBPOSITION and SB_ENDSCROLL.
class TScrollBar : public TControl {
public:
    using TControl::TControl;
    void SetRange(int min, int max);
    void GetRange(int& min, int& max) const;
    int GetPosition() const { return position_; }
    // Clamped to the range.
    void SetPosition(int position);

    // What the user does: the scroll code (and, for thumb codes, the position) to the dialog.
    void user_scroll(unsigned code, int thumb = 0);

protected:
    QWidget* make_control(QWidget* parent_widget) override;

private:
    void report(unsigned code, int thumb);
    int min_ = 0;
    int max_ = 0;
    int position_ = 0;
    int tracked_ = 0;
    bool in_action_ = false;
};

// A black frame: an empty area with a one-pixel black border. It draws nothing inside; its
// dialog paints there (TDialog::Paint) and receives the clicks made on it.
class TFrame : public TControl {
public:
    using TControl::TControl;

protected:
    QWidget* make_control(QWidget* parent_widget) override;
};
