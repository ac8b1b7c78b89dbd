#pragma once

class QWidget;

// Raises a top-level window and gives it the keyboard focus, as a running program does when
// another start hands over to it. On X11 the focus request is stamped with the server's
// current time: the program may not have seen input for a while, and a request stamped with
// its last input's time loses to any focus change made since by another program.
void bring_to_foreground(QWidget& window);
