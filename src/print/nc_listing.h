#pragma once

#include <array>
#include <string>
#include <vector>

#include "print/listing_layout.h"
#include "print/listing_pictures.h"

class QPrinter;

namespace varnek {

class Ui;

// Everything a listing print needs, gathered by the caller from the editors and the machine format.
struct ListingJob {
  std::string fileName;            // shown in the header and used as the job's title
  std::vector<std::string> lines;  // the range to print (turret A with two turrets)
  std::vector<std::string> turretB;
  bool twinTurrets = false;
  long long chars = 0;   // the program's character count for the first header
  std::string dateTime;  // weekday, date and time for the first header
  ListingOptions options;
  std::string fontName = "Arial";
  int fontSize = 11;  // the printer font, used with one column
  bool fontBold = false;
  bool fontItalic = false;
  int fontColour = 0;  // 0x00BBGGRR
  int marginLines = 10;
  char commentChar = '(';
  std::array<std::string, 42> directives{};
  std::string stamp;
  int stampColour = 0x808080;
  PictureSource pictures;  // with options.pictures: where tool drawings and pictures are found
};

// Prints the listing onto `printer` (a printer or a PDF file): pages of one to four columns with
// separator lines, headers, highlighting, the stamp and the pictures of the lines; two turrets
// side by side. In comment-lines mode only the lines holding the comment start character are
// printed, the others leave their rows empty. The Command and
// Prompt fields show what is printed; Escape (Ui::CheckEscape) cancels the job. Returns the
// number of pages printed, 0 when the job could not start or was cancelled.
int PrintListing(QPrinter& printer, const ListingJob& job, Ui& ui);

}  // namespace varnek
