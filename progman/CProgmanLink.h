// CProgmanLink: the Program Manager DDE client shared by pelmora and install. It keeps no state:
// every operation is one complete DDE exchange (instance, conversation, one transaction,
// disconnect, unregister).
#pragma once

#include "afx/CString.h"
#include "afx/CStringArray.h"
#include "ddeml/ddeml.h"
#include "kernel/types.h"

class CProgmanLink {
 public:
  // Sends one command text. TRUE when Program Manager accepted the conversation and the command
  // was sent, whatever Program Manager made of it.
  BOOL Execute(LPCSTR pszCommand);
  // The text Program Manager returns for the item, up to its first NUL; empty on every failure.
  CString Request(LPCSTR pszItem);

  // The command operations build their command and return Execute's result. A command that
  // would not fit in 255 characters is not sent, and the operation returns FALSE. Arguments go
  // as they are, except one holding a "]", which would end the command early and let its rest
  // run as further commands: it is enclosed in double quotes, and when an argument of that
  // command holds a double quote the command is not sent (FALSE).
  BOOL CreateGroup(LPCSTR pszName, LPCSTR pszGroupFile = NULL);
  BOOL DeleteGroup(LPCSTR pszName);
  BOOL ShowGroup(LPCSTR pszName, WORD wShowCmd);
  BOOL AddItem(LPCSTR pszCmdLine, LPCSTR pszName = NULL, LPCSTR pszIconPath = NULL, WORD wIconIndex = 0,
               LPCSTR pszDirectory = NULL);
  // Deletes a Program Manager item of the active group.
  BOOL DeleteItem(LPCSTR pszName);

  // Appends the group names, or a group's item lines, to the array; FALSE with the array
  // untouched when the answer is empty.
  BOOL GetGroupNames(CStringArray& names);
  BOOL GetGroupItems(LPCSTR pszGroup, CStringArray& items);
  // Splits an item line into its title, command line, directory, icon path and icon index.
  // FALSE for an empty line, with the outputs left as they were.
  static BOOL ParseItemLine(LPCSTR pszLine, CString& strTitle, CString& strCommandLine, CString& strDirectory,
                            CString& strIconPath, SHORT& nIconIndex);
  // Appends each "\r\n"-ended line of the text to the array; text after the last "\r\n" is
  // dropped.
  static void SplitLines(const CString& strText, CStringArray& lines);

  // Command texts as the operations send them, or an empty string when the command would not
  // fit in 255 characters or an argument cannot be sent.
  static CString FormatCreateGroup(LPCSTR pszName, LPCSTR pszGroupFile);
  static CString FormatDeleteGroup(LPCSTR pszName);
  static CString FormatShowGroup(LPCSTR pszName, WORD wShowCmd);
  static CString FormatAddItem(LPCSTR pszCmdLine, LPCSTR pszName, LPCSTR pszIconPath, WORD wIconIndex,
                               LPCSTR pszDirectory);
  static CString FormatDeleteItem(LPCSTR pszName);

  // The DDE callback of every exchange: answers every call with a null data handle.
  static HDDEDATA ProgmanDdeCallback(UINT uType, UINT uFmt, HCONV hconv, HSZ hsz1, HSZ hsz2, HDDEDATA hdata,
                                     DWORD dwData1, DWORD dwData2);

 private:
  BOOL SendCommand(const CString& strCommand);
};
