// ExtractIcon: icons of icon files, programs and libraries (from their bytes) and of host
// programs (from their desktop entries).
#include <fcntl.h>
#include <unistd.h>

#include <QFile>
#include <algorithm>
#include <exception>

#include "gdi/icon_p.h"
#include "host/environment.h"
#include "host/files.h"
#include "host/guarded.h"
#include "shell/exeicons_p.h"
#include "shell/hostenv_p.h"
#include "shell/hosticon_p.h"
#include "shell/log_p.h"
#include "shell/shell.h"

namespace {

constexpr qint64 kIconSourceLimit = qint64(256) << 20;

HICON notIconFile() { return reinterpret_cast<HICON>(1); }
HICON countResult(int n) { return reinterpret_cast<HICON>(static_cast<std::uintptr_t>(n)); }

HICON extract(LPCSTR file, UINT index) {
  // -1 asks for the count, whether it comes as a 32-bit or a 16-bit value.
  const bool wantCount = index == 0xFFFFFFFFu || index == 0xFFFFu;
  auto host = host::toHostPath(file ? file : "");
  if (!host || !file || !*file) return nullptr;  // also a count of 0
  // Regular files only: a directory has no bytes to read and a pipe would never end.
  const int fd = host::openRegularFile(*host, O_RDONLY);
  if (fd < 0) return nullptr;  // also a count of 0
  QFile f;
  if (!f.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
    ::close(fd);
    return nullptr;
  }
  if (f.size() == 0) return nullptr;  // also a count of 0
  std::span<const std::uint8_t> bytes;
  QByteArray copy;
  if (const uchar* mapped = f.map(0, f.size())) {
    bytes = {mapped, static_cast<std::size_t>(f.size())};
  } else {
    if (f.size() > kIconSourceLimit) return nullptr;  // more than any icon file or program holds
    copy = f.readAll();
    bytes = {reinterpret_cast<const std::uint8_t*>(copy.constData()), static_cast<std::size_t>(copy.size())};
  }
  const int wanted = wantCount ? -1 : static_cast<int>(std::min(index, 0x7FFFFFFFu));
  shell::ExtractedIcon found = shell::extractIconFromBytes(bytes, wanted);
  if (found.kind != shell::IconSourceKind::other) {
    if (wantCount) return countResult(found.count);
    return found.image.isNull() ? nullptr : gdi::makeIcon(found.image, {}, found.large);
  }
  if (!shell::isHostExecutable(*host)) return wantCount ? countResult(0) : notIconFile();
  if (wantCount) return countResult(1);
  return index == 0 ? gdi::makeIcon(shell::hostProgramIcon(*host)) : nullptr;
}

}  // namespace

HICON ExtractIcon(HINSTANCE, LPCSTR lpszExeFileName, UINT nIconIndex) {
  return host::guarded(shell::lcShell, nullptr,
                       [&]() -> HICON { return extract(lpszExeFileName, nIconIndex); });
}
