/*
 * Holds the one Fw_User that the conversion code talks to, with a silent stand-by until set_user
 * installs another.
 */
#include "bridge/Fw_User.h"

namespace fw {
namespace {

class Silent_User : public Fw_User {
public:
    int message_box(std::string_view, std::string_view, unsigned) override { return id_ok; }
    void beep() override {}
    int mouse_pointer() const override { return pointer_; }
    void set_mouse_pointer(int pointer) override { pointer_ = pointer; }
    ado::Status choose_from_list(std::string_view, std::string_view, std::span<const std::string>,
                                 std::string&) override {
        // Nobody can pick an item here, so the conversion ends and the chosen text stays
        // untouched.
        return end_program;
    }

private:
    int pointer_ = pointer_default;
};

Silent_User silent;
// Never null, since set_user turns null into the silent user; user() relies on this.
Fw_User* installed_user = &silent;

} // namespace

Fw_User& user() {
    return *installed_user;
}

void set_user(Fw_User* installed) {
    installed_user = installed != nullptr ? installed : &silent;
}

int message(std::string_view text, unsigned style) {
    return user().message_box(text, program_title, style);
}

} // namespace fw
