// CObject: runtime class information and dynamic creation.
#include "afx/CObject.h"

#include <new>

// Answers questions about an object's class by following a chain of static descriptors from
// derived to base; this one, with its null base, ends the chain.
constinit CRuntimeClass CObject::classCObject = {"CObject", sizeof(CObject), AFX_NOT_SERIALIZABLE, nullptr,
                                                 nullptr};

CObject* CRuntimeClass::CreateObject() const {
  if (!m_pfnCreateObject) return nullptr;
  // Only memory exhaustion becomes null; another exception from the constructor reaches the
  // caller.
  try {
    return m_pfnCreateObject();
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

BOOL CRuntimeClass::IsDerivedFrom(const CRuntimeClass* pBaseClass) const {
  // Compares descriptor addresses, starting with the class itself, so a class counts as derived
  // from itself.
  for (const CRuntimeClass* p = this; p; p = p->m_pBaseClass)
    if (p == pBaseClass) return TRUE;
  return FALSE;
}

CRuntimeClass* CObject::GetRuntimeClass() const { return &classCObject; }

BOOL CObject::IsKindOf(const CRuntimeClass* pClass) const { return GetRuntimeClass()->IsDerivedFrom(pClass); }

BOOL CObject::IsSerializable() const { return GetRuntimeClass()->m_wSchema != AFX_NOT_SERIALIZABLE; }

void CObject::Serialize(CArchive&) {}
