#pragma once

// Installs the IDEF3 neutral text managers in the shell's hooks, so that the main frame's
// Export and Import commands and the conversion of foreign files on Open reach them. The
// program calls this once at start, before the frame is made; calling it again changes
// nothing.
void install_text_manager_hooks();
