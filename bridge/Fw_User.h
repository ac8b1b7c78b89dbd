#pragma once

#include "platform/ado/Ado_Err.h"

#include <span>
#include <string>
#include <string_view>

// Everything of the bridge's conversion code that reaches the user: message boxes, the beep,
// the mouse pointer, the list chooser and the end of the program. The windows install the
// implementation on the window library (bridge/ui); tests install a recording one.
namespace fw {

// Message box styles and answers, with the window system's values.
inline constexpr unsigned mb_ok = 0x0;
inline constexpr unsigned mb_yes_no = 0x4;
inline constexpr unsigned mb_icon_critical = 0x10;
inline constexpr unsigned mb_icon_question = 0x20;
inline constexpr unsigned mb_icon_exclamation = 0x30;
inline constexpr unsigned mb_icon_information = 0x40;
inline constexpr int id_ok = 1;
inline constexpr int id_cancel = 2;
inline constexpr int id_yes = 6;
inline constexpr int id_no = 7;

// Mouse pointers the conversions set.
inline constexpr int pointer_default = 0;
inline constexpr int pointer_hourglass = 11;

// The program's title, on every message box that names no other.
inline constexpr std::string_view program_title = "Ferrowind";

// Where the conversion code would end the program it answers this status instead; every
// caller passes it up unchanged, and the application ends when it arrives there.
inline constexpr ado::Status end_program = -1;
// A plan the return trip refuses: the refusal was shown, nothing was changed, and the window
// that asked for the conversion stays open for another try.
inline constexpr ado::Status conversion_refused = -2;

class Fw_User {
public:
    virtual ~Fw_User() = default;
    // Answers id_ok, id_yes, id_no or id_cancel.
    virtual int message_box(std::string_view text, std::string_view title, unsigned style) = 0;
    virtual void beep() = 0;
    virtual int mouse_pointer() const = 0;
    virtual void set_mouse_pointer(int pointer) = 0;
    // The list chooser: shows the items under the headline and the request and puts the one
    // the user picks in `chosen`. Answers ado::ok, or end_program when the user abandons the
    // conversion; a chooser closed without a choice answers ado::ok and leaves `chosen` as it
    // was.
    [[nodiscard]] virtual ado::Status choose_from_list(std::string_view headline,
                                                       std::string_view request,
                                                       std::span<const std::string> items,
                                                       std::string& chosen) = 0;
};

// The installed user; without one, messages are dropped and every box answers id_ok.
Fw_User& user();
// Installs a user (not owned); null restores the silent one.
void set_user(Fw_User* installed);

// Shows a box with the program's title.
int message(std::string_view text, unsigned style = mb_ok);

// Puts the mouse pointer it found back on scope exit.
class Pointer_Guard {
public:
    Pointer_Guard() : kept_(user().mouse_pointer()) {}
    ~Pointer_Guard() { user().set_mouse_pointer(kept_); }
    Pointer_Guard(const Pointer_Guard&) = delete;
    Pointer_Guard& operator=(const Pointer_Guard&) = delete;

private:
    int kept_;
};

} // namespace fw
