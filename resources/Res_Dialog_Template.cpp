#include "resources/Res_Dialog_Template.h"

#include <algorithm>
#include <array>

namespace {

using K = Res_Control_Kind;

// A new dialog is its control list and one line in kDialogs (ids ascending).
constexpr std::array kOneLine = std::to_array<Res_Control>({
    {106, K::static_text, "Input Line"},
    {105, K::edit, ""},
    {1, K::default_button, "OK"},
    {2, K::push_button, "Cancel"},
    {231, K::push_button, "&Help"},
});

// Labels the program never reaches by id carry negative ids, unique within their dialog.
constexpr std::array kRetrieveStatus = std::to_array<Res_Control>({
    {-1, K::static_text, "Number of errors:"},
    {149, K::static_text, "0"},
    {-2, K::static_text, "Line Number\t Error Message"},
    {111, K::list_box, ""},
    {1, K::default_button, "&OK"},
    {139, K::push_button, "&Print"},
    {138, K::push_button, "Printer &Setup"},
    {231, K::push_button, "&Help"},
});

constexpr std::array kJobStatus = std::to_array<Res_Control>({
    {-1, K::group_box, "Current Operation:"},
    {153, K::static_text, "", res_style::none, -1},
    {154, K::static_text, "Line #:", res_style::none, 0, {1, 0}},
    {155, K::static_text, "0", res_style::none, 0, {1, 1}},
    {-2, K::static_text, "Errors:", res_style::none, 0, {1, 2}},
    {156, K::static_text, "0", res_style::none, 0, {1, 3}},
    {103, K::push_button, "Stop"},
});

constexpr std::array kMessages = std::to_array<Res_Control>({
    {111, K::list_box, ""},
    {123, K::default_button, "&Done"},
    {105, K::push_button, "&Edit"},
    {121, K::push_button, "De&lete"},
    {139, K::push_button, "&Print"},
    {138, K::push_button, "Printer &Setup"},
    {231, K::push_button, "&Help"},
});

constexpr std::array kMergeDescList = std::to_array<Res_Control>({
    {-1, K::static_text, "Element List:"},
    {111, K::list_box, ""},
    {105, K::push_button, "&Edit"},
    {123, K::default_button, "&Done"},
    {231, K::push_button, "Help"},
});

constexpr std::array kMergeDescription = std::to_array<Res_Control>({
    {-1, K::static_text, "Element:"},
    {106, K::static_text, ""},
    {-2, K::static_text, "Current Description:"},
    {219, K::multiline_edit, ""},
    {-3, K::static_text, "Incoming Description:"},
    {220, K::multiline_edit, ""},
    {221, K::push_button, "Use &Current"},
    {222, K::push_button, "Use &Incoming"},
    {223, K::push_button, "&Merge"},
    {2, K::push_button, "Cancel"},
    {231, K::push_button, "Help"},
});

// The splash panel shown while the program starts, and the About box.
constexpr std::array kSplash = std::to_array<Res_Control>({
    {-1, K::static_text, "Kalvex70", res_style::none, 0, {0, 0, 1, 2}},
    {-2, K::static_text, "IDEF3 process modelling", res_style::none, 0, {1, 0, 1, 2}},
    {-3, K::static_text, "Version 7.0", res_style::none, 0, {2, 0, 1, 2}},
});

constexpr std::array kAbout = std::to_array<Res_Control>({
    {-1, K::static_text, "Kalvex (R)", res_style::none, 0, {0, 0, 1, 2}},
    {-2, K::static_text, "IDEF3 process modelling", res_style::none, 0, {1, 0, 1, 2}},
    {-3, K::static_text, "Version 7.0", res_style::none, 0, {2, 0, 1, 2}},
    {-4, K::static_text, "Vorn (R)", res_style::none, 0, {3, 0, 1, 2}},
    {-5, K::static_text, "Registered trademarks of Vorn.", res_style::none, 0, {4, 0, 1, 2}},
    {-6, K::static_text, "Protected by copyright law.", res_style::none, 0, {5, 0, 1, 2}},
    {1, K::default_button, "OK"},
    {231, K::push_button, "Tech. Support..."},
});

// The descriptive-text editor and the pool item editors (253 is 252 without "&Sources").
constexpr std::array kDescriptiveText = std::to_array<Res_Control>({
    {-1, K::static_text, "Descriptive Text:"},
    {105, K::multiline_edit, ""},
    {1, K::default_button, "OK"},
    {2, K::push_button, "Cancel"},
    {231, K::push_button, "&Help"},
});

constexpr std::array kEditPoolItem = std::to_array<Res_Control>({
    {-1, K::static_text, "Name:"},
    {112, K::edit, ""},
    {-2, K::static_text, "Creator:"},
    {113, K::edit, ""},
    {-3, K::static_text, "Descriptive Text:"},
    {105, K::multiline_edit, ""},
    {116, K::push_button, "&Notes"},
    {117, K::push_button, "&Sources"},
    {1, K::default_button, "OK"},
    {2, K::push_button, "Cancel"},
    {231, K::push_button, "&Help"},
});

constexpr std::array kEditPoolItemNoSources = std::to_array<Res_Control>({
    {-1, K::static_text, "Name:"},
    {112, K::edit, ""},
    {-2, K::static_text, "Creator:"},
    {113, K::edit, ""},
    {-3, K::static_text, "Descriptive Text:"},
    {105, K::multiline_edit, ""},
    {116, K::push_button, "&Notes"},
    {1, K::default_button, "OK"},
    {2, K::push_button, "Cancel"},
    {231, K::push_button, "&Help"},
});

constexpr std::array kEditProperty = std::to_array<Res_Control>({
    {106, K::static_text, "Name:"},
    {112, K::edit, ""},
    {107, K::static_text, "Creator:"},
    {113, K::edit, ""},
    {108, K::static_text, "Type:"},
    {184, K::combo_box, "", res_style::drop_down_list},
    {151, K::push_button, "Define New Type"},
    {109, K::static_text, "Value:"},
    {105, K::multiline_edit, ""},
    {110, K::static_text, "Description:"},
    {115, K::multiline_edit, ""},
    {116, K::push_button, "&Notes"},
    {117, K::push_button, "&Sources"},
    {1, K::default_button, "OK"},
    {2, K::push_button, "Cancel"},
    {231, K::push_button, "&Help"},
});

constexpr std::array kSelectItem = std::to_array<Res_Control>({
    {-1, K::static_text, "Available Items:"},
    {111, K::list_box, ""},
    {1, K::default_button, "OK"},
    {2, K::push_button, "Cancel"},
    {231, K::push_button, "&Help"},
});

// Pick any number of items of one pool, creating new ones by name on the spot.
constexpr std::array kPoolItemList = std::to_array<Res_Control>({
    {-1, K::static_text, "List:"},
    {111, K::list_box, "", res_style::extended_sel},
    {180, K::check_box, "Alphabetize"},
    {-2, K::group_box, "Create New Element:"},
    {-3, K::static_text, "Name:", res_style::none, -2, {0, 0}},
    {112, K::edit, "", res_style::none, -2, {0, 1}},
    {118, K::push_button, "&Create New", res_style::none, -2, {0, 2}},
    {1, K::default_button, "OK"},
    {2, K::push_button, "Cancel"},
    {231, K::push_button, "&Help"},
});

// The top-level scenarios or OSTNs; a new one made by name; which window opens it.
constexpr std::array kDiagrams = std::to_array<Res_Control>({
    {172, K::static_text, "Diagrams:"},
    {111, K::list_box, ""},
    {-2, K::group_box, "Create New Diagram:"},
    {-3, K::static_text, "Name:", res_style::none, -2, {0, 0}},
    {112, K::edit, "", res_style::none, -2, {0, 1}},
    {961, K::push_button, "&Create New", res_style::none, -2, {0, 2}},
    {-4, K::group_box, "Open Window:"},
    {440, K::radio_button, "Open Existing Window", res_style::group, -4, {0, 0}},
    {439, K::radio_button, "Create New Window", res_style::none, -4, {0, 1}},
    {1, K::default_button, "OK"},
    {2, K::push_button, "Cancel"},
    {231, K::push_button, "Help"},
});

// One swim lane: name, height in elements and its own line and font.
constexpr std::array kEditSwimLane = std::to_array<Res_Control>({
    {-1, K::static_text, "Name:", res_style::none, 0, {0, 0}},
    {986, K::edit, "", res_style::none, 0, {0, 1}},
    {-2, K::static_text, "Lane Height/Width (In elements): ", res_style::none, 0, {1, 0}},
    {511, K::edit, "", res_style::none, 0, {1, 1}},
    {228, K::check_box, "&Custom Display This Element", res_style::none, 0, {2, 0, 1, 2}},
    {230, K::group_box, "Line Drawing Options:", res_style::none, 0, {3, 0, 1, 2}},
    {106, K::static_text, "Style:", res_style::none, 230, {0, 0}},
    {212, K::combo_box, "", res_style::drop_down_list | res_style::owner_draw, 230, {0, 1}},
    {107, K::static_text, "Width:", res_style::none, 230, {1, 0}},
    {213, K::combo_box, "", res_style::drop_down_list, 230, {1, 1}},
    {110, K::static_text, "Color:", res_style::none, 230, {2, 0}},
    {214, K::combo_box, "", res_style::drop_down_list | res_style::owner_draw, 230, {2, 1}},
    {210, K::push_button, "&Font..."},
    {237, K::push_button, "Set to Default"},
    {1, K::default_button, "OK"},
    {2, K::push_button, "Cancel"},
    {231, K::push_button, "&Help"},
});

// The horizontal lanes of a process flow in order, new ones by name or from a resource role.
constexpr std::array kHorizontalSwimLanes = std::to_array<Res_Control>({
    {-1, K::static_text, "Swim Lane Order:", res_style::none, 0, {0, 0}},
    {111, K::list_box, "", res_style::none, 0, {1, 0}},
    {105, K::push_button, "&Edit"},
    {400, K::push_button, "Move &Up"},
    {401, K::push_button, "Move Dow&n"},
    {963, K::push_button, "E&xpunge"},
    {-2, K::group_box, "New Swim Lane", res_style::none, 0, {2, 0}},
    {-3, K::static_text, "New Name:", res_style::none, -2, {0, 0}},
    {112, K::edit, "", res_style::none, -2, {0, 1}},
    {961, K::push_button, "&Create New", res_style::none, -2, {0, 2}},
    {439, K::check_box, "Add to Object Pool", res_style::none, -2, {1, 0, 1, 3}},
    {-4, K::group_box, "Role from Obj. Resource Pool", res_style::none, 0, {3, 0}},
    {-5, K::static_text, "Select Role:", res_style::none, -4, {0, 0}},
    {958, K::combo_box, "", res_style::drop_down_list, -4, {0, 1}},
    {991, K::push_button, "&Create New", res_style::none, -4, {0, 2}},
    {1, K::default_button, "&Done"},
    {231, K::push_button, "&Help"},
});

// The vertical lanes of a process flow in order.
constexpr std::array kVerticalSwimLanes = std::to_array<Res_Control>({
    {-1, K::static_text, "Swim Lane Order:", res_style::none, 0, {0, 0}},
    {111, K::list_box, "", res_style::none, 0, {1, 0}},
    {105, K::push_button, "&Edit"},
    {400, K::push_button, "Move Left"},
    {401, K::push_button, "Move Right"},
    {963, K::push_button, "E&xpunge"},
    {-2, K::group_box, "New Swim Lane", res_style::none, 0, {2, 0}},
    {-3, K::static_text, "New Name:", res_style::none, -2, {0, 0}},
    {112, K::edit, "", res_style::none, -2, {0, 1}},
    {961, K::push_button, "&Create New", res_style::none, -2, {0, 2}},
    {1, K::default_button, "&Done"},
    {231, K::push_button, "&Help"},
});

// The list editors of notes, sources and property occurrences, and the component pick list.
constexpr std::array kEditList = std::to_array<Res_Control>({
    {106, K::static_text, "List:"},
    {111, K::list_box, ""},
    {118, K::push_button, "&Add"},
    {105, K::push_button, "&Edit"},
    {121, K::push_button, "&Remove"},
    {123, K::default_button, "&Done"},
    {231, K::push_button, "&Help"},
});

constexpr std::array kEditItem = std::to_array<Res_Control>({
    {-1, K::static_text, "Pick List:"},
    {111, K::list_box, ""},
    {105, K::push_button, "&Edit"},
    {123, K::default_button, "&Done"},
    {231, K::push_button, "&Help"},
});

// The pool dialog; 432 is the same with Merge for the process and object pools.
constexpr std::array kPool = std::to_array<Res_Control>({
    {106, K::static_text, "Items:"},
    {111, K::list_box, "", res_style::extended_sel},
    {-1, K::static_text, "Create New / Search:"},
    {112, K::edit, ""},
    {180, K::check_box, "Alphabetize"},
    {197, K::check_box, "Filter"},
    {118, K::push_button, "&Create New"},
    {119, K::push_button, "&Search"},
    {105, K::push_button, "&Edit"},
    {120, K::push_button, "&Usage"},
    {195, K::push_button, "Dup&licate"},
    {196, K::push_button, "&Move"},
    {122, K::push_button, "E&xpunge"},
    {129, K::push_button, "&Print"},
    {198, K::push_button, "Set &Filter"},
    {123, K::default_button, "&Done"},
    {231, K::push_button, "&Help"},
});

constexpr std::array kPoolWithMerge = std::to_array<Res_Control>({
    {106, K::static_text, "Items:"},
    {111, K::list_box, "", res_style::extended_sel},
    {-1, K::static_text, "Create New / Search:"},
    {112, K::edit, ""},
    {180, K::check_box, "Alphabetize"},
    {197, K::check_box, "Filter"},
    {118, K::push_button, "&Create New"},
    {119, K::push_button, "&Search"},
    {105, K::push_button, "&Edit"},
    {120, K::push_button, "&Usage"},
    {195, K::push_button, "Dup&licate"},
    {196, K::push_button, "&Move"},
    {122, K::push_button, "E&xpunge"},
    {129, K::push_button, "&Print"},
    {198, K::push_button, "Set &Filter"},
    {223, K::push_button, "Mer&ge"},
    {123, K::default_button, "&Done"},
    {231, K::push_button, "&Help"},
});

// Converting pool items into another kind.
constexpr std::array kMovePoolItems = std::to_array<Res_Control>({
    {-1, K::static_text, "Dest Type\tItem Name"},
    {111, K::list_box, "", res_style::extended_sel},
    {-2, K::group_box, "Convert To Type"},
    {329, K::radio_button, "Process", res_style::group, -2, {0, 0}},
    {330, K::radio_button, "Object", res_style::none, -2, {1, 0}},
    {332, K::radio_button, "Object State", res_style::none, -2, {2, 0}},
    {331, K::radio_button, "Fact", res_style::none, -2, {3, 0}},
    {185, K::radio_button, "Constraint", res_style::none, -2, {0, 1}},
    {169, K::radio_button, "Source", res_style::none, -2, {1, 1}},
    {186, K::radio_button, "Property", res_style::none, -2, {2, 1}},
    {171, K::radio_button, "Unknown", res_style::none, -2, {3, 1}},
    {151, K::push_button, "Set Type"},
    {1, K::default_button, "OK"},
    {2, K::push_button, "Cancel"},
    {231, K::push_button, "Help"},
});

// The modeless list of a diagram's elements without an incoming link.
constexpr std::array kUnconnectedElements = std::to_array<Res_Control>({
    {111, K::list_box, ""},
    {396, K::push_button, "&Select"},
    {397, K::push_button, "&Find"},
    {974, K::push_button, "&Link"},
    {963, K::push_button, "&Delete"},
    {231, K::push_button, "&Help"},
    {123, K::push_button, "&Close"},
});

// The pool item that replaces the others of a merge.
constexpr std::array kMergePoolItems = std::to_array<Res_Control>({
    {-1, K::static_text, "Replace Existing Elements:"},
    {111, K::list_box, ""},
    {-2, K::group_box, "With Selected Item:"},
    {432, K::static_text, "", res_style::none, -2},
    {121, K::push_button, ">>"},
    {157, K::push_button, "<<"},
    {1, K::default_button, "&OK"},
    {2, K::push_button, "&Cancel"},
    {231, K::push_button, "&Help"},
});

constexpr std::array kDeleteItem = std::to_array<Res_Control>({
    {-1, K::static_text, "Pick List:"},
    {111, K::list_box, ""},
    {121, K::push_button, "&Delete"},
    {123, K::default_button, "Done"},
    {231, K::push_button, "&Help"},
});

constexpr std::array kPoolFilters = std::to_array<Res_Control>({
    {200, K::check_box, "Show Used"},
    {201, K::check_box, "Show Unused"},
    {199, K::check_box, "Show Created By:", res_style::none, 0, {2, 0}},
    {113, K::edit, "", res_style::none, 0, {2, 1}},
    {1, K::default_button, "OK"},
    {2, K::push_button, "Cancel"},
    {231, K::push_button, "&Help"},
});

constexpr std::array kResolveNames = std::to_array<Res_Control>({
    {-1, K::static_text, "Existing Items"},
    {244, K::list_box, ""},
    {-2, K::static_text, "Incoming Items"},
    {245, K::list_box, ""},
    {225, K::push_button, "Combine Items"},
    {255, K::push_button, "Rename Incoming"},
    {-3, K::group_box, "Rename by"},
    {252, K::radio_button, "Prepending", res_style::group, -3},
    {253, K::radio_button, "Appending", res_style::none, -3},
    {254, K::edit, "", res_style::none, -3},
    {123, K::default_button, "Done"},
    {231, K::push_button, "Help"},
});

constexpr std::array kResolveIds = std::to_array<Res_Control>({
    {-1, K::static_text, "IDs Having Conflicts"},
    {244, K::list_box, ""},
    {-2, K::static_text, "Conflicting Items"},
    {245, K::list_box, ""},
    {256, K::push_button, "Renumber Unselected Items"},
    {-3, K::static_text, "Renumber Starting at:"},
    {254, K::edit, ""},
    {123, K::default_button, "Done"},
    {231, K::push_button, "Help"},
});

constexpr std::array kExportTextOptions = std::to_array<Res_Control>({
    {-1, K::group_box, "Export"},
    {181, K::radio_button, "Entire Project", res_style::group, -1},
    {413, K::radio_button, "Selected Pools", res_style::none, -1},
    {813, K::radio_button, "Active Diagram", res_style::none, -1},
    {814, K::radio_button, "Active + Decomps", res_style::none, -1},
    {826, K::radio_button, "Entire Active Hierarchy", res_style::none, -1},
    {106, K::static_text, "Pools:"},
    {111, K::list_box, "", res_style::multiple_sel},
    {197, K::check_box, "Filter pools:  export only pool items that occur in exported diagram(s)."},
    {1, K::default_button, "OK"},
    {2, K::push_button, "Cancel"},
    {231, K::push_button, "&Help"},
});

// The three import option layouts differ only in the label of the format box.
constexpr std::array kTextImportOptions = std::to_array<Res_Control>({
    {-1, K::static_text, "Format of Input File:", res_style::none, 0, {0, 0}},
    {111, K::combo_box, "", res_style::drop_down_list, 0, {0, 1}},
    {-2, K::group_box, "ID Conflict Options", res_style::none, 0, {1, 0, 1, 2}},
    {250, K::radio_button, "Renumber Incoming Item", res_style::group, -2},
    {251, K::radio_button, "Display Conflicts (after import)", res_style::none, -2},
    {-3, K::group_box, "Name Conflict Options", res_style::none, 0, {2, 0}},
    {224, K::radio_button, "Rename Incoming Item", res_style::group, -3},
    {225, K::radio_button, "Combine Incoming With Current", res_style::none, -3},
    {227, K::radio_button, "Display Conflicts (after import)", res_style::none, -3},
    {-4, K::group_box, "Rename by:", res_style::none, 0, {2, 1}},
    {252, K::radio_button, "Prepending", res_style::group, -4},
    {253, K::radio_button, "Appending", res_style::none, -4},
    {254, K::edit, "", res_style::none, -4},
    {-5, K::group_box, "What to import", res_style::none, 0, {3, 0, 1, 2}},
    {181, K::radio_button, "Entire Project", res_style::group, -5},
    {814, K::radio_button, "Selected Diagram and its Decompositions", res_style::none, -5},
    {1, K::default_button, "OK"},
    {2, K::push_button, "Cancel"},
    {231, K::push_button, "&Help"},
});

constexpr std::array kDatabaseImportOptions = std::to_array<Res_Control>({
    {-1, K::static_text, "Database Type", res_style::none, 0, {0, 0}},
    {111, K::combo_box, "", res_style::drop_down_list, 0, {0, 1}},
    {-2, K::group_box, "ID Conflict Options", res_style::none, 0, {1, 0, 1, 2}},
    {250, K::radio_button, "Renumber Incoming Item", res_style::group, -2},
    {251, K::radio_button, "Display Conflicts (after import)", res_style::none, -2},
    {-3, K::group_box, "Name Conflict Options", res_style::none, 0, {2, 0}},
    {224, K::radio_button, "Rename Incoming Item", res_style::group, -3},
    {225, K::radio_button, "Combine Incoming With Current", res_style::none, -3},
    {227, K::radio_button, "Display Conflicts (after import)", res_style::none, -3},
    {-4, K::group_box, "Rename by:", res_style::none, 0, {2, 1}},
    {252, K::radio_button, "Prepending", res_style::group, -4},
    {253, K::radio_button, "Appending", res_style::none, -4},
    {254, K::edit, "", res_style::none, -4},
    {-5, K::group_box, "What to import", res_style::none, 0, {3, 0, 1, 2}},
    {181, K::radio_button, "Entire Project", res_style::group, -5},
    {814, K::radio_button, "Selected Diagram and its Decompositions", res_style::none, -5},
    {1, K::default_button, "OK"},
    {2, K::push_button, "Cancel"},
    {231, K::push_button, "&Help"},
});

constexpr std::array kDrawingImportOptions = std::to_array<Res_Control>({
    {111, K::combo_box, "", res_style::drop_down_list, 0, {0, 0, 1, 2}},
    {-2, K::group_box, "ID Conflict Options", res_style::none, 0, {1, 0, 1, 2}},
    {250, K::radio_button, "Renumber Incoming Item", res_style::group, -2},
    {251, K::radio_button, "Display Conflicts (after import)", res_style::none, -2},
    {-3, K::group_box, "Name Conflict Options", res_style::none, 0, {2, 0}},
    {224, K::radio_button, "Rename Incoming Item", res_style::group, -3},
    {225, K::radio_button, "Combine Incoming With Current", res_style::none, -3},
    {227, K::radio_button, "Display Conflicts (after import)", res_style::none, -3},
    {-4, K::group_box, "Rename by:", res_style::none, 0, {2, 1}},
    {252, K::radio_button, "Prepending", res_style::group, -4},
    {253, K::radio_button, "Appending", res_style::none, -4},
    {254, K::edit, "", res_style::none, -4},
    {-5, K::group_box, "What to import", res_style::none, 0, {3, 0, 1, 2}},
    {181, K::radio_button, "Entire Project", res_style::group, -5},
    {814, K::radio_button, "Selected Diagram and its Decompositions", res_style::none, -5},
    {1, K::default_button, "OK"},
    {2, K::push_button, "Cancel"},
    {231, K::push_button, "&Help"},
});

// The source drawing of a Visio import, and the way to its map.
constexpr std::array kVisioImport = std::to_array<Res_Control>({
    {-1, K::group_box, "Source"},
    {-2, K::static_text, "Source Visio File (*.vsd):", res_style::none, -1, {0, 0}},
    {291, K::edit, "", res_style::none, -1, {0, 1}},
    {290, K::push_button, "...", res_style::none, -1, {0, 2}},
    {918, K::push_button, "Map Options"},
    {1, K::default_button, "Import"},
    {2, K::push_button, "Cancel"},
    {231, K::push_button, "Help"},
});

// The masters of a Visio import's drawing that no pair line names.
constexpr std::array kUnmappedMasters = std::to_array<Res_Control>({
    {-1,
     K::static_text,
     "The following masters have not been mapped to Kalvex elements.",
     res_style::none,
     0,
     {0, 0, 1, 2}},
    {-2, K::static_text, "Unmapped Visio Masters:", res_style::none, 0, {1, 0, 1, 2}},
    {912, K::list_box, "", res_style::sorted | res_style::extended_sel, 0, {2, 0, 1, 2}},
    {-3,
     K::static_text,
     "Click Map Options to map relations for the unmapped masters.",
     res_style::none,
     0,
     {3, 0, 1, 2}},
    {-4,
     K::static_text,
     "Click OK to continue importing with current mappings.",
     res_style::none,
     0,
     {4, 0, 1, 2}},
    {-5, K::static_text, "Click Cancel to stop importing.", res_style::none, 0, {5, 0, 1, 2}},
    {918, K::push_button, "Map Options..."},
    {1, K::default_button, "OK"},
    {2, K::push_button, "Cancel"},
    {231, K::push_button, "Help"},
});

// The projects stored in an import's source database.
constexpr std::array kLoadDatabase = std::to_array<Res_Control>({
    {-1, K::static_text, "Projects in Database"},
    {111, K::list_box, ""},
    {1, K::default_button, "Ok"},
    {2, K::push_button, "Cancel"},
});

// The source of a database import: a data source or a database file.
constexpr std::array kImportDatabase = std::to_array<Res_Control>({
    {-1, K::group_box, "Source"},
    {273, K::radio_button, "Existing Data Source", res_style::group, -1, {0, 0}},
    {111, K::combo_box, "", res_style::drop_down_list | res_style::sorted, -1, {0, 1}},
    {274, K::radio_button, "Existing Database", res_style::none, -1, {1, 0}},
    {276, K::edit, "", res_style::none, -1, {1, 1}},
    {127, K::push_button, "...", res_style::none, -1, {1, 2}},
    {1, K::default_button, "OK"},
    {2, K::push_button, "Cancel"},
    {9, K::push_button, "Help"},
});

// The simulation set-up dialogs: routing rules, the function builder, junction logic,
// resource costs, rule builders and the icon strip.
constexpr std::array kSimProbability = std::to_array<Res_Control>({
    {-1, K::static_text, "  Terminal:", res_style::none, 0, {0, 0}},
    {-2, K::static_text, "Probability:", res_style::none, 0, {0, 1}},
    {111, K::list_box, "", res_style::none, 0, {1, 0, 1, 2}},
    {-3, K::static_text, " Total Probability:", res_style::none, 0, {2, 0}},
    {985, K::static_text, "", res_style::none, 0, {2, 1}},
    {-4, K::static_text, "Item Probability:", res_style::none, 0, {3, 0}},
    {531, K::edit, "", res_style::none, 0, {3, 1}},
    {380, K::push_button, "Set"},
    {1, K::default_button, "OK"},
    {2, K::push_button, "Cancel"},
    {231, K::push_button, "Help"},
});

constexpr std::array kSimFunction = std::to_array<Res_Control>({
    {-1, K::static_text, "Function Type:"},
    {111, K::list_box, ""},
    {-2, K::static_text, "Function Arguments:"},
    {105, K::edit, ""},
    {1, K::default_button, "OK"},
    {2, K::push_button, "Cancel"},
    {231, K::push_button, "Help"},
});

constexpr std::array kSimOrLogic = std::to_array<Res_Control>({
    {-1, K::group_box, "Treat OR As:"},
    {979, K::radio_button, "XOR", res_style::group, -1},
    {976, K::radio_button, "AND", res_style::none, -1},
    {978, K::radio_button, "Special", res_style::none, -1},
    {558, K::radio_button, "Wait", res_style::none, -1},
    {1, K::default_button, "OK"},
    {2, K::push_button, "Cancel"},
    {231, K::push_button, "Help"},
});

constexpr std::array kSimXorLogic = std::to_array<Res_Control>({
    {-1, K::static_text, "Alias:"},
    {504, K::edit, ""},
    {194, K::push_button, "Sim. Icon"},
    {-2, K::group_box, "Current Logic Type:"},
    {531, K::radio_button, "Probability", res_style::group, -2},
    {532, K::radio_button, "Sequence", res_style::none, -2},
    {534, K::radio_button, "Entity-Dependent", res_style::none, -2},
    {533, K::radio_button, "General / Property-Dependent", res_style::none, -2},
    {392, K::push_button, "Detail Logic"},
    {1, K::default_button, "OK"},
    {2, K::push_button, "Cancel"},
    {231, K::push_button, "Help"},
});

constexpr std::array kSimFanOutAnd = std::to_array<Res_Control>({
    {-1, K::static_text, "Alias:", res_style::none, 0, {0, 0}},
    {504, K::edit, "", res_style::none, 0, {0, 1}},
    {-2, K::static_text, " Destination:", res_style::none, 0, {1, 0}},
    {-3, K::static_text, "Entity Sent:", res_style::none, 0, {1, 1}},
    {999, K::list_box, "", res_style::none, 0, {2, 0, 1, 2}},
    {-4, K::static_text, "Available Entities:", res_style::none, 0, {3, 0}},
    {958, K::combo_box, "", res_style::drop_down_list, 0, {3, 1}},
    {194, K::push_button, "Sim. Icon"},
    {151, K::push_button, "Change Entity"},
    {1, K::default_button, "OK"},
    {2, K::push_button, "Cancel"},
    {231, K::push_button, "Help"},
});

constexpr std::array kSimFanInAnd = std::to_array<Res_Control>({
    {-1, K::static_text, "Alias:"},
    {504, K::edit, ""},
    {194, K::push_button, "Sim. Icon"},
    {-2, K::group_box, "Model Junction As:"},
    {576, K::radio_button, "Single Machine", res_style::group, -2, {0, 0}},
    {577, K::radio_button, "Assembly Machine", res_style::none, -2, {2, 0}},
    {558, K::check_box, "Wait Rule", res_style::none, -2, {0, 1}},
    {568, K::check_box, "Next Rule", res_style::none, -2, {1, 1}},
    {-3, K::static_text, "Output Entity:"},
    {111, K::combo_box, "", res_style::drop_down_list},
    {1, K::default_button, "OK"},
    {2, K::push_button, "Cancel"},
    {231, K::push_button, "Help"},
});

constexpr std::array kSimSequence = std::to_array<Res_Control>({
    {-1, K::group_box, "Current Sequence"},
    {111, K::list_box, "", res_style::none, -1, {0, 0, 3, 1}},
    {400, K::push_button, "Move Up", res_style::none, -1, {0, 1}},
    {401, K::push_button, "Move Down", res_style::none, -1, {1, 1}},
    {-2, K::group_box, "Model Sequence Rule As:"},
    {558, K::radio_button, "Wait", res_style::group, -2, {0, 0}},
    {568, K::radio_button, "Next", res_style::none, -2, {0, 1}},
    {1, K::default_button, "OK"},
    {2, K::push_button, "Cancel"},
    {231, K::push_button, "Help"},
});

constexpr std::array kSimGeneralLogic = std::to_array<Res_Control>({
    {-1, K::static_text, "Description:"},
    {105, K::multiline_edit, ""},
    {1, K::default_button, "OK"},
    {2, K::push_button, "Cancel"},
    {231, K::push_button, "Help"},
});

constexpr std::array kSimEntityLogic = std::to_array<Res_Control>({
    {-1, K::static_text, "Incoming Entity:", res_style::none, 0, {0, 0}},
    {-2, K::static_text, "Destination Element:", res_style::none, 0, {0, 1}},
    {958, K::list_box, "", res_style::none, 0, {1, 0}},
    {999, K::list_box, "", res_style::none, 0, {1, 1}},
    {151, K::push_button, "Set"},
    {1, K::default_button, "OK"},
    {2, K::push_button, "Cancel"},
    {231, K::push_button, "Help"},
});

constexpr std::array kSimResourceCosts = std::to_array<Res_Control>({
    {-1, K::static_text, "  Resource:", res_style::none, 0, {0, 0}},
    {-2, K::static_text, "Cost Per Unit Time:", res_style::none, 0, {0, 1}},
    {111, K::list_box, "", res_style::none, 0, {1, 0, 1, 2}},
    {-3, K::static_text, "Cost Function:", res_style::none, 0, {2, 0}},
    {105, K::edit, "", res_style::none, 0, {2, 1}},
    {150, K::push_button, "&Assign"},
    {509, K::push_button, "Build Function"},
    {123, K::default_button, "Done"},
    {231, K::push_button, "Help"},
});

constexpr std::array kSimLaborRule = std::to_array<Res_Control>({
    {-1, K::static_text, "Resource to Use:"},
    {111, K::list_box, ""},
    {961, K::push_button, "Use"},
    {-2, K::static_text, "Quantity:"},
    {511, K::edit, ""},
    {976, K::push_button, "AND"},
    {978, K::push_button, "OR"},
    {-3, K::static_text, "Rule:"},
    {507, K::edit, ""},
    {1, K::default_button, "OK"},
    {2, K::push_button, "Cancel"},
    {231, K::push_button, "Help"},
});

constexpr std::array kSimIconSelect = std::to_array<Res_Control>({
    {-1, K::static_text, "Available Icons:"},
    {399, K::black_frame, ""},
    {402, K::h_scroll_bar, ""},
    {1, K::default_button, "OK"},
    {2, K::push_button, "Cancel"},
    {231, K::push_button, "Help"},
});

constexpr std::array kSimMatchRule = std::to_array<Res_Control>({
    {-1, K::static_text, "Match Rule"},
    {507, K::multiline_edit, ""},
    {-2, K::group_box, "Batch Size:"},
    {-3, K::static_text, "Min. number of entities:", res_style::none, -2},
    {594, K::edit, "", res_style::none, -2},
    {-4, K::static_text, "Maximum number of entities:", res_style::none, -2},
    {595, K::edit, "", res_style::none, -2},
    {194, K::push_button, "Sim. Icon"},
    {1, K::default_button, "OK"},
    {2, K::push_button, "Cancel"},
    {231, K::push_button, "Help"},
});

constexpr std::array kSimExitRule = std::to_array<Res_Control>({
    {-1, K::group_box, "Push entities to:"},
    {596, K::radio_button, "Ship", res_style::group, -1},
    {597, K::radio_button, "Scrap", res_style::none, -1},
    {1, K::default_button, "OK"},
    {2, K::push_button, "Cancel"},
    {231, K::push_button, "Help"},
});

// Which diagrams a simulation build writes.
constexpr std::array kSimExportOptions = std::to_array<Res_Control>({
    {-1, K::group_box, "Export Which Diagrams:"},
    {385, K::radio_button, "Active Diagram Only", res_style::group, -1},
    {433, K::radio_button, "Active + Expanded Decomps", res_style::none, -1},
    {1, K::default_button, "OK"},
    {2, K::push_button, "Cancel"},
    {231, K::push_button, "Help"},
});

// The file each diagram of a simulation build is written to.
constexpr std::array kSimFileMapping = std::to_array<Res_Control>({
    {-1, K::static_text, "  File Name:\t\tDiagram Name:"},
    {111, K::list_box, ""},
    {-2, K::static_text, "File Name:"},
    {105, K::edit, ""},
    {380, K::push_button, "Set"},
    {1, K::default_button, "OK"},
    {2, K::push_button, "Cancel"},
    {231, K::push_button, "Help"},
});

// The simulation object dialogs: one per kind of object record, with the set-up, breakdown,
// attribute, entity type change and queue delay dialogs they open. Push buttons that belong to
// one edit stand beside it in an untitled frame.
constexpr std::array kSimEntity = std::to_array<Res_Control>({
    {-1, K::static_text, "Alias:", res_style::none, 0, {0, 0}},
    {504, K::edit, "", res_style::none, 0, {0, 1}},
    {-2, K::group_box, "Arrival Mode:", res_style::none, 0, {1, 0, 1, 2}},
    {500, K::radio_button, "Active", res_style::group, -2, {0, 0}},
    {501, K::radio_button, "Passive", res_style::none, -2, {0, 1}},
    {-3, K::group_box, "", res_style::none, 0, {2, 0, 1, 2}},
    {106, K::static_text, " Arrival Point:", res_style::none, -3, {0, 0}},
    {502, K::static_text, "", res_style::none, -3, {0, 1}},
    {503, K::push_button, "Set Arrival Point", res_style::none, -3, {0, 2}},
    {-4, K::static_text, "Batch Size:", res_style::none, -3, {1, 0}},
    {508, K::edit, "", res_style::none, -3, {1, 1}},
    {559, K::push_button, "Build Function", res_style::none, -3, {1, 2}},
    {107, K::static_text, "Inter-Arrival Time:", res_style::none, -3, {2, 0}},
    {505, K::edit, "", res_style::none, -3, {2, 1}},
    {509, K::push_button, "Build Function", res_style::none, -3, {2, 2}},
    {194, K::push_button, "Sim. Icon"},
    {581, K::push_button, "Entity Attributes"},
    {1, K::default_button, "OK"},
    {2, K::push_button, "Cancel"},
    {231, K::push_button, "Help"},
});

constexpr std::array kSimLocation = std::to_array<Res_Control>({
    {-1, K::static_text, "Alias:", res_style::none, 0, {0, 0}},
    {504, K::edit, "", res_style::none, 0, {0, 1}},
    {106, K::static_text, "Quantity:", res_style::none, 0, {1, 0}},
    {511, K::edit, "", res_style::none, 0, {1, 1}},
    {107, K::static_text, "Batch Size:", res_style::none, 0, {2, 0}},
    {512, K::edit, "", res_style::none, 0, {2, 1}},
    {242, K::group_box, "Location Cost", res_style::none, 0, {3, 0, 1, 2}},
    {544, K::edit, "", res_style::none, 242, {0, 0, 1, 2}},
    {509, K::push_button, "Build Function", res_style::none, 242, {0, 2}},
    {241, K::group_box, "Buffer", res_style::none, 0, {4, 0, 1, 2}},
    {956, K::radio_button, "None", res_style::group, 241, {0, 0}},
    {578, K::radio_button, "Dedicated Buffer", res_style::none, 241, {0, 1}},
    {579, K::radio_button, "Shared Buffer", res_style::none, 241, {0, 2}},
    {-2, K::static_text, "Buffer size:", res_style::none, 241, {1, 0}},
    {580, K::edit, "", res_style::none, 241, {1, 1, 1, 2}},
    {240, K::group_box, "Setup/Breakdown", res_style::none, 0, {5, 0, 1, 2}},
    {542, K::check_box, "Needs Setup", res_style::none, 240, {0, 0}},
    {513, K::push_button, "Setup Rules", res_style::none, 240, {0, 1}},
    {543, K::check_box, "Allow Breakdowns", res_style::none, 240, {1, 0}},
    {514, K::push_button, "Breakdown Rules", res_style::none, 240, {1, 1}},
    {194, K::push_button, "Sim. Icon"},
    {1, K::default_button, "OK"},
    {2, K::push_button, "Cancel"},
    {231, K::push_button, "Help"},
});

constexpr std::array kSimResource = std::to_array<Res_Control>({
    {-1, K::static_text, "Alias:"},
    {504, K::edit, ""},
    {-2, K::static_text, "Total Number Available:"},
    {511, K::edit, ""},
    {-3, K::static_text, "Cost Per Unit Time:"},
    {759, K::edit, ""},
    {194, K::push_button, "Icon..."},
    {1, K::default_button, "OK"},
    {2, K::push_button, "Cancel"},
    {231, K::push_button, "Help"},
});

constexpr std::array kSimQueue = std::to_array<Res_Control>({
    {-1, K::static_text, "Alias:"},
    {504, K::edit, ""},
    {109, K::group_box, "Arrival Point:"},
    {515, K::radio_button, "Front of Queue", res_style::group, 109, {0, 0}},
    {516, K::radio_button, "Rear of Queue", res_style::none, 109, {0, 1}},
    {106, K::static_text, "Queue Capacity:"},
    {519, K::edit, ""},
    {107, K::static_text, "Number of Queues:"},
    {511, K::edit, ""},
    {194, K::push_button, "Sim. Icon"},
    {591, K::push_button, "Delay Options"},
    {1, K::default_button, "OK"},
    {2, K::push_button, "Cancel"},
    {231, K::push_button, "Help"},
});

// Transports and logical objects have an alias only.
constexpr std::array kSimAliasOnly = std::to_array<Res_Control>({
    {-1, K::static_text, "Alias:"},
    {504, K::edit, ""},
    {1, K::default_button, "OK"},
    {2, K::push_button, "Cancel"},
    {231, K::push_button, "Help"},
});

constexpr std::array kSimSetup = std::to_array<Res_Control>({
    {-1, K::group_box, "Perform Setup When:"},
    {521, K::radio_button, "Part Changes", res_style::group, -1},
    {522, K::radio_button, "Value Changes", res_style::none, -1},
    {523, K::radio_button, "Number of Operations", res_style::none, -1},
    {700, K::static_text, "Number of Ops Before First:"},
    {524, K::edit, ""},
    {701, K::static_text, "Number of Ops Between Setups:"},
    {535, K::edit, ""},
    {-2, K::group_box, ""},
    {-3, K::static_text, "Time Required for Setup:", res_style::none, -2, {0, 0}},
    {525, K::edit, "", res_style::none, -2, {0, 1}},
    {509, K::push_button, "Build Function", res_style::none, -2, {0, 2}},
    {106, K::static_text, "Setup Resource Rule:", res_style::none, -2, {1, 0}},
    {507, K::edit, "", res_style::none, -2, {1, 1}},
    {540, K::push_button, "Build Rule", res_style::none, -2, {1, 2}},
    {-4, K::static_text, "Description of Setup:"},
    {115, K::edit, ""},
    {1, K::default_button, "OK"},
    {2, K::push_button, "Cancel"},
    {231, K::push_button, "Help"},
});

constexpr std::array kSimBreakdown = std::to_array<Res_Control>({
    {-1, K::group_box, "Breakdown Condition:"},
    {526, K::radio_button, "Busy Time", res_style::group, -1},
    {527, K::radio_button, "Available Time", res_style::none, -1},
    {523, K::radio_button, "Operations", res_style::none, -1},
    {702, K::group_box, "Setup after Breakdown:"},
    {530, K::check_box, "Setup Required", res_style::none, 702, {0, 0, 1, 2}},
    {704, K::static_text, "% Life Used:", res_style::none, 702, {1, 0}},
    {703, K::edit, "", res_style::none, 702, {1, 1}},
    {705, K::static_text, "Number of Ops Between Breakdowns:"},
    {535, K::edit, ""},
    {706, K::group_box, "Time Constraints:"},
    {709, K::static_text, "Time Between:", res_style::none, 706, {0, 0}},
    {528, K::edit, "", res_style::none, 706, {0, 1}},
    {509, K::push_button, "Build Func.", res_style::none, 706, {0, 2}},
    {708, K::static_text, "Time to Repair:", res_style::none, 706, {1, 0}},
    {529, K::edit, "", res_style::none, 706, {1, 1}},
    {559, K::push_button, "Build Func.", res_style::none, 706, {1, 2}},
    {-2, K::group_box, ""},
    {710, K::static_text, "Breakdown Resource Rule for Repairs:", res_style::none, -2, {0, 0}},
    {507, K::edit, "", res_style::none, -2, {0, 1}},
    {540, K::push_button, "Build Rule", res_style::none, -2, {0, 2}},
    {1, K::default_button, "OK"},
    {2, K::push_button, "Cancel"},
    {231, K::push_button, "Help"},
});

constexpr std::array kSimTypeChange = std::to_array<Res_Control>({
    {-1, K::static_text, "Input Entity:", res_style::none, 0, {0, 0}},
    {-2, K::static_text, "Output Entity:", res_style::none, 0, {0, 1}},
    {111, K::list_box, "", res_style::none, 0, {1, 0}},
    {244, K::list_box, "", res_style::none, 0, {1, 1}},
    {-3, K::static_text, "Available Entities:", res_style::none, 0, {2, 0}},
    {958, K::combo_box, "", res_style::drop_down_list, 0, {2, 1}},
    {151, K::push_button, "Change Entity"},
    {1, K::default_button, "OK"},
    {2, K::push_button, "Cancel"},
    {231, K::push_button, "Help"},
});

// "Entity Attributes" has no Cancel: every change acts on the entity at once.
constexpr std::array kSimAttributes = std::to_array<Res_Control>({
    {-1, K::group_box, "Type of Attribute"},
    {583, K::radio_button, "Fixed", res_style::group, -1, {0, 0}},
    {584, K::radio_button, "Variable", res_style::none, -1, {0, 1}},
    {-2, K::static_text, "Entity Attributes", res_style::none, 0, {1, 0, 1, 2}},
    {586, K::list_box, "", res_style::none, 0, {2, 0, 1, 2}},
    {-3, K::static_text, "Attribute name:", res_style::none, 0, {3, 0}},
    {112, K::edit, "", res_style::none, 0, {3, 1}},
    {-4, K::static_text, "Value Type:", res_style::none, 0, {4, 0}},
    {388, K::combo_box, "", res_style::drop_down_list, 0, {4, 1}},
    {-5, K::static_text, "Initial Value:", res_style::none, 0, {5, 0}},
    {582, K::edit, "", res_style::none, 0, {5, 1}},
    {151, K::push_button, "New Attribute"},
    {380, K::push_button, "Update Attribute"},
    {963, K::push_button, "Delete Attribute"},
    {1, K::default_button, "Done"},
    {231, K::push_button, "Help"},
});

constexpr const char* kSettingsHeading = "  Entity       Attribute        Value       Settings";

constexpr std::array kSimAttributeValues = std::to_array<Res_Control>({
    {-1, K::static_text, "Entities:", res_style::none, 0, {0, 0}},
    {-2, K::static_text, "Entity Attributes:", res_style::none, 0, {0, 1}},
    {585, K::list_box, "", res_style::none, 0, {1, 0}},
    {586, K::list_box, "", res_style::none, 0, {1, 1}},
    {-3, K::static_text, kSettingsHeading, res_style::none, 0, {2, 0, 1, 2}},
    {111, K::list_box, "", res_style::none, 0, {3, 0, 1, 2}},
    {-4, K::group_box, "Set Attribute Values", res_style::none, 0, {4, 0, 1, 2}},
    {587, K::radio_button, "At the Beginning of the Process", res_style::group, -4, {0, 0}},
    {588, K::radio_button, "At the End of the Process", res_style::none, -4, {0, 1, 1, 2}},
    {-5, K::static_text, "Set attribute value to:", res_style::none, -4, {1, 0}},
    {582, K::edit, "", res_style::none, -4, {1, 1}},
    {151, K::push_button, "Set", res_style::none, -4, {1, 2}},
    {1, K::default_button, "OK"},
    {2, K::push_button, "Cancel"},
    {231, K::push_button, "Help"},
});

constexpr std::array kSimQueueDelay = std::to_array<Res_Control>({
    {-1, K::group_box, "Delay time options"},
    {956, K::radio_button, "No Delay", res_style::group, -1},
    {778, K::radio_button, "Minimum Delay Time", res_style::none, -1},
    {784, K::radio_button, "Maximum Delay Time", res_style::none, -1},
    {592, K::radio_button, "Minimum and maximum delay time", res_style::none, -1},
    {-2, K::group_box, "Set delay time"},
    {106, K::static_text, "Minimum Time:", res_style::none, -2, {0, 0}},
    {520, K::edit, "", res_style::none, -2, {0, 1}},
    {509, K::push_button, "Set Function", res_style::none, -2, {0, 2}},
    {107, K::static_text, "Maximum Time:", res_style::none, -2, {1, 0}},
    {593, K::edit, "", res_style::none, -2, {1, 1}},
    {559, K::push_button, "Set Function", res_style::none, -2, {1, 2}},
    {1, K::default_button, "OK"},
    {2, K::push_button, "Cancel"},
    {231, K::push_button, "Help"},
});

// The process simulation information of a process occurrence and its objects.
constexpr std::array kSimProcessInfo = std::to_array<Res_Control>({
    {-1, K::static_text, "Location/Queue:", res_style::none, 0, {0, 0}},
    {361, K::static_text, "", res_style::none, 0, {0, 1}},
    {-2, K::group_box, "", res_style::none, 0, {1, 0, 1, 2}},
    {106, K::static_text, "Process Times (By Entity):", res_style::none, -2, {0, 0, 1, 3}},
    {536, K::list_box, "", res_style::none, -2, {1, 0, 1, 3}},
    {107, K::static_text, "New Process Time:", res_style::none, -2, {2, 0}},
    {537, K::edit, "", res_style::none, -2, {2, 1}},
    {538, K::push_button, "Set", res_style::none, -2, {2, 2}},
    {509, K::push_button, "Build &Function", res_style::none, -2, {3, 2}},
    {-3, K::group_box, "", res_style::none, 0, {2, 0, 1, 2}},
    {108, K::static_text, "Resource Rules (By Entity):", res_style::none, -3, {0, 0, 1, 3}},
    {539, K::list_box, "", res_style::none, -3, {1, 0, 1, 3}},
    {109, K::static_text, "New Rule:", res_style::none, -3, {2, 0}},
    {541, K::edit, "", res_style::none, -3, {2, 1}},
    {540, K::push_button, "Set", res_style::none, -3, {2, 2}},
    {507, K::push_button, "Build &Rule", res_style::none, -3, {3, 2}},
    {357, K::push_button, "&Objects"},
    {567, K::push_button, "&Entity Type Change"},
    {581, K::push_button, "Set Attribute Value"},
    {544, K::push_button, "&Costing"},
    {1, K::default_button, "OK"},
    {2, K::push_button, "Cancel"},
    {231, K::push_button, "Help"},
});

constexpr std::array kSimProcessObjects = std::to_array<Res_Control>({
    {-1, K::static_text, "Sim. Type:", res_style::none, 0, {0, 0}},
    {-2, K::static_text, "Alias:", res_style::none, 0, {0, 1}},
    {-3, K::static_text, "Name:", res_style::none, 0, {0, 2}},
    {111, K::list_box, "", res_style::none, 0, {1, 0, 1, 3}},
    {961, K::push_button, "&Add"},
    {963, K::push_button, "&Remove"},
    {388, K::push_button, "&Edit Object"},
    {964, K::push_button, "&Detail Sim Info"},
    {123, K::default_button, "Done"},
    {231, K::push_button, "Help"},
});

// What a simulation run measures: capacity (entities) and utilization (locations) detailing
// share one layout; cost detailing picks locations.
constexpr std::array kSimDetailCapacity = std::to_array<Res_Control>({
    {-1, K::static_text, "  Entities\t\tCurrent Measurements:"},
    {111, K::list_box, ""},
    {-2, K::group_box, "Measurements:"},
    {657, K::check_box, "Output / Unit Time [OUT]", res_style::none, -2},
    {658, K::check_box, "Process Time [PT]", res_style::none, -2},
    {659, K::check_box, "Percent Yield [%Y]", res_style::none, -2},
    {660, K::check_box, "Percent Scrap [%S]", res_style::none, -2},
    {151, K::push_button, "Set Measures"},
    {1, K::default_button, "OK"},
    {2, K::push_button, "Cancel"},
    {231, K::push_button, "Help"},
});

constexpr std::array kSimDetailUtilization = std::to_array<Res_Control>({
    {-1, K::static_text, "  Locations\t\tCurrent Measurements:"},
    {111, K::list_box, ""},
    {-2, K::group_box, "Measurements:"},
    {653, K::check_box, "Percent Utilization [%U]", res_style::none, -2},
    {654, K::check_box, "Percent Idle [%I]", res_style::none, -2},
    {655, K::check_box, "Percent Setup [%S]", res_style::none, -2},
    {656, K::check_box, "Percent Breakdown [%B]", res_style::none, -2},
    {151, K::push_button, "Set Measures"},
    {1, K::default_button, "OK"},
    {2, K::push_button, "Cancel"},
    {231, K::push_button, "Help"},
});

constexpr std::array kSimDetailCost = std::to_array<Res_Control>({
    {-1, K::static_text, "Detail Cost For:"},
    {111, K::list_box, "", res_style::multiple_sel},
    {1, K::default_button, "OK"},
    {2, K::push_button, "Cancel"},
    {231, K::push_button, "Help"},
});

// The reports, questions and graphs of a simulation run.
constexpr std::array kSimGoals = std::to_array<Res_Control>({
    {-1, K::static_text, "Simulation Goals and Questions to be Answered:"},
    {111, K::list_box, "", res_style::multiple_sel},
    {-2, K::static_text, "Question/Goal:"},
    {105, K::edit, ""},
    {961, K::push_button, "&Add"},
    {963, K::push_button, "Remove Unused"},
    {1, K::default_button, "OK"},
    {2, K::push_button, "Cancel"},
    {231, K::push_button, "Help"},
});

constexpr std::array kSimReports = std::to_array<Res_Control>({
    {-1, K::group_box, "Generate Reports For:"},
    {643, K::check_box, "Cost", res_style::none, -1, {0, 0}},
    {648, K::push_button, "Detail Cost", res_style::none, -1, {0, 1}},
    {644, K::check_box, "Utilization", res_style::none, -1, {1, 0}},
    {649, K::push_button, "Detail Utilization", res_style::none, -1, {1, 1}},
    {647, K::check_box, "Capacity", res_style::none, -1, {2, 0}},
    {652, K::push_button, "Detail Capacity", res_style::none, -1, {2, 1}},
    {-2, K::static_text, "Filename of Report File:"},
    {112, K::edit, ""},
    {140, K::check_box, "Include Description Text In Simulation Model."},
    {642, K::push_button, "Detail Graphs"},
    {1, K::default_button, "OK"},
    {2, K::push_button, "Cancel"},
    {231, K::push_button, "Help"},
});

// The checks of Model Verification, one bit of the check mask each.
constexpr std::array kSimVerification = std::to_array<Res_Control>({
    {-1, K::group_box, "Check That . . . "},
    {545, K::check_box, "Each process has exactly 1 Queue or Location assigned.", res_style::none,
     -1},
    {546, K::check_box, "Each process has at least 1 Entity assigned.", res_style::none, -1},
    {547, K::check_box, "Entity arrival points are valid and consistent.", res_style::none, -1},
    {548, K::check_box, "No two objects have the same alias.", res_style::none, -1},
    {549, K::check_box, "Resource rules for each process are valid.", res_style::none, -1},
    {550, K::check_box, "Queues are in legal positions.", res_style::none, -1},
    {566, K::check_box, "All defined referents are compatible with the simulation model.",
     res_style::none, -1},
    {952, K::check_box, "Junction simulation logic is up-to-date.", res_style::none, -1},
    {1, K::default_button, "OK"},
    {2, K::push_button, "Cancel"},
    {231, K::push_button, "Help"},
});

// Up to three graphs, each a column: its type, the objects it plots and its bounds.
constexpr std::array kSimGraphs = std::to_array<Res_Control>({
    {-1, K::static_text, "Graph 1 Type:", res_style::none, 0, {0, 0}},
    {-2, K::static_text, "Graph 2 Type:", res_style::none, 0, {0, 1}},
    {-3, K::static_text, "Graph 3 Type:", res_style::none, 0, {0, 2}},
    {552, K::list_box, "", res_style::none, 0, {1, 0}},
    {554, K::list_box, "", res_style::none, 0, {1, 1}},
    {556, K::list_box, "", res_style::none, 0, {1, 2}},
    {-4, K::static_text, "Plot Graph 1 For (3 Max):", res_style::none, 0, {2, 0}},
    {-5, K::static_text, "Plot Graph 2 For (3 Max):", res_style::none, 0, {2, 1}},
    {-6, K::static_text, "Plot Graph 3 For (3 Max):", res_style::none, 0, {2, 2}},
    {553, K::list_box, "", res_style::multiple_sel, 0, {3, 0}},
    {555, K::list_box, "", res_style::multiple_sel, 0, {3, 1}},
    {557, K::list_box, "", res_style::multiple_sel, 0, {3, 2}},
    {-7, K::group_box, "", res_style::none, 0, {4, 0}},
    {-8, K::static_text, "Min:", res_style::none, -7, {0, 0}},
    {560, K::edit, "", res_style::none, -7, {0, 1}},
    {-9, K::static_text, "Max:", res_style::none, -7, {1, 0}},
    {561, K::edit, "", res_style::none, -7, {1, 1}},
    {-10, K::group_box, "", res_style::none, 0, {4, 1}},
    {-11, K::static_text, "Min:", res_style::none, -10, {0, 0}},
    {562, K::edit, "", res_style::none, -10, {0, 1}},
    {-12, K::static_text, "Max:", res_style::none, -10, {1, 0}},
    {563, K::edit, "", res_style::none, -10, {1, 1}},
    {-13, K::group_box, "", res_style::none, 0, {4, 2}},
    {-14, K::static_text, "Min:", res_style::none, -13, {0, 0}},
    {564, K::edit, "", res_style::none, -13, {0, 1}},
    {-15, K::static_text, "Max:", res_style::none, -13, {1, 0}},
    {565, K::edit, "", res_style::none, -13, {1, 1}},
    {1, K::default_button, "OK"},
    {2, K::push_button, "Cancel"},
    {231, K::push_button, "Help"},
});

constexpr std::array kSimValidationOptions = std::to_array<Res_Control>({
    {-1, K::group_box, "Validate Which Diagrams:"},
    {385, K::radio_button, "Active Diagram Only", res_style::group, -1},
    {433, K::radio_button, "Active + Expanded Decomps", res_style::none, -1},
    {1, K::default_button, "OK"},
    {2, K::push_button, "Cancel"},
    {231, K::push_button, "Help"},
});

// Cost data of a process, an object and an object occurrence, and a discrete distribution.
constexpr std::array kCostProcess = std::to_array<Res_Control>({
    {-1, K::static_text, "Process:", res_style::none, 0, {0, 0}},
    {106, K::static_text, "", res_style::none, 0, {0, 1, 1, 2}},
    {-2, K::static_text, "Duration:", res_style::none, 0, {1, 0}},
    {788, K::combo_box, "", res_style::drop_down_list, 0, {1, 1}},
    {791, K::push_button, "Set &Duration", res_style::none, 0, {1, 2}},
    {107, K::static_text, "", res_style::none, 0, {2, 1, 1, 2}},
    {-3, K::static_text, "Cost:", res_style::none, 0, {3, 0}},
    {789, K::combo_box, "", res_style::drop_down_list, 0, {3, 1}},
    {792, K::push_button, "Set &Cost", res_style::none, 0, {3, 2}},
    {108, K::static_text, "", res_style::none, 0, {4, 1, 1, 2}},
    {-4, K::static_text, "Value:", res_style::none, 0, {5, 0}},
    {790, K::combo_box, "", res_style::drop_down_list, 0, {5, 1}},
    {793, K::push_button, "Set &Value", res_style::none, 0, {5, 2}},
    {109, K::static_text, "", res_style::none, 0, {6, 1, 1, 2}},
    {-5, K::group_box, "Activity Level", res_style::none, 0, {7, 0, 1, 3}},
    {750, K::radio_button, "Primary", res_style::group, -5, {0, 0}},
    {751, K::radio_button, "Secondary", res_style::none, -5, {0, 1}},
    {752, K::radio_button, "Unknown", res_style::none, -5, {0, 2}},
    {-6, K::group_box, "Value Class", res_style::none, 0, {8, 0, 1, 3}},
    {753, K::radio_button, "Value Adding", res_style::group, -6, {0, 0}},
    {754, K::radio_button, "Non-Value Adding", res_style::none, -6, {0, 1}},
    {755, K::radio_button, "Unknown", res_style::none, -6, {0, 2}},
    {-7, K::group_box, "Discretion", res_style::none, 0, {9, 0, 1, 3}},
    {756, K::radio_button, "Discretionary", res_style::group, -7, {0, 0}},
    {757, K::radio_button, "Non-Discretionary", res_style::none, -7, {0, 1}},
    {758, K::radio_button, "Unknown", res_style::none, -7, {0, 2}},
    {1, K::default_button, "OK"},
    {2, K::push_button, "Cancel"},
    {231, K::push_button, "&Help"},
});

constexpr std::array kCostObject = std::to_array<Res_Control>({
    {-1, K::static_text, "Object:"},
    {106, K::static_text, ""},
    {-2, K::static_text, "Cost (Per Unit Time):"},
    {759, K::edit, ""},
    {-3, K::static_text, "Cost (Per Unit Consumed):"},
    {760, K::edit, ""},
    {-4, K::static_text, "Value (Per Unit Produced):"},
    {761, K::edit, ""},
    {1, K::default_button, "OK"},
    {2, K::push_button, "Cancel"},
    {231, K::push_button, "&Help"},
});

constexpr std::array kCostObjectUse = std::to_array<Res_Control>({
    {-1, K::static_text, "Object:"},
    {106, K::static_text, ""},
    {-2, K::group_box, "Role"},
    {773, K::radio_button, "Input", res_style::group, -2, {0, 0}},
    {774, K::radio_button, "Control", res_style::none, -2, {0, 1}},
    {775, K::radio_button, "Output", res_style::none, -2, {1, 0}},
    {776, K::radio_button, "Mechanism", res_style::none, -2, {1, 1}},
    {-3, K::group_box, "Basis"},
    {763, K::radio_button, "Per Unit Time", res_style::group, -3, {0, 0}},
    {764, K::radio_button, "Per Activation", res_style::none, -3, {0, 1}},
    {-4, K::static_text, "Number Produced or Consumed:"},
    {762, K::edit, ""},
    {1, K::default_button, "OK"},
    {2, K::push_button, "Cancel"},
    {231, K::push_button, "&Help"},
});

constexpr std::array kCostDiscrete = std::to_array<Res_Control>({
    {-1, K::static_text, "New Value:"},
    {105, K::edit, ""},
    {-2, K::static_text, "Discrete Distribution Values"},
    {111, K::list_box, ""},
    {118, K::push_button, "&Create"},
    {121, K::push_button, "&Delete"},
    {1, K::default_button, "OK"},
    {2, K::push_button, "Cancel"},
    {231, K::push_button, "&Help"},
});

// Perform Analysis: report files, number of runs, what follows.
constexpr std::array kCostOptions = std::to_array<Res_Control>({
    {766, K::check_box, "Text Format", res_style::none, 0, {0, 0}},
    {126, K::edit, "", res_style::none, 0, {0, 1}},
    {182, K::push_button, "...", res_style::none, 0, {0, 2}},
    {787, K::check_box, "CSV Format", res_style::none, 0, {1, 0}},
    {128, K::edit, "", res_style::none, 0, {1, 1}},
    {215, K::push_button, "...", res_style::none, 0, {1, 2}},
    {-1, K::static_text, "Number of Runs:", res_style::none, 0, {2, 0}},
    {801, K::edit, "", res_style::none, 0, {2, 1}},
    {802, K::check_box, "View Results after Completion", res_style::none, 0, {3, 0, 1, 3}},
    {1, K::default_button, "OK"},
    {2, K::push_button, "Cancel"},
    {231, K::push_button, "&Help"},
});

// The results of one element: label row, then Time, Cost and Value columns.
#define KX_COST_RESULT_GRID(top)                                                                   \
    {-20, K::static_text, "Time", res_style::none, 0, {top, 2}},                                   \
        {-21, K::static_text, "Cost", res_style::none, 0, {top, 3}},                               \
        {-22, K::static_text, "Value", res_style::none, 0, {top, 4}},                              \
        {-23, K::static_text, "Theoretical Min:", res_style::none, 0, {top + 1, 1}},               \
        {803, K::static_text, "", res_style::none, 0, {top + 1, 2}},                               \
        {804, K::static_text, "", res_style::none, 0, {top + 1, 3}},                               \
        {805, K::static_text, "", res_style::none, 0, {top + 1, 4}},                               \
        {-24, K::static_text, "Theoretical Max:", res_style::none, 0, {top + 2, 1}},               \
        {806, K::static_text, "", res_style::none, 0, {top + 2, 2}},                               \
        {807, K::static_text, "", res_style::none, 0, {top + 2, 3}},                               \
        {808, K::static_text, "", res_style::none, 0, {top + 2, 4}},                               \
        {-25, K::static_text, "Simulation Min:", res_style::none, 0, {top + 3, 1}},                \
        {778, K::static_text, "", res_style::none, 0, {top + 3, 2}},                               \
        {779, K::static_text, "", res_style::none, 0, {top + 3, 3}},                               \
        {780, K::static_text, "", res_style::none, 0, {top + 3, 4}},                               \
        {-26, K::static_text, "Simulation Avg:", res_style::none, 0, {top + 4, 1}},                \
        {781, K::static_text, "", res_style::none, 0, {top + 4, 2}},                               \
        {782, K::static_text, "", res_style::none, 0, {top + 4, 3}},                               \
        {783, K::static_text, "", res_style::none, 0, {top + 4, 4}},                               \
        {-27, K::static_text, "Simulation Max:", res_style::none, 0, {top + 5, 1}},                \
        {784, K::static_text, "", res_style::none, 0, {top + 5, 2}},                               \
        {785, K::static_text, "", res_style::none, 0, {top + 5, 3}}, {                             \
        786, K::static_text, "", res_style::none, 0, {                                             \
            top + 5, 4                                                                             \
        }                                                                                          \
    }

constexpr std::array kCostRollup = std::to_array<Res_Control>({
    {-1, K::static_text, "Processes:", res_style::none, 0, {0, 0}},
    {106, K::static_text, "", res_style::none, 0, {0, 1, 1, 4}},
    {111, K::list_box, "", res_style::none, 0, {1, 0, 8, 1}},
    KX_COST_RESULT_GRID(1),
    {-2, K::static_text, "Total Activity Costs, by Type:", res_style::none, 0, {7, 1, 1, 4}},
    {777, K::list_box, "", res_style::none, 0, {8, 1, 1, 4}},
    {123, K::default_button, "&Done"},
    {231, K::push_button, "&Help"},
});

constexpr std::array kCostSummary = std::to_array<Res_Control>({
    {106, K::static_text, "", res_style::none, 0, {0, 1, 1, 4}},
    KX_COST_RESULT_GRID(1),
    {1, K::default_button, "&OK"},
    {231, K::push_button, "&Help"},
});

#undef KX_COST_RESULT_GRID

// The parameters of one distribution: a label and an edit per number.
constexpr std::array kCostConstant = std::to_array<Res_Control>({
    {-1, K::static_text, "Value:"},
    {582, K::edit, ""},
    {1, K::default_button, "OK"},
    {2, K::push_button, "Cancel"},
    {231, K::push_button, "&Help"},
});

constexpr std::array kCostNormal = std::to_array<Res_Control>({
    {-1, K::static_text, "Std. Dev.:"},
    {794, K::edit, ""},
    {-2, K::static_text, "Mean:"},
    {795, K::edit, ""},
    {-3, K::static_text, "Minumum Value:"},
    {779, K::edit, ""},
    {-4, K::static_text, "Maximum Value:"},
    {785, K::edit, ""},
    {1, K::default_button, "OK"},
    {2, K::push_button, "Cancel"},
    {231, K::push_button, "&Help"},
});

constexpr std::array kCostTriangle = std::to_array<Res_Control>({
    {-1, K::static_text, "Upper Limit:"},
    {797, K::edit, ""},
    {-2, K::static_text, "Lower Limit:"},
    {798, K::edit, ""},
    {-3, K::static_text, "Mode:"},
    {796, K::edit, ""},
    {1, K::default_button, "OK"},
    {2, K::push_button, "Cancel"},
    {231, K::push_button, "&Help"},
});

constexpr std::array kCostUniform = std::to_array<Res_Control>({
    {-1, K::static_text, "Upper Limit:"},
    {797, K::edit, ""},
    {-2, K::static_text, "Lower Limit:"},
    {798, K::edit, ""},
    {1, K::default_button, "OK"},
    {2, K::push_button, "Cancel"},
    {231, K::push_button, "&Help"},
});

constexpr std::array kCostExponential = std::to_array<Res_Control>({
    {-1, K::static_text, "Lambda:"},
    {799, K::edit, ""},
    {-2, K::static_text, "Minimum Value:"},
    {779, K::edit, ""},
    {-3, K::static_text, "Maximum Value:"},
    {785, K::edit, ""},
    {1, K::default_button, "OK"},
    {2, K::push_button, "Cancel"},
    {231, K::push_button, "&Help"},
});

constexpr std::array kSpellGlossary = std::to_array<Res_Control>({
    {-1, K::static_text, "Descriptive Text:"},
    {105, K::multiline_edit, ""},
    {935, K::push_button, "Cancel Spell Check"},
    {936, K::push_button, "Start"},
    {1, K::default_button, "Save"},
    {2, K::push_button, "Cancel"},
    {231, K::push_button, "&Help"},
});

constexpr std::array kSpellOptions = std::to_array<Res_Control>({
    {930, K::check_box, "Auto Spell Check Description"},
    {934, K::push_button, "Spell Check Desc. of Entire Repository"},
    {1, K::default_button, "OK"},
    {2, K::push_button, "Cancel"},
    {231, K::push_button, "&Help"},
});

// "Generate HTML Options": where the site goes, its frames, feedback, pool lists, style
// sheets, help project and picture resolution. The browse buttons stand beside their fields.
constexpr std::array kHtmlGeneration = std::to_array<Res_Control>({
    {-1, K::group_box, "Site", res_style::none, 0, {0, 0, 1, 2}},
    {-2, K::static_text, "Target Path:", res_style::none, -1, {0, 0}},
    {870, K::edit, "", res_style::none, -1, {0, 1, 1, 3}},
    {288, K::push_button, "...", res_style::none, -1, {0, 4}},
    {-3, K::static_text, "Start Page:", res_style::none, -1, {1, 0}},
    {872, K::edit, "", res_style::none, -1, {1, 1}},
    {246, K::radio_button, ".htm", res_style::group, -1, {1, 2}},
    {247, K::radio_button, ".html", res_style::none, -1, {1, 3}},
    {-4, K::group_box, "Frames", res_style::none, 0, {1, 0}},
    {887, K::radio_button, "No Frames", res_style::group, -4},
    {885, K::radio_button, "Two (Left-Right)", res_style::none, -4},
    {886, K::radio_button, "Three (Top-Left-Right)", res_style::none, -4},
    {-5, K::group_box, "Pool Items in Index", res_style::none, 0, {1, 1}},
    {890, K::radio_button, "No Pool Items", res_style::group, -5},
    {891, K::radio_button, "Static List of Pool Items", res_style::none, -5},
    {892, K::radio_button, "JavaScript Pull-Down", res_style::none, -5},
    {-6, K::group_box, "Email Feedback", res_style::none, 0, {2, 0, 1, 2}},
    {-7, K::static_text, "Email:", res_style::none, -6, {0, 0}},
    {893, K::edit, "", res_style::none, -6, {0, 1, 1, 3}},
    {888, K::radio_button, "Index page only", res_style::group, -6, {1, 1}},
    {889, K::radio_button, "All HTML pages", res_style::none, -6, {1, 2}},
    {894, K::check_box, "Generate Email subject", res_style::none, -6, {1, 3}},
    {-8, K::group_box, "Style Sheets", res_style::none, 0, {3, 0, 1, 2}},
    {895, K::check_box, "Index Pages", res_style::none, -8, {0, 0}},
    {896, K::edit, "", res_style::none, -8, {0, 1}},
    {897, K::push_button, "...", res_style::none, -8, {0, 2}},
    {898, K::check_box, "Model Pages", res_style::none, -8, {1, 0}},
    {899, K::edit, "", res_style::none, -8, {1, 1}},
    {900, K::push_button, "...", res_style::none, -8, {1, 2}},
    {-9, K::group_box, "Microsoft HTML Help Project", res_style::none, 0, {4, 0}},
    {901, K::check_box, "Generate", res_style::none, -9, {0, 0, 1, 2}},
    {-10, K::static_text, "Project Name:", res_style::none, -9, {1, 0}},
    {323, K::edit, "", res_style::none, -9, {1, 1}},
    {-11, K::group_box, "JPG Resolution", res_style::none, 0, {4, 1}},
    {903, K::check_box, "Use Printer Device Context for High Resolution", res_style::none, -11},
    {1, K::default_button, "OK"},
    {2, K::push_button, "Cancel"},
    {231, K::push_button, "Help"},
});

// "Generate XML Options": the folder and the name of the document.
constexpr std::array kXmlGeneration = std::to_array<Res_Control>({
    {-1, K::static_text, "Target Path:", res_style::none, 0, {0, 0}},
    {870, K::edit, "", res_style::none, 0, {0, 1}},
    {288, K::push_button, "...", res_style::none, 0, {0, 2}},
    {-2, K::static_text, "XML File (*.xml):", res_style::none, 0, {1, 0}},
    {872, K::edit, "", res_style::none, 0, {1, 1}},
    {1, K::default_button, "OK"},
    {2, K::push_button, "Cancel"},
    {231, K::push_button, "Help"},
});

// The SVG files: the diagrams to write, moved between the eligible lists and the lists to
// generate, the file naming and the folder.
constexpr std::array kSvgGeneration = std::to_array<Res_Control>({
    {-1, K::static_text, "Eligible Process Flows:", res_style::none, 0, {0, 0}},
    {-2, K::static_text, "Process Flows to Generate:", res_style::none, 0, {0, 1}},
    {244, K::list_box, "", res_style::extended_sel, 0, {1, 0}},
    {245, K::list_box, "", res_style::extended_sel, 0, {1, 1}},
    {-3, K::static_text, "Eligible OSTNs:", res_style::none, 0, {2, 0}},
    {-4, K::static_text, "OSTNs to Generate:", res_style::none, 0, {2, 1}},
    {954, K::list_box, "", res_style::extended_sel, 0, {3, 0}},
    {955, K::list_box, "", res_style::extended_sel, 0, {3, 1}},
    {951, K::push_button, "&>>"},
    {952, K::push_button, "&<<"},
    {-5,
     K::group_box,
     "Filename to Use for Saving Diagram (*.svg)",
     res_style::none,
     0,
     {4, 0, 1, 2}},
    {950, K::radio_button, "Use Kalvex Diagram Name", res_style::group, -5},
    {953, K::radio_button, "Use Prefix + Hex", res_style::none, -5},
    {-6, K::group_box, "", res_style::none, 0, {5, 0, 1, 2}},
    {-7, K::static_text, "Target Path:", res_style::none, -6, {0, 0}},
    {870, K::edit, "", res_style::none, -6, {0, 1}},
    {288, K::push_button, "...", res_style::none, -6, {0, 2}},
    {1, K::default_button, "OK"},
    {2, K::push_button, "Cancel"},
    {231, K::push_button, "Help"},
});

// After a run: opening the start page and compiling the help project.
constexpr std::array kHtmlLaunch = std::to_array<Res_Control>({
    {-1, K::static_text, "Success Generating HTML Files. "},
    {904, K::default_button, "Launch HTML"},
    {905, K::push_button, "Compile HTML Help"},
    {2, K::push_button, "Cancel"},
    {231, K::push_button, "Help"},
});

// The Visio drawing generation (646) and export (647) options; the map dialogs of the export
// (649) and the import (650). Their lists of diagrams are unsorted, so that each row stays
// paired with the id beside it; the map dialogs' lists are sorted.
constexpr std::array kVisioGeneration = std::to_array<Res_Control>({
    {-1, K::static_text, "Eligible Scenarios:", res_style::none, 0, {0, 0}},
    {-2, K::static_text, "Process Flows to generate:", res_style::none, 0, {0, 1}},
    {244, K::list_box, "", res_style::extended_sel, 0, {1, 0}},
    {245, K::list_box, "", res_style::extended_sel, 0, {1, 1}},
    {-3, K::static_text, "Eligible OSTNs:", res_style::none, 0, {2, 0}},
    {-4, K::static_text, "OSTNs to generate:", res_style::none, 0, {2, 1}},
    {954, K::list_box, "", res_style::extended_sel, 0, {3, 0}},
    {955, K::list_box, "", res_style::extended_sel, 0, {3, 1}},
    {951, K::push_button, "&>>"},
    {952, K::push_button, "&<<"},
    {-5, K::group_box, "Diagram Saving Options", res_style::none, 0, {4, 0, 1, 2}},
    {972, K::radio_button, "Save All in One Document", res_style::group, -5, {0, 0, 1, 3}},
    {950, K::radio_button, "Use Kalvex Diagram Name", res_style::none, -5, {1, 0, 1, 3}},
    {953, K::radio_button, "Use Prefix + Hex", res_style::none, -5, {2, 0, 1, 3}},
    {970, K::radio_button, "Use Visio Name", res_style::none, -5, {3, 0, 1, 3}},
    {971, K::radio_button, "Do Not Save", res_style::none, -5, {4, 0, 1, 3}},
    {-6, K::static_text, "Target Path:", res_style::none, -5, {5, 0}},
    {870, K::edit, "", res_style::none, -5, {5, 1}},
    {288, K::push_button, "...", res_style::none, -5, {5, 2}},
    {918, K::push_button, "Map Options..."},
    {1, K::default_button, "OK"},
    {2, K::push_button, "Cancel"},
    {231, K::push_button, "Help"},
});

constexpr std::array kVisioExport = std::to_array<Res_Control>({
    {-1, K::group_box, "", res_style::none, 0, {0, 0, 1, 2}},
    {-2, K::static_text, "Target Visio File (*.vsd):", res_style::none, -1, {0, 0}},
    {923, K::edit, "", res_style::none, -1, {0, 1}},
    {290, K::push_button, "...", res_style::none, -1, {0, 2}},
    {918, K::push_button, "Map Options"},
    {1, K::default_button, "Export"},
    {2, K::push_button, "Cancel"},
    {231, K::push_button, "Help"},
});

constexpr unsigned kMapList = res_style::sorted | res_style::extended_sel;

constexpr std::array kVisioExportMap = std::to_array<Res_Control>({
    {-2, K::group_box, "", res_style::none, 0, {0, 0, 1, 3}},
    {-1, K::static_text, "Stencil File(*.vss):", res_style::none, -2, {0, 0}},
    {921, K::edit, "", res_style::none, -2, {0, 1}},
    {913, K::push_button, "...", res_style::none, -2, {0, 2}},
    {-3, K::group_box, "Mapping from Kalvex to Visio", res_style::none, 0, {1, 0, 1, 3}},
    {-4, K::static_text, "Unmapped Kalvex Elements:", res_style::none, -3, {0, 0}},
    {-5, K::static_text, "Visio Stencil Masters:", res_style::none, -3, {0, 1}},
    {911, K::list_box, "", kMapList, -3, {1, 0}},
    {912, K::list_box, "", kMapList, -3, {1, 1}},
    {914, K::push_button, "<->", res_style::none, -3, {1, 2}},
    {-6,
     K::static_text,
     "Kalvex Element  <--->  Visio Master Mappings:",
     res_style::none,
     -3,
     {2, 0, 1, 2}},
    {910, K::list_box, "", kMapList, -3, {3, 0, 1, 2}},
    {916, K::push_button, "Remove", res_style::none, -3, {3, 2}},
    {-7, K::group_box, "", res_style::none, 0, {2, 0, 1, 3}},
    {-8, K::static_text, "Map File:", res_style::none, -7, {0, 0}},
    {919, K::edit, "", res_style::none, -7, {0, 1}},
    {920, K::push_button, "...", res_style::none, -7, {0, 2}},
    {917, K::push_button, "Save", res_style::none, -7, {0, 3}},
    {922, K::push_button, "Save As", res_style::none, -7, {0, 4}},
    {915, K::push_button, "Use Default", res_style::none, -7, {1, 0}},
    {1, K::default_button, "OK"},
    {2, K::push_button, "Cancel"},
    {231, K::push_button, "Help"},
});

constexpr std::array kVisioImportMap = std::to_array<Res_Control>({
    {-2, K::group_box, "", res_style::none, 0, {0, 0, 1, 3}},
    {-1, K::static_text, "Stencil File(*.vss):", res_style::none, -2, {0, 0}},
    {921, K::edit, "", res_style::none, -2, {0, 1}},
    {913, K::push_button, "...", res_style::none, -2, {0, 2}},
    {-3, K::group_box, "Mapping from Visio to Kalvex", res_style::none, 0, {1, 0, 1, 3}},
    {-4, K::static_text, "Kalvex Elements:", res_style::none, -3, {0, 0}},
    {-5, K::static_text, "Unmapped Visio Stencil Masters:", res_style::none, -3, {0, 1}},
    {911, K::list_box, "", kMapList, -3, {1, 0}},
    {912, K::list_box, "", kMapList, -3, {1, 1}},
    {914, K::push_button, "<->", res_style::none, -3, {1, 2}},
    {-6,
     K::static_text,
     "Visio Master  <--->  Kalvex Element Mappings:",
     res_style::none,
     -3,
     {2, 0, 1, 2}},
    {910, K::list_box, "", kMapList, -3, {3, 0, 1, 2}},
    {916, K::push_button, "Remove", res_style::none, -3, {3, 2}},
    {-7, K::group_box, "", res_style::none, 0, {2, 0, 1, 3}},
    {-8, K::static_text, "Map File:", res_style::none, -7, {0, 0}},
    {919, K::edit, "", res_style::none, -7, {0, 1}},
    {920, K::push_button, "...", res_style::none, -7, {0, 2}},
    {917, K::push_button, "Save", res_style::none, -7, {0, 3}},
    {922, K::push_button, "Save As", res_style::none, -7, {0, 4}},
    {915, K::push_button, "Use Default", res_style::none, -7, {1, 0}},
    {1, K::default_button, "OK"},
    {2, K::push_button, "Cancel"},
    {231, K::push_button, "Help"},
});

// The project summary, the program, quick-detailing, attachment and clipboard options, and the
// attachment dialogs: the list of an owner's attachments (297), one attachment (300) and the
// results of the verification and the summary (299).
constexpr std::array kProjectSummary = std::to_array<Res_Control>({
    {-1, K::static_text, "Project Name:"},
    {112, K::edit, ""},
    {-2, K::static_text, "Creator:"},
    {113, K::edit, ""},
    {-3, K::static_text, "Used At:"},
    {114, K::edit, ""},
    {115, K::push_button, "&Description"},
    {1450, K::push_button, "&Attachments"},
    {1, K::default_button, "OK"},
    {2, K::push_button, "Cancel"},
    {231, K::push_button, "&Help"},
});

constexpr std::array kProgramOptions = std::to_array<Res_Control>({
    {124, K::check_box, "Create Backup when Saving", res_style::none, 0, {0, 0, 1, 3}},
    {125, K::check_box, "Auto-Create Project at Startup", res_style::none, 0, {1, 0, 1, 3}},
    {235, K::check_box, "Auto-Save every", res_style::none, 0, {2, 0}},
    {236, K::edit, "", res_style::none, 0, {2, 1}},
    {-1, K::static_text, "minutes", res_style::none, 0, {2, 2}},
    {268, K::check_box, "Check XML Special Characters", res_style::none, 0, {3, 0, 1, 3}},
    {1, K::default_button, "OK"},
    {2, K::push_button, "Cancel"},
    {231, K::push_button, "&Help"},
});

constexpr std::array kQuickOptions = std::to_array<Res_Control>({
    {132, K::check_box, "Quick Detailing"},
    {-1, K::group_box, "Treat Keyboard Command Like:"},
    {135, K::radio_button, "&Ribbon Toolbar Command", res_style::group, -1},
    {136, K::radio_button, "&Menu Command", res_style::none, -1},
    {-2, K::group_box, "New Elements:"},
    {133, K::radio_button, "&Prompt for Name on Create", res_style::group, -2},
    {134, K::radio_button, "&Don't Prompt ", res_style::none, -2},
    {1, K::default_button, "OK"},
    {2, K::push_button, "Cancel"},
    {231, K::push_button, "&Help"},
});

constexpr std::array kAttachmentList = std::to_array<Res_Control>({
    {1453, K::group_box, "Files / URL's attached to:"},
    {1457, K::static_text, "", res_style::none, 1453},
    {111, K::list_box, "", res_style::none, 1453},
    {105, K::push_button, "&Modify"},
    {1455, K::push_button, "&Run"},
    {121, K::push_button, "&Delete"},
    {118, K::push_button, "Add &File"},
    {278, K::push_button, "Add &URL"},
    {-1, K::group_box, "URL attachments"},
    {279, K::edit, "", res_style::none, -1},
    {1, K::default_button, "OK"},
    {2, K::push_button, "Cancel"},
    {231, K::push_button, "Help"},
});

constexpr std::array kAttachmentOptions = std::to_array<Res_Control>({
    {-1, K::static_text, "Default Directory:", res_style::none, 0, {0, 0}},
    {1456, K::edit, "", res_style::none, 0, {0, 1}},
    {288, K::push_button, "...", res_style::none, 0, {0, 2}},
    {1, K::default_button, "OK"},
    {2, K::push_button, "Cancel"},
    {231, K::push_button, "&Help"},
});

constexpr std::array kAttachmentMessages = std::to_array<Res_Control>({
    {111, K::list_box, ""},
    {123, K::default_button, "&Done"},
    {105, K::push_button, "&Edit"},
    {1455, K::push_button, "&Run"},
    {121, K::push_button, "De&lete"},
    {139, K::push_button, "&Print"},
    {138, K::push_button, "Printer &setup"},
    {231, K::push_button, "&Help"},
});

constexpr std::array kModifyAttachment = std::to_array<Res_Control>({
    {1453, K::group_box, "Attached to:"},
    {1457, K::static_text, "", res_style::none, 1453},
    {1454, K::edit, ""},
    {1451, K::push_button, "&Browse..."},
    {1, K::default_button, "OK"},
    {2, K::push_button, "Cancel"},
    {231, K::push_button, "Help"},
});

constexpr std::array kClipboardOptions = std::to_array<Res_Control>({
    {-1, K::group_box, "Pages", res_style::none, 0, {0, 0}},
    {264, K::radio_button, "Squeeze to single page", res_style::group, -1},
    {265, K::radio_button, "Multi-page", res_style::none, -1},
    {-2, K::group_box, "Scale", res_style::none, 0, {0, 1}},
    {266, K::radio_button, "One to One", res_style::group, -2},
    {267, K::radio_button, "Metric", res_style::none, -2},
    {1, K::default_button, "OK"},
    {2, K::push_button, "Cancel"},
    {231, K::push_button, "&Help"},
});

// The element editors: process, junction, elaboration, object, object state, referent and the
// state's constraints.
constexpr std::array kEditProcess = std::to_array<Res_Control>({
    {-1, K::static_text, "Process ID:", res_style::none, 0, {0, 0}},
    {172, K::static_text, "", res_style::none, 0, {0, 1}},
    {-2, K::static_text, "Name:", res_style::none, 0, {1, 0}},
    {112, K::edit, "", res_style::none, 0, {1, 1}},
    {-3, K::static_text, "Creator:", res_style::none, 0, {2, 0}},
    {113, K::edit, "", res_style::none, 0, {2, 1}},
    {-4, K::static_text, "IDEF0/User Ref:", res_style::none, 0, {3, 0}},
    {990, K::edit, "", res_style::none, 0, {3, 1}},
    {328, K::push_button, "&Elaboration"},
    {187, K::push_button, "&Properties"},
    {383, K::push_button, "De&comps"},
    {392, K::push_button, "Sim. &Info"},
    {1450, K::push_button, "A&ttachment"},
    {159, K::push_button, "&Description"},
    {116, K::push_button, "&Notes"},
    {117, K::push_button, "&Sources"},
    {544, K::push_button, "&Analysis"},
    {1, K::default_button, "OK"},
    {2, K::push_button, "Cancel"},
    {231, K::push_button, "Help"},
});

constexpr std::array kEditJunction = std::to_array<Res_Control>({
    {-1, K::static_text, "Junction ID:"},
    {172, K::static_text, ""},
    {-2, K::static_text, "Fan-Type:"},
    {388, K::static_text, ""},
    {-3, K::group_box, "Logic Type:"},
    {975, K::radio_button, "Async AND", res_style::group, -3},
    {976, K::radio_button, "Sync  AND", res_style::none, -3},
    {977, K::radio_button, "Async OR", res_style::none, -3},
    {978, K::radio_button, "Sync  OR", res_style::none, -3},
    {979, K::radio_button, "XOR", res_style::none, -3},
    {392, K::push_button, "&Sim. Info"},
    {116, K::push_button, "&Notes"},
    {328, K::push_button, "&Elaboration"},
    {159, K::push_button, "&Description"},
    {1450, K::push_button, "A&ttachment"},
    {1, K::default_button, "OK"},
    {2, K::push_button, "Cancel"},
    {231, K::push_button, "Help"},
});

constexpr std::array kEditElaboration = std::to_array<Res_Control>({
    {-1, K::group_box, "Objects:"},
    {958, K::list_box, "", res_style::none, -1, {0, 0, 3, 1}},
    {991, K::push_button, "Add...", res_style::none, -1, {0, 1}},
    {357, K::push_button, "Edit...", res_style::none, -1, {1, 1}},
    {994, K::push_button, "Remove", res_style::none, -1, {2, 1}},
    {-2, K::group_box, "Facts:"},
    {987, K::list_box, "", res_style::none, -2, {0, 0, 3, 1}},
    {992, K::push_button, "Add...", res_style::none, -2, {0, 1}},
    {358, K::push_button, "Edit...", res_style::none, -2, {1, 1}},
    {995, K::push_button, "Remove", res_style::none, -2, {2, 1}},
    {-3, K::group_box, "Constraints:"},
    {988, K::list_box, "", res_style::none, -3, {0, 0, 3, 1}},
    {993, K::push_button, "Add...", res_style::none, -3, {0, 1}},
    {359, K::push_button, "Edit...", res_style::none, -3, {1, 1}},
    {996, K::push_button, "Remove", res_style::none, -3, {2, 1}},
    {123, K::default_button, "&Done"},
    {231, K::push_button, "Help"},
});

constexpr std::array kEditObject = std::to_array<Res_Control>({
    {-1, K::static_text, "Name:"},
    {112, K::edit, ""},
    {-2, K::static_text, "Creator:"},
    {113, K::edit, ""},
    {-3, K::static_text, "Description Type:"},
    {388, K::combo_box, "", res_style::drop_down_list},
    {-4, K::static_text, "Simulation Type:"},
    {551, K::combo_box, "", res_style::drop_down_list},
    {328, K::push_button, "&Elaboration"},
    {187, K::push_button, "&Properties"},
    {392, K::push_button, "Sim. &Info"},
    {1450, K::push_button, "A&ttachment"},
    {159, K::push_button, "&Description"},
    {116, K::push_button, "&Notes"},
    {117, K::push_button, "&Sources"},
    {1, K::default_button, "OK"},
    {2, K::push_button, "Cancel"},
    {231, K::push_button, "Help"},
});

constexpr std::array kEditState = std::to_array<Res_Control>({
    {-1, K::static_text, "Name:"},
    {112, K::edit, ""},
    {-2, K::static_text, "Creator:"},
    {113, K::edit, ""},
    {159, K::push_button, "&Description"},
    {116, K::push_button, "&Notes"},
    {117, K::push_button, "&Sources"},
    {188, K::push_button, "&Constraints"},
    {1450, K::push_button, "A&ttachment"},
    {1, K::default_button, "OK"},
    {2, K::push_button, "Cancel"},
    {231, K::push_button, "Help"},
});

constexpr std::array kEditReferent = std::to_array<Res_Control>({
    {-1, K::static_text, "Identifier:"},
    {172, K::static_text, ""},
    {-2, K::static_text, "Type:"},
    {315, K::static_text, ""},
    {311, K::push_button, "&Attach..."},
    {312, K::push_button, "D&etach"},
    {313, K::push_button, "Edit &Refed"},
    {159, K::push_button, "&Description"},
    {116, K::push_button, "&Notes"},
    {1450, K::push_button, "A&ttachment"},
    {123, K::default_button, "Done"},
    {231, K::push_button, "Help"},
});

constexpr std::array kStateConstraints = std::to_array<Res_Control>({
    {-1, K::group_box, "Entry:"},
    {369, K::list_box, "", res_style::none, -1, {0, 0, 3, 1}},
    {363, K::push_button, "Add...", res_style::none, -1, {0, 1}},
    {360, K::push_button, "Edit...", res_style::none, -1, {1, 1}},
    {366, K::push_button, "Remove", res_style::none, -1, {2, 1}},
    {-2, K::group_box, "State:"},
    {370, K::list_box, "", res_style::none, -2, {0, 0, 3, 1}},
    {351, K::push_button, "Add...", res_style::none, -2, {0, 1}},
    {361, K::push_button, "Edit...", res_style::none, -2, {1, 1}},
    {367, K::push_button, "Remove", res_style::none, -2, {2, 1}},
    {-3, K::group_box, "Exit:"},
    {371, K::list_box, "", res_style::none, -3, {0, 0, 3, 1}},
    {365, K::push_button, "Add...", res_style::none, -3, {0, 1}},
    {362, K::push_button, "Edit...", res_style::none, -3, {1, 1}},
    {368, K::push_button, "Remove", res_style::none, -3, {2, 1}},
    {123, K::default_button, "&Done"},
    {231, K::push_button, "Help"},
});

// Adding junctions and referents to a diagram.
constexpr std::array kAddJunction = std::to_array<Res_Control>({
    {-1, K::group_box, "Junction Type:", res_style::none, 0, {0, 0}},
    {975, K::radio_button, "Async AND", res_style::group, -1},
    {976, K::radio_button, "Sync AND", res_style::none, -1},
    {977, K::radio_button, "Async OR", res_style::none, -1},
    {978, K::radio_button, "Sync OR", res_style::none, -1},
    {979, K::radio_button, "XOR", res_style::none, -1},
    {-2, K::group_box, "Fan Type:", res_style::none, 0, {0, 1}},
    {984, K::radio_button, "Fan-In", res_style::group, -2},
    {980, K::radio_button, "Fan-Out", res_style::none, -2},
    {356, K::default_button, "&Create"},
    {123, K::push_button, "&Done"},
    {231, K::push_button, "Help"},
});

// A new decomposition under one of the caller's process or state uses.
constexpr std::array kCreateDiagram = std::to_array<Res_Control>({
    {-1, K::static_text, "Name:", res_style::none, 0, {0, 0}},
    {112, K::edit, "", res_style::none, 0, {0, 1}},
    {-2, K::static_text, "Parent Process:", res_style::none, 0, {1, 0, 1, 2}},
    {320, K::list_box, "", res_style::none, 0, {2, 0, 1, 2}},
    {1, K::default_button, "OK"},
    {2, K::push_button, "Cancel"},
    {231, K::push_button, "Help"},
});

// Links and transition arcs made from an origin list to a destination list.
constexpr std::array kAddLink = std::to_array<Res_Control>({
    {-1, K::static_text, "Origin:", res_style::none, 0, {0, 0}},
    {-2, K::static_text, "Destination:", res_style::none, 0, {0, 1}},
    {998, K::list_box, "", res_style::none, 0, {1, 0}},
    {999, K::list_box, "", res_style::none, 0, {1, 1}},
    {-3, K::group_box, "Link Type:", res_style::none, 0, {2, 0}},
    {971, K::radio_button, "Precedence", res_style::group, -3},
    {972, K::radio_button, "Object Flow", res_style::none, -3},
    {973, K::radio_button, "Relational", res_style::none, -3},
    {197, K::check_box, "Filter Lists", res_style::none, 0, {2, 1}},
    {974, K::default_button, "&Create Link"},
    {123, K::push_button, "&Done"},
    {231, K::push_button, "Help"},
});

constexpr std::array kAddTransitionArc = std::to_array<Res_Control>({
    {-1, K::static_text, "Origin:", res_style::none, 0, {0, 0}},
    {-2, K::static_text, "Destination:", res_style::none, 0, {0, 1}},
    {998, K::list_box, "", res_style::none, 0, {1, 0}},
    {999, K::list_box, "", res_style::none, 0, {1, 1}},
    {974, K::default_button, "&Create Arc"},
    {123, K::push_button, "&Done"},
    {231, K::push_button, "Help"},
});

// The type of one link, with its descriptive text and elaboration.
constexpr std::array kLinkSpecification = std::to_array<Res_Control>({
    {-1, K::static_text, "Link ID:", res_style::none, 0, {0, 0}},
    {324, K::static_text, "", res_style::none, 0, {0, 1}},
    {-2, K::group_box, "Link Type:", res_style::none, 0, {1, 0, 1, 2}},
    {971, K::radio_button, "Precedence", res_style::group, -2},
    {972, K::radio_button, "Object Flow", res_style::none, -2},
    {973, K::radio_button, "Relational", res_style::none, -2},
    {115, K::push_button, "&Description"},
    {328, K::push_button, "&Elaboration"},
    {1, K::default_button, "OK"},
    {2, K::push_button, "Cancel"},
    {231, K::push_button, "Help"},
});

constexpr std::array kAddReferent = std::to_array<Res_Control>({
    {-1, K::group_box, "Referent Type:", res_style::none, 0, {0, 0}},
    {307, K::radio_button, "Informational", res_style::group, -1},
    {308, K::radio_button, "Goto", res_style::none, -1},
    {309, K::radio_button, "Call-and-Wait", res_style::none, -1},
    {310, K::radio_button, "Call-and-Continue", res_style::none, -1},
    {-2, K::group_box, "Referenced Elmt Type:", res_style::none, 0, {0, 1}},
    {301, K::radio_button, "Process", res_style::group, -2},
    {302, K::radio_button, "Scenario", res_style::none, -2},
    {303, K::radio_button, "Object", res_style::none, -2},
    {304, K::radio_button, "OSTN", res_style::none, -2},
    {305, K::radio_button, "Note", res_style::none, -2},
    {306, K::radio_button, "Junction", res_style::none, -2},
    {-3, K::static_text, "Referenced Element:", res_style::none, 0, {1, 0, 1, 2}},
    {999, K::list_box, "", res_style::none, 0, {2, 0, 1, 2}},
    {356, K::default_button, "&Create Ref."},
    {123, K::push_button, "&Done"},
    {231, K::push_button, "Help"},
});

// The objects of the project with their simulation kinds.
constexpr std::array kObjects = std::to_array<Res_Control>({
    {-1, K::static_text, "List:"},
    {111, K::list_box, "", res_style::extended_sel},
    {180, K::check_box, "Alphabetize"},
    {151, K::push_button, "Set Type"},
    {-2, K::group_box, "Create New Object:"},
    {-3, K::static_text, "Name:", res_style::none, -2, {0, 0}},
    {112, K::edit, "", res_style::none, -2, {0, 1}},
    {118, K::push_button, "&Create New", res_style::none, -2, {0, 2}},
    {-4, K::static_text, "Type:", res_style::none, -2, {1, 0}},
    {388, K::combo_box, "", res_style::drop_down_list, -2, {1, 1}},
    {1, K::default_button, "OK"},
    {2, K::push_button, "Cancel"},
    {231, K::push_button, "Help"},
});

// The relation editor: a browser of the model's elements by kind, the relation's name, and its
// text with the buttons that insert references, relation words and parentheses.
constexpr std::array kEditRelation = std::to_array<Res_Control>({
    {-1, K::group_box, "Elements"},
    {106, K::static_text, "Element Items", res_style::none, -1, {0, 0, 1, 3}},
    {111, K::list_box, "", res_style::extended_sel, -1, {1, 0, 1, 3}},
    {445, K::radio_button, "Scenario", res_style::group, -1, {2, 0}},
    {334, K::radio_button, "Process", res_style::none, -1, {2, 1}},
    {335, K::radio_button, "Object", res_style::none, -1, {2, 2}},
    {338, K::radio_button, "Object State", res_style::none, -1, {3, 0}},
    {336, K::radio_button, "Fact", res_style::none, -1, {3, 1}},
    {337, K::radio_button, "Constraint", res_style::none, -1, {3, 2}},
    {442, K::radio_button, "Note", res_style::none, -1, {4, 0}},
    {443, K::radio_button, "Source", res_style::none, -1, {4, 1}},
    {444, K::radio_button, "Property", res_style::none, -1, {4, 2}},
    {446, K::check_box, "Element Use", res_style::none, -1, {5, 0, 1, 3}},
    {118, K::push_button, "&Add", res_style::none, -1, {6, 0}},
    {964, K::push_button, "&Edit", res_style::none, -1, {6, 1}},
    {122, K::push_button, "&Expunge", res_style::none, -1, {6, 2}},
    {-2, K::group_box, "Filters:"},
    {180, K::check_box, "Alphabetize", res_style::none, -2, {0, 0}},
    {197, K::check_box, "Filter", res_style::none, -2, {0, 1}},
    {198, K::push_button, "Set &Filter", res_style::none, -2, {0, 2}},
    {-3, K::static_text, "Relation Name"},
    {112, K::edit, ""},
    {108, K::group_box, "Relation Description"},
    {456, K::push_button, "(", res_style::none, 108, {0, 0}},
    {458, K::push_button, "&Rel", res_style::none, 108, {0, 1}},
    {245, K::combo_box, "", res_style::drop_down_list, 108, {0, 2}},
    {459, K::push_button, "&Ins", res_style::none, 108, {0, 3}},
    {457, K::push_button, ")", res_style::none, 108, {0, 4}},
    {105, K::multiline_edit, "", res_style::none, 108, {1, 0, 1, 5}},
    {1, K::default_button, "OK"},
    {2, K::push_button, "Cancel"},
    {231, K::push_button, "&Help"},
});

// Every top-level diagram of one kind, and the diagrams the filter is chosen from.
constexpr std::array kDiagramFilter = std::to_array<Res_Control>({
    {453, K::static_text, "Scenario", res_style::none, 0, {0, 0}},
    {455, K::static_text, "Diagram", res_style::none, 0, {0, 1}},
    {111, K::list_box, "", res_style::multiple_sel, 0, {1, 0}},
    {245, K::list_box, "", res_style::multiple_sel, 0, {1, 1}},
    {1, K::default_button, "OK"},
    {2, K::push_button, "Cancel"},
    {231, K::push_button, "Help"},
});

// A decomposition made from selected elements, under a new or a listed parent.
constexpr std::array kCreateDecomposition = std::to_array<Res_Control>({
    {-1, K::static_text, "Decomposition Name:"},
    {112, K::edit, ""},
    {240, K::group_box, "Create New Parent OR Choose From List"},
    {-2, K::static_text, "New UOB Name:", res_style::none, 240, {0, 0}},
    {113, K::edit, "", res_style::none, 240, {0, 1}},
    {383, K::push_button, "Create", res_style::none, 240, {0, 2}},
    {-3, K::static_text, "Parent Process:", res_style::none, 240, {1, 0, 1, 3}},
    {320, K::list_box, "", res_style::none, 240, {2, 0, 1, 3}},
    {1, K::default_button, "OK"},
    {2, K::push_button, "Cancel"},
    {231, K::push_button, "Help"},
});

// Pick one element of the shown diagram; find it only, or find and select it.
constexpr std::array kFindElement = std::to_array<Res_Control>({
    {-1, K::static_text, "Pick List:", res_style::none, 0, {0, 0}},
    {111, K::list_box, "", res_style::none, 0, {1, 0}},
    {-2, K::group_box, "Options:", res_style::none, 0, {2, 0}},
    {396, K::radio_button, "Find and &Select", res_style::group, -2},
    {397, K::radio_button, "Just &Find", res_style::none, -2},
    {1, K::default_button, "OK"},
    {2, K::push_button, "Cancel"},
    {231, K::push_button, "Help"},
});

// The summary of a process flow or OSTN; the caption is set by the kind of diagram.
constexpr std::array kDiagramSummary = std::to_array<Res_Control>({
    {-1, K::static_text, "Parent Element:", res_style::none, 0, {0, 0}},
    {951, K::static_text, "", res_style::none, 0, {0, 1}},
    {-2, K::static_text, "ID Number:", res_style::none, 0, {1, 0}},
    {172, K::static_text, "", res_style::none, 0, {1, 1}},
    {-3, K::static_text, "Name:", res_style::none, 0, {2, 0}},
    {112, K::edit, "", res_style::none, 0, {2, 1}},
    {-4, K::static_text, "Creator:", res_style::none, 0, {3, 0}},
    {113, K::edit, "", res_style::none, 0, {3, 1}},
    {-5, K::static_text, "Revision Number:", res_style::none, 0, {4, 0}},
    {158, K::edit, "", res_style::none, 0, {4, 1}},
    {-6, K::static_text, "Review Status:", res_style::none, 0, {5, 0}},
    {111, K::combo_box, "", res_style::drop_down_list, 0, {5, 1}},
    {160, K::push_button, "&Purpose"},
    {161, K::push_button, "&Viewpoint"},
    {162, K::push_button, "&Context"},
    {115, K::push_button, "&Description"},
    {328, K::push_button, "&Elaboration"},
    {116, K::push_button, "&Notes"},
    {117, K::push_button, "&Sources"},
    {1450, K::push_button, "A&ttachment"},
    {1, K::default_button, "OK"},
    {2, K::push_button, "Cancel"},
    {231, K::push_button, "Help"},
});

// The decompositions of a process use; "$" marks the objective view.
constexpr std::array kProcessDecomps = std::to_array<Res_Control>({
    {-1, K::static_text, "Decomp List:", res_style::none, 0, {0, 0}},
    {111, K::list_box, "", res_style::none, 0, {1, 0}},
    {384, K::push_button, "ObjView <-> RoleView"},
    {-2, K::group_box, "Create New Decomp:", res_style::none, 0, {2, 0}},
    {-3, K::static_text, "Name:", res_style::none, -2, {0, 0}},
    {112, K::edit, "", res_style::none, -2, {0, 1}},
    {961, K::push_button, "&Create New", res_style::none, -2, {0, 2}},
    {123, K::push_button, "&Done"},
    {231, K::push_button, "Help"},
});

constexpr std::array kNewJunctionType = std::to_array<Res_Control>({
    {-1, K::static_text,
     "Connecting the source to the destination requires a junction.  Create one and connect?"},
    {975, K::radio_button, "Async AND ", res_style::group},
    {976, K::radio_button, "Sync  AND "},
    {977, K::radio_button, "Async OR  "},
    {978, K::radio_button, "Sync  OR  "},
    {979, K::radio_button, "XOR       "},
    {1, K::default_button, "OK"},
    {2, K::push_button, "Cancel"},
    {231, K::push_button, "Help"},
});

// The elements of a process flow, edited one after the other, with their simulation data.
constexpr std::array kEditFlowElements = std::to_array<Res_Control>({
    {-1, K::static_text, "Pick List:"},
    {111, K::list_box, ""},
    {105, K::push_button, "&Edit"},
    {392, K::push_button, "&Sim Info"},
    {357, K::push_button, "&Objects..."},
    {123, K::default_button, "&Done"},
    {231, K::push_button, "Help"},
});

// The print format dialogs: text pages, diagram pictures, the matrix and node lists.
constexpr std::array kPrintTextOptions = std::to_array<Res_Control>({
    {142, K::check_box, "Print Text Inside Kit Form", res_style::none, 0, {0, 0, 1, 2}},
    {-1, K::static_text, "Starting Page Number:", res_style::none, 0, {1, 0}},
    {148, K::edit, "", res_style::none, 0, {1, 1}},
    {-2, K::static_text, "Header Text:", res_style::none, 0, {2, 0}},
    {146, K::edit, "", res_style::none, 0, {2, 1}},
    {-3, K::static_text, "Footer Text:", res_style::none, 0, {3, 0}},
    {147, K::edit, "", res_style::none, 0, {3, 1}},
    {-4, K::group_box, "Font", res_style::none, 0, {4, 0, 1, 2}},
    {-5, K::static_text, "Face:", res_style::none, -4, {0, 0}},
    {145, K::combo_box, "", res_style::drop_down_list, -4, {0, 1}},
    {-6, K::static_text, "Size:", res_style::none, -4, {1, 0}},
    {173, K::combo_box, "", res_style::drop_down_list, -4, {1, 1}},
    {1, K::default_button, "OK"},
    {2, K::push_button, "Cancel"},
    {231, K::push_button, "&Help"},
});

constexpr std::array kPoolPrintOptions = std::to_array<Res_Control>({
    {-1, K::static_text, "Fields to Print", res_style::none, 0, {0, 0}},
    {111, K::list_box, "", res_style::multiple_sel, 0, {1, 0}},
    {-2, K::group_box, "Output", res_style::none, 0, {2, 0}},
    {183, K::radio_button, "Printer", res_style::group, -2},
    {182, K::radio_button, "Word Processor (RTF)", res_style::none, -2},
    {137, K::push_button, "&Text Options"},
    {138, K::push_button, "Printer &Setup"},
    {1, K::default_button, "OK"},
    {2, K::push_button, "Cancel"},
    {231, K::push_button, "&Help"},
});

constexpr std::array kMatrixPrintOptions = std::to_array<Res_Control>({
    {-1, K::static_text, "Top Label:", res_style::none, 0, {0, 0}},
    {206, K::edit, "", res_style::none, 0, {0, 1}},
    {-2, K::static_text, "Side Label:", res_style::none, 0, {1, 0}},
    {207, K::edit, "", res_style::none, 0, {1, 1}},
    {142, K::check_box, "Print Matrix Inside Kit Form", res_style::none, 0, {2, 0, 1, 2}},
    {-3, K::group_box, "Font", res_style::none, 0, {3, 0, 1, 2}},
    {-4, K::static_text, "Face:", res_style::none, -3, {0, 0}},
    {145, K::combo_box, "", res_style::drop_down_list, -3, {0, 1}},
    {-5, K::static_text, "Size:", res_style::none, -3, {1, 0}},
    {173, K::combo_box, "", res_style::drop_down_list, -3, {1, 1}},
    {1, K::default_button, "OK"},
    {2, K::push_button, "Cancel"},
    {231, K::push_button, "&Help"},
});

constexpr std::array kNodelistPrintOptions = std::to_array<Res_Control>({
    {194, K::check_box, "Print Icons ", res_style::none, 0, {0, 0, 1, 2}},
    {193, K::check_box, "Print Triangles", res_style::none, 0, {1, 0, 1, 2}},
    {142, K::check_box, "Print Inside Kit Form", res_style::none, 0, {2, 0, 1, 2}},
    {-1, K::group_box, "Font", res_style::none, 0, {3, 0, 1, 2}},
    {-2, K::static_text, "Face:", res_style::none, -1, {0, 0}},
    {145, K::combo_box, "", res_style::drop_down_list, -1, {0, 1}},
    {-3, K::static_text, "Size:", res_style::none, -1, {1, 0}},
    {173, K::combo_box, "", res_style::drop_down_list, -1, {1, 1}},
    {1, K::default_button, "OK"},
    {2, K::push_button, "Cancel"},
    {231, K::push_button, "&Help"},
});

// What to print, the scope and the output; the format buttons open the dialogs above.
constexpr std::array kPrintOptions = std::to_array<Res_Control>({
    {-1, K::group_box, "Output", res_style::none, 0, {0, 0}},
    {183, K::radio_button, "Printer", res_style::group, -1},
    {182, K::radio_button, "Word Processor (RTF)", res_style::none, -1},
    {-2, K::group_box, "Print", res_style::none, 0, {1, 0}},
    {181, K::radio_button, "Entire Project", res_style::group, -2},
    {813, K::radio_button, "Active Diagram", res_style::none, -2},
    {814, K::radio_button, "Active + Decomps", res_style::none, -2},
    {826, K::radio_button, "Entire Active Hierarchy", res_style::none, -2},
    {-3, K::group_box, "Format", res_style::none, 0, {2, 0}},
    {137, K::push_button, "&Text", res_style::none, -3, {0, 0}},
    {810, K::push_button, "&Diagram", res_style::none, -3, {0, 1}},
    {811, K::push_button, "&Nodelist", res_style::none, -3, {1, 0}},
    {812, K::push_button, "&Matrix", res_style::none, -3, {1, 1}},
    {-8, K::group_box, "Elements to Print:", res_style::none, 0, {0, 1, 3, 1}},
    {111, K::list_box, "", res_style::multiple_sel, -8},
    {-4, K::group_box, "Pools", res_style::none, 0, {0, 2, 2, 1}},
    {827, K::check_box, "Process", res_style::none, -4},
    {828, K::check_box, "Object", res_style::none, -4},
    {829, K::check_box, "Object State", res_style::none, -4},
    {830, K::check_box, "Property", res_style::none, -4},
    {831, K::check_box, "Unknown", res_style::none, -4},
    {832, K::check_box, "Constraint", res_style::none, -4},
    {833, K::check_box, "Fact", res_style::none, -4},
    {834, K::check_box, "Source", res_style::none, -4},
    {835, K::check_box, "Note", res_style::none, -4},
    {-5, K::group_box, "Process Flow Nodelist", res_style::none, 0, {2, 2}},
    {836, K::check_box, "Vertical Tree", res_style::none, -5},
    {837, K::check_box, "Horizontal Tree", res_style::none, -5},
    {838, K::check_box, "List Mode", res_style::none, -5},
    {-6, K::group_box, "Scenarios", res_style::none, 0, {0, 3, 2, 1}},
    {818, K::check_box, "Referent, Link, Junction Info.", res_style::none, -6},
    {824, K::check_box, "Matrix Graphic", res_style::none, -6},
    {819, K::check_box, "Graphics", res_style::none, -6},
    {410, K::check_box, "Process Occurrence Info.", res_style::none, -6},
    {-7, K::group_box, "OSTNs", res_style::none, 0, {2, 3}},
    {817, K::check_box, "Referents, Links Info.", res_style::none, -7},
    {820, K::check_box, "Graphics", res_style::none, -7},
    {411, K::check_box, "Obj. State Occurrence Info.", res_style::none, -7},
    {138, K::push_button, "Printer &Setup"},
    {1, K::default_button, "OK"},
    {2, K::push_button, "Cancel"},
    {231, K::push_button, "&Help"},
});

constexpr std::array kDiagramPrintOptions = std::to_array<Res_Control>({
    {142, K::check_box, "Print Diagram Inside Kit Form", res_style::none, 0, {0, 0, 1, 2}},
    {143, K::check_box, "Squeeze Each Diagram Onto One Page", res_style::none, 0, {1, 0, 1, 2}},
    {-1, K::group_box, "Font", res_style::none, 0, {2, 0, 1, 2}},
    {-2, K::static_text, "Face:", res_style::none, -1, {0, 0}},
    {145, K::combo_box, "", res_style::drop_down_list, -1, {0, 1}},
    {106, K::static_text, "Minimum:", res_style::none, -1, {1, 0}},
    {204, K::combo_box, "", res_style::drop_down_list, -1, {1, 1}},
    {-3, K::static_text, "Maximum:", res_style::none, -1, {2, 0}},
    {205, K::combo_box, "", res_style::drop_down_list, -1, {2, 1}},
    {-4, K::group_box, "Decomposition Print Order", res_style::none, 0, {3, 0, 1, 2}},
    {434, K::radio_button, "Alphabetical Order", res_style::group, -4},
    {435, K::radio_button, "Precedence Order", res_style::none, -4},
    {1, K::default_button, "OK"},
    {2, K::push_button, "Cancel"},
    {231, K::push_button, "&Help"},
});

// The display-style dialogs of an element (293, 294) and of the diagram options' defaults
// (256 to 258) share the line controls: style 212, width 213 and colour 214 with their labels.
// Style, colour and terminator lists are drawn by the program.
constexpr std::array kDefaultBoxDisplay = std::to_array<Res_Control>({
    {-1, K::group_box, "Line", res_style::none, 0, {0, 0}},
    {106, K::static_text, "Style:", res_style::none, -1, {0, 0}},
    {212, K::combo_box, "", res_style::drop_down_list | res_style::owner_draw, -1, {0, 1}},
    {107, K::static_text, "Width:", res_style::none, -1, {1, 0}},
    {213, K::combo_box, "", res_style::drop_down_list, -1, {1, 1}},
    {110, K::static_text, "Color:", res_style::none, -1, {2, 0}},
    {214, K::combo_box, "", res_style::drop_down_list | res_style::owner_draw, -1, {2, 1}},
    {-2, K::group_box, "Bitmap", res_style::none, 0, {1, 0}},
    {216, K::check_box, "Display Custom Bitmap", res_style::none, -2, {0, 0, 1, 3}},
    {108, K::static_text, "Bitmap Filename:", res_style::none, -2, {1, 0}},
    {105, K::edit, "", res_style::none, -2, {1, 1}},
    {215, K::push_button, "Browse...", res_style::none, -2, {1, 2}},
    {109, K::group_box, "Name Position", res_style::none, 0, {2, 0}},
    {217, K::radio_button, "Above Bitmap", res_style::group, 109, {0, 0}},
    {218, K::radio_button, "Below Bitmap", res_style::none, 109, {0, 1}},
    {210, K::push_button, "Font..."},
    {1, K::default_button, "OK"},
    {2, K::push_button, "Cancel"},
    {231, K::push_button, "&Help"},
});

constexpr std::array kDefaultLinkDisplay = std::to_array<Res_Control>({
    {-1, K::group_box, "Line", res_style::none, 0, {0, 0}},
    {106, K::static_text, "Style:", res_style::none, -1, {0, 0}},
    {212, K::combo_box, "", res_style::drop_down_list | res_style::owner_draw, -1, {0, 1}},
    {107, K::static_text, "Width:", res_style::none, -1, {1, 0}},
    {213, K::combo_box, "", res_style::drop_down_list, -1, {1, 1}},
    {110, K::static_text, "Color:", res_style::none, -1, {2, 0}},
    {214, K::combo_box, "", res_style::drop_down_list | res_style::owner_draw, -1, {2, 1}},
    {108, K::static_text, "Link Terminator:", res_style::none, 0, {1, 0}},
    {211, K::combo_box, "", res_style::drop_down_list | res_style::owner_draw, 0, {2, 0}},
    {1, K::default_button, "OK"},
    {2, K::push_button, "Cancel"},
    {231, K::push_button, "&Help"},
});

constexpr std::array kDefaultSwimLaneDisplay = std::to_array<Res_Control>({
    {-1, K::group_box, "Line", res_style::none, 0, {0, 0}},
    {106, K::static_text, "Style:", res_style::none, -1, {0, 0}},
    {212, K::combo_box, "", res_style::drop_down_list | res_style::owner_draw, -1, {0, 1}},
    {107, K::static_text, "Width:", res_style::none, -1, {1, 0}},
    {213, K::combo_box, "", res_style::drop_down_list, -1, {1, 1}},
    {110, K::static_text, "Color:", res_style::none, -1, {2, 0}},
    {214, K::combo_box, "", res_style::drop_down_list | res_style::owner_draw, -1, {2, 1}},
    {210, K::push_button, "Font..."},
    {1, K::default_button, "OK"},
    {2, K::push_button, "Cancel"},
    {231, K::push_button, "&Help"},
});

constexpr std::array kMatrixOptions = std::to_array<Res_Control>({
    {-1, K::static_text, "Top Label:", res_style::none, 0, {0, 0}},
    {206, K::edit, "", res_style::none, 0, {0, 1}},
    {-2, K::static_text, "Side Label:", res_style::none, 0, {1, 0}},
    {207, K::edit, "", res_style::none, 0, {1, 1}},
    {-3, K::static_text, "Font:", res_style::none, 0, {2, 0}},
    {145, K::combo_box, "", res_style::drop_down_list, 0, {2, 1}},
    {-4, K::static_text, "Size:", res_style::none, 0, {3, 0}},
    {173, K::combo_box, "", res_style::drop_down_list, 0, {3, 1}},
    {-5, K::static_text, "Colors:", res_style::none, 0, {4, 0}},
    {202, K::list_box, "", res_style::none, 0, {4, 1}},
    {-6, K::static_text, "Current:", res_style::none, 0, {5, 0}},
    {208, K::black_frame, "", res_style::none, 0, {5, 1}},
    {203, K::push_button, "Choose Color"},
    {1, K::default_button, "OK"},
    {2, K::push_button, "Cancel"},
    {231, K::push_button, "&Help"},
});

constexpr std::array kElementBoxDisplay = std::to_array<Res_Control>({
    {228, K::check_box, "Custom Display This Element", res_style::none, 0, {0, 0, 1, 2}},
    {-1, K::group_box, "Line", res_style::none, 0, {1, 0}},
    {106, K::static_text, "Style:", res_style::none, -1, {0, 0}},
    {212, K::combo_box, "", res_style::drop_down_list | res_style::owner_draw, -1, {0, 1}},
    {107, K::static_text, "Width:", res_style::none, -1, {1, 0}},
    {213, K::combo_box, "", res_style::drop_down_list, -1, {1, 1}},
    {110, K::static_text, "Color:", res_style::none, -1, {2, 0}},
    {214, K::combo_box, "", res_style::drop_down_list | res_style::owner_draw, -1, {2, 1}},
    {230, K::group_box, "Bitmap", res_style::none, 0, {1, 1}},
    {216, K::check_box, "Display Custom Bitmap", res_style::none, 230, {0, 0, 1, 3}},
    {108, K::static_text, "Bitmap Filename:", res_style::none, 230, {1, 0}},
    {105, K::edit, "", res_style::none, 230, {1, 1}},
    {215, K::push_button, "Browse...", res_style::none, 230, {1, 2}},
    {109, K::group_box, "Name Position", res_style::none, 0, {2, 1}},
    {217, K::radio_button, "Above Bitmap", res_style::group, 109, {0, 0}},
    {218, K::radio_button, "Below Bitmap", res_style::none, 109, {0, 1}},
    {210, K::push_button, "Font..."},
    {237, K::push_button, "Set to Default"},
    {1, K::default_button, "OK"},
    {2, K::push_button, "Cancel"},
    {231, K::push_button, "&Help"},
});

constexpr std::array kElementLinkDisplay = std::to_array<Res_Control>({
    {228, K::check_box, "Custom Display This Element", res_style::none, 0, {0, 0, 1, 2}},
    {-1, K::group_box, "Line", res_style::none, 0, {1, 0}},
    {106, K::static_text, "Style:", res_style::none, -1, {0, 0}},
    {212, K::combo_box, "", res_style::drop_down_list | res_style::owner_draw, -1, {0, 1}},
    {107, K::static_text, "Width:", res_style::none, -1, {1, 0}},
    {213, K::combo_box, "", res_style::drop_down_list, -1, {1, 1}},
    {110, K::static_text, "Color:", res_style::none, -1, {2, 0}},
    {214, K::combo_box, "", res_style::drop_down_list | res_style::owner_draw, -1, {2, 1}},
    {109, K::group_box, "Terminator", res_style::none, 0, {1, 1}},
    {108, K::static_text, "Link Terminator:", res_style::none, 109, {0, 0}},
    {211, K::combo_box, "", res_style::drop_down_list | res_style::owner_draw, 109, {1, 0}},
    {237, K::push_button, "Set to Default"},
    {1, K::default_button, "OK"},
    {2, K::push_button, "Cancel"},
    {231, K::push_button, "&Help"},
});

constexpr std::array kDiagramOptions = std::to_array<Res_Control>({
    {-1, K::group_box, "On-Screen Font", res_style::none, 0, {0, 0}},
    {-2, K::static_text, "Font:", res_style::none, -1, {0, 0}},
    {145, K::combo_box, "", res_style::drop_down_list, -1, {0, 1}},
    {-3, K::static_text, "Size:", res_style::none, -1, {1, 0}},
    {173, K::combo_box, "", res_style::drop_down_list, -1, {1, 1}},
    {-4, K::static_text, "On-Screen Zoom:", res_style::none, -1, {2, 0}},
    {174, K::combo_box, "", res_style::drop_down_list, -1, {2, 1}},
    {-5, K::static_text, "Current:", res_style::none, -1, {3, 0}},
    {208, K::black_frame, "", res_style::none, -1, {3, 1}},
    {-6, K::group_box, "Display", res_style::none, 0, {0, 1}},
    {172, K::check_box, "Display Link Identifiers", res_style::none, -6, {0, 0}},
    {409, K::check_box, "Replace Marked Elements With Their Decomps.", res_style::none, -6, {1, 0}},
    {257, K::check_box, "Enable Custom Display", res_style::none, -6, {2, 0}},
    {304, K::check_box, "Stack Referents in OSTN", res_style::none, -6, {3, 0}},
    {258, K::check_box, "Enable Presentation Mode", res_style::none, -6, {4, 0}},
    {665, K::check_box, "Enable Swim Lanes", res_style::none, -6, {5, 0}},
    {-7, K::group_box, "Process Numbering", res_style::none, 0, {1, 0}},
    {953, K::radio_button, "Enhanced:  Process#.Use#", res_style::group, -7, {0, 0}},
    {954, K::radio_button, "Standard:  Parent-P#.Decomp#.P#", res_style::none, -7, {1, 0}},
    {956, K::radio_button, "None:  Don't Display Numbers", res_style::none, -7, {2, 0}},
    {260, K::group_box, "Presentation Mode Options:", res_style::none, 0, {1, 1}},
    {261, K::static_text, "When a new item is added:", res_style::none, 260, {0, 0}},
    {262, K::radio_button, "Automatically Re-Draw Entire Diagram", res_style::group, 260, {1, 0}},
    {263, K::radio_button, "Move New Items to Bottom of Diagram", res_style::none, 260, {2, 0}},
    {477, K::push_button, "Box Custom Display"},
    {478, K::push_button, "Link Custom Display"},
    {479, K::push_button, "Swim Lane Custom Display"},
    {1, K::default_button, "OK"},
    {2, K::push_button, "Cancel"},
    {231, K::push_button, "&Help"},
});

// The caption the program shows is "Nodelist Options" (string 3544), set when it opens.
constexpr std::array kNodelistOptions = std::to_array<Res_Control>({
    {194, K::check_box, "Display Icons", res_style::none, 0, {0, 0, 1, 2}},
    {-1, K::static_text, "Max. Node Characters:", res_style::none, 0, {1, 0}},
    {176, K::edit, "", res_style::none, 0, {1, 1}},
    {-2, K::static_text, "Font:", res_style::none, 0, {2, 0}},
    {145, K::combo_box, "", res_style::drop_down_list, 0, {2, 1}},
    {-3, K::static_text, "Size:", res_style::none, 0, {3, 0}},
    {173, K::combo_box, "", res_style::drop_down_list, 0, {3, 1}},
    {-4, K::group_box, "Node Order", res_style::none, 0, {4, 0, 1, 2}},
    {434, K::radio_button, "Alphabetical Order", res_style::group, -4, {0, 0}},
    {435, K::radio_button, "Precedence Order", res_style::none, -4, {0, 1}},
    {1, K::default_button, "OK"},
    {2, K::push_button, "Cancel"},
    {231, K::push_button, "&Help"},
});

constexpr std::array kSimOptions = std::to_array<Res_Control>({
    {-1, K::group_box, "Generate WCL for:", res_style::none, 0, {0, 0}},
    {589, K::radio_button, "Witness 6.1", res_style::group, -1, {0, 0}},
    {590, K::radio_button, "Witness 7", res_style::none, -1, {1, 0}},
    {600, K::radio_button, "Witness 8", res_style::none, -1, {2, 0}},
    {601, K::radio_button, "Witness 9,", res_style::none, -1, {3, 0}},
    {-2, K::static_text, "Witness 2000/2001", res_style::none, -1, {3, 1}},
    {-3, K::group_box, "Display Entities As:", res_style::none, 0, {0, 1}},
    {194, K::radio_button, "Icon", res_style::group, -3, {0, 0}},
    {599, K::radio_button, "Count", res_style::none, -3, {1, 0}},
    {441, K::check_box, "Use IDEF3 Symbols", res_style::none, 0, {1, 0, 1, 2}},
    {-4, K::group_box, "Set simulation defaults for:", res_style::none, 0, {2, 0, 1, 2}},
    {567, K::push_button, "&Entity", res_style::none, -4, {0, 0}},
    {568, K::push_button, "&Resource", res_style::none, -4, {0, 1}},
    {569, K::push_button, "&Location", res_style::none, -4, {0, 2}},
    {570, K::push_button, "&Queue", res_style::none, -4, {0, 3}},
    {571, K::push_button, "&Process", res_style::none, -4, {0, 4}},
    {1, K::default_button, "OK"},
    {2, K::push_button, "Cancel"},
    {231, K::push_button, "&Help"},
});

constexpr std::array kSimProcessDefaults = std::to_array<Res_Control>({
    {-1, K::static_text, "Default Proc Time:", res_style::none, 0, {0, 0}},
    {575, K::edit, "", res_style::none, 0, {0, 1}},
    {-2, K::static_text, "Default Loc\\Q:", res_style::none, 0, {1, 0}},
    {574, K::combo_box, "", res_style::drop_down_list, 0, {1, 1}},
    {-3, K::static_text, "Default Entity:", res_style::none, 0, {2, 0}},
    {572, K::combo_box, "", res_style::drop_down_list, 0, {2, 1}},
    {-4, K::static_text, "Default Resource:", res_style::none, 0, {3, 0}},
    {573, K::combo_box, "", res_style::drop_down_list, 0, {3, 1}},
    {1, K::default_button, "OK"},
    {2, K::push_button, "Cancel"},
    {231, K::push_button, "&Help"},
});

constexpr std::array kAnalysisOptions = std::to_array<Res_Control>({
    {-1, K::static_text, "Duration:", res_style::none, 0, {0, 0}},
    {788, K::combo_box, "", res_style::drop_down_list, 0, {0, 1}},
    {791, K::push_button, "Set &Duration", res_style::none, 0, {0, 2}},
    {107, K::static_text, "", res_style::none, 0, {1, 1, 1, 2}},
    {-2, K::static_text, "Cost:", res_style::none, 0, {2, 0}},
    {789, K::combo_box, "", res_style::drop_down_list, 0, {2, 1}},
    {792, K::push_button, "Set &Cost", res_style::none, 0, {2, 2}},
    {108, K::static_text, "", res_style::none, 0, {3, 1, 1, 2}},
    {-3, K::static_text, "Value:", res_style::none, 0, {4, 0}},
    {790, K::combo_box, "", res_style::drop_down_list, 0, {4, 1}},
    {793, K::push_button, "Set &Value", res_style::none, 0, {4, 2}},
    {109, K::static_text, "", res_style::none, 0, {5, 1, 1, 2}},
    {-4, K::group_box, "Activity Level", res_style::none, 0, {6, 0, 1, 3}},
    {750, K::radio_button, "Primary", res_style::group, -4, {0, 0}},
    {751, K::radio_button, "Secondary", res_style::none, -4, {0, 1}},
    {752, K::radio_button, "Unknown", res_style::none, -4, {0, 2}},
    {-5, K::group_box, "Value Class", res_style::none, 0, {7, 0, 1, 3}},
    {753, K::radio_button, "Value Adding", res_style::group, -5, {0, 0}},
    {754, K::radio_button, "Non-Value Adding", res_style::none, -5, {0, 1}},
    {755, K::radio_button, "Unknown", res_style::none, -5, {0, 2}},
    {-6, K::group_box, "Discretion", res_style::none, 0, {8, 0, 1, 3}},
    {756, K::radio_button, "Discretionary", res_style::group, -6, {0, 0}},
    {757, K::radio_button, "Non-Discretionary", res_style::none, -6, {0, 1}},
    {758, K::radio_button, "Unknown", res_style::none, -6, {0, 2}},
    {1, K::default_button, "OK"},
    {2, K::push_button, "Cancel"},
    {231, K::push_button, "&Help"},
});

// The name and version a database export stores the project under, beside the projects the
// target already holds.
constexpr std::array kSaveDatabase = std::to_array<Res_Control>({
    {-1, K::static_text, "Project Name:", res_style::none, 0, {0, 0}},
    {112, K::edit, "", res_style::none, 0, {0, 1}},
    {-2, K::static_text, "Project Version:", res_style::none, 0, {1, 0}},
    {113, K::edit, "", res_style::none, 0, {1, 1}},
    {-3, K::static_text, "Current Projects:", res_style::none, 0, {2, 0, 1, 2}},
    {111, K::list_box, "", res_style::none, 0, {3, 0, 1, 2}},
    {1, K::default_button, "Ok"},
    {2, K::push_button, "Cancel"},
    {9, K::push_button, "Help"},
});

// The target of a database export: a data source, an existing database file or a new one.
constexpr std::array kExportDatabase = std::to_array<Res_Control>({
    {-1, K::group_box, "Target"},
    {273, K::radio_button, "Existing Data Source", res_style::group, -1, {0, 0}},
    {111, K::combo_box, "", res_style::drop_down_list, -1, {0, 1}},
    {274, K::radio_button, "Existing Database", res_style::none, -1, {1, 0}},
    {276, K::edit, "", res_style::none, -1, {1, 1}},
    {127, K::push_button, "...", res_style::none, -1, {1, 2}},
    {275, K::radio_button, "New Database", res_style::none, -1, {2, 0}},
    {277, K::edit, "", res_style::none, -1, {2, 1}},
    {126, K::push_button, "...", res_style::none, -1, {2, 2}},
    {1, K::default_button, "OK"},
    {2, K::push_button, "Cancel"},
    {231, K::push_button, "Help"},
});

constexpr std::array kDialogs = std::to_array<Res_Dialog>({
    {251, "Descriptive Text", kDescriptiveText},
    {252, "Edit Pool Item", kEditPoolItem},
    {253, "Edit Pool Item", kEditPoolItemNoSources},
    {254, "Project Summary", kProjectSummary},
    {255, "Edit Property", kEditProperty},
    {256, "Box Custom Display Options", kDefaultBoxDisplay},
    {257, "Link Custom Display Options", kDefaultLinkDisplay},
    {258, "Swim Lane Custom Display Options", kDefaultSwimLaneDisplay},
    {260, "Select Item", kSelectItem},
    {261, "List", kPoolItemList},
    {262, "Edit List", kEditList},
    {263, "Edit Item", kEditItem},
    {266, "Save Project in Database As:", kSaveDatabase},
    {267, "Target Database", kExportDatabase},
    {268, "Retrieve Data from Database Project...", kLoadDatabase},
    {269, "Source Database", kImportDatabase},
    {270, "Program Options", kProgramOptions},
    {271, "Print Text Options", kPrintTextOptions},
    {272, "Quick Detailing Options", kQuickOptions},
    {273, "Print Pool Options", kPoolPrintOptions},
    {275, "Matrix Options", kMatrixOptions},
    {276, "Matrix Print Options", kMatrixPrintOptions},
    {277, "Nodelist Print Options", kNodelistPrintOptions},
    {282, "Input Line", kOneLine},
    {283, "Pool", kPool},
    {286, "Retrieve Status", kRetrieveStatus},
    {288, "Job Status", kJobStatus},
    {289, "Messages", kMessages},
    {290, "Move Pool Items", kMovePoolItems},
    {291, "Delete Item", kDeleteItem},
    {292, "Filters", kPoolFilters},
    {293, "Box Display Options", kElementBoxDisplay},
    {294, "Link Display Options", kElementLinkDisplay},
    {295, "Merge Description List", kMergeDescList},
    {296, "Merge Description Dialog", kMergeDescription},
    {297, "Attachment Information", kAttachmentList},
    {298, "Attachment Options", kAttachmentOptions},
    {299, "Messages", kAttachmentMessages},
    {300, "Modify Attachment", kModifyAttachment},
    {301, "Kalvex", kSplash},
    {302, "About Kalvex", kAbout},
    {303, "Print Options", kPrintOptions},
    {304, "Resolve Name Conflicts", kResolveNames},
    {305, "Resolve ID Conflicts", kResolveIds},
    {306, "Clipboard Options", kClipboardOptions},
    {351, "Edit Process", kEditProcess},
    {352, "Edit Junction", kEditJunction},
    {353, "Edit Elaboration", kEditElaboration},
    {355, "Edit Object", kEditObject},
    {356, "Edit Object State", kEditState},
    {357, "Edit Referent", kEditReferent},
    {359, "Edit State Constraints", kStateConstraints},
    {360, "Relation Editor", kEditRelation},
    {362, "Diagrams", kDiagramFilter},
    {370, "Add Junction", kAddJunction},
    {375, "Create Diagram", kCreateDiagram},
    {377, "Add Link", kAddLink},
    {378, "Add Transition Arc", kAddTransitionArc},
    {379, "Add Referent", kAddReferent},
    {381, "Find Diagram Element", kFindElement},
    {383, "Objects", kObjects},
    {384, "Diagrams", kDiagrams},
    {385, "Edit Swim Lane", kEditSwimLane},
    {386, "Horizontal Swim Lanes", kHorizontalSwimLanes},
    {387, "Vertical Swim Lanes", kVerticalSwimLanes},
    {400, "Diagram Options", kDiagramOptions},
    {402, "Node Display Options", kNodelistOptions},
    {419, "Diagram Summary", kDiagramSummary},
    {420, "Link Specification", kLinkSpecification},
    {423, "Export Text Options", kExportTextOptions},
    {425, "Process Decompositions", kProcessDecomps},
    {427, "Import Options", kTextImportOptions},
    {430, "Unconnected Elements", kUnconnectedElements},
    {432, "Pool", kPoolWithMerge},
    {433, "Merge Pool Items", kMergePoolItems},
    {434, "Diagram Graphics Options", kDiagramPrintOptions},
    {435, "New Junction Type", kNewJunctionType},
    {452, "Create Decomposition", kCreateDecomposition},
    {500, "Edit Entity", kSimEntity},
    {501, "Edit Location", kSimLocation},
    {502, "Edit Resource", kSimResource},
    {503, "Edit Queue", kSimQueue},
    {504, "Edit Transport", kSimAliasOnly},
    {505, "Edit Logical Object", kSimAliasOnly},
    {506, "Edit Setup", kSimSetup},
    {507, "Edit Breakdown", kSimBreakdown},
    {508, "Process Simulation Information", kSimProcessInfo},
    {509, "Edit Probability", kSimProbability},
    {510, "Process Objects", kSimProcessObjects},
    {512, "Define Function", kSimFunction},
    {513, "Edit OR Logic", kSimOrLogic},
    {514, "XOR Logic", kSimXorLogic},
    {515, "Fan-Out AND Logic", kSimFanOutAnd},
    {516, "Fan-In AND Logic", kSimFanInAnd},
    {517, "Edit Sequence", kSimSequence},
    {518, "General / Property-Dependent Logic", kSimGeneralLogic},
    {519, "Entity-Dependent Logic", kSimEntityLogic},
    {520, "Edit", kEditFlowElements},
    {521, "Capacity/Throughput Detailing", kSimDetailCapacity},
    {522, "Utilization Detailing", kSimDetailUtilization},
    {523, "Cost Detailing", kSimDetailCost},
    {524, "Resource Costs", kSimResourceCosts},
    {526, "Simulation Questions and Goals", kSimGoals},
    {527, "Simulation Report Generation", kSimReports},
    {528, "Resource Rule Builder", kSimLaborRule},
    {549, "Verification Options", kSimVerification},
    {550, "Simulation Graphs", kSimGraphs},
    {552, "Icon Select", kSimIconSelect},
    {553, "Diagram -> Witness Map", kSimFileMapping},
    {554, "Export Simulation Options", kSimExportOptions},
    {555, "Entity Type Change Logic", kSimTypeChange},
    {556, "Simulation Options", kSimOptions},
    {557, "Edit Process", kSimProcessDefaults},
    {558, "Entity Attributes", kSimAttributes},
    {559, "Set Entity Attribute Value", kSimAttributeValues},
    {560, "Build Match Rule", kSimMatchRule},
    {561, "Delay Options for Queue", kSimQueueDelay},
    {562, "Set Exit Rule", kSimExitRule},
    {563, "Simulation Validation Options", kSimValidationOptions},
    {600, "Process Cost / Value", kCostProcess},
    {602, "Object Cost / Value", kCostObject},
    {603, "Object-Occurrence Costing", kCostObjectUse},
    {604, "Perform Analysis Options", kCostOptions},
    {605, "Analysis Report", kCostRollup},
    {606, "Edit Constant Value", kCostConstant},
    {607, "Edit Normal Distribution Arguments", kCostNormal},
    {608, "Edit Triangular Distribution Arguments", kCostTriangle},
    {609, "Edit Uniform Distribution Arguments", kCostUniform},
    {610, "Edit Exponential Distribution Argument", kCostExponential},
    {612, "Edit Discrete Distribution Arguments", kCostDiscrete},
    {613, "Analysis Options", kAnalysisOptions},
    {614, "Analysis Summary", kCostSummary},
    {616, "Import Options", kDatabaseImportOptions},
    {641, "Generate HTML Options", kHtmlGeneration},
    {642, "Generate XML Options", kXmlGeneration},
    {644, "Descriptive Text", kSpellGlossary},
    {645, "Spell Check Options", kSpellOptions},
    {646, "Generate Visio Options", kVisioGeneration},
    {647, "Export Visio Options", kVisioExport},
    {648, "Import Visio Options", kVisioImport},
    {649, "Visio Mapping Options", kVisioExportMap},
    {650, "Visio Mapping Options", kVisioImportMap},
    {651, "Import Options", kDrawingImportOptions},
    {652, "Unmapped Visio Masters in Stencil File", kUnmappedMasters},
    {653, "Generate SVG Options", kSvgGeneration},
    {654, "Generate HTML Options", kHtmlLaunch},
});

constexpr bool ids_ascending() {
    for (std::size_t i = 1; i < kDialogs.size(); ++i) {
        if (kDialogs[i - 1].id >= kDialogs[i].id) {
            return false;
        }
    }
    return true;
}
static_assert(ids_ascending(), "dialog ids must be ascending and unique");

} // namespace

const Res_Dialog* find_dialog_template(int id) {
    const auto* it = std::lower_bound(kDialogs.begin(), kDialogs.end(), id,
                                      [](const Res_Dialog& d, int key) { return d.id < key; });
    if (it == kDialogs.end() || it->id != id) {
        return nullptr;
    }
    return &*it;
}

std::span<const Res_Dialog> all_dialog_templates() {
    return kDialogs;
}
