/*
 * Finds an entry by menu title and caption among all of the window's menus, then names and enables
 * it for connecting.
 */
#include "app/menu_entry.h"

#include <QAction>
#include <QMenu>
#include <QWidget>

namespace varnek {

QAction* EnableMenuEntry(QWidget& window, const QString& menuTitle, const QString& caption,
                         const QString& objectName) {
  for (QMenu* menu : window.findChildren<QMenu*>()) {
    if (menu->title() != menuTitle) continue;
    for (QAction* action : menu->actions()) {
      // Entries that open a sub-menu are passed over, and the first match wins.
      if (action->text() != caption || action->menu() != nullptr) continue;
      action->setObjectName(objectName);
      action->setEnabled(true);
      return action;
    }
  }
  return nullptr;
}

}  // namespace varnek
