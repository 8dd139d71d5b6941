// The demo folder of examples/pelmora: a folder file the program reads, whose items name
// programs and documents that exist on the desktop (or that come with it, in C:\FOLDERS).
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "host/environment.h"
#include "pelmora/model/CFolderDoc.h"
#include "tests/support/support.h"

namespace {

TEST(DemoFolder, ItsItemsNameFilesThatExist) {
  const std::string examples = testsupport::sourceDir() + "/examples/pelmora";
  CFolderDoc doc;
  ASSERT_TRUE(doc.OnOpenDocument(CString(*host::toDosPath(examples + "/DEMO.FOL"))));
  ASSERT_GE(doc.GetItemCount(), 3);
  for (int i = 0; i < doc.GetItemCount(); ++i) {
    CFolderItem* pItem = doc.GetItem(i);
    const std::string program = pItem->GetProgram().str();
    SCOPED_TRACE(program);
    EXPECT_FALSE(pItem->m_strTitle.IsEmpty());
    // What ./run copies beside the folder, or a file of the host's own.
    const std::string prefix = "C:\\FOLDERS\\";
    std::string host = program.rfind(prefix, 0) == 0 ? examples + "/" + program.substr(prefix.size())
                                                     : host::toHostPath(program).value_or("");
    struct stat st;
    EXPECT_EQ(stat(host.c_str(), &st), 0) << host;
  }
}

}  // namespace
