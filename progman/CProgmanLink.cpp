// CProgmanLink: Program Manager commands and requests over DDEML, and the parsing of its
// group data.
#include "progman/CProgmanLink.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <list>

namespace {

const char kProgman[] = "PROGMAN";
const DWORD kTimeout = 1000;
// A command lives in a buffer of this size: 255 characters and the terminating NUL.
const int kCommandBuffer = 256;

LPCSTR OrEmpty(LPCSTR psz) { return psz ? psz : ""; }
bool IsNonEmpty(LPCSTR psz) { return psz && *psz; }

// Formats into the command buffer; an empty string when the command would be cut short.
CString FormatCommand(LPCSTR pszFormat, ...) {
  char buffer[kCommandBuffer];
  va_list args;
  va_start(args, pszFormat);
  int n = std::vsnprintf(buffer, sizeof buffer, pszFormat, args);
  va_end(args);
  if (n < 0 || n >= kCommandBuffer) return CString();
  return CString(buffer, n);
}

// The arguments of one command. An argument that holds a "]" would end the command inside it
// and let the rest of it run as commands of their own, so it travels in double quotes, which
// Program Manager reads as one argument. Quotes have no escape: when any argument of such a
// command holds a double quote of its own, the enclosing could be undone, and the command is not
// sent. Every other command goes as it is, commas and parentheses in its arguments too.
class CommandArgs {
 public:
  LPCSTR operator()(LPCSTR psz) {
    LPCSTR pszText = OrEmpty(psz);
    if (std::strchr(pszText, '"') != nullptr) m_bQuote = true;
    if (std::strchr(pszText, ']') == nullptr) return pszText;
    m_bEnclosed = true;
    return m_enclosed.emplace_back(CString("\"") + pszText + "\"");
  }
  // The formatted command, or an empty string when it cannot be sent safely.
  CString Checked(const CString& strCommand) const {
    return m_bEnclosed && m_bQuote ? CString() : strCommand;
  }

 private:
  std::list<CString> m_enclosed;  // the enclosed arguments, alive until the command is formatted
  bool m_bEnclosed = false;
  bool m_bQuote = false;
};

// One field of an item line ended by the separator; the rest continues after it. When the
// separator is missing the field is empty and the rest unchanged.
CString TakeField(CString& strRest, LPCSTR pszSeparator) {
  int p = strRest.Find(pszSeparator);
  if (p < 0) return CString();
  CString field = strRest.Left(p);
  strRest = strRest.Mid(p + static_cast<int>(std::strlen(pszSeparator)));
  return field;
}

// The icon index as the 16-bit C library's atoi reads it: blanks and tabs skipped, an optional
// sign, then decimal digits up to the first other character; no digits give 0. Digits beyond
// the 16-bit range wrap as they would there, instead of overflowing.
SHORT ParseIndex(LPCSTR psz) {
  while (*psz == ' ' || *psz == '\t') ++psz;
  bool bNegative = *psz == '-';
  if (*psz == '-' || *psz == '+') ++psz;
  WORD wValue = 0;
  for (; *psz >= '0' && *psz <= '9'; ++psz)
    wValue = static_cast<WORD>(wValue * 10u + static_cast<WORD>(*psz - '0'));
  if (bNegative) wValue = static_cast<WORD>(0u - wValue);
  return static_cast<SHORT>(wValue);
}

CString TakeQuotedField(CString& strRest) {
  CString field = TakeField(strRest, "\",");
  if (!field.IsEmpty() && field[0] == '"') field = field.Mid(1);
  return field;
}

}  // namespace

HDDEDATA CProgmanLink::ProgmanDdeCallback(UINT, UINT, HCONV, HSZ, HSZ, HDDEDATA, DWORD, DWORD) {
  return NULL;
}

BOOL CProgmanLink::Execute(LPCSTR pszCommand) {
  DWORD idInst = 0;
  if (DdeInitialize(&idInst, ProgmanDdeCallback, CBF_FAIL_ALLSVRXACTIONS, 0) != DMLERR_NO_ERROR) return FALSE;
  HSZ hszProgman = DdeCreateStringHandle(idInst, kProgman, CP_WINANSI);
  HCONV hConv = DdeConnect(idInst, hszProgman, hszProgman, NULL);
  DdeFreeStringHandle(idInst, hszProgman);
  if (!hConv) {
    DdeUninitialize(idInst);
    return FALSE;
  }
  LPCSTR pszText = OrEmpty(pszCommand);
  HDDEDATA hData = DdeCreateDataHandle(idInst, reinterpret_cast<LPBYTE>(const_cast<char*>(pszText)),
                                       static_cast<DWORD>(std::strlen(pszText) + 1), 0, NULL, 0, 0);
  DdeClientTransaction(reinterpret_cast<LPBYTE>(hData), DDE_DATAHANDLE_LENGTH, hConv, NULL, 0, XTYP_EXECUTE,
                       kTimeout, NULL);
  DdeDisconnect(hConv);
  DdeUninitialize(idInst);
  return TRUE;
}

CString CProgmanLink::Request(LPCSTR pszItem) {
  CString strResult;
  DWORD idInst = 0;
  if (DdeInitialize(&idInst, ProgmanDdeCallback, CBF_FAIL_ALLSVRXACTIONS, 0) != DMLERR_NO_ERROR)
    return strResult;
  HSZ hszProgman = DdeCreateStringHandle(idInst, kProgman, CP_WINANSI);
  HCONV hConv = DdeConnect(idInst, hszProgman, hszProgman, NULL);
  DdeFreeStringHandle(idInst, hszProgman);
  if (!hConv) {
    DdeUninitialize(idInst);
    return strResult;
  }
  HSZ hszItem = DdeCreateStringHandle(idInst, OrEmpty(pszItem), CP_WINANSI);
  HDDEDATA hData = DdeClientTransaction(NULL, 0, hConv, hszItem, CF_TEXT, XTYP_REQUEST, kTimeout, NULL);
  if (hData) {
    DWORD cbData = 0;
    LPBYTE pData = DdeAccessData(hData, &cbData);
    if (pData) {
      // Up to the first NUL, and never past the end of data that lacks one.
      const void* nul = std::memchr(pData, 0, cbData);
      const DWORD cch = nul ? static_cast<DWORD>(static_cast<const BYTE*>(nul) - pData) : cbData;
      strResult = CString(reinterpret_cast<LPCSTR>(pData), static_cast<int>(cch));
    }
    DdeUnaccessData(hData);
    DdeFreeDataHandle(hData);
  }
  DdeFreeStringHandle(idInst, hszItem);
  DdeDisconnect(hConv);
  DdeUninitialize(idInst);
  return strResult;
}

BOOL CProgmanLink::SendCommand(const CString& strCommand) {
  if (strCommand.IsEmpty()) return FALSE;
  return Execute(strCommand);
}

CString CProgmanLink::FormatCreateGroup(LPCSTR pszName, LPCSTR pszGroupFile) {
  CommandArgs arg;
  if (IsNonEmpty(pszGroupFile))
    return arg.Checked(FormatCommand("[CreateGroup(%s,%s)]", arg(pszName), arg(pszGroupFile)));
  return arg.Checked(FormatCommand("[CreateGroup(%s)]", arg(pszName)));
}

CString CProgmanLink::FormatDeleteGroup(LPCSTR pszName) {
  CommandArgs arg;
  return arg.Checked(FormatCommand("[DeleteGroup(%s)]", arg(pszName)));
}

CString CProgmanLink::FormatShowGroup(LPCSTR pszName, WORD wShowCmd) {
  CommandArgs arg;
  return arg.Checked(FormatCommand("[ShowGroup(%s,%u)]", arg(pszName), static_cast<unsigned>(wShowCmd)));
}

CString CProgmanLink::FormatAddItem(LPCSTR pszCmdLine, LPCSTR pszName, LPCSTR pszIconPath, WORD wIconIndex,
                                    LPCSTR pszDirectory) {
  CommandArgs arg;
  const unsigned nIndex = wIconIndex;
  if (pszDirectory) {
    return arg.Checked(FormatCommand("[AddItem(%s,%s,%s,%u,30000,30000,%s)]", arg(pszCmdLine), arg(pszName),
                                     arg(pszIconPath), nIndex, arg(pszDirectory)));
  }
  if (IsNonEmpty(pszIconPath)) {
    return arg.Checked(
        FormatCommand("[AddItem(%s,%s,%s,%u)]", arg(pszCmdLine), arg(pszName), arg(pszIconPath), nIndex));
  }
  if (IsNonEmpty(pszName))
    return arg.Checked(FormatCommand("[AddItem(%s,%s)]", arg(pszCmdLine), arg(pszName)));
  return arg.Checked(FormatCommand("[AddItem(%s)]", arg(pszCmdLine)));
}

CString CProgmanLink::FormatDeleteItem(LPCSTR pszName) {
  CommandArgs arg;
  return arg.Checked(FormatCommand("[DeleteItem(%s)]", arg(pszName)));
}

BOOL CProgmanLink::CreateGroup(LPCSTR pszName, LPCSTR pszGroupFile) {
  return SendCommand(FormatCreateGroup(pszName, pszGroupFile));
}

BOOL CProgmanLink::DeleteGroup(LPCSTR pszName) { return SendCommand(FormatDeleteGroup(pszName)); }

BOOL CProgmanLink::ShowGroup(LPCSTR pszName, WORD wShowCmd) {
  return SendCommand(FormatShowGroup(pszName, wShowCmd));
}

BOOL CProgmanLink::AddItem(LPCSTR pszCmdLine, LPCSTR pszName, LPCSTR pszIconPath, WORD wIconIndex,
                           LPCSTR pszDirectory) {
  return SendCommand(FormatAddItem(pszCmdLine, pszName, pszIconPath, wIconIndex, pszDirectory));
}

BOOL CProgmanLink::DeleteItem(LPCSTR pszName) { return SendCommand(FormatDeleteItem(pszName)); }

void CProgmanLink::SplitLines(const CString& strText, CStringArray& lines) {
  CString strRest = strText;
  for (;;) {
    int p = strRest.Find("\r\n");
    if (p < 0) break;
    lines.Add(strRest.Left(p));
    strRest = strRest.Mid(p + 2);
  }
}

BOOL CProgmanLink::GetGroupNames(CStringArray& names) {
  CString strText = Request("GROUPS");
  if (strText.IsEmpty()) return FALSE;
  SplitLines(strText, names);
  return TRUE;
}

BOOL CProgmanLink::GetGroupItems(LPCSTR pszGroup, CStringArray& items) {
  CString strText = Request(pszGroup);
  if (strText.IsEmpty()) return FALSE;
  // The first line describes the group itself.
  int p = strText.Find("\r\n");
  CString strItems = p < 0 ? CString() : strText.Mid(p + 2);
  SplitLines(strItems, items);
  return TRUE;
}

BOOL CProgmanLink::ParseItemLine(LPCSTR pszLine, CString& strTitle, CString& strCommandLine,
                                 CString& strDirectory, CString& strIconPath, SHORT& nIconIndex) {
  if (!pszLine || !*pszLine) return FALSE;
  CString strRest = pszLine;
  strTitle = TakeQuotedField(strRest);
  strCommandLine = TakeQuotedField(strRest);
  strDirectory = TakeField(strRest, ",");
  strIconPath = TakeField(strRest, ",");
  TakeField(strRest, ",");
  TakeField(strRest, ",");
  CString strIndex = TakeField(strRest, ",");
  nIconIndex = ParseIndex(strIndex);
  return TRUE;
}
