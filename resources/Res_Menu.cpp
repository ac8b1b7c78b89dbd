/*
 * Holds the menu bars, context menus, accelerator keys and image entries as compile-time tables
 * and looks them up by id. Menus are flat lists in which the level gives the nesting, so join can
 * build a window's menu bar by laying shared pieces end to end; a piece that has no level 0 title
 * of its own continues the pop-up before it. A command id is the link between a menu line and its
 * key: the text after the tab is only a label, and the binding stands in the key tables. The
 * lookups return pointers into constant tables, or null.
 */
#include "resources/Res_Menu.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace {

using res_accel::shift;
using res_accel::vk_f1;
// Function-key codes run on without gaps from F1 at 0x70, so F2 is 0x71 and F3 is 0x72.
constexpr unsigned vk_f2 = vk_f1 + 1;
constexpr unsigned vk_f3 = vk_f1 + 2;

// The main frame without a project. The File pop-up ends with Exit; the frame lists the
// recent projects above it.
constexpr std::array kNoProjectMenu = std::to_array<Res_Menu_Item>({
    {0, 0, "&File"},
    {1, 233, "&New", "Create a new project."},
    {1, 234, "&Open...\tF3", "Open an existing project."},
    {1, 0, nullptr},
    {1, 230, "Printer Set&up...", "Choose the printer and its page settings."},
    {1, 0, nullptr},
    {1, 237, "E&xit\tAlt+F4", "Quit the program."},
    {0, 0, "&Help"},
    {1, 309, "&Help\tF1", "Help on the current task."},
    {1, 305, "Help &Contents\tShift+F1", "The table of contents of the help."},
    {1, 314, "Help &Search", "Search the help."},
    {1, 0, nullptr},
    {1, 310, "&About...", "Program version and copyright."},
});

// Joins menu or accelerator pieces into one table at compile time.
template <typename T, std::size_t... N> constexpr auto join(const std::array<T, N>&... parts) {
    // The result is as long as its parts together: kProjectMenu gets 39 + 11 + 4 + 1 + 5 + 5 + 6 =
    // 71 lines. The parts must share one element type, since T is deduced from each of them, and
    // there must be at least one, since a fold over + has no value for an empty pack.
    std::array<T, (N + ...)> out{};
    // The start of the next part. The comma fold runs from left to right, so the order of the
    // arguments is the order of the table. For kProjectMenu this takes the values 0, 39, 50, 54,
    // 55, 60, 65 and ends at 71, the size of the array, so no blank element is left over.
    std::size_t at = 0;
    ((std::copy(parts.begin(), parts.end(), out.begin() + static_cast<std::ptrdiff_t>(at)),
      at += N),
     ...);
    return out;
}

using res_accel::alt;
using res_accel::control;
// F5 is four above F1, 0x74, and F8 is seven above it, 0x77.
constexpr unsigned vk_f5 = vk_f1 + 4;
constexpr unsigned vk_f6 = vk_f1 + 5;
constexpr unsigned vk_f7 = vk_f1 + 6;
constexpr unsigned vk_f8 = vk_f1 + 7;

// The File, Project and Pool pop-ups every menu bar of an open project starts with.
constexpr std::array kProjectFilePopup = std::to_array<Res_Menu_Item>({
    {0, 0, "&File"},
    {1, 233, "&New", "Create a new project."},
    {1, 234, "&Open...\tF3", "Open an existing project."},
    {1, 232, "&Close", "Close the project."},
    {1, 235, "&Save\tF2", "Save the project."},
    {1, 236, "Save &As...\tShift+F2", "Save the project under a new name."},
    {1, 0, nullptr},
    {1, 230, "Printer Set&up...", "Choose the printer and its page settings."},
    {1, 231, "&Print...\tShift+F3", "Print the project."},
    {1, 0, nullptr},
    {1, 238, "&Export...\tCtrl+F2", "Write the project as neutral text."},
    {1, 239, "I&mport...\tCtrl+F3", "Read neutral text into the project."},
    {1, 0, "Import &From"},
    {2, 241, "Database &Import...", "Read a project from a database."},
    {2, 367, "&Microsoft Project 2000 DB...", "Read a planning database."},
    {2, 366, "&Visio 2000...", "Read a drawing."},
    {1, 0, "&Generate"},
    {2, 240, "&Database Export...", "Write the project into a database."},
    {2, 361, "&HTML...", "Publish the project as HTML pages."},
    {2, 362, "&XML...", "Write the project as XML."},
    {2, 364, "&Visio 2000...", "Write the diagrams as drawings."},
    {2, 365, "&SVG...", "Write the diagrams as SVG pictures."},
    {1, 0, nullptr},
    {1, 258, "&Launch Program...", "Start the planning bridge."},
    {1, 0, nullptr},
    {1, 237, "E&xit\tAlt+F4", "Quit the program."},
    {0, 0, "P&roject"},
    {1, 267, "&Project Summary...\tF8", "Edit the project's name, creator and description."},
    {1, 0, nullptr},
    {1, 369, "Open &Scenario...\tF5", "Open a scenario diagram."},
    {1, 371, "&Delete Scenario...", "Delete a scenario."},
    {1, 372, "Open &OSTN...\tF6", "Open an object state transition network."},
    {1, 374, "D&elete OSTN...", "Delete an OSTN."},
    {1, 0, nullptr},
    {1, 375, "Process Flow &Nodelist", "Show the process flows as a node list."},
    {1, 376, "Process->Object &Matrix...", "Show processes against objects."},
    {1, 0, nullptr},
    {1, 256, "&Verify Attachments...", "Check the attached files and addresses."},
    {1, 257, "Attac&hment Summary...", "List the attachments of the project."},
});
// The nine Ctrl letters named here are bound in kProjectKeys, so a changed shortcut has to be
// changed in both places. Ctrl+S opens the object states and Ctrl+C the constraints; saving is on
// F2 and copying a picture on Ctrl+Insert.
constexpr std::array kPoolPopup = std::to_array<Res_Menu_Item>({
    {0, 0, "&Pool"},
    {1, 415, "&Process...\tCtrl+P", "Edit the process pool."},
    {1, 416, "&Object...\tCtrl+O", "Edit the object pool."},
    {1, 417, "Object &State...\tCtrl+S", "Edit the object state pool."},
    {1, 418, "&Fact...\tCtrl+F", "Edit the fact pool."},
    {1, 0, nullptr},
    {1, 285, "Propert&y...\tCtrl+Y", "Edit the property pool."},
    {1, 286, "&Constraint...\tCtrl+C", "Edit the constraint pool."},
    {1, 287, "Sou&rce...\tCtrl+R", "Edit the source pool."},
    {1, 288, "&Note...\tCtrl+N", "Edit the note pool."},
    {1, 289, "&Unknown...\tCtrl+U", "Edit the unknown pool."},
});
// The Options pop-up is cut into head, attachment line and tail because only the middle line
// differs between the windows. The three must be joined in this order with nothing between them,
// as the later two have no title of their own.
constexpr std::array kOptionsHead = std::to_array<Res_Menu_Item>({
    {0, 0, "&Options"},
    {1, 419, "&Diagram...", "Diagram options."},
    {1, 420, "&Nodelist...", "Node list options."},
    {1, 421, "M&atrix...", "Matrix options."},
});
// The middle of the Options pop-up for the bars other than the node list's, with t as the access
// letter.
constexpr std::array kOptionsAttachment = std::to_array<Res_Menu_Item>({
    {1, 297, "A&ttachment...", "Attachment options."},
});
// The same command, 297, as in kOptionsAttachment, but with h as the access letter. Only
// kNodelistMenu uses it, so a change to the attachment line has to be made in both arrays.
constexpr std::array kOptionsAttachmentNodelist = std::to_array<Res_Menu_Item>({
    {1, 297, "Attac&hment...", "Attachment options."},
});
// Closes the Options pop-up. Placed anywhere but behind an Options piece, these lines would fall
// into whatever pop-up came before them.
constexpr std::array kOptionsTail = std::to_array<Res_Menu_Item>({
    {1, 296, "&Quick Detailing...", "Quick detailing options."},
    {1, 295, "&Miscellaneous...", "Program options."},
    {1, 422, "&Simulation...", "Simulation options."},
    {1, 424, "Ana&lysis...", "Cost analysis options."},
    {1, 425, "&Spelling...", "Check Spelling now, or set auto-spellcheck options."},
});
// These command ids lie far above the 230 to 498 of the other menu lines, so they can't collide
// with them.
constexpr std::array kWindowPopup = std::to_array<Res_Menu_Item>({
    {0, 0, "&Window"},
    {1, 24363, "Tile &Horizontal", "Arrange the windows one above the other."},
    {1, 24362, "Tile &Vertical", "Arrange the windows side by side."},
    {1, 24361, "&Cascade", "Arrange the windows overlapped."},
    {1, 24365, "Close &All", "Close all windows."},
});
// Repeats the Help lines that kNoProjectMenu spells out for itself. A new or changed help command
// must go into both, or it shows only while a project is open, or only while none is.
constexpr std::array kHelpPopup = std::to_array<Res_Menu_Item>({
    {0, 0, "&Help"},
    {1, 309, "&Help\tF1", "Help on the current task."},
    {1, 305, "Help &Contents\tShift+F1", "The table of contents of the help."},
    {1, 314, "Help &Search", "Search the help."},
    {1, 0, nullptr},
    {1, 310, "&About...", "Program version and copyright."},
});

// The main frame with a project open.
constexpr auto kProjectMenu = join(kProjectFilePopup, kPoolPopup, kOptionsHead, kOptionsAttachment,
                                   kOptionsTail, kWindowPopup, kHelpPopup);

// Opens the Diagram pop-up and leaves it open at its end: whatever piece is joined next goes on
// inside it. The scenario bar puts the swim lane lines there, the OSTN bar goes straight to
// kDiagramTail.
constexpr std::array kDiagramHead = std::to_array<Res_Menu_Item>({
    {0, 0, "&Diagram"},
    {1, 379, "&Open Decomp\tPgDn", "Open the decomposition of the selected process."},
    {1, 380, "&Create Decomp...\tShift+F7", "Decompose the selected process."},
    {1, 381, "&Delete Decomp...", "Delete a decomposition."},
    {1, 382, "&Parent Diagram\tPgUp", "Show the parent diagram."},
    {1, 383, "Roo&t Diagram\tHome", "Show the top diagram."},
});
// Level 1 lines without a title, so they belong directly behind kDiagramHead. Only kScenarioMenu
// includes them.
constexpr std::array kSwimLaneItems = std::to_array<Res_Menu_Item>({
    {1, 390, "Edit &Horizontal Swim Lanes...", "Edit the horizontal swim lanes."},
    {1, 394, "Edit &Vertical Swim Lanes...", "Edit the vertical swim lanes."},
});
// Finishes the Diagram pop-up. The two level 2 lines form the submenu of the Generate line above
// them, so a level 1 line put between them would cut the submenu short.
constexpr std::array kDiagramTail = std::to_array<Res_Menu_Item>({
    {1, 384, "Diagram &Summary...\tShift+F8", "Summarise the diagram."},
    {1, 269, "Copy-to-Clipboard\tCtrl+Ins", "Copy the diagram as a picture."},
    {1, 283, "Save Diagram &As...", "Save the diagram as a picture file."},
    {1, 0, "&Generate..."},
    {2, 396, "&Visio 2000...", "Write the diagram as a drawing."},
    {2, 397, "&SVG...", "Write the diagram as an SVG picture."},
});
// Shared by the scenario and the matrix bars. The node list has its own shorter pop-up with the
// same commands 388 and 393, and the OSTN bar has no Analysis pop-up.
constexpr std::array kAnalysisPopup = std::to_array<Res_Menu_Item>({
    {0, 0, "&Analysis"},
    {1, 385, "Simulation &Goals...", "Edit the simulation goals."},
    {1, 386, "Simulation &Reports...", "Choose the simulation reports."},
    {1, 387, "Model &Verification...", "Verify the model for simulation."},
    {1, 360, "&Build Simulation Model...", "Write the simulation model."},
    {1, 388, "&Perform Analysis...", "Run the cost analysis."},
    {1, 393, "V&iew Analysis Reports...", "Show the cost analysis reports."},
});
// The single letters after the tabs are bound in kScenarioKeys, each with and without Shift. A new
// line with a letter therefore needs two key entries there.
constexpr std::array kScenarioElements = std::to_array<Res_Menu_Item>({
    {0, 0, "&Element"},
    {1, 401, "Add &Process...\tP", "Add a process."},
    {1, 402, "Add &Junction...\tJ", "Add a junction."},
    {1, 403, "Add &Referent...\tR", "Add a referent."},
    {1, 404, "Add &Link...\tL", "Add a link."},
    {1, 405, "&Attach...\tA", "Attach the selected referent."},
    {1, 280, "&Edit...\tEnter", "Edit the selected element."},
    {1, 281, "&Delete...\tDel", "Delete the selected element."},
    {1, 282, "&Find...\tF", "Find an element."},
});
// Shares commands 403, 405, 280, 281 and 282 with kScenarioElements, so the same ids arrive from
// both kinds of diagram. Its own are 406 and 407, on S and T through kOstnKeys.
constexpr std::array kOstnElements = std::to_array<Res_Menu_Item>({
    {0, 0, "&Element"},
    {1, 406, "Add &Object State...\tS", "Add an object state."},
    {1, 407, "Add &Transition Arc...\tT", "Add a transition arc."},
    {1, 403, "Add &Referent...\tR", "Add a referent."},
    {1, 405, "&Attach...\tA", "Attach the selected referent."},
    {1, 280, "&Edit...\tEnter", "Edit the selected element."},
    {1, 281, "&Delete...\tDel", "Delete the selected element."},
    {1, 282, "&Find...\tF", "Find an element."},
});
// Commands 326 and 328 work on the selected node, 325 and 327 on the whole list. Copying uses 269
// here as in the diagram and matrix pop-ups, so one command id stands for copying whatever the
// window shows.
constexpr std::array kListPopup = std::to_array<Res_Menu_Item>({
    {0, 0, "&List"},
    {1, 326, "&Expand One", "Expand the selected node one level."},
    {1, 328, "&Collapse One", "Collapse the selected node one level."},
    {1, 325, "E&xpand All", "Expand every node."},
    {1, 327, "C&ollapse All", "Collapse every node."},
    {1, 329, "List Mode", "Show the nodes as an indented list."},
    {1, 331, "Horizontal Tree Mode", "Show the nodes as a horizontal tree."},
    {1, 330, "Vertical Tree Mode", "Show the nodes as a vertical tree."},
    {1, 269, "Copy-to-Clipboard\tCtrl+Ins", "Copy the list as a picture."},
});
// The node list runs the cost analysis of its current process flow only.
constexpr std::array kNodelistAnalysisPopup = std::to_array<Res_Menu_Item>({
    {0, 0, "&Analysis"},
    {1, 388, "&Perform Analysis...", "Run the cost analysis of the selected process flow."},
    {1, 393, "V&iew Analysis Reports...", "Show the cost analysis reports of the selected flow."},
});
// S adds a scenario here but an object state in an OSTN window. That works because each window
// type has its own accelerator table; the letters of this pop-up are in kNodelistKeys.
constexpr std::array kNodelistElements = std::to_array<Res_Menu_Item>({
    {0, 0, "&Element"},
    {1, 452, "Add &Scenario...\tS", "Add a scenario."},
    {1, 401, "Add &Process...\tP", "Add a process."},
    {1, 454, "Add &Decomposition...\tD", "Add a decomposition."},
    {1, 280, "&Edit...\tEnter", "Edit the selected element."},
    {1, 453, "D&uplicate Diagram...", "Duplicate the selected diagram."},
    {1, 281, "Dele&te...\tDel", "Delete the selected element."},
});
// Lists its own selection of the diagram commands instead of joining kDiagramHead and
// kDiagramTail, so decomposing, deleting a decomposition and saving or generating a picture are
// not offered. The commands it does offer, 379, 382, 383, 384 and 269, are the same ids as in
// those pieces.
constexpr std::array kMatrixPopup = std::to_array<Res_Menu_Item>({
    {0, 0, "&Matrix"},
    {1, 379, "&Open Decomposition", "Open the decomposition of the selected process."},
    {1, 382, "&Parent Diagram", "Show the parent diagram."},
    {1, 383, "Roo&t Diagram", "Show the top diagram."},
    {1, 384, "Diagram &Summary...\tShift+F8", "Summarise the diagram."},
    {1, 269, "Copy-to-Clipboard\tCtrl+Ins", "Copy the matrix as a picture."},
});
// P is command 401 as in the scenario window, while O is 408 here and 512 there. The letters are
// bound in kMatrixKeys.
constexpr std::array kMatrixElements = std::to_array<Res_Menu_Item>({
    {0, 0, "&Element"},
    {1, 401, "Add &Process...\tP", "Add a process."},
    {1, 408, "Add &Object...\tO", "Add an object."},
});

// The fullest of the bars: 39 + 6 + 2 + 6 + 7 + 9 + 11 + 4 + 1 + 5 + 5 + 6 = 101 lines.
// kDiagramHead, kSwimLaneItems and kDiagramTail must stay neighbours in this order, since only the
// first of them carries the Diagram title. The pieces that start with a title could change places,
// which would only move their pop-ups along the bar.
constexpr auto kScenarioMenu = join(kProjectFilePopup, kDiagramHead, kSwimLaneItems, kDiagramTail,
                                    kAnalysisPopup, kScenarioElements, kPoolPopup, kOptionsHead,
                                    kOptionsAttachment, kOptionsTail, kWindowPopup, kHelpPopup);
// Compared with the scenario bar, the swim lanes and the Analysis pop-up are left out and the
// Element pop-up is the OSTN's own, which gives 91 lines.
constexpr auto kOstnMenu =
    join(kProjectFilePopup, kDiagramHead, kDiagramTail, kOstnElements, kPoolPopup, kOptionsHead,
         kOptionsAttachment, kOptionsTail, kWindowPopup, kHelpPopup);
// The List pop-up takes the place of Diagram, and kOptionsAttachmentNodelist that of the usual
// attachment line. Together they make 90 lines.
constexpr auto kNodelistMenu =
    join(kProjectFilePopup, kListPopup, kNodelistAnalysisPopup, kNodelistElements, kPoolPopup,
         kOptionsHead, kOptionsAttachmentNodelist, kOptionsTail, kWindowPopup, kHelpPopup);
// Uses the full kAnalysisPopup, as the scenario bar does, with the matrix's own pop-ups on either
// side of it; 87 lines in total.
constexpr auto kMatrixMenu =
    join(kProjectFilePopup, kMatrixPopup, kAnalysisPopup, kMatrixElements, kPoolPopup, kOptionsHead,
         kOptionsAttachment, kOptionsTail, kWindowPopup, kHelpPopup);

// The pop-ups of the model windows' elements, by position: 0 process use, 1 junction, 2 link,
// 3 referent, 4 object state use, 5 scenario, 6 decomposition, 7 object, 8 object use,
// 9 note, 10 customize display, 11 horizontal swim lane, 12 several selected elements,
// 13 vertical swim lane. The windows append their dynamic items while preparing one.
constexpr std::array kElementPopups = std::to_array<Res_Menu_Item>({
    {0, 0, "Process"},
    {1, 319, "Edit &Process..."},
    {1, 320, "Edit &Description..."},
    {1, 459, "Edit &Elaboration..."},
    {1, 321, "Edit &Notes..."},
    {1, 323, "Edit &Attachment..."},
    {1, 0, nullptr},
    {1, 460, "&Objects..."},
    {1, 461, "Edit Simulation &Info..."},
    {0, 0, "Junction"},
    {1, 319, "Edit &Junction..."},
    {1, 320, "Edit &Description..."},
    {1, 459, "Edit &Elaboration..."},
    {1, 321, "Edit &Notes..."},
    {1, 323, "Edit &Attachment..."},
    {1, 0, nullptr},
    {1, 461, "Edit Simulation &Info..."},
    {1, 490, "Set Exit &Rule..."},
    {1, 0, nullptr},
    {1, 462, "&Async. AND"},
    {1, 463, "&Sync. AND"},
    {1, 464, "As&ync. OR"},
    {1, 465, "Syn&c. OR"},
    {1, 466, "&XOR"},
    {0, 0, "Link"},
    {1, 319, "Edit &Link..."},
    {1, 320, "Edit &Description..."},
    {1, 459, "Edit &Elaboration..."},
    {1, 0, nullptr},
    {1, 467, "&Precedence"},
    {1, 468, "&Object Flow"},
    {1, 469, "&Relational"},
    {0, 0, "Referent"},
    {1, 319, "Edit &Referent..."},
    {1, 320, "Edit &Description..."},
    {1, 321, "Edit &Notes..."},
    {1, 470, "&Edit Referenced Elmt..."},
    {1, 323, "Edit &Attachment..."},
    {0, 0, "State"},
    {1, 319, "Edit &Object State..."},
    {1, 320, "Edit &Description..."},
    {1, 471, "Edit &Constraints..."},
    {1, 321, "Edit &Notes..."},
    {1, 322, "Edit &Sources..."},
    {1, 323, "Edit &Attachment..."},
    {0, 0, "Scenario"},
    {1, 319, "Edit Scenario &Summary..."},
    {1, 472, "Add  &Processes..."},
    {1, 453, "&Duplicate Selected Diagram..."},
    {1, 0, nullptr},
    {1, 474, "Edit P&urpose..."},
    {1, 475, "Edit &Viewpoint..."},
    {1, 476, "Edit &Context..."},
    {1, 323, "Edit &Attachment..."},
    {0, 0, "Decomposition"},
    {1, 319, "Edit Decomposition &Summary..."},
    {1, 472, "Add  &Processes..."},
    {1, 453, "&Duplicate Selected Diagram..."},
    {1, 477, "&Convert to Scenario"},
    {1, 0, nullptr},
    {1, 474, "Edit P&urpose..."},
    {1, 475, "Edit &Viewpoint..."},
    {1, 476, "Edit &Context..."},
    {1, 323, "Edit &Attachment..."},
    {0, 0, "Object"},
    {1, 319, "Edit &Object..."},
    {1, 320, "Edit &Description..."},
    {1, 459, "Edit &Elaboration..."},
    {1, 484, "Edit &Properties..."},
    {1, 323, "Edit &Attachment..."},
    {1, 461, "Edit Simulation &Info..."},
    {1, 0, nullptr},
    {1, 478, "E&ntity"},
    {1, 479, "&Location"},
    {1, 480, "&Queue"},
    {1, 481, "&Resource"},
    {1, 482, "&Transport"},
    {1, 483, "Logi&cal"},
    {0, 0, "Object Use"},
    {1, 319, "Edit &Object..."},
    {1, 461, "Edit Simulation &Info..."},
    {0, 0, "Note"},
    {1, 319, "Edit &Note..."},
    {1, 320, "Edit &Description..."},
    {0, 0, "Customize"},
    {1, 259, "C&ustomize Display..."},
    {0, 0, "Horizontal Lane"},
    {1, 492, "&Edit Swim Lane..."},
    {1, 493, "Move &Up"},
    {1, 494, "Move &Down"},
    {1, 0, nullptr},
    {1, 495, "&Delete Swim Lane..."},
    {0, 0, "Selection"},
    {1, 496, "&Copy to ClipBoard..."},
    {1, 497, "&Move to Parent"},
    {1, 498, "C&reate Decomp..."},
    {1, 259, "C&ustom Display..."},
    {1, 0, nullptr},
    {1, 281, "&Delete Selected Items..."},
    {0, 0, "Vertical Lane"},
    {1, 492, "&Edit Swim Lane..."},
    {1, 493, "Move &Left"},
    {1, 494, "Move &Right"},
    {1, 0, nullptr},
    {1, 495, "&Delete Swim Lane..."},
});

// Without a project only help, its contents page and opening a project have keys. Pool, save and
// export commands stay out, so their chords send nothing from this table.
constexpr std::array kNoProjectKeys = std::to_array<Res_Accel>({
    {vk_f1, 0, 309},
    {vk_f1, shift, 305},
    {vk_f3, 0, 234},
});

// Serves twice: as the table of the main frame with a project open, and as the first part of each
// window's table. A chord added here is therefore live in the scenario, OSTN, node list and matrix
// windows too, and must not already be bound in one of their own tables. The letters here need
// Ctrl and those of the windows don't, which keeps the two groups apart.
constexpr std::array kProjectKeys = std::to_array<Res_Accel>({
    {vk_f1, 0, 309},       {vk_f1, shift, 305}, {vk_f2, 0, 235},     {vk_f2, shift, 236},
    {vk_f2, control, 238}, {vk_f3, 0, 234},     {vk_f3, shift, 231}, {vk_f3, control, 239},
    {vk_f5, 0, 369},       {vk_f6, 0, 372},     {vk_f8, 0, 267},     {'P', control, 415},
    {'O', control, 416},   {'S', control, 417}, {'F', control, 418}, {'C', control, 286},
    {'R', control, 287},   {'N', control, 288}, {'U', control, 289}, {'Y', control, 285},
});

using res_accel::vk_delete;
using res_accel::vk_down;
using res_accel::vk_home;
using res_accel::vk_insert;
using res_accel::vk_left;
using res_accel::vk_next;
using res_accel::vk_prior;
using res_accel::vk_return;
using res_accel::vk_right;
using res_accel::vk_up;

// Letter keys answer in either case, as the character accelerators of the tables do.
constexpr std::array kScenarioKeys = std::to_array<Res_Accel>({
    {vk_f7, 0, 379},           {vk_f7, shift, 380},   {vk_f8, shift, 384},     {vk_next, 0, 379},
    {vk_prior, 0, 382},        {vk_home, 0, 383},     {vk_return, 0, 280},     {vk_delete, 0, 281},
    {vk_insert, control, 269}, {vk_up, control, 409}, {vk_down, control, 410}, {vk_up, alt, 263},
    {vk_down, alt, 264},       {vk_left, alt, 265},   {vk_right, alt, 266},    {'O', 0, 512},
    {'O', shift, 512},         {'I', 0, 513},         {'I', shift, 513},       {'P', 0, 401},
    {'P', shift, 401},         {'J', 0, 402},         {'J', shift, 402},       {'R', 0, 403},
    {'R', shift, 403},         {'L', 0, 404},         {'L', shift, 404},       {'A', 0, 405},
    {'A', shift, 405},         {'F', 0, 282},         {'F', shift, 282},
});
// Modifiers are part of a binding, so each letter has two entries, one plain and one with Shift.
// The five letters S, R, T, A and F thus fill ten of the 25 entries. F7 and Page Down both send
// 379, while Shift+F7 sends 380. The arrows carry two sets of commands: 409 and 410 with Ctrl, 263
// to 266 with Alt.
constexpr std::array kOstnKeys = std::to_array<Res_Accel>({
    {vk_f7, 0, 379},         {vk_f7, shift, 380}, {vk_f8, shift, 384},       {vk_up, control, 409},
    {vk_down, control, 410}, {vk_next, 0, 379},   {vk_prior, 0, 382},        {vk_home, 0, 383},
    {vk_up, alt, 263},       {vk_down, alt, 264}, {vk_left, alt, 265},       {vk_right, alt, 266},
    {vk_return, 0, 280},     {vk_delete, 0, 281}, {vk_insert, control, 269}, {'S', 0, 406},
    {'S', shift, 406},       {'R', 0, 403},       {'R', shift, 403},         {'T', 0, 407},
    {'T', shift, 407},       {'A', 0, 405},       {'A', shift, 405},         {'F', 0, 282},
    {'F', shift, 282},
});
// Without function or arrow keys of its own: three editing keys and four letters in two forms
// each, 3 + 8 = 11 entries. F7 and Page Down do nothing through this table.
constexpr std::array kNodelistKeys = std::to_array<Res_Accel>({
    {vk_return, 0, 280},
    {vk_delete, 0, 281},
    {vk_insert, control, 269},
    {'P', 0, 401},
    {'P', shift, 401},
    {'S', 0, 452},
    {'S', shift, 452},
    {'D', 0, 454},
    {'D', shift, 454},
    {'F', 0, 282},
    {'F', shift, 282},
});
// Page Down, Page Up and Home send the same 379, 382 and 383 as in the diagram windows, so moving
// between diagrams feels alike there and in the matrix.
constexpr std::array kMatrixKeys = std::to_array<Res_Accel>({
    {vk_f8, shift, 384},
    {vk_next, 0, 379},
    {vk_prior, 0, 382},
    {vk_home, 0, 383},
    {vk_return, 0, 280},
    {vk_delete, 0, 281},
    {vk_insert, control, 269},
    {'P', 0, 401},
    {'P', shift, 401},
    {'O', 0, 408},
    {'O', shift, 408},
});

// 20 shared entries and 31 of the scenario window make 51. No key and modifier pair occurs in both
// parts: plain F8 is the project summary, Shift+F8 the diagram summary. The order of the parts
// therefore doesn't decide which command a chord gives, and a new entry should keep it so.
constexpr auto kScenarioAccels = join(kProjectKeys, kScenarioKeys);
// The OSTN window adds its 25 entries to the shared 20, which gives 45.
constexpr auto kOstnAccels = join(kProjectKeys, kOstnKeys);
// 20 + 11 = 31 entries, the same number as for the matrix below, though with different keys.
constexpr auto kNodelistAccels = join(kProjectKeys, kNodelistKeys);
constexpr auto kMatrixAccels = join(kProjectKeys, kMatrixKeys);

// Menus, accelerator tables and images join these tables as their windows arrive (ids
// ascending).
constexpr std::array kMenus = std::to_array<Res_Menu>({
    {1000, kNoProjectMenu},
    {1001, kProjectMenu},
    {1050, kScenarioMenu},
    {1051, kOstnMenu},
    {1052, kNodelistMenu},
    {1053, kMatrixMenu},
    {1054, kElementPopups},
});
// The spans only point at the key arrays, which therefore have to be named constants of this
// namespace: a join written directly into a row would be a temporary and leave the span dangling.
// Accelerator ids are numbered apart from menu ids. The main frame's pair 1000 and 1001 goes with
// 1005 and 1006, and the window bars 1050 to 1053 go with 1060 to 1063, while the context menus of
// 1054 have no table.
constexpr std::array kAccels = std::to_array<Res_Accel_Table>({
    {1005, kNoProjectKeys},
    {1006, kProjectKeys},
    {1060, kScenarioAccels},
    {1061, kOstnAccels},
    {1062, kNodelistAccels},
    {1063, kMatrixAccels},
});
// The drag cursors of the diagram windows: an arrow whose tip (1, 1) is the hot spot, with
// the mark of the drop it offers.
constexpr std::array kImages = std::to_array<Res_Image>({
    {1045, Res_Image_Kind::cursor, "cursors/cursor1045.svg", 1, 1},
    {1046, Res_Image_Kind::cursor, "cursors/cursor1046.svg", 1, 1},
    {1100, Res_Image_Kind::cursor, "cursors/cursor1100.svg", 1, 1},
    {1101, Res_Image_Kind::cursor, "cursors/cursor1101.svg", 1, 1},
    {1102, Res_Image_Kind::cursor, "cursors/cursor1102.svg", 1, 1},
    {1103, Res_Image_Kind::cursor, "cursors/cursor1103.svg", 1, 1},
    {1104, Res_Image_Kind::cursor, "cursors/cursor1104.svg", 1, 1},
    {1105, Res_Image_Kind::cursor, "cursors/cursor1105.svg", 1, 1},
    {1106, Res_Image_Kind::cursor, "cursors/cursor1106.svg", 1, 1},
    {1107, Res_Image_Kind::cursor, "cursors/cursor1107.svg", 1, 1},
    {1108, Res_Image_Kind::cursor, "cursors/cursor1108.svg", 1, 1},
    {1109, Res_Image_Kind::cursor, "cursors/cursor1109.svg", 1, 1},
    {1110, Res_Image_Kind::cursor, "cursors/cursor1110.svg", 1, 1},
    {1455, Res_Image_Kind::icon, "icons/scenario.svg"},
    {1456, Res_Image_Kind::icon, "icons/ostn.svg"},
    {6037, Res_Image_Kind::icon, "icons/toolbar/node-window.svg"},
});

} // namespace

// Goes through the rows one by one, so it doesn't depend on their order. If two rows had the same
// id, the first would win, and nothing checks for that at compile time. For 1054 the result is no
// menu bar but a list of context menus, in which the caller picks one by counting level 0 lines:
// the fourth, Referent, has position 3.
const Res_Menu* find_menu(int id) {
    for (const Res_Menu& menu : kMenus) {
        if (menu.id == id) {
            // The address of the row itself, which is why the loop variable is a reference; with a
            // copy, the pointer would refer to a local that is gone after the return.
            return &menu;
        }
    }
    return nullptr;
}

// Expects an accelerator id, not a menu id: 1050 gives null, and the scenario window's keys are
// under 1060. The table found is complete, with the project keys already joined in, so a window
// has no need to look up 1006 as well.
const Res_Accel_Table* find_accelerators(int id) {
    for (const Res_Accel_Table& table : kAccels) {
        if (table.id == id) {
            return &table;
        }
    }
    return nullptr;
}

// Kind and id have to match together, so a number may be used once for each kind. Id 1045 is found
// as a cursor, but asking for icon 1045 gives null. The hot spot in the result has a meaning for
// cursors only; icon rows leave it at 0, 0.
const Res_Image* find_image(Res_Image_Kind kind, int id) {
    for (const Res_Image& image : kImages) {
        if (image.kind == kind && image.id == id) {
            return &image;
        }
    }
    return nullptr;
}
