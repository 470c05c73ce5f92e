#pragma once

#include <QString>

class QAction;
class QWidget;

namespace varnek {

// The entry with `caption` of the window's menu titled `menuTitle` (sub-menus included), given the
// object name `objectName`, enabled and ready to be connected; nullptr when there is none.
QAction* EnableMenuEntry(QWidget& window, const QString& menuTitle, const QString& caption,
                         const QString& objectName);

}  // namespace varnek
