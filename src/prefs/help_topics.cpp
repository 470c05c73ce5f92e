/*
 * Maps the help topic ids used by windows, dialog pages and menus to the page and anchor that show
 * them. The table pairs each id with its page. FindHelpTopic lowers both the wanted id and each
 * table id before comparing, so the case used by the caller or the table does not matter. It gives
 * back the lowered id as the anchor, and an id not in the table falls back to the contents page.
 */
#include "prefs/help_topics.h"

#include <array>
#include <cctype>

namespace varnek {

namespace {

// Ids keep the mixed case their callers use, and lookups lower them. If two ids differed only in
// case, the first would be found. Many ids share one page and are told apart only by their anchor.
constexpr std::array kTopics{
    HelpTopic{"IDH_CONTENTS", "index.html"},
    HelpTopic{"idh_getting_started", "index.html"},
    HelpTopic{"idh_recovery", "index.html"},
    HelpTopic{"idh_plot", "plot.html"},
    HelpTopic{"idh_views", "plot.html"},
    HelpTopic{"idh_shortcuts", "plot.html"},
    HelpTopic{"idh_plot_status", "plot.html"},
    // The configuration dialog, one topic per page.
    HelpTopic{"idh_machines", "machines.html"},
    HelpTopic{"idh_directories", "machines.html"},
    HelpTopic{"idh_format", "machines.html"},
    HelpTopic{"idh_configure_plotting", "machines.html"},
    HelpTopic{"idh_configure_rotary_axis", "machines.html"},
    HelpTopic{"idh_macros", "machines.html"},
    HelpTopic{"idh_feeds", "machines.html"},
    HelpTopic{"idh_configure_time", "machines.html"},
    HelpTopic{"idh_configure_tools", "machines.html"},
    HelpTopic{"idh_configure_machine", "machines.html"},
    HelpTopic{"idh_configure_screen", "machines.html"},
    HelpTopic{"idh_configure_editor", "machines.html"},
    HelpTopic{"idh_configure_syntax", "machines.html"},
    HelpTopic{"idh_configure_colors", "machines.html"},
    HelpTopic{"idh_configure_toolbox", "machines.html"},
    HelpTopic{"idh_configure_views", "machines.html"},
    HelpTopic{"idh_comment_codes", "directives.html"},
    // The text transformations and the other utilities.
    HelpTopic{"idh_utilities", "utilities.html"},
    HelpTopic{"idh_xform_renumber", "utilities.html"},
    HelpTopic{"idh_xform_scale", "utilities.html"},
    HelpTopic{"IDH_OFFSET_NC", "utilities.html"},
    HelpTopic{"idh_xform_change_value", "utilities.html"},
    HelpTopic{"idh_xform_remove_address", "utilities.html"},
    HelpTopic{"idh_xform_switch_address", "utilities.html"},
    HelpTopic{"IDH_xform_rotate_nc", "utilities.html"},
    HelpTopic{"idh_xform_comp_nc", "utilities.html"},
    HelpTopic{"idh_xform_order_nc", "utilities.html"},
    HelpTopic{"idh_xform_reformat", "utilities.html"},
    HelpTopic{"IDH_edit_find_replace", "utilities.html"},
    HelpTopic{"idh_compare", "utilities.html"},
    HelpTopic{"idh_tidy", "utilities.html"},
    HelpTopic{"IDH_calculator", "utilities.html"},
    HelpTopic{"idh_print", "utilities.html"},
    HelpTopic{"IDH_SCRIPT", "scripts.html"},
    HelpTopic{"idh_keyboard_macros", "scripts.html"},
    HelpTopic{"IDH_Toolbox", "scripts.html"},
    HelpTopic{"idh_cli", "cli.html"},
};

// Each byte goes through unsigned char first, so a byte above 127 never reaches std::tolower as a
// negative value.
std::string lowerText(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace

std::span<const HelpTopic> HelpTopics() {
  return kTopics;
}

// A linear walk that lowers every table id on each call. For example, "IDH_Xform_Scale" lowers to
// "idh_xform_scale", matches that entry, and gives utilities.html with anchor "idh_xform_scale".
HelpLocation FindHelpTopic(std::string_view id) {
  const std::string wanted = lowerText(id);
  for (const HelpTopic& topic : kTopics) {
    if (lowerText(topic.id) == wanted) return {std::string(topic.page), wanted};
  }
  // The fallback page is written out here rather than taken from the IDH_CONTENTS entry, though
  // that entry names the same page.
  return {"index.html", lowerText(kHelpContents)};
}

}  // namespace varnek
