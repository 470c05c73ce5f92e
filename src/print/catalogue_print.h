#pragma once

#include <string>

#include "cadfiles/tool_catalogue.h"
#include "print/listing_pictures.h"

class QPrinter;

namespace varnek {

class Ui;

// What "Print Catalog" prints: the catalogue's categories and tools in the order the tool tree
// shows them.
struct CatalogueJob {
  ToolCatalogue catalogue;
  PictureSource pictures;  // the tool folder and comment characters
  std::string dateTime;    // date and time for the first header
  int marginLines = 10;
};

// The page header of the tool catalogue: the first page with date and time.
std::string CatalogueHeader(int page, const std::string& dateTime);

// Prints every tool of the catalogue in three columns of Arial 8: each tool as the tool-change
// comment of its file with its drawing and caption above it, the category's name below it.
// Escape cancels the job. Returns the pages printed, 0 when the job could not start or was
// cancelled.
int PrintToolCatalogue(QPrinter& printer, const CatalogueJob& job, Ui& ui);

}  // namespace varnek
