#pragma once

// What every drawing reader must do with any bytes: no crash or hang, at most 4999 elements,
// every element of a kind the store knows on a layer it accepts, and a drawing that the three
// writers can write and the readers read again; a DXF written and read back keeps every line,
// arc and point.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "base/headless_ui.h"
#include "cadfiles/cdl_file.h"
#include "cadfiles/dxf_file.h"
#include "cadfiles/iges_file.h"

namespace varnek::fuzzing {

inline void check(bool condition) {
  if (!condition) std::abort();
}

struct Drawing {
  HeadlessUi ui{WarningAnswer::Ok};
  RunFlags flags;
  ElementStore store{ui};
  DrawingState state;
  DrawingIo io{store, ui, flags, state};

  int CountKinds() const {
    int n = 0;
    store.ForEach([&](int, const CadElement& e) {
      if (e.live() &&
          (e.type == ElementType::Line || e.type == ElementType::Arc || e.type == ElementType::Point))
        ++n;
    });
    return n;
  }
  void CheckConsistent() const {
    int live = 0;
    store.ForEach([&](int slot, const CadElement& e) {
      check(slot >= 1 && slot <= kLastElementSlot);
      check(IsElementType(static_cast<int>(e.type)));
      check(e.layer >= 1 && e.layer <= 254);
      if (e.live()) ++live;
    });
    check(live <= kLastElementSlot);
  }
};

template <class Read>
void FuzzReader(const uint8_t* data, size_t size, Read read) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  Drawing d;
  {
    TextLineSource lines(text);
    read(d.io, lines);
  }
  d.CheckConsistent();

  const std::string cdl = CdlText(d.io, false);
  const std::string dxf = DxfText(d.store);
  const std::string iges = IgesText(d.store, false);
  Drawing again;
  TextLineSource cdlLines(cdl);
  ReadCdl(again.io, cdlLines, {});
  again.CheckConsistent();
  TextLineSource igesLines(iges);
  ReadIges(again.io, igesLines, {});
  again.CheckConsistent();
  TextLineSource dxfLines(dxf);
  ReadDxf(again.io, dxfLines, {});
  again.CheckConsistent();
  if (!d.store.storeFull()) check(again.CountKinds() == d.CountKinds());
}

}  // namespace varnek::fuzzing
