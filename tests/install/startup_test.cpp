// The setup program's start-up with a script it cannot read: said so, and Setup Failed; a script
// within the bound of profile files is read to its end.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "tests/install/setup_app.h"
#include "tests/support/dde_peers.h"

namespace {

using installtest::DialogAnswers;
using installtest::hostPathOf;
using installtest::SetupAppTest;
using testsupport::Box;
using testsupport::BoxAnswers;

constexpr std::size_t kBound = std::size_t{4} << 20;

// A script that installs one file, its last line a key of the part, padded with comment lines
// before that line to exactly `size` bytes.
std::string PaddedScript(std::size_t size) {
  std::string head = installtest::dosText(
      "[Display]\nMessageBoxTitle=Tools Setup\n[Parameters]\nDirectory=C:\\TOOLS\nSectionCount=1\n"
      "Section1=A\n[A]\nDirectory=%O\nFileCount=1\n");
  const std::string tail = installtest::dosText("File1=%I\\TOOL.EXE,%O\\TOOL.EXE,8\n");
  const std::string line = "; " + std::string(98, '-') + "\r\n";
  while (head.size() + line.size() + tail.size() <= size) head += line;
  head += std::string(size - head.size() - tail.size(), ' ');
  return head + tail;
}

struct BoundCase {
  const char* name;
  std::size_t size;
  std::vector<Box> boxes;
  std::vector<int> dialogs;
  bool installed;
};
void PrintTo(const BoundCase& c, std::ostream* os) { *os << c.name; }

class ScriptBound : public SetupAppTest, public ::testing::WithParamInterface<BoundCase> {
 protected:
  testsupport::ProgmanPeer peer;
};

// regression: a valid script padded past 4 MiB with comment lines was silently read as no script:
// it installed nothing and ended "Setup Success". Up to the bound it is read to its last line;
// past it, Setup says it cannot read it (under the default caption, as nothing of the script is
// known) and ends with Setup Failed.
TEST_P(ScriptBound, IsReadOrReported) {
  ASSERT_TRUE(peer.serving());
  onDisk("TOOL.EXE", "the tool");
  onDisk("INSTALL.INF", PaddedScript(GetParam().size));
  BoxAnswers boxes;
  DialogAnswers dialogs;
  EXPECT_TRUE(app->InitInstance());
  ASSERT_EQ(boxes.boxes.size(), GetParam().boxes.size());
  for (std::size_t i = 0; i < boxes.boxes.size(); i++) {
    EXPECT_EQ(boxes.boxes[i].text, GetParam().boxes[i].text);
    EXPECT_EQ(boxes.boxes[i].caption, GetParam().boxes[i].caption);
    EXPECT_EQ(boxes.boxes[i].style, GetParam().boxes[i].style);
  }
  EXPECT_EQ(dialogs.shown, GetParam().dialogs);
  EXPECT_EQ(testsupport::readFile(hostPathOf("C:\\TOOLS\\TOOL.EXE")) == "the tool", GetParam().installed);
}

INSTANTIATE_TEST_SUITE_P(Table, ScriptBound,
                         ::testing::Values(BoundCase{.name = "AtTheBound",
                                                     .size = kBound,
                                                     .boxes = {},
                                                     .dialogs = {IDD_WELCOME, IDD_DESTINATION,
                                                                 IDD_SETUP_SUCCESS},
                                                     .installed = true},
                                           BoundCase{.name = "PastTheBound",
                                                     .size = kBound + 1,
                                                     .boxes = {{"Cannot read A:\\INSTALL.INF!",
                                                                "Application Message", MB_OK | MB_ICONHAND}},
                                                     .dialogs = {IDD_SETUP_FAILED},
                                                     .installed = false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
