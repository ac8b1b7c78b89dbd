#pragma once

// What the user chose in a message box or a dialog, kept apart from Qx_Status: a choice is
// not a failure, and "cancel" is not a status of the record store. The numbers are the
// message-box and dialog results the platform layer answers (IDOK 1, IDCANCEL 2, IDRETRY 4,
// IDYES 6, IDNO 7).
// (clang-format 14 would glue the brace to the name of an enum with an attribute.)
// clang-format off
enum class [[nodiscard]] Qx_User_Choice : int {
    // clang-format on
    ok = 1, cancel = 2, retry = 4, yes = 6, no = 7,
};

// The choice a message box or dialog result stands for. Any other result (a box that could
// not be shown answers 0; abort and ignore are not asked by this program) counts as
// cancel, so nothing goes ahead that the user did not confirm.
constexpr Qx_User_Choice user_choice_of(int dialog_result) {
    switch (dialog_result) {
    case static_cast<int>(Qx_User_Choice::ok):
        return Qx_User_Choice::ok;
    case static_cast<int>(Qx_User_Choice::yes):
        return Qx_User_Choice::yes;
    case static_cast<int>(Qx_User_Choice::no):
        return Qx_User_Choice::no;
    case static_cast<int>(Qx_User_Choice::retry):
        return Qx_User_Choice::retry;
    default:
        return Qx_User_Choice::cancel;
    }
}
