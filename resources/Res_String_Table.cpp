/*
 * Maps numeric ids to the program's fixed texts: error messages, labels, file patterns, lines for
 * simulation models and pieces of SQL. The texts form one constant array of rows, so nothing here
 * is set up or changed at run time. The compiler runs ids_ascending through the static_assert and
 * thereby proves the order on which the binary search in res_string_text rests. That function
 * fetches a single text, while res_string_table hands out the whole array in the same order. The
 * ids have wide gaps, so a caller of res_string_text has to reckon with null.
 */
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
    {900, "Input file missing file header information."},
    {901, "Reached the end of the file unexpectedly."},
    {902, "Missing start-field identifier."},
    {903, "Input file had an unrecognized, non-empty line."},
    {904, "An item's name field was missing or of zero length."},
    {905, "An item's type field was invalid."},
    {906, "The length of a glossary entry exceeded the maximum allowed."},
    {907, "An End-Pool marker was missing."},
    {908, "And End field marker was missing."},
    {910, "Unable to create an element: out of disk space or memory."},
    {911, "A reference number was missing."},
    {912, "A required type-field was missing or of zero length."},
    {913, "A non-existent item was referenced."},
    {914, "The origin/destination of a link could not be located."},
    {915, "A reference number was missing or duplicated another reference number."},
    {916, "Too many origins or destinations defined for a link."},
    {917, "The version number of the input file is invalid."},
    {1003, "No item selected."},
    {1008, "The input line cannot be empty.  Choose Cancel, or type an entry for the input "
           "line."},
    {1009, "Unable to open the output file."},
    {1010, "Unable to open the input file."},
    {1013, "Abandon editing changes?"},
    {1014, "No items selected to be dumped."},
    {1017, "Do you want to save the changes you made to the file?"},
    {1019, "No printer available."},
    {1046, "Tellum / Kalvex"},
    {1048, "Brivon"},
    {1058, "Qx0 Win"},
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
    {1188, "Dravik"},
    {1189, "Skarn"},
    {1190, "A character of the text has no Windows-1252 form; it was read as '?'."},
    {1194, "A string for prepending or appending must be specified for renaming."},
    {1195, "There are still items with name conflicts.  \n\nAre you sure you want to close "
           "this dialog?"},
    {1197, "There are still items with id conflicts.  \n\nAre you sure you want to close this "
           "dialog?"},
    {1198, "The value entered is illegal. Please enter a number."},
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
    {3251, "The object or object-state owner for an OSTN could not be located."},
    {3252, "Unable to locate cardinality information for a junction."},
    {3253, "The process owner for a decomposition could not be located."},
    {3254, "The destination element for a referent could not be located."},
    {3255, "Unable to attach a referent: unable to locate the element attached to."},
    {3256, "The origin of a fan-out link must be a fan-out junction."},
    {3257, "The destination of a fan-in link must be a fan-in junction."},
    {3258, "The specified link would be illegal and could not be created."},
    {3259, "A diagram cannot decompose an element of its own or of a diagram below it."},
    {3423, "This diagram exceeds the maximum Windows virtual screen size.  You should either "
           "reduce the font size, reduce the zoom factor, or divide your diagram."},
    {3528, "SIM"},
    {3530, "WCL"},
    {3577, "Process Pool"},
    {3578, "Object Pool"},
    {3579, "Object State Pool"},
    {3580, "Fact Pool"},
    {3581, "Constraint Pool"},
    {3582, "Property Pool"},
    {3583, "Source Pool"},
    {3584, "Note Pool"},
    {3585, "Unknown Pool"},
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
    {4773, "Witness Cmd File (*.WCL);*.wcl;"},
    {4774, "An error occurred during the export.  The disk may be full, or one of "
           "the intended output files may be marked read-only."},
    {4775, ".MAP"},
    {4776, "To see the mappings from Kalvex diagram names to Witness file names, open the file:  "},
    {4777, "Simulation code generation was successful."},
    {4778, "No diagram was left with a file name, so no simulation file was written."},
    {4779, "The name map could not be written:  "},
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
    {6662, "Costing Error Messages"},
    {6683, "The abc cost analysis was a success.  No errors reported."},
    {6827, "Please enter a value higher than the largest ID used :"},
    {6851, ".HLP"},
    {6865, "Lxx"},
    {26010, "@Attachment Information"},
    {26031, "Integer"},
    {26032, "Real"},
    {26033, "String"},
    {26034, "Boolean"},
    {26054, "Line #:"},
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
    {26304, "Record #:"},
    {28004, "Building Object Lists"},
    {28010, "Initializing"},
    {28011, "Building Machine List"},
    {28012, "Building Header"},
    {28013, "Detailing"},
    {28014, "Detailing Entities"},
    {28015, "Detailing Machines"},
    {28017, "FILE:pmfile,Write;"},
    {28018, "TIMESERIES"},
    {28028, "*Batch min:"},
    {28029, "*Batch max:"},
    {28030, "CYCLE_DETAIL"},
    {28031, "Cycle Number:"},
    {28032, "*Finish Quantity:"},
    {28033, "*Description: Cycle Number "},
    {28035, "*Part type:Same;"},
    {28036, "*Production Qty:"},
    {28037, "*Assembly Qty:"},
    {28045, "Red"},
    {28046, "Green"},
    {28047, "Yellow"},
    {28048, "Value-Adding Cost"},
    {28049, "Non Value-Adding Cost"},
    {28050, "Entity Output Per Unit Time"},
    {28051, "Process Time"},
    {28052, "Percent Yield"},
    {28053, "Percent Scrap"},
    {28054, "Location Utilization"},
    {28055, "Percent Idle"},
    {28056, "Percent Setup"},
    {28057, "Percent Breakdown"},
    {28058, "METRICS.DAT"},
    {28060, "Detailing"},
    {28061, "Displaying"},
    {28102, "FUNCTION: fn_pyld:Real,1,ent:Name;"},
    {28111, "FUNCTION:  fn_pscrp:Real,1,ent:Name;"},
    {28121, "Fact Pool"},
    {28703, "Out of memory."},
    {28704, "This process does not have a queue or location assigned."},
    {28705, "This process has more than one queue/location assigned."},
    {28706, "This process does not have an entity assigned."},
    {28707, "No entities are present in the diagram being simulated."},
    {28708, "The diagram being simulated has no active entities."},
    {28709, "The arrival point for an active-arrival entity is not a left-most point."},
    {28710, "The arrival point for a passive-arrival entity is not an AND junction."},
    {28711, "The alias for this element conflicts with another object's alias."},
    {28712, "This queue is associated with a right-most point in the diagram."},
    {28713, "This queue precedes a fan-in AND junction."},
    {28714, "This queue has a 'next' or 'previous' that is also a queue."},
    {28715, "A resource rule for this process was empty."},
    {28716, "A resource rule for this process referenced a non-existent resource."},
    {28717, "A resource rule for this process uses more resources than the max available."},
    {28718, "A resource rule for this process is missing an 'AND' or 'OR'."},
    {28719, "The arrival point specified for this entity does not appear in this diagram."},
    {28720, "This non-Goto referent should be 'Attached' rather than linked."},
    {28721, "This referent should goto the queue servicing/preceding its current destination."},
    {28722, "The destination of this referent is a middle element in a multi-cycle machine."},
    {28723, "The destination of this referent is a fan-in junction."},
    {28724,
     "The origins/destinations of this junction changed after simulation logic was assigned."},
    {28725, "Entity Condition:  One or more of this junction's destinations are never selected."},
    {28729, "Process Defaults"},
    {28730, "End Process Defaults"},
    {28731, "Default Loc/Queue"},
    {28732, "Default Resource"},
    {28733, "Default Entity"},
    {28734, "Default Process Time"},
    {28802, "!defining entities:"},
    {28803, "!defining machines (Kalvex junctions and processes using default mapping):"},
    {28804, "!defining dedicated machines (Kalvex processes associated with locations):"},
    {28805, "!defining labor:"},
    {28806, "!defining queues:"},
    {28807, "!defining variables/attributes/functions:"},
    {28808, "!defining attributes:"},
    {28809, "!defining functions/files:"},
    {28810, "!defining graphs:"},
    {28811, " Beginning Define Block "},
    {28812, "!displaying machines and/or queues:"},
    {28813, "!displaying entities:"},
    {28814, "!displaying status color codes"},
    {28819, "!displaying graphs:"},
    {28820, "!displaying timeseries:"},
    {28821, " Beginning Display Block "},
    {28822, "!detailing entities:"},
    {28823, "!detailing machines:"},
    {28824, "!detailing dedicated machines:"},
    {28825, "!detailing labor:"},
    {28826, "!detailing queues:"},
    {28831, "!detailing metrics file:"},
    {28832, " Beginning Detail Block "},
    {28852, "!identifies the predecessor for each machine occurrence."},
    {28853, "!used in determining the output rule for XOR junctions."},
    {28854, "!used as a loop counter in user-defined FOR loops."},
    {28855, "!used in calculating cost-related performance metrics."},
    {28856, "!used in calculating time-related performance metrics."},
    {28858, "!used as random number holder throughout the model."},
    {28859, "!used as function return value holder throughout the model."},
    {28860, "!initializing variables:"},
    {28861, "!!!!!!!!!!!!!!!!!!!!!!!!!"},
    {28862, " Begin Initialise Block "},
    {28863, "!used in calculating performance metrics for a dedicated machine."},
    {28868, "!dummy machine, not displayed or represented in the Kalvex model."},
    {28869, "!used by poisson machines (location objects with multiple uses in this model)."},
    {28870, "!used by machines to determine cycle time."},
    {28871, "!calculates the cycle time of the above machine."},
    {28872, "!determines the predecessor for parts in a poisson machine."},
    {28873, "!initialize attributes."},
    {28877, "!the probability for this case is zero."},
    {28878, "!defines the attributes associated with entities."},
    {28880, "!User defined Match rule follows."},
    {28881, "!String type is illegal in Witness 6.1"},
    {28882, "!defining attributes representing user-defined properties:"},
    {29002, "INSERT INTO Kalvex_Element (Qx_Component_Hexaity, Kalvex_Element_Date_Created, "
            "Kalvex_Element_Last_Modified, Kalvex_Element_Type, Element_Creator, Element_Label, "
            "Element_Name, Element_ID, Project_Name, Project_Version) VALUES ('"},
    {29003, "INSERT INTO Kalvex_Element (Qx_Component_Hexaity, Kalvex_Element_Date_Created, "
            "Kalvex_Element_Last_Modified, Kalvex_Element_Type, Element_Name, Element_ID, "
            "Project_Name, Project_Version) VALUES ('"},
    {29004,
     "INSERT INTO Junction (Junction_Fan_Type, Junc_Plug_Decomp, Junc_Logic_Type, Junc_Synch_Type, "
     "Qx_Component_Hexaity, Project_Name, Project_Version, Scen_DgmQx_Component_Hexaity, "
     "Scen_DgmProject_Name, Scen_DgmProject_Version) VALUES ('"},
    {29005, "INSERT INTO Referent (Qx_Component_Hexaity, Project_Name, Project_Version, Ref_Type) "
            "VALUES ('"},
    {29006, "INSERT INTO Link (Link_Type, is_Qx_Comp_Hex, is_Project_Name, is_Project_Version, "
            "src_for_Qx_Comp_Hex, src_for_Project_Name, src_for_Project_Version, "
            "dest_for_Qx_Comp_Hex, dest_for_Project_Name, dest_for_Project_Version) VALUES ('"},
    {29007, "INSERT INTO Referenced_Kalvex_Element (ref_by_Qx_Comp_Hex, ref_by_Project_Name, "
            "ref_by_Project_Version, ref_to_Qx_Comp_Hex, ref_to_Project_Name, "
            "ref_to_Project_Version) VALUES ('"},
    {29008, "INSERT INTO Attachable_Referent (referent_Qx_Component_Hexaity, "
            "referent_Project_Name, referent_Project_Version) VALUES ('"},
    {29009, "INSERT INTO Ref_atch_to_Process_Use (Attch_RefQx_Comp_Hex, Attch_RefProject_Name, "
            "Attch_RefProject_Version, Proc_UseQx_Comp_Hex, Proc_UseProject_Name, "
            "Proc_UseProject_Version) VALUES ('"},
    {29010, "INSERT INTO Ref_atch_to_Link (Attch_RefQx_Component_Hexaity, Attch_RefProject_Name, "
            "Attch_RefProject_Version, Link_Qx_Component_Hexaity, Link_Project_Name, "
            "Link_Project_Version) VALUES ('"},
    {29011, "INSERT INTO Ref_atch_to_Junction (Attch_RefQx_Component_Hexaity, "
            "Attch_RefProject_Name, Attch_RefProject_Version, JunctionQx_Component_Hexaity, "
            "JunctionProject_Name, JunctionProject_Version) VALUES ('"},
    {29013,
     "INSERT INTO Object_Pool_Item( Simulation_Object_Type, IDEF3_Object_Role, Obj_Desc_Type, "
     "Object_Alias, Qx_Component_Hexaity, Project_Name, Project_Version) VALUES ('"},
    {29015, "INSERT INTO Object_Use( Obj_Pool_Item_Hex, Obj_Pool_Item_Project_Name, "
            "Obj_Pool_Item_Project_Version, Elem_Use_Hex, Elem_Use_Project_Name, "
            "Elem_Use_Project_Version, Hex, Project_Name, Project_Version) VALUES ('"},
    {29018, "INSERT INTO Property( Property_Description, Property_Type, Property_Value, "
            "Qx_Component_Hexaity, Project_Name, Project_Version) VALUES ("},
    {29019,
     "INSERT INTO Property_of_Element( Dtype_Datatype_Name, Dtype_Project_Name, "
     "Dtype_Project_Version, Prop_Value, Prop_Qx_Component_Hexaity, Prop_Project_Name, "
     "Prop_Project_Version, EL_Hex, EL_Project_Name, EL_Project_Version, Prop_Use_Name) VALUES ("},
    {29020, "INSERT INTO Element_Elaboration( is_an_Qx_Component_Hexaity, is_an_Project_Name, "
            "is_an_Project_Version, has_Qx_Component_Hexaity, has_Project_Name, "
            "has_Project_Version) VALUES ('"},
    {29021, "INSERT INTO Statement( Fact_Constraint, Qx_Component_Hexaity, Project_Name, "
            "Project_Version) VALUES ("},
    {29022, "INSERT INTO Statement_used_in_Elab ( Elem_Elab_Qx_Comp_Hex, Elem_Elab_Project_Name, "
            "Elem_Elab_Project_Version, Stmt_Qx_Comp_Hex, Stmt_Project_Name, Stmt_Project_Version "
            ") VALUES ('"},
    {29023, "INSERT INTO Data_Type( Datatype_Name ) VALUES ('"},
    {29024,
     "INSERT INTO Data_Type_used_in_Proj( Datatype_Name, Project_Name, Project_Version) VALUES ('"},
    {29025, "INSERT INTO Project ( Project_Creator, Project_Description, Project_Name, "
            "Project_UsedAt, Default_Witness_Version, Project_Date_Created, Project_Last_Modified, "
            "Qx_Format, Project_Version) values ("},
    {29026, "INSERT INTO Scenario_Diagram (Scen_ID, Scen_Name, Decomp_Type, Review_Status, "
            "Revision_Number, own_Qx_Comp_Hex, own_Proj_Name, own_Proj_Ver, Qx_Comp_Hex, "
            "Proj_Name, Proj_Ver, Context, Purpose, Viewpoint) VALUES ('"},
    {29027,
     "INSERT INTO Child_PFD (Decomp_No_, is_a_Qx_Component_Hexaity, is_a_Project_Name, "
     "is_a_Project_Version, has_Qx_Component_Hexaity, has_Project_Name, has_Project_Version, "
     "parent_Qx_Component_Hexaity, parent_Project_Name, parent_Project_Version) VALUES ('"},
    {29028, "INSERT INTO "
            "Process_Use(Proc_Use_Plug_Decomp_P,is_Qx_Component_Hex,is_Project_Name,is_Project_Ver,"
            "has_Qx_Component_Hex,has_Project_Name,has_Project_Ver,inc_Qx_Component_Hex,inc_"
            "Project_Name,inc_Project_Ver)VALUES('"},
    {29029, "INSERT INTO Process( IDEF0_Reference, Qx_Component_Hexaity, Project_Name, "
            "Project_Version ) VALUES ("},
    {29030, "INSERT INTO Ref_atch_to_Transition_Arc (Attch_RefQx_Component_Hexaity, "
            "Attch_RefProject_Name, Attch_RefProject_Version, Trans_ArcQx_Component_Hexaity, "
            "Trans_ArcProject_Name, Trans_ArcProject_Version) VALUES ('"},
    {29031,
     "INSERT INTO OSTN_Child_Diagram(OS_Decomp_No_, OSTN_DgmQx_Comp_Hex, OSTN_DgmProject_Name, "
     "OSTN_DgmProject_Ver, OS_UseQx_Comp_Hex, OS_UseProject_Name,OS_UseProject_Ver, "
     "has_Qx_Comp_Hex,has_Project_Name,has_Project_Ver)VALUES('"},
    {29036, "INSERT INTO Object_used_in_Elab (Elem_Elab_Qx_Component_Hexaity, "
            "Elem_Elab_Project_Name, Elem_Elab_Project_Version, Obj_P_ItemQx_Component_Hexaity, "
            "Obj_P_ItemProject_Name, Obj_P_ItemProject_Version ) VALUES ('"},
    {29037, "INSERT INTO Object_State ( Hex, Project_Name, Project_Version ) VALUES ('"},
    {29038, "INSERT INTO Note_ (Qx_Component_Hexaity, Project_Name, Project_Version ) VALUES ('"},
    {29039, "INSERT INTO Source (Qx_Component_Hexaity, Project_Name, Project_Version ) VALUES ('"},
    {29040,
     "INSERT INTO OSTN_Diagram (Review_Status, Revision_Number, own_Qx_Comp_Hex, own_Proj_Name, "
     "own_Proj_Ver, Qx_Comp_Hex, Proj_Name, Proj_Ver, Context, Purpose, Viewpoint ) VALUES ('"},
    {29041, "INSERT INTO Object_State_Use "
            "(Qx_Component_Hexaity,Project_Name,Project_Version,Obj_StateQx_Component_Hexaity,Obj_"
            "StateProject_Name,Obj_StateProject_Version,OSTN_DgmQx_Component_Hexaity,OSTN_"
            "DgmProject_Name,OSTN_DgmProject_Version ) VALUES ('"},
    {29042, "INSERT INTO Description (Text_Desc, Qx_Component_Hexaity, Project_Name, "
            "Project_Version ) VALUES ('"},
    {29043,
     "INSERT INTO Element_Note (for_Qx_Component_Hexaity, for_Project_Name, for_Project_Version, "
     "has_Qx_Component_Hexaity, has_Project_Name, has_Project_Version ) VALUES ('"},
    {29044, "INSERT INTO Element_Source (Qx_Component_Hexaity, Project_Name, Project_Version, "
            "src_Qx_Component_Hexaity, src_Project_Name, src_Project_Version ) VALUES ('"},
    {29045, "INSERT INTO Unknown (Qx_Component_Hexaity, Project_Name, Project_Version ) VALUES ('"},
    {29046,
     "INSERT INTO OS_Constraint (OS_Constraint_Type, OS_Qx_Component_Hexaity, OS_Project_Name, "
     "OS_Project_Version, Qx_Component_Hexaity, Project_Name, Project_Version ) VALUES ('"},
    {29048,
     "INSERT INTO Transition_Arc ( Qx_Component_Hexaity, Project_Name, Project_Version) VALUES ('"},
    {29049, "INSERT INTO Ref_In_Scenario( Ref_Qx_Component_Hexaity, Ref_Project_Name, "
            "Ref_Project_Version, PFD_Qx_Component_Hexaity, PFD_Project_Name, PFD_Project_Version) "
            "VALUES ('"},
    {29050,
     "INSERT INTO Ref_In_OSTN( Ref_Qx_Component_Hexaity, Ref_Project_Name, Ref_Project_Version, "
     "OSTN_Qx_Component_Hexaity, OSTN_Project_Name, OSTN_Project_Version) VALUES ('"},
    {29060, "INSERT INTO Pool_Level_Process_Object( Obj_Pool_Qx_Component_Hexaity, "
            "Obj_Pool_Project_Name, Obj_Pool_Project_Version, Process_Qx_Component_Hexaity, "
            "Process_Project_Name, Process_Project_Version) VALUES ('"},
    {29067,
     "INSERT INTO Fact( Fact, Qx_Component_Hexaity, Project_Name, Project_Version) VALUES ("},
    {29068, "INSERT INTO Fact_used_in_Elab ( Elem_Elab_Qx_Comp_Hex, Elem_Elab_Project_Name, "
            "Elem_Elab_Project_Version, Fact_Qx_Comp_Hex, Fact_Project_Name, Fact_Project_Version "
            ") VALUES ('"},
    {29069, "INSERT INTO \"Constraint\"( \"Constraint\", Qx_Component_Hexaity, Project_Name, "
            "Project_Version) VALUES ("},
    {29070, "INSERT INTO Constraint_used_in_Elab ( Elem_Elab_Qx_Comp_Hex, Elem_Elab_Project_Name, "
            "Elem_Elab_Project_Version, Constraint_Qx_Comp_Hex, Constraint_Project_Name, "
            "Constraint_Project_Version ) VALUES ('"},
    {29082, "UPDATE Process_Use SET Precedence_Sequence = "},
    {29083, " WHERE is_Qx_Component_Hex = '"},
    {29084, "' AND is_Project_Name = '"},
    {29085, "' AND is_Project_Ver = "},
    {30002, "SELECT * FROM Data_Type_Used_In_Proj WHERE Datatype_Name='"},
    {30003, "SELECT * FROM Data_Type WHERE Datatype_Name = '"},
    {30924, "Do you want to overwrite the existing Sim Info for one or more objects with the "
            "pasted Sim Info?"},
    {30925, "Simulation Info Conflict"},
    {31015, "Sim-Model"},
    {31016, "a decomposition of "},
    {31017, "Expanding and Checking Diagram"},
    {31018, "the elaboration of "},
    {31019, " in "},
    {31020, "OSTN "},
    {31021, "scenario "},
    {31022, "Appears in "},
    {31024, "Destination of a referent in "},
    {31028, "Processes Analyzed:"},
    {31029, "Costing..."},
    {31030, "Costing Elements..."},
    {31031, "Routing..."},
    {31032, "Computing Path Costs..."},
    {31033, "Analysis #"},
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

// Compares each row with the one before it. Less-than carries over from pair to pair, so looking
// at neighbours is enough: 245 < 303 and 303 < 824 together give 245 < 824. A table of n rows
// needs n - 1 comparisons instead of one for each possible pair. The function and the table both
// have to be constexpr, because a static_assert accepts nothing but a constant expression; reading
// a plain run-time array here would not compile.
constexpr bool ids_ascending() {
    // Starts at 1 because the body looks back one row; the first round compares row 0 (245) with
    // row 1 (303). From 0, the unsigned i - 1 would wrap round to a huge index, and the compiler
    // would refuse the read outside the array while evaluating the check. The upper limit comes
    // from the array, whose length to_array deduces from the rows, so a new row is covered without
    // a count to keep up to date. With a single row the loop doesn't run and the table counts as
    // ordered.
    for (std::size_t i = 1; i < kStrings.size(); ++i) {
        // The comparison is >= and not >, so that equal ids fail as well as falling ones; of two
        // rows with the same id the search could only ever return the first. Take a new text 833.
        // Between 832 and 834 it passes, since neither 832 >= 833 nor 833 >= 834 holds. One line
        // too low, the pair 834 and 833 meets the condition and the check fails. Gaps don't
        // matter: 245 followed by 303 is as good as 824 followed by 825.
        if (kStrings[i - 1].id >= kStrings[i].id) {
            // One bad pair settles the answer. The result says only that the order is broken and
            // not where, so after a failed build the place to look is around the rows added or
            // renumbered last.
            return false;
        }
    }
    // Reached when each id is greater than the one before it. The texts themselves are not
    // examined, so equal texts under different ids pass: "Out of memory." stands under both 836
    // and 28703, and "Process Time" under 5505 and 28051. A change to such a wording reaches only
    // the row that is edited.
    return true;
}
// Stops the build when the order is broken and costs nothing at run time. Without it a misplaced
// row would compile and simply not be found: with 833 added behind 31062, the search for 833 would
// turn left at the larger ids in the middle, end at the row 834 and report null, although the text
// is there. The assertion has to stand after both the table and the function, since a constexpr
// function can be evaluated only once its body has been seen.
static_assert(ids_ascending(), "string-table ids must be ascending and unique");

} // namespace

// Gives the text exactly as stored, with its access-key marks, tabs, line breaks and outer spaces:
// 1082 contains & and a tab, 1195 two line breaks, and 26060 a space at either end. Long texts are
// written as several literals that the compiler joins without adding anything, so the space at a
// break must be inside the quotes; in 848 the piece ending in "text " would otherwise run into
// "file.". A caller must test the result before making a std::string of it, which is undefined for
// null.
const char* res_string_text(unsigned id) {
    // Finds the first row whose id is not below the wanted one by halving the range, about nine
    // comparisons for this table. The comparison function takes the row first and the plain id
    // second, the order in which lower_bound passes them, so no Res_String has to be made up just
    // to hold the key. For 834 the search stops on that very row. For 833, which has no row, it
    // stops on 834 too, so the position alone does not say that the id was found.
    const auto* it = std::lower_bound(kStrings.begin(), kStrings.end(), id,
                                      [](const Res_String& s, unsigned key) { return s.id < key; });
    // Both tests are needed, in this order. An id above the last one, 31062, gives end(), which
    // has no row behind it and must not be read, so that case is settled first. Otherwise the row
    // found may belong to the next higher id: 833 arrives at 834, and an id below 245 at the very
    // first row. A negative number passed by a caller turns into a huge unsigned one, so -1
    // becomes 4294967295 with a 32-bit unsigned and ends in the first case.
    if (it == kStrings.end() || it->id != id) {
        // Null means that the table has no such id, which keeps it apart from a row whose text is
        // merely short. Ids inside a block can be missing as well: 846, 847 and 909 lead here
        // although their neighbours exist, so counting upwards from a known id needs this test at
        // each step.
        return nullptr;
    }
    // Points at constant data that lasts as long as the program, so the caller may keep the
    // pointer but must not free it or write through it. Some texts are pieces to be joined with
    // values, and their last characters count. Read in order, 29082 to 29085 make one UPDATE
    // statement with room for a value after each piece: 29083 and 29084 end in an opening quote,
    // which the start of the next piece closes, while 29082 and 29085 end in an equals sign and a
    // space for an unquoted value.
    return it->text;
}

// Lets a caller go through the rows without knowing the ids, in ascending order as the
// static_assert guarantees. It suits listing or checking the table; for a single text,
// res_string_text is quicker than a walk through the rows. Searching the other way, from a text to
// its id, has no unique answer, because texts repeat: "Detailing" belongs to 28013 and 28060. Some
// rows have an inner structure that shows up in such a listing, as 1184 does, where descriptions
// and patterns take turns and each ends in a semicolon.
std::span<const Res_String> res_string_table() {
    // The array converts to a span by itself, which carries a pointer and the number of rows, so
    // no end marker is needed in the table and no row is copied. The array has static storage, so
    // the span stays good after the return; one made from a local array would not. Its elements
    // are const, which keeps callers from changing a text that others read.
    return kStrings;
}
