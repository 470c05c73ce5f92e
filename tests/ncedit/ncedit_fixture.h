#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "base/headless_ui.h"
#include "base/memory_text_buffer.h"
#include "engine/context.h"

namespace varnek::ncedit_testing {

// A context with the program in editor slot 1. Letter formats: N and O whole numbers with up to
// four places; every other letter three integer and four decimal places with a point.
class NcEditTest : public ::testing::Test {
protected:
  NcEditTest() : ctx(ui) {
    for (char c : {'N', 'O', 'G', 'M', 'T'}) {
      LetterFormat& f = ctx.format.letters1[static_cast<size_t>(c - 'A')];
      f.integerPlaces = 4;
      f.decimalPlaces = 0;
      f.decimalPoint = false;
    }
    ctx.lexer.RebuildDirectives();
    ctx.editors.SetSlot(1, &buffer);
  }

  // Loads the program (lines joined by "\n"); the caret on line 1, nothing selected.
  void Load(std::string_view text) { buffer.LoadText(text); }
  std::string Text() const { return buffer.Text(); }
  void Select(int first, int last) { ctx.editors.SelectLines(1, first, last); }

  HeadlessUi ui;
  Context ctx;
  MemoryTextBuffer buffer;
};

}  // namespace varnek::ncedit_testing
