// CCmdTarget: the base of every object that receives commands, with the message map that binds
// messages and commands to handlers.
#pragma once

#include "afx/CObject.h"

class CCmdTarget;
class CCmdUI;

// Marks message handlers in class declarations; it expands to nothing.
#define afx_msg

// Notification codes of the command routing, besides the control notifications (BN_CLICKED ...).
inline constexpr int CN_COMMAND = 0;
inline constexpr int CN_UPDATE_COMMAND_UI = -1;

// One entry of a message map. Window messages have nMessage set and nID 0; commands and control
// notifications have nMessage WM_COMMAND (0x0111), nCode the notification code and an ID range.
// pfn is the handler's thunk: it casts the target, cracks the parameters and calls the handler.
// For update handlers lParam carries the CCmdUI*.
struct AFX_MSGMAP_ENTRY {
  UINT nMessage;
  int nCode;
  UINT nID;
  UINT nLastID;
  LRESULT (*pfn)(CCmdTarget* pTarget, WPARAM wParam, LPARAM lParam);
};

struct AFX_MSGMAP {
  const AFX_MSGMAP* (*pfnGetBaseMap)();
  const AFX_MSGMAP_ENTRY* lpEntries;
};

// Filled by OnCmdMsg instead of calling the handler, to ask whether a handler exists.
struct AFX_CMDHANDLERINFO {
  CCmdTarget* pTarget = nullptr;
  const AFX_MSGMAP_ENTRY* pEntry = nullptr;
};

inline constexpr UINT AFX_WM_COMMAND = 0x0111;

class CCmdTarget : public CObject {
  DECLARE_DYNAMIC(CCmdTarget)
 public:
  CCmdTarget() = default;
  ~CCmdTarget() override = default;

  // Looks for a handler of command nID with notification nCode in this object's message map and
  // calls it (pExtra is the CCmdUI* for CN_UPDATE_COMMAND_UI). With pHandlerInfo set it only
  // reports the handler. TRUE when a handler was found. Derived classes route on to other
  // targets (view, document, frame, application).
  virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo);

  // The wait cursor, shown while nCode is 1 and put back by -1 (0 shows it again).
  void BeginWaitCursor();
  void EndWaitCursor();
  void RestoreWaitCursor();

  // Finds the first entry of a map chain for (message, code, id); nullptr when there is none.
  static const AFX_MSGMAP_ENTRY* FindMessageEntry(const AFX_MSGMAP* pMap, UINT nMessage, int nCode, UINT nID);

 protected:
  static const AFX_MSGMAP* GetThisMessageMap();
  virtual const AFX_MSGMAP* GetMessageMap() const;
};

// Message map declaration inside a class, and its definition in the class's source file:
//   BEGIN_MESSAGE_MAP(CMyView, CView)
//     ON_WM_PAINT()
//     ON_COMMAND(ID_ITEM_NEW, OnItemNew)
//   END_MESSAGE_MAP()
#define DECLARE_MESSAGE_MAP()                   \
 protected:                                     \
  static const AFX_MSGMAP* GetThisMessageMap(); \
  const AFX_MSGMAP* GetMessageMap() const override;

#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                      \
  const AFX_MSGMAP* theClass::GetMessageMap() const { return GetThisMessageMap(); } \
  const AFX_MSGMAP* theClass::GetThisMessageMap() {                                 \
    using ThisClass [[maybe_unused]] = theClass;                                    \
    using TheBaseClass = baseClass;                                                 \
    static const AFX_MSGMAP_ENTRY entries[] = {
#define END_MESSAGE_MAP()                                                               \
  { 0, 0, 0, 0, nullptr }                                                               \
  }                                                                                     \
  ;                                                                                     \
  static const AFX_MSGMAP messageMap = {&TheBaseClass::GetThisMessageMap, &entries[0]}; \
  return &messageMap;                                                                   \
  }

#define ON_COMMAND(id, memberFxn)                                            \
  {AFX_WM_COMMAND, CN_COMMAND, static_cast<UINT>(id), static_cast<UINT>(id), \
   [](CCmdTarget* t, WPARAM, LPARAM) -> LRESULT {                            \
     static_cast<ThisClass*>(t)->memberFxn();                                \
     return 0;                                                               \
   }},
#define ON_COMMAND_RANGE(id, idLast, memberFxn)                                  \
  {AFX_WM_COMMAND, CN_COMMAND, static_cast<UINT>(id), static_cast<UINT>(idLast), \
   [](CCmdTarget* t, WPARAM w, LPARAM) -> LRESULT {                              \
     static_cast<ThisClass*>(t)->memberFxn(static_cast<UINT>(w));                \
     return 0;                                                                   \
   }},
#define ON_UPDATE_COMMAND_UI(id, memberFxn)                                            \
  {AFX_WM_COMMAND, CN_UPDATE_COMMAND_UI, static_cast<UINT>(id), static_cast<UINT>(id), \
   [](CCmdTarget* t, WPARAM, LPARAM l) -> LRESULT {                                    \
     static_cast<ThisClass*>(t)->memberFxn(reinterpret_cast<CCmdUI*>(l));              \
     return 0;                                                                         \
   }},
#define ON_UPDATE_COMMAND_UI_RANGE(id, idLast, memberFxn)                                  \
  {AFX_WM_COMMAND, CN_UPDATE_COMMAND_UI, static_cast<UINT>(id), static_cast<UINT>(idLast), \
   [](CCmdTarget* t, WPARAM, LPARAM l) -> LRESULT {                                        \
     static_cast<ThisClass*>(t)->memberFxn(reinterpret_cast<CCmdUI*>(l));                  \
     return 0;                                                                             \
   }},
// A control notification: the handler takes no arguments.
#define ON_CONTROL(wNotifyCode, id, memberFxn)                                                  \
  {AFX_WM_COMMAND, static_cast<int>(wNotifyCode), static_cast<UINT>(id), static_cast<UINT>(id), \
   [](CCmdTarget* t, WPARAM, LPARAM) -> LRESULT {                                               \
     static_cast<ThisClass*>(t)->memberFxn();                                                   \
     return 0;                                                                                  \
   }},
// Any message, handled as LRESULT memberFxn(WPARAM, LPARAM).
#define ON_MESSAGE(message, memberFxn)                                                     \
  {static_cast<UINT>(message), 0, 0, 0, [](CCmdTarget* t, WPARAM w, LPARAM l) -> LRESULT { \
     return static_cast<ThisClass*>(t)->memberFxn(w, l);                                   \
   }},
