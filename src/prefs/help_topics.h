#pragma once

#include <span>
#include <string>
#include <string_view>

namespace varnek {

// Where a help topic is shown: a page of the help folder and the anchor on it.
struct HelpLocation {
  std::string page;    // file name inside the help folder, such as "utilities.html"
  std::string anchor;  // the topic id in lower case; the page's element with this id
};

// One topic: its id as the windows and menus name it, and the page that holds its anchor.
struct HelpTopic {
  std::string_view id;
  std::string_view page;
};

// Every topic a window, a dialog page or a menu entry opens.
std::span<const HelpTopic> HelpTopics();

// The location of a topic (ids compare without case); the contents page for an unknown id, so a
// help button never leads nowhere.
HelpLocation FindHelpTopic(std::string_view id);

// The topics of the Help menu entries.
inline constexpr std::string_view kHelpContents = "IDH_CONTENTS";
inline constexpr std::string_view kHelpShortcuts = "idh_shortcuts";
inline constexpr std::string_view kHelpUtilities = "idh_utilities";
inline constexpr std::string_view kHelpCommentCodes = "idh_comment_codes";

}  // namespace varnek
