/*
 * Supplies the real dialogs behind the Dialogs interface. Ask turns a button set into Qt standard
 * buttons and an icon, runs a modal message box, and maps the pressed button back to an Answer.
 * The two file choosers pass straight to QFileDialog.
 */
#include "app/dialogs.h"

#include <QFileDialog>
#include <QMessageBox>

namespace varnek {

Dialogs::Answer Dialogs::Ask(QWidget* parent, const QString& title, const QString& text, Buttons buttons) {
  // OkCancel is the fallback set and shows a warning icon. YesNoCancel also warns, while YesNo
  // asks with a question icon.
  QMessageBox::StandardButtons set = QMessageBox::Ok | QMessageBox::Cancel;
  QMessageBox::Icon icon = QMessageBox::Warning;
  if (buttons == YesNo) {
    set = QMessageBox::Yes | QMessageBox::No;
    icon = QMessageBox::Question;
  } else if (buttons == YesNoCancel) {
    set = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    icon = QMessageBox::Warning;
  }
  QMessageBox box(icon, title, text, set, parent);
  switch (box.exec()) {
    case QMessageBox::Ok:
      return Ok;
    case QMessageBox::Yes:
      return Yes;
    case QMessageBox::No:
      return No;
    // Cancel, Escape and closing the box by its frame all come back as Cancel.
    default:
      return Cancel;
  }
}

void Dialogs::Inform(QWidget* parent, const QString& title, const QString& text) {
  QMessageBox::information(parent, title, text);
}

QString Dialogs::OpenFileName(QWidget* parent, const QString& title, const QString& folder, const QString& filters) {
  return QFileDialog::getOpenFileName(parent, title, folder, filters);
}

QString Dialogs::SaveFileName(QWidget* parent, const QString& title, const QString& folder, const QString& filters) {
  // The chooser itself asks no overwrite question; it only returns the chosen name.
  return QFileDialog::getSaveFileName(parent, title, folder, filters, nullptr, QFileDialog::DontConfirmOverwrite);
}

}  // namespace varnek
