#pragma once

#include "resources/Res_Dialog_Template.h"
#include "resources/Res_Menu.h"

// Ferrowind's forms: templates laid out by position (twips), and the frame's menu. Each
// control carries the name its form's code knows it by (in the id's name) and an id of ours.
namespace fw_form {

// Forms.
inline constexpr int idef3_to_project = 31000; // frmIDEF3ToProject
inline constexpr int project_to_idef3 = 31100; // frmProjectToIDEF3
inline constexpr int options = 31200;          // frmOptions
inline constexpr int splash = 31300;           // frmSplash
inline constexpr int about = 31400;            // frmAbout
inline constexpr int chooser = 31500;          // multi
inline constexpr int db_file_append = 31600;   // frmDbFileAppend
inline constexpr int db_merge = 31700;         // frmDBMerge

// frmIDEF3ToProject
namespace to_project {
inline constexpr int cmdOk = 1;
inline constexpr int CmdCancel = 2;
inline constexpr int Label1 = 31001;
inline constexpr int txtKalvexFilename = 31002;
inline constexpr int cmdBrowseText = 31003;
inline constexpr int SSTabGenerateOpt = 31004;
inline constexpr int Label3 = 31005;
inline constexpr int txtDatabase = 31006;
inline constexpr int BrowsedbBt = 31007;
inline constexpr int Label5 = 31008;
inline constexpr int txtDatabase_mpx = 31009;
inline constexpr int BrowsedbBt_mpx = 31010;
inline constexpr int Label6 = 31011;
inline constexpr int txtMPX = 31012;
inline constexpr int cmdBrowseMPX = 31013;
inline constexpr int CkLaunchMsprojApp = 31014;
inline constexpr int cmdHelp2 = 31015;
// Pages of SSTabGenerateOpt.
inline constexpr int page_mdb = 0;
inline constexpr int page_mpx = 1;
} // namespace to_project

// frmProjectToIDEF3
namespace to_model {
inline constexpr int cmdOk = 1;
inline constexpr int CmdCancel = 2;
inline constexpr int SSTabInput = 31101;
inline constexpr int Label2 = 31102;
inline constexpr int txtDatabase = 31103;
inline constexpr int cmdBrowseDatabase = 31104;
inline constexpr int Label3 = 31105;
inline constexpr int comboProject = 31106;
inline constexpr int Label4 = 31107;
inline constexpr int txtMPX = 31108;
inline constexpr int cmdBrowseMPX = 31109;
inline constexpr int Label5 = 31110;
inline constexpr int txtInterimDB = 31111;
inline constexpr int cmdInterimDB = 31112;
inline constexpr int Label1 = 31113;
inline constexpr int txtKalvexFilename = 31114;
inline constexpr int cmdBrowseText = 31115;
inline constexpr int optLaunchKalvex = 31116;
inline constexpr int cmdHelp3 = 31117;
// Pages of SSTabInput.
inline constexpr int page_mdb = 0;
inline constexpr int page_mpx = 1;
} // namespace to_model

// frmOptions
namespace options_form {
inline constexpr int cmdOK = 1;
inline constexpr int cmdCancel = 2;
inline constexpr int listPaths = 31201;
inline constexpr int cmdHelp4 = 31202;
inline constexpr int lblKalvexPath = 31203;
inline constexpr int txtKalvexPath = 31204;
inline constexpr int cmdBrowseKalvexPath = 31205;
inline constexpr int lblMSProjectPath = 31206;
inline constexpr int txtMSProjectPath = 31207;
inline constexpr int cmdBrowseProjectPath = 31208;
} // namespace options_form

// frmSplash and frmAbout
namespace info {
inline constexpr int cmdOk = 1;
inline constexpr int Image1 = 31301;
inline constexpr int lblTitle = 31302;
inline constexpr int lblLine = 31303;
inline constexpr int cmdTech = 31401;
} // namespace info

// multi
namespace choice {
inline constexpr int Command1 = 1;
inline constexpr int Command2 = 2;
inline constexpr int Label1 = 31501;
inline constexpr int Label2 = 31502;
inline constexpr int List1 = 31503;
inline constexpr int Line1 = 31504;
} // namespace choice

// frmDbFileAppend
namespace append {
inline constexpr int Label1 = 31601;
inline constexpr int CmdAppend = 31602;
inline constexpr int CmdOverwrite = 31603;
} // namespace append

// frmDBMerge
namespace merge {
inline constexpr int CmdOK = 1;
inline constexpr int CmdCancel = 2;
inline constexpr int fraOptions = 31701;
inline constexpr int OptMerge = 31702;
inline constexpr int OptOverwrite = 31703;
inline constexpr int LabSelProj = 31704;
inline constexpr int comboInterimProject = 31705;
inline constexpr int cmdHelp6 = 31706;
} // namespace merge

// The frame's menu commands.
namespace menu {
inline constexpr unsigned mnuIDEF3ToProject = 32001;
inline constexpr unsigned mnuProjectToIDEF3 = 32002;
inline constexpr unsigned mnuExit = 32003;
inline constexpr unsigned mnuPath = 32004;
inline constexpr unsigned mnuContents = 32005;
inline constexpr unsigned mnuIndex = 32006;
inline constexpr unsigned mnuAboutVorn = 32007;
inline constexpr unsigned mnuAboutFerrowind = 32008;
} // namespace menu

} // namespace fw_form

// The template of a form; null for an id that is none of Ferrowind's.
const Res_Dialog* find_fw_form(int id);

// The frame's menu bar.
const Res_Menu& fw_main_menu();
