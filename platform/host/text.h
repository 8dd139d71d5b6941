// Conversion between the programs' ANSI text (Windows-1252) and Qt's Unicode strings.
#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace host {

QString fromAnsi(std::string_view ansi);
// Characters Windows-1252 cannot hold become '?'.
std::string toAnsi(const QString& text);

}  // namespace host
