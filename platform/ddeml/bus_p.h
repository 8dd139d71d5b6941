// The fixed names of DDE on the session bus, shared by the client and the server side.
// Private to the ddeml module: its own sources and tests include this; nothing else does.
#pragma once

#include <QString>

namespace ddeml {

inline const QString kObjectPath = QStringLiteral("/org/pelmora/Dde");
inline const QString kInterface = QStringLiteral("org.pelmora.Dde");
inline const QString kNotProcessed = QStringLiteral("org.pelmora.Dde.NotProcessed");

}  // namespace ddeml
