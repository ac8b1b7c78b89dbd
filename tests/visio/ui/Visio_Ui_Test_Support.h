#pragma once

#include <string>
#include <vector>

class TDialog;
class TListBox;

// Writes a stencil holding masters of these names (and nothing else) to path.
void write_stencil(const std::string& path, const std::vector<std::string>& master_names);
// The rows of a list box, in order.
std::vector<std::string> rows_of(const TListBox* list);
// Saves a picture of the dialog as screenshots/<name>.png.
void grab(TDialog& dialog, const std::string& name);
// The project's stencil.
std::string shipped_stencil();

// Puts a folder in the program folder's place (default map files, default stencil).
class Program_Folder {
public:
    explicit Program_Folder(const std::string& folder);
    ~Program_Folder();
    Program_Folder(const Program_Folder&) = delete;
    Program_Folder& operator=(const Program_Folder&) = delete;
};
