// Conversion between the programs' ANSI text (Windows-1252) and Qt's Unicode strings.
// Private to the host module: its own sources and tests include this, and so do those named below.
// Also included by: platform, peers, tests/platform, tests/support/automation.
#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace host {

QString fromAnsi(std::string_view ansi);
// Characters Windows-1252 cannot hold become '?'.
std::string toAnsi(const QString& text);

// Case mapping of one Windows-1252 character: ASCII, the Latin-1 letters (not the multiplication
// and division signs) and the five letters of 0x80-0x9F that have a case partner.
char ansiUpper(char c);
char ansiLower(char c);

}  // namespace host
