// Input devices of the events the layer makes itself.
#include "user/input_p.h"

namespace user {
namespace {
// NOTE: Qt makes a default keyboard, owned by the application object, the first time it needs one
// (every key event it sends makes a shortcut-override event). At exit that device is deleted with
// the application object and removes itself from Qt's list of devices, so the list must outlive
// the application object: touching it before main makes it so.
[[maybe_unused]] const bool kDeviceListBeforeApplication = (QInputDevice::devices(), true);
}  // namespace

// NOTE: never deleted: they must outlive every event and the application object.
const QInputDevice* keyboardDevice() {
  static const QInputDevice* device =
      new QInputDevice(QStringLiteral("pelmora keyboard"), 1, QInputDevice::DeviceType::Keyboard);
  return device;
}

const QPointingDevice* mouseDevice() {
  static const QPointingDevice* device =
      new QPointingDevice(QStringLiteral("pelmora mouse"), 2, QInputDevice::DeviceType::Mouse,
                          QPointingDevice::PointerType::Generic, QInputDevice::Capability::Position, 1, 3);
  return device;
}

}  // namespace user
