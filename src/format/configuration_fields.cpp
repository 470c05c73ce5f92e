// The table of the configuration dialog: every page's fields with their keys and limits.
#include <algorithm>
#include <string>

#include "base/text.h"
#include "format/configuration.h"
#include "format/machine_values.h"

namespace varnek {

namespace {

// ---- The fields' own limits ----

// "Animation Speed:" shows 101 minus the stored step; a result below 1 stores 50, one above 100
// (a speed below 1 per cent) stores 100.
std::string speedShown(std::string_view stored) {
  // The stored step is read with 50 as ParseInt's fallback and raised to at least 1, then shown as
  // 101 minus it, so stored "1" shows "100", stored "50" shows "51", and stored "0" or "-3" also
  // shows "100".
  return std::to_string(101 - std::max(1, ParseInt(stored, 50)));
}
std::string speedStored(std::string_view shown) {
  // The fallback 51 gives 50, the same step speedShown assumes. Worked values: shown "100" stores
  // "1", shown "1" stores "100", shown "0" gives 101 and is cut to "100", shown "101" gives 0 and
  // stores "50".
  const int v = 101 - ParseInt(shown, 51);
  return std::to_string(v < 1 ? 50 : std::min(v, 100));
}

// "Max Arc Error" takes 0 to 0.0031; anything else becomes 0.0001.
std::string arcErrorStored(std::string_view shown) {
  // The fallback -1.0 lies outside the range, so text that is no number also ends up as "0.0001";
  // both ends of the range are accepted.
  const double v = NumberValue(shown, -1.0);
  return v >= 0.0 && v <= 0.0031 ? FormatGeneral(v) : std::string("0.0001");
}

// "SolidLayer" below 1 or above 255 gives 255.
std::string solidLayerStored(std::string_view shown) {
  // The fallback 0 is out of range, so unreadable text also stores "255".
  const int v = ParseInt(shown, 0);
  return std::to_string(v >= 1 && v <= 255 ? v : 255);
}

// "NCExtension" is kept without its ".".
std::string extensionStored(std::string_view shown) {
  // Every "." goes, not only a leading one: ".n.c" is stored as "nc".
  std::string out(shown);
  out.erase(std::remove(out.begin(), out.end(), '.'), out.end());
  return out;
}

// "Temporary Toolpath" is plotting option 34 the other way round.
std::string inverted(std::string_view text) {
  // Used both as `shown` and as `stored`, so a stored "1" shows unchecked and checking the box
  // stores "0"; any text other than "1", including an empty one, turns into "1".
  return text == "1" ? "0" : "1";
}

// ---- Building the table ----

class TableBuilder {
public:
  // The builder holds a reference, so the vector must outlive it; buildTable keeps both in one
  // scope.
  explicit TableBuilder(std::vector<ConfigField>& fields) : m_fields(fields) {}
  // Only a view is kept: every call passes a string literal, so the page names in the static table
  // never dangle.
  void page(std::string_view name) { m_page = name; }

  // The returned reference points into the vector and a later push_back may reallocate it, so
  // every caller finishes setting the field before the next add. A field without a row gets its
  // label as row, so it stands on a line of its own unless another field shares that label.
  ConfigField& add(FieldKind kind, std::string label, std::string key, int item = 0, std::string row = {}) {
    ConfigField f;
    f.page = m_page;
    f.kind = kind;
    f.label = std::move(label);
    f.key = std::move(key);
    f.item = item;
    f.row = row.empty() ? f.label : std::move(row);
    m_fields.push_back(std::move(f));
    return m_fields.back();
  }
  ConfigField& check(std::string label, std::string key, int item = 0, std::string row = {}) {
    return add(FieldKind::Check, std::move(label), std::move(key), item, std::move(row));
  }
  ConfigField& edit(std::string label, std::string key, int item = 0, std::string row = {}) {
    return add(FieldKind::Edit, std::move(label), std::move(key), item, std::move(row));
  }
  // Takes no row argument, so a choice always stands on its own line.
  ConfigField& choice(std::string label, std::string key, std::vector<FieldChoice> choices, int item = 0) {
    ConfigField& f = add(FieldKind::Choice, std::move(label), std::move(key), item);
    f.choices = std::move(choices);
    return f;
  }
  // A plotting option by its number.
  ConfigField& option(std::string label, int number, std::string row = {}) {
    // A plotting option is item `number` of the comma list under "Use", checked as "1" or "0".
    return check(std::move(label), "Use", number, std::move(row));
  }

private:
  std::vector<ConfigField>& m_fields;
  std::string_view m_page;
};

// Shared by the three rotary axis choices on the Axis page; the stored texts "1", "2", "3" pick X,
// Y, Z.
const std::vector<FieldChoice> kAxes = {{"X", "1"}, {"Y", "2"}, {"Z", "3"}};

void directories(TableBuilder& t) {
  t.page("Directories");
  // Each pair's `const char*` members are turned into std::string by add's parameters.
  for (auto [label, key] : {std::pair{"NC Files:", "NCPathName"},
                            {"CDL Files:", "CDLPathName"},
                            {"DXF Files:", "DXFPathName"},
                            {"IGES Files:", "IGESPathName"},
                            {"Tool Files:", "ToolPathName"},
                            {"Pictures:", "PicturePathName"},
                            {"Scripts:", "ScriptPathName"},
                            {"Backup Files:", "BackupPathName"}}) {
    t.add(FieldKind::Folder, label, key);
  }
  t.edit("NC Extension:", "NCExtension").stored = extensionStored;
}

void format(TableBuilder& t) {
  t.page("Format");
  // Each letter key holds four items: the pattern (item 1, upper case, at most 12 characters) and
  // three checks (items 2 to 4), all on the row "Letter A" to "Letter Z".
  for (char c = 'A'; c <= 'Z'; ++c) {
    const std::string letter(1, c);
    const std::string row = "Letter " + letter;
    ConfigField& pattern = t.edit(letter + "=", letter, 1, row);
    pattern.upperCase = true;
    pattern.maxLength = 12;
    t.check("Use Decimal Points", letter, 2, row);
    t.check("Leading Zeros", letter, 3, row);
    t.check("Trailing Zeros", letter, 4, row);
  }
  t.choice("Arc Format", "ArcType",
           {{"Signed Incremental Distance From Startpoint to Center", "1"}, {"Absolute Center of Arc", "2"}});
  // Three separate keys share the row "Reverse Axis", so they stand side by side with the labels
  // X, Y, Z.
  t.check("X", "MirrorX", 0, "Reverse Axis");
  t.check("Y", "MirrorY", 0, "Reverse Axis");
  t.check("Z", "MirrorZ", 0, "Reverse Axis");
  t.check("Lathe X = Minus", "LatheMinus");
  ConfigField& order = t.edit("Address Order", "AddressOrder");
  order.maxLength = 32;
  order.upperCase = true;
  // The choice writes item kOptArcR of "Use": "0" for I,J,K output, "1" for R.
  t.choice("Arc Output", "Use", {{"'I,J,K'", "0"}, {"'R'", "1"}}, kOptArcR);
}

void plotting(TableBuilder& t) {
  t.page("Plotting");
  static constexpr std::pair<const char*, int> kOptions[] = {
      {"Codes", 1},        {"Tools", 2},      {"Subprograms", 3},   {"G92,G50", 4},      {"Rotary", 5},
      {"Offsets", 6},      {"Block Skip", 7}, {"Rapid 45", 9},      {"G52", 10},         {"M00", 11},
      {"Crash Check", 12}, {"Step Subs", 14}, {"Check Syntax", 16}, {"Breakpoints", 17}, {"Cutter Comp", 19},
      {"TL, TM", 23},      {"M01", 39}};
  // Four options per row: index i goes to row i / 4 + 1, so the 17 entries fill "Options 1" to
  // "Options 4" and "M01" (index 16) stands alone on "Options 5".
  for (int i = 0; i < static_cast<int>(std::size(kOptions)); ++i) {
    t.option(kOptions[i].first, kOptions[i].second, "Options " + std::to_string(i / 4 + 1));
  }
  // The field shows speed while the key stores a step; both conversions are needed so the round
  // trip stays consistent.
  ConfigField& speed = t.edit("Animation Speed:", "PlotSpeed");
  speed.shown = speedShown;
  speed.stored = speedStored;
  t.edit("Tool Clip Margin:", "ClipToolMargin");
  t.edit("Plot Speed Factor:", "PlotSpeedFactor");
}

void axis(TableBuilder& t) {
  t.page("Axis");
  t.choice("A Axis Around", "RotaryA", kAxes);
  t.choice("B Axis Around", "RotaryB", kAxes);
  t.choice("C Axis Around", "RotaryC", kAxes);
  // 'W' + i yields 'X', 'Y', 'Z' for items 1, 2, 3 of "ReverseAxis".
  for (int i = 1; i <= 3; ++i)
    t.check(std::string(1, static_cast<char>('W' + i)), "ReverseAxis", i, "Reverse Rotation Around");
}

void macros(TableBuilder& t) {
  t.page("Macros");
  // Each "Macro<k>" key holds three items: search string (at most 10 characters), value and
  // program number, all on row "Macro <k>".
  for (int k = 1; k <= kMacroCallCount; ++k) {
    const std::string key = "Macro" + std::to_string(k);
    const std::string row = "Macro " + std::to_string(k);
    t.edit("Search String", key, 1, row).maxLength = 10;
    t.edit("Value", key, 2, row);
    t.edit("Program Number", key, 3, row);
  }
}

void feedsAndTime(TableBuilder& t) {
  t.page("Feedrates");
  // Both fields carry the same label, so the explicit rows keep them on separate lines.
  t.edit("Feedrates higher than F", "RapidCutoff", 0, "Will be shown as Rapid");
  t.edit("Feedrates higher than F", "FeedCutoff", 0, "Will be shown in Red");
  t.page("Time");
  t.edit("Rapid Feedrate:", "RapidFeed");
  t.edit("Deceleration Factor:", "DecelFactor");
  t.edit("Maximum RPM:", "MaxRPM");
  t.edit("Degrees per Minute:", "RotaryRapid", 0, "Rotary Table Rapid");
  // One "Times" key holds every pair: string k is item 2k - 1 and its minutes item 2k, so time
  // string 3 uses items 5 and 6.
  for (int k = 1; k <= kTimeStringCount; ++k) {
    const std::string row = "Time String " + std::to_string(k);
    t.edit("String", "Times", 2 * k - 1, row).maxLength = 6;
    t.edit("Minutes", "Times", 2 * k, row);
  }
  t.choice("Units", "Metric", {{"Inches", "0"}, {"Millimeters", "1"}});
}

void tools(TableBuilder& t) {
  t.page("Tools");
  t.edit("Tool Library:", "ToolLibName");
  t.edit("Solid Layer:", "SolidLayer").stored = solidLayerStored;
  t.choice("Solid Tool Color", "SolidToolColor",
           {{"Black", "0"}, {"Current Color", "1"}, {"Change Each Tool", "2"}});
  t.edit("Stamp", "Stamp").maxLength = 30;
  t.add(FieldKind::Colour, "Stamp Color", "StampColor");
  t.option("Print Tools Reverse X", kOptPrintToolsReverseX);
  // These two options, with kOptRotary, are the ones TakeCadLinkOptions copies before linking.
  t.option("Display Tool in AutoCad", kOptDisplayToolInCad, "AutoCad");
  t.option("Use Subtract Solids", kOptSubtractSolids, "AutoCad");
  static constexpr const char* kAxisKeys[6] = {"SldwrksX", "SldwrksY", "SldwrksZ",
                                               "SldwrksA", "SldwrksB", "SldwrksC"};
  // key[7] is the eighth character, the axis letter: "SldwrksX" gives the label "X", "SldwrksC"
  // gives "C".
  for (const char* key : kAxisKeys) t.edit(std::string(1, key[7]), key, 0, "Solid Works Axis Name:");
  // ConfigurationCopy::Result reads these two items back from the edited texts itself, since the
  // reader's load clears them.
  t.option("Move Assembly", kOptMoveAssembly, "Solid Works");
  t.option("Cut Part in Solidworks", kOptCutPartInSolidModeller, "Solid Works");
}

void machineAndScreen(TableBuilder& t) {
  t.page("Machine");
  t.choice("Machine Type", "SystemType", {{"Lathe", "1"}, {"Mill", "2"}});
  t.choice("Lathe X-Axis", "XAxisDimension", {{"Diameter", "DIA"}, {"Radius", "RAD"}});
  // Items 1 to 3 of "HomeXYZ", labelled X, Y, Z on one row.
  for (int i = 1; i <= 3; ++i) t.edit(std::string(1, static_cast<char>('W' + i)), "HomeXYZ", i, "Home X Y Z");
  t.choice("Lathe Orientation", "Orientation", {{"Horizontal", "HORZ"}, {"Vertical", "VERT"}});
  t.check("Twin Turret", "TwinTurrets");
  t.choice("Code Format", "CodeFormat", {{"Fanuc", "0"}, {"Okuma", "2"}, {"Other", "99"}});
  t.edit("Max Arc Error", "MaxArcError").stored = arcErrorStored;

  t.page("Screen");
  t.add(FieldKind::Colour, "Background Color", "BackGroundColor");
  t.choice("CAD File Type", "CADFileType", {{"CDL", "CDL"}, {"DXF", "DXF"}, {"IGES", "IGES"}});
  t.check("Clip Draw", "ClipDraw");
  t.check("Print Monochrome", "PrintMono");
  t.check("Mirror Cad For Lathe", "MirrorLatheCad");
  t.check("Save Toolbar Positions", "SaveToolbarPos");
  // Item kOptTip of "Use": "0" plots a ball mill to its center, "1" to its tip.
  t.choice("Plot Ball Mill to", "Use", {{"Center", "0"}, {"Tip", "1"}}, kOptTip);
  t.option("Flash Path Element", kOptFlashPathElement);
  t.option("Go Home For New Tool", kOptGoHomeForNewTool);
  t.option("Change Path Color Every Tool", kOptPathColorEveryTool);
  // Setting both conversions to `inverted` makes the check read as the opposite of the stored
  // option.
  ConfigField& keep = t.option("Temporary Toolpath", kOptKeepToolPath);
  keep.shown = inverted;
  keep.stored = inverted;
}

void editor(TableBuilder& t) {
  t.page("Editor");
  t.edit("Start Block #", "StartBlock");
  t.edit("Block # Increment:", "BlockIncrement");
  t.check("Twin Editors", "TwinEditors");
  t.check("Show Gutter", "ShowGutter");
  t.check("Notify When File Changed Outside", "NotifyEditor");
  // Font fields edit several keys: fontPrefix cuts "Name" from the key, so this one covers
  // "PrintFontName", "PrintFontSize" and "PrintFontStyle".
  t.add(FieldKind::Font, "Printer Font", "PrintFontName", 0, "Fonts");
  // Prefix "Font": the editor font keys, which SaveChangedKeys writes only when they changed.
  t.add(FieldKind::Font, "Editor Font", "FontName", 0, "Fonts");
  t.edit("Start Edit Window Size:", "EditWindowSize");
  t.check("Load Last File at Startup", "RecallFiles");
  t.option("Upper Case Only", kOptUpperCaseOnly);
  t.option("Save Backup Files", kOptSaveBackup);
  t.option("Use Revisions", kOptUseRevisions);
  t.check("Auto Spaces", "AutoSpaces");
  t.choice("Save File Line Break Format", "FileSaveStyle", {{"CR LF", "1"}, {"CR", "2"}, {"LF", "3"}});
  // One character each; the row puts start and end side by side.
  t.edit("Comment Start", "CommentChar", 0, "Comment Characters").maxLength = 1;
  t.edit("Comment End", "EndCommentChar", 0, "Comment Characters").maxLength = 1;
  t.option("Skip Null Characters", kOptSkipNulls);
}

void syntax(TableBuilder& t) {
  t.page("Syntax");
  // A List field edits the whole key through ConfigListItems and ConfigListText; typed items are
  // cut to 6 characters.
  t.add(FieldKind::List, "Ignore Line if Begins", "IgnoreChar");
  t.add(FieldKind::List, "Ignore Line if Contains", "IgnoreStr");
  t.edit("Allowed Multiple Addresses", "MultiAddress").upperCase = true;
  t.edit("Variable Prefix", "VarPrefix");
  // Both code lists are upper case and sorted, so AddConfigListItem puts them in order with
  // codeBefore ("G2" before "G10").
  for (auto [label, key] : {std::pair{"Valid G Codes", "GCodes"}, {"Valid M Codes", "MCodes"}}) {
    ConfigField& codes = t.add(FieldKind::List, label, key);
    codes.upperCase = true;
    codes.sorted = true;
  }
  // The array is sized by kSyntaxWarningCount; label i + 1 matches item i + 1 of "UseSyntax".
  static constexpr const char* kWarnings[kSyntaxWarningCount] = {"G0 with Feed",
                                                                 "No Coolant",
                                                                 "Double Addresses",
                                                                 "No Spindle",
                                                                 "G-Code Range",
                                                                 "M-Code Range",
                                                                 "Missmatched Comment",
                                                                 "Missmatched Brackets",
                                                                 "Bad Value",
                                                                 "Bad Arc",
                                                                 "Letter O",
                                                                 "Use Ignore",
                                                                 "No Value",
                                                                 "Decimal Point",
                                                                 "No Subprogram",
                                                                 "Variable Hints",
                                                                 "No G40"};
  // Four warnings per row, as on the Plotting page.
  for (int i = 0; i < kSyntaxWarningCount; ++i)
    t.check(kWarnings[i], "UseSyntax", i + 1, "Warnings " + std::to_string(i / 4 + 1));
}

void toolboxColorsViews(TableBuilder& t) {
  t.page("Toolbox");
  // Each toolbox entry is its own key, "ToolBox1" upwards, and every one shares the row "Toolbox
  // Item:".
  for (int i = 1; i <= kToolBoxCount; ++i)
    t.add(FieldKind::Entry, std::to_string(i) + "=", "ToolBox" + std::to_string(i), 0, "Toolbox Item:");
  t.edit("Name:", "CustomScript", 0, "Pre-Processor");
  t.choice("Type:", "CustomType", {{"Script", "0"}, {"ActiveX", "1"}});

  t.page("Colors");
  const std::vector<FieldChoice> colours = {{"None", "0"}, {"R", "1"}, {"B", "2"},
                                            {"G", "3"},    {"M", "4"}, {"O", "5"}};
  // One "Highlight" key holds three items per rule: letter 3r - 2, colour 3r - 1, bold 3r, so rule
  // 2 uses items 4, 5 and 6.
  for (int r = 1; r <= kHighlightRuleCount; ++r) {
    const std::string row = "Rule " + std::to_string(r);
    ConfigField& letter = t.edit("Letter", "Highlight", 3 * r - 2, row);
    letter.maxLength = 1;
    letter.upperCase = true;
    // Built with add rather than choice because choice takes no row, and the colour must sit on
    // the rule's row.
    t.add(FieldKind::Choice, "Color", "Highlight", 3 * r - 1, row).choices = colours;
    t.check("Bold", "Highlight", 3 * r, row);
  }
  t.option("Use Highlight", kOptUseHighlight);
  t.option("Highlight Comments:", kOptHighlightComments);

  t.page("Views");
  // Items 1 to 3 of "Views", labelled X, Y, Z.
  for (int i = 1; i <= 3; ++i)
    t.edit(std::string(1, static_cast<char>('W' + i)), "Views", i, "User Defined View");
  t.choice("Fanuc Twin Turret Sync Codes", "FanucSyncStart",
           {{"Use M100-M999", "100"}, {"Use M500-M999", "500"}});
}

// The helpers run in the order of ConfigurationPages, and each sets its own pages, so the table
// comes out in page order as the header promises.
std::vector<ConfigField> buildTable() {
  std::vector<ConfigField> fields;
  TableBuilder t(fields);
  directories(t);
  format(t);
  plotting(t);
  axis(t);
  macros(t);
  feedsAndTime(t);
  tools(t);
  machineAndScreen(t);
  editor(t);
  syntax(t);
  toolboxColorsViews(t);
  return fields;
}

}  // namespace

const std::vector<std::string_view>& ConfigurationPages() {
  static const std::vector<std::string_view> pages = {
      "Directories", "Format", "Plotting", "Axis",   "Macros",  "Feedrates", "Time", "Tools",
      "Machine",     "Screen", "Editor",   "Syntax", "Toolbox", "Colors",    "Views"};
  return pages;
}

// A page missing from this table, "Views" included, gets "idh_contents".
std::string_view ConfigurationHelpTopic(std::string_view page) {
  static constexpr std::pair<std::string_view, std::string_view> kTopics[] = {
      {"Directories", "idh_directories"},
      {"Format", "idh_format"},
      {"Plotting", "idh_configure_plotting"},
      {"Axis", "idh_configure_rotary_axis"},
      {"Macros", "idh_macros"},
      {"Feedrates", "idh_feeds"},
      {"Time", "idh_configure_time"},
      {"Tools", "idh_configure_tools"},
      {"Machine", "idh_configure_machine"},
      {"Screen", "idh_configure_screen"},
      {"Editor", "idh_configure_editor"},
      {"Syntax", "idh_configure_syntax"},
      {"Colors", "idh_configure_colors"},
      {"Toolbox", "idh_configure_toolbox"}};
  for (const auto& [name, topic] : kTopics)
    if (name == page) return topic;
  return "idh_contents";
}

const std::vector<ConfigField>& ConfigurationFields() {
  // The function-local static is built once, on the first call, and the reference stays valid for
  // the rest of the program.
  static const std::vector<ConfigField> fields = buildTable();
  return fields;
}

}  // namespace varnek
