#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace varnek {

// The modal questions and file choosers of the window. The desktop program shows real dialogs;
// GUI tests install a scripted answerer so nothing blocks.
class Dialogs {
public:
  enum Answer { Ok, Cancel, Yes, No };
  enum Buttons { OkCancel, YesNo, YesNoCancel };

  virtual ~Dialogs() = default;
  virtual Answer Ask(QWidget* parent, const QString& title, const QString& text, Buttons buttons);
  virtual void Inform(QWidget* parent, const QString& title, const QString& text);
  // Empty when the user cancels. `filters` in Qt form ("NC Files (*.nc);;All files (*)").
  virtual QString OpenFileName(QWidget* parent, const QString& title, const QString& folder, const QString& filters);
  virtual QString SaveFileName(QWidget* parent, const QString& title, const QString& folder, const QString& filters);
};

}  // namespace varnek
