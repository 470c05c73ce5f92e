// The script language core against in-memory editors: statement form, argument positions,
// command matching order, Step / Run / Reset, the shared variables, Escape and the port.
#include "script/script_engine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../files/test_folder.h"
#include "base/headless_ui.h"
#include "base/memory_text_buffer.h"
#include "cad/element_store.h"
#include "engine/context.h"
#include "format/machine_file.h"
#include "format/machine_list.h"
#include "script/script_commands.h"

namespace varnek {
namespace {

// Records every call that reaches the port; answers the INPUT dialog from a list.
class RecordingPort : public ScriptPort {
public:
  // Every ScriptCall that reaches the port is copied here in arrival order; in the tests, index 0
  // is the RESET call the run makes before the script's own commands.
  std::vector<ScriptCall> calls;
  // Answers are handed out from the front, one per InputValue; once the list is empty, InputValue
  // returns false, which INPUT treats as a cancel and stores nothing.
  std::vector<std::string> answers;
  // Returned from every Call; setting it false makes the engine report the keyword as unavailable,
  // as the PRINTLN case shows.
  bool implements = true;
  bool Call(ScriptCall& call) override {
    calls.push_back(call);
    return implements;
  }
  // Only the answer matters here; the prompt text is ignored.
  bool InputValue(std::string_view, std::string& answer) override {
    if (answers.empty()) return false;
    answer = answers.front();
    answers.erase(answers.begin());
    return true;
  }
};

class ScriptTest : public ::testing::Test {
protected:
  ScriptTest() : ctx(ui), engine(ctx, port) {
    ctx.editors.SetSlot(1, &program);
    ctx.editors.SetSlot(ScriptEngine::kScriptSlot, &script);
    program.LoadText("N10 G0 X0 Y0\nN20 G1 X1 F100\nN30 Y1\nN40 M30\n");
  }
  void SetScript(const char* text) {
    script.LoadText(text);
    engine.Reset();
  }
  HeadlessUi ui;
  Context ctx;
  RecordingPort port;
  MemoryTextBuffer program, script;
  ScriptEngine engine;
};

// The text up to the first comma is upper-cased; the rest is upper-cased too unless it holds a
// blank ("g1 x1" stays). Fields split at commas outside single quotes, so 'A,B' stays whole, while
// a lone quote does not swallow the rest and empty fields are kept.
TEST(ScriptStatementTest, CommandWordAndFields) {
  struct Case {
    const char* line;
    const char* text;
    const char* word;
    std::vector<std::string> fields;
  };
  const Case cases[] = {
      {"  message,hello  ", "MESSAGE,HELLO", "MESSAGE", {"HELLO"}},
      {"insert,g1 x1,1", "INSERT,g1 x1,1", "INSERT", {"g1 x1", "1"}},
      {"status hi", "STATUS HI", "STATUS HI", {}},
      {"IFFIND,'A,B',10,0", "IFFIND,'A,B',10,0", "IFFIND", {"'A,B'", "10", "0"}},
      {"REPLACE,',X", "REPLACE,',X", "REPLACE", {"'", "X"}},
      {"A,,", "A,,", "A", {"", ""}},
  };
  for (const Case& c : cases) {
    ScriptStatement st;
    ParseStatement(c.line, st);
    EXPECT_EQ(st.text, c.text) << c.line;
    EXPECT_EQ(st.word, c.word) << c.line;
    EXPECT_EQ(st.fields, c.fields) << c.line;
  }
}

// The first keyword that matches wins, so INPUTX and FILEWRITELN are reached before INPUT and
// FILEWRITE; an empty result means no command matched.
TEST(ScriptStatementTest, KeywordsMatchInTableOrder) {
  const std::pair<const char*, const char*> cases[] = {
      {"INSERTX,5", "INSERT"},
      {"INPUTX,XY", "INPUTX"},
      {"INPUT,3", "INPUT"},
      {"SAVESELECT,A", "SAVESELECT"},
      {"SELECT,1,2", "SELECT"},
      {"UNCOMMENT", "UNCOMMENT"},
      {"COMMENT", "COMMENT"},
      {"FILEWRITELN,A", "FILEWRITELN"},
      {"FILEWRITE,A", "FILEWRITE"},
      {"EXCELSTART", "EXCELSTART"},
      {"EXCELCOLOR,1,1,3", "EXCELCOLOR"},
      {"EXCEL,1,1,A", "EXCEL"},
      {"RTIME", "RTIME"},
      {"TIME,5", "TIME"},
      {"XPLOT,G0", ""},
      {"PLOT,G0", "PLOT"},
      {"XXXDRAWLINE,1", ""},
      {"XXDRAWLINE,1", "DRAWLINE"},
      {"SCALE,X,OFFSET", "OFFSET"},
      {"EXECUTE,A", "EXECUTE"},
      {"PRINTLN,A", "PRINT"},
      {"NOTHING", ""},
  };
  for (const auto& [line, keyword] : cases) {
    ScriptStatement st;
    ParseStatement(line, st);
    EXPECT_EQ(MatchCommand(st), keyword) << line;
  }
}

// TextArg(1) is field 1, TextArg(2) is field 2 resolved ("&" alone is register 0, "ACC"),
// TextArg(3) is the last field, TextArg(4) is the whole upper-cased text and 5 is empty; Field(3)
// resolves "&[2]" to "REG2".
TEST_F(ScriptTest, ArgumentPositions) {
  SetScript("X\n");
  engine.SetRegister(0, "ACC");
  engine.SetRegister(2, "REG2");
  engine.ExecuteStatement("CMD,a,&,&[2],'q,r'");
  EXPECT_EQ(engine.TextArg(1), "A");
  EXPECT_EQ(engine.TextArg(2), "ACC");
  EXPECT_EQ(engine.TextArg(3), "Q,R");  // the last field, quotes removed
  EXPECT_EQ(engine.TextArg(4), "CMD,A,&,&[2],'Q,R'");
  EXPECT_EQ(engine.TextArg(5), "");
  EXPECT_EQ(engine.Field(3), "REG2");
  engine.ExecuteStatement("NOCOMMA");
  // With no comma the last field is the whole text.
  EXPECT_EQ(engine.TextArg(3), "NOCOMMA");
}

TEST_F(ScriptTest, BracketExpressionsAndReferences) {
  SetScript("X\n");
  engine.SetVar(1, 2);
  engine.SetVar(2, -3);
  engine.SetRegister(1, "G01");
  // Comparisons give 1 or 0; with #1 = 2 and #2 = -3, "[5-#2]" is 5 - (-3) = 8, and in "A[#1*3]B"
  // only the bracket is replaced, giving 2 * 3 = 6.
  const std::pair<const char*, const char*> cases[] = {
      {"[#1<=2]", "1"}, {"[#1>=3]", "0"}, {"[#1<>2]", "0"},    {"[#1>1]", "1"},
      {"[#2<#1]", "1"}, {"[#1=2]", "1"},  {"[5-#2]", "8"},     {"[1/4]", "0.25"},
      {"[&2=0]", "1"},  {"[&3=_]", "0"},  {"A[#1*3]B", "A6B"},
  };
  for (const auto& [text, value] : cases) EXPECT_EQ(engine.EvaluateBrackets(text), value) << text;
  EXPECT_EQ(engine.ResolveReference("$"), "N10 G0 X0 Y0");
  EXPECT_EQ(engine.ResolveReference("$[2]"), "N20 G1 X1 F100");
  // "@n" picks character n: character 2 of "N20 G1 X1 F100" is "2", character 3 of register 1
  // "G01" is "1", and character 9 is past the end, giving "".
  EXPECT_EQ(engine.ResolveReference("$[2@2]"), "2");
  EXPECT_EQ(engine.ResolveReference("&[1@3]"), "1");
  EXPECT_EQ(engine.ResolveReference("&[1@9]"), "");
  EXPECT_DOUBLE_EQ(engine.NumberOf("#1*[1+1]"), 4.0);
  EXPECT_DOUBLE_EQ(engine.NumberOf("[1+1]"), 0.0);  // without "#" the brackets do not evaluate
  EXPECT_TRUE(ui.infos().empty());
  // Unbalanced brackets evaluate to "0" and post exactly one info message.
  EXPECT_EQ(engine.EvaluateBrackets("[(1]"), "0");
  EXPECT_EQ(ui.infos(), std::vector<std::string>{std::string(kMismatchedBrackets)});
}

TEST_F(ScriptTest, VariablesAreTheInterpretersUpToTheLimit) {
  // #5 lands in local level 0 and #600 in the interpreter's variables; #700 is out of range until
  // MEMVAR,800 raises the limit, so #700=4 is kept, while #801 stays out of range.
  SetScript("#5=1.5\n#600=2\n#700=3\nMEMVAR,800\n#700=4\n#801=5\n");
  engine.Run();
  EXPECT_DOUBLE_EQ(ctx.variables.GetLocal(0, 5), 1.5);
  EXPECT_DOUBLE_EQ(ctx.variables.GetVariable(600), 2.0);
  EXPECT_DOUBLE_EQ(engine.GetVar(700), 4.0);
  EXPECT_DOUBLE_EQ(engine.GetVar(801), 0.0);
  EXPECT_EQ(ui.infos(), (std::vector<std::string>{"Script Variable 700 Out of Range",
                                                  "Script Variable 801 Out of Range"}));
  engine.SetVarLimit(10);
  // Asking for 10 still leaves the limit at 699, so #700 reads 0 again.
  EXPECT_EQ(engine.varLimit(), 699);
  EXPECT_DOUBLE_EQ(engine.GetVar(700), 0.0);
}

TEST_F(ScriptTest, StepFollowsTheCaretAndResetKeepsNumbers) {
  SetScript("#1=#1+1\n#2=#2+1\n&='T'\n");
  engine.Step();
  EXPECT_EQ(script.CaretLine(), 2);
  EXPECT_EQ(script.GetLineStyle(2), LineStyle::PlotLine);
  script.SetCaret(3, 0);  // the caret placed by the user is where the next step starts
  engine.Step();
  EXPECT_EQ(engine.Register(0), "T");
  EXPECT_DOUBLE_EQ(engine.GetVar(2), 0.0);
  engine.Reset();
  EXPECT_EQ(script.CaretLine(), 1);
  EXPECT_EQ(engine.Register(0), "");
  EXPECT_DOUBLE_EQ(engine.GetVar(1), 1.0);
  EXPECT_EQ(engine.Run(), 3);
}

TEST_F(ScriptTest, EscapeStopsAnEndlessRun) {
  SetScript(":1\n#1=#1+1\nJUMP,1\n");
  // Escape is seen on the 50th look at the keyboard; the bounds on #1 check that the loop ran and
  // stopped without fixing the exact pass count.
  ui.PressEscapeAfter(50);
  engine.Run();
  EXPECT_TRUE(ctx.flags.abort);
  EXPECT_GT(engine.GetVar(1), 10.0);
  EXPECT_LT(engine.GetVar(1), 30.0);
}

TEST_F(ScriptTest, StatementLimitStopsARun) {
  SetScript(":1\nJUMP,1\n");
  // The cap counts statements: Run returns 500 and flags that it stopped at the limit, not at the
  // end of the script.
  EXPECT_EQ(engine.Run(500), 500);
  EXPECT_TRUE(engine.stoppedAtLimit());
}

TEST_F(ScriptTest, UpperLayerCommandsGoToThePort) {
  SetScript("DRAWLINE,1,2,0,[#1+3],4,0\nEXECUTE,prog,-a b,/tmp\nPICKPOINT,1,2,3\n#9=1\n");
  // With #1 = 1, "[#1+3]" reaches the port as "4", and the drawing colour is appended as a seventh
  // argument.
  engine.SetVar(1, 1);
  engine.Run();
  ASSERT_EQ(port.calls.size(), 4u);  // RESET, DRAWLINE, EXECUTE, PICKPOINT
  EXPECT_EQ(port.calls[1].keyword, "DRAWLINE");
  // The numbers evaluated, then the drawing colour.
  EXPECT_EQ(port.calls[1].args, (std::vector<std::string>{"1", "2", "0", "4", "4", "0",
                                                          std::to_string(ctx.elements.currentColour())}));
  EXPECT_EQ(port.calls[2].keyword, "EXECUTE");
  EXPECT_EQ(port.calls[2].args, (std::vector<std::string>{"prog", "-a b", "/tmp"}));
  EXPECT_EQ(port.calls[3].keyword, "PICKPOINT");
  // PICKPOINT ends the run, so "#9=1" after it never executes.
  EXPECT_DOUBLE_EQ(engine.GetVar(9), 0.0);  // PICKPOINT stops the run
  port.implements = false;
  SetScript("PRINTLN,hello\n");
  engine.Run();
  EXPECT_EQ(ui.prompt(), "PRINTLN is not available here");
}

TEST_F(ScriptTest, InputGoesToARegisterOrAVariable) {
  // A quoted answer goes to register 3 with its quotes removed, an unquoted one to variable 3, and
  // the third INPUT finds no answer.
  port.answers = {"'ABC'", "2.5"};
  SetScript("INPUT,3\nINPUT,3\nINPUT,4\n");
  engine.Run();
  EXPECT_EQ(engine.Register(3), "ABC");
  EXPECT_DOUBLE_EQ(engine.GetVar(3), 2.5);
  EXPECT_DOUBLE_EQ(engine.GetVar(4), 0.0);  // cancelled: nothing stored
}

TEST_F(ScriptTest, HintListsTheValuesALineUses) {
  SetScript("X\n");
  engine.SetVar(3, 1.5);
  engine.SetRegister(0, "A");
  engine.SetRegister(2, "B");
  EXPECT_EQ(engine.LineHint("#3=#3+1 &[2] & $"), "#3=1.5,#3=1.5,&[2]=B,&[0]=A,$[0]=N10 G0 X0 Y0,");
}

TEST_F(ScriptTest, LoadAndChainMessages) {
  testing_files::TestFolder folder;
  // A missing script gives the prompt kCantFindScript followed by the path and sets the abort
  // flag.
  EXPECT_FALSE(engine.LoadScript(folder / "none.scr"));
  EXPECT_EQ(ui.prompt(), std::string(kCantFindScript) + (folder / "none.scr"));
  EXPECT_TRUE(ctx.flags.abort);
  // CR LF lines load as three lines; CHAIN,sub finds SUB.scr in the script folder, sets #2 = 7,
  // then the caller resumes at its next line, so #3 = 7.
  testing_files::TestFolder::Write(folder / "main.scr", "#1=1\r\nCHAIN,sub\r\n#3=#2\r\n");
  testing_files::TestFolder::Write(folder / "SUB.scr", "#2=7\n");
  engine.SetScriptFolder(folder.path());
  ASSERT_TRUE(engine.LoadScript(folder / "main.scr"));
  EXPECT_EQ(script.LineCount(), 3);
  engine.Run();
  EXPECT_DOUBLE_EQ(engine.GetVar(3), 7.0);
  EXPECT_EQ(script.GetLine(2), "CHAIN,sub");  // the calling script is back in the editor
}

TEST_F(ScriptTest, FileCommandsWriteOnlyTheNamedFile) {
  testing_files::TestFolder folder;
  engine.SetScriptFolder(folder.path());
  // The file name is upper-cased; FILEWRITELN evaluates "[1+1]" and ends with CR LF, FILEWRITE
  // adds no line end, and after FILECLOSE the write of "c" goes nowhere and creates no other file.
  SetScript("FILEOPEN,out.txt\nFILEWRITELN,a [1+1]\nFILEWRITE,b\nFILECLOSE\nFILEWRITE,c\n");
  engine.Run();
  std::string bytes, error;
  ASSERT_TRUE(std::filesystem::exists(folder / "OUT.TXT"));
  std::ifstream in(folder / "OUT.TXT", std::ios::binary);
  bytes.assign(std::istreambuf_iterator<char>(in), {});
  EXPECT_EQ(bytes, "a 2\r\nB");  // the command word alone is upper-cased when the text has a blank
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);
}

TEST_F(ScriptTest, MakeCommandsAddElementsInTheDrawingColourAndLayer) {
  ctx.elements.SetCurrentLayer(3);
  // MAKELINE gets "[#1*2]" = 8 as its fifth value; SET,COLOR,12 changes the colour only for the
  // elements made after it; MAKEPOINT's missing values are zero; slots are numbered 1, 2, 3 in
  // order.
  SetScript("MAKELINE,0,0,0,10,[#1*2],0\nSET,COLOR,12\nMAKEARC,5,5,0,2,0,90\nMAKEPOINT,1,2,3\n");
  engine.SetVar(1, 4);
  engine.Run();
  ASSERT_EQ(ctx.elements.count(), 3);
  const CadElement* line = ctx.elements.Get(1);
  const CadElement* arc = ctx.elements.Get(2);
  const CadElement* point = ctx.elements.Get(3);
  ASSERT_TRUE(line && arc && point);
  EXPECT_EQ(line->type, ElementType::Line);
  EXPECT_EQ(line->colour, ctx.elements.currentColour());  // before SET,COLOR: the drawing's colour
  EXPECT_DOUBLE_EQ(line->p[4], 8.0);
  EXPECT_EQ(line->layer, 3);
  EXPECT_EQ(arc->type, ElementType::Arc);
  EXPECT_EQ(arc->colour, kPalette[12]);
  EXPECT_EQ(arc->p, (std::array<double, 6>{5, 5, 0, 2, 0, 90}));
  EXPECT_EQ(point->type, ElementType::Point);
  EXPECT_EQ(point->p, (std::array<double, 6>{1, 2, 3, 0, 0, 0}));
  // The window is told which slot to draw.
  ASSERT_GE(port.calls.size(), 2u);
  EXPECT_EQ(port.calls[1].keyword, "MAKELINE");
  EXPECT_EQ(port.calls[1].args, std::vector<std::string>{"1"});
}

TEST_F(ScriptTest, HostMessagesSelectTheErrorLineOrStaySilent) {
  SetScript("A\nBB\nCCC\nDDDD\n");
  struct Case {
    const char* offset;
    int line;
  };
  // Each line counts its length and CR LF: totals 3, 7, 12, 18.
  for (const Case c : {Case{"1", 1}, Case{"7", 2}, Case{"8", 3}, Case{"18", 4}, Case{"99", 4}}) {
    ui.ClearMessages();
    engine.ExecuteStatement(std::string("MESSAGE,'CNC Quill-v: Message to Varnek: ErrorMessage:,") +
                            c.offset + ",0,Syntax error,1'");
    EXPECT_EQ(script.SelectionFirstLine(), c.line) << c.offset;
    EXPECT_EQ(script.SelectionLastLine(), c.line) << c.offset;
    EXPECT_TRUE(ui.messages().empty()) << c.offset;
  }
  engine.ExecuteStatement("MESSAGE,We're finished.");
  EXPECT_TRUE(ui.messages().empty());
  engine.ExecuteStatement("MESSAGE,'CNC Quill-v: done 3 files'");
  ASSERT_EQ(ui.infos().size(), 1u);
  EXPECT_EQ(ui.infos()[0], "CNC Quill-v: done 3 files");
}

// REFORMAT,from,to: 0 (or the current machine's number) is the current machine on either side;
// another source reads the program with that machine's formats for the run only; a number the
// list does not hold changes nothing and says so.
TEST_F(ScriptTest, ReformatFromAndToMachinesOfTheList) {
  testing_files::TestFolder folder;
  MachineList machines;
  machines.paths[1] = folder / "current.ini";
  machines.paths[2] = folder / "implied.ini";
  machines.current = 1;
  // Machine 1 writes X with four decimals and a point; machine 2 writes seven digits with three
  // implied decimals, so X1500 there is 1.5 here, and 1.5 here is X0001500 there.
  testing_files::TestFolder::Write(machines.paths[1], "[VARNEK]\nG=000,0,0,0\nX=0000.0000,1,0,0\n");
  testing_files::TestFolder::Write(machines.paths[2], "[VARNEK]\nG=000,0,0,0\nX=0000.000,0,1,1\n");
  engine.SetMachines(&machines);
  IniFile current;  // the current machine's formats as its file gives them
  ASSERT_TRUE(current.Load(machines.paths[1]));
  ReadMachineKeys(ctx.format, current, "");
  // X's format is saved here to check that every run puts the current machine's formats back.
  const LetterFormat before = ctx.format.letters1['X' - 'A'];
  struct Case {
    const char* script;
    const char* program;
    const char* want;
  };
  const Case cases[] = {
      {"REFORMAT,2,0,0", "G1 X1500\n", "G1 X1.5"},     // implied decimals to the current machine
      {"REFORMAT,0,2,0", "G1 X1.5\n", "G1 X0001500"},  // the current machine to implied decimals
      {"REFORMAT,1,2,0", "G1 X1.5\n", "G1 X0001500"},  // the current machine by its number
      {"REFORMAT,9,0,0", "G1 X1500\n", "G1 X1500"},    // no machine 9: nothing changes
  };
  for (const Case& c : cases) {
    program.LoadText(c.program);
    SetScript(c.script);
    engine.Run();
    EXPECT_EQ(program.Text(), c.want) << c.script;
    EXPECT_EQ(ctx.format.letters1['X' - 'A'], before) << c.script;  // the current formats are back
  }
  // Only the last prompt is checked, which comes from the case with machine 9.
  EXPECT_EQ(ui.prompt(), "REFORMAT: no machine 9 in the machine list");
}

}  // namespace
}  // namespace varnek
