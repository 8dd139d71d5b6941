// CDocument without windows: flags, names, views, loading and saving with their error reports.
#include "afx/CDocument.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "afx/CView.h"
#include "afx/afx.h"
#include "afx/afx_p.h"
#include "host/environment.h"
#include "tests/support/special_files.h"
#include "tests/support/superuser.h"
#include "tests/support/support.h"
#include "user/automation.h"

namespace fs = std::filesystem;

namespace {

// Drives CDocument through CTextDoc, whose whole contents are one string, and checks what a caller
// can observe: the flags, the path and title, the calls to its views, the error boxes and the file
// on disk. Loading and saving reach CTextDoc::Serialize, which moves the string through the
// archive and can then throw or kill the process. Message boxes raised on the way are answered by
// handlers that record them, so a test can compare their texts afterwards. Test files are made
// through host paths, while the document gets the DOS paths that name the same files.
std::string hostOf(const char* dosPath) { return host::toHostPath(dosPath).value(); }

// A document of one string. Its Serialize can be told to fail after a number of bytes, with a
// framework exception of a given cause or with some other exception.
class CTextDoc : public CDocument {
 public:
  // The failure switches are looked at after the data has moved. A failing load has therefore
  // already filled m_strText, and a failing save has already handed its bytes to the archive, so
  // the tests see whether half-done work is undone.
  void Serialize(CArchive& ar) override {
    if (ar.IsStoring()) {
      ar.Write(m_strText, static_cast<UINT>(m_strText.GetLength()));
    } else {
      // The text is stored without a length, so loading reads until Read returns 0: "contents"
      // arrives as one chunk of 8 bytes, then 0. Chunks are appended, so the string must have been
      // emptied beforehand.
      char buf[256];
      UINT n;
      while ((n = ar.Read(buf, sizeof buf)) > 0) m_strText += CString(buf, static_cast<int>(n));
    }
    if (m_bKilledWhileWriting && ar.IsStoring()) {
      // Pushes the archive's buffer out first, so the process dies with new data already written
      // but the save not finished. SIGKILL cannot be caught, so no destructor gets to tidy up.
      ar.Flush();
      ::raise(SIGKILL);
    }
    if (m_nFailCause > 0) AfxThrowArchiveException(m_nFailCause);
    if (m_nFailCause < 0) throw std::runtime_error("something else");
  }
  void DeleteContents() override {
    m_strText.Empty();
    ++m_nDeleted;
  }
  CString m_strText;
  // Zero lets Serialize succeed, a positive value is thrown as the cause of an archive exception,
  // and a negative one, such as -1, throws a std::runtime_error instead.
  int m_nFailCause = 0;
  // Tells an emptied document from an untouched one even where the text would look the same.
  int m_nDeleted = 0;
  bool m_bKilledWhileWriting = false;
};

struct Box {
  std::string text, caption;
  UINT style;
};

// Answers every message box with OK and keeps what it showed.
class BoxRecorder {
 public:
  // The handler captures this, so a recorder has to stay where it was constructed for as long as
  // the handler is installed.
  BoxRecorder()
      : m_handler([this](user::automation::MessageBoxView& box) {
          boxes.push_back({box.text(), box.caption(), box.style()});
          return IDOK;
        }) {}
  std::vector<Box> boxes;

 private:
  // Declared after boxes, so it is constructed after the vector and destroyed before it: the
  // handler has a vector to write to for its whole life.
  user::automation::ScopedMessageBoxHandler m_handler;
};

class CRecordingView : public CView {
 public:
  // Holds the arguments as they came. The pointers are not owned and serve just for comparison.
  struct Call {
    CView* pSender;
    LPARAM lHint;
    CObject* pHint;
  };
  std::vector<Call> calls;

 protected:
  void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override {
    calls.push_back({pSender, lHint, pHint});
  }
};

TEST(CDocument, NewDocumentIsUntitledCleanAndEmpty) {
  CTextDoc doc;
  doc.m_strText = "old";
  doc.SetPathName("C:\\OLD.TXT");
  doc.SetModifiedFlag();
  EXPECT_TRUE(doc.OnNewDocument());
  EXPECT_EQ(doc.GetTitle(), "Untitled");
  EXPECT_EQ(doc.GetPathName(), "");
  EXPECT_FALSE(doc.IsModified());
  EXPECT_EQ(doc.m_strText, "");
  // Exactly 1: the old contents are dropped by a single DeleteContents, not by several along the
  // way.
  EXPECT_EQ(doc.m_nDeleted, 1);
}

TEST(CDocument, PathNameIsAbsoluteAndTheTitleIsTheFileName) {
  CTextDoc doc;
  doc.SetPathName("c:\\Folders\\Work.fol");
  EXPECT_EQ(doc.GetPathName(), "C:\\Folders\\Work.fol");
  EXPECT_EQ(doc.GetTitle(), "Work.fol");
  // A bare name is completed with the current directory, here the root of C:. In the path above,
  // the drive letter is raised to upper case while the rest keeps its spelling.
  doc.SetPathName("games.fol");
  EXPECT_EQ(doc.GetPathName(), "C:\\games.fol");
  EXPECT_EQ(doc.GetTitle(), "games.fol");
  doc.SetTitle("Other");
  EXPECT_EQ(doc.GetTitle(), "Other");
}

TEST(CDocument, ViewsAreToldInOrderExceptTheSender) {
  CTextDoc doc;
  // Declared after the document and so destroyed before it. The views still attached at the end
  // can then take themselves off a document that is alive.
  CRecordingView first, second, third;
  doc.AddView(&first);
  doc.AddView(&second);
  doc.AddView(&third);
  EXPECT_EQ(second.GetDocument(), &doc);
  CTextDoc hint;
  // The sender is skipped, so this call reaches first and third. The next one has no sender and
  // reaches all three, which gives the counts 2, 1 and 2. The only call second records is thus the
  // one with the null sender.
  doc.UpdateAllViews(&second, -1, &hint);
  doc.UpdateAllViews(nullptr, 0x00050003);
  ASSERT_EQ(first.calls.size(), 2u);
  EXPECT_EQ(second.calls.size(), 1u);
  ASSERT_EQ(third.calls.size(), 2u);
  EXPECT_EQ(first.calls[0].pSender, &second);
  EXPECT_EQ(first.calls[0].lHint, -1);
  EXPECT_EQ(first.calls[0].pHint, &hint);
  EXPECT_EQ(third.calls[1].lHint, 0x00050003);
  EXPECT_EQ(second.calls[0].pSender, nullptr);

  doc.RemoveView(&first);
  EXPECT_EQ(first.GetDocument(), nullptr);
  {
    CRecordingView passing;
    doc.AddView(&passing);
  }  // a view that goes away leaves its document
  // Reaches second and third: first was removed and stays at 2 calls, while third goes from 2 to
  // 3. Had the destroyed view stayed in the list, this would call into a dead object.
  doc.UpdateAllViews(nullptr, 7);
  EXPECT_EQ(first.calls.size(), 2u);
  EXPECT_EQ(third.calls.size(), 3u);
  // GetNextView returns the view at the position and moves the position on. It becomes null after
  // the last view, which is how a caller's loop ends.
  POSITION pos = doc.GetFirstViewPosition();
  EXPECT_EQ(doc.GetNextView(pos), &second);
  EXPECT_EQ(doc.GetNextView(pos), &third);
  EXPECT_EQ(pos, nullptr);
}

TEST(CDocument, LoadErrorsAreReportedByCause) {
  afx::appState().name = "Pelmora";
  testsupport::writeFile(hostOf("C:\\DOC.TXT"), "contents");
  struct Case {
    int cause;
    const char* text;
  } cases[] = {
      {CArchiveException::generic, "Failed to open document."},
      {CArchiveException::readOnly, "Failed to open document."},
      {CArchiveException::endOfFile, "Unexpected file format."},
      {CArchiveException::writeOnly, "Failed to open document."},
      {CArchiveException::badIndex, "Unexpected file format."},
      {CArchiveException::badClass, "Unexpected file format."},
      {CArchiveException::badSchema, "Unexpected file format."},
      {-1, "Failed to open document."},  // not a framework exception
  };
  for (const Case& c : cases) {
    // A fresh recorder and document for each cause, so the box count starts at 0 and nothing
    // carries over from the previous case.
    BoxRecorder recorder;
    CTextDoc doc;
    doc.m_nFailCause = c.cause;
    EXPECT_FALSE(doc.OnOpenDocument("C:\\DOC.TXT"));
    ASSERT_EQ(recorder.boxes.size(), 1u) << c.cause;
    EXPECT_EQ(recorder.boxes[0].text, c.text) << c.cause;
    EXPECT_EQ(recorder.boxes[0].caption, "Pelmora");
    EXPECT_EQ(recorder.boxes[0].style, MB_OK | MB_ICONEXCLAMATION);
    // Serialize had read "contents" into the string before it threw, so an empty string here
    // proves a second clearing after the failure.
    EXPECT_EQ(doc.m_strText, "") << "contents cleared again";
    EXPECT_FALSE(doc.IsModified()) << "nobody edited the emptied document";
    EXPECT_TRUE(doc.WasEmptiedByLoad()) << "the failed load changed the document";
  }
  afx::appState().name.clear();
}

TEST(CDocument, AFileThatCannotBeOpenedLeavesTheDocumentAlone) {
  BoxRecorder recorder;
  CTextDoc doc;
  doc.m_strText = "kept";
  EXPECT_FALSE(doc.OnOpenDocument("C:\\MISSING.TXT"));
  // A missing file and a missing directory are different causes with different texts, so both are
  // tried.
  EXPECT_FALSE(doc.OnOpenDocument("C:\\NO\\SUCH\\DIR.TXT"));
  ASSERT_EQ(recorder.boxes.size(), 2u);
  EXPECT_EQ(recorder.boxes[0].text, "C:\\MISSING.TXT was not found.");
  EXPECT_EQ(recorder.boxes[1].text, "C:\\NO\\SUCH\\DIR.TXT contains an invalid path.");
  EXPECT_EQ(recorder.boxes[0].style, MB_OK | MB_ICONEXCLAMATION);
  EXPECT_EQ(doc.m_strText, "kept");
  // Zero shows the order of steps: the file is opened before the old contents are deleted, so a
  // failed open costs the user nothing.
  EXPECT_EQ(doc.m_nDeleted, 0);
}

TEST(CDocument, AFifoOrDeviceIsRefusedAsAnUnreadableFile) {
  // A plain blocking open of a FIFO for reading waits until a writer appears. The refusal must
  // therefore come without such a wait, and before the document is emptied.
  for (const testsupport::SpecialFile& special : testsupport::kSpecialFiles) {
    special.make(hostOf("C:\\SPECIAL.FOL"));
    testsupport::FifoRescue rescue(hostOf("C:\\SPECIAL.FOL"));
    BoxRecorder recorder;
    CTextDoc doc;
    doc.m_strText = "kept";
    EXPECT_FALSE(doc.OnOpenDocument("C:\\SPECIAL.FOL")) << special.name;
    ASSERT_EQ(recorder.boxes.size(), 1u) << special.name;
    EXPECT_EQ(recorder.boxes[0].text, "Access to C:\\SPECIAL.FOL was denied.") << special.name;
    EXPECT_EQ(doc.m_strText, "kept") << special.name;
  }
}

// While the error of a failed read shows, another open may arrive (over DDE): the emptied
// document holds nothing to save and must not ask.
TEST(CDocument, AFailedReadLeavesNothingToSaveWhileItsErrorShows) {
  testsupport::writeFile(hostOf("C:\\BAD.FOL"), "contents");
  CTextDoc doc;
  doc.SetPathName("C:\\GAMES.FOL", FALSE);
  doc.m_nFailCause = CArchiveException::badIndex;
  std::vector<std::string> texts;
  // Starts as TRUE, the value the test rejects, so that a handler that did not run would fail the
  // check below.
  BOOL modifiedWhileShown = TRUE, savePrompted = FALSE;
  user::automation::ScopedMessageBoxHandler handler([&](user::automation::MessageBoxView& box) {
    texts.push_back(box.text());
    // SaveModified may raise a box of its own, which enters this handler again. The check on the
    // first box keeps that from recursing, and a second text then counts as a prompt.
    if (texts.size() == 1) {
      modifiedWhileShown = doc.IsModified();
      savePrompted = !doc.SaveModified() || texts.size() > 1;
    }
    return IDOK;
  });
  EXPECT_FALSE(doc.OpenInPlace("C:\\BAD.FOL"));
  EXPECT_FALSE(modifiedWhileShown);
  EXPECT_FALSE(savePrompted);
  EXPECT_EQ(texts, std::vector<std::string>{"Unexpected file format."});
  EXPECT_EQ(doc.GetTitle(), "Untitled") << "the emptied document starts over as a new one";
  EXPECT_FALSE(doc.IsModified());
  // Unlike OnOpenDocument, which leaves this mark set after a failed read, OpenInPlace goes on to
  // start a new document, and the mark is gone.
  EXPECT_FALSE(doc.WasEmptiedByLoad());
}

TEST(CDocument, OpenInPlaceLoadsKeepsOrStartsOver) {
  testsupport::writeFile(hostOf("C:\\DOC.TXT"), "contents");
  BoxRecorder recorder;
  CTextDoc doc;
  doc.SetModifiedFlag();
  // The file was made as DOC.TXT, so the lookup ignores case, while the path and title keep the
  // spelling given here.
  EXPECT_TRUE(doc.OpenInPlace("c:\\doc.txt"));
  EXPECT_EQ(doc.m_strText, "contents");
  EXPECT_EQ(doc.GetPathName(), "C:\\doc.txt");
  EXPECT_EQ(doc.GetTitle(), "doc.txt");
  EXPECT_FALSE(doc.IsModified());

  doc.SetModifiedFlag();  // a file that cannot be opened: nothing changes
  EXPECT_FALSE(doc.OpenInPlace("C:\\MISSING.TXT"));
  EXPECT_EQ(doc.m_strText, "contents");
  EXPECT_EQ(doc.GetPathName(), "C:\\doc.txt");
  EXPECT_TRUE(doc.IsModified());

  doc.m_nFailCause = CArchiveException::badIndex;  // a failed read: a new untitled document
  EXPECT_FALSE(doc.OpenInPlace("C:\\DOC.TXT"));
  EXPECT_EQ(doc.m_strText, "");
  EXPECT_EQ(doc.GetPathName(), "");
  EXPECT_EQ(doc.GetTitle(), "Untitled");
  EXPECT_FALSE(doc.IsModified());
  // One box for the missing file and one for the failed read. The modified flag set before two of
  // the opens led to no save prompt.
  EXPECT_EQ(recorder.boxes.size(), 2u);
}

class CDocumentSave : public testing::Test {
 protected:
  void SetUp() override {
    dir = testsupport::makeTempDir("save");
    dosDir = host::toDosPath(dir).value();
    path = dosDir + "\\FOLDER.TXT";
    testsupport::writeFile(dir + "/FOLDER.TXT", "the old contents");
    // Larger than the 4096-byte limit set in the full-disk test, and unlike the old contents, so a
    // partial or mixed file would be noticed.
    doc.m_strText = CString(std::string(100000, 'n'));
    doc.SetModifiedFlag();
  }
  std::string onDisk() { return testsupport::readFile(dir + "/FOLDER.TXT"); }

  std::string dir, dosDir, path;
  CTextDoc doc;
  BoxRecorder recorder;
};

TEST_F(CDocumentSave, ReplacesTheFileAndClearsTheFlag) {
  ::chmod((dir + "/FOLDER.TXT").c_str(), 0640);
  EXPECT_TRUE(doc.OnSaveDocument(path.c_str()));
  EXPECT_EQ(onDisk(), doc.m_strText.str());
  EXPECT_FALSE(doc.IsModified());
  EXPECT_EQ(testsupport::listDirectory(dir), std::vector<std::string>{"FOLDER.TXT"});
  struct stat st;
  ASSERT_EQ(::stat((dir + "/FOLDER.TXT").c_str(), &st), 0);
  // The mask drops the file type bits. The mode must survive the save even if the contents are
  // first written to a new file with a mode of its own.
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  EXPECT_TRUE(recorder.boxes.empty());
}

TEST_F(CDocumentSave, WritesThroughALink) {
  fs::create_symlink(dir + "/FOLDER.TXT", dir + "/LINK.TXT");
  EXPECT_TRUE(doc.OnSaveDocument((dosDir + "\\LINK.TXT").c_str()));
  // Renaming a new file over the link's own name would turn the link into a regular file and leave
  // its target with the old contents, so both are checked.
  EXPECT_TRUE(fs::is_symlink(dir + "/LINK.TXT"));
  EXPECT_EQ(onDisk(), doc.m_strText.str());
}

TEST_F(CDocumentSave, AFailingWriterKeepsTheOldFile) {
  doc.m_nFailCause = CArchiveException::generic;  // fails after writing everything it had
  EXPECT_FALSE(doc.OnSaveDocument(path.c_str()));
  EXPECT_EQ(onDisk(), "the old contents");
  EXPECT_EQ(testsupport::listDirectory(dir), std::vector<std::string>{"FOLDER.TXT"});
  EXPECT_TRUE(doc.IsModified());
  ASSERT_EQ(recorder.boxes.size(), 1u);
  EXPECT_EQ(recorder.boxes[0].text, "Failed to save document.");
  EXPECT_EQ(recorder.boxes[0].style, MB_OK | MB_ICONEXCLAMATION);
}

// kill -9 in the middle of a save: the old file stays, and no temporary is left behind.
TEST_F(CDocumentSave, AKilledSaveLeavesNoTemporary) {
  // The child works on its own copy of the document. The kill flag set there does not reach the
  // parent, whose later save runs normally.
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    doc.m_bKilledWhileWriting = true;
    doc.OnSaveDocument(path.c_str());
    ::_exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
  EXPECT_EQ(onDisk(), "the old contents");
  EXPECT_EQ(testsupport::listDirectory(dir), std::vector<std::string>{"FOLDER.TXT"});
  EXPECT_TRUE(doc.OnSaveDocument(path.c_str())) << "the next save works as usual";
  EXPECT_EQ(testsupport::listDirectory(dir), std::vector<std::string>{"FOLDER.TXT"});
}

TEST_F(CDocumentSave, AFullDiskKeepsTheOldFile) {
  // The file size limit stands in for a full disk: writes past 4 KB fail part-way.
  struct rlimit old;
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
  // Passing the size limit raises SIGXFSZ, which ends the process by default. With the signal
  // ignored, the write fails with an error that the save can report.
  auto oldHandler = ::signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = old;
  small.rlim_cur = 4096;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  // The result is kept in a variable so that the old limit and signal handler are back before the
  // checks run, as the limit covers the other files this process writes too.
  BOOL saved = doc.OnSaveDocument(path.c_str());
  ::setrlimit(RLIMIT_FSIZE, &old);
  ::signal(SIGXFSZ, oldHandler);

  EXPECT_FALSE(saved);
  EXPECT_EQ(onDisk(), "the old contents");
  EXPECT_EQ(testsupport::listDirectory(dir), std::vector<std::string>{"FOLDER.TXT"});
  ASSERT_EQ(recorder.boxes.size(), 1u);
  // The box names the file the user asked for, not a temporary one.
  EXPECT_EQ(recorder.boxes[0].text, "Disk full while accessing " + path + ".");
}

TEST_F(CDocumentSave, AMissingDirectoryIsABadPath) {
  std::string missing = dosDir + "\\NOWHERE\\FOLDER.TXT";
  EXPECT_FALSE(doc.OnSaveDocument(missing.c_str()));
  ASSERT_EQ(recorder.boxes.size(), 1u);
  EXPECT_EQ(recorder.boxes[0].text, missing + " contains an invalid path.");
}

TEST_F(CDocumentSave, AFolderWhereNoNewFileCanBeMadeIsWrittenInPlace) {
  // Puts the mode back when the test ends, also by a skip or a failed assertion, so that the
  // directory's contents can be removed again.
  struct ModeRestorer {
    std::string dir;
    ~ModeRestorer() { ::chmod(dir.c_str(), 0755); }
  } restorer{dir};
  ::chmod(dir.c_str(), 0555);
  testsupport::ModesBindTheSuperuser binding;
  // Tries the premise instead of relying on the mode bits, which a superuser's process normally
  // passes over. If a file can be made here, the test would prove nothing about writing in place.
  int fd = ::open((dir + "/NEW.TXT").c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
  if (fd >= 0) {
    ::close(fd);
    GTEST_SKIP() << "the directory's mode does not stop this process making a file in it";
  }
  // Writing to an existing file needs permission on the file, not on its directory, so the save
  // can still succeed without a temporary.
  EXPECT_TRUE(doc.OnSaveDocument(path.c_str()));
  EXPECT_EQ(onDisk(), doc.m_strText.str());
  EXPECT_EQ(testsupport::listDirectory(dir), std::vector<std::string>{"FOLDER.TXT"});
}

}  // namespace
