// FindExecutable, and the lookups it shares with ShellExecute: where a file is, whether it is a
// program, and which program a document's extension is associated with.
#include <sys/stat.h>

#include <cstring>
#include <exception>

#include "host/environment.h"
#include "host/guarded.h"
#include "shell/associations_p.h"
#include "shell/hostenv_p.h"
#include "shell/hosticon_p.h"
#include "shell/log_p.h"
#include "shell/shell.h"
#include "user/user.h"

namespace shell {
namespace {

// Longest DOS path FindExecutable hands back, the NUL included.
constexpr std::size_t kResultSize = 260;

// Either slash or a drive colon makes a name more than bare. locateFile searches for a program
// only when this is false.
bool hasPath(const std::string& name) { return name.find_first_of("\\/:") != std::string::npos; }

std::string extensionOf(const std::string& path) {
  std::size_t name = path.find_last_of("\\/:");
  name = name == std::string::npos ? 0 : name + 1;
  std::size_t dot = path.rfind('.');
  // A dot left of the last separator belongs to a directory, so C:\A.B\FILE has no extension. The
  // result keeps its dot: C:\A.TXT gives .TXT.
  return dot == std::string::npos || dot < name ? std::string() : path.substr(dot);
}

bool hasProgramExtension(const std::string& path) {
  std::string ext = extensionOf(path);
  for (const char* p : {".EXE", ".COM", ".BAT", ".PIF"}) {
    if (sameText(ext, p)) return true;
  }
  return false;
}

bool isFile(const std::string& host) {
  struct stat st;
  return stat(host.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}
bool isDirectory(const std::string& host) {
  struct stat st;
  return stat(host.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string parentOf(const std::string& dos) {
  std::size_t sep = dos.find_last_of('\\');
  // At index 2 the separator is the drive root's own backslash and is kept: C:\FILE gives C:\, not
  // C:, which would mean the drive's current directory.
  return sep == std::string::npos ? std::string() : dos.substr(0, sep == 2 ? 3 : sep);
}

Target found(std::string dos, std::string host) {
  Target t;
  // Must come before the moves below, which empty both strings. A program extension is enough; any
  // other name depends on the host file's execute bit and first bytes.
  t.program = hasProgramExtension(dos) || isHostExecutable(host);
  t.dosPath = std::move(dos);
  t.hostPath = std::move(host);
  return t;
}

Target failed(UINT error) {
  Target t;
  t.error = error;
  return t;
}

std::string regValue(const std::string& key) {
  LONG size = 0;
  // The first call only asks for the size, which counts the NUL, so 1 or less means an empty
  // value. Callers get an empty string for a missing key and for an empty value alike.
  if (RegQueryValue(HKEY_CLASSES_ROOT, key.c_str(), nullptr, &size) != ERROR_SUCCESS || size <= 1) return {};
  std::string value(static_cast<std::size_t>(size), '\0');
  if (RegQueryValue(HKEY_CLASSES_ROOT, key.c_str(), value.data(), &size) != ERROR_SUCCESS) return {};
  // Drops the NUL that the size included; left in, it would sit in the middle of key paths built
  // from this value.
  value.resize(std::strlen(value.c_str()));
  return value;
}

std::string withoutExtension(const std::string& path) {
  return path.substr(0, path.size() - extensionOf(path).size());
}

}  // namespace

bool sameText(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (AnsiUpperChar(a[i]) != AnsiUpperChar(b[i])) return false;
  }
  return true;
}

// The exact path is tried first, and only a bare name goes on to the program search. On failure
// the error tells a missing file in an existing directory from a missing directory.
Target locateFile(const std::string& file, const std::string& dir) {
  if (file.empty()) return failed(SE_ERR_FNF);
  // A drive alone counts as rooted, so C:FILE is not appended to dir.
  const bool rooted = file[0] == '\\' || file[0] == '/' || (file.size() >= 2 && file[1] == ':');
  const std::string dos = absoluteDosPath(rooted || dir.empty() ? file : dir + "\\" + file);
  auto host = host::toHostPath(dos);
  if (!host) return failed(SE_ERR_PNF);
  if (isFile(*host)) return found(dos, *host);
  if (!hasPath(file)) {
    if (auto program = findProgram(file, dir); program && isFile(*program)) {
      if (auto programDos = host::toDosPath(*program)) {
        // The search order may supply programs only. A document must lie in dir, or in the current
        // directory when dir is empty.
        Target t = found(*programDos, *program);
        if (t.program) return t;
      }
    }
  }
  auto parent = host::toHostPath(parentOf(dos));
  return parent && isDirectory(*parent) ? failed(SE_ERR_FNF) : failed(SE_ERR_PNF);
}

// The registration database wins. An extension without a type there, or a type without a command
// for the verb, falls through to WIN.INI, which is asked for "open" only.
std::optional<Association> findAssociation(const std::string& dosPath, const std::string& verb) {
  const std::string ext = extensionOf(dosPath);
  if (ext.size() < 2) return std::nullopt;
  if (std::string type = regValue(ext); !type.empty()) {
    const std::string base = type + "\\shell\\" + verb;
    if (std::string command = regValue(base + "\\command"); !command.empty()) {
      Association a;
      a.command = command;
      a.ddeCommand = regValue(base + "\\ddeexec");
      a.ddeService = regValue(base + "\\ddeexec\\application");
      a.ddeTopic = regValue(base + "\\ddeexec\\topic");
      return a;
    }
  }
  if (!sameText(verb, "open")) return std::nullopt;
  // WIN.INI keys carry no dot: .TXT is looked up as TXT.
  std::string command = winIniString("extensions", ext.substr(1));
  if (command.empty()) return std::nullopt;
  Association a;
  a.command = command;
  a.fromWinIni = true;
  return a;
}

std::vector<std::string> commandWords(const Association& association, const std::string& document) {
  std::vector<std::string> words = splitCommandLine(association.command);
  const std::string mark = association.fromWinIni ? "^" : "%1";
  // The WIN.INI mark stands for the path without its extension, which the command line supplies
  // itself: ^.txt with C:\A.TXT becomes C:\A.txt.
  const std::string replacement = association.fromWinIni ? withoutExtension(document) : document;
  bool placed = false;
  // Word 0 is the program and is never substituted. The search resumes after the inserted text, so
  // a document whose own name contains the mark is not expanded again.
  for (std::size_t i = 1; i < words.size(); ++i) {
    for (std::size_t at = words[i].find(mark); at != std::string::npos;
         at = words[i].find(mark, at + replacement.size())) {
      words[i].replace(at, mark.size(), replacement);
      placed = true;
    }
  }
  if (!placed && !words.empty()) words.push_back(document);
  return words;
}

}  // namespace shell

using namespace shell;

namespace {

UINT findExecutable(LPCSTR file, LPCSTR dir, std::string& result) {
  const std::string directory = dir ? dir : "";
  // A null file becomes an empty name, which locateFile reports as SE_ERR_FNF.
  Target target = locateFile(file ? file : "", directory);
  if (target.error) return target.error;
  if (target.program) {
    result = target.dosPath;
    return kStarted;
  }
  auto association = findAssociation(target.dosPath, "open");
  if (!association) return SE_ERR_NOASSOC;
  std::vector<std::string> words = commandWords(*association, target.dosPath);
  if (words.empty()) return SE_ERR_FNF;
  auto program = findProgram(words.front(), directory);
  auto programDos = program ? host::toDosPath(*program) : std::nullopt;
  if (!programDos) return SE_ERR_FNF;
  result = absoluteDosPath(*programDos);
  return kStarted;
}

}  // namespace

HINSTANCE FindExecutable(LPCSTR lpszFile, LPCSTR lpszDirectory, LPSTR lpszResult) {
  std::string result;
  UINT code = host::guarded(shell::lcShell, SE_ERR_OOM,
                            [&] { return findExecutable(lpszFile, lpszDirectory, result); });
  // NOTE: a path that does not fit the classic result buffer is reported as not found rather
  // than cut into another path.
  if (code > 32 && result.size() >= kResultSize) code = SE_ERR_PNF;
  // A successful result has at most 259 characters here, so it fits 260 bytes with its NUL. On
  // failure the caller's buffer is set to an empty string.
  if (lpszResult) std::strcpy(lpszResult, code > 32 ? result.c_str() : "");
  return reinterpret_cast<HINSTANCE>(static_cast<std::uintptr_t>(code));
}
