// Host registration of the registration database's file types: one MIME type and one desktop
// entry per file type, named pelmora-type-<type>, written only when their text changes.
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "host/text_p.h"
#include "shell/associations_p.h"
#include "shell/hostdesktop_p.h"
#include "shell/hostenv_p.h"
#include "shell/hosttypes_p.h"
#include "shell/log_p.h"
#include "shell/shell.h"

namespace shell {
namespace {

constexpr char kPrefix[] = "pelmora-type-";

// Signatures of the formats the layer's programs write, which the host cannot learn from the
// registration database: the first bytes of every file of that type.
struct Signature {
  const char* type;
  const char* magic;
};
constexpr Signature kSignatures[] = {{"pelmorafile", "PLMD"}};

struct FileType {
  std::string type;         // REG.DAT file type, e.g. pelmorafile
  std::string description;  // its value, e.g. Pelmora File
  std::string command;      // shell\open\command
  std::vector<std::string> extensions;
};

std::string value(const std::string& key) {
  LONG size = 0;
  if (RegQueryValue(HKEY_CLASSES_ROOT, key.c_str(), nullptr, &size) != ERROR_SUCCESS || size <= 1) return {};
  std::string text(static_cast<std::size_t>(size), '\0');
  if (RegQueryValue(HKEY_CLASSES_ROOT, key.c_str(), text.data(), &size) != ERROR_SUCCESS) return {};
  text.resize(std::strlen(text.c_str()));
  return text;
}

std::string utf8(const std::string& ansi) { return host::fromAnsi(ansi).toStdString(); }

std::map<std::string, FileType> registeredTypes() {
  std::map<std::string, FileType> types;  // by desktop ID part
  char name[260];
  for (DWORD i = 0; RegEnumKey(HKEY_CLASSES_ROOT, i, name, sizeof name) == ERROR_SUCCESS; ++i) {
    if (name[0] != '.' || name[1] == '\0') continue;
    std::string type = value(name);
    if (type.empty()) continue;
    std::string command = value(type + "\\shell\\open\\command");
    if (command.empty()) continue;
    FileType& t = types[desktopIdPart(type)];
    t.type = type;
    t.description = value(type);
    t.command = command;
    t.extensions.push_back(name + 1);
  }
  return types;
}

std::string mimeName(const std::string& id) { return "application/x-pelmora-" + id; }

// The program's name as a user reads it: the command's file name without its extension, in
// title case.
std::string programName(const std::string& command) {
  std::vector<std::string> words = splitCommandLine(command);
  std::string program = words.empty() ? command : words.front();
  std::size_t slash = program.find_last_of("\\/:");
  if (slash != std::string::npos) program = program.substr(slash + 1);
  if (std::size_t dot = program.rfind('.'); dot != std::string::npos && dot > 0) program.resize(dot);
  for (std::size_t i = 0; i < program.size(); ++i)
    program[i] = i == 0 ? host::ansiUpper(program[i]) : host::ansiLower(program[i]);
  return program.empty() ? "Program" : program;
}

std::string lower(std::string text) {
  for (char& c : text) c = host::ansiLower(c);
  return text;
}

std::string mimeXml(const std::string& id, const FileType& t) {
  std::string xml =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
      "  <mime-type type=\"" +
      mimeName(id) + "\">\n";
  xml += "    <comment>" + xmlText(utf8(t.description.empty() ? t.type : t.description)) + "</comment>\n";
  for (const Signature& s : kSignatures) {
    if (sameText(s.type, t.type))
      xml += "    <magic priority=\"60\">\n      <match type=\"string\" offset=\"0\" value=\"" +
             xmlText(s.magic) + "\"/>\n    </magic>\n";
  }
  for (const std::string& ext : t.extensions)
    xml += "    <glob pattern=\"*." + xmlText(utf8(lower(ext))) + "\"/>\n";
  xml += "  </mime-type>\n</mime-info>\n";
  return xml;
}

std::string desktopEntry(const std::string& id, const FileType& t) {
  std::string entry = "[Desktop Entry]\nType=Application\n";
  entry += "Name=" + desktopString(utf8(programName(t.command))) + "\n";
  entry += "Comment=" + desktopString(utf8(t.description.empty() ? t.type : t.description)) + "\n";
  entry += "Exec=" + openerExec() + " %f\n";
  entry += "MimeType=" + mimeName(id) + ";\n";
  // The program is reached through its documents; the menu shows it where the user put it.
  entry += "NoDisplay=true\nTerminal=false\n";
  return entry;
}

}  // namespace

void syncHostTypes() {
  const std::map<std::string, FileType> types = registeredTypes();
  const std::string mimeDir = dataHome() + "/mime/packages";
  const std::string appDir = dataHome() + "/applications";
  std::vector<std::string> mimeFiles, desktopFiles;
  bool mimeChanged = false, desktopChanged = false;
  for (const auto& [id, t] : types) {
    const std::string name = kPrefix + id;
    mimeFiles.push_back(name + ".xml");
    desktopFiles.push_back(name + ".desktop");
    mimeChanged = writeIfChanged(mimeDir + "/" + name + ".xml", mimeXml(id, t)) || mimeChanged;
    desktopChanged = writeIfChanged(appDir + "/" + name + ".desktop", desktopEntry(id, t)) || desktopChanged;
  }
  mimeChanged = removeStale(mimeDir, kPrefix, ".xml", mimeFiles) || mimeChanged;
  desktopChanged = removeStale(appDir, kPrefix, ".desktop", desktopFiles) || desktopChanged;
  if (mimeChanged) refreshMimeDatabase();
  if (desktopChanged || mimeChanged) refreshDesktopDatabase();
  qCDebug(lcShell) << "host file types" << types.size() << "mime changed" << mimeChanged << "desktop changed"
                   << desktopChanged;
}

}  // namespace shell
