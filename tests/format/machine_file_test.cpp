/*
 * Checks the reading half of the machine ini file. LoadMachineFormat turns the [VARNEK] section
 * into a MachineFormat record, falling back to the defaults key by key, rejecting values outside
 * their limits and evaluating numeric keys as expressions. The tests load texts through the
 * fixture's load() and compare them with defaults(), or feed single keys and check a predicate on
 * the result. They also cover a missing file, machine numbers outside the list, reading one part
 * of another machine's file, the order in which a FormatObserver is told of each step, and random
 * or huge input.
 */
#include "format/machine_file.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "base/headless_ui.h"
#include "machine_test_support.h"

namespace varnek {
namespace {

using testing_support::MachineFileTest;
using testing_support::ReadWholeFile;
using testing_support::RecordDifferences;
using testing_support::WriteWholeFile;

TEST_F(MachineFileTest, FileWithoutKeysGivesExactlyTheDefaults) {
  // None of these texts has a key inside a [VARNEK] section: an empty file, a bare header, keys in
  // another section, and a key placed before any header; each must give the defaults.
  for (const std::string text : {"", "[VARNEK]\r\n", "; nothing\n[Other]\nSystemType=2\n", "SystemType=3\n[varnek]\n"}) {
    MachineFormat f = load(text);
    MachineFormat expected = defaults();
    EXPECT_TRUE(f == expected) << text << "\n" << RecordDifferences(f, expected);
    // The documented defaults themselves, so that a wrong constructor default cannot hide.
    for (const LetterFormat& l : f.letters1) {
      EXPECT_EQ(l.integerPlaces, 3);
      EXPECT_EQ(l.decimalPlaces, 4);
      EXPECT_TRUE(l.decimalPoint);
      EXPECT_FALSE(l.leadingZeros || l.trailingZeros);
    }
    // Options are counted from 1, and only 1, 2 and 34 are on by default.
    for (int i = 1; i <= kPlotOptionCount; ++i) EXPECT_EQ(f.Use(i), i == 1 || i == 2 || i == 34) << i;
    for (int i = 0; i < kSyntaxWarningCount; ++i) EXPECT_FALSE(f.Syntax(i));
    EXPECT_EQ(f.systemType, SystemType::Lathe);
    EXPECT_EQ(f.commentChar, '(');
    EXPECT_EQ(f.endCommentChar, ')');
    EXPECT_EQ(f.multiCommentChar, ';');
    EXPECT_EQ(f.varPrefix, "#");
    // Default folders are built from the fixture's data folder: NC and script folders below it,
    // pictures in it, and no backup folder.
    EXPECT_EQ(f.ncPathName, dir.dir() + "nc/");
    EXPECT_EQ(f.picturePathName, dir.dir());
    EXPECT_EQ(f.scriptPathName, dir.dir() + "scripts/");
    EXPECT_EQ(f.backupPathName, "");
    EXPECT_EQ(f.cadFileType, CadFileType::Cdl);
    EXPECT_TRUE(f.xAxisDiameter);
    EXPECT_EQ(f.fanucSyncStart, 500);
    EXPECT_EQ(f.home, (std::array<double, 3>{100, 100, 100}));
    EXPECT_DOUBLE_EQ(f.maxArcError, 0.0001);
    EXPECT_DOUBLE_EQ(f.cornerRadius, 0.003);
    EXPECT_EQ(f.plotSpeed, 50);
    EXPECT_DOUBLE_EQ(f.plotSpeedFactor, 5);
    EXPECT_DOUBLE_EQ(f.clipToolMargin, 0.75);
    EXPECT_DOUBLE_EQ(f.rapidCutoff, 0.05);
    EXPECT_DOUBLE_EQ(f.feedCutoff, 0.03);
    EXPECT_DOUBLE_EQ(f.rapidFeed, 400);
    EXPECT_DOUBLE_EQ(f.decelFactor, 0.00002);
    EXPECT_DOUBLE_EQ(f.maxRpm, 3000);
    EXPECT_DOUBLE_EQ(f.rotaryRapid, 2500);
    EXPECT_EQ(f.rotaryAxis, (std::array<int, 3>{1, 2, 3}));
    EXPECT_EQ(f.solidLayer, 254);
    EXPECT_EQ(f.pickTolerance, 6);
    EXPECT_EQ(f.fontName, "courier");
    EXPECT_EQ(f.fontSize, 12);
    EXPECT_EQ(f.editWindowSize, 20);
    EXPECT_EQ(f.fileSaveStyle, 1);
    EXPECT_TRUE(f.solidCursor);
    EXPECT_EQ(f.startBlock, 5);
    EXPECT_EQ(f.blockIncrement, 5);
    EXPECT_EQ(f.printFontName, "Arial");
    EXPECT_EQ(f.printFontSize, 11);
    EXPECT_EQ(f.printMargin, 5);
    EXPECT_EQ(f.printColumns, 2);
    EXPECT_EQ(f.stampColor, 8421504);
    EXPECT_EQ(f.commPort, 2);
    EXPECT_EQ(f.commBaudRate, 600);
    EXPECT_EQ(f.commParity, 'N');
    EXPECT_EQ(f.commDataBits, 8);
    EXPECT_EQ(f.commStopBits, 1);
    EXPECT_EQ(f.punchType, 1);
    EXPECT_EQ(f.inchesLeader, 20);
    EXPECT_EQ(f.toolLibName, "tools.txt");
    EXPECT_EQ(f.ncExtension, "nc");
    // All nine highlight rules equal a value-initialised rule, whose letter is a space.
    for (const HighlightRule& r : f.highlight) EXPECT_EQ(r, HighlightRule{});
    EXPECT_EQ(f.highlight[0].letter, ' ');
  }
  // A file without keys tells the user nothing.
  EXPECT_TRUE(ui.messages().empty());
}

// One key (or a few) in the section and what the record must hold afterwards.
struct KeyCase {
  // Lines of the section body, separated by \n, which the loop at the end places after the header.
  const char* keys;
  // Predicate on the loaded record; when it returns false, the case fails with its keys printed.
  std::function<bool(const MachineFormat&)> holds;
};

TEST_F(MachineFileTest, KeyValuesAndTheirNormalisation) {
  // Builds a predicate that holds when exactly the listed options are on; every option up to
  // kPlotOptionCount is compared, so an option left on by mistake fails too. Traced for 2,x,1,0,1:
  // options 1 and 2 are on for anything but 0, option 3 is on for 1, option 4 is off for 0, option
  // 5 is on, and option 34 ends up off.
  auto on = [](std::vector<int> list) {
    return [list](const MachineFormat& f) {
      for (int i = 1; i <= kPlotOptionCount; ++i) {
        bool want = std::find(list.begin(), list.end(), i) != list.end();
        if (f.Use(i) != want) return false;
      }
      return true;
    };
  };
  // Predicate on the layout returned by Letter('X'). In the cases, places are counted around the
  // point (00.000 gives 2 and 3), '#' counts like '0', and an empty text or a lone '.' keeps the
  // default 3 and 4; the next three fields set the point, leading-zero and trailing-zero flags,
  // empty fields leave a flag off, and a lowercase key still reaches X.
  auto letterX = [](int ip, int dp, bool point, bool lead, bool trail) {
    return [=](const MachineFormat& f) {
      const LetterFormat& l = f.Letter('X');
      return l.letter == 'X' && l.integerPlaces == ip && l.decimalPlaces == dp && l.decimalPoint == point &&
             l.leadingZeros == lead && l.trailingZeros == trail;
    };
  };
  // Out-of-range limits fall back to the key's default rather than to the nearest limit
  // (PickTolerance 3 gives 6, not 4), except that PlotSpeed at 0 or below is raised to 1; text
  // that is no number keeps the default. The end comment character stays ')' only while the start
  // one is '('; another start character leaves it '\0' unless the key gives one, and each comment
  // key takes the first character of its value.
  const std::vector<KeyCase> cases = {
      // Plotting options.
      {"Use=", on({1, 2})},
      {"Use=1,1", on({1, 2, 34})},
      {"Use=1,1,", on({1, 2})},
      {"Use=0,0,1", on({3})},
      {"Use=2,x,1,0,1", on({1, 2, 3, 5})},
      {"Use=1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1",
       on({1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20,
           22, 23, 24, 25, 26, 27, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39})},  // 21 and 28 cleared
      {"UseSyntax=0,1,,1,1 ,2", [](const MachineFormat& f) {
         // Syntax flags accept only an exact 1: in 0,1,,1,1 ,2 the entry "1 " with its space and
         // the entry 2 stay off, leaving flags 1 and 3 on.
         for (int i = 0; i < kSyntaxWarningCount; ++i)
           if (f.Syntax(i) != (i == 1 || i == 3)) return false;
         return true;
       }},
      // Letter formats.
      {"X=0", letterX(1, 0, true, false, false)},
      {"X=.000", letterX(0, 3, true, false, false)},
      {"X=", letterX(3, 4, true, false, false)},
      {"X=.", letterX(3, 4, true, false, false)},
      {"X=0000", letterX(4, 0, true, false, false)},
      {"X=00.000,0,1,1", letterX(2, 3, false, true, true)},
      {"X=000.0000,2,1", letterX(3, 4, true, true, false)},
      {"X=000.0000,,,", letterX(3, 4, true, false, false)},
      {"X=00.0,0,1,1,extra", letterX(2, 1, false, true, false)},
      {"x=#####.##,1,0,1", letterX(5, 2, true, false, true)},
      // Comment characters.
      {"EndCommentChar=", [](const MachineFormat& f) { return f.commentChar == '(' && f.endCommentChar == ')'; }},
      {"CommentChar=[\nEndCommentChar=", [](const MachineFormat& f) { return f.commentChar == '[' && f.endCommentChar == '\0'; }},
      {"CommentChar=;", [](const MachineFormat& f) { return f.commentChar == ';' && f.endCommentChar == '\0'; }},
      {"CommentChar=[\nEndCommentChar=]", [](const MachineFormat& f) { return f.endCommentChar == ']'; }},
      {"CommentChar=\nEndCommentChar=", [](const MachineFormat& f) { return f.commentChar == '(' && f.endCommentChar == ')'; }},
      {"CommentChar=(abc\nEndCommentChar=;x", [](const MachineFormat& f) { return f.commentChar == '(' && f.endCommentChar == ';'; }},
      {"MultiCommentChar=|", [](const MachineFormat& f) { return f.multiCommentChar == '|'; }},
      // Limits.
      {"PickTolerance=3", [](const MachineFormat& f) { return f.pickTolerance == 6; }},
      {"PickTolerance=16", [](const MachineFormat& f) { return f.pickTolerance == 6; }},
      {"PickTolerance=4", [](const MachineFormat& f) { return f.pickTolerance == 4; }},
      {"PickTolerance=15", [](const MachineFormat& f) { return f.pickTolerance == 15; }},
      {"SolidLayer=0", [](const MachineFormat& f) { return f.solidLayer == 254; }},
      {"SolidLayer=256", [](const MachineFormat& f) { return f.solidLayer == 254; }},
      {"SolidLayer=255", [](const MachineFormat& f) { return f.solidLayer == 255; }},
      {"FileSaveStyle=4", [](const MachineFormat& f) { return f.fileSaveStyle == 1; }},
      {"FileSaveStyle=0", [](const MachineFormat& f) { return f.fileSaveStyle == 1; }},
      {"FileSaveStyle=3", [](const MachineFormat& f) { return f.fileSaveStyle == 3; }},
      {"PlotSpeed=0", [](const MachineFormat& f) { return f.plotSpeed == 1; }},
      {"PlotSpeed=-7", [](const MachineFormat& f) { return f.plotSpeed == 1; }},
      {"PlotSpeed=80", [](const MachineFormat& f) { return f.plotSpeed == 80; }},
      {"PlotSpeed=fast", [](const MachineFormat& f) { return f.plotSpeed == 50; }},
      {"PrintColumns=0", [](const MachineFormat& f) { return f.printColumns == 2; }},
      {"PrintColumns=4", [](const MachineFormat& f) { return f.printColumns == 4; }},
      {"SystemType=5", [](const MachineFormat& f) { return f.systemType == SystemType::Lathe; }},
      {"SystemType=3", [](const MachineFormat& f) { return f.systemType == SystemType::Edm; }},
      {"SystemType=2", [](const MachineFormat& f) { return f.systemType == SystemType::Mill; }},
      // Pre-processor type.
      {"CustomScript=pre.vbs\nCustomType=1", [](const MachineFormat& f) { return f.customType == 3; }},
      {"CustomScript=C:\\Scripts\\PRE.VBS", [](const MachineFormat& f) {
         // A script name ending in .vbs, in any case, sets customType to 3 whatever CustomType
         // says, while .vbsx or .vbs inside the path does not; backslashes in the name become '/'.
         return f.customType == 3 && f.customScript == "C:/Scripts/PRE.VBS";
       }},
      {"CustomScript=pre.vbsx\nCustomType=1", [](const MachineFormat& f) { return f.customType == 1; }},
      {"CustomScript=my.vbs/pre\nCustomType=0", [](const MachineFormat& f) { return f.customType == 0; }},
      {"CustomType=1", [](const MachineFormat& f) { return f.customType == 1 && f.customScript.empty(); }},
      // Numbers are expressions; a bad one keeps the default.
      {"RapidFeed=1/2", [](const MachineFormat& f) { return f.rapidFeed == 0.5; }},
      {"RapidFeed=2*(3+4)", [](const MachineFormat& f) { return f.rapidFeed == 14; }},
      {"RapidFeed=abc", [](const MachineFormat& f) { return f.rapidFeed == 400; }},
      {"RapidFeed=", [](const MachineFormat& f) { return f.rapidFeed == 400; }},
      {"RapidFeed=8/0", [](const MachineFormat& f) { return f.rapidFeed == 400; }},
      {"DecelFactor=3E-5", [](const MachineFormat& f) { return f.decelFactor == 3e-5; }},
      {"CornerRadius=1/8", [](const MachineFormat& f) { return f.cornerRadius == 0.125; }},
      {"RotaryRapid=.5", [](const MachineFormat& f) { return f.rotaryRapid == 0.5; }},
      {"MaxArcError=1E-3", [](const MachineFormat& f) { return f.maxArcError == 0.001; }},
      {"MaxArcError=1/2", [](const MachineFormat& f) { return f.maxArcError == 0.0001; }},  // a real, not an expression
      {"HomeXYZ=1,2", [](const MachineFormat& f) { return f.home == std::array<double, 3>{1, 2, 100}; }},
      {"HomeXYZ=1/4,-2,3*2", [](const MachineFormat& f) { return f.home == std::array<double, 3>{0.25, -2, 6}; }},
      {"ReverseAxis=1,0,1", [](const MachineFormat& f) { return f.reverseAxis == std::array<bool, 3>{true, false, true}; }},
      {"ReverseAxis=2,2/2,0.5", [](const MachineFormat& f) { return f.reverseAxis == std::array<bool, 3>{false, true, false}; }},
      {"Views=-70,0,-20,", [](const MachineFormat& f) { return f.views == std::array<double, 3>{-70, 0, -20}; }},
      // Mapped texts.
      {"CADFileType=DXF", [](const MachineFormat& f) { return f.cadFileType == CadFileType::Dxf; }},
      {"CADFileType=IGES", [](const MachineFormat& f) { return f.cadFileType == CadFileType::Iges; }},
      {"CADFileType=STEP", [](const MachineFormat& f) { return f.cadFileType == CadFileType::Cdl; }},
      {"XAxisDimension=RAD", [](const MachineFormat& f) { return !f.xAxisDiameter; }},
      {"XAxisDimension=RADIUS", [](const MachineFormat& f) { return f.xAxisDiameter; }},
      {"Orientation=VERT", [](const MachineFormat& f) { return f.orientationVertical; }},
      {"Orientation=UP", [](const MachineFormat& f) { return !f.orientationVertical; }},
      {"CommParity=ODD", [](const MachineFormat& f) { return f.commParity == 'O'; }},
      {"CommParity=EVEN", [](const MachineFormat& f) { return f.commParity == 'E'; }},
      {"CommParity=MARK", [](const MachineFormat& f) { return f.commParity == 'N'; }},
      // Flags ("1" only) and bools (any integer but 0).
      {"MirrorX=2\nMirrorY=1\nMetric=yes", [](const MachineFormat& f) {
         // MirrorX=2 is off because flags need exactly 1, and "yes" leaves Metric off.
         return !f.mirror[0] && f.mirror[1] && !f.mirror[2] && !f.metric;
       }},
      {"NotifyEditor=2\nSolidCursor=0\nGANDL=1", [](const MachineFormat& f) {
         // Bools take any integer but 0, so NotifyEditor=2 is on; a non-integer SolidCursor keeps
         // its default true, as the next case shows.
         return f.notifyEditor && !f.solidCursor && f.gAndL;
       }},
      {"SolidCursor=x", [](const MachineFormat& f) { return f.solidCursor; }},
      {"FontStyle=1,0,1,0", [](const MachineFormat& f) { return f.fontStyle == std::array<bool, 4>{true, false, true, false}; }},
      {"PrintFontStyle=[fsBold,fsItalic]", [](const MachineFormat& f) { return f.printFontBold && f.printFontItalic; }},
      {"PrintFontStyle=[,fsItalic]", [](const MachineFormat& f) { return !f.printFontBold && f.printFontItalic; }},
      // Tables and lists.
      {"Highlight=X,1,1,Y,2, ,,3,1", [](const MachineFormat& f) {
         // Each rule is letter, number, flag: the empty letter becomes a space, a flag of ' ' is
         // off while 1 is on, and rules past the third stay at their defaults.
         std::array<HighlightRule, 9> want{};
         want[0] = {'X', 1, true};
         want[1] = {'Y', 2, false};
         want[2] = {' ', 3, true};
         return f.highlight == want;
       }},
      {"Times=TOOL,1.5,M06,1/2,,3,LONGSTRING,1,", [](const MachineFormat& f) {
         // Time texts are cut to six characters and their values are expressions (1/2 gives 0.5);
         // an empty text still takes its value, and slots past the list stay empty.
         return f.times[0] == TimeString{"TOOL", 1.5} && f.times[1] == TimeString{"M06", 0.5} &&
                f.times[2] == TimeString{"", 3} && f.times[3] == TimeString{"LONGST", 1} && f.times[4] == TimeString{};
       }},
      {"Macro1=G,65,9010\nMacro2=M,98.5\nMacro6=ABCDEFGHIJKL,1/2,x", [](const MachineFormat& f) {
         // Macro search texts are cut to ten characters and the second field is an expression; a
         // missing or non-numeric third field gives 0, and macros absent from the file stay empty.
         return f.macroCalls[0] == MacroCall{"G", 65, 9010} && f.macroCalls[1] == MacroCall{"M", 98.5, 0} &&
                f.macroCalls[5] == MacroCall{"ABCDEFGHIJ", 0.5, 0} && f.macroCalls[2] == MacroCall{};
       }},
      {"GCodes=G0,G1,,G2\nMCodes=M3\nIgnoreChar=%,ABCDEFGH,'\nIgnoreStr=,X", [](const MachineFormat& f) {
         // Lists stop at the first empty item, cut each item to six characters and end each item
         // with a comma, so ",X" gives an empty list and a lone ' item stays as it is.
         return f.gCodes == "G0,G1," && f.mCodes == "M3," && f.ignoreChar == "%,ABCDEF,'," && f.ignoreStr.empty();
       }},
      {"AddressOrder=NGXYZIJKRFSTMABCDEHLOPQUVWNGXYZIJKR", [](const MachineFormat& f) {
         // AddressOrder is cut to 32 characters.
         return f.addressOrder == "NGXYZIJKRFSTMABCDEHLOPQUVWNGXYZI";
       }},
      {"ToolBox1=Plot Run\nToolBox40=Zoom All", [](const MachineFormat& f) {
         // ToolBox keys are numbered from 1, so ToolBox40 lands in toolBox[39] and unnamed slots
         // stay empty.
         return f.toolBox[0] == "Plot Run" && f.toolBox[39] == "Zoom All" && f.toolBox[1].empty();
       }},
      // Files and folders.
      {"CADFile=C:\\parts\\a.cdl\nNCFile=b.nc", [](const MachineFormat& f) {
         // Backslashes in file names become '/'; BackupPathName is kept as written, without the
         // trailing separator the NC folder gets, and an empty NCExtension stays empty.
         return f.cadFile == "C:/parts/a.cdl" && f.ncFile == "b.nc";
       }},
      {"BackupPathName=bak", [](const MachineFormat& f) { return f.backupPathName == "bak"; }},
      {"NCExtension=", [](const MachineFormat& f) { return f.ncExtension.empty(); }},
      {"ToolLibName=lib\\my tools.txt", [](const MachineFormat& f) { return f.toolLibName == "lib/my tools.txt"; }},
  };
  for (const KeyCase& c : cases) {
    // Each case starts from a fresh load of the header plus its own keys, so no case sees
    // another's values.
    MachineFormat f = load(std::string("[VARNEK]\r\n") + c.keys + "\r\n");
    EXPECT_TRUE(c.holds(f)) << c.keys;
  }
}

// A bare folder name is placed in the user folder, one holding a separator is taken as it stands,
// backslashes become '/', and a single trailing '/' is ensured.
TEST_F(MachineFileTest, FolderKeys) {
  const std::string user = dir.dir();
  const struct {
    std::string value, expected;
  } cases[] = {
      {"work", user + "work/"},
      {"work/", "work/"},  // has a separator: taken as it stands
      {"C:\\NC\\jobs", "C:/NC/jobs/"},
      {"C:\\NC\\jobs\\", "C:/NC/jobs/"},
      {"/srv/nc", "/srv/nc/"},
      {"sub\\dir", "sub/dir/"},
      {"", user + "nc/"},
  };
  for (const auto& c : cases) {
    MachineFormat f = load("[VARNEK]\nNCPathName=" + c.value + "\nPicturePathName=" + c.value + "\n");
    EXPECT_EQ(f.ncPathName, c.expected) << c.value;
    // An empty value falls back to each key's own default: nc/ under the user folder for NC files,
    // and the user folder itself for pictures.
    EXPECT_EQ(f.picturePathName, c.value.empty() ? user : c.expected) << c.value;
  }
}

// A missing file still gives a full record: the defaults, with machineName taken from the path and
// letter copy 2 left as it was.
TEST_F(MachineFileTest, MissingFileReportsAndLoadsDefaults) {
  machines.paths[4] = dir.file("gone.ini");
  MachineFormat f;
  f.systemType = SystemType::Mill;
  f.rapidFeed = 1;
  f.letters2[3].integerPlaces = 9;  // copy 2 belongs to Reformat, not to the load
  // LoadResult::Defaults sets this apart from a normal load, and exactly one info message names
  // the machine number and path.
  EXPECT_EQ(LoadMachineFormat(f, machines, 4, env()), LoadResult::Defaults);
  ASSERT_EQ(ui.infos().size(), 1u);
  EXPECT_EQ(ui.infos()[0], "Can't Open ini File: \r\n Machine Format #4 " + dir.file("gone.ini") +
                               "\r\nUsing Default Settings");
  MachineFormat expected = defaults();
  expected.machineName = "gone.ini";
  expected.letters2[3].integerPlaces = 9;
  EXPECT_TRUE(f == expected) << RecordDifferences(f, expected);
  EXPECT_FALSE(testing_support::fs::exists(dir.file("gone.ini")));  // a load never creates the file
}

TEST_F(MachineFileTest, MachineNumberOutsideTheListChangesNothing) {
  WriteWholeFile(path, "[VARNEK]\nSystemType=2\n");
  // 0 and 16 lie just outside a list that runs from 1 to 15 (entry 15 is loaded in the next test);
  // -1 and 1000 lie far outside it.
  for (int number : {0, 16, -1, 1000}) {
    // Messages are cleared each round, so the counts below belong to one number.
    ui.ClearMessages();
    MachineFormat f;
    f.rapidFeed = 123;
    MachineFormat before = f;
    EXPECT_EQ(LoadMachineFormat(f, machines, number, env()), LoadResult::BadNumber);
    EXPECT_TRUE(f == before);
    EXPECT_EQ(ui.infos(), std::vector<std::string>({"Bad Format Settings Number"}));
    EXPECT_FALSE(ReadLetterFormats(f, 2, machines, number, ui));
    EXPECT_FALSE(ReadMacroCallTable(f, machines, number, ui));
    EXPECT_TRUE(f == before);
    // LoadMachineFormat, ReadLetterFormats and ReadMacroCallTable each add one report, and none of
    // them changes the record.
    EXPECT_EQ(ui.infos().size(), 3u);
  }
}

TEST_F(MachineFileTest, MachineNameIsTheFileNamePart) {
  const std::string sub = dir.file("Shop Mill.INI");
  // The MachineName key in the file is ignored; the name is the file name part of the path, with
  // its case and space kept.
  WriteWholeFile(sub, "[VARNEK]\nMachineName=ignored.ini\n");
  machines.paths[15] = sub;
  MachineFormat f;
  EXPECT_EQ(LoadMachineFormat(f, machines, 15, env()), LoadResult::Loaded);
  EXPECT_EQ(f.machineName, "Shop Mill.INI");
}

TEST_F(MachineFileTest, LetterFormatsOfAnotherMachineAndTheMacroTable) {
  // The fixture's path is machine 1, the current one; other.ini becomes machine 2, with different
  // X and N layouts and only Macro1.
  WriteWholeFile(path, "[VARNEK]\nX=00.000,1,1,0\nMacro2=G,66,9011\n");
  const std::string other = dir.file("other.ini");
  WriteWholeFile(other, "[VARNEK]\nX=0000.0,0,0,1\nN=0000,0\nMacro1=M,98,1\n");
  machines.paths[2] = other;
  MachineFormat f = load(ReadWholeFile(path));

  // Copy 2 takes the other machine's layouts: X from 0000.0,0,0,1 gives 4 and 1 with only trailing
  // zeros on, N from 0000,0 gives 4 and 0, and Y, absent there, is reset to its default rather
  // than kept.
  ASSERT_TRUE(ReadLetterFormats(f, 2, machines, 2, ui));
  EXPECT_EQ(f.Letter('X', 2), (LetterFormat{'X', 4, 1, false, false, true}));
  EXPECT_EQ(f.Letter('N', 2), (LetterFormat{'N', 4, 0, false, false, false}));
  EXPECT_EQ(f.Letter('Y', 2), LetterFormat{'Y'});
  EXPECT_EQ(f.Letter('X', 1), (LetterFormat{'X', 2, 3, true, true, false}));  // copy 1 untouched

  ASSERT_TRUE(ReadLetterFormats(f, 2, machines, 1, ui));  // the current machine: copy 1 is copied
  EXPECT_EQ(f.letters2, f.letters1);

  // Copy 1 can also be overwritten from another machine's file.
  ASSERT_TRUE(ReadLetterFormats(f, 1, machines, 2, ui));
  EXPECT_EQ(f.Letter('X', 1), (LetterFormat{'X', 4, 1, false, false, true}));

  EXPECT_EQ(f.macroCalls[1], (MacroCall{"G", 66, 9011}));
  // The macro table is replaced as a whole: Macro2 from the current file is cleared because
  // other.ini has none.
  ASSERT_TRUE(ReadMacroCallTable(f, machines, 2, ui));
  EXPECT_EQ(f.macroCalls[0], (MacroCall{"M", 98, 1}));
  EXPECT_EQ(f.macroCalls[1], MacroCall{});

  machines.paths[3] = dir.file("none.ini");
  // Reading from a missing file fails and still resets the copy to its defaults.
  EXPECT_FALSE(ReadLetterFormats(f, 2, machines, 3, ui));
  EXPECT_EQ(f.Letter('X', 2), LetterFormat{'X'});
  // Unlike a failed full load, none of these reads sends anything to ui.messages().
  EXPECT_TRUE(ui.messages().empty());
}

// Records what the loader tells the window.
class RecordingObserver : public FormatObserver {
public:
  std::vector<std::string> calls;
  RecalledFiles recalled;
  bool secondShown = true, flash = false, watch = true;
  std::string preProcessor;
  int preType = -1;

  void AnimationSpeedChanged(int speed, double factor) override {
    // The factor is truncated to an int so that 3 is recorded as "3" rather than in
    // std::to_string's six-decimal form.
    calls.push_back("speed " + std::to_string(speed) + " " + std::to_string(static_cast<int>(factor)));
  }
  void SecondEditorShown(bool shown) override {
    secondShown = shown;
    calls.push_back("second");
  }
  void RecallLastFiles(const RecalledFiles& files) override {
    recalled = files;
    calls.push_back("recall");
  }
  void EditorFontChanged(const MachineFormat& f) override { calls.push_back("font " + f.fontName); }
  void SystemTypeApplied(SystemType t) override { calls.push_back("system " + std::to_string(static_cast<int>(t))); }
  void FlashTimerEnabled(bool on) override {
    flash = on;
    calls.push_back("flash");
  }
  void FolderWatchEnabled(bool on) override {
    watch = on;
    calls.push_back("watch");
  }
  void DefaultScriptLoaded(const std::string& s) override { calls.push_back("script " + s); }
  void PreProcessorChanged(const std::string& name, int type) override {
    preProcessor = name;
    preType = type;
    calls.push_back("pre");
  }
  void FormatLoaded(const MachineFormat&) override { calls.push_back("loaded"); }
  void ToolListChanged(const std::string& name) override { calls.push_back("tools " + name); }
};

TEST_F(MachineFileTest, WindowIsToldInStepOrder) {
  // The file gives every step a value, so each callback fires: speed and factor, recalled files,
  // font, system type, the flash and folder-watch switches, the default script, the pre-processor
  // and the tool library.
  WriteWholeFile(path,
                 "[VARNEK]\nPlotSpeed=20\nPlotSpeedFactor=3\nRecallFiles=1\nNCFile=a.nc\nFontName=Mono\n"
                 "SystemType=2\nUse=1,1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,1\n"
                 "NotifyEditor=0\nDefaultScript=start.scr\nCustomScript=x.vbs\nToolLibName=mill.txt\n");
  RecordingObserver o;
  MachineFormat f;
  LoadEnvironment e = env(&o);
  // startUp is set so that the recalled files are handed over; the next test covers the other
  // cases.
  e.startUp = true;
  ASSERT_EQ(LoadMachineFormat(f, machines, 1, e), LoadResult::Loaded);
  EXPECT_EQ(o.calls, (std::vector<std::string>{"speed 20 3", "second", "recall", "font Mono", "system 2", "flash",
                                               "watch", "script start.scr", "pre", "loaded", "tools mill.txt"}));
  EXPECT_FALSE(o.secondShown);
  EXPECT_TRUE(o.flash);
  EXPECT_FALSE(o.watch);
  // x.vbs is a .vbs script, so the pre-processor type is 3 although no CustomType key is given.
  EXPECT_EQ(o.preProcessor, "x.vbs");
  EXPECT_EQ(o.preType, 3);
  EXPECT_EQ(o.recalled.ncFile, "a.nc");

  // The same tool library again: no reload; no default script: not handed over; no recall.
  WriteWholeFile(path, "[VARNEK]\nToolLibName=mill.txt\n");
  o.calls.clear();
  ASSERT_EQ(LoadMachineFormat(f, machines, 1, e), LoadResult::Loaded);
  // The second load sends the defaults (speed 50, factor 5, courier, system 1) and still reports
  // the flash and watch switches and the pre-processor, now with an empty name.
  EXPECT_EQ(o.calls, (std::vector<std::string>{"speed 50 5", "second", "font courier", "system 1", "flash", "watch",
                                               "pre", "loaded"}));
  EXPECT_EQ(o.preProcessor, "");
}

TEST_F(MachineFileTest, RecalledFilesDependOnStartUpCommandLineAndEditors) {
  const std::string files = "RecallFiles=1\nCADFile=d.cdl\nNCFile=p.nc\nNCFile1=a.nc\nNCFile2=b.nc\n";
  // From the rows: the drawing is recalled unless one is named on the command line, and the NC
  // file only at start-up with none named. The two extra NC files come with TwinEditors, or with
  // TwinTurrets and CodeFormat=0, but not when TwinTurrets, CodeFormat=2 and TwinEditors are all
  // set.
  const struct {
    std::string editors;
    bool startUp, drawingNamed, ncNamed;
    RecalledFiles expected;
  } cases[] = {
      {"", true, false, false, {"d.cdl", "p.nc", "", ""}},
      {"", false, false, false, {"d.cdl", "", "", ""}},
      {"", true, true, false, {"", "p.nc", "", ""}},
      {"", true, false, true, {"d.cdl", "", "", ""}},
      {"TwinEditors=1\n", true, false, false, {"d.cdl", "p.nc", "a.nc", "b.nc"}},
      {"TwinTurrets=1\nCodeFormat=0\n", false, false, false, {"d.cdl", "", "a.nc", "b.nc"}},
      {"TwinTurrets=1\nCodeFormat=2\nTwinEditors=1\n", false, false, false, {"d.cdl", "", "", ""}},
  };
  for (const auto& c : cases) {
    WriteWholeFile(path, "[VARNEK]\n" + files + c.editors);
    RecordingObserver o;
    LoadEnvironment e = env(&o);
    e.startUp = c.startUp;
    e.drawingOnCommandLine = c.drawingNamed;
    e.ncFileOnCommandLine = c.ncNamed;
    MachineFormat f;
    ASSERT_EQ(LoadMachineFormat(f, machines, 1, e), LoadResult::Loaded);
    EXPECT_EQ(o.recalled.cadFile, c.expected.cadFile) << c.editors << c.startUp << c.drawingNamed << c.ncNamed;
    EXPECT_EQ(o.recalled.ncFile, c.expected.ncFile) << c.editors << c.startUp << c.drawingNamed << c.ncNamed;
    EXPECT_EQ(o.recalled.ncFile1, c.expected.ncFile1) << c.editors;
    EXPECT_EQ(o.recalled.ncFile2, c.expected.ncFile2) << c.editors;
  }
}

TEST_F(MachineFileTest, GarbageFilesLoadWithDefaultsAndNoCrash) {
  // A fixed seed makes the junk the same on every run.
  std::mt19937 rng(99);
  for (int round = 0; round < 30; ++round) {
    // Lengths grow from 2000 to 10700 bytes over the 30 rounds, and any byte value, NUL included,
    // may appear.
    std::string junk(2000 + round * 300, '\0');
    for (char& c : junk) {
      c = static_cast<char>(rng() & 0xff);
      if (c == '[') c = '{';  // no section header can appear, so every key must be a default
    }
    MachineFormat f = load(junk);
    MachineFormat expected = defaults();
    EXPECT_TRUE(f == expected) << round << "\n" << RecordDifferences(f, expected);
  }
  // Junk inside the section: every value malformed.
  std::string values = "[VARNEK]\n";
  // Each value mixes control bytes, unbalanced parentheses, empty fields and a quote mark; the
  // numeric keys keep their defaults, while CommentChar takes the first byte as it would from any
  // text.
  for (const char* key : {"SystemType", "RapidFeed", "HomeXYZ", "Use", "A", "Highlight", "Times", "Macro1",
                          "PlotSpeed", "MaxArcError", "CommentChar", "Views", "ReverseAxis"})
    values += std::string(key) + "=\x01\xff((,,'\x7f\n";
  MachineFormat f = load(values);
  EXPECT_EQ(f.systemType, SystemType::Lathe);
  EXPECT_DOUBLE_EQ(f.rapidFeed, 400);
  EXPECT_EQ(f.home, (std::array<double, 3>{100, 100, 100}));
  EXPECT_EQ(f.plotSpeed, 50);
  EXPECT_DOUBLE_EQ(f.maxArcError, 0.0001);
  EXPECT_EQ(f.commentChar, '\x01');
}

TEST_F(MachineFileTest, TenMegabyteLinesLoad) {
  const std::string huge(10 * 1024 * 1024, '0');
  const std::string big(1024 * 1024, '0');
  // A 10 MB letter layout and 1 MB values for the list, table and expression keys; SystemType
  // after them shows the reader is still in step once the long lines are behind it.
  std::string text = "[VARNEK]\nA=" + huge + "\nRapidFeed=" + big + "\nUse=" + big + "\nHighlight=" + big +
                     "\nTimes=" + big + "\nGCodes=" + big + "\nAddressOrder=" + big + "\nMacro1=" + big + "\nSystemType=2\n";
  MachineFormat f = load(text);
  EXPECT_EQ(f.Letter('A').integerPlaces, 255);  // the count is a byte: held at its largest
  // The layout has no point, so it has no decimal places.
  EXPECT_EQ(f.Letter('A').decimalPlaces, 0);
  EXPECT_EQ(f.systemType, SystemType::Mill);
  // The length caps seen in the key cases hold on huge input: six-character list items, 32 address
  // letters, six-character time texts and ten-character macro searches.
  EXPECT_EQ(f.gCodes, "000000,");
  EXPECT_EQ(f.addressOrder.size(), 32u);
  EXPECT_EQ(f.times[0].text, "000000");
  EXPECT_EQ(f.macroCalls[0].search, "0000000000");
  EXPECT_TRUE(f.Use(1));   // "000…" is not "0"
  EXPECT_TRUE(f.Use(2));   // no field at all is not "0" either
  EXPECT_FALSE(f.Use(3));  // and from option 3 on only "1" is on
  EXPECT_EQ(f.highlight[0].letter, '0');
}

}  // namespace
}  // namespace varnek
