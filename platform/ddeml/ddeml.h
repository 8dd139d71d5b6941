// DDEML: dynamic data exchange between programs, carried over the D-Bus session bus.
//
// A server for service S owns the bus name org.pelmora.Dde.<S encoded> and serves
// /org/pelmora/Dde, interface org.pelmora.Dde (Connect, Execute, Request). Every call goes through
// the program's one session-bus connection; client transactions are synchronous and wait at most
// their time-out. Use the module from the program's one thread (the thread of the Qt
// application); server callbacks run on it from the event loop, modal loops included.
#pragma once

#include "kernel/types.h"

struct HSZ_tag;
using HSZ = HSZ_tag*;
struct HCONV_tag;
using HCONV = HCONV_tag*;
struct HDDEDATA_tag;
using HDDEDATA = HDDEDATA_tag*;

struct CONVCONTEXT;
using PCONVCONTEXT = CONVCONTEXT*;

// The callback receives (transaction type, format, conversation, two string handles, data
// handle, two 32-bit values) and answers with a data handle or a flag value cast to one.
using PFNCALLBACK = HDDEDATA (*)(UINT uType, UINT uFmt, HCONV hconv, HSZ hsz1, HSZ hsz2, HDDEDATA hdata,
                                 DWORD dwData1, DWORD dwData2);

// Code pages of string handles.
inline constexpr int CP_WINANSI = 1004;

// Clipboard format of plain ANSI text, the one format the programs exchange.
inline constexpr UINT CF_TEXT = 1;

// Transaction classes and types.
inline constexpr UINT XCLASS_BOOL = 0x1000;
inline constexpr UINT XCLASS_DATA = 0x2000;
inline constexpr UINT XCLASS_FLAGS = 0x4000;
inline constexpr UINT XTYPF_NOBLOCK = 0x0002;
inline constexpr UINT XTYP_CONNECT = 0x0060 | XCLASS_BOOL | XTYPF_NOBLOCK;
inline constexpr UINT XTYP_EXECUTE = 0x0050 | XCLASS_FLAGS;
inline constexpr UINT XTYP_REQUEST = 0x00B0 | XCLASS_DATA;

// DdeInitialize flags.
inline constexpr DWORD APPCLASS_STANDARD = 0x00000000;
inline constexpr DWORD APPCMD_CLIENTONLY = 0x00000010;
inline constexpr DWORD CBF_FAIL_SELFCONNECTIONS = 0x00001000;
inline constexpr DWORD CBF_FAIL_CONNECTIONS = 0x00002000;
inline constexpr DWORD CBF_FAIL_ADVISES = 0x00004000;
inline constexpr DWORD CBF_FAIL_EXECUTES = 0x00008000;
inline constexpr DWORD CBF_FAIL_POKES = 0x00010000;
inline constexpr DWORD CBF_FAIL_REQUESTS = 0x00020000;
inline constexpr DWORD CBF_FAIL_ALLSVRXACTIONS = 0x0003F000;

// DdeNameService commands.
inline constexpr UINT DNS_REGISTER = 0x0001;
inline constexpr UINT DNS_UNREGISTER = 0x0002;

// DdeCreateDataHandle flags.
inline constexpr UINT HDATA_APPOWNED = 0x0001;

// Execute results a server callback answers with (cast to HDDEDATA), and the status that
// DdeClientTransaction stores in *pdwResult.
inline constexpr UINT DDE_FACK = 0x8000;
inline constexpr UINT DDE_FBUSY = 0x4000;
inline constexpr UINT DDE_FNOTPROCESSED = 0x0000;

// A data length of this value tells DdeClientTransaction that pData is a data handle.
inline constexpr DWORD DDE_DATAHANDLE_LENGTH = 0xFFFFFFFF;
inline constexpr DWORD TIMEOUT_ASYNC = 0xFFFFFFFF;

// Error codes of DdeInitialize and DdeGetLastError.
inline constexpr UINT DMLERR_NO_ERROR = 0;
inline constexpr UINT DMLERR_DATAACKTIMEOUT = 0x4002;
inline constexpr UINT DMLERR_DLL_NOT_INITIALIZED = 0x4003;
inline constexpr UINT DMLERR_DLL_USAGE = 0x4004;
inline constexpr UINT DMLERR_EXECACKTIMEOUT = 0x4005;
inline constexpr UINT DMLERR_INVALIDPARAMETER = 0x4006;
inline constexpr UINT DMLERR_MEMORY_ERROR = 0x4008;
inline constexpr UINT DMLERR_NOTPROCESSED = 0x4009;
inline constexpr UINT DMLERR_NO_CONV_ESTABLISHED = 0x400A;
inline constexpr UINT DMLERR_SERVER_DIED = 0x400E;
inline constexpr UINT DMLERR_SYS_ERROR = 0x400F;

// Registers a DDEML instance. *pidInst must be 0 for a new instance; a registered instance's
// identifier changes the flags of that instance. DMLERR_NO_ERROR on success.
UINT DdeInitialize(DWORD* pidInst, PFNCALLBACK pfnCallback, DWORD afCmd, DWORD ulRes);
// Ends the instance with its conversations, string and data handles and service names.
BOOL DdeUninitialize(DWORD idInst);
// The instance's last error, which is then reset to DMLERR_NO_ERROR.
UINT DdeGetLastError(DWORD idInst);

// String handles. The code page is CP_WINANSI (0 means the same); others fail.
HSZ DdeCreateStringHandle(DWORD idInst, LPCSTR psz, int iCodePage);
BOOL DdeFreeStringHandle(DWORD idInst, HSZ hsz);
// Copies at most cchMax - 1 characters and a NUL; with psz NULL returns the full length.
// Returns the number of characters copied, without the NUL.
DWORD DdeQueryString(DWORD idInst, HSZ hsz, LPSTR psz, DWORD cchMax, int iCodePage);
// Case-insensitive order of the texts: -1, 0 or 1.
int DdeCmpStringHandles(HSZ hsz1, HSZ hsz2);

// Conversations. A connection fails when there is no bus, nobody owns the service's name, or
// the server refuses the topic. NOTE: unlike the classic call, DdeConnect waits at most five
// seconds for the server's answer.
HCONV DdeConnect(DWORD idInst, HSZ hszService, HSZ hszTopic, PCONVCONTEXT pCC);
BOOL DdeDisconnect(HCONV hConv);

// Data handles. The object holds cb bytes copied from pSrc + cbOff (zeros when pSrc is NULL).
// A handle handed to DdeClientTransaction, or answered from a server callback, belongs to the
// module afterwards unless made with HDATA_APPOWNED.
HDDEDATA DdeCreateDataHandle(DWORD idInst, LPBYTE pSrc, DWORD cb, DWORD cbOff, HSZ hszItem, UINT wFmt,
                             UINT afCmd);
// The bytes of the object, followed by one NUL byte not counted in *pcbDataSize.
LPBYTE DdeAccessData(HDDEDATA hData, DWORD* pcbDataSize);
BOOL DdeUnaccessData(HDDEDATA hData);
// Copies up to cbMax bytes from offset cbOff; with pDst NULL returns the object's size.
DWORD DdeGetData(HDDEDATA hData, LPBYTE pDst, DWORD cbMax, DWORD cbOff);
BOOL DdeFreeDataHandle(HDDEDATA hData);

// A synchronous XTYP_EXECUTE or XTYP_REQUEST that waits at most dwTimeout milliseconds.
// Execute answers TRUE (cast to HDDEDATA) when the server accepted the command; request answers
// a data handle the caller frees. NULL on failure, with the reason in DdeGetLastError.
// Asynchronous transactions (TIMEOUT_ASYNC) are not offered.
HDDEDATA DdeClientTransaction(LPBYTE pData, DWORD cbData, HCONV hConv, HSZ hszItem, UINT wFmt, UINT wType,
                              DWORD dwTimeout, DWORD* pdwResult);

// Registers (DNS_REGISTER) or releases (DNS_UNREGISTER; hsz1 NULL releases all) a service name
// of a server instance. NOTE: a bus name has one owner; registering a service another program
// serves already succeeds and waits in line for it, and this program serves it once the programs
// before it have released it or ended.
HDDEDATA DdeNameService(DWORD idInst, HSZ hsz1, HSZ hsz2, UINT afCmd);
