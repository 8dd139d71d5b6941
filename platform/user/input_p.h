// Input devices for the key and mouse events the layer makes itself (automation, forwarding keys
// to controls). Qt would otherwise invent a device owned by the application object, whose
// destruction at exit outlives Qt's list of devices.
// Private to the user module: its own sources and tests include this; nothing else does.
#pragma once

#include <QInputDevice>
#include <QPointingDevice>

namespace user {

const QInputDevice* keyboardDevice();
const QPointingDevice* mouseDevice();

}  // namespace user
