// The framework's message texts, kept in one place.
#include <array>

#include "afx/CFileException.h"
#include "afx/afx.h"
#include "afx/afx_p.h"

namespace afx {

// Turns prompt identifiers and file error causes into message texts. promptText returns a text as
// it stands, so the "%1" in the save question is left for the caller to fill with formatString1,
// while fileErrorMessage fills in the file name itself. An unknown prompt gives an empty string,
// but an unknown cause still gives a general message.
std::string promptText(UINT nIDP) {
  switch (nIDP) {
    case AFX_IDP_FAILED_TO_OPEN_DOC:
      return kFailedToOpenDoc;
    case AFX_IDP_FAILED_TO_SAVE_DOC:
      return kFailedToSaveDoc;
    case AFX_IDP_FAILED_TO_CREATE_DOC:
      return kFailedToCreateDoc;
    case AFX_IDP_FAILED_INVALID_FORMAT:
      return kUnexpectedFormat;
    case AFX_IDP_ASK_TO_SAVE:
      return kAskToSave;
    default:
      return {};
  }
}

std::string fileErrorMessage(int cause, const char* fileName) {
  // Indexed directly by cause, so the order must match the CFileException values.
  static constexpr std::array<const char*, 15> kTexts = {
      "An unknown error occurred while accessing %1.",                  // none
      "An unknown error occurred while accessing %1.",                  // generic
      "%1 was not found.",                                              // fileNotFound
      "%1 contains an invalid path.",                                   // badPath
      "%1 could not be opened because there are too many open files.",  // tooManyOpenFiles
      "Access to %1 was denied.",                                       // accessDenied
      "An incorrect file handle was associated with %1.",               // invalidFile
      "%1 could not be removed because it is the current directory.",   // removeCurrentDir
      "%1 could not be created because the directory is full.",         // directoryFull
      "Seek failed on %1.",                                             // badSeek
      "A hardware I/O error was reported while accessing %1.",          // hardIO
      "A sharing violation occurred while accessing %1.",               // sharingViolation
      "A locking violation occurred while accessing %1.",               // lockViolation
      "Disk full while accessing %1.",                                  // diskFull
      "An attempt was made to access %1 past its end.",                 // endOfFile
  };
  std::size_t i = static_cast<std::size_t>(CFileException::generic);
  // Causes outside 0 to 14, such as -1 or 15, keep the generic text.
  if (cause >= 0 && static_cast<std::size_t>(cause) < kTexts.size()) i = static_cast<std::size_t>(cause);
  return formatString1(kTexts[i], fileName);
}

std::string formatString1(const std::string& text, const char* arg) {
  std::string out;
  // A null argument counts as empty, so the marker just disappears.
  std::string value = arg ? arg : "";
  for (std::size_t i = 0; i < text.size(); ++i) {
    // The length check keeps a "%" at the very end as plain text. Inserted text is not scanned
    // again, so a file name containing "%1" stays intact.
    if (text[i] == '%' && i + 1 < text.size() && text[i + 1] == '1') {
      out += value;
      ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

}  // namespace afx
