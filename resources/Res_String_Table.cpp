#include "resources/Res_String_Table.h"

#include <algorithm>
#include <array>

namespace {

// Adding a text is one line here; keep the ids ascending (checked at compile time).
constexpr std::array kStrings = std::to_array<Res_String>({
    {245, "Reopen the project with this file name."},
    {303, "Close the active window without closing the project."},
    {824, "No error"},
    {825, "Input file is not a valid project file."},
    {826, "Input project file has an invalid version number."},
    {827, "Input path invalid or File not found."},
    {828, "File is read only."},
    {829, "Disk full."},
    {830, "Record locked."},
    {831, "Database locked."},
    {832, "Record not found in database."},
    {834, "Checksum failed reading database."},
    {835, "Network error."},
    {836, "Out of memory."},
    {837, "Record mismatch in database."},
    {838, "Invalid password for this database."},
    {839, "Unable to load the database manager."},
    {840, "Database-manager specific error."},
    {841, "There are no attachment files."},
    {842, "Unable to obtain file attributes."},
    {843, "Input path is empty. "},
    {844, "Input directory invalid."},
    {845, "No application associated with this file type."},
    {848, "A record size exceeds Btrieve buffer size (64k). Project can only be saved as text "
          "file."},
    {849, "URL is invalid.  URL must begin with \"http:\", \"ftp:\", \"mailto:\", etc."},
    {1008, "The input line cannot be empty.  Choose Cancel, or type an entry for the input "
           "line."},
    {1009, "Unable to open the output file."},
    {1010, "Unable to open the input file."},
    {1013, "Abandon editing changes?"},
    {1017, "Do you want to save the changes you made to the file?"},
    {1019, "No printer available."},
    {1060, "NONAME.TLM"},
    {1061, "KALVEX.OPT"},
    {1072, "Fatal Error:  "},
    {1073, "Error"},
    {1074, "Confirm"},
    {1075, "Info"},
    {1076, "Question"},
    {1082, "E&xit\tAlt+F4"},
    {1098, "Save?"},
    {1101, "DUMP"},
    {1102, "TXT"},
    {1106, "*.TXT"},
    {1108, "The export operation was successful; no errors reported."},
    {1183, "The last operation was canceled incomplete."},
    {1184, "Text Files (*.TXT);*.txt;All Files (*.*);*.*;"},
    {1185, "The clipboard does not contain the requested format."},
    {1225, "Kalvex"},
    {1226, "Qx3_Main_Window"},
    {1227, "TLM"},
    {1228, "*.TLM"},
    {1229, ".TLM"},
    {1233, "Kalvex Files (*.TLM);*.tlm;"},
    {1251, "[None]"},
    {1289, "Results of Retrieve-from-Text"},
    {1635, "Open File"},
    {1636, "New File"},
    {1637, "Save File"},
    {1638, "Print"},
    {1639, "Quick Detailing"},
    {1640, "Help"},
    {1641, "Node List Mode"},
    {1642, "Horz Tree Mode"},
    {1643, "Vert Tree Mode"},
    {1644, "Expand List"},
    {1645, "Collapse List"},
    {1646, "Edit Element"},
    {1647, "Zoom In"},
    {1648, "Zoom Out"},
    {1649, "Grow Font"},
    {1650, "Shrink Font"},
    {1652, "Remove Element"},
    {1655, "Times New Roman"},
    {1656, "10"},
    {3776, "Add Process"},
    {3777, "Add Fan-Out Junction"},
    {3778, "Add Fan-In Junction"},
    {3779, "Add Link"},
    {3780, "Add Object State"},
    {3781, "Add Transition Arc"},
    {3782, "Add Scenario/Decomp"},
    {3783, "Add Object"},
    {3784, "Add Referent"},
    {3785, "Attach Referent"},
    {3786, "View Unattached Items"},
    {3787, "Presentation Mode"},
    {3788, "Custom Display Mode"},
    {3789, "Parent Diagram"},
    {3790, "Decomposition Diagram"},
    {3791, "Scenario Window"},
    {3792, "OSTN Window"},
    {3793, "Process Flow Node Window"},
    {3794, "Process/Object Matrix Window"},
    {3795, "Swim Lanes"},
    {5501, "None"},
    {5502, "Value-Adding Cost"},
    {5503, "Non Value-Adding Cost"},
    {5504, "Entity Output/Unit Time"},
    {5505, "Process Time"},
    {5506, "Percent Yield"},
    {5507, "Percent Scrap"},
    {5508, "Location Utilization"},
    {5509, "Percent Idle"},
    {5510, "Percent Setup"},
    {5511, "Percent Breakdown"},
    {6851, ".HLP"},
    {26055, "Pool"},
    {26060, " Attached to "},
    {26065, "Attached to "},
    {26066, "Constraint Pool"},
    {26067, "Note Pool"},
    {26068, "Property Pool"},
    {26069, "Source Pool"},
    {26070, "Unknown Pool"},
    {26075, "Process Pool"},
    {26076, "Object Pool"},
    {26097, "State Pool"},
    {26301, "Project Summary"},
    {28121, "Fact Pool"},
    {28729, "Process Defaults"},
    {28730, "End Process Defaults"},
    {28731, "Default Loc/Queue"},
    {28732, "Default Resource"},
    {28733, "Default Entity"},
    {28734, "Default Process Time"},
    {31015, "Sim-Model"},
    {31016, "a decomposition of "},
    {31017, "Expanding and Checking Diagram"},
    {31018, "the elaboration of "},
    {31019, " in "},
    {31020, "OSTN "},
    {31021, "scenario "},
    {31022, "Appears in "},
    {31024, "Destination of a referent in "},
    {31041, "Scenario List"},
    {31042, "OSTN List"},
    {31044, "Process-Occurrence"},
    {31045, "Process Flow"},
    {31053, "Object"},
    {31054, "State"},
    {31055, "Fact"},
    {31056, "Referent"},
    {31057, "Junction"},
    {31058, "Object-Occurrence"},
    {31059, "State-Occurrence"},
    {31060, "Link"},
    {31062, "Process"},
});

constexpr bool ids_ascending() {
    for (std::size_t i = 1; i < kStrings.size(); ++i) {
        if (kStrings[i - 1].id >= kStrings[i].id) {
            return false;
        }
    }
    return true;
}
static_assert(ids_ascending(), "string-table ids must be ascending and unique");

} // namespace

const char* res_string_text(unsigned id) {
    const auto* it = std::lower_bound(kStrings.begin(), kStrings.end(), id,
                                      [](const Res_String& s, unsigned key) { return s.id < key; });
    if (it == kStrings.end() || it->id != id) {
        return nullptr;
    }
    return it->text;
}

std::span<const Res_String> res_string_table() {
    return kStrings;
}
