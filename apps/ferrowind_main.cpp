#include "bridge/ui/Fw_Ui_User.h"
#include "bridge/ui/frmMain.h"
#include "platform/ui/Win_App.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication qt(argc, argv);
    fw::Fw_Ui_User user;
    fw::frmMain frame;
    // Every message box belongs to the frame, so it opens centred on it.
    user.set_owner(&frame);
    frame.start_up();
    return win_app::run_event_loop();
}
