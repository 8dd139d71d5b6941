// Runtime classes: kinds, dynamic creation, serializability.
#include <gtest/gtest.h>

#include <memory>

#include "afx/afx.h"

namespace {

// Checks the run-time class records behind CObject with a class that only knows its kind, one that
// can also be created from its record, and one that can also be serialized. Each DECLARE macro in
// a class is paired with an IMPLEMENT macro outside it, which names the base and so builds the
// chain that IsKindOf climbs.
class CShape : public CObject {
  DECLARE_DYNAMIC(CShape)
};
IMPLEMENT_DYNAMIC(CShape, CObject)

class CSquare : public CShape {
  DECLARE_DYNCREATE(CSquare)
 public:
  // A value other than zero shows that CreateObject ran the constructor.
  int m_nSide = 7;
};
IMPLEMENT_DYNCREATE(CSquare, CShape)

class CStamp : public CObject {
  DECLARE_SERIAL(CStamp)
};
IMPLEMENT_SERIAL(CStamp, CObject, 3)

TEST(CObject, KindFollowsTheBaseChain) {
  CSquare square;
  EXPECT_TRUE(square.IsKindOf(RUNTIME_CLASS(CSquare)));
  EXPECT_TRUE(square.IsKindOf(RUNTIME_CLASS(CShape)));
  EXPECT_TRUE(square.IsKindOf(RUNTIME_CLASS(CObject)));
  EXPECT_FALSE(square.IsKindOf(RUNTIME_CLASS(CStamp)));
  // The chain is climbed upwards only, so a base object is not of the derived kind.
  EXPECT_FALSE(CShape().IsKindOf(RUNTIME_CLASS(CSquare)));
  EXPECT_STREQ(square.GetRuntimeClass()->m_lpszClassName, "CSquare");
  EXPECT_EQ(square.GetRuntimeClass()->m_pBaseClass, RUNTIME_CLASS(CShape));
  EXPECT_EQ(RUNTIME_CLASS(CObject)->m_pBaseClass, nullptr);
}

TEST(CObject, CreatesDynamicallyCreatableClassesOnly) {
  std::unique_ptr<CObject> made(RUNTIME_CLASS(CSquare)->CreateObject());
  ASSERT_NE(made, nullptr);
  ASSERT_TRUE(made->IsKindOf(RUNTIME_CLASS(CSquare)));
  EXPECT_EQ(static_cast<CSquare*>(made.get())->m_nSide, 7);
  // DECLARE_DYNAMIC gives a kind but no way to create, and the answer is null, not an exception.
  EXPECT_EQ(RUNTIME_CLASS(CShape)->CreateObject(), nullptr);
  EXPECT_EQ(RUNTIME_CLASS(CObject)->CreateObject(), nullptr);
}

TEST(CObject, SerialClassesCarryTheirSchema) {
  EXPECT_TRUE(CStamp().IsSerializable());
  EXPECT_EQ(RUNTIME_CLASS(CStamp)->m_wSchema, 3u);
  EXPECT_FALSE(CSquare().IsSerializable());
  std::unique_ptr<CObject> made(RUNTIME_CLASS(CStamp)->CreateObject());
  EXPECT_TRUE(made && made->IsKindOf(RUNTIME_CLASS(CStamp)));
}

TEST(CObject, ExceptionsAreRuntimeClassesToo) {
  try {
    AfxThrowArchiveException(CArchiveException::badSchema);
  } catch (CException* e) {
    EXPECT_TRUE(e->IsKindOf(RUNTIME_CLASS(CArchiveException)));
    EXPECT_FALSE(e->IsKindOf(RUNTIME_CLASS(CFileException)));
    EXPECT_EQ(static_cast<CArchiveException*>(e)->m_cause, 7);
    // MFC exceptions are thrown by pointer, so the catcher releases them with Delete.
    e->Delete();
  }
}

}  // namespace
