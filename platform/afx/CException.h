// CException: the base of the framework's exceptions. They are thrown as pointers to objects
// made with new; whoever catches one calls Delete() on it.
#pragma once

#include "afx/CObject.h"

class CException : public CObject {
  DECLARE_DYNAMIC(CException)
 public:
  // Frees an exception that was caught.
  void Delete() { delete this; }

 protected:
  CException() = default;
};
