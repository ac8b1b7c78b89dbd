#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

class QString;

class TDialog;
class TWindow;

// Open or save request with the Windows filter string ("Text (*.txt)|*.txt|All (*.*)|*.*",
// with '|' or NUL between the parts). The answer comes back in file_name and filter_index
// (1-based, as the filter lists them).
struct File_Dialog_Request {
    bool save = false;
    std::string title;
    std::string filter;
    int filter_index = 1;
    std::string initial_dir;
    std::string file_name;
    std::string default_ext;
    bool overwrite_prompt = true;
    bool must_exist = true;
};

// The folder browser: the dialog starts at folder (when it names one) and answers the chosen
// folder's path there; a cancelled request leaves folder as it was.
struct Folder_Request {
    std::string title;
    std::string folder;
};

// Colours are Windows colour values: 0x00BBGGRR.
using Win_Colour = std::uint32_t;
inline constexpr int kCustomColourCount = 16;

struct Colour_Request {
    Win_Colour colour = 0;
    std::array<Win_Colour, kCustomColourCount> custom{};
    bool prevent_full_open = false;
};

struct Font_Request {
    std::string face;
    int point_size = 10;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike_out = false;
    Win_Colour colour = 0;
};

// Everything that waits for the user goes through the installed driver: the program's is
// Qt's modal loops and system dialogs; tests install a script player.
class Ui_Driver {
public:
    virtual ~Ui_Driver() = default;
    virtual int run_modal(TDialog& dialog) = 0;
    virtual int message_box(TWindow* owner, const std::string& text, const std::string& caption,
                            unsigned style) = 0;
    virtual bool file_dialog(TWindow* owner, File_Dialog_Request& request) = 0;
    virtual bool folder_dialog(TWindow* owner, Folder_Request& request) = 0;
    virtual bool colour_dialog(TWindow* owner, Colour_Request& request) = 0;
    virtual bool font_dialog(TWindow* owner, Font_Request& request) = 0;
};

Ui_Driver& ui_driver();
// Installs a driver (not owned); null restores the Qt driver.
void set_ui_driver(Ui_Driver* driver);

// Paths are kept as the file system's own bytes (UTF-8 here), whatever the model's code page:
// the name the user picked or typed as those bytes, and those bytes as the name to show.
std::string file_name_bytes(const QString& name);
QString file_name_shown(std::string_view path);

// The Qt filter list of a Windows filter string: "Text (*.txt);;All (*)".
std::string qt_filter_of(const std::string& windows_filter);

// Win32-style entry points over the installed driver. A null or empty caption gives "Error".
int MessageBox(TWindow* owner, const char* text, const char* caption, unsigned style);
bool GetOpenFileName(TWindow* owner, File_Dialog_Request& request);
bool GetSaveFileName(TWindow* owner, File_Dialog_Request& request);
bool BrowseForFolder(TWindow* owner, Folder_Request& request);
bool ChooseColor(TWindow* owner, Colour_Request& request);
bool ChooseFont(TWindow* owner, Font_Request& request);
