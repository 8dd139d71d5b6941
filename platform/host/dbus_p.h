// Helpers for the layer's services on the session bus: bus-name elements made from the programs'
// texts, and the check that a caller runs as this user.
// Private to the host module: its own sources and tests include this, and so do those named below.
// Also included by: platform/ddeml.
#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QString>
#include <string_view>

namespace host {

// One element of a bus name from ANSI text: the text upper-cased (Windows-1252 letters), ASCII
// letters and digits kept, any other byte and a leading digit written _XX in upper-case
// hexadecimal. So texts that differ only in case give the same element, and different texts
// give different elements. Empty text gives an empty element.
QString busNameElement(std::string_view ansi);

// True when the sender of a method call runs under this process's user id; the program's own
// connection always passes. Each sender's id is asked of the bus once and kept, since unique
// names are never reused on a bus. A sender that has left the bus (a call sent without waiting
// for the reply) cannot be asked: it passes only when the bus admits no other user (its daemon
// runs as this user and its socket lies in a directory only this user may enter, as the default
// session bus's does in $XDG_RUNTIME_DIR).
bool callerIsSameUser(const QDBusMessage& call, const QDBusConnection& connection);

}  // namespace host
