#pragma once

#include <string>

class Qx3_Project;
class TWindow;
class UI3_User_Options;

// What a command of the main frame works on: the open project, the user's option set and the
// window its dialogs and boxes belong to, and the project's file ("" before its first save).
// The frame makes one only while a project is open.
struct Frame_Command_Context {
    Qx3_Project& project;
    UI3_User_Options& options;
    TWindow& parent;
    std::string project_file;
};
