/*
 * Holds the program's dialog layouts as constant tables and finds one by its id. A dialog is an
 * array of controls with an id, a kind, a text and, where needed, a style, the id of the enclosing
 * group box and a grid cell of row, column, row span and column span. kDialogs ties the arrays to
 * resource ids and captions. Its ids must rise strictly, which a static_assert checks, because
 * find_dialog_template uses a binary search. The tables are constexpr with static storage, so
 * pointers into them stay valid for the whole run.
 */
#include "resources/Res_Dialog_Template.h"

#include "resources/dialog_ids/ABC_Cost_Opts_Dialog_Ids.h"
#include "resources/dialog_ids/Add_Properties_Dialog_Ids.h"
#include "resources/dialog_ids/Attach_Msg_Dialog_Ids.h"
#include "resources/dialog_ids/Cost_Distribution_Dialogs_Ids.h"
#include "resources/dialog_ids/Cost_Entry_Dialogs_Ids.h"
#include "resources/dialog_ids/Cost_Result_Dialogs_Ids.h"
#include "resources/dialog_ids/Create_Decomp_Dialog_Ids.h"
#include "resources/dialog_ids/Create_Diagram_Dialog_Ids.h"
#include "resources/dialog_ids/Create_Junct_Dialog_Ids.h"
#include "resources/dialog_ids/Create_Link_Dialog_Ids.h"
#include "resources/dialog_ids/Create_Ref_Dialog_Ids.h"
#include "resources/dialog_ids/Create_TArc_Dialog_Ids.h"
#include "resources/dialog_ids/Diagram_Summary_Dialog_Ids.h"
#include "resources/dialog_ids/Dlg_Load_Dbase_Ids.h"
#include "resources/dialog_ids/Dlg_Save_Dbase_Ids.h"
#include "resources/dialog_ids/Edit_Attachment_Dialog_Ids.h"
#include "resources/dialog_ids/Edit_Decomps_Dialog_Ids.h"
#include "resources/dialog_ids/Edit_Elab_Dialog_Ids.h"
#include "resources/dialog_ids/Edit_Glossary_Dialog_Ids.h"
#include "resources/dialog_ids/Edit_Junct_Dialog_Ids.h"
#include "resources/dialog_ids/Edit_Object_Dialog_Ids.h"
#include "resources/dialog_ids/Edit_Property_Dialog_Ids.h"
#include "resources/dialog_ids/Edit_Ref_Dialog_Ids.h"
#include "resources/dialog_ids/Edit_Relation_Dialog_Ids.h"
#include "resources/dialog_ids/Edit_State_Dialog_Ids.h"
#include "resources/dialog_ids/Edit_Swim_Lane_Dialog_Ids.h"
#include "resources/dialog_ids/Edit_UOB_Dialog_Ids.h"
#include "resources/dialog_ids/Element_Editor_Dialog_Ids.h"
#include "resources/dialog_ids/Export_Database_Dialog_Ids.h"
#include "resources/dialog_ids/Find_Dgm_Elmt_Dialog_Ids.h"
#include "resources/dialog_ids/Get_Diagram_Dialog_Ids.h"
#include "resources/dialog_ids/HTML_Generation_Dialog_Ids.h"
#include "resources/dialog_ids/HTML_Launch_Dialog_Ids.h"
#include "resources/dialog_ids/Icon_Select_Dialog_Ids.h"
#include "resources/dialog_ids/Import_Database_Dialog_Ids.h"
#include "resources/dialog_ids/Merge_Desc_List_Dialog_Ids.h"
#include "resources/dialog_ids/Merge_Description_Dialog_Ids.h"
#include "resources/dialog_ids/Merge_Pool_Item_Dialog_Ids.h"
#include "resources/dialog_ids/Messages_Dialog_Ids.h"
#include "resources/dialog_ids/Misc_Options_Dialog_Ids.h"
#include "resources/dialog_ids/One_Line_Dialog_Ids.h"
#include "resources/dialog_ids/Open_Diagram_Dialog_Ids.h"
#include "resources/dialog_ids/Pool_Filters_Dialog_Ids.h"
#include "resources/dialog_ids/Print_Text_Options_Dialog_Ids.h"
#include "resources/dialog_ids/Process_Pool_Dialog_Ids.h"
#include "resources/dialog_ids/Project_Summary_Dialog_Ids.h"
#include "resources/dialog_ids/Resolve_Conflicts_Dialog_Ids.h"
#include "resources/dialog_ids/Resolve_Id_Conflicts_Dialog_Ids.h"
#include "resources/dialog_ids/SVG_Generation_Dialog_Ids.h"
#include "resources/dialog_ids/Select_Comp_Dialog_Ids.h"
#include "resources/dialog_ids/Select_Objects_Dialog_Ids.h"
#include "resources/dialog_ids/Select_Pool_Item_Dialog_Ids.h"
#include "resources/dialog_ids/Sim_Attribute_Dialogs_Ids.h"
#include "resources/dialog_ids/Sim_Detail_Dialogs_Ids.h"
#include "resources/dialog_ids/Sim_Edit_Cost_Dialog_Ids.h"
#include "resources/dialog_ids/Sim_Export_Options_Dialog_Ids.h"
#include "resources/dialog_ids/Sim_File_Mapping_Dialog_Ids.h"
#include "resources/dialog_ids/Sim_Function_Dialog_Ids.h"
#include "resources/dialog_ids/Sim_Junction_Dialogs_Ids.h"
#include "resources/dialog_ids/Sim_Object_Dialogs_Ids.h"
#include "resources/dialog_ids/Sim_Opts_Dialogs_Ids.h"
#include "resources/dialog_ids/Sim_Process_Dialogs_Ids.h"
#include "resources/dialog_ids/Sim_Process_Opts_Dialog_Ids.h"
#include "resources/dialog_ids/Sim_Report_Dialogs_Ids.h"
#include "resources/dialog_ids/Sim_Routing_Dialogs_Ids.h"
#include "resources/dialog_ids/Sim_Rule_Dialogs_Ids.h"
#include "resources/dialog_ids/Sim_Setup_Dialogs_Ids.h"
#include "resources/dialog_ids/Sim_Type_Change_Dialogs_Ids.h"
#include "resources/dialog_ids/Sim_Verification_Dialogs_Ids.h"
#include "resources/dialog_ids/UI3_Diagram_Opts_Dialog_Ids.h"
#include "resources/dialog_ids/UI3_Disp_Swim_Lane_Dialog_Ids.h"
#include "resources/dialog_ids/UI3_Dump_Options_Dialog_Ids.h"
#include "resources/dialog_ids/UI3_Matrix_Opts_Dialog_Ids.h"
#include "resources/dialog_ids/UI3_Print_Options_Dialog_Ids.h"
#include "resources/dialog_ids/UI3_Print_Pool_Options_Dialog_Ids.h"
#include "resources/dialog_ids/UI3_Retrieve_Options_Dialog_Ids.h"
#include "resources/dialog_ids/UI3_Sim_Opts_Dialog_Ids.h"
#include "resources/dialog_ids/UI3_Spell_Check_Ids.h"
#include "resources/dialog_ids/UI3_Unattached_Dialog_Ids.h"
#include "resources/dialog_ids/UI_Attach_Opts_Dialog_Ids.h"
#include "resources/dialog_ids/UI_Default_Disp_Dialogs_Ids.h"
#include "resources/dialog_ids/UI_Delete_Comp_Dialog_Ids.h"
#include "resources/dialog_ids/UI_Dgm_Print_Opts_Dialog_Ids.h"
#include "resources/dialog_ids/UI_Disp_Base_Dialog_Ids.h"
#include "resources/dialog_ids/UI_Disp_Linkable_Dialog_Ids.h"
#include "resources/dialog_ids/UI_Dump_Options_Dialog_Ids.h"
#include "resources/dialog_ids/UI_Edit_Comp_Dialog_Ids.h"
#include "resources/dialog_ids/UI_Font_Chooser_Ids.h"
#include "resources/dialog_ids/UI_Job_Status_Ids.h"
#include "resources/dialog_ids/UI_Matrix_Print_Opts_Dialog_Ids.h"
#include "resources/dialog_ids/UI_Move_PItem_Dialog_Ids.h"
#include "resources/dialog_ids/UI_Node_Print_Opts_Dialog_Ids.h"
#include "resources/dialog_ids/UI_Pool_Dialog_Ids.h"
#include "resources/dialog_ids/UI_Print_Options_Dialog_Ids.h"
#include "resources/dialog_ids/UI_Retrieve_Options_Dialog_Ids.h"
#include "resources/dialog_ids/UI_Retrieve_Status_Dialog_Ids.h"
#include "resources/dialog_ids/Unmapped_Master_Dialog_Ids.h"
#include "resources/dialog_ids/VISIO_Export_Dialog_Ids.h"
#include "resources/dialog_ids/VISIO_Export_Map_Dialog_Ids.h"
#include "resources/dialog_ids/VISIO_Import_Dialog_Ids.h"
#include "resources/dialog_ids/VISIO_Import_Map_Dialog_Ids.h"
#include "resources/dialog_ids/VISIO_Map_Dialog_Ids.h"
#include "resources/dialog_ids/Visio_Generation_Dialog_Ids.h"
#include "resources/dialog_ids/XML_Generation_Dialog_Ids.h"

#include <algorithm>
#include <array>

namespace {

using K = Res_Control_Kind;

// A new dialog is its control list and one line in kDialogs (ids ascending).
namespace one_line {
using namespace one_line_ids;

// Ids 1 and 2 are the platform's standard OK and Cancel ids; many of the tables below use the bare
// numbers in the same way. The prompt carries a named id and not a negative one, so code can reach
// it and put its own wording in place of "Input Line".
constexpr std::array kOneLine = std::to_array<Res_Control>({
    {kPromptId, K::static_text, "Input Line"},
    {kEditId, K::edit, ""},
    {1, K::default_button, "OK"},
    {2, K::push_button, "Cancel"},
    {kHelpId, K::push_button, "&Help"},
});
} // namespace one_line
using one_line::kOneLine;

// Labels the program never reaches by id carry negative ids, unique within their dialog.
namespace retrieve_status {
using namespace ui_retrieve_status_ids;

// The count starts as "0" and the list empty, so the dialog already reads correctly for a run
// without errors. Label -2 is the heading of the list: the tab in it parts the line number from
// the message, so the list's lines need the same tab position to stand under their heads.
constexpr std::array kRetrieveStatus = std::to_array<Res_Control>({
    {-1, K::static_text, "Number of errors:"},
    {kCountId, K::static_text, "0"},
    {-2, K::static_text, "Line Number\t Error Message"},
    {kListId, K::list_box, ""},
    {1, K::default_button, "&OK"},
    {kPrintId, K::push_button, "&Print"},
    {kPrinterSetupId, K::push_button, "Printer &Setup"},
    {231, K::push_button, "&Help"},
});
} // namespace retrieve_status
using retrieve_status::kRetrieveStatus;

namespace job_status {
using namespace abort_op_ids;

// Cells {1, 0} to {1, 3} put both counters on one line: label, line number, label, error count.
// kOperationId names -1 as its group, so the text of the running operation stands inside the
// "Current Operation:" frame. Stop is a plain push button and there is no default button, so the
// table gives Enter nothing to press while a job runs.
constexpr std::array kJobStatus = std::to_array<Res_Control>({
    {-1, K::group_box, "Current Operation:"},
    {kOperationId, K::static_text, "", res_style::none, -1},
    {kCounterLabelId, K::static_text, "Line #:", res_style::none, 0, {1, 0}},
    {kCountId, K::static_text, "0", res_style::none, 0, {1, 1}},
    {-2, K::static_text, "Errors:", res_style::none, 0, {1, 2}},
    {kErrorsId, K::static_text, "0", res_style::none, 0, {1, 3}},
    {kStopId, K::push_button, "Stop"},
});
} // namespace job_status
using job_status::kJobStatus;

namespace messages {
using namespace messages_ids;

// Done is the default button and the one closing button of the table; there is no Cancel. The
// letters after the ampersands must differ within a dialog: Done takes D, so Delete is reached
// with L, and a new button needs a letter other than D, E, L, P, S and H.
constexpr std::array kMessages = std::to_array<Res_Control>({
    {kListId, K::list_box, ""},
    {kDoneId, K::default_button, "&Done"},
    {kEditId, K::push_button, "&Edit"},
    {kDeleteId, K::push_button, "De&lete"},
    {kPrintId, K::push_button, "&Print"},
    {kPrinterSetupId, K::push_button, "Printer &Setup"},
    {231, K::push_button, "&Help"},
});
} // namespace messages
using messages::kMessages;

namespace merge_desc_list {
using namespace merge_desc_list_ids;

// The heading is a label with a negative id, so its wording is settled in this table and is not
// meant to be changed by code. Edit and Done answer to E and D, while Help has no letter here and
// is reached by mouse or Tab.
constexpr std::array kMergeDescList = std::to_array<Res_Control>({
    {-1, K::static_text, "Element List:"},
    {kListId, K::list_box, ""},
    {kEditId, K::push_button, "&Edit"},
    {kDoneId, K::default_button, "&Done"},
    {kHelpId, K::push_button, "Help"},
});
} // namespace merge_desc_list
using merge_desc_list::kMergeDescList;

namespace merge_description {
using namespace merge_description_ids;

constexpr std::array kMergeDescription = std::to_array<Res_Control>({
    {-1, K::static_text, "Element:"},
    {kNameId, K::static_text, ""},
    {-2, K::static_text, "Current Description:"},
    {kCurrentId, K::multiline_edit, ""},
    {-3, K::static_text, "Incoming Description:"},
    {kIncomingId, K::multiline_edit, ""},
    {kUseCurrentId, K::push_button, "Use &Current"},
    {kUseIncomingId, K::push_button, "Use &Incoming"},
    {kMergeId, K::push_button, "&Merge"},
    {2, K::push_button, "Cancel"},
    {kHelpId, K::push_button, "Help"},
});
} // namespace merge_description
using merge_description::kMergeDescription;

// The splash panel shown while the program starts, and the About box.
constexpr std::array kSplash = std::to_array<Res_Control>({
    {-1, K::static_text, "Kalvex70", res_style::none, 0, {0, 0, 1, 2}},
    {-2, K::static_text, "IDEF3 process modelling", res_style::none, 0, {1, 0, 1, 2}},
    {-3, K::static_text, "Version 7.0", res_style::none, 0, {2, 0, 1, 2}},
});

// The six text lines are pinned to rows 0 to 5 and are two columns wide, so they stay stacked
// whatever their length. The version line stands in kSplash as well and has to be changed in both.
// The support button has id 231, the number other tables give to Help, so a handler must go by the
// dialog and not by the number alone.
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
namespace descriptive_text {
using namespace edit_glossary_ids;

// The text is a multiline_edit, so it can hold several paragraphs. The two pool item tables below
// import the same id namespace for their own text field, so a renamed id there touches the three
// tables together.
constexpr std::array kDescriptiveText = std::to_array<Res_Control>({
    {-1, K::static_text, "Descriptive Text:"},
    {kTextId, K::multiline_edit, ""},
    {1, K::default_button, "OK"},
    {2, K::push_button, "Cancel"},
    {kHelpId, K::push_button, "&Help"},
});
} // namespace descriptive_text
using descriptive_text::kDescriptiveText;

namespace edit_pool_item {
using namespace edit_glossary_ids;
using namespace edit_pool_item_ids;

// Two id namespaces are imported at once, so a name used here and declared in both would be
// ambiguous and stop the build. That is what the small namespace around a table is for: the
// imports end with it, and common names such as kListId or kNameId can mean another number in the
// next table. The using declaration after it lifts out the array alone.
constexpr std::array kEditPoolItem = std::to_array<Res_Control>({
    {-1, K::static_text, "Name:"},
    {kNameId, K::edit, ""},
    {-2, K::static_text, "Creator:"},
    {kCreatorId, K::edit, ""},
    {-3, K::static_text, "Descriptive Text:"},
    {kTextId, K::multiline_edit, ""},
    {kNotesId, K::push_button, "&Notes"},
    {kSourcesId, K::push_button, "&Sources"},
    {1, K::default_button, "OK"},
    {2, K::push_button, "Cancel"},
    {kHelpId, K::push_button, "&Help"},
});
} // namespace edit_pool_item
using edit_pool_item::kEditPoolItem;

namespace edit_pool_item_no_sources {
using namespace edit_glossary_ids;
using namespace edit_pool_item_ids;

// Repeats kEditPoolItem without the Sources button, so a field added to one has to be added to the
// other by hand. They are two arrays because the length is part of the type: to_array makes 11
// controls there and 10 here. Code written for both must allow for kSourcesId finding no control
// in this one.
constexpr std::array kEditPoolItemNoSources = std::to_array<Res_Control>({
    {-1, K::static_text, "Name:"},
    {kNameId, K::edit, ""},
    {-2, K::static_text, "Creator:"},
    {kCreatorId, K::edit, ""},
    {-3, K::static_text, "Descriptive Text:"},
    {kTextId, K::multiline_edit, ""},
    {kNotesId, K::push_button, "&Notes"},
    {1, K::default_button, "OK"},
    {2, K::push_button, "Cancel"},
    {kHelpId, K::push_button, "&Help"},
});
} // namespace edit_pool_item_no_sources
using edit_pool_item_no_sources::kEditPoolItemNoSources;

namespace edit_property {
using namespace edit_property_ids;

// The five labels have positive ids, unlike fixed labels elsewhere, so code can address them; 107,
// 108 and 109 are bare numbers, so search for the numbers before changing them. The type box is a
// drop_down_list, where a type can be picked but not typed; a type that is not in it comes through
// "Define New Type".
constexpr std::array kEditProperty = std::to_array<Res_Control>({
    {kFirstLabelId, K::static_text, "Name:"},
    {kNameId, K::edit, ""},
    {107, K::static_text, "Creator:"},
    {kCreatorId, K::edit, ""},
    {108, K::static_text, "Type:"},
    {kTypeListId, K::combo_box, "", res_style::drop_down_list},
    {kDefineTypeId, K::push_button, "Define New Type"},
    {109, K::static_text, "Value:"},
    {kValueId, K::multiline_edit, ""},
    {kLastLabelId, K::static_text, "Description:"},
    {kDescriptionId, K::multiline_edit, ""},
    {kNotesId, K::push_button, "&Notes"},
    {kSourcesId, K::push_button, "&Sources"},
    {1, K::default_button, "OK"},
    {2, K::push_button, "Cancel"},
    {kHelpId, K::push_button, "&Help"},
});
} // namespace edit_property
using edit_property::kEditProperty;

namespace select_item {
using namespace open_diagram_ids;
using namespace select_comp_ids;

// The list has no selection style and so takes one item at a time; kPoolItemList below is the
// layout for picking several. Nothing in the table holds OK back while no row is selected, so the
// code that reads the list has to allow for an empty selection.
constexpr std::array kSelectItem = std::to_array<Res_Control>({
    {-1, K::static_text, "Available Items:"},
    {kListId, K::list_box, ""},
    {1, K::default_button, "OK"},
    {2, K::push_button, "Cancel"},
    {kHelpId, K::push_button, "&Help"},
});
} // namespace select_item
using select_item::kSelectItem;

// Pick any number of items of one pool, creating new ones by name on the spot.
namespace pool_item_list {
using namespace select_pool_item_ids;

// extended_sel lets Shift and Ctrl widen the selection. The three parts of the new-element frame
// name -2 as their group, and their cells are counted inside it: label {0, 0}, field {0, 1},
// button {0, 2}, so they form one line. Create New is not the default button; Enter in the name
// field goes to OK.
constexpr std::array kPoolItemList = std::to_array<Res_Control>({
    {-1, K::static_text, "List:"},
    {kListId, K::list_box, "", res_style::extended_sel},
    {kAlphabetizeId, K::check_box, "Alphabetize"},
    {-2, K::group_box, "Create New Element:"},
    {-3, K::static_text, "Name:", res_style::none, -2, {0, 0}},
    {kNameId, K::edit, "", res_style::none, -2, {0, 1}},
    {kCreateNewId, K::push_button, "&Create New", res_style::none, -2, {0, 2}},
    {1, K::default_button, "OK"},
    {2, K::push_button, "Cancel"},
    {kHelpId, K::push_button, "&Help"},
});
} // namespace pool_item_list
using pool_item_list::kPoolItemList;

// The top-level scenarios or OSTNs; a new one made by name; which window opens it.
namespace diagrams {
using namespace open_diagram_ids;

// A control joins a frame by giving the frame's id in its fifth place, here -2 or -4. The window
// choice starts at kExistingWindowId with res_style::group, and the next button goes without the
// flag, which makes the two exclude each other. The list heading has a named id, so code can fit
// "Diagrams:" to the kind of diagram listed.
constexpr std::array kDiagrams = std::to_array<Res_Control>({
    {kLabelId, K::static_text, "Diagrams:"},
    {kListId, K::list_box, ""},
    {-2, K::group_box, "Create New Diagram:"},
    {-3, K::static_text, "Name:", res_style::none, -2, {0, 0}},
    {kNameId, K::edit, "", res_style::none, -2, {0, 1}},
    {kCreateId, K::push_button, "&Create New", res_style::none, -2, {0, 2}},
    {-4, K::group_box, "Open Window:"},
    {kExistingWindowId, K::radio_button, "Open Existing Window", res_style::group, -4, {0, 0}},
    {kNewWindowId, K::radio_button, "Create New Window", res_style::none, -4, {0, 1}},
    {1, K::default_button, "OK"},
    {2, K::push_button, "Cancel"},
    {231, K::push_button, "Help"},
});
} // namespace diagrams
using diagrams::kDiagrams;

// One swim lane: name, height in elements and its own line and font.
namespace edit_swim_lane {
using namespace ui3_disp_swim_lane_ids;
using namespace ui_disp_base_ids;

// The frame of the line controls is kBitmapGroupId, although it reads "Line Drawing Options:"
// here; in kElementBoxDisplay the same name frames the bitmap fields, so go by the table and not
// by the name. The check box in row 2 and the frame in row 3 span both columns ({2, 0, 1, 2}),
// since rows 0 and 1 above them are split into label and field.
constexpr std::array kEditSwimLane = std::to_array<Res_Control>({
    {-1, K::static_text, "Name:", res_style::none, 0, {0, 0}},
    {kNameId, K::edit, "", res_style::none, 0, {0, 1}},
    {-2, K::static_text, "Lane Height/Width (In elements): ", res_style::none, 0, {1, 0}},
    {kHeightId, K::edit, "", res_style::none, 0, {1, 1}},
    {kCustomId, K::check_box, "&Custom Display This Element", res_style::none, 0, {2, 0, 1, 2}},
    {kBitmapGroupId, K::group_box, "Line Drawing Options:", res_style::none, 0, {3, 0, 1, 2}},
    {kStyleLabelId, K::static_text, "Style:", res_style::none, kBitmapGroupId, {0, 0}},
    {kStyleId,
     K::combo_box,
     "",
     res_style::drop_down_list | res_style::owner_draw,
     kBitmapGroupId,
     {0, 1}},
    {kWidthLabelId, K::static_text, "Width:", res_style::none, kBitmapGroupId, {1, 0}},
    {kWidthId, K::combo_box, "", res_style::drop_down_list, kBitmapGroupId, {1, 1}},
    {kColorLabelId, K::static_text, "Color:", res_style::none, kBitmapGroupId, {2, 0}},
    {kColorId,
     K::combo_box,
     "",
     res_style::drop_down_list | res_style::owner_draw,
     kBitmapGroupId,
     {2, 1}},
    {kFontId, K::push_button, "&Font..."},
    {kDefaultId, K::push_button, "Set to Default"},
    {1, K::default_button, "OK"},
    {2, K::push_button, "Cancel"},
    {231, K::push_button, "&Help"},
});
} // namespace edit_swim_lane
using edit_swim_lane::kEditSwimLane;

// The horizontal lanes of a process flow in order, new ones by name or from a resource role.
namespace horizontal_swim_lanes {
using namespace edit_swim_lane_ids;

// A new lane can come from two frames with a Create New button in each. The captions are equal, so
// the handler goes by id: kCreateId takes the typed name, kRoleCreateId the role picked from the
// drop-down list. The pool check box is in row 1 of the first frame and spans the three columns
// used by the line above it ({1, 0, 1, 3}). The closing button reads Done but has id 1.
constexpr std::array kHorizontalSwimLanes = std::to_array<Res_Control>({
    {-1, K::static_text, "Swim Lane Order:", res_style::none, 0, {0, 0}},
    {kListId, K::list_box, "", res_style::none, 0, {1, 0}},
    {kEditId, K::push_button, "&Edit"},
    {kMoveUpId, K::push_button, "Move &Up"},
    {kMoveDownId, K::push_button, "Move Dow&n"},
    {kExpungeId, K::push_button, "E&xpunge"},
    {-2, K::group_box, "New Swim Lane", res_style::none, 0, {2, 0}},
    {-3, K::static_text, "New Name:", res_style::none, -2, {0, 0}},
    {kNewNameId, K::edit, "", res_style::none, -2, {0, 1}},
    {kCreateId, K::push_button, "&Create New", res_style::none, -2, {0, 2}},
    {kAddObjectId, K::check_box, "Add to Object Pool", res_style::none, -2, {1, 0, 1, 3}},
    {-4, K::group_box, "Role from Obj. Resource Pool", res_style::none, 0, {3, 0}},
    {-5, K::static_text, "Select Role:", res_style::none, -4, {0, 0}},
    {kRoleId, K::combo_box, "", res_style::drop_down_list, -4, {0, 1}},
    {kRoleCreateId, K::push_button, "&Create New", res_style::none, -4, {0, 2}},
    {1, K::default_button, "&Done"},
    {231, K::push_button, "&Help"},
});
} // namespace horizontal_swim_lanes
using horizontal_swim_lanes::kHorizontalSwimLanes;

// The vertical lanes of a process flow in order.
namespace vertical_swim_lanes {
using namespace edit_swim_lane_ids;

// Uses the id namespace of the horizontal table, so one dialog class can serve both. kMoveUpId
// reads "Move Left" and kMoveDownId "Move Right": an earlier place in the order lies to the left
// for vertical lanes. The object pool check box and the role frame are not in this table, so
// shared code must allow for kAddObjectId and kRoleId finding no control.
constexpr std::array kVerticalSwimLanes = std::to_array<Res_Control>({
    {-1, K::static_text, "Swim Lane Order:", res_style::none, 0, {0, 0}},
    {kListId, K::list_box, "", res_style::none, 0, {1, 0}},
    {kEditId, K::push_button, "&Edit"},
    {kMoveUpId, K::push_button, "Move Left"},
    {kMoveDownId, K::push_button, "Move Right"},
    {kExpungeId, K::push_button, "E&xpunge"},
    {-2, K::group_box, "New Swim Lane", res_style::none, 0, {2, 0}},
    {-3, K::static_text, "New Name:", res_style::none, -2, {0, 0}},
    {kNewNameId, K::edit, "", res_style::none, -2, {0, 1}},
    {kCreateId, K::push_button, "&Create New", res_style::none, -2, {0, 2}},
    {1, K::default_button, "&Done"},
    {231, K::push_button, "&Help"},
});
} // namespace vertical_swim_lanes
using vertical_swim_lanes::kVerticalSwimLanes;

// The list editors of notes, sources and property occurrences, and the component pick list.
namespace edit_list {
using namespace add_properties_ids;

constexpr std::array kEditList = std::to_array<Res_Control>({
    {kLabelId, K::static_text, "List:"},
    {kListId, K::list_box, ""},
    {kAddId, K::push_button, "&Add"},
    {kEditId, K::push_button, "&Edit"},
    {kRemoveId, K::push_button, "&Remove"},
    {kDoneId, K::default_button, "&Done"},
    {kHelpId, K::push_button, "&Help"},
});
} // namespace edit_list
using edit_list::kEditList;

namespace edit_item {
using namespace ui_edit_comp_ids;

// A pick list with a single action. It has neither Add nor Remove, which sets it apart from
// kEditList, and kDeleteItem further down has the same heading with Delete in place of Edit. The
// heading has a negative id, so it reads the same whatever kind of component is listed.
constexpr std::array kEditItem = std::to_array<Res_Control>({
    {-1, K::static_text, "Pick List:"},
    {kListId, K::list_box, ""},
    {kEditId, K::push_button, "&Edit"},
    {kDoneId, K::default_button, "&Done"},
    {kHelpId, K::push_button, "&Help"},
});
} // namespace edit_item
using edit_item::kEditItem;

// The pool dialog; 432 is the same with Merge for the process and object pools.
namespace pool {
using namespace ui_pool_ids;

// One field, kNameId, serves two buttons: Create New and Search both work from the text typed
// there, as its label says. The letters are all different: Duplicate takes L, Expunge X and Set
// Filter F, because D, E and S belong to Done, Edit and Search. The Filter check box and the Set
// Filter button are separate controls, one to switch the filter and one to define it.
constexpr std::array kPool = std::to_array<Res_Control>({
    {kLabelId, K::static_text, "Items:"},
    {kListId, K::list_box, "", res_style::extended_sel},
    {-1, K::static_text, "Create New / Search:"},
    {kNameId, K::edit, ""},
    {kAlphabetizeId, K::check_box, "Alphabetize"},
    {kFilterId, K::check_box, "Filter"},
    {kCreateNewId, K::push_button, "&Create New"},
    {kSearchId, K::push_button, "&Search"},
    {kEditId, K::push_button, "&Edit"},
    {kUsageId, K::push_button, "&Usage"},
    {kDuplicateId, K::push_button, "Dup&licate"},
    {kMoveId, K::push_button, "&Move"},
    {kExpungeId, K::push_button, "E&xpunge"},
    {kPrintId, K::push_button, "&Print"},
    {kSetFilterId, K::push_button, "Set &Filter"},
    {kDoneId, K::default_button, "&Done"},
    {kHelpId, K::push_button, "&Help"},
});
} // namespace pool
using pool::kPool;

namespace pool_with_merge {
using namespace qx3_pool_ids;
using namespace ui_pool_ids;

// Repeats kPool with Merge put in before Done, so a change to the common controls has to be made
// in both tables. Merge takes G, since M belongs to Move. The ids of the plain pool dialog are
// imported beside the one for Merge, which lets the same handlers find the common controls in
// either layout.
constexpr std::array kPoolWithMerge = std::to_array<Res_Control>({
    {kLabelId, K::static_text, "Items:"},
    {kListId, K::list_box, "", res_style::extended_sel},
    {-1, K::static_text, "Create New / Search:"},
    {kNameId, K::edit, ""},
    {kAlphabetizeId, K::check_box, "Alphabetize"},
    {kFilterId, K::check_box, "Filter"},
    {kCreateNewId, K::push_button, "&Create New"},
    {kSearchId, K::push_button, "&Search"},
    {kEditId, K::push_button, "&Edit"},
    {kUsageId, K::push_button, "&Usage"},
    {kDuplicateId, K::push_button, "Dup&licate"},
    {kMoveId, K::push_button, "&Move"},
    {kExpungeId, K::push_button, "E&xpunge"},
    {kPrintId, K::push_button, "&Print"},
    {kSetFilterId, K::push_button, "Set &Filter"},
    {kMergeId, K::push_button, "Mer&ge"},
    {kDoneId, K::default_button, "&Done"},
    {kHelpId, K::push_button, "&Help"},
});
} // namespace pool_with_merge
using pool_with_merge::kPoolWithMerge;

// Converting pool items into another kind.
namespace move_pool_items {
using namespace ui_move_pitem_ids;

// The eight types fill two columns of four inside frame -2: {0, 0} to {3, 0} hold Process to Fact,
// {0, 1} to {3, 1} Constraint to Unknown. They are still one run, because Process alone carries
// res_style::group, so a single type is checked. The list is extended_sel, so several rows can be
// selected for one press of Set Type. The tab in the heading parts the target type from the item
// name.
constexpr std::array kMovePoolItems = std::to_array<Res_Control>({
    {-1, K::static_text, "Dest Type\tItem Name"},
    {kListId, K::list_box, "", res_style::extended_sel},
    {-2, K::group_box, "Convert To Type"},
    {kProcess, K::radio_button, "Process", res_style::group, -2, {0, 0}},
    {kObject, K::radio_button, "Object", res_style::none, -2, {1, 0}},
    {kObjectState, K::radio_button, "Object State", res_style::none, -2, {2, 0}},
    {kFact, K::radio_button, "Fact", res_style::none, -2, {3, 0}},
    {kConstraint, K::radio_button, "Constraint", res_style::none, -2, {0, 1}},
    {kSource, K::radio_button, "Source", res_style::none, -2, {1, 1}},
    {kProperty, K::radio_button, "Property", res_style::none, -2, {2, 1}},
    {kUnknown, K::radio_button, "Unknown", res_style::none, -2, {3, 1}},
    {kSetTypeId, K::push_button, "Set Type"},
    {1, K::default_button, "OK"},
    {2, K::push_button, "Cancel"},
    {kHelpId, K::push_button, "Help"},
});
} // namespace move_pool_items
using move_pool_items::kMovePoolItems;

// The modeless list of a diagram's elements without an incoming link.
namespace unconnected_elements {
using namespace ui3_unattached_ids;

// No entry is a default_button, so Enter triggers none of the actions, Delete among them, while
// the window stays open beside the diagram. The letters S, F, L, D, H and C are taken; a new
// button needs another one.
constexpr std::array kUnconnectedElements = std::to_array<Res_Control>({
    {kListId, K::list_box, ""},
    {kSelectId, K::push_button, "&Select"},
    {kFindId, K::push_button, "&Find"},
    {kLinkId, K::push_button, "&Link"},
    {kDeleteId, K::push_button, "&Delete"},
    {kHelpId, K::push_button, "&Help"},
    {kCloseId, K::push_button, "&Close"},
});
} // namespace unconnected_elements
using unconnected_elements::kUnconnectedElements;

// The pool item that replaces the others of a merge.
namespace merge_pool_items {
using namespace merge_pool_item_ids;

// The chosen item is a static text and not a second list, so it holds one item: ">>" carries it
// over from the list and "<<" puts it back. The text starts empty and the table does not hold OK
// back, so the code behind OK has to deal with a merge for which no item has been chosen yet.
constexpr std::array kMergePoolItems = std::to_array<Res_Control>({
    {-1, K::static_text, "Replace Existing Elements:"},
    {kListId, K::list_box, ""},
    {-2, K::group_box, "With Selected Item:"},
    {kChosenId, K::static_text, "", res_style::none, -2},
    {kChooseId, K::push_button, ">>"},
    {kPutBackId, K::push_button, "<<"},
    {1, K::default_button, "&OK"},
    {2, K::push_button, "&Cancel"},
    {kHelpId, K::push_button, "&Help"},
});
} // namespace merge_pool_items
using merge_pool_items::kMergePoolItems;

namespace delete_item {
using namespace ui_delete_comp_ids;

// Done is the default button and Delete is not, so Enter closes the dialog instead of deleting the
// picked item. Keep it that way round when adding buttons. Delete takes the letter D, and Done
// therefore goes without one.
constexpr std::array kDeleteItem = std::to_array<Res_Control>({
    {-1, K::static_text, "Pick List:"},
    {kListId, K::list_box, ""},
    {kDeleteId, K::push_button, "&Delete"},
    {kDoneId, K::default_button, "Done"},
    {kHelpId, K::push_button, "&Help"},
});
} // namespace delete_item
using delete_item::kDeleteItem;

namespace pool_filters {
using namespace pool_filters_ids;

// The creator check box and its field share row 2, at {2, 0} and {2, 1}, so the field reads as the
// end of "Show Created By:"; rows 0 and 1 are left for the two check boxes before it. The
// conditions are check boxes and not radio buttons, so they can be combined, and also be switched
// off together.
constexpr std::array kPoolFilters = std::to_array<Res_Control>({
    {kUsedId, K::check_box, "Show Used"},
    {kUnusedId, K::check_box, "Show Unused"},
    {kCreatedById, K::check_box, "Show Created By:", res_style::none, 0, {2, 0}},
    {kCreatorId, K::edit, "", res_style::none, 0, {2, 1}},
    {1, K::default_button, "OK"},
    {2, K::push_button, "Cancel"},
    {kHelpId, K::push_button, "&Help"},
});
} // namespace pool_filters
using pool_filters::kPoolFilters;

namespace resolve_names {
using namespace resolve_conflicts_ids;

// Frame -3 holds the radio pair and the text field that belongs to both choices: the same text
// goes before or after the incoming name, depending on which button is checked. Rename Incoming
// stands outside the frame, so the way of renaming has to be set before the button is pressed.
// Both lists take one row at a time.
constexpr std::array kResolveNames = std::to_array<Res_Control>({
    {-1, K::static_text, "Existing Items"},
    {kExistingId, K::list_box, ""},
    {-2, K::static_text, "Incoming Items"},
    {kIncomingId, K::list_box, ""},
    {kCombineId, K::push_button, "Combine Items"},
    {kRenameId, K::push_button, "Rename Incoming"},
    {-3, K::group_box, "Rename by"},
    {kPrependingId, K::radio_button, "Prepending", res_style::group, -3},
    {kAppendingId, K::radio_button, "Appending", res_style::none, -3},
    {kRenameTextId, K::edit, "", res_style::none, -3},
    {kDoneId, K::default_button, "Done"},
    {231, K::push_button, "Help"},
});
} // namespace resolve_names
using resolve_names::kResolveNames;

namespace resolve_ids {
using namespace resolve_id_conflicts_ids;

// Two lists in a chain: the first shows the ids in conflict, the second the items that conflict.
// Mind the sense of the button, which renumbers the items that are not selected, so a selected
// item keeps its number. kStartId holds the first number to give out and is a plain text field, so
// the code has to turn it into a number.
constexpr std::array kResolveIds = std::to_array<Res_Control>({
    {-1, K::static_text, "IDs Having Conflicts"},
    {kGroupsId, K::list_box, ""},
    {-2, K::static_text, "Conflicting Items"},
    {kItemsId, K::list_box, ""},
    {kRenumberId, K::push_button, "Renumber Unselected Items"},
    {-3, K::static_text, "Renumber Starting at:"},
    {kStartId, K::edit, ""},
    {kDoneId, K::default_button, "Done"},
    {231, K::push_button, "Help"},
});
} // namespace resolve_ids
using resolve_ids::kResolveIds;

namespace export_text_options {
using namespace ui3_dump_options_ids;
using namespace ui_dump_options_ids;

// The five radio buttons of frame -1 are one run: the first carries res_style::group and the next
// four go without it, so checking one clears the others. The pools list is multiple_sel, where a
// click turns a row on or off and leaves the rest alone. Its heading has a named id, so the
// program can switch heading and list together when the scope changes.
constexpr std::array kExportTextOptions = std::to_array<Res_Control>({
    {-1, K::group_box, "Export"},
    {kEntireProjectId, K::radio_button, "Entire Project", res_style::group, -1},
    {kSelectedPoolsId, K::radio_button, "Selected Pools", res_style::none, -1},
    {kActiveDiagramId, K::radio_button, "Active Diagram", res_style::none, -1},
    {kActiveDecompsId, K::radio_button, "Active + Decomps", res_style::none, -1},
    {kActiveHierarchyId, K::radio_button, "Entire Active Hierarchy", res_style::none, -1},
    {kListLabelId, K::static_text, "Pools:"},
    {kListId, K::list_box, "", res_style::multiple_sel},
    {kFilterPoolsId, K::check_box,
     "Filter pools:  export only pool items that occur in exported diagram(s)."},
    {1, K::default_button, "OK"},
    {2, K::push_button, "Cancel"},
    {231, K::push_button, "&Help"},
});
} // namespace export_text_options
using export_text_options::kExportTextOptions;

// The three import option layouts differ only in the label of the format box.
namespace text_import_options {
using namespace ui3_retrieve_options_ids;
using namespace ui_retrieve_options_ids;

// The closing buttons carry the names kNameCombine and kNameIgnore, so look for those names and
// not for 1 and 2 when following how the dialog ends. There are four radio runs, and
// res_style::group marks where each starts. If the flag were dropped at kRenameIncomingId, say,
// the name options would run on from the id options above them.
constexpr std::array kTextImportOptions = std::to_array<Res_Control>({
    {-1, K::static_text, "Format of Input File:", res_style::none, 0, {0, 0}},
    {kFormatId, K::combo_box, "", res_style::drop_down_list, 0, {0, 1}},
    {-2, K::group_box, "ID Conflict Options", res_style::none, 0, {1, 0, 1, 2}},
    {kRenumberIncomingId, K::radio_button, "Renumber Incoming Item", res_style::group, -2},
    {kDisplayIdConflictsId, K::radio_button, "Display Conflicts (after import)", res_style::none,
     -2},
    {-3, K::group_box, "Name Conflict Options", res_style::none, 0, {2, 0}},
    {kRenameIncomingId, K::radio_button, "Rename Incoming Item", res_style::group, -3},
    {kCombineId, K::radio_button, "Combine Incoming With Current", res_style::none, -3},
    {kDisplayNameConflictsId, K::radio_button, "Display Conflicts (after import)", res_style::none,
     -3},
    {-4, K::group_box, "Rename by:", res_style::none, 0, {2, 1}},
    {kPrependingId, K::radio_button, "Prepending", res_style::group, -4},
    {kAppendingId, K::radio_button, "Appending", res_style::none, -4},
    {kRenameTextId, K::edit, "", res_style::none, -4},
    {-5, K::group_box, "What to import", res_style::none, 0, {3, 0, 1, 2}},
    {kEntireProjectId, K::radio_button, "Entire Project", res_style::group, -5},
    {kSelectedDiagramId, K::radio_button, "Selected Diagram and its Decompositions",
     res_style::none, -5},
    {kNameCombine, K::default_button, "OK"},
    {kNameIgnore, K::push_button, "Cancel"},
    {231, K::push_button, "&Help"},
});
} // namespace text_import_options
using text_import_options::kTextImportOptions;

namespace database_import_options {
using namespace ui3_retrieve_options_ids;
using namespace ui_retrieve_options_ids;

// Row 0 holds the label and the format box side by side, row 1 the id conflicts across both
// columns, row 2 the name conflicts on the left and the renaming on the right, row 3 the scope
// across both again. The three import layouts use the same ids, so one dialog class can serve
// them; a control added here belongs in the other two as well.
constexpr std::array kDatabaseImportOptions = std::to_array<Res_Control>({
    {-1, K::static_text, "Database Type", res_style::none, 0, {0, 0}},
    {kFormatId, K::combo_box, "", res_style::drop_down_list, 0, {0, 1}},
    {-2, K::group_box, "ID Conflict Options", res_style::none, 0, {1, 0, 1, 2}},
    {kRenumberIncomingId, K::radio_button, "Renumber Incoming Item", res_style::group, -2},
    {kDisplayIdConflictsId, K::radio_button, "Display Conflicts (after import)", res_style::none,
     -2},
    {-3, K::group_box, "Name Conflict Options", res_style::none, 0, {2, 0}},
    {kRenameIncomingId, K::radio_button, "Rename Incoming Item", res_style::group, -3},
    {kCombineId, K::radio_button, "Combine Incoming With Current", res_style::none, -3},
    {kDisplayNameConflictsId, K::radio_button, "Display Conflicts (after import)", res_style::none,
     -3},
    {-4, K::group_box, "Rename by:", res_style::none, 0, {2, 1}},
    {kPrependingId, K::radio_button, "Prepending", res_style::group, -4},
    {kAppendingId, K::radio_button, "Appending", res_style::none, -4},
    {kRenameTextId, K::edit, "", res_style::none, -4},
    {-5, K::group_box, "What to import", res_style::none, 0, {3, 0, 1, 2}},
    {kEntireProjectId, K::radio_button, "Entire Project", res_style::group, -5},
    {kSelectedDiagramId, K::radio_button, "Selected Diagram and its Decompositions",
     res_style::none, -5},
    {kNameCombine, K::default_button, "OK"},
    {kNameIgnore, K::push_button, "Cancel"},
    {231, K::push_button, "&Help"},
});
} // namespace database_import_options
using database_import_options::kDatabaseImportOptions;

namespace drawing_import_options {
using namespace ui3_retrieve_options_ids;
using namespace ui_retrieve_options_ids;

// Without a label the format box has the first row to itself: {0, 0, 1, 2} covers the two cells
// that the other import layouts split between label and box. It keeps kFormatId, so code that
// fills the box works here too. The numbering starts at -2, which leaves the frames -2 to -5 with
// the same ids as in the other two layouts.
constexpr std::array kDrawingImportOptions = std::to_array<Res_Control>({
    {kFormatId, K::combo_box, "", res_style::drop_down_list, 0, {0, 0, 1, 2}},
    {-2, K::group_box, "ID Conflict Options", res_style::none, 0, {1, 0, 1, 2}},
    {kRenumberIncomingId, K::radio_button, "Renumber Incoming Item", res_style::group, -2},
    {kDisplayIdConflictsId, K::radio_button, "Display Conflicts (after import)", res_style::none,
     -2},
    {-3, K::group_box, "Name Conflict Options", res_style::none, 0, {2, 0}},
    {kRenameIncomingId, K::radio_button, "Rename Incoming Item", res_style::group, -3},
    {kCombineId, K::radio_button, "Combine Incoming With Current", res_style::none, -3},
    {kDisplayNameConflictsId, K::radio_button, "Display Conflicts (after import)", res_style::none,
     -3},
    {-4, K::group_box, "Rename by:", res_style::none, 0, {2, 1}},
    {kPrependingId, K::radio_button, "Prepending", res_style::group, -4},
    {kAppendingId, K::radio_button, "Appending", res_style::none, -4},
    {kRenameTextId, K::edit, "", res_style::none, -4},
    {-5, K::group_box, "What to import", res_style::none, 0, {3, 0, 1, 2}},
    {kEntireProjectId, K::radio_button, "Entire Project", res_style::group, -5},
    {kSelectedDiagramId, K::radio_button, "Selected Diagram and its Decompositions",
     res_style::none, -5},
    {kNameCombine, K::default_button, "OK"},
    {kNameIgnore, K::push_button, "Cancel"},
    {231, K::push_button, "&Help"},
});
} // namespace drawing_import_options
using drawing_import_options::kDrawingImportOptions;

// The source drawing of a Visio import, and the way to its map.
namespace visio_import {
using namespace visio_import_ids;

// Label, path field and browse button form one line of frame -1, cells {0, 0} to {0, 2}. The
// default button reads "Import" but keeps id 1, so the dialog ends just as with an OK. The path
// can be typed as well as browsed for, so the file it names need not exist.
constexpr std::array kVisioImport = std::to_array<Res_Control>({
    {-1, K::group_box, "Source"},
    {-2, K::static_text, "Source Visio File (*.vsd):", res_style::none, -1, {0, 0}},
    {kSourceEdit, K::edit, "", res_style::file_name, -1, {0, 1}},
    {kBrowse, K::push_button, "...", res_style::none, -1, {0, 2}},
    {kMapOptions, K::push_button, "Map Options"},
    {1, K::default_button, "Import"},
    {2, K::push_button, "Cancel"},
    {kHelpButton, K::push_button, "Help"},
});
} // namespace visio_import
using visio_import::kVisioImport;

// The masters of a Visio import's drawing that no pair line names.
namespace unmapped_masters {
using namespace unmapped_master_ids;

// The list is sorted and extended_sel; the two styles are separate bits joined with |. Since it is
// sorted, the position of a row says nothing about the order in which the masters were added, so
// match rows by their text. The instructions name the buttons (Map Options, OK and Cancel), so a
// renamed button means rewording them too. The labels and the list span both columns of rows 0 to
// 5.
constexpr std::array kUnmappedMasters = std::to_array<Res_Control>({
    {-1,
     K::static_text,
     "The following masters have not been mapped to Kalvex elements.",
     res_style::none,
     0,
     {0, 0, 1, 2}},
    {-2, K::static_text, "Unmapped Visio Masters:", res_style::none, 0, {1, 0, 1, 2}},
    {kMasterList, K::list_box, "", res_style::sorted | res_style::extended_sel, 0, {2, 0, 1, 2}},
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
    {kMapOptions, K::push_button, "Map Options..."},
    {1, K::default_button, "OK"},
    {2, K::push_button, "Cancel"},
    {kHelpButton, K::push_button, "Help"},
});
} // namespace unmapped_masters
using unmapped_masters::kUnmappedMasters;

// The projects stored in an import's source database.
namespace load_database {
using namespace dlg_load_dbase_ids;

// One project is picked at a time, as the list has no multiple selection style. A database without
// projects gives an empty list while the OK button is still there, so the code behind it has to
// allow for no selection. There is no Help button in this one.
constexpr std::array kLoadDatabase = std::to_array<Res_Control>({
    {-1, K::static_text, "Projects in Database"},
    {kListId, K::list_box, ""},
    {1, K::default_button, "Ok"},
    {2, K::push_button, "Cancel"},
});
} // namespace load_database
using load_database::kLoadDatabase;

// The source of a database import: a data source or a database file.
namespace import_database {
using namespace import_database_ids;

// The radio buttons stand in column 0 with what they need beside them: row 0 the list of data
// sources, row 1 the file path and its browse button. Just the first carries res_style::group, so
// the pair excludes each other although fields lie between them. The source list is sorted here
// but not in kExportDatabase, so a row number means different things in the two dialogs.
constexpr std::array kImportDatabase = std::to_array<Res_Control>({
    {-1, K::group_box, "Source"},
    {kDataSourceRadio, K::radio_button, "Existing Data Source", res_style::group, -1, {0, 0}},
    {kSourceList, K::combo_box, "", res_style::drop_down_list | res_style::sorted, -1, {0, 1}},
    {kDatabaseRadio, K::radio_button, "Existing Database", res_style::none, -1, {1, 0}},
    {kPathEdit, K::edit, "", res_style::file_name, -1, {1, 1}},
    {kBrowse, K::push_button, "...", res_style::none, -1, {1, 2}},
    {1, K::default_button, "OK"},
    {2, K::push_button, "Cancel"},
    {kHelpButton, K::push_button, "Help"},
});
} // namespace import_database
using import_database::kImportDatabase;

// The simulation set-up dialogs: routing rules, the function builder, junction logic,
// resource costs, rule builders and the icon strip.
namespace sim_probability {
using namespace sim_probability_ids;

// Two headings stand over one list that spans both columns ({1, 0, 1, 2}), so a single list line
// carries the terminal and its probability. The total is a static text that starts empty: the
// program has to fill it on opening and again after each Set, or it shows an old sum. The value
// field in row 3 belongs to the line picked in the list.
constexpr std::array kSimProbability = std::to_array<Res_Control>({
    {-1, K::static_text, "  Terminal:", res_style::none, 0, {0, 0}},
    {-2, K::static_text, "Probability:", res_style::none, 0, {0, 1}},
    {kListId, K::list_box, "", res_style::none, 0, {1, 0, 1, 2}},
    {-3, K::static_text, " Total Probability:", res_style::none, 0, {2, 0}},
    {kTotalId, K::static_text, "", res_style::none, 0, {2, 1}},
    {-4, K::static_text, "Item Probability:", res_style::none, 0, {3, 0}},
    {kValueId, K::edit, "", res_style::none, 0, {3, 1}},
    {kSetId, K::push_button, "Set"},
    {1, K::default_button, "OK"},
    {2, K::push_button, "Cancel"},
    {231, K::push_button, "Help"},
});
} // namespace sim_probability
using sim_probability::kSimProbability;

namespace sim_function {
using namespace sim_function_ids;

// A function is put together from a kind picked in the list and from arguments typed on one line.
// There is a single field however many arguments the kind takes, so splitting the text and
// counting its parts is left to the code that reads it.
constexpr std::array kSimFunction = std::to_array<Res_Control>({
    {-1, K::static_text, "Function Type:"},
    {kKindListId, K::list_box, ""},
    {-2, K::static_text, "Function Arguments:"},
    {kArgumentsId, K::edit, ""},
    {1, K::default_button, "OK"},
    {2, K::push_button, "Cancel"},
    {231, K::push_button, "Help"},
});
} // namespace sim_function
using sim_function::kSimFunction;

namespace sim_or_logic {
using namespace sim_or_ids;

// The four readings of an OR junction are one radio run, started by XOR with res_style::group; a
// fifth one would go after Wait without the flag. The entries say nothing about which button is
// checked, so the dialog has to set one when it opens or the run shows no choice at all.
constexpr std::array kSimOrLogic = std::to_array<Res_Control>({
    {-1, K::group_box, "Treat OR As:"},
    {kXorId, K::radio_button, "XOR", res_style::group, -1},
    {kAndId, K::radio_button, "AND", res_style::none, -1},
    {kSpecialId, K::radio_button, "Special", res_style::none, -1},
    {kWaitId, K::radio_button, "Wait", res_style::none, -1},
    {1, K::default_button, "OK"},
    {2, K::push_button, "Cancel"},
    {231, K::push_button, "Help"},
});
} // namespace sim_or_logic
using sim_or_logic::kSimOrLogic;

namespace sim_xor_logic {
using namespace sim_machine_ids;
using namespace sim_single_ids;

// Four logic types share the one button Detail Logic, and each type has an editor among the tables
// here: kSimProbability, kSimSequence, kSimEntityLogic and kSimGeneralLogic. A new type therefore
// needs a radio button without the group flag and an editor behind the button. sim_machine_ids is
// also imported by the two AND tables below, which have the same alias field and icon button.
constexpr std::array kSimXorLogic = std::to_array<Res_Control>({
    {-1, K::static_text, "Alias:"},
    {kAliasId, K::edit, ""},
    {kIconId, K::push_button, "Sim. Icon"},
    {-2, K::group_box, "Current Logic Type:"},
    {kProbabilityId, K::radio_button, "Probability", res_style::group, -2},
    {kSequenceId, K::radio_button, "Sequence", res_style::none, -2},
    {kEntityId, K::radio_button, "Entity-Dependent", res_style::none, -2},
    {kGeneralId, K::radio_button, "General / Property-Dependent", res_style::none, -2},
    {kDetailId, K::push_button, "Detail Logic"},
    {1, K::default_button, "OK"},
    {2, K::push_button, "Cancel"},
    {231, K::push_button, "Help"},
});
} // namespace sim_xor_logic
using sim_xor_logic::kSimXorLogic;

namespace sim_fan_out_and {
using namespace sim_machine_ids;
using namespace sim_production_ids;

// Labels -2 and -3 are column heads: {1, 0} and {1, 1} stand above a list that spans both columns
// of row 2. To change what a destination gets, the user picks a line, picks an entity in the
// drop-down list and presses Change Entity, so that handler needs both selections. The entity
// cannot be typed, which keeps it to those the program put in the list.
constexpr std::array kSimFanOutAnd = std::to_array<Res_Control>({
    {-1, K::static_text, "Alias:", res_style::none, 0, {0, 0}},
    {kAliasId, K::edit, "", res_style::none, 0, {0, 1}},
    {-2, K::static_text, " Destination:", res_style::none, 0, {1, 0}},
    {-3, K::static_text, "Entity Sent:", res_style::none, 0, {1, 1}},
    {kDestinationsId, K::list_box, "", res_style::none, 0, {2, 0, 1, 2}},
    {-4, K::static_text, "Available Entities:", res_style::none, 0, {3, 0}},
    {kEntitiesId, K::combo_box, "", res_style::drop_down_list, 0, {3, 1}},
    {kIconId, K::push_button, "Sim. Icon"},
    {kChangeId, K::push_button, "Change Entity"},
    {1, K::default_button, "OK"},
    {2, K::push_button, "Cancel"},
    {231, K::push_button, "Help"},
});
} // namespace sim_fan_out_and
using sim_fan_out_and::kSimFanOutAnd;

namespace sim_fan_in_and {
using namespace sim_assembly_ids;
using namespace sim_machine_ids;

// Frame -2 places the radio pair at {0, 0} and {2, 0} and the two rule check boxes at {0, 1} and
// {1, 1}, so the rules begin beside Single Machine and Assembly Machine stands on a line below
// them. The rules are check boxes, so the table allows both or neither; if one should shut out the
// other, the code has to see to it.
constexpr std::array kSimFanInAnd = std::to_array<Res_Control>({
    {-1, K::static_text, "Alias:"},
    {kAliasId, K::edit, ""},
    {kIconId, K::push_button, "Sim. Icon"},
    {-2, K::group_box, "Model Junction As:"},
    {kSingleId, K::radio_button, "Single Machine", res_style::group, -2, {0, 0}},
    {kAssemblyId, K::radio_button, "Assembly Machine", res_style::none, -2, {2, 0}},
    {kWaitRuleId, K::check_box, "Wait Rule", res_style::none, -2, {0, 1}},
    {kNextRuleId, K::check_box, "Next Rule", res_style::none, -2, {1, 1}},
    {-3, K::static_text, "Output Entity:"},
    {kOutputEntityId, K::combo_box, "", res_style::drop_down_list},
    {1, K::default_button, "OK"},
    {2, K::push_button, "Cancel"},
    {231, K::push_button, "Help"},
});
} // namespace sim_fan_in_and
using sim_fan_in_and::kSimFanInAnd;

namespace sim_sequence {
using namespace sim_sequence_ids;

// The list covers rows 0 to 2 of column 0 ({0, 0, 3, 1}), while the move buttons take rows 0 and 1
// of column 1 and leave the cell below them free. The row spans are what keep the buttons beside
// the list; without them Move Down would start under it. Wait and Next share one line in a frame
// of their own.
constexpr std::array kSimSequence = std::to_array<Res_Control>({
    {-1, K::group_box, "Current Sequence"},
    {kListId, K::list_box, "", res_style::none, -1, {0, 0, 3, 1}},
    {kUpId, K::push_button, "Move Up", res_style::none, -1, {0, 1}},
    {kDownId, K::push_button, "Move Down", res_style::none, -1, {1, 1}},
    {-2, K::group_box, "Model Sequence Rule As:"},
    {kWaitId, K::radio_button, "Wait", res_style::group, -2, {0, 0}},
    {kNextId, K::radio_button, "Next", res_style::none, -2, {0, 1}},
    {1, K::default_button, "OK"},
    {2, K::push_button, "Cancel"},
    {231, K::push_button, "Help"},
});
} // namespace sim_sequence
using sim_sequence::kSimSequence;

namespace sim_general_logic {
using namespace sim_general_ids;

// This kind of logic is kept as free text: one multi-line edit with no list, type or builder
// button beside it. Whatever is typed reaches the program as written, so the layout itself sets no
// form for it.
constexpr std::array kSimGeneralLogic = std::to_array<Res_Control>({
    {-1, K::static_text, "Description:"},
    {kDescriptionId, K::multiline_edit, ""},
    {1, K::default_button, "OK"},
    {2, K::push_button, "Cancel"},
    {231, K::push_button, "Help"},
});
} // namespace sim_general_logic
using sim_general_logic::kSimGeneralLogic;

namespace sim_entity_logic {
using namespace sim_entity_cond_ids;

// Entities and destinations are separate lists under their own heads, {1, 0} and {1, 1}. Neither
// has a multiple selection style, so Set joins one entity with one destination at a time, and it
// can be pressed while one of the lists has no selected row.
constexpr std::array kSimEntityLogic = std::to_array<Res_Control>({
    {-1, K::static_text, "Incoming Entity:", res_style::none, 0, {0, 0}},
    {-2, K::static_text, "Destination Element:", res_style::none, 0, {0, 1}},
    {kEntitiesId, K::list_box, "", res_style::none, 0, {1, 0}},
    {kDestinationsId, K::list_box, "", res_style::none, 0, {1, 1}},
    {kSetId, K::push_button, "Set"},
    {1, K::default_button, "OK"},
    {2, K::push_button, "Cancel"},
    {231, K::push_button, "Help"},
});
} // namespace sim_entity_logic
using sim_entity_logic::kSimEntityLogic;

namespace sim_resource_costs {
using namespace sim_edit_cost_ids;

// The closing button reads Done and has the bare id 123, not 1, and the table has no Cancel, so
// code that waits for the standard OK id would not notice that this dialog was closed. The cost is
// a text field because it takes a function as well as a number; Build Function is an aid to
// writing it, and Assign gives it to the picked resource.
constexpr std::array kSimResourceCosts = std::to_array<Res_Control>({
    {-1, K::static_text, "  Resource:", res_style::none, 0, {0, 0}},
    {-2, K::static_text, "Cost Per Unit Time:", res_style::none, 0, {0, 1}},
    {kListId, K::list_box, "", res_style::none, 0, {1, 0, 1, 2}},
    {-3, K::static_text, "Cost Function:", res_style::none, 0, {2, 0}},
    {kCostId, K::edit, "", res_style::none, 0, {2, 1}},
    {kAssignId, K::push_button, "&Assign"},
    {kBuildId, K::push_button, "Build Function"},
    {123, K::default_button, "Done"},
    {231, K::push_button, "Help"},
});
} // namespace sim_resource_costs
using sim_resource_costs::kSimResourceCosts;

namespace sim_labor_rule {
using namespace build_labor_rule_ids;

// Use, AND and OR are aids for writing the rule, but kRuleId is itself an edit. The text can be
// changed by hand after the buttons were used, so the code behind OK cannot rely on a rule that
// was put together by them and has to read it as free input. Quantity is a field of its own and
// goes with the resource being added.
constexpr std::array kSimLaborRule = std::to_array<Res_Control>({
    {-1, K::static_text, "Resource to Use:"},
    {kResourcesId, K::list_box, ""},
    {kUseId, K::push_button, "Use"},
    {-2, K::static_text, "Quantity:"},
    {kQuantityId, K::edit, ""},
    {kAndId, K::push_button, "AND"},
    {kOrId, K::push_button, "OR"},
    {-3, K::static_text, "Rule:"},
    {kRuleId, K::edit, ""},
    {1, K::default_button, "OK"},
    {2, K::push_button, "Cancel"},
    {231, K::push_button, "Help"},
});
} // namespace sim_labor_rule
using sim_labor_rule::kSimLaborRule;

namespace sim_icon_select {
using namespace icon_select_ids;

// The icons are not controls: kFrameId is an empty frame for the program to draw the strip in, and
// the horizontal scroll bar beneath moves through it. Both have named ids because the program has
// to reach them, the frame to paint and to catch clicks, the bar for its position.
constexpr std::array kSimIconSelect = std::to_array<Res_Control>({
    {-1, K::static_text, "Available Icons:"},
    {kFrameId, K::black_frame, ""},
    {kScrollBarId, K::h_scroll_bar, ""},
    {1, K::default_button, "OK"},
    {2, K::push_button, "Cancel"},
    {231, K::push_button, "Help"},
});
} // namespace sim_icon_select
using sim_icon_select::kSimIconSelect;

namespace sim_match_rule {
using namespace build_or_rule_ids;

// The batch limits are plain text fields inside frame -2, in the order label, field, label, field;
// keep a label directly before its field. Nothing here holds the minimum below the maximum. The
// ids come from build_or_rule_ids although the caption speaks of a match rule, so search for that
// name.
constexpr std::array kSimMatchRule = std::to_array<Res_Control>({
    {-1, K::static_text, "Match Rule"},
    {kRuleId, K::multiline_edit, ""},
    {-2, K::group_box, "Batch Size:"},
    {-3, K::static_text, "Min. number of entities:", res_style::none, -2},
    {kMinimumId, K::edit, "", res_style::none, -2},
    {-4, K::static_text, "Maximum number of entities:", res_style::none, -2},
    {kMaximumId, K::edit, "", res_style::none, -2},
    {kIconId, K::push_button, "Sim. Icon"},
    {1, K::default_button, "OK"},
    {2, K::push_button, "Cancel"},
    {231, K::push_button, "Help"},
});
} // namespace sim_match_rule
using sim_match_rule::kSimMatchRule;

namespace sim_exit_rule {
using namespace sim_exit_rule_ids;

// Ship and Scrap are one exclusive pair in frame -1. Ship carries res_style::group and opens the
// run; a third destination would go after Scrap without the flag, because a second flag would
// start a new run and let two buttons be checked.
constexpr std::array kSimExitRule = std::to_array<Res_Control>({
    {-1, K::group_box, "Push entities to:"},
    {kShipId, K::radio_button, "Ship", res_style::group, -1},
    {kScrapId, K::radio_button, "Scrap", res_style::none, -1},
    {1, K::default_button, "OK"},
    {2, K::push_button, "Cancel"},
    {231, K::push_button, "Help"},
});
} // namespace sim_exit_rule
using sim_exit_rule::kSimExitRule;

// Which diagrams a simulation build writes.
namespace sim_export_options {
using namespace sim_export_options_ids;

// Offers the same two scopes as kSimValidationOptions, but with ids of its own. The tables are not
// shared, so a further scope has to be added to both if building and validating are to offer the
// same choice.
constexpr std::array kSimExportOptions = std::to_array<Res_Control>({
    {-1, K::group_box, "Export Which Diagrams:"},
    {kActiveOnlyId, K::radio_button, "Active Diagram Only", res_style::group, -1},
    {kExpandedId, K::radio_button, "Active + Expanded Decomps", res_style::none, -1},
    {1, K::default_button, "OK"},
    {2, K::push_button, "Cancel"},
    {kHelpId, K::push_button, "Help"},
});
} // namespace sim_export_options
using sim_export_options::kSimExportOptions;

// The file each diagram of a simulation build is written to.
namespace sim_file_mapping {
using namespace sim_file_mapping_ids;

// The heading begins with two blanks and parts its columns with two tabs, so it stands over them
// only if the list's lines are laid out in the same way. A name is changed by picking a line,
// typing in the field and pressing Set; the diagram name shows in the list alone and is not edited
// here.
constexpr std::array kSimFileMapping = std::to_array<Res_Control>({
    {-1, K::static_text, "  File Name:\t\tDiagram Name:"},
    {kListId, K::list_box, ""},
    {-2, K::static_text, "File Name:"},
    {kNameId, K::edit, ""},
    {kSetId, K::push_button, "Set"},
    {1, K::default_button, "OK"},
    {2, K::push_button, "Cancel"},
    {kHelpId, K::push_button, "Help"},
});
} // namespace sim_file_mapping
using sim_file_mapping::kSimFileMapping;

// The simulation object dialogs: one per kind of object record, with the set-up, breakdown,
// attribute, entity type change and queue delay dialogs they open. Push buttons that belong to
// one edit stand beside it in an untitled frame.
namespace sim_entity {
using namespace sim_entity_opts_ids;
using namespace sim_object_ids;

// Frame -3 is a grid of three rows and three columns: label, value and the button that works on
// that value. Batch size, for example, is {1, 0}, {1, 1} and {1, 2}. The arrival point is a static
// text and so changes through its button and not by typing. Two of the labels, kArrivalLabelId and
// kTimeLabelId, have named ids and can be changed or disabled by code.
constexpr std::array kSimEntity = std::to_array<Res_Control>({
    {-1, K::static_text, "Alias:", res_style::none, 0, {0, 0}},
    {kAliasId, K::edit, "", res_style::none, 0, {0, 1}},
    {-2, K::group_box, "Arrival Mode:", res_style::none, 0, {1, 0, 1, 2}},
    {kActiveId, K::radio_button, "Active", res_style::group, -2, {0, 0}},
    {kPassiveId, K::radio_button, "Passive", res_style::none, -2, {0, 1}},
    {-3, K::group_box, "", res_style::none, 0, {2, 0, 1, 2}},
    {kArrivalLabelId, K::static_text, " Arrival Point:", res_style::none, -3, {0, 0}},
    {kArrivalPointId, K::static_text, "", res_style::none, -3, {0, 1}},
    {kSetArrivalId, K::push_button, "Set Arrival Point", res_style::none, -3, {0, 2}},
    {-4, K::static_text, "Batch Size:", res_style::none, -3, {1, 0}},
    {kBatchSizeId, K::edit, "", res_style::none, -3, {1, 1}},
    {kBatchFunctionId, K::push_button, "Build Function", res_style::none, -3, {1, 2}},
    {kTimeLabelId, K::static_text, "Inter-Arrival Time:", res_style::none, -3, {2, 0}},
    {kArrivalTimeId, K::edit, "", res_style::none, -3, {2, 1}},
    {kTimeFunctionId, K::push_button, "Build Function", res_style::none, -3, {2, 2}},
    {kIconId, K::push_button, "Sim. Icon"},
    {kAttributesId, K::push_button, "Entity Attributes"},
    {1, K::default_button, "OK"},
    {2, K::push_button, "Cancel"},
    {231, K::push_button, "Help"},
});
} // namespace sim_entity
using sim_entity::kSimEntity;

namespace sim_location {
using namespace sim_dedicated_ids;
using namespace sim_dedicated_opts_ids;
using namespace sim_object_ids;

// Frames may have positive ids as well: 240 and 241 are named as a group by their controls just as
// -1 would be, and the program can reach the frame itself by that number. The cost field spans
// columns 0 and 1 ({0, 0, 1, 2}), so its button has to go to column 2. In frame 241 three radio
// buttons use one column each, and the size field below spans the last two.
constexpr std::array kSimLocation = std::to_array<Res_Control>({
    {-1, K::static_text, "Alias:", res_style::none, 0, {0, 0}},
    {kAliasId, K::edit, "", res_style::none, 0, {0, 1}},
    {106, K::static_text, "Quantity:", res_style::none, 0, {1, 0}},
    {kQuantityId, K::edit, "", res_style::none, 0, {1, 1}},
    {107, K::static_text, "Batch Size:", res_style::none, 0, {2, 0}},
    {kBatchSizeId, K::edit, "", res_style::none, 0, {2, 1}},
    {kCostGroupId, K::group_box, "Location Cost", res_style::none, 0, {3, 0, 1, 2}},
    {kCostId, K::edit, "", res_style::none, kCostGroupId, {0, 0, 1, 2}},
    {kCostFunctionId, K::push_button, "Build Function", res_style::none, kCostGroupId, {0, 2}},
    {241, K::group_box, "Buffer", res_style::none, 0, {4, 0, 1, 2}},
    {kNoBufferId, K::radio_button, "None", res_style::group, 241, {0, 0}},
    {kDedicatedBufferId, K::radio_button, "Dedicated Buffer", res_style::none, 241, {0, 1}},
    {kSharedBufferId, K::radio_button, "Shared Buffer", res_style::none, 241, {0, 2}},
    {-2, K::static_text, "Buffer size:", res_style::none, 241, {1, 0}},
    {kBufferSizeId, K::edit, "", res_style::none, 241, {1, 1, 1, 2}},
    {240, K::group_box, "Setup/Breakdown", res_style::none, 0, {5, 0, 1, 2}},
    {kNeedsSetupId, K::check_box, "Needs Setup", res_style::none, 240, {0, 0}},
    {kSetupRulesId, K::push_button, "Setup Rules", res_style::none, 240, {0, 1}},
    {kBreakdownsId, K::check_box, "Allow Breakdowns", res_style::none, 240, {1, 0}},
    {kBreakdownRulesId, K::push_button, "Breakdown Rules", res_style::none, 240, {1, 1}},
    {kIconId, K::push_button, "Sim. Icon"},
    {1, K::default_button, "OK"},
    {2, K::push_button, "Cancel"},
    {231, K::push_button, "Help"},
});
} // namespace sim_location
using sim_location::kSimLocation;

namespace sim_resource {
using namespace sim_object_ids;
using namespace sim_shared_opts_ids;

// Label and field pairs without frames or cells, so the order of the entries is what pairs them.
// There is no Build Function button beside the cost, unlike kSimLocation. The icon button reads
// "Icon..." where the other object tables say "Sim. Icon"; the id has the same name, and handlers
// go by the id.
constexpr std::array kSimResource = std::to_array<Res_Control>({
    {-1, K::static_text, "Alias:"},
    {kAliasId, K::edit, ""},
    {-2, K::static_text, "Total Number Available:"},
    {kQuantityId, K::edit, ""},
    {-3, K::static_text, "Cost Per Unit Time:"},
    {kCostId, K::edit, ""},
    {kIconId, K::push_button, "Icon..."},
    {1, K::default_button, "OK"},
    {2, K::push_button, "Cancel"},
    {231, K::push_button, "Help"},
});
} // namespace sim_resource
using sim_resource::kSimResource;

namespace sim_queue {
using namespace sim_object_ids;
using namespace sim_queue_ids;
using namespace sim_queue_opts_ids;

// The radio pair names kOrderGroupId as its parent, a frame with a named id, so the program can
// switch the whole choice by one number. The count field kCountId belongs to the label
// kQuantityLabelId: the names differ, so go by the order of the entries. Capacity and count labels
// have named ids too and can be switched along with their fields.
constexpr std::array kSimQueue = std::to_array<Res_Control>({
    {-1, K::static_text, "Alias:"},
    {kAliasId, K::edit, ""},
    {kOrderGroupId, K::group_box, "Arrival Point:"},
    {kFrontId, K::radio_button, "Front of Queue", res_style::group, kOrderGroupId, {0, 0}},
    {kRearId, K::radio_button, "Rear of Queue", res_style::none, kOrderGroupId, {0, 1}},
    {kCapacityLabelId, K::static_text, "Queue Capacity:"},
    {kCapacityId, K::edit, ""},
    {kQuantityLabelId, K::static_text, "Number of Queues:"},
    {kCountId, K::edit, ""},
    {kIconId, K::push_button, "Sim. Icon"},
    {kDelayId, K::push_button, "Delay Options"},
    {1, K::default_button, "OK"},
    {2, K::push_button, "Cancel"},
    {231, K::push_button, "Help"},
});
} // namespace sim_queue
using sim_queue::kSimQueue;

// Transports and logical objects have an alias only.
namespace sim_alias_only {
using namespace sim_object_ids;

// kDialogs lists this array twice, under the transport id and the logical object id, with a
// caption for each. A control added here shows up in both dialogs; if one of them alone needs it,
// give that one an array of its own.
constexpr std::array kSimAliasOnly = std::to_array<Res_Control>({
    {-1, K::static_text, "Alias:"},
    {kAliasId, K::edit, ""},
    {1, K::default_button, "OK"},
    {2, K::push_button, "Cancel"},
    {231, K::push_button, "Help"},
});
} // namespace sim_alias_only
using sim_alias_only::kSimAliasOnly;

namespace sim_setup {
using namespace sim_rule_owner_ids;
using namespace sim_setup_ids;

// Labels 700 and 701 have real ids, so they can be enabled or disabled together with the two
// operation counts they name. The untitled frame -2 holds two lines of label, field and builder
// button, the time in row 0 and the resource rule in row 1. Its empty title is intended: the frame
// is there to keep each button next to its field.
constexpr std::array kSimSetup = std::to_array<Res_Control>({
    {-1, K::group_box, "Perform Setup When:"},
    {kPartChangeId, K::radio_button, "Part Changes", res_style::group, -1},
    {kValueChangeId, K::radio_button, "Value Changes", res_style::none, -1},
    {kOperationsId, K::radio_button, "Number of Operations", res_style::none, -1},
    {700, K::static_text, "Number of Ops Before First:"},
    {kOpsBeforeId, K::edit, ""},
    {701, K::static_text, "Number of Ops Between Setups:"},
    {kOpsBetweenId, K::edit, ""},
    {-2, K::group_box, ""},
    {-3, K::static_text, "Time Required for Setup:", res_style::none, -2, {0, 0}},
    {kSetupTimeId, K::edit, "", res_style::none, -2, {0, 1}},
    {kTimeFunctionId, K::push_button, "Build Function", res_style::none, -2, {0, 2}},
    {kRuleLabelId, K::static_text, "Setup Resource Rule:", res_style::none, -2, {1, 0}},
    {kRuleId, K::edit, "", res_style::none, -2, {1, 1}},
    {kBuildRuleId, K::push_button, "Build Rule", res_style::none, -2, {1, 2}},
    {-4, K::static_text, "Description of Setup:"},
    {kDescriptionId, K::edit, ""},
    {1, K::default_button, "OK"},
    {2, K::push_button, "Cancel"},
    {231, K::push_button, "Help"},
});
} // namespace sim_setup
using sim_setup::kSimSetup;

namespace sim_breakdown {
using namespace sim_breakdown_ids;
using namespace sim_rule_owner_ids;

// Frames 702 and 706 act as parents just like the negative ones and can also be reached by number.
// In 702 the check box spans both columns of row 0 and the percentage stands under it. In 706 each
// line has its own builder button, and as both read "Build Func.", the handler tells them apart by
// id: kBetweenFunctionId for row 0, kRepairFunctionId for row 1.
constexpr std::array kSimBreakdown = std::to_array<Res_Control>({
    {-1, K::group_box, "Breakdown Condition:"},
    {kBusyTimeId, K::radio_button, "Busy Time", res_style::group, -1},
    {kAvailableTimeId, K::radio_button, "Available Time", res_style::none, -1},
    {kOperationsId, K::radio_button, "Operations", res_style::none, -1},
    {702, K::group_box, "Setup after Breakdown:"},
    {kSetupRequiredId, K::check_box, "Setup Required", res_style::none, 702, {0, 0, 1, 2}},
    {kPercentLabelId, K::static_text, "% Life Used:", res_style::none, 702, {1, 0}},
    {kPercentId, K::edit, "", res_style::none, 702, {1, 1}},
    {kOpsLabelId, K::static_text, "Number of Ops Between Breakdowns:"},
    {kOpsBetweenId, K::edit, ""},
    {706, K::group_box, "Time Constraints:"},
    {kBetweenLabelId, K::static_text, "Time Between:", res_style::none, 706, {0, 0}},
    {kBetweenId, K::edit, "", res_style::none, 706, {0, 1}},
    {kBetweenFunctionId, K::push_button, "Build Func.", res_style::none, 706, {0, 2}},
    {708, K::static_text, "Time to Repair:", res_style::none, 706, {1, 0}},
    {kRepairId, K::edit, "", res_style::none, 706, {1, 1}},
    {kRepairFunctionId, K::push_button, "Build Func.", res_style::none, 706, {1, 2}},
    {-2, K::group_box, ""},
    {kRuleLabelId,
     K::static_text,
     "Breakdown Resource Rule for Repairs:",
     res_style::none,
     -2,
     {0, 0}},
    {kRuleId, K::edit, "", res_style::none, -2, {0, 1}},
    {kBuildRuleId, K::push_button, "Build Rule", res_style::none, -2, {0, 2}},
    {1, K::default_button, "OK"},
    {2, K::push_button, "Cancel"},
    {231, K::push_button, "Help"},
});
} // namespace sim_breakdown
using sim_breakdown::kSimBreakdown;

namespace sim_type_change {
using namespace sim_entity_type_change_ids;

// Inputs and outputs are two separate list boxes side by side, so selecting a row in one does not
// select a row in the other; the program has to keep them in step itself. An output is replaced by
// picking an entity in the drop-down list of row 2 and pressing Change Entity, which needs a
// selection in both places.
constexpr std::array kSimTypeChange = std::to_array<Res_Control>({
    {-1, K::static_text, "Input Entity:", res_style::none, 0, {0, 0}},
    {-2, K::static_text, "Output Entity:", res_style::none, 0, {0, 1}},
    {kInputsId, K::list_box, "", res_style::none, 0, {1, 0}},
    {kOutputsId, K::list_box, "", res_style::none, 0, {1, 1}},
    {-3, K::static_text, "Available Entities:", res_style::none, 0, {2, 0}},
    {kEntitiesId, K::combo_box, "", res_style::drop_down_list, 0, {2, 1}},
    {kChangeId, K::push_button, "Change Entity"},
    {1, K::default_button, "OK"},
    {2, K::push_button, "Cancel"},
    {231, K::push_button, "Help"},
});
} // namespace sim_type_change
using sim_type_change::kSimTypeChange;

// "Entity Attributes" has no Cancel: every change acts on the entity at once.
namespace sim_attributes {
using namespace set_attributes_ids;

// The closing button reads Done but has the standard id 1. Rows 3 to 5 hold name, value type and
// initial value, the input for both New Attribute and Update Attribute. The type is picked from a
// fixed list while the value is free text, so whether the value fits the type has to be checked by
// the code that takes it.
constexpr std::array kSimAttributes = std::to_array<Res_Control>({
    {-1, K::group_box, "Type of Attribute"},
    {kFixedId, K::radio_button, "Fixed", res_style::group, -1, {0, 0}},
    {kVariableId, K::radio_button, "Variable", res_style::none, -1, {0, 1}},
    {-2, K::static_text, "Entity Attributes", res_style::none, 0, {1, 0, 1, 2}},
    {kListId, K::list_box, "", res_style::none, 0, {2, 0, 1, 2}},
    {-3, K::static_text, "Attribute name:", res_style::none, 0, {3, 0}},
    {kNameId, K::edit, "", res_style::none, 0, {3, 1}},
    {-4, K::static_text, "Value Type:", res_style::none, 0, {4, 0}},
    {kTypeId, K::combo_box, "", res_style::drop_down_list, 0, {4, 1}},
    {-5, K::static_text, "Initial Value:", res_style::none, 0, {5, 0}},
    {kValueId, K::edit, "", res_style::none, 0, {5, 1}},
    {kNewId, K::push_button, "New Attribute"},
    {kUpdateId, K::push_button, "Update Attribute"},
    {kDeleteId, K::push_button, "Delete Attribute"},
    {1, K::default_button, "Done"},
    {231, K::push_button, "Help"},
});
} // namespace sim_attributes
using sim_attributes::kSimAttributes;

// The columns are set off with blanks and not with tabs, unlike the other headings here. They
// stand over the list's columns only while the list pads its lines to the same widths and the font
// gives every character the same width.
constexpr const char* kSettingsHeading = "  Entity       Attribute        Value       Settings";

namespace sim_attribute_values {
using namespace set_attribute_values_ids;

// In frame -4 the second radio button spans columns 1 and 2 ({0, 1, 1, 2}), because the line below
// it has three controls: label, value and Set. Beginning and end exclude each other, so one press
// of Set acts for one point of the process. The heading in row 2 and the list in row 3 both span
// the two outer columns, so they start at the same left edge.
constexpr std::array kSimAttributeValues = std::to_array<Res_Control>({
    {-1, K::static_text, "Entities:", res_style::none, 0, {0, 0}},
    {-2, K::static_text, "Entity Attributes:", res_style::none, 0, {0, 1}},
    {kEntitiesId, K::list_box, "", res_style::none, 0, {1, 0}},
    {kAttributesId, K::list_box, "", res_style::none, 0, {1, 1}},
    {-3, K::static_text, kSettingsHeading, res_style::none, 0, {2, 0, 1, 2}},
    {kSettingsId, K::list_box, "", res_style::none, 0, {3, 0, 1, 2}},
    {-4, K::group_box, "Set Attribute Values", res_style::none, 0, {4, 0, 1, 2}},
    {kBeginningId,
     K::radio_button,
     "At the Beginning of the Process",
     res_style::group,
     -4,
     {0, 0}},
    {kEndId, K::radio_button, "At the End of the Process", res_style::none, -4, {0, 1, 1, 2}},
    {-5, K::static_text, "Set attribute value to:", res_style::none, -4, {1, 0}},
    {kValueId, K::edit, "", res_style::none, -4, {1, 1}},
    {kSetId, K::push_button, "Set", res_style::none, -4, {1, 2}},
    {1, K::default_button, "OK"},
    {2, K::push_button, "Cancel"},
    {231, K::push_button, "Help"},
});
} // namespace sim_attribute_values
using sim_attribute_values::kSimAttributeValues;

namespace sim_queue_delay {
using namespace sim_queue_delay_opts_ids;

// Having both limits is a choice of its own and not two check boxes, so none, minimum, maximum and
// both are four states of one run. Label, field and button of each limit have named ids, so a line
// that does not apply can be switched off as a whole: with "Minimum Delay Time", row 1 of frame -2
// is not needed.
constexpr std::array kSimQueueDelay = std::to_array<Res_Control>({
    {-1, K::group_box, "Delay time options"},
    {kNoDelayId, K::radio_button, "No Delay", res_style::group, -1},
    {kMinimumId, K::radio_button, "Minimum Delay Time", res_style::none, -1},
    {kMaximumId, K::radio_button, "Maximum Delay Time", res_style::none, -1},
    {kBothId, K::radio_button, "Minimum and maximum delay time", res_style::none, -1},
    {-2, K::group_box, "Set delay time"},
    {kMinLabelId, K::static_text, "Minimum Time:", res_style::none, -2, {0, 0}},
    {kMinTimeId, K::edit, "", res_style::none, -2, {0, 1}},
    {kMinFunctionId, K::push_button, "Set Function", res_style::none, -2, {0, 2}},
    {kMaxLabelId, K::static_text, "Maximum Time:", res_style::none, -2, {1, 0}},
    {kMaxTimeId, K::edit, "", res_style::none, -2, {1, 1}},
    {kMaxFunctionId, K::push_button, "Set Function", res_style::none, -2, {1, 2}},
    {1, K::default_button, "OK"},
    {2, K::push_button, "Cancel"},
    {231, K::push_button, "Help"},
});
} // namespace sim_queue_delay
using sim_queue_delay::kSimQueueDelay;

// The process simulation information of a process occurrence and its objects.
namespace sim_process_info {
using namespace uob_sim_info_ids;

// Frames -2 and -3 share one pattern of three columns: heading and list span them in rows 0 and 1,
// row 2 has label, field and Set, and the builder button stands alone at {3, 2}, under Set. A
// change to the pattern belongs in both. Location or queue is a static text, so it is shown here
// and not edited.
constexpr std::array kSimProcessInfo = std::to_array<Res_Control>({
    {-1, K::static_text, "Location/Queue:", res_style::none, 0, {0, 0}},
    {kLocationId, K::static_text, "", res_style::none, 0, {0, 1}},
    {-2, K::group_box, "", res_style::none, 0, {1, 0, 1, 2}},
    {kTimesLabelId,
     K::static_text,
     "Process Times (By Entity):",
     res_style::none,
     -2,
     {0, 0, 1, 3}},
    {kTimesId, K::list_box, "", res_style::none, -2, {1, 0, 1, 3}},
    {kNewTimeLabelId, K::static_text, "New Process Time:", res_style::none, -2, {2, 0}},
    {kNewTimeId, K::edit, "", res_style::none, -2, {2, 1}},
    {kSetTimeId, K::push_button, "Set", res_style::none, -2, {2, 2}},
    {kBuildFunctionId, K::push_button, "Build &Function", res_style::none, -2, {3, 2}},
    {-3, K::group_box, "", res_style::none, 0, {2, 0, 1, 2}},
    {kRulesLabelId,
     K::static_text,
     "Resource Rules (By Entity):",
     res_style::none,
     -3,
     {0, 0, 1, 3}},
    {kRulesId, K::list_box, "", res_style::none, -3, {1, 0, 1, 3}},
    {kNewRuleLabelId, K::static_text, "New Rule:", res_style::none, -3, {2, 0}},
    {kNewRuleId, K::edit, "", res_style::none, -3, {2, 1}},
    {kSetRuleId, K::push_button, "Set", res_style::none, -3, {2, 2}},
    {kBuildRuleId, K::push_button, "Build &Rule", res_style::none, -3, {3, 2}},
    {kObjectsId, K::push_button, "&Objects"},
    {kTypeChangeId, K::push_button, "&Entity Type Change"},
    {kAttributeValuesId, K::push_button, "Set Attribute Value"},
    {kCostingId, K::push_button, "&Costing"},
    {1, K::default_button, "OK"},
    {2, K::push_button, "Cancel"},
    {231, K::push_button, "Help"},
});
} // namespace sim_process_info
using sim_process_info::kSimProcessInfo;

namespace sim_process_objects {
using namespace uob_sim_object_ids;

// The heading has a named id because code has to reach it to set its tabs; a negative id would
// mark it as a label nobody touches. Heading and list both span three columns, so their left edges
// agree. Done has the bare id 123 and there is no Cancel, as in kSimResourceCosts.
constexpr std::array kSimProcessObjects = std::to_array<Res_Control>({
    // One line of column heads, its tabs set as the list's lines are, so each head stands over
    // its column.
    {kHeadingId, K::static_text, "Sim. Type:\tAlias:\tName:", res_style::none, 0, {0, 0, 1, 3}},
    {kListId, K::list_box, "", res_style::none, 0, {1, 0, 1, 3}},
    {kAddId, K::push_button, "&Add"},
    {kRemoveId, K::push_button, "&Remove"},
    {kEditObjectId, K::push_button, "&Edit Object"},
    {kDetailId, K::push_button, "&Detail Sim Info"},
    {123, K::default_button, "Done"},
    {231, K::push_button, "Help"},
});
} // namespace sim_process_objects
using sim_process_objects::kSimProcessObjects;

// What a simulation run measures: capacity (entities) and utilization (locations) detailing
// share one layout; cost detailing picks locations.
namespace sim_detail_capacity {
using namespace sim_detail_capacity_ids;
using namespace sim_detail_measures_ids;

// The marks in brackets are short enough to stand beside an entity on a list line. They hold
// within one dialog: [%S] is percent scrap here but percent setup in kSimDetailUtilization, so a
// mark has to be read together with its list. The measures are check boxes, so several can be set
// for one entity.
constexpr std::array kSimDetailCapacity = std::to_array<Res_Control>({
    {-1, K::static_text, "  Entities\t\tCurrent Measurements:"},
    {kListId, K::list_box, ""},
    {-2, K::group_box, "Measurements:"},
    {kOutputId, K::check_box, "Output / Unit Time [OUT]", res_style::none, -2},
    {kProcessTimeId, K::check_box, "Process Time [PT]", res_style::none, -2},
    {kYieldId, K::check_box, "Percent Yield [%Y]", res_style::none, -2},
    {kScrapId, K::check_box, "Percent Scrap [%S]", res_style::none, -2},
    {kSetId, K::push_button, "Set Measures"},
    {1, K::default_button, "OK"},
    {2, K::push_button, "Cancel"},
    {231, K::push_button, "Help"},
});
} // namespace sim_detail_capacity
using sim_detail_capacity::kSimDetailCapacity;

namespace sim_detail_utilization {
using namespace sim_detail_measures_ids;
using namespace sim_detail_util_ids;

// Imports sim_detail_measures_ids like the capacity table, which lets shared code work the list
// and Set Measures in both; the check boxes come from a namespace of their own, as locations are
// measured differently from entities. The boxes describe the picked line, so they have to be
// brought up to date when another line is picked.
constexpr std::array kSimDetailUtilization = std::to_array<Res_Control>({
    {-1, K::static_text, "  Locations\t\tCurrent Measurements:"},
    {kListId, K::list_box, ""},
    {-2, K::group_box, "Measurements:"},
    {kUtilizationId, K::check_box, "Percent Utilization [%U]", res_style::none, -2},
    {kIdleId, K::check_box, "Percent Idle [%I]", res_style::none, -2},
    {kSetupId, K::check_box, "Percent Setup [%S]", res_style::none, -2},
    {kBreakdownId, K::check_box, "Percent Breakdown [%B]", res_style::none, -2},
    {kSetId, K::push_button, "Set Measures"},
    {1, K::default_button, "OK"},
    {2, K::push_button, "Cancel"},
    {231, K::push_button, "Help"},
});
} // namespace sim_detail_utilization
using sim_detail_utilization::kSimDetailUtilization;

namespace sim_detail_cost {
using namespace sim_detail_cost_ids;

// There are no check boxes here: a location is detailed by being selected. The list is
// multiple_sel, so a click turns one row on or off and leaves the others. To show an earlier
// choice again, the program has to select those rows after it has filled the list.
constexpr std::array kSimDetailCost = std::to_array<Res_Control>({
    {-1, K::static_text, "Detail Cost For:"},
    {kListId, K::list_box, "", res_style::multiple_sel},
    {1, K::default_button, "OK"},
    {2, K::push_button, "Cancel"},
    {231, K::push_button, "Help"},
});
} // namespace sim_detail_cost
using sim_detail_cost::kSimDetailCost;

// The reports, questions and graphs of a simulation run.
namespace sim_goals {
using namespace sim_goals_ids;

// Add takes its text from kGoalId, so an empty field is possible input for it. The list is
// multiple_sel, so any number of goals can be selected at once, and Remove Unused acts on the list
// as a whole without needing a picked row. Add and Remove Unused are no default buttons; Enter
// goes to OK.
constexpr std::array kSimGoals = std::to_array<Res_Control>({
    {-1, K::static_text, "Simulation Goals and Questions to be Answered:"},
    {kListId, K::list_box, "", res_style::multiple_sel},
    {-2, K::static_text, "Question/Goal:"},
    {kGoalId, K::edit, ""},
    {kAddId, K::push_button, "&Add"},
    {kRemoveUnusedId, K::push_button, "Remove Unused"},
    {1, K::default_button, "OK"},
    {2, K::push_button, "Cancel"},
    {231, K::push_button, "Help"},
});
} // namespace sim_goals
using sim_goals::kSimGoals;

namespace sim_reports {
using namespace sim_reports_ids;

// Frame -1 pairs a check box in column 0 with its detail button in column 1: row 0 cost, row 1
// utilization, row 2 capacity. The buttons match the layouts kSimDetailCost, kSimDetailUtilization
// and kSimDetailCapacity. A new kind of report needs both parts in a row 3, so that the button
// stays beside the box that switches it.
constexpr std::array kSimReports = std::to_array<Res_Control>({
    {-1, K::group_box, "Generate Reports For:"},
    {kCostId, K::check_box, "Cost", res_style::none, -1, {0, 0}},
    {kDetailCostId, K::push_button, "Detail Cost", res_style::none, -1, {0, 1}},
    {kUtilizationId, K::check_box, "Utilization", res_style::none, -1, {1, 0}},
    {kDetailUtilizationId, K::push_button, "Detail Utilization", res_style::none, -1, {1, 1}},
    {kCapacityId, K::check_box, "Capacity", res_style::none, -1, {2, 0}},
    {kDetailCapacityId, K::push_button, "Detail Capacity", res_style::none, -1, {2, 1}},
    {-2, K::static_text, "Filename of Report File:"},
    {kFileNameId, K::edit, "", res_style::file_name},
    {kNotesId, K::check_box, "Include Description Text In Simulation Model."},
    {kGraphsId, K::push_button, "Detail Graphs"},
    {1, K::default_button, "OK"},
    {2, K::push_button, "Cancel"},
    {231, K::push_button, "Help"},
});
} // namespace sim_reports
using sim_reports::kSimReports;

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

namespace sim_validation_options {
using namespace sim_validation_options_ids;

// The second choice is kWithDecompsId here and kExpandedId in kSimExportOptions, although both
// read "Active + Expanded Decomps". Code taken from one dialog to the other therefore needs its id
// names changed, even though the layouts look alike.
constexpr std::array kSimValidationOptions = std::to_array<Res_Control>({
    {-1, K::group_box, "Validate Which Diagrams:"},
    {kActiveOnlyId, K::radio_button, "Active Diagram Only", res_style::group, -1},
    {kWithDecompsId, K::radio_button, "Active + Expanded Decomps", res_style::none, -1},
    {1, K::default_button, "OK"},
    {2, K::push_button, "Cancel"},
    {231, K::push_button, "Help"},
});
} // namespace sim_validation_options
using sim_validation_options::kSimValidationOptions;

// Cost data of a process, an object and an object occurrence, and a discrete distribution.
namespace cost_process {
using namespace process_cost_ids;

// Duration, cost and value take two rows each: rows 1, 3 and 5 hold label, kind and Set button,
// and rows 2, 4 and 6 a summary that starts in column 1, under the kind. The summaries are static
// texts, so they have to be refreshed after a Set button has done its work. The three radio runs
// each open with their own group flag, so a choice in one frame leaves the others alone.
constexpr std::array kCostProcess = std::to_array<Res_Control>({
    {-1, K::static_text, "Process:", res_style::none, 0, {0, 0}},
    {kNameId, K::static_text, "", res_style::none, 0, {0, 1, 1, 2}},
    {-2, K::static_text, "Duration:", res_style::none, 0, {1, 0}},
    {kTimeKindId, K::combo_box, "", res_style::drop_down_list, 0, {1, 1}},
    {kSetTimeId, K::push_button, "Set &Duration", res_style::none, 0, {1, 2}},
    {kTimeSummaryId, K::static_text, "", res_style::none, 0, {2, 1, 1, 2}},
    {-3, K::static_text, "Cost:", res_style::none, 0, {3, 0}},
    {kCostKindId, K::combo_box, "", res_style::drop_down_list, 0, {3, 1}},
    {kSetCostId, K::push_button, "Set &Cost", res_style::none, 0, {3, 2}},
    {kCostSummaryId, K::static_text, "", res_style::none, 0, {4, 1, 1, 2}},
    {-4, K::static_text, "Value:", res_style::none, 0, {5, 0}},
    {kValueKindId, K::combo_box, "", res_style::drop_down_list, 0, {5, 1}},
    {kSetValueId, K::push_button, "Set &Value", res_style::none, 0, {5, 2}},
    {kValueSummaryId, K::static_text, "", res_style::none, 0, {6, 1, 1, 2}},
    {-5, K::group_box, "Activity Level", res_style::none, 0, {7, 0, 1, 3}},
    {kPrimaryId, K::radio_button, "Primary", res_style::group, -5, {0, 0}},
    {kSecondaryId, K::radio_button, "Secondary", res_style::none, -5, {0, 1}},
    {kActivityUnknownId, K::radio_button, "Unknown", res_style::none, -5, {0, 2}},
    {-6, K::group_box, "Value Class", res_style::none, 0, {8, 0, 1, 3}},
    {kValueAddingId, K::radio_button, "Value Adding", res_style::group, -6, {0, 0}},
    {kNonValueAddingId, K::radio_button, "Non-Value Adding", res_style::none, -6, {0, 1}},
    {kValueUnknownId, K::radio_button, "Unknown", res_style::none, -6, {0, 2}},
    {-7, K::group_box, "Discretion", res_style::none, 0, {9, 0, 1, 3}},
    {kDiscretionaryId, K::radio_button, "Discretionary", res_style::group, -7, {0, 0}},
    {kNonDiscretionaryId, K::radio_button, "Non-Discretionary", res_style::none, -7, {0, 1}},
    {kDiscretionUnknownId, K::radio_button, "Unknown", res_style::none, -7, {0, 2}},
    {1, K::default_button, "OK"},
    {2, K::push_button, "Cancel"},
    {231, K::push_button, "&Help"},
});
} // namespace cost_process
using cost_process::kCostProcess;

namespace cost_object {
using namespace object_cost_ids;

// The three amounts have different bases, as their labels say: time, units consumed and units
// produced, so they cannot simply be added up. They are plain text fields, and an empty one or one
// that is no number has to be dealt with when OK is pressed. The object's name is shown as a
// static text.
constexpr std::array kCostObject = std::to_array<Res_Control>({
    {-1, K::static_text, "Object:"},
    {kNameId, K::static_text, ""},
    {-2, K::static_text, "Cost (Per Unit Time):"},
    {kCostPerTimeId, K::edit, ""},
    {-3, K::static_text, "Cost (Per Unit Consumed):"},
    {kCostPerUnitId, K::edit, ""},
    {-4, K::static_text, "Value (Per Unit Produced):"},
    {kValuePerUnitId, K::edit, ""},
    {1, K::default_button, "OK"},
    {2, K::push_button, "Cancel"},
    {231, K::push_button, "&Help"},
});
} // namespace cost_object
using cost_object::kCostObject;

namespace cost_object_use {
using namespace object_use_cost_ids;

// Role fills two rows of two, Basis a single line; they are separate runs, opened by Input and by
// Per Unit Time. One count field serves producing and consuming alike, and the checked role tells
// which of the two is meant, so the number cannot be read without the role.
constexpr std::array kCostObjectUse = std::to_array<Res_Control>({
    {-1, K::static_text, "Object:"},
    {kNameId, K::static_text, ""},
    {-2, K::group_box, "Role"},
    {kInputId, K::radio_button, "Input", res_style::group, -2, {0, 0}},
    {kControlId, K::radio_button, "Control", res_style::none, -2, {0, 1}},
    {kOutputId, K::radio_button, "Output", res_style::none, -2, {1, 0}},
    {kMechanismId, K::radio_button, "Mechanism", res_style::none, -2, {1, 1}},
    {-3, K::group_box, "Basis"},
    {kPerTimeId, K::radio_button, "Per Unit Time", res_style::group, -3, {0, 0}},
    {kPerActivationId, K::radio_button, "Per Activation", res_style::none, -3, {0, 1}},
    {-4, K::static_text, "Number Produced or Consumed:"},
    {kCountId, K::edit, ""},
    {1, K::default_button, "OK"},
    {2, K::push_button, "Cancel"},
    {231, K::push_button, "&Help"},
});
} // namespace cost_object_use
using cost_object_use::kCostObjectUse;

namespace cost_discrete {
using namespace discrete_ids;

// Values are gathered one by one: typed into the field, put into the list with Create and taken
// out with Delete. Create is not the default button, so Enter after typing a value goes to OK, and
// the typed value is not in the list then unless the code behind OK puts it there.
constexpr std::array kCostDiscrete = std::to_array<Res_Control>({
    {-1, K::static_text, "New Value:"},
    {kValueId, K::edit, ""},
    {-2, K::static_text, "Discrete Distribution Values"},
    {kListId, K::list_box, ""},
    {kCreateId, K::push_button, "&Create"},
    {kDeleteId, K::push_button, "&Delete"},
    {1, K::default_button, "OK"},
    {2, K::push_button, "Cancel"},
    {231, K::push_button, "&Help"},
});
} // namespace cost_discrete
using cost_discrete::kCostDiscrete;

// Perform Analysis: report files, number of runs, what follows.
namespace cost_options {
using namespace abc_cost_options_ids;

// Rows 0 and 1 are built alike: a check box for the format, a path field and a browse button. The
// formats are check boxes, so both files can be written in one run, or neither. The last check box
// spans the three columns that those rows use. The number of runs is a text field and has to be
// turned into a number.
constexpr std::array kCostOptions = std::to_array<Res_Control>({
    {kReportFormatId, K::check_box, "Text Format", res_style::none, 0, {0, 0}},
    {kReportPathId, K::edit, "", res_style::file_name, 0, {0, 1}},
    {kReportBrowseId, K::push_button, "...", res_style::none, 0, {0, 2}},
    {kCsvFormatId, K::check_box, "CSV Format", res_style::none, 0, {1, 0}},
    {kCsvPathId, K::edit, "", res_style::file_name, 0, {1, 1}},
    {kCsvBrowseId, K::push_button, "...", res_style::none, 0, {1, 2}},
    {-1, K::static_text, "Number of Runs:", res_style::none, 0, {2, 0}},
    {kRunsId, K::edit, "", res_style::none, 0, {2, 1}},
    {kViewId, K::check_box, "View Results after Completion", res_style::none, 0, {3, 0, 1, 3}},
    {1, K::default_button, "OK"},
    {2, K::push_button, "Cancel"},
    {231, K::push_button, "&Help"},
});
} // namespace cost_options
using cost_options::kCostOptions;

// The results of one element: label row, then Time, Cost and Value columns.
#define KX_COST_RESULT_GRID(top)                                                                   \
    {-20, K::static_text, "Time", res_style::none, 0, {(top), 2}},                                 \
        {-21, K::static_text, "Cost", res_style::none, 0, {(top), 3}},                             \
        {-22, K::static_text, "Value", res_style::none, 0, {(top), 4}},                            \
        {-23, K::static_text, "Theoretical Min:", res_style::none, 0, {(top) + 1, 1}},             \
        {803, K::static_text, "", res_style::none, 0, {(top) + 1, 2}},                             \
        {804, K::static_text, "", res_style::none, 0, {(top) + 1, 3}},                             \
        {805, K::static_text, "", res_style::none, 0, {(top) + 1, 4}},                             \
        {-24, K::static_text, "Theoretical Max:", res_style::none, 0, {(top) + 2, 1}},             \
        {806, K::static_text, "", res_style::none, 0, {(top) + 2, 2}},                             \
        {807, K::static_text, "", res_style::none, 0, {(top) + 2, 3}},                             \
        {808, K::static_text, "", res_style::none, 0, {(top) + 2, 4}},                             \
        {-25, K::static_text, "Simulation Min:", res_style::none, 0, {(top) + 3, 1}},              \
        {778, K::static_text, "", res_style::none, 0, {(top) + 3, 2}},                             \
        {779, K::static_text, "", res_style::none, 0, {(top) + 3, 3}},                             \
        {780, K::static_text, "", res_style::none, 0, {(top) + 3, 4}},                             \
        {-26, K::static_text, "Simulation Avg:", res_style::none, 0, {(top) + 4, 1}},              \
        {781, K::static_text, "", res_style::none, 0, {(top) + 4, 2}},                             \
        {782, K::static_text, "", res_style::none, 0, {(top) + 4, 3}},                             \
        {783, K::static_text, "", res_style::none, 0, {(top) + 4, 4}},                             \
        {-27, K::static_text, "Simulation Max:", res_style::none, 0, {(top) + 5, 1}},              \
        {784, K::static_text, "", res_style::none, 0, {(top) + 5, 2}},                             \
        {785, K::static_text, "", res_style::none, 0, {(top) + 5, 3}}, {                           \
        786, K::static_text, "", res_style::none, 0, {                                             \
            (top) + 5, 4                                                                           \
        }                                                                                          \
    }

namespace cost_rollup {
using namespace cost_rollup_ids;

// With top = 1 the grid puts its column heads in row 1 and its five result lines in rows 2 to 6,
// all in columns 1 to 4; that is why the next label starts in row 7. The process list covers rows
// 1 to 8 ({1, 0, 8, 1}), down to the totals in row 8. Moving the grid means changing these numbers
// as well. The grid's labels use -20 to -27, so keep other labels clear of those.
constexpr std::array kCostRollup = std::to_array<Res_Control>({
    {-1, K::static_text, "Processes:", res_style::none, 0, {0, 0}},
    {kLabelId, K::static_text, "", res_style::none, 0, {0, 1, 1, 4}},
    {kListId, K::list_box, "", res_style::none, 0, {1, 0, 8, 1}},
    KX_COST_RESULT_GRID(1),
    {-2, K::static_text, "Total Activity Costs, by Type:", res_style::none, 0, {7, 1, 1, 4}},
    {kTotalsId, K::list_box, "", res_style::none, 0, {8, 1, 1, 4}},
    {kDoneId, K::default_button, "&Done"},
    {231, K::push_button, "&Help"},
});
} // namespace cost_rollup
using cost_rollup::kCostRollup;

namespace cost_summary {
using namespace cost_summary_ids;

// The same grid without the process list and the totals. Its figures have the ids 778 to 786 and
// 803 to 808 in both dialogs, so one routine can fill either of them. The macro counts columns
// from 1, so column 0 stays empty here and the label starts at column 1 to stand above the grid.
constexpr std::array kCostSummary = std::to_array<Res_Control>({
    {kLabelId, K::static_text, "", res_style::none, 0, {0, 1, 1, 4}},
    KX_COST_RESULT_GRID(1),
    {1, K::default_button, "&OK"},
    {231, K::push_button, "&Help"},
});
} // namespace cost_summary
using cost_summary::kCostSummary;

#undef KX_COST_RESULT_GRID

// The parameters of one distribution: a label and an edit per number.
constexpr std::array kCostConstant = std::to_array<Res_Control>({
    {-1, K::static_text, "Value:"},
    {582, K::edit, ""},
    {1, K::default_button, "OK"},
    {2, K::push_button, "Cancel"},
    {231, K::push_button, "&Help"},
});

// The limits have the ids 779 and 785, numbers that the result grid above gives to two of its
// figures. That works because an id has to be unique within its own dialog and not across the
// program. kCostExponential uses the same two numbers for its limits, so limits can be read alike
// for both distributions.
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

// The upper limit comes before the lower one and the mode last, so read the fields by id and not
// by position. A triangular distribution needs lower <= mode <= upper, for example 2, 5 and 9; the
// fields are independent edits and accept another order, so the code that takes them has to check.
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

// The limits have the same ids as in kCostTriangle, 797 for the upper and 798 for the lower, so
// one routine can read them in both dialogs. Again the upper limit stands first, and nothing in
// the layout keeps it above the lower one.
constexpr std::array kCostUniform = std::to_array<Res_Control>({
    {-1, K::static_text, "Upper Limit:"},
    {797, K::edit, ""},
    {-2, K::static_text, "Lower Limit:"},
    {798, K::edit, ""},
    {1, K::default_button, "OK"},
    {2, K::push_button, "Cancel"},
    {231, K::push_button, "&Help"},
});

// An exponential distribution has no upper end of its own, so it is the maximum field that bounds
// the values. The limits are 779 and 785 as in kCostNormal, while 799 is used by no other
// distribution table; code that reads parameters by number has to know which distribution it is
// serving.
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

namespace spell_glossary {
using namespace spellcheck_glossary_ids;

// There are two ways to cancel with a different reach: kCancelRunId is for the spell check that is
// running, id 2 for the dialog. Save is the OK button under another caption and keeps id 1. The
// caption in kDialogs is the same as that of kDescriptiveText, so the two dialogs are told apart
// by their resource ids.
constexpr std::array kSpellGlossary = std::to_array<Res_Control>({
    {-1, K::static_text, "Descriptive Text:"},
    {kTextId, K::multiline_edit, ""},
    {kCancelRunId, K::push_button, "Cancel Spell Check"},
    {kStartId, K::push_button, "Start"},
    {1, K::default_button, "Save"},
    {2, K::push_button, "Cancel"},
    {231, K::push_button, "&Help"},
});
} // namespace spell_glossary
using spell_glossary::kSpellGlossary;

namespace spell_options {
using namespace ui3_spellchk_opts_ids;

// A setting and an action stand side by side: the check box is a value to be read on OK, while the
// push button asks for a check of the whole repository at once. The button is not the default, so
// Enter does not start that longer run.
constexpr std::array kSpellOptions = std::to_array<Res_Control>({
    {kAutoCheckId, K::check_box, "Auto Spell Check Description"},
    {kCheckAllId, K::push_button, "Spell Check Desc. of Entire Repository"},
    {1, K::default_button, "OK"},
    {2, K::push_button, "Cancel"},
    {231, K::push_button, "&Help"},
});
} // namespace spell_options
using spell_options::kSpellOptions;

// "Generate HTML Options": where the site goes, its frames, feedback, pool lists, style
// sheets, help project and picture resolution. The browse buttons stand beside their fields.
namespace html_generation {
using namespace html_generation_ids;

// Frame -1 is five columns wide. The target path spans columns 1 to 3 ({0, 1, 1, 3}) with its
// browse button in 4, so that the start page name, .htm and .html can share those three columns in
// the line below. The radio runs, one per group flag, are the extension, the frames, the pool
// items and the feedback pages. Outside, rows 1 and 4 hold two frames side by side and the other
// rows one frame across both columns.
constexpr std::array kHtmlGeneration = std::to_array<Res_Control>({
    {-1, K::group_box, "Site", res_style::none, 0, {0, 0, 1, 2}},
    {-2, K::static_text, "Target Path:", res_style::none, -1, {0, 0}},
    {kTargetPathId, K::edit, "", res_style::file_name, -1, {0, 1, 1, 3}},
    {kBrowseFolderId, K::push_button, "...", res_style::none, -1, {0, 4}},
    {-3, K::static_text, "Start Page:", res_style::none, -1, {1, 0}},
    {kStartPageId, K::edit, "", res_style::none, -1, {1, 1}},
    {kHtmId, K::radio_button, ".htm", res_style::group, -1, {1, 2}},
    {kHtmlId, K::radio_button, ".html", res_style::none, -1, {1, 3}},
    {-4, K::group_box, "Frames", res_style::none, 0, {1, 0}},
    {kNoFramesId, K::radio_button, "No Frames", res_style::group, -4},
    {kTwoFramesId, K::radio_button, "Two (Left-Right)", res_style::none, -4},
    {kThreeFramesId, K::radio_button, "Three (Top-Left-Right)", res_style::none, -4},
    {-5, K::group_box, "Pool Items in Index", res_style::none, 0, {1, 1}},
    {kNoPoolItemsId, K::radio_button, "No Pool Items", res_style::group, -5},
    {kStaticListId, K::radio_button, "Static List of Pool Items", res_style::none, -5},
    {kPullDownId, K::radio_button, "JavaScript Pull-Down", res_style::none, -5},
    {-6, K::group_box, "Email Feedback", res_style::none, 0, {2, 0, 1, 2}},
    {-7, K::static_text, "Email:", res_style::none, -6, {0, 0}},
    {kEmailId, K::edit, "", res_style::none, -6, {0, 1, 1, 3}},
    {kIndexOnlyId, K::radio_button, "Index page only", res_style::group, -6, {1, 1}},
    {kAllPagesId, K::radio_button, "All HTML pages", res_style::none, -6, {1, 2}},
    {kEmailSubjectId, K::check_box, "Generate Email subject", res_style::none, -6, {1, 3}},
    {-8, K::group_box, "Style Sheets", res_style::none, 0, {3, 0, 1, 2}},
    {kIndexSheetOnId, K::check_box, "Index Pages", res_style::none, -8, {0, 0}},
    {kIndexSheetId, K::edit, "", res_style::file_name, -8, {0, 1}},
    {kBrowseIndexSheetId, K::push_button, "...", res_style::none, -8, {0, 2}},
    {kModelSheetOnId, K::check_box, "Model Pages", res_style::none, -8, {1, 0}},
    {kModelSheetId, K::edit, "", res_style::file_name, -8, {1, 1}},
    {kBrowseModelSheetId, K::push_button, "...", res_style::none, -8, {1, 2}},
    {-9, K::group_box, "Microsoft HTML Help Project", res_style::none, 0, {4, 0}},
    {kHelpProjectOnId, K::check_box, "Generate", res_style::none, -9, {0, 0, 1, 2}},
    {-10, K::static_text, "Project Name:", res_style::none, -9, {1, 0}},
    {kHelpProjectNameId, K::edit, "", res_style::none, -9, {1, 1}},
    {-11, K::group_box, "JPG Resolution", res_style::none, 0, {4, 1}},
    {kPrinterResolutionId, K::check_box, "Use Printer Device Context for High Resolution",
     res_style::none, -11},
    {1, K::default_button, "OK"},
    {2, K::push_button, "Cancel"},
    {231, K::push_button, "Help"},
});
} // namespace html_generation
using html_generation::kHtmlGeneration;

// "Generate XML Options": the folder and the name of the document.
namespace xml_generation {
using namespace xml_generation_ids;

// Folder and file name are separate fields, so the full path has to be put together from both. The
// browse button at {0, 2} belongs to the folder, and the name in row 1 has none. Both can be
// typed, so neither the folder nor a proper suffix is assured.
constexpr std::array kXmlGeneration = std::to_array<Res_Control>({
    {-1, K::static_text, "Target Path:", res_style::none, 0, {0, 0}},
    {kTargetPathId, K::edit, "", res_style::file_name, 0, {0, 1}},
    {kBrowseFolderId, K::push_button, "...", res_style::none, 0, {0, 2}},
    {-2, K::static_text, "XML File (*.xml):", res_style::none, 0, {1, 0}},
    {kFileNameId, K::edit, "", res_style::file_name, 0, {1, 1}},
    {1, K::default_button, "OK"},
    {2, K::push_button, "Cancel"},
    {231, K::push_button, "Help"},
});
} // namespace xml_generation
using xml_generation::kXmlGeneration;

// The SVG files: the diagrams to write, moved between the eligible lists and the lists to
// generate, the file naming and the folder.
namespace svg_generation {
using namespace svg_generation_ids;

// The left column holds what can be written, the right column what will be: flows in rows 0 and 1,
// OSTNs in rows 2 and 3. One pair of buttons serves both pairs of lists, so the handler has to
// look at flows and OSTNs alike. The lists are extended_sel, so several diagrams can be moved at
// once. In "&>>" the ampersand makes the > key the button's letter.
constexpr std::array kSvgGeneration = std::to_array<Res_Control>({
    {-1, K::static_text, "Eligible Process Flows:", res_style::none, 0, {0, 0}},
    {-2, K::static_text, "Process Flows to Generate:", res_style::none, 0, {0, 1}},
    {kEligibleFlowsId, K::list_box, "", res_style::extended_sel, 0, {1, 0}},
    {kChosenFlowsId, K::list_box, "", res_style::extended_sel, 0, {1, 1}},
    {-3, K::static_text, "Eligible OSTNs:", res_style::none, 0, {2, 0}},
    {-4, K::static_text, "OSTNs to Generate:", res_style::none, 0, {2, 1}},
    {kEligibleOstnsId, K::list_box, "", res_style::extended_sel, 0, {3, 0}},
    {kChosenOstnsId, K::list_box, "", res_style::extended_sel, 0, {3, 1}},
    {kAddId, K::push_button, "&>>"},
    {kRemoveId, K::push_button, "&<<"},
    {-5,
     K::group_box,
     "Filename to Use for Saving Diagram (*.svg)",
     res_style::none,
     0,
     {4, 0, 1, 2}},
    {kDiagramNameId, K::radio_button, "Use Kalvex Diagram Name", res_style::group, -5},
    {kPrefixId, K::radio_button, "Use Prefix + Hex", res_style::none, -5},
    {-6, K::group_box, "", res_style::none, 0, {5, 0, 1, 2}},
    {-7, K::static_text, "Target Path:", res_style::none, -6, {0, 0}},
    {kTargetPathId, K::edit, "", res_style::file_name, -6, {0, 1}},
    {kBrowseFolderId, K::push_button, "...", res_style::none, -6, {0, 2}},
    {1, K::default_button, "OK"},
    {2, K::push_button, "Cancel"},
    {231, K::push_button, "Help"},
});
} // namespace svg_generation
using svg_generation::kSvgGeneration;

// After a run: opening the start page and compiling the help project.
namespace html_launch {
using namespace html_launch_ids;

// Launch is the default button in place of an OK, so Enter opens the result, and Cancel closes
// without opening it. The compile button concerns the help project, which is an option in
// kHtmlGeneration; after a run without that option it has nothing to work on.
constexpr std::array kHtmlLaunch = std::to_array<Res_Control>({
    {-1, K::static_text, "Success Generating HTML Files. "},
    {kLaunchId, K::default_button, "Launch HTML"},
    {kCompileId, K::push_button, "Compile HTML Help"},
    {2, K::push_button, "Cancel"},
    {231, K::push_button, "Help"},
});
} // namespace html_launch
using html_launch::kHtmlLaunch;

// The Visio drawing generation (646) and export (647) options; the map dialogs of the export
// (649) and the import (650). Their lists of diagrams are unsorted, so that each row stays
// paired with the id beside it; the map dialogs' lists are sorted.
namespace visio_generation {
using namespace visio_generation_ids;

// The lists lie as in kSvgGeneration, with one pair of move buttons for flows and OSTNs. Frame -5
// is three columns wide: the five saving choices span it in rows 0 to 4 and form one run opened by
// kOneDocumentId, and row 5 has label, path and browse button. Do Not Save is one of the five, so
// the path can be empty for a good reason and should be required for the other choices alone.
constexpr std::array kVisioGeneration = std::to_array<Res_Control>({
    {-1, K::static_text, "Eligible Scenarios:", res_style::none, 0, {0, 0}},
    {-2, K::static_text, "Process Flows to generate:", res_style::none, 0, {0, 1}},
    {kEligibleFlowsId, K::list_box, "", res_style::extended_sel, 0, {1, 0}},
    {kChosenFlowsId, K::list_box, "", res_style::extended_sel, 0, {1, 1}},
    {-3, K::static_text, "Eligible OSTNs:", res_style::none, 0, {2, 0}},
    {-4, K::static_text, "OSTNs to generate:", res_style::none, 0, {2, 1}},
    {kEligibleOstnsId, K::list_box, "", res_style::extended_sel, 0, {3, 0}},
    {kChosenOstnsId, K::list_box, "", res_style::extended_sel, 0, {3, 1}},
    {kMoveToGenerateId, K::push_button, "&>>"},
    {kMoveBackId, K::push_button, "&<<"},
    {-5, K::group_box, "Diagram Saving Options", res_style::none, 0, {4, 0, 1, 2}},
    {kOneDocumentId,
     K::radio_button,
     "Save All in One Document",
     res_style::group,
     -5,
     {0, 0, 1, 3}},
    {kDiagramNameId, K::radio_button, "Use Kalvex Diagram Name", res_style::none, -5, {1, 0, 1, 3}},
    {kPrefixHexId, K::radio_button, "Use Prefix + Hex", res_style::none, -5, {2, 0, 1, 3}},
    {kVisioNameId, K::radio_button, "Use Visio Name", res_style::none, -5, {3, 0, 1, 3}},
    {kDoNotSaveId, K::radio_button, "Do Not Save", res_style::none, -5, {4, 0, 1, 3}},
    {-6, K::static_text, "Target Path:", res_style::none, -5, {5, 0}},
    {kTargetId, K::edit, "", res_style::file_name, -5, {5, 1}},
    {kBrowseId, K::push_button, "...", res_style::none, -5, {5, 2}},
    {kMapOptionsId, K::push_button, "Map Options..."},
    {1, K::default_button, "OK"},
    {2, K::push_button, "Cancel"},
    {231, K::push_button, "Help"},
});
} // namespace visio_generation
using visio_generation::kVisioGeneration;

namespace visio_export {
using namespace visio_export_ids;

// Close to kVisioImport, but with ids of its own and a default button that reads "Export" while
// keeping id 1. The frame spans two outer columns, whereas label, path and browse button use three
// inside it: cells within a frame are counted afresh and need not match the grid around it.
constexpr std::array kVisioExport = std::to_array<Res_Control>({
    {-1, K::group_box, "", res_style::none, 0, {0, 0, 1, 2}},
    {-2, K::static_text, "Target Visio File (*.vsd):", res_style::none, -1, {0, 0}},
    {kTargetId, K::edit, "", res_style::file_name, -1, {0, 1}},
    {kBrowseId, K::push_button, "...", res_style::none, -1, {0, 2}},
    {kMapOptionsId, K::push_button, "Map Options"},
    {1, K::default_button, "Export"},
    {2, K::push_button, "Cancel"},
    {231, K::push_button, "Help"},
});
} // namespace visio_export
using visio_export::kVisioExport;

// Shared by the three lists of the map layout, so they sort and select alike. Because the lists
// are sorted, a row's index is not the order in which it was added; a row has to be found again by
// its text or by data kept with it.
constexpr unsigned kMapList = res_style::sorted | res_style::extended_sel;

// What tells the export's map dialog from the import's: the direction of the mapping and the
// captions of its three lists. Everything else of the two is the same.
struct Visio_Map_Texts {
    // Title of frame -3, which holds the three lists. Both users below pass string literals, so
    // the pointers stay valid in the finished tables.
    const char* direction;
    // Heads kElementListId, the list on the left.
    const char* elements;
    // Heads kMasterListId, the list on the right.
    const char* masters;
    // Heads kMappingListId, the list of finished pairs under the other two.
    const char* mappings;
};

namespace visio_map {
using namespace visio_map_ids;

// Both calls below initialise constexpr arrays, so the table is built by the compiler and a text
// that is not a constant would not compile. The return type is auto because the length follows
// from the list; it is the same for both maps. A single body keeps ids and cells of the two
// dialogs equal, so one dialog class can handle either.
constexpr auto controls(Visio_Map_Texts texts) {
    // Frame -3 has three columns: the element and master lists stand in row 1 with the pair button
    // to their right, and the mappings span columns 0 and 1 of row 3 with Remove beside them.
    // Elements are on the left for the export and for the import, so the pair button takes its
    // element from the same list in both. The file line of frame -7 has five cells, and Use
    // Default starts a second line.
    return std::to_array<Res_Control>({
        {-2, K::group_box, "", res_style::none, 0, {0, 0, 1, 3}},
        {-1, K::static_text, "Stencil File(*.vss):", res_style::none, -2, {0, 0}},
        {kStencilFileId, K::edit, "", res_style::file_name, -2, {0, 1}},
        {kStencilBrowseId, K::push_button, "...", res_style::none, -2, {0, 2}},
        {-3, K::group_box, texts.direction, res_style::none, 0, {1, 0, 1, 3}},
        {-4, K::static_text, texts.elements, res_style::none, -3, {0, 0}},
        {-5, K::static_text, texts.masters, res_style::none, -3, {0, 1}},
        {kElementListId, K::list_box, "", kMapList, -3, {1, 0}},
        {kMasterListId, K::list_box, "", kMapList, -3, {1, 1}},
        {kPairId, K::push_button, "<->", res_style::none, -3, {1, 2}},
        {-6, K::static_text, texts.mappings, res_style::none, -3, {2, 0, 1, 2}},
        {kMappingListId, K::list_box, "", kMapList, -3, {3, 0, 1, 2}},
        {kRemoveId, K::push_button, "Remove", res_style::none, -3, {3, 2}},
        {-7, K::group_box, "", res_style::none, 0, {2, 0, 1, 3}},
        {-8, K::static_text, "Map File:", res_style::none, -7, {0, 0}},
        {kMapFileId, K::edit, "", res_style::file_name, -7, {0, 1}},
        {kMapBrowseId, K::push_button, "...", res_style::none, -7, {0, 2}},
        {kSaveId, K::push_button, "Save", res_style::none, -7, {0, 3}},
        {kSaveAsId, K::push_button, "Save As", res_style::none, -7, {0, 4}},
        {kUseDefaultId, K::push_button, "Use Default", res_style::none, -7, {1, 0}},
        {1, K::default_button, "OK"},
        {2, K::push_button, "Cancel"},
        {231, K::push_button, "Help"},
    });
}
} // namespace visio_map

// For the export the program's elements are the side to be covered, so the left list is headed as
// the unmapped one. Designated initialisers must follow the order of the members in
// Visio_Map_Texts, so a new text goes to the matching place here and in kVisioImportMap.
constexpr std::array kVisioExportMap = visio_map::controls({
    .direction = "Mapping from Kalvex to Visio",
    .elements = "Unmapped Kalvex Elements:",
    .masters = "Visio Stencil Masters:",
    .mappings = "Kalvex Element  <--->  Visio Master Mappings:",
});

// Here the masters are the side to be covered, so "Unmapped" moves to the heading on the right.
// The heading of the pairs turns round as well, master first and element second, so code that
// takes a row apart has to know which of the two dialogs it came from.
constexpr std::array kVisioImportMap = visio_map::controls({
    .direction = "Mapping from Visio to Kalvex",
    .elements = "Kalvex Elements:",
    .masters = "Unmapped Visio Stencil Masters:",
    .mappings = "Visio Master  <--->  Kalvex Element Mappings:",
});

// The project summary, the program, quick-detailing, attachment and clipboard options, and the
// attachment dialogs: the list of an owner's attachments (297), one attachment (300) and the
// results of the verification and the summary (299).
namespace project_summary {
using namespace project_summary_ids;

// Three short texts are edited in place, and two buttons lead to the longer parts, the description
// and the attachments. Those are worked on while this dialog is still open, so the code has to
// settle what a later Cancel here means for them.
constexpr std::array kProjectSummary = std::to_array<Res_Control>({
    {-1, K::static_text, "Project Name:"},
    {kNameId, K::edit, ""},
    {-2, K::static_text, "Creator:"},
    {kCreatorId, K::edit, ""},
    {-3, K::static_text, "Used At:"},
    {kUsedAtId, K::edit, ""},
    {kDescriptionId, K::push_button, "&Description"},
    {kAttachmentsId, K::push_button, "&Attachments"},
    {1, K::default_button, "OK"},
    {2, K::push_button, "Cancel"},
    {231, K::push_button, "&Help"},
});
} // namespace project_summary
using project_summary::kProjectSummary;

namespace program_options {
using namespace misc_options_ids;

// Row 2 reads as one sentence over three cells: "Auto-Save every", the interval and "minutes". The
// other check boxes span the three columns, so their longer captions do not push the interval away
// from its words. The interval is a text field, and a 0 or a word in it has to be caught by the
// code that reads it.
constexpr std::array kProgramOptions = std::to_array<Res_Control>({
    {kBackupId, K::check_box, "Create Backup when Saving", res_style::none, 0, {0, 0, 1, 3}},
    {kAutoCreateId,
     K::check_box,
     "Auto-Create Project at Startup",
     res_style::none,
     0,
     {1, 0, 1, 3}},
    {kAutoSaveId, K::check_box, "Auto-Save every", res_style::none, 0, {2, 0}},
    {kIntervalId, K::edit, "", res_style::none, 0, {2, 1}},
    {-1, K::static_text, "minutes", res_style::none, 0, {2, 2}},
    {kCheckXmlId, K::check_box, "Check XML Special Characters", res_style::none, 0, {3, 0, 1, 3}},
    {1, K::default_button, "OK"},
    {2, K::push_button, "Cancel"},
    {231, K::push_button, "&Help"},
});
} // namespace program_options
using program_options::kProgramOptions;

namespace quick_options {
using namespace quick_options_ids;

// The check box stands outside the two frames; each frame is a run with its own group flag. The
// radio buttons have letters of their own, R, M, P and D, so a new choice needs a letter other
// than these and the H of Help.
constexpr std::array kQuickOptions = std::to_array<Res_Control>({
    {kQuickId, K::check_box, "Quick Detailing"},
    {-1, K::group_box, "Treat Keyboard Command Like:"},
    {kRibbonId, K::radio_button, "&Ribbon Toolbar Command", res_style::group, -1},
    {kMenuId, K::radio_button, "&Menu Command", res_style::none, -1},
    {-2, K::group_box, "New Elements:"},
    {kPromptId, K::radio_button, "&Prompt for Name on Create", res_style::group, -2},
    {kNoPromptId, K::radio_button, "&Don't Prompt ", res_style::none, -2},
    {1, K::default_button, "OK"},
    {2, K::push_button, "Cancel"},
    {231, K::push_button, "&Help"},
});
} // namespace quick_options
using quick_options::kQuickOptions;

namespace attachment_list {
using namespace edit_attachment_ids;

// Frame 1453 and the label inside it have real ids, so the program can reach both to name the
// owner of the attachments; kModifyAttachment uses the same frame number. The URL field lies in a
// frame of its own, apart from the list. Add File and Add URL take the letters F and U, since A
// alone would not tell them apart.
constexpr std::array kAttachmentList = std::to_array<Res_Control>({
    {1453, K::group_box, "Files / URL's attached to:"},
    {kOwnerLabelId, K::static_text, "", res_style::none, 1453},
    {kListId, K::list_box, "", res_style::none, 1453},
    {kModifyId, K::push_button, "&Modify"},
    {kRunId, K::push_button, "&Run"},
    {kDeleteId, K::push_button, "&Delete"},
    {kAddFileId, K::push_button, "Add &File"},
    {kAddUrlId, K::push_button, "Add &URL"},
    {-1, K::group_box, "URL attachments"},
    {kUrlId, K::edit, "", res_style::file_name, -1},
    {1, K::default_button, "OK"},
    {2, K::push_button, "Cancel"},
    {231, K::push_button, "Help"},
});
} // namespace attachment_list
using attachment_list::kAttachmentList;

namespace attachment_options {
using namespace ui_attach_opts_ids;

// One line of label, path field and browse button. The path can be typed as well as browsed for,
// so the directory need not exist when OK is pressed, and an empty field is possible too.
constexpr std::array kAttachmentOptions = std::to_array<Res_Control>({
    {-1, K::static_text, "Default Directory:", res_style::none, 0, {0, 0}},
    {kDirectoryId, K::edit, "", res_style::file_name, 0, {0, 1}},
    {kBrowseId, K::push_button, "...", res_style::none, 0, {0, 2}},
    {1, K::default_button, "OK"},
    {2, K::push_button, "Cancel"},
    {231, K::push_button, "&Help"},
});
} // namespace attachment_options
using attachment_options::kAttachmentOptions;

namespace attachment_messages {
using namespace attach_msg_ids;
using namespace messages_ids;

// The layout of kMessages with Run put in between Edit and Delete. It imports messages_ids beside
// its own namespace, so code written for the message list finds the same controls here. The
// caption in kDialogs is "Messages" for both, so go by the resource id to tell them apart.
constexpr std::array kAttachmentMessages = std::to_array<Res_Control>({
    {kListId, K::list_box, ""},
    {kDoneId, K::default_button, "&Done"},
    {kEditId, K::push_button, "&Edit"},
    {kRunId, K::push_button, "&Run"},
    {kDeleteId, K::push_button, "De&lete"},
    {kPrintId, K::push_button, "&Print"},
    {kPrinterSetupId, K::push_button, "Printer &setup"},
    {231, K::push_button, "&Help"},
});
} // namespace attachment_messages
using attachment_messages::kAttachmentMessages;

namespace modify_attachment {
using namespace edit_single_attachment_ids;

// A single edit holds the attachment's text, whatever its kind, so the code that reads it has to
// find out whether it names a file or a URL. Browse is of use for files; a URL has to be typed.
// The owner is a static text in frame 1453, as in kAttachmentList.
constexpr std::array kModifyAttachment = std::to_array<Res_Control>({
    {1453, K::group_box, "Attached to:"},
    {kOwnerLabelId, K::static_text, "", res_style::none, 1453},
    {kTextId, K::edit, ""},
    {kBrowseId, K::push_button, "&Browse..."},
    {1, K::default_button, "OK"},
    {2, K::push_button, "Cancel"},
    {231, K::push_button, "Help"},
});
} // namespace modify_attachment
using modify_attachment::kModifyAttachment;

namespace clipboard_options {
using namespace clipboard_opts_ids;

// Pages and Scale are frames side by side, {0, 0} and {0, 1}, with a run each. The table allows
// their four combinations, for example a single squeezed page at one-to-one scale, so the copying
// code has to decide which setting wins when the two pull against each other.
constexpr std::array kClipboardOptions = std::to_array<Res_Control>({
    {-1, K::group_box, "Pages", res_style::none, 0, {0, 0}},
    {kSinglePageId, K::radio_button, "Squeeze to single page", res_style::group, -1},
    {kMultiPageId, K::radio_button, "Multi-page", res_style::none, -1},
    {-2, K::group_box, "Scale", res_style::none, 0, {0, 1}},
    {kOneToOneId, K::radio_button, "One to One", res_style::group, -2},
    {kMetricId, K::radio_button, "Metric", res_style::none, -2},
    {1, K::default_button, "OK"},
    {2, K::push_button, "Cancel"},
    {231, K::push_button, "&Help"},
});
} // namespace clipboard_options
using clipboard_options::kClipboardOptions;

// The element editors: process, junction, elaboration, object, object state, referent and the
// state's constraints.
namespace edit_process {
using namespace edit_uob_ids;
using namespace element_editor_ids;

// The buttons take nine different letters: E, P, C, I, T, D, N, S and A. That is why Decomps is
// marked at its C and Attachment at its first T; a new button needs a letter outside this set. The
// process number is a static text, while the user reference in row 3 is a field and can hold
// anything.
constexpr std::array kEditProcess = std::to_array<Res_Control>({
    {-1, K::static_text, "Process ID:", res_style::none, 0, {0, 0}},
    {kNumberId, K::static_text, "", res_style::none, 0, {0, 1}},
    {-2, K::static_text, "Name:", res_style::none, 0, {1, 0}},
    {kNameId, K::edit, "", res_style::none, 0, {1, 1}},
    {-3, K::static_text, "Creator:", res_style::none, 0, {2, 0}},
    {kCreatorId, K::edit, "", res_style::none, 0, {2, 1}},
    {-4, K::static_text, "IDEF0/User Ref:", res_style::none, 0, {3, 0}},
    {kIdef0Id, K::edit, "", res_style::none, 0, {3, 1}},
    {kElaborationId, K::push_button, "&Elaboration"},
    {kPropertiesId, K::push_button, "&Properties"},
    {kDecompsId, K::push_button, "De&comps"},
    {kSimInfoId, K::push_button, "Sim. &Info"},
    {kAttachmentId, K::push_button, "A&ttachment"},
    {kDescriptionId, K::push_button, "&Description"},
    {kNotesId, K::push_button, "&Notes"},
    {kSourcesId, K::push_button, "&Sources"},
    {kAnalysisId, K::push_button, "&Analysis"},
    {1, K::default_button, "OK"},
    {2, K::push_button, "Cancel"},
    {kHelpId, K::push_button, "Help"},
});
} // namespace edit_process
using edit_process::kEditProcess;

namespace edit_junction {
using namespace edit_junct_ids;

// The logic types have ids counted from junction_type_button::first, so a handler can get the type
// as the id minus first: "Sync  OR" gives 3. Changing the order of the entries would therefore
// change what is stored. Fan type and number are static texts, so they are shown here and not
// changed. Sim. Info takes S in this table, where kEditProcess gives it I.
constexpr std::array kEditJunction = std::to_array<Res_Control>({
    {-1, K::static_text, "Junction ID:"},
    {kNumberId, K::static_text, ""},
    {-2, K::static_text, "Fan-Type:"},
    {kFanId, K::static_text, ""},
    {-3, K::group_box, "Logic Type:"},
    {junction_type_button::first, K::radio_button, "Async AND", res_style::group, -3},
    {junction_type_button::first + 1, K::radio_button, "Sync  AND", res_style::none, -3},
    {junction_type_button::first + 2, K::radio_button, "Async OR", res_style::none, -3},
    {junction_type_button::first + 3, K::radio_button, "Sync  OR", res_style::none, -3},
    {junction_type_button::last, K::radio_button, "XOR", res_style::none, -3},
    {kSimInfoId, K::push_button, "&Sim. Info"},
    {kNotesId, K::push_button, "&Notes"},
    {kElaborationId, K::push_button, "&Elaboration"},
    {kDescriptionId, K::push_button, "&Description"},
    {kAttachmentId, K::push_button, "A&ttachment"},
    {1, K::default_button, "OK"},
    {2, K::push_button, "Cancel"},
    {kHelpId, K::push_button, "Help"},
});
} // namespace edit_junction
using edit_junction::kEditJunction;

namespace edit_elaboration {
using namespace edit_elab_ids;

// Three frames of one build: the list covers rows 0 to 2 of column 0 ({0, 0, 3, 1}), and Add, Edit
// and Remove stand beside it, one to a row. The captions repeat, so the buttons are told apart by
// id alone, with one set of ids per frame. They carry no letters, which would clash between the
// frames.
constexpr std::array kEditElaboration = std::to_array<Res_Control>({
    {-1, K::group_box, "Objects:"},
    {kObjectsId, K::list_box, "", res_style::none, -1, {0, 0, 3, 1}},
    {kAddObjectId, K::push_button, "Add...", res_style::none, -1, {0, 1}},
    {kEditObjectId, K::push_button, "Edit...", res_style::none, -1, {1, 1}},
    {kRemoveObjectId, K::push_button, "Remove", res_style::none, -1, {2, 1}},
    {-2, K::group_box, "Facts:"},
    {kFactsId, K::list_box, "", res_style::none, -2, {0, 0, 3, 1}},
    {kAddFactId, K::push_button, "Add...", res_style::none, -2, {0, 1}},
    {kEditFactId, K::push_button, "Edit...", res_style::none, -2, {1, 1}},
    {kRemoveFactId, K::push_button, "Remove", res_style::none, -2, {2, 1}},
    {-3, K::group_box, "Constraints:"},
    {kConstraintsId, K::list_box, "", res_style::none, -3, {0, 0, 3, 1}},
    {kAddConstraintId, K::push_button, "Add...", res_style::none, -3, {0, 1}},
    {kEditConstraintId, K::push_button, "Edit...", res_style::none, -3, {1, 1}},
    {kRemoveConstraintId, K::push_button, "Remove", res_style::none, -3, {2, 1}},
    {kDoneId, K::default_button, "&Done"},
    {kHelpId, K::push_button, "Help"},
});
} // namespace edit_elaboration
using edit_elaboration::kEditElaboration;

namespace edit_object {
using namespace edit_object_ids;
using namespace element_editor_ids;

// The id names do not follow the labels: kRoleId is the box labelled "Description Type:" and
// kKindId the one labelled "Simulation Type:". Both are drop_down_list, so a value outside the
// lists cannot be entered. The buttons have the letters they have in kEditProcess, so the same key
// does the same thing in both editors.
constexpr std::array kEditObject = std::to_array<Res_Control>({
    {-1, K::static_text, "Name:"},
    {kNameId, K::edit, ""},
    {-2, K::static_text, "Creator:"},
    {kCreatorId, K::edit, ""},
    {-3, K::static_text, "Description Type:"},
    {kRoleId, K::combo_box, "", res_style::drop_down_list},
    {-4, K::static_text, "Simulation Type:"},
    {kKindId, K::combo_box, "", res_style::drop_down_list},
    {kElaborationId, K::push_button, "&Elaboration"},
    {kPropertiesId, K::push_button, "&Properties"},
    {kSimInfoId, K::push_button, "Sim. &Info"},
    {kAttachmentId, K::push_button, "A&ttachment"},
    {kDescriptionId, K::push_button, "&Description"},
    {kNotesId, K::push_button, "&Notes"},
    {kSourcesId, K::push_button, "&Sources"},
    {1, K::default_button, "OK"},
    {2, K::push_button, "Cancel"},
    {kHelpId, K::push_button, "Help"},
});
} // namespace edit_object
using edit_object::kEditObject;

namespace edit_state {
using namespace edit_state_ids;
using namespace element_editor_ids;

// The shorter relative of kEditObject: it has no Elaboration, Properties or Sim. Info button. Code
// shared by the element editors through element_editor_ids has to allow for these finding no
// control here. Constraints takes the letter C, which is free because Cancel has none.
constexpr std::array kEditState = std::to_array<Res_Control>({
    {-1, K::static_text, "Name:"},
    {kNameId, K::edit, ""},
    {-2, K::static_text, "Creator:"},
    {kCreatorId, K::edit, ""},
    {kDescriptionId, K::push_button, "&Description"},
    {kNotesId, K::push_button, "&Notes"},
    {kSourcesId, K::push_button, "&Sources"},
    {kConstraintsId, K::push_button, "&Constraints"},
    {kAttachmentId, K::push_button, "A&ttachment"},
    {1, K::default_button, "OK"},
    {2, K::push_button, "Cancel"},
    {kHelpId, K::push_button, "Help"},
});
} // namespace edit_state
using edit_state::kEditState;

namespace edit_referent {
using namespace edit_ref_ids;

// Identifier and type are static texts; what can be changed is the reference, through Attach and
// Detach. D belongs to Description, so Detach is marked at its E and Edit Refed at its R. Done is
// the default button and there is no Cancel, so this table has no button for taking an Attach or
// Detach back.
constexpr std::array kEditReferent = std::to_array<Res_Control>({
    {-1, K::static_text, "Identifier:"},
    {kIdentifierId, K::static_text, ""},
    {-2, K::static_text, "Type:"},
    {kTypeId, K::static_text, ""},
    {kAttachId, K::push_button, "&Attach..."},
    {kDetachId, K::push_button, "D&etach"},
    {kEditRefedId, K::push_button, "Edit &Refed"},
    {kDescriptionId, K::push_button, "&Description"},
    {kNotesId, K::push_button, "&Notes"},
    {kAttachmentId, K::push_button, "A&ttachment"},
    {kDoneId, K::default_button, "Done"},
    {kHelpId, K::push_button, "Help"},
});
} // namespace edit_referent
using edit_referent::kEditReferent;

namespace state_constraints {
using namespace edit_state_constraints_ids;

// Built like kEditElaboration, with a frame each for entry, state and exit. The ids are bare
// numbers, and they do not all run in step with the frames: the lists are 369 to 371, Edit 360 to
// 362 and Remove 366 to 368, but Add is 363, 351 and 365. An Add id worked out from the frame's
// position would be wrong for the second frame.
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
    {kDoneId, K::default_button, "&Done"},
    {kHelpId, K::push_button, "Help"},
});
} // namespace state_constraints
using state_constraints::kStateConstraints;

// Adding junctions and referents to a diagram.
namespace add_junction {
using namespace create_junct_ids;

// Create is the default button and Done a separate one, so Enter goes to Create and the dialog can
// be used for several junctions in a row. The logic types have the ids they have in kEditJunction
// and stand in the same order, so one conversion between id and type serves both. Type and fan are
// separate runs with a group flag each.
constexpr std::array kAddJunction = std::to_array<Res_Control>({
    {-1, K::group_box, "Junction Type:", res_style::none, 0, {0, 0}},
    {junction_type_button::first, K::radio_button, "Async AND", res_style::group, -1},
    {junction_type_button::first + 1, K::radio_button, "Sync AND", res_style::none, -1},
    {junction_type_button::first + 2, K::radio_button, "Async OR", res_style::none, -1},
    {junction_type_button::first + 3, K::radio_button, "Sync OR", res_style::none, -1},
    {junction_type_button::last, K::radio_button, "XOR", res_style::none, -1},
    {-2, K::group_box, "Fan Type:", res_style::none, 0, {0, 1}},
    {kFanInId, K::radio_button, "Fan-In", res_style::group, -2},
    {kFanOutId, K::radio_button, "Fan-Out", res_style::none, -2},
    {kCreateId, K::default_button, "&Create"},
    {kDoneId, K::push_button, "&Done"},
    {kHelpId, K::push_button, "Help"},
});
} // namespace add_junction
using add_junction::kAddJunction;

// A new decomposition under one of the caller's process or state uses.
namespace create_diagram {
using namespace create_diagram_ids;

// The name stands beside its label in row 0, while the list of parents has its label above it and
// spans both columns. A decomposition needs a name and a parent, and the layout assures neither,
// so OK can arrive with an empty field or without a selected row.
constexpr std::array kCreateDiagram = std::to_array<Res_Control>({
    {-1, K::static_text, "Name:", res_style::none, 0, {0, 0}},
    {kNameId, K::edit, "", res_style::none, 0, {0, 1}},
    {-2, K::static_text, "Parent Process:", res_style::none, 0, {1, 0, 1, 2}},
    {kParentsId, K::list_box, "", res_style::none, 0, {2, 0, 1, 2}},
    {1, K::default_button, "OK"},
    {2, K::push_button, "Cancel"},
    {kHelpId, K::push_button, "Help"},
});
} // namespace create_diagram
using create_diagram::kCreateDiagram;

// Links and transition arcs made from an origin list to a destination list.
namespace add_link {
using namespace create_link_ids;

// Origins and destinations are independent lists, so the same element can be selected in both;
// whether an element may be linked to itself is for the code to decide. The types use the
// link_type_button ids, as kLinkDetails does. Create Link is the default button and Done is
// separate, so several links can be made in one go.
constexpr std::array kAddLink = std::to_array<Res_Control>({
    {-1, K::static_text, "Origin:", res_style::none, 0, {0, 0}},
    {-2, K::static_text, "Destination:", res_style::none, 0, {0, 1}},
    {kOriginsId, K::list_box, "", res_style::none, 0, {1, 0}},
    {kDestinationsId, K::list_box, "", res_style::none, 0, {1, 1}},
    {-3, K::group_box, "Link Type:", res_style::none, 0, {2, 0}},
    {link_type_button::precedence, K::radio_button, "Precedence", res_style::group, -3},
    {link_type_button::object_flow, K::radio_button, "Object Flow", res_style::none, -3},
    {link_type_button::relational, K::radio_button, "Relational", res_style::none, -3},
    {kFilterId, K::check_box, "Filter Lists", res_style::none, 0, {2, 1}},
    {kCreateId, K::default_button, "&Create Link"},
    {kDoneId, K::push_button, "&Done"},
    {kHelpId, K::push_button, "Help"},
});
} // namespace add_link
using add_link::kAddLink;

namespace add_transition_arc {
using namespace create_tarc_ids;

// The layout of kAddLink without the link types and the filter: this dialog offers no type to
// choose. Its ids come from create_tarc_ids, so code for links cannot be assumed to find the same
// numbers here. Enter goes to Create Arc, not to Done.
constexpr std::array kAddTransitionArc = std::to_array<Res_Control>({
    {-1, K::static_text, "Origin:", res_style::none, 0, {0, 0}},
    {-2, K::static_text, "Destination:", res_style::none, 0, {0, 1}},
    {kOriginsId, K::list_box, "", res_style::none, 0, {1, 0}},
    {kDestinationsId, K::list_box, "", res_style::none, 0, {1, 1}},
    {kCreateId, K::default_button, "&Create Arc"},
    {kDoneId, K::push_button, "&Done"},
    {kHelpId, K::push_button, "Help"},
});
} // namespace add_transition_arc
using add_transition_arc::kAddTransitionArc;

// The type of one link, with its descriptive text and elaboration.
namespace link_details {
using namespace link_details_ids;

// The three types have the link_type_button ids of kAddLink, in the same order, so a type stands
// for the same button whether a link is being made or edited. The link's own id is a static text
// and cannot be changed. Unlike kAddLink it has OK and Cancel, as it works on one existing link.
constexpr std::array kLinkDetails = std::to_array<Res_Control>({
    {-1, K::static_text, "Link ID:", res_style::none, 0, {0, 0}},
    {kNumberId, K::static_text, "", res_style::none, 0, {0, 1}},
    {-2, K::group_box, "Link Type:", res_style::none, 0, {1, 0, 1, 2}},
    {link_type_button::precedence, K::radio_button, "Precedence", res_style::group, -2},
    {link_type_button::object_flow, K::radio_button, "Object Flow", res_style::none, -2},
    {link_type_button::relational, K::radio_button, "Relational", res_style::none, -2},
    {kDescriptionId, K::push_button, "&Description"},
    {kElaborationId, K::push_button, "&Elaboration"},
    {1, K::default_button, "OK"},
    {2, K::push_button, "Cancel"},
    {kHelpId, K::push_button, "Help"},
});
} // namespace link_details
using link_details::kLinkDetails;

namespace add_referent {
using namespace create_ref_ids;

// Two independent runs, one for the kind of referent and one for the kind of element referred to;
// the table does not rule out a combination, so the code has to. The one list below serves the six
// element kinds, so it has to be refilled when the second run changes, or it would offer elements
// of the former kind.
constexpr std::array kAddReferent = std::to_array<Res_Control>({
    {-1, K::group_box, "Referent Type:", res_style::none, 0, {0, 0}},
    {kInformationalId, K::radio_button, "Informational", res_style::group, -1},
    {kGotoId, K::radio_button, "Goto", res_style::none, -1},
    {kCallAndWaitId, K::radio_button, "Call-and-Wait", res_style::none, -1},
    {kCallAndContinueId, K::radio_button, "Call-and-Continue", res_style::none, -1},
    {-2, K::group_box, "Referenced Elmt Type:", res_style::none, 0, {0, 1}},
    {kProcessId, K::radio_button, "Process", res_style::group, -2},
    {kScenarioId, K::radio_button, "Scenario", res_style::none, -2},
    {kObjectId, K::radio_button, "Object", res_style::none, -2},
    {kOstnId, K::radio_button, "OSTN", res_style::none, -2},
    {kNoteId, K::radio_button, "Note", res_style::none, -2},
    {kJunctionId, K::radio_button, "Junction", res_style::none, -2},
    {-3, K::static_text, "Referenced Element:", res_style::none, 0, {1, 0, 1, 2}},
    {kListId, K::list_box, "", res_style::none, 0, {2, 0, 1, 2}},
    {kCreateId, K::default_button, "&Create Ref."},
    {kDoneId, K::push_button, "&Done"},
    {kHelpId, K::push_button, "Help"},
});
} // namespace add_referent
using add_referent::kAddReferent;

// The objects of the project with their simulation kinds.
namespace objects {
using namespace select_objects_ids;
using namespace select_pool_item_ids;

// Follows kPoolItemList, whose id namespace it imports, and adds the simulation type. Frame -2 has
// two rows, name and Create New in row 0 and the type of the new object in row 1. Set Type stands
// outside the frame, with the list, and the list is extended_sel, so that button can meet several
// selected objects or none.
constexpr std::array kObjects = std::to_array<Res_Control>({
    {-1, K::static_text, "List:"},
    {kListId, K::list_box, "", res_style::extended_sel},
    {kAlphabetizeId, K::check_box, "Alphabetize"},
    {kSetTypeId, K::push_button, "Set Type"},
    {-2, K::group_box, "Create New Object:"},
    {-3, K::static_text, "Name:", res_style::none, -2, {0, 0}},
    {kNameId, K::edit, "", res_style::none, -2, {0, 1}},
    {kCreateNewId, K::push_button, "&Create New", res_style::none, -2, {0, 2}},
    {-4, K::static_text, "Type:", res_style::none, -2, {1, 0}},
    {kKindId, K::combo_box, "", res_style::drop_down_list, -2, {1, 1}},
    {1, K::default_button, "OK"},
    {2, K::push_button, "Cancel"},
    {kHelpId, K::push_button, "Help"},
});
} // namespace objects
using objects::kObjects;

// The relation editor: a browser of the model's elements by kind, the relation's name, and its
// text with the buttons that insert references, relation words and parentheses.
namespace edit_relation {
using namespace edit_relation_ids;

// Frame -1 is a grid of three columns and seven rows: heading and list span rows 0 and 1, nine
// kinds fill rows 2 to 4 by threes as one radio run, then come the use check box and the three
// buttons. In frame 108 the inserting controls take five cells of row 0, and the text below spans
// them ({1, 0, 1, 5}). The text is a plain multi-line edit, so what the buttons insert can be
// changed by hand.
constexpr std::array kEditRelation = std::to_array<Res_Control>({
    {-1, K::group_box, "Elements"},
    {kLabelId, K::static_text, "Element Items", res_style::none, -1, {0, 0, 1, 3}},
    {kListId, K::list_box, "", res_style::extended_sel, -1, {1, 0, 1, 3}},
    {kScenarioId, K::radio_button, "Scenario", res_style::group, -1, {2, 0}},
    {kProcessId, K::radio_button, "Process", res_style::none, -1, {2, 1}},
    {kObjectId, K::radio_button, "Object", res_style::none, -1, {2, 2}},
    {kStateId, K::radio_button, "Object State", res_style::none, -1, {3, 0}},
    {kFactId, K::radio_button, "Fact", res_style::none, -1, {3, 1}},
    {kConstraintId, K::radio_button, "Constraint", res_style::none, -1, {3, 2}},
    {kNoteId, K::radio_button, "Note", res_style::none, -1, {4, 0}},
    {kSourceId, K::radio_button, "Source", res_style::none, -1, {4, 1}},
    {kPropertyId, K::radio_button, "Property", res_style::none, -1, {4, 2}},
    {kElementUseId, K::check_box, "Element Use", res_style::none, -1, {5, 0, 1, 3}},
    {kAddId, K::push_button, "&Add", res_style::none, -1, {6, 0}},
    {kEditId, K::push_button, "&Edit", res_style::none, -1, {6, 1}},
    {kExpungeId, K::push_button, "&Expunge", res_style::none, -1, {6, 2}},
    {-2, K::group_box, "Filters:"},
    {kAlphabetizeId, K::check_box, "Alphabetize", res_style::none, -2, {0, 0}},
    {kFilterId, K::check_box, "Filter", res_style::none, -2, {0, 1}},
    {kSetFilterId, K::push_button, "Set &Filter", res_style::none, -2, {0, 2}},
    {-3, K::static_text, "Relation Name"},
    {kNameId, K::edit, ""},
    {108, K::group_box, "Relation Description"},
    {kOpenId, K::push_button, "(", res_style::none, 108, {0, 0}},
    {kRelationWordId, K::push_button, "&Rel", res_style::none, 108, {0, 1}},
    {kWordsId, K::combo_box, "", res_style::drop_down_list, 108, {0, 2}},
    {kInsertId, K::push_button, "&Ins", res_style::none, 108, {0, 3}},
    {kCloseId, K::push_button, ")", res_style::none, 108, {0, 4}},
    {kTextId, K::multiline_edit, "", res_style::none, 108, {1, 0, 1, 5}},
    {1, K::default_button, "OK"},
    {2, K::push_button, "Cancel"},
    {kHelpId, K::push_button, "&Help"},
});
} // namespace edit_relation
using edit_relation::kEditRelation;

// Every top-level diagram of one kind, and the diagrams the filter is chosen from.
namespace diagram_filter {
using namespace get_diagram_ids;

// Both headings have named ids, so code can replace "Scenario" and "Diagram" for another kind of
// diagram. The lists are multiple_sel and there are no buttons to move rows between them: the
// choice is the selection itself, and a click turns one row on or off without losing the rest.
constexpr std::array kDiagramFilter = std::to_array<Res_Control>({
    {kAllLabelId, K::static_text, "Scenario", res_style::none, 0, {0, 0}},
    {kShownLabelId, K::static_text, "Diagram", res_style::none, 0, {0, 1}},
    {kAllListId, K::list_box, "", res_style::multiple_sel, 0, {1, 0}},
    {kShownListId, K::list_box, "", res_style::multiple_sel, 0, {1, 1}},
    {1, K::default_button, "OK"},
    {2, K::push_button, "Cancel"},
    {kHelpId, K::push_button, "Help"},
});
} // namespace diagram_filter
using diagram_filter::kDiagramFilter;

// A decomposition made from selected elements, under a new or a listed parent.
namespace create_decomposition {
using namespace create_decomp_ids;

// Two name fields are easily mixed up: kFlowNameId in front is for the decomposition,
// kProcessNameId in frame 240 for a new parent. Inside the frame, row 0 has three cells for label,
// field and Create, so the parents' label and list below it span three columns. A parent is needed
// either way, and the layout does not make sure that one is selected.
constexpr std::array kCreateDecomposition = std::to_array<Res_Control>({
    {-1, K::static_text, "Decomposition Name:"},
    {kFlowNameId, K::edit, ""},
    {240, K::group_box, "Create New Parent OR Choose From List"},
    {-2, K::static_text, "New UOB Name:", res_style::none, 240, {0, 0}},
    {kProcessNameId, K::edit, "", res_style::none, 240, {0, 1}},
    {kCreateId, K::push_button, "Create", res_style::none, 240, {0, 2}},
    {-3, K::static_text, "Parent Process:", res_style::none, 240, {1, 0, 1, 3}},
    {kParentsId, K::list_box, "", res_style::none, 240, {2, 0, 1, 3}},
    {1, K::default_button, "OK"},
    {2, K::push_button, "Cancel"},
    {kHelpId, K::push_button, "Help"},
});
} // namespace create_decomposition
using create_decomposition::kCreateDecomposition;

// Pick one element of the shown diagram; find it only, or find and select it.
namespace find_element {
using namespace find_dgm_elmt_ids;

// Finding happens with either choice; the run settles whether the element is selected as well. The
// buttons are marked at S and F. The entries do not say which one is checked at first, so the
// dialog has to check one before it is shown.
constexpr std::array kFindElement = std::to_array<Res_Control>({
    {-1, K::static_text, "Pick List:", res_style::none, 0, {0, 0}},
    {kListId, K::list_box, "", res_style::none, 0, {1, 0}},
    {-2, K::group_box, "Options:", res_style::none, 0, {2, 0}},
    {kSelectId, K::radio_button, "Find and &Select", res_style::group, -2},
    {kJustFindId, K::radio_button, "Just &Find", res_style::none, -2},
    {1, K::default_button, "OK"},
    {2, K::push_button, "Cancel"},
    {kHelpId, K::push_button, "Help"},
});
} // namespace find_element
using find_element::kFindElement;

// The summary of a process flow or OSTN; the caption is set by the kind of diagram.
namespace diagram_summary {
using namespace diagram_summary_ids;

// Rows 0 to 5 pair a label with its value. Parent and number are static texts, name, creator and
// revision are typed, and the review status is picked from a drop-down list. The revision is
// called a number but is a plain text field. The buttons take P, V, C, D, E, N, S and T, with
// Attachment again marked at its T.
constexpr std::array kDiagramSummary = std::to_array<Res_Control>({
    {-1, K::static_text, "Parent Element:", res_style::none, 0, {0, 0}},
    {kParentId, K::static_text, "", res_style::none, 0, {0, 1}},
    {-2, K::static_text, "ID Number:", res_style::none, 0, {1, 0}},
    {kNumberId, K::static_text, "", res_style::none, 0, {1, 1}},
    {-3, K::static_text, "Name:", res_style::none, 0, {2, 0}},
    {kNameId, K::edit, "", res_style::none, 0, {2, 1}},
    {-4, K::static_text, "Creator:", res_style::none, 0, {3, 0}},
    {kCreatorId, K::edit, "", res_style::none, 0, {3, 1}},
    {-5, K::static_text, "Revision Number:", res_style::none, 0, {4, 0}},
    {kRevisionId, K::edit, "", res_style::none, 0, {4, 1}},
    {-6, K::static_text, "Review Status:", res_style::none, 0, {5, 0}},
    {kReviewStatusId, K::combo_box, "", res_style::drop_down_list, 0, {5, 1}},
    {kPurposeId, K::push_button, "&Purpose"},
    {kViewpointId, K::push_button, "&Viewpoint"},
    {kContextId, K::push_button, "&Context"},
    {kDescriptionId, K::push_button, "&Description"},
    {kElaborationId, K::push_button, "&Elaboration"},
    {kNotesId, K::push_button, "&Notes"},
    {kSourcesId, K::push_button, "&Sources"},
    {kAttachmentId, K::push_button, "A&ttachment"},
    {1, K::default_button, "OK"},
    {2, K::push_button, "Cancel"},
    {kHelpId, K::push_button, "Help"},
});
} // namespace diagram_summary
using diagram_summary::kDiagramSummary;

// The decompositions of a process use; "$" marks the objective view.
namespace process_decomps {
using namespace edit_decomps_ids;

// Done is a plain push button here and the table has no default button at all, so Enter after
// typing a new name does not close the dialog through one. The view button changes the kind of
// view, which the list shows by its mark, so the list has to be refreshed after it.
constexpr std::array kProcessDecomps = std::to_array<Res_Control>({
    {-1, K::static_text, "Decomp List:", res_style::none, 0, {0, 0}},
    {kListId, K::list_box, "", res_style::none, 0, {1, 0}},
    {kSwitchViewId, K::push_button, "ObjView <-> RoleView"},
    {-2, K::group_box, "Create New Decomp:", res_style::none, 0, {2, 0}},
    {-3, K::static_text, "Name:", res_style::none, -2, {0, 0}},
    {kNameId, K::edit, "", res_style::none, -2, {0, 1}},
    {kCreateId, K::push_button, "&Create New", res_style::none, -2, {0, 2}},
    {kDoneId, K::push_button, "&Done"},
    {kHelpId, K::push_button, "Help"},
});
} // namespace process_decomps
using process_decomps::kProcessDecomps;

namespace new_junction_type {
using namespace junction_prompt_ids;

// The radio buttons stand in no frame, so the group flag on the first one is what marks the start
// of their run. They have the same ids and order as in kAddJunction and kEditJunction. The
// captions are padded with blanks to one length. The question covers creating and connecting
// together, so Cancel declines both.
constexpr std::array kNewJunctionType = std::to_array<Res_Control>({
    {-1, K::static_text,
     "Connecting the source to the destination requires a junction.  Create one and connect?"},
    {junction_type_button::first, K::radio_button, "Async AND ", res_style::group},
    {junction_type_button::first + 1, K::radio_button, "Sync  AND "},
    {junction_type_button::first + 2, K::radio_button, "Async OR  "},
    {junction_type_button::first + 3, K::radio_button, "Sync  OR  "},
    {junction_type_button::last, K::radio_button, "XOR       "},
    {1, K::default_button, "OK"},
    {2, K::push_button, "Cancel"},
    {kHelpId, K::push_button, "Help"},
});
} // namespace new_junction_type
using new_junction_type::kNewJunctionType;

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
namespace print_text_options {
using namespace print_text_options_ids;

// The page and font settings that UI_Print_Options_Dialog reaches through its text button, after
// it has stored the output choice. The starting page number is a text field and has to be turned
// into a number. Face and size are picked from lists in frame -4, so a font the program did not
// offer cannot be named.
constexpr std::array kPrintTextOptions = std::to_array<Res_Control>({
    {kKitFormId, K::check_box, "Print Text Inside Kit Form", res_style::none, 0, {0, 0, 1, 2}},
    {-1, K::static_text, "Starting Page Number:", res_style::none, 0, {1, 0}},
    {kPageNumberId, K::edit, "", res_style::none, 0, {1, 1}},
    {-2, K::static_text, "Header Text:", res_style::none, 0, {2, 0}},
    {kHeaderId, K::edit, "", res_style::none, 0, {2, 1}},
    {-3, K::static_text, "Footer Text:", res_style::none, 0, {3, 0}},
    {kFooterId, K::edit, "", res_style::none, 0, {3, 1}},
    {-4, K::group_box, "Font", res_style::none, 0, {4, 0, 1, 2}},
    {-5, K::static_text, "Face:", res_style::none, -4, {0, 0}},
    {kFontNameCombo, K::combo_box, "", res_style::drop_down_list, -4, {0, 1}},
    {-6, K::static_text, "Size:", res_style::none, -4, {1, 0}},
    {kFontSizeId, K::combo_box, "", res_style::drop_down_list, -4, {1, 1}},
    {1, K::default_button, "OK"},
    {2, K::push_button, "Cancel"},
    {231, K::push_button, "&Help"},
});
} // namespace print_text_options
using print_text_options::kPrintTextOptions;

namespace pool_print_options {
using namespace ui_dump_options_ids;
using namespace ui_print_options_ids;

// The list's id comes in with ui_dump_options_ids and the output controls' ids with
// ui_print_options_ids, matching the two base classes that handle these parts of
// UI3_Print_Pool_Options_Dialog. The list is multiple_sel because its selected rows together make
// up the mask stored in print_fields. Printer Setup stands outside the output frame, and
// enable_controls switches it with the Printer button.
constexpr std::array kPoolPrintOptions = std::to_array<Res_Control>({
    {-1, K::static_text, "Fields to Print", res_style::none, 0, {0, 0}},
    {kListId, K::list_box, "", res_style::multiple_sel, 0, {1, 0}},
    {-2, K::group_box, "Output", res_style::none, 0, {2, 0}},
    {kPrinterId, K::radio_button, "Printer", res_style::group, -2},
    {kWordProcessorId, K::radio_button, "Word Processor (RTF)", res_style::none, -2},
    {kTextOptionsId, K::push_button, "&Text Options"},
    {kPrinterSetupId, K::push_button, "Printer &Setup"},
    {1, K::default_button, "OK"},
    {2, K::push_button, "Cancel"},
    {231, K::push_button, "&Help"},
});
} // namespace pool_print_options
using pool_print_options::kPoolPrintOptions;

namespace matrix_print_options {
using namespace ui_matrix_print_opts_ids;

// The font frame recurs in the text, matrix, node list and diagram print tables, but its id
// differs: -4, -3, -1 and -1. When it is copied to another table, the group id of its labels and
// boxes has to be changed along with it, or they end up in another frame. The check box in row 2
// spans both columns under the label fields.
constexpr std::array kMatrixPrintOptions = std::to_array<Res_Control>({
    {-1, K::static_text, "Top Label:", res_style::none, 0, {0, 0}},
    {kTopLabelId, K::edit, "", res_style::none, 0, {0, 1}},
    {-2, K::static_text, "Side Label:", res_style::none, 0, {1, 0}},
    {kSideLabelId, K::edit, "", res_style::none, 0, {1, 1}},
    {kKitFormId, K::check_box, "Print Matrix Inside Kit Form", res_style::none, 0, {2, 0, 1, 2}},
    {-3, K::group_box, "Font", res_style::none, 0, {3, 0, 1, 2}},
    {-4, K::static_text, "Face:", res_style::none, -3, {0, 0}},
    {kFontNameCombo, K::combo_box, "", res_style::drop_down_list, -3, {0, 1}},
    {-5, K::static_text, "Size:", res_style::none, -3, {1, 0}},
    {kFontSizeId, K::combo_box, "", res_style::drop_down_list, -3, {1, 1}},
    {1, K::default_button, "OK"},
    {2, K::push_button, "Cancel"},
    {231, K::push_button, "&Help"},
});
} // namespace matrix_print_options
using matrix_print_options::kMatrixPrintOptions;

namespace nodelist_print_options {
using namespace ui_node_print_opts_ids;

// Icons and triangles are independent check boxes, so a list can be printed with both or neither.
// These are the settings for paper; kNodelistOptions has its own icon box for the screen, also
// named kIconsId but in another namespace, so the two are separate settings and must not be read
// for each other.
constexpr std::array kNodelistPrintOptions = std::to_array<Res_Control>({
    {kIconsId, K::check_box, "Print Icons ", res_style::none, 0, {0, 0, 1, 2}},
    {kTrianglesId, K::check_box, "Print Triangles", res_style::none, 0, {1, 0, 1, 2}},
    {kKitFormId, K::check_box, "Print Inside Kit Form", res_style::none, 0, {2, 0, 1, 2}},
    {-1, K::group_box, "Font", res_style::none, 0, {3, 0, 1, 2}},
    {-2, K::static_text, "Face:", res_style::none, -1, {0, 0}},
    {kFontNameCombo, K::combo_box, "", res_style::drop_down_list, -1, {0, 1}},
    {-3, K::static_text, "Size:", res_style::none, -1, {1, 0}},
    {kFontSizeId, K::combo_box, "", res_style::drop_down_list, -1, {1, 1}},
    {1, K::default_button, "OK"},
    {2, K::push_button, "Cancel"},
    {231, K::push_button, "&Help"},
});
} // namespace nodelist_print_options
using nodelist_print_options::kNodelistPrintOptions;

// What to print, the scope and the output; the format buttons open the dialogs above.
namespace print_options {
using namespace ui3_print_options_ids;
using namespace ui_dump_options_ids;
using namespace ui_print_options_ids;

// The outer grid has four columns. Output, scope and format stand in rows 0 to 2 of column 0, and
// the element list fills column 1 over the three rows ({0, 1, 3, 1}). Pools and scenarios take
// rows 0 and 1 of columns 2 and 3 and leave row 2 to the node list and OSTN frames. The frame ids
// are out of sequence, -8 after -3; they have to be unique, not ordered.
constexpr std::array kPrintOptions = std::to_array<Res_Control>({
    {-1, K::group_box, "Output", res_style::none, 0, {0, 0}},
    {kPrinterId, K::radio_button, "Printer", res_style::group, -1},
    {kWordProcessorId, K::radio_button, "Word Processor (RTF)", res_style::none, -1},
    // Under the output it sets up: a column of its own would make the dialog wider than a
    // screen of 1024 pixels.
    {kPrinterSetupId, K::push_button, "Printer &Setup", res_style::none, -1},
    {-2, K::group_box, "Print", res_style::none, 0, {1, 0}},
    {kEntireProjectId, K::radio_button, "Entire Project", res_style::group, -2},
    {kActiveDiagramId, K::radio_button, "Active Diagram", res_style::none, -2},
    {kActiveDecompsId, K::radio_button, "Active + Decomps", res_style::none, -2},
    {kActiveHierarchyId, K::radio_button, "Entire Active Hierarchy", res_style::none, -2},
    {-3, K::group_box, "Format", res_style::none, 0, {2, 0}},
    {kTextOptionsId, K::push_button, "&Text", res_style::none, -3, {0, 0}},
    {kDiagramFormatId, K::push_button, "&Diagram", res_style::none, -3, {0, 1}},
    {kNodelistFormatId, K::push_button, "&Nodelist", res_style::none, -3, {1, 0}},
    {kMatrixFormatId, K::push_button, "&Matrix", res_style::none, -3, {1, 1}},
    {-8, K::group_box, "Elements to Print:", res_style::none, 0, {0, 1, 3, 1}},
    {kListId, K::list_box, "", res_style::multiple_sel, -8},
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
    {kMatrixGraphicId, K::check_box, "Matrix Graphic", res_style::none, -6},
    {819, K::check_box, "Graphics", res_style::none, -6},
    {410, K::check_box, "Process Occurrence Info.", res_style::none, -6},
    {-7, K::group_box, "OSTNs", res_style::none, 0, {2, 3}},
    {817, K::check_box, "Referents, Links Info.", res_style::none, -7},
    {820, K::check_box, "Graphics", res_style::none, -7},
    {411, K::check_box, "Obj. State Occurrence Info.", res_style::none, -7},
    {1, K::default_button, "OK"},
    {2, K::push_button, "Cancel"},
    {231, K::push_button, "&Help"},
});
} // namespace print_options
using print_options::kPrintOptions;

namespace diagram_print_options {
using namespace ui3_dgm_print_opts_ids;
using namespace ui_dgm_print_opts_ids;

// Where the other print tables ask for one font size, this one asks for a range, and nothing in
// the layout keeps the minimum below the maximum. The label of the minimum has a named id, so
// label and box can be switched off as a pair. The two print orders are one run in frame -4.
constexpr std::array kDiagramPrintOptions = std::to_array<Res_Control>({
    {kKitFormId, K::check_box, "Print Diagram Inside Kit Form", res_style::none, 0, {0, 0, 1, 2}},
    {kSqueezeId,
     K::check_box,
     "Squeeze Each Diagram Onto One Page",
     res_style::none,
     0,
     {1, 0, 1, 2}},
    {-1, K::group_box, "Font", res_style::none, 0, {2, 0, 1, 2}},
    {-2, K::static_text, "Face:", res_style::none, -1, {0, 0}},
    {kFontNameCombo, K::combo_box, "", res_style::drop_down_list, -1, {0, 1}},
    {kMinLabelId, K::static_text, "Minimum:", res_style::none, -1, {1, 0}},
    {kMinSizeId, K::combo_box, "", res_style::drop_down_list, -1, {1, 1}},
    {-3, K::static_text, "Maximum:", res_style::none, -1, {2, 0}},
    {kMaxSizeId, K::combo_box, "", res_style::drop_down_list, -1, {2, 1}},
    {-4, K::group_box, "Decomposition Print Order", res_style::none, 0, {3, 0, 1, 2}},
    {kAlphabeticalId, K::radio_button, "Alphabetical Order", res_style::group, -4},
    {kPrecedenceId, K::radio_button, "Precedence Order", res_style::none, -4},
    {1, K::default_button, "OK"},
    {2, K::push_button, "Cancel"},
    {231, K::push_button, "&Help"},
});
} // namespace diagram_print_options
using diagram_print_options::kDiagramPrintOptions;

// The display-style dialogs of an element (293, 294) and of the diagram options' defaults
// (256 to 258) share the line controls: style 212, width 213 and colour 214 with their labels.
// Style, colour and terminator lists are drawn by the program.
namespace default_box_display {
using namespace ui_disp_base_ids;

// Inside frame -2 the check box spans three columns, since the line below it holds label, path
// field and Browse. The name position frame has a named id: where a name goes above or below a
// bitmap matters only when there is one, and by that id the program can switch the frame with the
// check box.
constexpr std::array kDefaultBoxDisplay = std::to_array<Res_Control>({
    {-1, K::group_box, "Line", res_style::none, 0, {0, 0}},
    {kStyleLabelId, K::static_text, "Style:", res_style::none, -1, {0, 0}},
    {kStyleId, K::combo_box, "", res_style::drop_down_list | res_style::owner_draw, -1, {0, 1}},
    {kWidthLabelId, K::static_text, "Width:", res_style::none, -1, {1, 0}},
    {kWidthId, K::combo_box, "", res_style::drop_down_list, -1, {1, 1}},
    {kColorLabelId, K::static_text, "Color:", res_style::none, -1, {2, 0}},
    {kColorId, K::combo_box, "", res_style::drop_down_list | res_style::owner_draw, -1, {2, 1}},
    {-2, K::group_box, "Bitmap", res_style::none, 0, {1, 0}},
    {kShowBitmapId, K::check_box, "Display Custom Bitmap", res_style::none, -2, {0, 0, 1, 3}},
    {kBitmapLabelId, K::static_text, "Bitmap Filename:", res_style::none, -2, {1, 0}},
    {kBitmapFileId, K::edit, "", res_style::file_name, -2, {1, 1}},
    {kBrowseId, K::push_button, "Browse...", res_style::none, -2, {1, 2}},
    {kNamePositionId, K::group_box, "Name Position", res_style::none, 0, {2, 0}},
    {kAboveId, K::radio_button, "Above Bitmap", res_style::group, kNamePositionId, {0, 0}},
    {kBelowId, K::radio_button, "Below Bitmap", res_style::none, kNamePositionId, {0, 1}},
    {kFontId, K::push_button, "Font..."},
    {1, K::default_button, "OK"},
    {2, K::push_button, "Cancel"},
    {231, K::push_button, "&Help"},
});
} // namespace default_box_display
using default_box_display::kDefaultBoxDisplay;

namespace default_link_display {
using namespace ui_disp_base_ids;

// kBitmapLabelId is the "Link Terminator:" label here, though it names the bitmap file in the box
// tables. Code shared through ui_disp_base_ids that hides or disables the bitmap part by this id
// would therefore touch the terminator's label. Label and list stand in rows 1 and 2 outside the
// line frame, and there is no Font button.
constexpr std::array kDefaultLinkDisplay = std::to_array<Res_Control>({
    {-1, K::group_box, "Line", res_style::none, 0, {0, 0}},
    {kStyleLabelId, K::static_text, "Style:", res_style::none, -1, {0, 0}},
    {kStyleId, K::combo_box, "", res_style::drop_down_list | res_style::owner_draw, -1, {0, 1}},
    {kWidthLabelId, K::static_text, "Width:", res_style::none, -1, {1, 0}},
    {kWidthId, K::combo_box, "", res_style::drop_down_list, -1, {1, 1}},
    {kColorLabelId, K::static_text, "Color:", res_style::none, -1, {2, 0}},
    {kColorId, K::combo_box, "", res_style::drop_down_list | res_style::owner_draw, -1, {2, 1}},
    {kBitmapLabelId, K::static_text, "Link Terminator:", res_style::none, 0, {1, 0}},
    {kTerminatorId, K::combo_box, "", res_style::drop_down_list | res_style::owner_draw, 0, {2, 0}},
    {1, K::default_button, "OK"},
    {2, K::push_button, "Cancel"},
    {231, K::push_button, "&Help"},
});
} // namespace default_link_display
using default_link_display::kDefaultLinkDisplay;

namespace default_swim_lane_display {
using namespace ui_disp_base_ids;

// Line controls and a Font button, without bitmap or terminator, so shared display code must allow
// for kShowBitmapId and kTerminatorId finding no control. kEditSwimLane has the same line controls
// for a single lane and adds its name and height; a change to the line part may be wanted in both.
constexpr std::array kDefaultSwimLaneDisplay = std::to_array<Res_Control>({
    {-1, K::group_box, "Line", res_style::none, 0, {0, 0}},
    {kStyleLabelId, K::static_text, "Style:", res_style::none, -1, {0, 0}},
    {kStyleId, K::combo_box, "", res_style::drop_down_list | res_style::owner_draw, -1, {0, 1}},
    {kWidthLabelId, K::static_text, "Width:", res_style::none, -1, {1, 0}},
    {kWidthId, K::combo_box, "", res_style::drop_down_list, -1, {1, 1}},
    {kColorLabelId, K::static_text, "Color:", res_style::none, -1, {2, 0}},
    {kColorId, K::combo_box, "", res_style::drop_down_list | res_style::owner_draw, -1, {2, 1}},
    {kFontId, K::push_button, "Font..."},
    {1, K::default_button, "OK"},
    {2, K::push_button, "Cancel"},
    {231, K::push_button, "&Help"},
});
} // namespace default_swim_lane_display
using default_swim_lane_display::kDefaultSwimLaneDisplay;

namespace matrix_options {
using namespace ui_matrix_opts_ids;

// The "Current:" sample is an empty frame with a named id for the program to draw in, so it has to
// be redrawn when another row of the colour list is picked or Choose Color has changed one. The
// settings for paper are in kMatrixPrintOptions, where the labels have fields of their own.
constexpr std::array kMatrixOptions = std::to_array<Res_Control>({
    {-1, K::static_text, "Top Label:", res_style::none, 0, {0, 0}},
    {kTopLabelId, K::edit, "", res_style::none, 0, {0, 1}},
    {-2, K::static_text, "Side Label:", res_style::none, 0, {1, 0}},
    {kSideLabelId, K::edit, "", res_style::none, 0, {1, 1}},
    {-3, K::static_text, "Font:", res_style::none, 0, {2, 0}},
    {kFaceId, K::combo_box, "", res_style::drop_down_list, 0, {2, 1}},
    {-4, K::static_text, "Size:", res_style::none, 0, {3, 0}},
    {kSizeId, K::combo_box, "", res_style::drop_down_list, 0, {3, 1}},
    {-5, K::static_text, "Colors:", res_style::none, 0, {4, 0}},
    {kColorListId, K::list_box, "", res_style::none, 0, {4, 1}},
    {-6, K::static_text, "Current:", res_style::none, 0, {5, 0}},
    {kSampleId, K::black_frame, "", res_style::none, 0, {5, 1}},
    {kChooseColorId, K::push_button, "Choose Color"},
    {1, K::default_button, "OK"},
    {2, K::push_button, "Cancel"},
    {231, K::push_button, "&Help"},
});
} // namespace matrix_options
using matrix_options::kMatrixOptions;

namespace element_box_display {
using namespace ui_disp_base_ids;

// The controls of kDefaultBoxDisplay for one element, with a check box in row 0 that says whether
// the element has its own style, and a button that goes back to the default. Line and bitmap stand
// side by side in row 1, so the name position goes to {2, 1}, under the bitmap. The bitmap frame
// has a named id here and -2 in the default table, so code cannot count on reaching it in both.
constexpr std::array kElementBoxDisplay = std::to_array<Res_Control>({
    {kCustomId, K::check_box, "Custom Display This Element", res_style::none, 0, {0, 0, 1, 2}},
    {-1, K::group_box, "Line", res_style::none, 0, {1, 0}},
    {kStyleLabelId, K::static_text, "Style:", res_style::none, -1, {0, 0}},
    {kStyleId, K::combo_box, "", res_style::drop_down_list | res_style::owner_draw, -1, {0, 1}},
    {kWidthLabelId, K::static_text, "Width:", res_style::none, -1, {1, 0}},
    {kWidthId, K::combo_box, "", res_style::drop_down_list, -1, {1, 1}},
    {kColorLabelId, K::static_text, "Color:", res_style::none, -1, {2, 0}},
    {kColorId, K::combo_box, "", res_style::drop_down_list | res_style::owner_draw, -1, {2, 1}},
    {kBitmapGroupId, K::group_box, "Bitmap", res_style::none, 0, {1, 1}},
    {kShowBitmapId,
     K::check_box,
     "Display Custom Bitmap",
     res_style::none,
     kBitmapGroupId,
     {0, 0, 1, 3}},
    {kBitmapLabelId, K::static_text, "Bitmap Filename:", res_style::none, kBitmapGroupId, {1, 0}},
    {kBitmapFileId, K::edit, "", res_style::file_name, kBitmapGroupId, {1, 1}},
    {kBrowseId, K::push_button, "Browse...", res_style::none, kBitmapGroupId, {1, 2}},
    {kNamePositionId, K::group_box, "Name Position", res_style::none, 0, {2, 1}},
    {kAboveId, K::radio_button, "Above Bitmap", res_style::group, kNamePositionId, {0, 0}},
    {kBelowId, K::radio_button, "Below Bitmap", res_style::none, kNamePositionId, {0, 1}},
    {kFontId, K::push_button, "Font..."},
    {kDefaultId, K::push_button, "Set to Default"},
    {1, K::default_button, "OK"},
    {2, K::push_button, "Cancel"},
    {231, K::push_button, "&Help"},
});
} // namespace element_box_display
using element_box_display::kElementBoxDisplay;

namespace element_link_display {
using namespace ui_disp_base_ids;

// kNamePositionId frames the terminator in this table, while in the box tables it frames the name
// position; kBitmapLabelId is likewise the terminator's label. Shared display code therefore has
// to know whether it serves a box or a link before it switches either of them. As for the default
// link style, there is no Font button.
constexpr std::array kElementLinkDisplay = std::to_array<Res_Control>({
    {kCustomId, K::check_box, "Custom Display This Element", res_style::none, 0, {0, 0, 1, 2}},
    {-1, K::group_box, "Line", res_style::none, 0, {1, 0}},
    {kStyleLabelId, K::static_text, "Style:", res_style::none, -1, {0, 0}},
    {kStyleId, K::combo_box, "", res_style::drop_down_list | res_style::owner_draw, -1, {0, 1}},
    {kWidthLabelId, K::static_text, "Width:", res_style::none, -1, {1, 0}},
    {kWidthId, K::combo_box, "", res_style::drop_down_list, -1, {1, 1}},
    {kColorLabelId, K::static_text, "Color:", res_style::none, -1, {2, 0}},
    {kColorId, K::combo_box, "", res_style::drop_down_list | res_style::owner_draw, -1, {2, 1}},
    {kNamePositionId, K::group_box, "Terminator", res_style::none, 0, {1, 1}},
    {kBitmapLabelId, K::static_text, "Link Terminator:", res_style::none, kNamePositionId, {0, 0}},
    {kTerminatorId,
     K::combo_box,
     "",
     res_style::drop_down_list | res_style::owner_draw,
     kNamePositionId,
     {1, 0}},
    {kDefaultId, K::push_button, "Set to Default"},
    {1, K::default_button, "OK"},
    {2, K::push_button, "Cancel"},
    {231, K::push_button, "&Help"},
});
} // namespace element_link_display
using element_link_display::kElementLinkDisplay;

namespace diagram_options {
using namespace ui3_diagram_opts_ids;
using namespace ui_diagram_opts_ids;

// Four frames fill an outer grid of two by two. The presentation frame and its first label have
// named ids, so they can follow the Enable Presentation Mode check box in the frame above. The
// numbering captions show their pattern: process 3 in its second use would read 3.2 as
// "Process#.Use#". The sample beside "Current:" is an empty frame for the program to draw in.
constexpr std::array kDiagramOptions = std::to_array<Res_Control>({
    {-1, K::group_box, "On-Screen Font", res_style::none, 0, {0, 0}},
    {-2, K::static_text, "Font:", res_style::none, -1, {0, 0}},
    {kFaceId, K::combo_box, "", res_style::drop_down_list, -1, {0, 1}},
    {-3, K::static_text, "Size:", res_style::none, -1, {1, 0}},
    {kSizeId, K::combo_box, "", res_style::drop_down_list, -1, {1, 1}},
    {-4, K::static_text, "On-Screen Zoom:", res_style::none, -1, {2, 0}},
    {kZoomId, K::combo_box, "", res_style::drop_down_list, -1, {2, 1}},
    {-5, K::static_text, "Current:", res_style::none, -1, {3, 0}},
    {kSampleId, K::black_frame, "", res_style::none, -1, {3, 1}},
    {-6, K::group_box, "Display", res_style::none, 0, {0, 1}},
    {kLinkIdsId, K::check_box, "Display Link Identifiers", res_style::none, -6, {0, 0}},
    {kReplaceMarkedId,
     K::check_box,
     "Replace Marked Elements With Their Decomps.",
     res_style::none,
     -6,
     {1, 0}},
    {kCustomDisplayId, K::check_box, "Enable Custom Display", res_style::none, -6, {2, 0}},
    {kStackReferentsId, K::check_box, "Stack Referents in OSTN", res_style::none, -6, {3, 0}},
    {kPresentationId, K::check_box, "Enable Presentation Mode", res_style::none, -6, {4, 0}},
    {kSwimLanesId, K::check_box, "Enable Swim Lanes", res_style::none, -6, {5, 0}},
    {-7, K::group_box, "Process Numbering", res_style::none, 0, {1, 0}},
    {kEnhancedId, K::radio_button, "Enhanced:  Process#.Use#", res_style::group, -7, {0, 0}},
    {kStandardId, K::radio_button, "Standard:  Parent-P#.Decomp#.P#", res_style::none, -7, {1, 0}},
    {kNoNumbersId, K::radio_button, "None:  Don't Display Numbers", res_style::none, -7, {2, 0}},
    {kPresentationGroupId, K::group_box, "Presentation Mode Options:", res_style::none, 0, {1, 1}},
    {kNewItemLabelId,
     K::static_text,
     "When a new item is added:",
     res_style::none,
     kPresentationGroupId,
     {0, 0}},
    {kRedrawId,
     K::radio_button,
     "Automatically Re-Draw Entire Diagram",
     res_style::group,
     kPresentationGroupId,
     {1, 0}},
    {kToBottomId,
     K::radio_button,
     "Move New Items to Bottom of Diagram",
     res_style::none,
     kPresentationGroupId,
     {2, 0}},
    {kBoxDisplayId, K::push_button, "Box Custom Display"},
    {kLinkDisplayId, K::push_button, "Link Custom Display"},
    {kSwimLaneDisplayId, K::push_button, "Swim Lane Custom Display"},
    {1, K::default_button, "OK"},
    {2, K::push_button, "Cancel"},
    {231, K::push_button, "&Help"},
});
} // namespace diagram_options
using diagram_options::kDiagramOptions;

// The caption the program shows is "Nodelist Options" (string 3544), set when it opens.
namespace nodelist_options {
using namespace ui3_nodelist_opts_ids;
using namespace ui_nodelist_opts_ids;

// The limit on node characters is a text field, so the code has to turn it into a number and
// decide what an empty field or 0 means. The two node orders are one run on a single line, {0, 0}
// and {0, 1}, opened by the alphabetical one. Face and size are picked from lists and cannot be
// typed.
constexpr std::array kNodelistOptions = std::to_array<Res_Control>({
    {kIconsId, K::check_box, "Display Icons", res_style::none, 0, {0, 0, 1, 2}},
    {-1, K::static_text, "Max. Node Characters:", res_style::none, 0, {1, 0}},
    {kNodeCharsId, K::edit, "", res_style::none, 0, {1, 1}},
    {-2, K::static_text, "Font:", res_style::none, 0, {2, 0}},
    {kFaceId, K::combo_box, "", res_style::drop_down_list, 0, {2, 1}},
    {-3, K::static_text, "Size:", res_style::none, 0, {3, 0}},
    {kSizeId, K::combo_box, "", res_style::drop_down_list, 0, {3, 1}},
    {-4, K::group_box, "Node Order", res_style::none, 0, {4, 0, 1, 2}},
    {kAlphabeticalId, K::radio_button, "Alphabetical Order", res_style::group, -4, {0, 0}},
    {kPrecedenceId, K::radio_button, "Precedence Order", res_style::none, -4, {0, 1}},
    {1, K::default_button, "OK"},
    {2, K::push_button, "Cancel"},
    {231, K::push_button, "&Help"},
});
} // namespace nodelist_options
using nodelist_options::kNodelistOptions;

namespace sim_options {
using namespace ui3_sim_opts_ids;

// Label -2 finishes the caption of the radio button beside it and is a control of its own, so the
// words to the right belong to the button in meaning but not as a part of it. The five default
// buttons stand on one line of frame -4, cells {0, 0} to {0, 4}, and take E, R, L, Q and P. The
// version run and the icon or count run have a group flag each.
constexpr std::array kSimOptions = std::to_array<Res_Control>({
    {-1, K::group_box, "Generate WCL for:", res_style::none, 0, {0, 0}},
    // The other choices span both columns, so the first one is as wide as "Witness 9," alone
    // and its label follows it directly.
    {kWitness61Id, K::radio_button, "Witness 6.1", res_style::group, -1, {0, 0, 1, 2}},
    {kWitness7Id, K::radio_button, "Witness 7", res_style::none, -1, {1, 0, 1, 2}},
    {kWitness8Id, K::radio_button, "Witness 8", res_style::none, -1, {2, 0, 1, 2}},
    {kWitness9Id, K::radio_button, "Witness 9,", res_style::none, -1, {3, 0}},
    {-2, K::static_text, "Witness 2000/2001", res_style::none, -1, {3, 1}},
    {-3, K::group_box, "Display Entities As:", res_style::none, 0, {0, 1}},
    {kIconId, K::radio_button, "Icon", res_style::group, -3, {0, 0}},
    {kCountId, K::radio_button, "Count", res_style::none, -3, {1, 0}},
    {kIdef3SymbolsId, K::check_box, "Use IDEF3 Symbols", res_style::none, 0, {1, 0, 1, 2}},
    {-4, K::group_box, "Set simulation defaults for:", res_style::none, 0, {2, 0, 1, 2}},
    {kEntityId, K::push_button, "&Entity", res_style::none, -4, {0, 0}},
    {kResourceButtonId, K::push_button, "&Resource", res_style::none, -4, {0, 1}},
    {kLocationId, K::push_button, "&Location", res_style::none, -4, {0, 2}},
    {kQueueId, K::push_button, "&Queue", res_style::none, -4, {0, 3}},
    {kProcessId, K::push_button, "&Process", res_style::none, -4, {0, 4}},
    {1, K::default_button, "OK"},
    {2, K::push_button, "Cancel"},
    {231, K::push_button, "&Help"},
});
} // namespace sim_options
using sim_options::kSimOptions;

namespace sim_process_defaults {
using namespace sim_process_opts_ids;

// The double backslash is the escape for one, so the label reads "Default Loc\Q:". The caption in
// kDialogs is "Edit Process", the same as that of kEditProcess, so the resource id has to tell
// them apart. The three lists are drop_down_list: their rows must be filled from the project's
// objects before a default can be picked or shown.
constexpr std::array kSimProcessDefaults = std::to_array<Res_Control>({
    {-1, K::static_text, "Default Proc Time:", res_style::none, 0, {0, 0}},
    {kProcessTimeId, K::edit, "", res_style::none, 0, {0, 1}},
    {-2, K::static_text, "Default Loc\\Q:", res_style::none, 0, {1, 0}},
    {kLocQueueId, K::combo_box, "", res_style::drop_down_list, 0, {1, 1}},
    {-3, K::static_text, "Default Entity:", res_style::none, 0, {2, 0}},
    {kEntityId, K::combo_box, "", res_style::drop_down_list, 0, {2, 1}},
    {-4, K::static_text, "Default Resource:", res_style::none, 0, {3, 0}},
    {kResourceListId, K::combo_box, "", res_style::drop_down_list, 0, {3, 1}},
    {1, K::default_button, "OK"},
    {2, K::push_button, "Cancel"},
    {231, K::push_button, "&Help"},
});
} // namespace sim_process_defaults
using sim_process_defaults::kSimProcessDefaults;

namespace analysis_options {
using namespace abc_cost_opts_ids;

// The controls of kCostProcess without the process name, so the rows stand one higher: duration is
// in row 0 here and in row 1 there. The unknown activity level is kPriorityUnknownId here and
// kActivityUnknownId there, so code for the two dialogs cannot be exchanged by namespace alone.
// The summaries are static and have to be refreshed after a Set button.
constexpr std::array kAnalysisOptions = std::to_array<Res_Control>({
    {-1, K::static_text, "Duration:", res_style::none, 0, {0, 0}},
    {kTimeKindId, K::combo_box, "", res_style::drop_down_list, 0, {0, 1}},
    {kSetTimeId, K::push_button, "Set &Duration", res_style::none, 0, {0, 2}},
    {kTimeSummaryId, K::static_text, "", res_style::none, 0, {1, 1, 1, 2}},
    {-2, K::static_text, "Cost:", res_style::none, 0, {2, 0}},
    {kCostKindId, K::combo_box, "", res_style::drop_down_list, 0, {2, 1}},
    {kSetCostId, K::push_button, "Set &Cost", res_style::none, 0, {2, 2}},
    {kCostSummaryId, K::static_text, "", res_style::none, 0, {3, 1, 1, 2}},
    {-3, K::static_text, "Value:", res_style::none, 0, {4, 0}},
    {kValueKindId, K::combo_box, "", res_style::drop_down_list, 0, {4, 1}},
    {kSetValueId, K::push_button, "Set &Value", res_style::none, 0, {4, 2}},
    {kValueSummaryId, K::static_text, "", res_style::none, 0, {5, 1, 1, 2}},
    {-4, K::group_box, "Activity Level", res_style::none, 0, {6, 0, 1, 3}},
    {kPrimaryId, K::radio_button, "Primary", res_style::group, -4, {0, 0}},
    {kSecondaryId, K::radio_button, "Secondary", res_style::none, -4, {0, 1}},
    {kPriorityUnknownId, K::radio_button, "Unknown", res_style::none, -4, {0, 2}},
    {-5, K::group_box, "Value Class", res_style::none, 0, {7, 0, 1, 3}},
    {kValueAddingId, K::radio_button, "Value Adding", res_style::group, -5, {0, 0}},
    {kNonValueAddingId, K::radio_button, "Non-Value Adding", res_style::none, -5, {0, 1}},
    {kValueUnknownId, K::radio_button, "Unknown", res_style::none, -5, {0, 2}},
    {-6, K::group_box, "Discretion", res_style::none, 0, {8, 0, 1, 3}},
    {kDiscretionaryId, K::radio_button, "Discretionary", res_style::group, -6, {0, 0}},
    {kNonDiscretionaryId, K::radio_button, "Non-Discretionary", res_style::none, -6, {0, 1}},
    {kDiscretionUnknownId, K::radio_button, "Unknown", res_style::none, -6, {0, 2}},
    {1, K::default_button, "OK"},
    {2, K::push_button, "Cancel"},
    {231, K::push_button, "&Help"},
});
} // namespace analysis_options
using analysis_options::kAnalysisOptions;

// The name and version a database export stores the project under, beside the projects the
// target already holds.
namespace save_database {
using namespace dlg_save_dbase_ids;

// The list is there for comparison: the name to store under is typed, not picked. A name or
// version that the list already shows is not held back by the layout, so what happens to the
// stored project then is settled by the code behind OK. Label and list in rows 2 and 3 span both
// columns.
constexpr std::array kSaveDatabase = std::to_array<Res_Control>({
    {-1, K::static_text, "Project Name:", res_style::none, 0, {0, 0}},
    {kNameEdit, K::edit, "", res_style::none, 0, {0, 1}},
    {-2, K::static_text, "Project Version:", res_style::none, 0, {1, 0}},
    {kVersionEdit, K::edit, "", res_style::none, 0, {1, 1}},
    {-3, K::static_text, "Current Projects:", res_style::none, 0, {2, 0, 1, 2}},
    {kListId, K::list_box, "", res_style::none, 0, {3, 0, 1, 2}},
    {1, K::default_button, "Ok"},
    {2, K::push_button, "Cancel"},
    {kHelpButton, K::push_button, "Help"},
});
} // namespace save_database
using save_database::kSaveDatabase;

// The target of a database export: a data source, an existing database file or a new one.
namespace export_database {
using namespace export_database_ids;

// Extends kImportDatabase by a third line for a new database. The two paths are separate fields
// with a browse button each, so a handler can look for an existing file in one case and ask for a
// new name in the other, and neither text is lost when the choice changes. The three radio buttons
// are one run, with the group flag on the first alone.
constexpr std::array kExportDatabase = std::to_array<Res_Control>({
    {-1, K::group_box, "Target"},
    {kDataSourceRadio, K::radio_button, "Existing Data Source", res_style::group, -1, {0, 0}},
    {kSourceList, K::combo_box, "", res_style::drop_down_list, -1, {0, 1}},
    {kDatabaseRadio, K::radio_button, "Existing Database", res_style::none, -1, {1, 0}},
    {kPathEdit, K::edit, "", res_style::file_name, -1, {1, 1}},
    {kBrowse, K::push_button, "...", res_style::none, -1, {1, 2}},
    {kNewDatabaseRadio, K::radio_button, "New Database", res_style::none, -1, {2, 0}},
    {kNewPathEdit, K::edit, "", res_style::file_name, -1, {2, 1}},
    {kBrowseNew, K::push_button, "...", res_style::none, -1, {2, 2}},
    {1, K::default_button, "OK"},
    {2, K::push_button, "Cancel"},
    {kHelpButton, K::push_button, "Help"},
});
} // namespace export_database
using export_database::kExportDatabase;

// The lines follow the value of the ids, not names or subjects, which is why related dialogs can
// lie far apart. Put a new line where its number belongs, or the check below stops the build.
// Captions may repeat, as "Edit Process", "Messages" and "Import Options" do; ids may not, so code
// should know a dialog by its id.
constexpr std::array kDialogs = std::to_array<Res_Dialog>({
    {edit_glossary_ids::kResourceId, "Descriptive Text", kDescriptiveText},
    {edit_pool_item_ids::kWithSources, "Edit Pool Item", kEditPoolItem},
    {edit_pool_item_ids::kWithoutSources, "Edit Pool Item", kEditPoolItemNoSources},
    {project_summary_ids::kResourceId, "Project Summary", kProjectSummary},
    {edit_property_ids::kResourceId, "Edit Property", kEditProperty},
    {ui_default_box_disp_ids::kResourceId, "Box Custom Display Options", kDefaultBoxDisplay},
    {ui_default_link_disp_ids::kResourceId, "Link Custom Display Options", kDefaultLinkDisplay},
    {ui_default_swimlane_disp_ids::kResourceId, "Swim Lane Custom Display Options",
     kDefaultSwimLaneDisplay},
    {open_diagram_ids::kSelectItemId, "Select Item", kSelectItem},
    {select_pool_item_ids::kResourceId, "List", kPoolItemList},
    {add_properties_ids::kResourceId, "Edit List", kEditList},
    {ui_edit_comp_ids::kResourceId, "Edit Item", kEditItem},
    {dlg_save_dbase_ids::kResourceId, "Save Project in Database As:", kSaveDatabase},
    {export_database_ids::kResourceId, "Target Database", kExportDatabase},
    {dlg_load_dbase_ids::kResourceId, "Retrieve Data from Database Project...", kLoadDatabase},
    {import_database_ids::kResourceId, "Source Database", kImportDatabase},
    {misc_options_ids::kResourceId, "Program Options", kProgramOptions},
    {print_text_options_ids::kResourceId, "Print Text Options", kPrintTextOptions},
    {quick_options_ids::kResourceId, "Quick Detailing Options", kQuickOptions},
    {ui3_print_pool_options_ids::kResourceId, "Print Pool Options", kPoolPrintOptions},
    {ui3_matrix_opts_ids::kResourceId, "Matrix Options", kMatrixOptions},
    {ui_matrix_print_opts_ids::kResourceId, "Matrix Print Options", kMatrixPrintOptions},
    {ui_node_print_opts_ids::kResourceId, "Nodelist Print Options", kNodelistPrintOptions},
    {one_line_ids::kResourceId, "Input Line", kOneLine},
    {ui_pool_ids::kPoolTemplate, "Pool", kPool},
    {ui_retrieve_status_ids::kResourceId, "Retrieve Status", kRetrieveStatus},
    {abort_op_ids::kResourceId, "Job Status", kJobStatus},
    {messages_ids::kMessagesId, "Messages", kMessages},
    {ui_move_pitem_ids::kResourceId, "Move Pool Items", kMovePoolItems},
    {ui_delete_comp_ids::kResourceId, "Delete Item", kDeleteItem},
    {pool_filters_ids::kResourceId, "Filters", kPoolFilters},
    {ui_disp_linkable_ids::kResourceId, "Box Display Options", kElementBoxDisplay},
    {ui_disp_link_ids::kResourceId, "Link Display Options", kElementLinkDisplay},
    {merge_desc_list_ids::kResourceId, "Merge Description List", kMergeDescList},
    {merge_description_ids::kResourceId, "Merge Description Dialog", kMergeDescription},
    {edit_attachment_ids::kResourceId, "Attachment Information", kAttachmentList},
    {ui3_attach_opts_ids::kResourceId, "Attachment Options", kAttachmentOptions},
    {attach_msg_ids::kResourceId, "Messages", kAttachmentMessages},
    {edit_single_attachment_ids::kResourceId, "Modify Attachment", kModifyAttachment},
    {301, "Kalvex", kSplash},
    {about_ids::kResourceId, "About Kalvex", kAbout},
    {ui3_print_options_ids::kResourceId, "Print Options", kPrintOptions},
    {resolve_conflicts_ids::kResourceId, "Resolve Name Conflicts", kResolveNames},
    {resolve_id_conflicts_ids::kResourceId, "Resolve ID Conflicts", kResolveIds},
    {clipboard_opts_ids::kResourceId, "Clipboard Options", kClipboardOptions},
    {edit_uob_ids::kResourceId, "Edit Process", kEditProcess},
    {edit_junct_ids::kResourceId, "Edit Junction", kEditJunction},
    {edit_elab_ids::kResourceId, "Edit Elaboration", kEditElaboration},
    {edit_object_ids::kResourceId, "Edit Object", kEditObject},
    {edit_state_ids::kResourceId, "Edit Object State", kEditState},
    {edit_ref_ids::kResourceId, "Edit Referent", kEditReferent},
    {edit_state_constraints_ids::kResourceId, "Edit State Constraints", kStateConstraints},
    {edit_relation_ids::kResourceId, "Relation Editor", kEditRelation},
    {get_diagram_ids::kResourceId, "Diagrams", kDiagramFilter},
    {create_junct_ids::kResourceId, "Add Junction", kAddJunction},
    {create_diagram_ids::kResourceId, "Create Diagram", kCreateDiagram},
    {create_link_ids::kResourceId, "Add Link", kAddLink},
    {create_tarc_ids::kResourceId, "Add Transition Arc", kAddTransitionArc},
    {create_ref_ids::kResourceId, "Add Referent", kAddReferent},
    {find_dgm_elmt_ids::kResourceId, "Find Diagram Element", kFindElement},
    {select_objects_ids::kResourceId, "Objects", kObjects},
    {open_diagram_ids::kDiagramsId, "Diagrams", kDiagrams},
    {ui3_disp_swim_lane_ids::kResourceId, "Edit Swim Lane", kEditSwimLane},
    {edit_swim_lane_ids::horizontal_resource, "Horizontal Swim Lanes", kHorizontalSwimLanes},
    {edit_swim_lane_ids::vertical_resource, "Vertical Swim Lanes", kVerticalSwimLanes},
    {ui3_diagram_opts_ids::kResourceId, "Diagram Options", kDiagramOptions},
    {ui3_nodelist_opts_ids::kResourceId, "Node Display Options", kNodelistOptions},
    {diagram_summary_ids::kResourceId, "Diagram Summary", kDiagramSummary},
    {link_details_ids::kResourceId, "Link Specification", kLinkDetails},
    {ui3_dump_options_ids::kResourceId, "Export Text Options", kExportTextOptions},
    {edit_decomps_ids::kResourceId, "Process Decompositions", kProcessDecomps},
    {ui3_retrieve_options_ids::kTextImportId, "Import Options", kTextImportOptions},
    {ui3_unattached_ids::kResourceId, "Unconnected Elements", kUnconnectedElements},
    {qx3_pool_ids::kMergeTemplate, "Pool", kPoolWithMerge},
    {merge_pool_item_ids::kResourceId, "Merge Pool Items", kMergePoolItems},
    {ui_dgm_print_opts_ids::kResourceId, "Diagram Graphics Options", kDiagramPrintOptions},
    {junction_prompt_ids::kResourceId, "New Junction Type", kNewJunctionType},
    {create_decomp_ids::kResourceId, "Create Decomposition", kCreateDecomposition},
    {sim_entity_opts_ids::kResourceId, "Edit Entity", kSimEntity},
    {sim_dedicated_opts_ids::kResourceId, "Edit Location", kSimLocation},
    {sim_shared_opts_ids::kResourceId, "Edit Resource", kSimResource},
    {sim_queue_opts_ids::kResourceId, "Edit Queue", kSimQueue},
    {sim_transport_ids::kResourceId, "Edit Transport", kSimAliasOnly},
    {sim_logical_ids::kResourceId, "Edit Logical Object", kSimAliasOnly},
    {sim_setup_ids::kResourceId, "Edit Setup", kSimSetup},
    {sim_breakdown_ids::kResourceId, "Edit Breakdown", kSimBreakdown},
    {uob_sim_info_ids::kResourceId, "Process Simulation Information", kSimProcessInfo},
    {sim_probability_ids::kResourceId, "Edit Probability", kSimProbability},
    {uob_sim_object_ids::kResourceId, "Process Objects", kSimProcessObjects},
    {sim_function_ids::kResourceId, "Define Function", kSimFunction},
    {sim_or_ids::kResourceId, "Edit OR Logic", kSimOrLogic},
    {sim_single_ids::kResourceId, "XOR Logic", kSimXorLogic},
    {sim_production_ids::kResourceId, "Fan-Out AND Logic", kSimFanOutAnd},
    {sim_assembly_ids::kResourceId, "Fan-In AND Logic", kSimFanInAnd},
    {sim_sequence_ids::kResourceId, "Edit Sequence", kSimSequence},
    {sim_general_ids::kResourceId, "General / Property-Dependent Logic", kSimGeneralLogic},
    {sim_entity_cond_ids::kResourceId, "Entity-Dependent Logic", kSimEntityLogic},
    {520, "Edit", kEditFlowElements},
    {sim_detail_capacity_ids::kResourceId, "Capacity/Throughput Detailing", kSimDetailCapacity},
    {sim_detail_util_ids::kResourceId, "Utilization Detailing", kSimDetailUtilization},
    {sim_detail_cost_ids::kResourceId, "Cost Detailing", kSimDetailCost},
    {sim_edit_cost_ids::kResourceId, "Resource Costs", kSimResourceCosts},
    {sim_goals_ids::kResourceId, "Simulation Questions and Goals", kSimGoals},
    {sim_reports_ids::kResourceId, "Simulation Report Generation", kSimReports},
    {build_labor_rule_ids::kResourceId, "Resource Rule Builder", kSimLaborRule},
    {sim_validation_ids::kResourceId, "Verification Options", kSimVerification},
    {sim_graph_ids::kResourceId, "Simulation Graphs", kSimGraphs},
    {icon_select_ids::kResourceId, "Icon Select", kSimIconSelect},
    {sim_file_mapping_ids::kResourceId, "Diagram -> Witness Map", kSimFileMapping},
    {sim_export_options_ids::kResourceId, "Export Simulation Options", kSimExportOptions},
    {sim_entity_type_change_ids::kResourceId, "Entity Type Change Logic", kSimTypeChange},
    {ui3_sim_opts_ids::kResourceId, "Simulation Options", kSimOptions},
    {sim_process_opts_ids::kResourceId, "Edit Process", kSimProcessDefaults},
    {set_attributes_ids::kResourceId, "Entity Attributes", kSimAttributes},
    {set_attribute_values_ids::kResourceId, "Set Entity Attribute Value", kSimAttributeValues},
    {build_or_rule_ids::kResourceId, "Build Match Rule", kSimMatchRule},
    {sim_queue_delay_opts_ids::kResourceId, "Delay Options for Queue", kSimQueueDelay},
    {sim_exit_rule_ids::kResourceId, "Set Exit Rule", kSimExitRule},
    {sim_validation_options_ids::kResourceId, "Simulation Validation Options",
     kSimValidationOptions},
    {process_cost_ids::kResourceId, "Process Cost / Value", kCostProcess},
    {object_cost_ids::kResourceId, "Object Cost / Value", kCostObject},
    {object_use_cost_ids::kResourceId, "Object-Occurrence Costing", kCostObjectUse},
    {abc_cost_options_ids::kResourceId, "Perform Analysis Options", kCostOptions},
    {cost_rollup_ids::kResourceId, "Analysis Report", kCostRollup},
    {constant_ids::kResourceId, "Edit Constant Value", kCostConstant},
    {normal_ids::kResourceId, "Edit Normal Distribution Arguments", kCostNormal},
    {triangle_ids::kResourceId, "Edit Triangular Distribution Arguments", kCostTriangle},
    {uniform_ids::kResourceId, "Edit Uniform Distribution Arguments", kCostUniform},
    {exp_ids::kResourceId, "Edit Exponential Distribution Argument", kCostExponential},
    {discrete_ids::kResourceId, "Edit Discrete Distribution Arguments", kCostDiscrete},
    {abc_cost_opts_ids::kResourceId, "Analysis Options", kAnalysisOptions},
    {cost_summary_ids::kResourceId, "Analysis Summary", kCostSummary},
    {ui3_retrieve_options_ids::kDatabaseImportId, "Import Options", kDatabaseImportOptions},
    {html_generation_ids::kResourceId, "Generate HTML Options", kHtmlGeneration},
    {xml_generation_ids::kResourceId, "Generate XML Options", kXmlGeneration},
    {spellcheck_glossary_ids::kResourceId, "Descriptive Text", kSpellGlossary},
    {ui3_spellchk_opts_ids::kResourceId, "Spell Check Options", kSpellOptions},
    {visio_generation_ids::kResourceId, "Generate Visio Options", kVisioGeneration},
    {visio_export_ids::kResourceId, "Export Visio Options", kVisioExport},
    {visio_import_ids::kResourceId, "Import Visio Options", kVisioImport},
    {visio_export_map_ids::kResourceId, "Visio Mapping Options", kVisioExportMap},
    {visio_import_map_ids::kResourceId, "Visio Mapping Options", kVisioImportMap},
    {ui3_retrieve_options_ids::kDrawingImportId, "Import Options", kDrawingImportOptions},
    {unmapped_master_ids::kResourceId, "Unmapped Visio Masters in Stencil File", kUnmappedMasters},
    {svg_generation_ids::kResourceId, "Generate SVG Options", kSvgGeneration},
    {html_launch_ids::kResourceId, "Generate HTML Options", kHtmlLaunch},
});

// Compares each id with the one before it. The test is >= and not >, so an equal pair fails as
// well: 300, 301, 301 is refused just like 300, 302, 301. Starting at 1 keeps i - 1 in range, and
// a table with a single line passes.
constexpr bool ids_ascending() {
    for (std::size_t i = 1; i < kDialogs.size(); ++i) {
        if (kDialogs[i - 1].id >= kDialogs[i].id) {
            return false;
        }
    }
    return true;
}
// Evaluated by the compiler, so a misplaced or doubled id is a build error and not a search that
// misses a dialog at run time.
static_assert(ids_ascending(), "dialog ids must be ascending and unique");

} // namespace

// Answers null for an id without a dialog, so the caller has to test the result. Otherwise the
// pointer leads into kDialogs itself: it stays valid for the whole run and is not the caller's to
// free. The search halves the table at each step, about eight comparisons for its size, and is
// right only while the ids ascend.
const Res_Dialog* find_dialog_template(int id) {
    // Finds the first line whose id is not below the wanted one. The comparison takes a dialog and
    // a plain number, so no dummy dialog has to be made for the search.
    const auto* it = std::lower_bound(kDialogs.begin(), kDialogs.end(), id,
                                      [](const Res_Dialog& d, int key) { return d.id < key; });
    // An id above the last one gives end(), which must not be dereferenced, so that test comes
    // first. The second catches an id that falls into a gap: in a table with 301 and 305, a search
    // for 302 stops at 305.
    if (it == kDialogs.end() || it->id != id) {
        return nullptr;
    }
    return &*it;
}

// A view of the static table in ascending order of ids. Nothing is copied, and the span stays
// valid for the whole run.
std::span<const Res_Dialog> all_dialog_templates() {
    return kDialogs;
}
