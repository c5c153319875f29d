// Ending the program by a signal as by its last window: the event loop quits and the process ends
// through main's return, so that what a normal end cleans up (the private temporary folder, the
// single-instance lock) is cleaned up then too. Nothing else happens inside the handler.
#pragma once

namespace QuitOnSignal {

// SIGTERM, SIGINT and SIGHUP quit the application's event loop; call once the application exists.
// Documents with unsaved changes are not asked about: their recovery files stay for the next start.
void Install();

}
