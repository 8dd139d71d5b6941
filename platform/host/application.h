// The one Qt application object of a program on the layer.
#pragma once

namespace host {

// Makes the QApplication when there is none yet (tests, libraries used before main made it).
// Programs call it first in main with their arguments.
void ensureApplication(int argc = 0, char** argv = nullptr);
// Destroys the application made by ensureApplication; programs call it last in main.
void shutdownApplication();

}  // namespace host
