// Start-up work done beside the main thread.
#pragma once

namespace host {

// Starts reading the font configuration on a worker thread. Reading it (fontconfig parsing the
// system's configuration files) costs a start-up about ten milliseconds, which the program spends
// making its application object and first windows meanwhile. Programs call it first, before the
// application object is made; it does nothing when called again.
void startPreloading();

// Called by ensureApplication once the application object is made: when preloading was started,
// Qt's image-format plugins are opened on a second worker. The first icon Qt loads itself (a menu
// bar's) opens each of them to ask whether it reads PNG.
void preloadWithApplication();

// Waits until the font configuration started by startPreloading has been read. Whatever may be the
// first to use fonts (a window's chrome and creation, a device context, a box, the face mapping)
// calls it first, so that fontconfig is not read a second time beside the worker. Returns at once
// when no reading was started or it is done.
void waitForFonts();

// Waits for the workers to end; shutdownApplication calls it before the application object goes.
void stopPreloading();

}  // namespace host
