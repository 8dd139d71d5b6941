// Input devices of the events the layer makes itself, and its mouse events.
#include <QApplication>
#include <QMouseEvent>

#include "user/focus.h"
#include "user/handles_p.h"
#include "user/input_p.h"
#include "user/message_p.h"
#include "user/window_p.h"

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

void sendMouseEvent(HWND window, POINT client, QEvent::Type type, Qt::MouseButton button,
                    Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers) {
  Window* w = windowOf(window);
  if (!w) return;
  QPoint global = w->mapToGlobal(w->clientOrigin() + QPoint(client.x, client.y));
  setCursorPosition(global);
  QWidget* target = nullptr;
  if (Window* c = windowOf(GetCapture())) {
    target = c;
  } else {
    QPoint local = w->clientOrigin() + QPoint(client.x, client.y);
    target = w->childAt(local);
    if (!target) target = w;
  }
  QPointF local = target->mapFromGlobal(QPointF(global));
  QMouseEvent e(type, local, local, QPointF(global), button, buttons, modifiers, mouseDevice());
  QApplication::sendEvent(target, &e);
}

void synthesizeDoubleClick(HWND window, POINT client, Qt::MouseButton button,
                           Qt::KeyboardModifiers modifiers) {
  sendMouseEvent(window, client, QEvent::MouseButtonPress, button, button, modifiers);
  sendMouseEvent(window, client, QEvent::MouseButtonRelease, button, Qt::NoButton, modifiers);
  sendMouseEvent(window, client, QEvent::MouseButtonDblClick, button, button, modifiers);
  sendMouseEvent(window, client, QEvent::MouseButtonRelease, button, Qt::NoButton, modifiers);
}
}  // namespace user
