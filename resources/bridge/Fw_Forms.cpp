/*
 * Holds the program's dialog forms and its main menu as compile-time tables, and hands them out by
 * lookup. Small builder functions turn an id, kind, label and place into one control record, and
 * each form's array of records is then bound to a form id, caption and size in a single list.
 * Callers reach a form through a search by id and the menu through a plain accessor. All of it is
 * constant data with static lifetime, so what is returned stays valid for the whole run and must
 * not be freed or changed.
 */
#include "resources/bridge/Fw_Forms.h"

#include <array>

namespace {

using K = Res_Control_Kind;
using namespace fw_form;

// Builds a control that sits directly on the form, so its place counts from the form's own corner.
// The other two builders return the same type, which lets one array mix all three and have its
// length deduced; adding a control needs no count changed.
constexpr Res_Control at(int id, K kind, const char* label, Res_Place place,
                         unsigned style = res_style::none) {
    // Parent 0 and page -1 mark a control with neither a containing control nor a tab page.
    return Res_Control{id, kind, label, style, 0, {}, place, -1};
}

// A control on a page of a tab control, placed from the tab control's corner.
constexpr Res_Control on_page(int tab, int page, int id, K kind, const char* label, Res_Place place,
                              unsigned style = res_style::none) {
    // The tab control's id goes in the parent field and the page number in the last one. Both must
    // be right: the parent decides which corner the place counts from, the page which tab the
    // control belongs to.
    return Res_Control{id, kind, label, style, tab, {}, place, page};
}

// A control inside a group box, placed from the box's corner.
constexpr Res_Control in_frame(int frame, int id, K kind, const char* label, Res_Place place,
                               unsigned style = res_style::none) {
    // Uses the same parent field as a tab page does, but keeps page -1, since a group box has no
    // pages.
    return Res_Control{id, kind, label, style, frame, {}, place, -1};
}

namespace tp = to_project;
// The tab control and its children are all given this one constant, so the parent id stored in a
// child cannot drift from the id of the control it belongs to.
constexpr int tp_tab = tp::SSTabGenerateOpt;
// The tab label carries both page captions, separated by a bar. Places on a page are relative:
// BrowsedbBt at 7800, 840 inside a tab control at 120, 840 lands at 7920, 1680 on the form. Moving
// the tab control therefore moves its children too, while the check box and buttons below it stay
// put.
constexpr std::array idef3_to_project_controls{
    at(tp::Label1, K::static_text, "Kalvex Text File:", {165, 300, 1335, 255}),
    at(tp::txtKalvexFilename, K::edit, "", {1560, 240, 6615, 375}, res_style::file_name),
    at(tp::cmdBrowseText, K::push_button, "...", {8280, 240, 375, 375}),
    at(tp_tab, K::tab_control, "Generate Microsoft Project 2000 MDB|Generate MPX",
       {120, 840, 8535, 1695}),
    on_page(tp_tab, tp::page_mdb, tp::Label3, K::static_text,
            "MS Project MDB:", {240, 840, 855, 495}),
    on_page(tp_tab, tp::page_mdb, tp::txtDatabase, K::edit, "", {1080, 840, 6375, 375},
            res_style::file_name),
    on_page(tp_tab, tp::page_mdb, tp::BrowsedbBt, K::push_button, "...", {7800, 840, 375, 375}),
    on_page(tp_tab, tp::page_mpx, tp::Label5, K::static_text,
            "Interim Database:", {120, 600, 1335, 255}),
    on_page(tp_tab, tp::page_mpx, tp::txtDatabase_mpx, K::edit, "", {1560, 600, 5895, 375},
            res_style::file_name),
    on_page(tp_tab, tp::page_mpx, tp::BrowsedbBt_mpx, K::push_button, "...", {7680, 600, 375, 375}),
    on_page(tp_tab, tp::page_mpx, tp::Label6, K::static_text, "MPX File:", {240, 1200, 855, 255}),
    on_page(tp_tab, tp::page_mpx, tp::txtMPX, K::edit, "", {1080, 1080, 6375, 375},
            res_style::file_name),
    on_page(tp_tab, tp::page_mpx, tp::cmdBrowseMPX, K::push_button, "...", {7680, 1080, 375, 375}),
    at(tp::CkLaunchMsprojApp, K::check_box,
       "Launch Microsoft Project Mgt Application After Generation", {240, 2760, 4575, 195}),
    at(tp::cmdOk, K::push_button, "OK", {1320, 3240, 975, 375}),
    at(tp::CmdCancel, K::push_button, "Cancel", {4080, 3240, 975, 375}),
    at(tp::cmdHelp2, K::push_button, "Help", {6840, 3240, 855, 375}),
};

namespace tm = to_model;
constexpr int tm_tab = tm::SSTabInput;
// The browse buttons on the pages line up with cmdBrowseText beneath them: 240 for the tab control
// plus 7440 on the page gives 7680. Shifting the tab control sideways means adjusting one of the
// two to keep that column straight.
constexpr std::array project_to_idef3_controls{
    at(tm_tab, K::tab_control, "From Microsoft Project 2000 MDB|From MPX", {240, 120, 8055, 2415}),
    on_page(tm_tab, tm::page_mdb, tm::Label2, K::static_text,
            "MS Project Database:", {240, 840, 975, 375}),
    on_page(tm_tab, tm::page_mdb, tm::txtDatabase, K::edit, "", {1440, 840, 5895, 375},
            res_style::file_name),
    on_page(tm_tab, tm::page_mdb, tm::cmdBrowseDatabase, K::push_button, "...",
            {7440, 840, 375, 375}),
    on_page(tm_tab, tm::page_mdb, tm::Label3, K::static_text,
            "Select Project:", {240, 1560, 735, 375}),
    on_page(tm_tab, tm::page_mdb, tm::comboProject, K::combo_box, "", {1440, 1680, 3855, 315}),
    on_page(tm_tab, tm::page_mpx, tm::Label4, K::static_text, "MPX:", {240, 840, 615, 375}),
    on_page(tm_tab, tm::page_mpx, tm::txtMPX, K::edit, "", {1080, 840, 6015, 375},
            res_style::file_name),
    on_page(tm_tab, tm::page_mpx, tm::cmdBrowseMPX, K::push_button, "...", {7440, 840, 375, 375}),
    on_page(tm_tab, tm::page_mpx, tm::Label5, K::static_text,
            "Interim Database:", {240, 1560, 735, 375}),
    on_page(tm_tab, tm::page_mpx, tm::txtInterimDB, K::edit, "", {1200, 1560, 5295, 375},
            res_style::file_name),
    on_page(tm_tab, tm::page_mpx, tm::cmdInterimDB, K::push_button, "...", {7440, 1560, 375, 375}),
    at(tm::Label1, K::static_text, "Target Kalvex Text Filename:", {240, 2880, 1215, 375}),
    at(tm::txtKalvexFilename, K::edit, "", {1800, 2880, 5535, 375}, res_style::file_name),
    at(tm::cmdBrowseText, K::push_button, "...", {7680, 2880, 375, 375}),
    at(tm::optLaunchKalvex, K::check_box, "Launch Kalvex and Import Text", {240, 3720, 2655, 375}),
    at(tm::cmdOk, K::push_button, "OK", {3240, 3720, 975, 375}),
    at(tm::CmdCancel, K::push_button, "Cancel", {4920, 3720, 975, 375}),
    at(tm::cmdHelp3, K::push_button, "Help", {6600, 3720, 855, 375}),
};

namespace op = options_form;
// Each path row puts its edit box 60 above its label's top, and the second row repeats the first
// 480 lower.
constexpr std::array options_controls{
    at(op::listPaths, K::list_box, "", {120, 120, 6960, 1800}),
    at(op::lblKalvexPath, K::static_text, "Kalvex7 Path:", {120, 2070, 1500, 285}),
    at(op::txtKalvexPath, K::edit, "", {1680, 2010, 4920, 345}, res_style::file_name),
    at(op::cmdBrowseKalvexPath, K::push_button, "...", {6720, 2010, 375, 345}),
    at(op::lblMSProjectPath, K::static_text, "MS Project Path:", {120, 2550, 1500, 285}),
    at(op::txtMSProjectPath, K::edit, "", {1680, 2490, 4920, 345}, res_style::file_name),
    at(op::cmdBrowseProjectPath, K::push_button, "...", {6720, 2490, 375, 345}),
    at(op::cmdOK, K::push_button, "OK", {2520, 3180, 1095, 375}),
    at(op::cmdCancel, K::push_button, "Cancel", {3780, 3180, 1095, 375}),
    at(op::cmdHelp4, K::push_button, "Help", {5040, 3180, 1095, 375}),
};

// Has no button, so no control on this form can dismiss it. Its three ids are also used by the
// about form, so a control id alone does not tell the two apart.
constexpr std::array splash_controls{
    at(info::Image1, K::static_text, "", {240, 240, 5250, 2400}),
    at(info::lblTitle, K::static_text, "Ferrowind", {240, 2760, 5250, 600}),
    at(info::lblLine, K::static_text, "Kalvex <--> Microsoft Project", {240, 3420, 5250, 375}),
};

constexpr std::array about_controls{
    at(info::Image1, K::static_text, "", {240, 240, 5850, 1800}),
    at(info::lblTitle, K::static_text, "Ferrowind", {240, 2160, 5850, 600}),
    at(info::lblLine, K::static_text,
       "Converts Kalvex70 models to planning data and planning data back to models.",
       {240, 2820, 5850, 375}),
    at(info::cmdTech, K::push_button, "Tech. Support", {3360, 3600, 1440, 375}),
    at(info::cmdOk, K::push_button, "OK", {4920, 3600, 1170, 375}),
};

namespace ch = choice;
// Line1 is a frame only 15 high, which draws as a thin rule between the list, ending at 3300, and
// the buttons starting at 3600.
constexpr std::array chooser_controls{
    at(ch::Label1, K::static_text, "Multiple decompositions found for", {120, 120, 5760, 285}),
    at(ch::Label2, K::static_text, "Please select the Scenario to translate.",
       {120, 450, 5760, 285}),
    at(ch::List1, K::list_box, "", {120, 840, 5760, 2460}),
    at(ch::Line1, K::black_frame, "", {120, 3420, 5760, 15}),
    at(ch::Command1, K::push_button, "&Ok", {3240, 3600, 1200, 375}),
    at(ch::Command2, K::push_button, "&Cancel", {4680, 3600, 1200, 375}),
};

// The form offers just two answers and no cancel button.
constexpr std::array db_file_append_controls{
    at(append::Label1, K::static_text, "Selected Database Exists.  Overwriting or Appending?",
       {240, 240, 4920, 375}),
    at(append::CmdOverwrite, K::push_button, "Overwrite", {1080, 840, 1335, 375}),
    at(append::CmdAppend, K::push_button, "Append", {2880, 840, 1335, 375}),
};

namespace mg = merge;
// The group style on OptMerge starts the radio group and OptOverwrite follows it directly, so the
// two exclude each other; keep them adjacent and in this order. Their places count from the box:
// OptMerge at 360, 480 lands at 480, 600 on the form. The project list starts disabled and must be
// enabled before a project can be picked.
constexpr std::array db_merge_controls{
    at(mg::fraOptions, K::group_box,
       "This database already exists.  Do you want to overwrite or merge?", {120, 120, 5760, 1080}),
    in_frame(mg::fraOptions, mg::OptMerge, K::radio_button, "Round trip merge",
             {360, 480, 2280, 330}, res_style::group),
    in_frame(mg::fraOptions, mg::OptOverwrite, K::radio_button, "Overwrite",
             {3000, 480, 2280, 330}),
    at(mg::LabSelProj, K::static_text, "Select Project to Merge:", {120, 1500, 1980, 300}),
    at(mg::comboInterimProject, K::combo_box, "", {2160, 1455, 3720, 315},
       res_style::drop_down_list | res_style::disabled),
    at(mg::CmdOK, K::push_button, "Ok", {1560, 2400, 1095, 375}),
    at(mg::CmdCancel, K::push_button, "Cancel", {2820, 2400, 1095, 375}),
    at(mg::cmdHelp6, K::push_button, "Help", {4080, 2400, 1095, 375}),
};

// The last two values are the form's width and height, and the controls have to fit inside them.
// In the first form the rightmost edge is 8280 + 375 = 8655 of 8880, and the lowest is 3240 + 375
// = 3615 of 3825.
constexpr std::array forms{
    Res_Dialog{idef3_to_project, "Kalvex to MS Project", idef3_to_project_controls, 8880, 3825},
    Res_Dialog{project_to_idef3, "MS Project to Kalvex", project_to_idef3_controls, 8595, 4380},
    Res_Dialog{options, "Application Paths", options_controls, 7200, 3720},
    Res_Dialog{splash, "About Ferrowind", splash_controls, 5730, 4230},
    Res_Dialog{about, "About Ferrowind", about_controls, 6330, 4215},
    Res_Dialog{chooser, "Select Scenario", chooser_controls, 6000, 4140},
    Res_Dialog{db_file_append, "Database Create Options", db_file_append_controls, 5400, 1500},
    Res_Dialog{db_merge, "Interim DB Creating Options", db_merge_controls, 6000, 3000},
};

// The first value is the depth, and order gives the structure: a depth 0 entry opens a menu, and
// the depth 1 entries after it belong to it until the next depth 0. Menu titles carry id 0 because
// they issue no command; id 0 with null text is a separator, so code reading the text must allow
// for null. Shortcut letters need to differ only within one menu, which is why V can serve in both
// File and Help.
constexpr std::array main_menu_items{
    Res_Menu_Item{0, 0, "&File"},
    Res_Menu_Item{1, menu::mnuIDEF3ToProject, "Kal&vex to Project"},
    Res_Menu_Item{1, menu::mnuProjectToIDEF3, "&Project to Kalvex"},
    Res_Menu_Item{1, 0, nullptr},
    Res_Menu_Item{1, menu::mnuExit, "&Exit"},
    Res_Menu_Item{0, 0, "&Options"},
    Res_Menu_Item{1, menu::mnuPath, "&Application Paths"},
    Res_Menu_Item{0, 0, "&Help"},
    Res_Menu_Item{1, menu::mnuContents, "&Contents"},
    Res_Menu_Item{1, menu::mnuIndex, "&Index"},
    Res_Menu_Item{1, 0, nullptr},
    Res_Menu_Item{1, menu::mnuAboutVorn, "&Vorn Homepage"},
    Res_Menu_Item{1, menu::mnuAboutFerrowind, "&About Ferrowind"},
};

constexpr int main_menu_id = 32000;
constexpr Res_Menu main_menu{main_menu_id, main_menu_items};

} // namespace

// Searches the list from the front, so if two forms shared an id the later one could never be
// found. The list is short enough for a linear scan.
const Res_Dialog* find_fw_form(int id) {
    for (const Res_Dialog& form : forms) {
        if (form.id == id) {
            return &form;
        }
    }
    // An unknown id is reported as null, which the caller has to check before using the result.
    return nullptr;
}

const Res_Menu& fw_main_menu() {
    return main_menu;
}
