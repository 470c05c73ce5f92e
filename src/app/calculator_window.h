#pragma once

#include <QDialog>
#include <QObject>
#include <vector>

#include "calc/calc_tape.h"

class QAbstractButton;
class QGridLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QSlider;
class QTabWidget;

namespace varnek {

class TVnForm1;
struct CalcFind;
struct CalcPage;

// The shop calculator: five formula pages built from the core's page table, the right-triangle
// solver and the running-total page. It only reads and writes field texts; every formula is in
// calc/. Widgets carry object names for tests: each page is named by its title, its fields
// "field<n>", labels "label<n>" and Find buttons "find<n>" (n the field the button writes).
class TCalculator : public QDialog {
  Q_OBJECT

public:
  explicit TCalculator(QWidget* parent = nullptr);

  QTabWidget* pages() const { return m_tabs; }
  // A page by its title ("RPM-SFM", "Triangle", "Tap", "Drill Point", "Convt", "Ipm-Ipr-Fpt", "Calc").
  QWidget* Page(const QString& title) const;
  const CalcTape& tape() const { return m_tape; }

private:
  QWidget* formulaPage(const CalcPage& page);
  QWidget* trianglePage();
  QWidget* calcPage();
  void addSfmSlider(QWidget* page, QGridLayout* grid, int row);
  void pressFind(QWidget* page, const CalcPage& def, const CalcFind& find);
  void solveTriangle(QWidget* page);
  void enterCalc();
  void showTape();
  // Labels of the used inputs and the pressed button red, every other label and button black.
  static void markUsed(QWidget* page, const std::vector<int>& used, QAbstractButton* pressed);

  QTabWidget* m_tabs = nullptr;
  CalcTape m_tape;
  QSlider* m_sfmSlider = nullptr;
  QListWidget* m_list = nullptr;
  QLineEdit* m_entry = nullptr;
};

// Opens the calculator from "Calc&ulator..." of the CAM menu; one window, made on first use.
class CalculatorCommands : public QObject {
  Q_OBJECT

public:
  explicit CalculatorCommands(TVnForm1& window);
  TCalculator* Open();

private:
  TVnForm1& m_window;
  TCalculator* m_calculator = nullptr;
};

}  // namespace varnek
