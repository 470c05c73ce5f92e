#include "prefs/help_topics.h"

#include <gtest/gtest.h>

#include <fstream>
// GCC 12 reports a false maybe-uninitialized inside libstdc++'s regex compiler in the sanitizer
// build (GCC bug 105562); the warning is off for this file only.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <regex>
#pragma GCC diagnostic pop
#include <set>
#include <sstream>
#include <string>

namespace varnek {
namespace {

const std::string kHelpFolder = std::string(VARNEK_SOURCE_DIR) + "/data/help/";

std::string readPage(const std::string& page) {
  std::ifstream in(kHelpFolder + page);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::set<std::string> anchorsOf(const std::string& html) {
  std::set<std::string> ids;
  const std::regex id(R"re(id="([^"]+)")re");
  for (auto it = std::sregex_iterator(html.begin(), html.end(), id); it != std::sregex_iterator(); ++it) {
    ids.insert((*it)[1]);
  }
  return ids;
}

// Every topic a help button or a menu entry can open lands on an element of its page.
TEST(HelpTopicsTest, EveryTopicIsAnAnchorOfItsPage) {
  for (const HelpTopic& topic : HelpTopics()) {
    const HelpLocation where = FindHelpTopic(topic.id);
    const std::string html = readPage(where.page);
    ASSERT_FALSE(html.empty()) << "missing help page " << where.page << " for " << topic.id;
    EXPECT_TRUE(anchorsOf(html).count(where.anchor)) << topic.id << " has no anchor on " << where.page;
  }
}

// The links between the pages lead to pages and anchors that exist.
TEST(HelpTopicsTest, EveryLinkBetweenPagesResolves) {
  const std::regex link(R"re(href="([a-z_]+\.html)?#([a-z_0-9]+)")re");
  for (const char* page : {"index.html", "plot.html", "machines.html", "directives.html", "utilities.html",
                           "scripts.html", "cli.html"}) {
    const std::string html = readPage(page);
    ASSERT_FALSE(html.empty()) << page;
    for (auto it = std::sregex_iterator(html.begin(), html.end(), link); it != std::sregex_iterator(); ++it) {
      const std::string target = (*it)[1].matched ? std::string((*it)[1]) : std::string(page);
      EXPECT_TRUE(anchorsOf(readPage(target)).count((*it)[2])) << page << " links to " << (*it)[0];
    }
  }
}

TEST(HelpTopicsTest, IdsCompareWithoutCaseAndUnknownOnesShowTheContents) {
  EXPECT_EQ(FindHelpTopic("idh_script").page, "scripts.html");
  EXPECT_EQ(FindHelpTopic("IDH_SCRIPT").anchor, "idh_script");
  EXPECT_EQ(FindHelpTopic("idh_offset_nc").page, "utilities.html");
  const HelpLocation unknown = FindHelpTopic("IDH_NO_SUCH_TOPIC");
  EXPECT_EQ(unknown.page, "index.html");
  EXPECT_EQ(unknown.anchor, "idh_contents");
}

// The topics the windows name are all in the table (a typing error would fall back to the
// contents page without notice).
TEST(HelpTopicsTest, TheTopicsOfTheWindowsAreKnown) {
  for (const char* id : {"IDH_CONTENTS",
                         "IDH_OFFSET_NC",
                         "IDH_SCRIPT",
                         "IDH_Toolbox",
                         "IDH_calculator",
                         "IDH_edit_find_replace",
                         "IDH_xform_rotate_nc",
                         "idh_configure_colors",
                         "idh_configure_editor",
                         "idh_configure_machine",
                         "idh_configure_plotting",
                         "idh_configure_rotary_axis",
                         "idh_configure_screen",
                         "idh_configure_syntax",
                         "idh_configure_time",
                         "idh_configure_toolbox",
                         "idh_configure_tools",
                         "idh_directories",
                         "idh_feeds",
                         "idh_format",
                         "idh_macros",
                         "idh_shortcuts",
                         "idh_utilities",
                         "idh_comment_codes"}) {
    bool found = false;
    for (const HelpTopic& topic : HelpTopics()) found = found || topic.id == std::string_view(id);
    EXPECT_TRUE(found) << id;
  }
}

}  // namespace
}  // namespace varnek
