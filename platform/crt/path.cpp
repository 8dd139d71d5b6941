// _splitpath and _makepath: DOS path parts.
#include <cstring>

#include "crt/crt.h"

namespace {

// Takes DOS paths apart and puts them together, on plain character buffers. _splitpath moves one
// pointer over the path, first past the drive, then past the last separator, then to the last
// period, and hands each piece to copyPart. _makepath goes the other way with append, which keeps
// the running length so that the result stays terminated after each step.
bool isSeparator(char ch) { return ch == '\\' || ch == '/'; }

// Copies n characters into out (when given), cut to fit a buffer of size bytes.
void copyPart(char* out, int size, const char* from, std::size_t n) {
  if (!out) return;
  std::size_t room = static_cast<std::size_t>(size - 1);
  if (n > room) n = room;
  std::memcpy(out, from, n);
  out[n] = '\0';
}

// Appends text to out, which holds len characters, never past _MAX_PATH - 1 of them.
void append(char* out, std::size_t& len, const char* text, std::size_t n) {
  // len never exceeds _MAX_PATH - 1, so this cannot wrap; at 259 the room is 0 and later text is
  // dropped.
  std::size_t room = static_cast<std::size_t>(_MAX_PATH - 1) - len;
  if (n > room) n = room;
  std::memcpy(out + len, text, n);
  len += n;
  out[len] = '\0';
}

}  // namespace

void _splitpath(const char* path, char* drive, char* dir, char* fname, char* ext) {
  if (!path) path = "";
  const char* p = path;
  std::size_t nDrive = (p[0] && p[1] == ':') ? 2 : 0;
  copyPart(drive, _MAX_DRIVE, p, nDrive);
  p += nDrive;

  const char* name = p;
  for (const char* q = p; *q; ++q)
    if (isSeparator(*q)) name = q + 1;
  copyPart(dir, _MAX_DIR, p, static_cast<std::size_t>(name - p));

  // Searching from the name on keeps a period in a directory out of it: \A.B\C gives the name C
  // and an empty extension.
  const char* dot = std::strrchr(name, '.');
  const char* end = name + std::strlen(name);
  if (!dot) dot = end;
  copyPart(fname, _MAX_FNAME, name, static_cast<std::size_t>(dot - name));
  copyPart(ext, _MAX_EXT, dot, static_cast<std::size_t>(end - dot));
}

void _makepath(char* path, const char* drive, const char* dir, const char* fname, const char* ext) {
  if (!path) return;
  std::size_t len = 0;
  path[0] = '\0';
  if (drive && *drive) {
    append(path, len, drive, 1);
    append(path, len, ":", 1);
  }
  if (dir && *dir) {
    std::size_t n = std::strlen(dir);
    append(path, len, dir, n);
    if (!isSeparator(dir[n - 1])) append(path, len, "\\", 1);
  }
  if (fname) append(path, len, fname, std::strlen(fname));
  if (ext && *ext) {
    if (*ext != '.') append(path, len, ".", 1);
    append(path, len, ext, std::strlen(ext));
  }
}
