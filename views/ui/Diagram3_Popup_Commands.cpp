/*
 * Builds and shows the right-click pop-ups of a diagram window. A click is resolved to an element
 * or a lane, the element's class picks a submenu of one loaded menu, and that submenu is fitted to
 * the element and the display options, has its items enabled and is tracked at the point. The
 * submenus are kept between openings and changed in place, so a preparation first strips what the
 * last one appended and sets the check marks afresh. An item appended here needs a matching
 * removal, or it piles up with repeated right clicks.
 */
#include "views/ui/Diagram3_Popup_Commands.h"

#include "idef3/Qx3_Diagram.h"
#include "idef3/Qx3_Junction.h"
#include "idef3/Qx3_Link.h"
#include "idef3/Qx3_Linkable.h"
#include "idef3/Qx3_Project.h"
#include "idef3/Qx3_Referent.h"
#include "idef3/Qx3_Uob_Use.h"
#include "model/Qx_Stored_Code.h"
#include "options/UI3_User_Options.h"
#include "platform/ui/TMenu.h"
#include "views/Diagram3_Elements.h"
#include "views/UI3_Swim_Lane.h"
#include "views/ui/Dgm3_Screen_Display.h"
#include "views/ui/Diagram3_Win.h"

#include <array>
#include <memory>

namespace {

constexpr const char* kExitRuleItem = "Set Exit &Rule";
constexpr const char* kCopySimItem = "&Copy Simulation Info";
constexpr const char* kPasteSimItem = "Pas&te Simulation Info";
constexpr const char* kAnalysisInfoItem = "Edit Analysis Info...";
constexpr const char* kAnalysisSummaryItem = "View Analysis Summary...";
constexpr const char* kCustomizeItem = "C&ustomize Display...";
constexpr const char* kHideDecompItem = "&Hide Decomp.";
constexpr const char* kShowDecompItem = "&Show Decomp. In Place";
constexpr const char* kExpandDecompItem = "E&xpand with Decomp.";
// The junction items have consecutive command ids from junction_async_and, in the order of stored
// codes 0 to 4. The count, the ids and the codes must stay in step.
constexpr int kJunctionTypes = 5;

// An empty menu, or the -1 Win32 gives for a failed count, has no last position, so nothing is
// looked up. One call takes at most one separator; callers repeat it where several may be left.
void remove_trailing_separator(TMenu& menu) {
    const int count = menu.GetMenuItemCount();
    if (count > 0 &&
        menu.GetMenuState(static_cast<unsigned>(count - 1), MF_BYPOSITION) == MF_SEPARATOR) {
        menu.RemoveMenu(static_cast<unsigned>(count - 1), MF_BYPOSITION);
    }
}

// Goes by command id, so positions shifted by earlier removals don't matter. An id that is not in
// the menu is normal here, as on the first preparation.
void remove_items(TMenu& menu, std::initializer_list<unsigned> ids) {
    for (const unsigned id : ids) {
        menu.RemoveMenu(id, MF_BYCOMMAND);
    }
}

// Takes away what an earlier preparation appended to a pop-up.
void clean_popup(TMenu& menu) {
    // Works from the end backwards, because a separator has no id and can be reached only once it
    // is last. A full process menu ends in separator, analysis items, separator, Customize,
    // separator, Hide, separator, Show, Expand; removing the last three commands leaves two
    // separators at the end, and the next call takes one.
    remove_items(menu, {diagram_cmd::hide_decomp, diagram_cmd::show_decomp_in_place,
                        diagram_cmd::expand_decomp});
    remove_trailing_separator(menu);
    remove_items(menu, {diagram_cmd::customize_display});
    // With Customize gone, its own separator and that of Hide Decomp. can stand together at the
    // end, hence two calls. A call that finds a command last does nothing.
    remove_trailing_separator(menu);
    remove_trailing_separator(menu);
    remove_items(menu, {diagram_cmd::analysis_info, diagram_cmd::analysis_summary});
    remove_trailing_separator(menu);
}

void append_customize(TMenu& menu, bool custom_display) {
    if (custom_display) {
        menu.AppendMenu(MF_SEPARATOR, 0, nullptr);
        menu.AppendMenu(MF_STRING, diagram_cmd::customize_display, kCustomizeItem);
    }
}

// Enough where Customize is the last thing appended. Where Hide Decomp. may follow it, clean_popup
// is needed, as separators then remain behind it.
void drop_customize(TMenu& menu) {
    remove_items(menu, {diagram_cmd::customize_display});
    remove_trailing_separator(menu);
}

// The position in menu 1054 of the pop-up of an element's class, with the element as that
// class where the pop-up shows its state; no position for a class without a pop-up.
class Element_Popup final : public Qx3_Element_Visitor {
public:
    using Qx3_Element_Visitor::visit;
    void visit(Qx3_Uob_Use& element) override {
        position = diagram_popup::process;
        use = &element;
    }
    void visit(Qx3_State_Use&) override { position = diagram_popup::state; }
    void visit(Qx3_Referent&) override { position = diagram_popup::referent; }
    void visit(Qx3_Junction& element) override {
        position = diagram_popup::junction;
        junction = &element;
    }
    void visit(Qx3_PF_Link& element) override {
        position = diagram_popup::link;
        link = &element;
    }
    void visit(Qx3_Transition_Arc&) override { position = diagram_popup::customize; }

    static constexpr int none = -1;
    // Stays none for a class whose visit is not overridden above. Each pointer below is set only
    // together with its position, so the switch on position can use it without a null test.
    int position = none;
    const Qx3_Uob_Use* use = nullptr;
    const Qx3_Junction* junction = nullptr;
    const Qx3_PF_Link* link = nullptr;
};

} // namespace

Diagram3_Popup_Commands::Diagram3_Popup_Commands(Diagram3_Win& window)
    : window_(window), popups_(TMenu::load(Diagram3_Win::popup_menu_id)) {}

// Defined here because the header only declares TMenu, and unique_ptr needs the complete type to
// delete it.
Diagram3_Popup_Commands::~Diagram3_Popup_Commands() = default;

TMenu* Diagram3_Popup_Commands::popup(int position) const {
    return popups_ ? popups_->GetSubMenu(position) : nullptr;
}

TMenu* Diagram3_Popup_Commands::prepare_element_menu(Qx_Component& element) {
    const UI3_Diagram_Options& options = window_.diagram_options();
    const bool custom = options.custom_display;
    // An element drawn inside a decomposition shown in place lies in another diagram.
    const bool shown_in_place = diagram_id_of(element) != window_.diagram().id();
    auto add_hide_decomp_item = [shown_in_place](TMenu& menu) {
        if (shown_in_place) {
            menu.AppendMenu(MF_SEPARATOR, 0, nullptr);
            menu.AppendMenu(MF_STRING, diagram_cmd::hide_decomp, kHideDecompItem);
        }
    };
    Element_Popup kind;
    element.accept(kind);
    TMenu* menu = kind.position == Element_Popup::none ? nullptr : popup(kind.position);
    if (menu == nullptr) {
        return nullptr;
    }
    switch (kind.position) {
    case diagram_popup::process: {
        clean_popup(*menu);
        // clean_popup leaves these three commands alone; without this step a second right click
        // would show them twice.
        remove_items(*menu, {diagram_cmd::exit_rule, diagram_cmd::copy_sim_info,
                             diagram_cmd::paste_sim_info});
        menu->AppendMenu(MF_STRING, diagram_cmd::exit_rule, kExitRuleItem);
        menu->AppendMenu(MF_STRING, diagram_cmd::copy_sim_info, kCopySimItem);
        menu->AppendMenu(MF_STRING, diagram_cmd::paste_sim_info, kPasteSimItem);
        menu->AppendMenu(MF_SEPARATOR, 0, nullptr);
        menu->AppendMenu(MF_STRING, diagram_cmd::analysis_info, kAnalysisInfoItem);
        menu->AppendMenu(MF_STRING, diagram_cmd::analysis_summary, kAnalysisSummaryItem);
        append_customize(*menu, custom);
        if (options.replace_marked_with_decomps) {
            add_hide_decomp_item(*menu);
            // Show and Expand need a decomposition to work on and are left out in presentation
            // mode; Hide above depends only on the element lying in another diagram.
            if (kind.use->has_decomposition() && !options.presentation_mode) {
                menu->AppendMenu(MF_SEPARATOR, 0, nullptr);
                menu->AppendMenu(MF_STRING, diagram_cmd::show_decomp_in_place, kShowDecompItem);
                menu->AppendMenu(MF_STRING, diagram_cmd::expand_decomp, kExpandDecompItem);
            }
        }
        break;
    }
    case diagram_popup::state:
        drop_customize(*menu);
        append_customize(*menu, custom);
        break;
    case diagram_popup::referent:
        clean_popup(*menu);
        append_customize(*menu, custom);
        add_hide_decomp_item(*menu);
        break;
    case diagram_popup::junction: {
        clean_popup(*menu);
        append_customize(*menu, custom);
        add_hide_decomp_item(*menu);
        // The menu items follow the stored numbers of the types.
        const Qx3_Junction_Type type = kind.junction->type();
        // Unchecks as well as checks, since the marks of the last junction are still in the menu.
        // For a type with stored code 2, only the item junction_async_and + 2 ends up checked.
        for (int i = 0; i < kJunctionTypes; ++i) {
            const unsigned id = diagram_cmd::junction_async_and + static_cast<unsigned>(i);
            const bool checked = of_stored_code<Qx3_Junction_Type>(i) == type;
            menu->CheckMenuItem(id, checked ? MF_CHECKED : MF_UNCHECKED);
        }
        break;
    }
    case diagram_popup::link: {
        drop_customize(*menu);
        append_customize(*menu, custom);
        const Qx3_Link_Type type = kind.link->link_type();
        const auto checked = [type](Qx3_Link_Type item) { return type == item ? MF_CHECKED : 0U; };
        menu->CheckMenuItem(diagram_cmd::link_precedence, checked(Qx3_Link_Type::precedence));
        menu->CheckMenuItem(diagram_cmd::link_relational, checked(Qx3_Link_Type::relational));
        menu->CheckMenuItem(diagram_cmd::link_object_flow, checked(Qx3_Link_Type::object_flow));
        break;
    }
    default: // the customize pop-up of a transition arc
        drop_customize(*menu);
        if (custom) {
            // Unlike append_customize, this adds no separator before the item.
            menu->AppendMenu(MF_STRING, diagram_cmd::customize_display, kCustomizeItem);
        }
        break;
    }
    if (menu->GetMenuItemCount() == 0) {
        return nullptr;
    }
    // Comes after the appends, so that the items just added are covered too.
    window_.enable_popup_items(*menu);
    return menu;
}

void Diagram3_Popup_Commands::show_element_menu(Qx_Component& element, gdi::Point point) {
    if (TMenu* menu = prepare_element_menu(element)) {
        window_.client().track_popup(*menu, point);
    }
}

void Diagram3_Popup_Commands::show_selection_menu(gdi::Point point) {
    if (TMenu* menu = popup(diagram_popup::selection)) {
        window_.enable_popup_items(*menu);
        window_.client().track_popup(*menu, point);
    }
}

void Diagram3_Popup_Commands::show_lane_menu(gdi::Point point) {
    // The lane is the one the window holds as hit; point only places the menu.
    const UI3_Swim_Lane* lane = window_.hit_lane();
    if (lane == nullptr) {
        return;
    }
    TMenu* menu =
        popup(lane->horizontal() ? diagram_popup::horizontal_lane : diagram_popup::vertical_lane);
    if (menu != nullptr) {
        window_.enable_popup_items(*menu);
        window_.lane_commands().enable_lane_moves(*menu);
        window_.client().track_popup(*menu, point);
    }
}

void Diagram3_Popup_Commands::show_context_menu(gdi::Point point) {
    if (window_.display() == nullptr || !window_.HasFocus()) {
        return;
    }
    const std::uint32_t id = window_.hit_test(point);
    if (id != 0) {
        // The reference keeps the element alive while its menu is prepared and tracked. If loading
        // fails, no menu appears, and the lane pop-up is not tried instead.
        Qx_Ref<Qx_Component> element = window_.project().load_component(id);
        if (element) {
            window_.select_only(id);
            show_element_menu(*element, point);
        }
        return;
    }
    show_lane_menu(point);
}
