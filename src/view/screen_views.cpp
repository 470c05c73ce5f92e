// Saved screen views in "vnpic.ini" with their pictures, and "Save Bitmap".
#include <string>

#include "base/ini_file.h"
#include "base/text.h"
#include "engine/context.h"
#include "files/paths.h"
#include "view/picture_files.h"
#include "view/plot_view.h"

namespace varnek {

std::string PlotView::PictureFolder() const {
  const std::string& folder = m_ctx.format.picturePathName;
  return WithTrailingSlash(folder.empty() ? m_ctx.userDataDir : folder);
}

bool PlotView::SaveScreenView(int slot) {
  if (slot < 1 || slot > 9 || m_canvas == nullptr) return false;
  const std::string folder = PictureFolder();
  const std::string picture = ScreenViewPicture(folder, slot);
  const std::string iniPath = folder + std::string(kScreenViewFile);
  FlushTool();  // the picture as shown
  const ViewState& s = m_views.state(m_views.current());
  IniFile ini;
  ini.Load(iniPath);
  const std::string section = std::to_string(slot);
  ini.WriteString(section, "PlotHeight", FormatPlain(s.plotHeight));
  ini.WriteString(section, "XPlotOrigin", std::to_string(s.originH));
  ini.WriteString(section, "YPlotOrigin", std::to_string(s.originV));
  ini.WriteString(section, "ScreenCenterX", FormatPlain(s.centreH));
  ini.WriteString(section, "ScreenCenterY", FormatPlain(s.centreV));
  if (!ini.Save(iniPath) || !m_canvas->WritePicture(picture, PictureFormat::Gif)) {
    m_ctx.ui.SetPrompt("Can't Save " + picture);
    return false;
  }
  m_ctx.ui.SetPrompt("Saved " + picture);
  return true;
}

bool PlotView::LoadScreenView(int slot) {
  const std::string folder = PictureFolder();
  const std::string picture = ScreenViewPicture(folder, slot);
  // The picture first, painted over the whole plot area; without it nothing changes.
  if (slot < 1 || slot > 9 || m_canvas == nullptr || !m_canvas->ReadPicture(picture)) {
    m_ctx.ui.SetPrompt("Can't Load " + picture);
    return false;
  }
  forgetOutlines();
  IniFile ini;
  ini.Load(folder + std::string(kScreenViewFile));
  const std::string section = std::to_string(slot);
  const int view = m_views.current();
  ViewState& s = m_views.state(view);
  s.plotHeight = ini.ReadFloat(section, "PlotHeight", 10.0);
  s.centreH = ini.ReadFloat(section, "ScreenCenterX", 0.0);
  s.centreV = ini.ReadFloat(section, "ScreenCenterY", 0.0);
  const std::int64_t originH = ini.ReadInteger(section, "XPlotOrigin", 0);
  const std::int64_t originV = ini.ReadInteger(section, "YPlotOrigin", 0);
  m_views.Recompute(view);
  // The origins stay as saved, matching the picture.
  s.originH = originH;
  s.originV = originV;
  m_skipNextRepaint = true;
  m_ctx.ui.SetPrompt("Loaded " + picture);
  return true;
}

bool PlotView::SavePicture(const std::string& path) {
  if (m_canvas == nullptr) return false;
  FlushTool();
  const bool written = m_canvas->WritePicture(path, PictureFormatOf(path));
  // The picture on screen stays as it is; the repaint that follows the dialog is not needed.
  m_skipNextRepaint = true;
  return written;
}

}  // namespace varnek
