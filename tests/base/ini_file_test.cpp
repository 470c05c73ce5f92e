/*
 * Checks IniFile, which keeps a file's every byte so that Text() gives the input back unchanged
 * until a write. Lookups ignore case and the blanks around names and values. A write changes only
 * the line it touches, puts a new key after the section's last key and a new section at the end,
 * and uses the file's own line break. Load and Save run on real files in a temporary folder. A
 * failed save leaves the target untouched, keeps its permissions and writes through a symbolic
 * link.
 */
#include "base/ini_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace varnek {
namespace {

namespace fs = std::filesystem;

// A fresh folder under the system's temporary folder, removed at the end of the test.
class TempDir {
public:
  // Two random_device values make the folder name, so concurrent runs do not share a folder.
  TempDir() {
    std::random_device rd;
    m_path = fs::temp_directory_path() / ("varnek_ini_" + std::to_string(rd()) + std::to_string(rd()));
    fs::create_directories(m_path);
  }
  // Gives the owner full rights to the folder first, and uses the error_code forms so a failed
  // removal never throws from the destructor.
  ~TempDir() {
    std::error_code ec;
    fs::permissions(m_path, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(m_path, ec);
  }
  std::string file(const std::string& name) const { return (m_path / name).string(); }
  const fs::path& path() const { return m_path; }

private:
  fs::path m_path;
};

// Binary mode keeps every CR byte, which the comparisons depend on.
std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void writeFile(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
}

IniFile parsed(std::string_view text) {
  IniFile ini;
  ini.Parse(text);
  return ini;
}

// These inputs include a byte-order mark, bare CRs, a missing last break and a NUL, so the last
// string is built with its length of 16.
TEST(IniFile, TextComesBackByteForByte) {
  const std::vector<std::string> inputs = {
      "",
      "[VARNEK]\r\nA=1\r\n",
      "[VARNEK]\nA=1",
      "[VARNEK]\rA=1\r",
      "; comment\r\n\r\n[S]\nk = v \r\n  # other\n\n",
      "\xEF\xBB\xBF[VARNEK]\r\nUse=1,1,\r\n",
      "no section here\nkey=value\n[A]\n[B]\nx\n",
      std::string("bin\0ary=\xff\xfe\r\r\n\n\x01[", 16),
  };
  for (const std::string& in : inputs) {
    EXPECT_EQ(parsed(in).Text(), in) << in;
  }
}

TEST(IniFile, ReadsWithAnyLineBreakAndWithoutRegardToCase) {
  const std::vector<std::string> inputs = {
      "[VARNEK]\r\nSystemType=2\r\nCommentChar=(\r\n",
      "[VARNEK]\nSystemType=2\nCommentChar=(",
      "[VARNEK]\rSystemType=2\rCommentChar=(\r",
      "  [ varnek ]  \n  systemtype =  2  \n\tCOMMENTCHAR\t=\t(\t\n",
      "\xEF\xBB\xBF[Varnek]\r\nSYSTEMTYPE=2\nCommentChar=(\r",
  };
  for (const std::string& in : inputs) {
    IniFile ini = parsed(in);
    EXPECT_TRUE(ini.SectionExists("VARNEK")) << in;
    EXPECT_EQ(ini.ReadString("Varnek", "SystemType", "x"), "2") << in;
    EXPECT_EQ(ini.ReadString("VARNEK", "commentchar", "x"), "(") << in;
    EXPECT_EQ(ini.ReadInteger("varnek", "SYSTEMTYPE", 9), 2) << in;
    EXPECT_FALSE(ini.ValueExists("VARNEK", "Missing")) << in;
    EXPECT_EQ(ini.ReadString("VARNEK", "Missing", "dflt"), "dflt") << in;
  }
}

TEST(IniFile, CommentsAndLinesWithoutKeyAreNotKeys) {
  // A ';' or '#' line, an empty key, text without '=' and an unclosed "[broken" are none of them
  // keys. Since "[broken" is no header, C=4 stays in S.
  IniFile ini = parsed("[S]\n;A=1\n#B=2\n=3\nplain text\n[broken\nC=4\n");
  EXPECT_FALSE(ini.ValueExists("S", ";A"));
  EXPECT_FALSE(ini.ValueExists("S", "A"));
  EXPECT_FALSE(ini.ValueExists("S", "B"));
  EXPECT_FALSE(ini.ValueExists("S", ""));
  EXPECT_EQ(ini.ReadSection("S"), std::vector<std::string>({"C"}));  // "[broken" is not a header
}

TEST(IniFile, FirstOfDuplicateKeysWinsAndIsTheOneWritten) {
  // Names match in any case, so "k" duplicates "K". The second "[S]" merges into the first.
  IniFile ini = parsed("[S]\nK=first\nk=second\n[S]\nK=third\nL=late\n");
  EXPECT_EQ(ini.ReadString("S", "K", ""), "first");
  EXPECT_EQ(ini.ReadString("S", "L", ""), "late");  // a section written twice is read as one
  ini.WriteString("S", "K", "new");
  EXPECT_EQ(ini.Text(), "[S]\nK=new\nk=second\n[S]\nK=third\nL=late\n");
  // Deleting removes every matching line in every copy of the section, here K=new, k=second and
  // K=third.
  ini.DeleteKey("S", "k");
  EXPECT_FALSE(ini.ValueExists("S", "K"));
  EXPECT_EQ(ini.Text(), "[S]\n[S]\nL=late\n");
}

TEST(IniFile, KeysBeforeTheFirstSectionBelongToNoSection) {
  // Keys above the first header belong to the unnamed section "".
  IniFile ini = parsed("SystemType=3\n[VARNEK]\nMetric=1\n");
  EXPECT_FALSE(ini.ValueExists("VARNEK", "SystemType"));
  EXPECT_EQ(ini.ReadString("", "SystemType", ""), "3");
  EXPECT_FALSE(ini.ValueExists("", "Metric"));
  ini.WriteString("VARNEK", "SystemType", "2");
  EXPECT_EQ(ini.Text(), "SystemType=3\n[VARNEK]\nMetric=1\nSystemType=2\n");
}

// NewKey lands after Zebra, ahead of the two blank lines. The key keeps its own spelling and
// spacing. "x=y" had no break, so it gets one before [Fresh].
TEST(IniFile, WriteKeepsEveryOtherLineExactlyAsItWas) {
  const std::string original =
      "; machine file written by hand\r\n"
      "[Other]\r\n"
      "Keep=me\r\n"
      "\r\n"
      "[VARNEK]\r\n"
      "Unknown1 = something odd ; with a note\r\n"
      "SystemType = 1\r\n"
      "  ; a comment between keys\r\n"
      "Empty=\r\n"
      "Zebra=z\r\n"
      "\r\n"
      "\r\n"
      "[Last]\r\n"
      "x=y";
  IniFile ini = parsed(original);
  ini.WriteString("VARNEK", "systemtype", "2");
  ini.WriteString("VARNEK", "Empty", "full");
  ini.WriteString("VARNEK", "NewKey", "added");
  ini.WriteString("Fresh", "A", "1");
  const std::string expected =
      "; machine file written by hand\r\n"
      "[Other]\r\n"
      "Keep=me\r\n"
      "\r\n"
      "[VARNEK]\r\n"
      "Unknown1 = something odd ; with a note\r\n"
      "SystemType = 2\r\n"
      "  ; a comment between keys\r\n"
      "Empty=full\r\n"
      "Zebra=z\r\n"
      "NewKey=added\r\n"
      "\r\n"
      "\r\n"
      "[Last]\r\n"
      "x=y\r\n"
      "[Fresh]\r\n"
      "A=1\r\n";
  EXPECT_EQ(ini.Text(), expected);
  // Unknown keys read back unchanged, with the whole value after "=".
  EXPECT_EQ(ini.ReadString("VARNEK", "Unknown1", ""), "something odd ; with a note");
}

// The break is CR, LF or CRLF as the file uses, or LF when the file has none. A last line without
// a break gets one first.
TEST(IniFile, NewLinesUseTheFilesOwnLineBreak) {
  const struct {
    std::string in, out;
  } cases[] = {
      {"[S]\rA=1\r", "[S]\rA=1\rB=2\r"},
      {"[S]\nA=1", "[S]\nA=1\nB=2\n"},
      {"[S]", "[S]\nB=2\n"},
      {"", "[S]\nB=2\n"},
      {"[S]\r\n", "[S]\r\nB=2\r\n"},
  };
  for (const auto& c : cases) {
    IniFile ini = parsed(c.in);
    ini.WriteString("S", "B", "2");
    EXPECT_EQ(ini.Text(), c.out) << c.in;
  }
}

TEST(IniFile, ValuesWithLineBreaksStayOnOneLine) {
  IniFile ini = parsed("[S]\nA=1\n");
  ini.WriteString("S", "A", "two\r\nlines\rand\nmore");
  ini.WriteString("S", "B", "  padded  ");
  // Each CR and each LF byte becomes one blank, so CRLF gives two. The value's outer blanks are
  // trimmed.
  EXPECT_EQ(ini.Text(), "[S]\nA=two  lines and more\nB=padded\n");
  EXPECT_EQ(parsed(ini.Text()).ReadString("S", "A", ""), "two  lines and more");
}

// Integers take a sign, "$" and "0x" hex, but fall back on decimals, exponents, values beyond int
// and trailing text. Floats take decimals and exponents but not hex. Only "0" reads false.
TEST(IniFile, NumbersAndFlags) {
  const struct {
    std::string value;
    int asInt;      // fallback 7
    bool asBool;    // fallback true
    double asReal;  // fallback -1
  } cases[] = {
      {"12", 12, true, 12.0},
      {"-3", -3, true, -3.0},
      {"+4", 4, true, 4.0},
      {"0", 0, false, 0.0},
      {"1", 1, true, 1.0},
      {"", 7, true, -1.0},
      {"abc", 7, true, -1.0},
      {"1.5", 7, true, 1.5},
      {"1E-4", 7, true, 0.0001},
      {".5", 7, true, 0.5},
      {"$FF", 255, true, -1.0},
      {"0x10", 16, true, -1.0},
      {"99999999999", 7, true, 99999999999.0},
      {"12abc", 7, true, -1.0},
  };
  for (const auto& c : cases) {
    IniFile ini = parsed("[S]\nK=" + c.value + "\n");
    EXPECT_EQ(ini.ReadInteger("S", "K", 7), c.asInt) << c.value;
    EXPECT_EQ(ini.ReadBool("S", "K", true), c.asBool) << c.value;
    EXPECT_DOUBLE_EQ(ini.ReadFloat("S", "K", -1.0), c.asReal) << c.value;
  }
  IniFile ini;
  ini.WriteInteger("S", "I", -42);
  ini.WriteBool("S", "B", true);
  ini.WriteFloat("S", "F", 0.00002);
  EXPECT_EQ(ini.ReadInteger("S", "I", 0), -42);
  EXPECT_TRUE(ini.ReadBool("S", "B", false));
  EXPECT_DOUBLE_EQ(ini.ReadFloat("S", "F", 0), 0.00002);
  EXPECT_EQ(ini.ReadString("S", "B", ""), "1");
}

TEST(IniFile, SectionAndKeyListings) {
  IniFile ini = parsed("top=1\n[MachineINI]\nMachine1=a\nmachine1=dup\nMachine2=b\n[Plug-Ins]\n[machineini]\nMachine3=c\n");
  // Sections are listed once each by their first spelling, without the unnamed top. Keys merge
  // across copies, and "machine1" is dropped as a duplicate.
  EXPECT_EQ(ini.ReadSections(), std::vector<std::string>({"MachineINI", "Plug-Ins"}));
  EXPECT_EQ(ini.ReadSection("MACHINEINI"), std::vector<std::string>({"Machine1", "Machine2", "Machine3"}));
  EXPECT_TRUE(ini.ReadSection("Plug-Ins").empty());
  // Every copy of the section goes, in any case, with all its lines.
  ini.EraseSection("machineINI");
  EXPECT_EQ(ini.Text(), "top=1\n[Plug-Ins]\n");
}

TEST(IniFile, MissingFileLoadsEmpty) {
  TempDir dir;
  IniFile ini = parsed("[S]\nA=1\n");
  // A failed load also clears what was parsed before.
  EXPECT_FALSE(ini.Load(dir.file("nothing.ini")));
  EXPECT_EQ(ini.Text(), "");
  EXPECT_FALSE(ini.ValueExists("S", "A"));
  EXPECT_FALSE(ini.Load(dir.path().string()));  // a folder is not a file
  EXPECT_FALSE(ini.Load(""));
}

TEST(IniFile, SaveAndLoadRoundTripKeepsUnknownKeysCommentsAndOrder) {
  TempDir dir;
  const std::string path = dir.file("m.ini");
  const std::string original =
      "; keep this\r\n[VARNEK]\r\nZeta=last-but-first\r\nNCExtension=nc\r\nMystery=42 ; note\r\n\r\n[Tail]\r\nq=1\r\n";
  writeFile(path, original);
  IniFile ini;
  ASSERT_TRUE(ini.Load(path));
  ini.WriteString("VARNEK", "NCExtension", "tap");
  ini.WriteString("VARNEK", "Metric", "1");
  ASSERT_TRUE(ini.Save(path));
  // Metric goes after Mystery, ahead of the blank line.
  EXPECT_EQ(readFile(path),
            "; keep this\r\n[VARNEK]\r\nZeta=last-but-first\r\nNCExtension=tap\r\nMystery=42 ; note\r\nMetric=1\r\n"
            "\r\n[Tail]\r\nq=1\r\n");
  IniFile again;
  ASSERT_TRUE(again.Load(path));
  EXPECT_EQ(again.ReadString("VARNEK", "NCExtension", ""), "tap");
  EXPECT_EQ(again.ReadString("VARNEK", "Mystery", ""), "42 ; note");
  EXPECT_EQ(again.ReadString("tail", "Q", ""), "1");
  // Nothing but the target is left in the folder.
  int files = 0;
  for (const auto& e : fs::directory_iterator(dir.path())) {
    (void)e;
    ++files;
  }
  // One file means Save left nothing else behind in the folder.
  EXPECT_EQ(files, 1);
}

TEST(IniFile, SaveFailsWithoutTouchingTheTarget) {
  TempDir dir;
  IniFile ini = parsed("[S]\nA=2\n");
  EXPECT_FALSE(ini.Save(dir.file("no/such/folder/m.ini")));
  EXPECT_FALSE(ini.Save(""));
  EXPECT_FALSE(ini.Save(dir.path().string()));  // a folder cannot be replaced

  const std::string ro = dir.file("readonly.ini");
  writeFile(ro, "[S]\nA=1\n");
  fs::permissions(ro, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  // The target is read-only, so saving must fail and its text must stay as it was.
  EXPECT_FALSE(ini.Save(ro));
  EXPECT_EQ(readFile(ro), "[S]\nA=1\n");
}

TEST(IniFile, SaveKeepsPermissionsAndReplacesTheFileALinkPointsTo) {
  TempDir dir;
  const std::string real = dir.file("real.ini");
  const std::string link = dir.file("link.ini");
  writeFile(real, "[S]\nA=1\n");
  fs::permissions(real, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  fs::create_symlink(real, link);
  IniFile ini;
  ASSERT_TRUE(ini.Load(link));
  ini.WriteString("S", "A", "2");
  // Saving through the link replaces the real file. The link survives and the real file keeps its
  // permissions.
  ASSERT_TRUE(ini.Save(link));
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(readFile(real), "[S]\nA=2\n");
  EXPECT_EQ(fs::status(real).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST(IniFile, SurvivesBinaryGarbageAndHugeLines) {
  // The fixed seed makes the junk the same on every run.
  std::mt19937 rng(1234);
  for (int round = 0; round < 20; ++round) {
    std::string junk(5000 + round * 100, '\0');
    for (char& c : junk) c = static_cast<char>(rng() & 0xff);
    IniFile ini = parsed(junk);
    EXPECT_EQ(ini.Text(), junk);
    ini.WriteString("VARNEK", "SystemType", "2");
    EXPECT_EQ(parsed(ini.Text()).ReadString("VARNEK", "SystemType", ""), "2");
  }
  // A 10 MiB value, and 10 MiB of '[' that never close a header.
  std::string huge = "[VARNEK]\nBig=" + std::string(10 * 1024 * 1024, 'x') + "\nAfter=1\n" +
                     std::string(10 * 1024 * 1024, '[');
  IniFile ini = parsed(huge);
  EXPECT_EQ(ini.ReadString("VARNEK", "Big", "").size(), 10u * 1024 * 1024);
  EXPECT_EQ(ini.ReadInteger("VARNEK", "After", 0), 1);
  // A value that is no number gives the fallback.
  EXPECT_EQ(ini.ReadInteger("VARNEK", "Big", 5), 5);
  ini.WriteString("VARNEK", "Big", "small");
  EXPECT_EQ(ini.ReadString("VARNEK", "Big", ""), "small");
}

}  // namespace
}  // namespace varnek
