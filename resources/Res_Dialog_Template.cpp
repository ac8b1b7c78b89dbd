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
    {-1, K::static_text, "Kalvex70", res_style::none, 0, {0, 0, 1, 2}},
    {-2, K::static_text, "IDEF3 process modelling", res_style::none, 0, {1, 0, 1, 2}},
    {-3, K::static_text, "Version 7.0", res_style::none, 0, {2, 0, 1, 2}},
    {1, K::default_button, "OK"},
});

constexpr std::array kSelectItem = std::to_array<Res_Control>({
    {-1, K::static_text, "Available Items:"},
    {111, K::list_box, ""},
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

// Which diagrams a simulation build writes.
constexpr std::array kSimExportOptions = std::to_array<Res_Control>({
    {-1, K::group_box, "Export Which Diagrams:"},
    {385, K::radio_button, "Active Diagram Only", res_style::group},
    {433, K::radio_button, "Active + Expanded Decomps"},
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
#define KX_COST_RESULT_GRID(top)                                                               \
    {-20, K::static_text, "Time", res_style::none, 0, {top, 2}},                               \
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
    {785, K::static_text, "", res_style::none, 0, {top + 5, 3}},                               \
    {786, K::static_text, "", res_style::none, 0, {top + 5, 4}}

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

// After a run: opening the start page and compiling the help project.
constexpr std::array kHtmlLaunch = std::to_array<Res_Control>({
    {-1, K::static_text, "Success Generating HTML Files. "},
    {904, K::default_button, "Launch HTML"},
    {905, K::push_button, "Compile HTML Help"},
    {2, K::push_button, "Cancel"},
    {231, K::push_button, "Help"},
});

constexpr std::array kDialogs = std::to_array<Res_Dialog>({
    {260, "Select Item", kSelectItem},
    {268, "Retrieve Data from Database Project...", kLoadDatabase},
    {269, "Source Database", kImportDatabase},
    {282, "Input Line", kOneLine},
    {286, "Retrieve Status", kRetrieveStatus},
    {288, "Job Status", kJobStatus},
    {289, "Messages", kMessages},
    {295, "Merge Description List", kMergeDescList},
    {296, "Merge Description Dialog", kMergeDescription},
    {301, "Kalvex", kSplash},
    {302, "About Kalvex", kAbout},
    {304, "Resolve Name Conflicts", kResolveNames},
    {305, "Resolve ID Conflicts", kResolveIds},
    {423, "Export Text Options", kExportTextOptions},
    {427, "Import Options", kTextImportOptions},
    {553, "Diagram -> Witness Map", kSimFileMapping},
    {554, "Export Simulation Options", kSimExportOptions},
    {604, "Perform Analysis Options", kCostOptions},
    {605, "Analysis Report", kCostRollup},
    {606, "Edit Constant Value", kCostConstant},
    {607, "Edit Normal Distribution Arguments", kCostNormal},
    {608, "Edit Triangular Distribution Arguments", kCostTriangle},
    {609, "Edit Uniform Distribution Arguments", kCostUniform},
    {610, "Edit Exponential Distribution Argument", kCostExponential},
    {614, "Analysis Summary", kCostSummary},
    {616, "Import Options", kDatabaseImportOptions},
    {641, "Generate HTML Options", kHtmlGeneration},
    {651, "Import Options", kDrawingImportOptions},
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
