// Folder files for the model tests: bytes written by Serialize, files put where a document opens
// them, and the message boxes a load or save shows.
#pragma once

#include <string>
#include <vector>

#include "afx/afx.h"
#include "host/environment.h"
#include "tests/support/support.h"
#include "user/automation.h"

namespace modeltest {

inline std::string hostOf(const char* dosPath) { return host::toHostPath(dosPath).value(); }

// The bytes object.Serialize writes.
inline std::string storedBytes(CObject& object) {
  CFile file("C:\\STORED.BIN", CFile::modeCreate | CFile::modeWrite);
  CArchive ar(&file, CArchive::store);
  object.Serialize(ar);
  ar.Close();
  file.Close();
  return testsupport::readFile(hostOf("C:\\STORED.BIN"));
}

// Loads object from bytes; the archive exception, if any, is left to the caller.
inline void loadBytes(CObject& object, const std::string& bytes) {
  testsupport::writeFile(hostOf("C:\\LOADED.BIN"), bytes);
  CFile file("C:\\LOADED.BIN", CFile::modeRead);
  CArchive ar(&file, CArchive::load);
  object.Serialize(ar);
}

// A counted string as the archive writes it.
inline std::string counted(const std::string& s) {
  if (s.size() < 255) return std::string(1, static_cast<char>(s.size())) + s;
  return std::string("\xFF", 1) + static_cast<char>(s.size() & 0xFF) + static_cast<char>(s.size() >> 8) + s;
}

inline std::string word(int value) {
  return std::string{static_cast<char>(value & 0xFF), static_cast<char>((value >> 8) & 0xFF)};
}

// Answers every message box with OK and keeps the texts.
class BoxRecorder {
 public:
  BoxRecorder()
      : m_handler([this](user::automation::MessageBoxView& box) {
          texts.push_back(box.text());
          styles.push_back(box.style());
          return IDOK;
        }) {}
  std::vector<std::string> texts;
  std::vector<UINT> styles;

 private:
  user::automation::ScopedMessageBoxHandler m_handler;
};

}  // namespace modeltest
