// The "Contour" dialog: a thin face over the CAM session's contour.
#include "app/cam_contour_dialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include "base/text.h"
#include "cam/cam_session.h"
#include "engine/context.h"

namespace varnek {

namespace {

// The size is passed, so the view need not end in a null.
QString latin1(std::string_view text) {
  return QString::fromLatin1(text.data(), static_cast<int>(text.size()));
}

}  // namespace

ContourDialog::ContourDialog(QWidget* parent, Context& ctx, CamSession& cam)
    : QDialog(parent, Qt::Tool | Qt::WindowStaysOnTopHint), m_ctx(ctx), m_cam(cam) {
  setObjectName(QStringLiteral("contourDialog"));
  setWindowTitle(QStringLiteral("Contour"));
  auto* grid = new QGridLayout(this);
  m_side = new QButtonGroup(this);
  int column = 0;
  // The button ids are the ContourSide values, so readSettings can cast checkedId straight back.
  for (auto [caption, side] :
       {std::pair{"Left", ContourSide::Left}, {"Right", ContourSide::Right}, {"On", ContourSide::On}}) {
    auto* radio = new QRadioButton(QString::fromLatin1(caption), this);
    radio->setObjectName(QStringLiteral("contourSide") + QString::fromLatin1(caption));
    m_side->addButton(radio, static_cast<int>(side));
    grid->addWidget(radio, 0, column++);
  }
  // Left is checked from the start, and the group is exclusive, so checkedId never gives -1.
  m_side->button(static_cast<int>(ContourSide::Left))->setChecked(true);
  auto* pick = new QPushButton(QStringLiteral("Pick Contour"), this);
  pick->setObjectName(QStringLiteral("pickContour"));
  auto* end = new QPushButton(QStringLiteral("End Entity"), this);
  end->setObjectName(QStringLiteral("endEntity"));
  m_endLabel = new QLabel(QStringLiteral("End=Off"), this);
  m_endLabel->setObjectName(QStringLiteral("endLabel"));
  m_insert = new QPushButton(QStringLiteral("Insert at Cursor"), this);
  m_insert->setObjectName(QStringLiteral("insertAtCursor"));
  // Insert stays disabled until a contour has produced blocks.
  m_insert->setEnabled(false);
  grid->addWidget(pick, 1, 0);
  grid->addWidget(end, 1, 1);
  grid->addWidget(m_endLabel, 1, 2);
  grid->addWidget(new QLabel(QStringLiteral("Tool Radius:"), this), 2, 0);
  m_toolRadius = new QLabel(this);
  m_toolRadius->setObjectName(QStringLiteral("toolRadius"));
  grid->addWidget(m_toolRadius, 2, 1);
  grid->addWidget(new QLabel(QStringLiteral("Leave Stock\n(Tool Radius Offset):"), this), 3, 0);
  m_stock = new QDoubleSpinBox(this);
  m_stock->setObjectName(QStringLiteral("leaveStock"));
  m_stock->setRange(-100.0, 100.0);
  m_stock->setDecimals(4);
  grid->addWidget(m_stock, 3, 1);
  m_zDepth = new QCheckBox(QStringLiteral("Use Z Depth on Contour"), this);
  grid->addWidget(m_zDepth, 4, 0, 1, 3);
  m_output = new QPlainTextEdit(this);
  m_output->setObjectName(QStringLiteral("contourOutput"));
  m_output->setReadOnly(true);
  grid->addWidget(m_output, 5, 0, 1, 3);
  auto* close = new QPushButton(QStringLiteral("Close"), this);
  grid->addWidget(m_insert, 6, 0);
  grid->addWidget(close, 6, 2);
  // Two hidden buttons for plug-ins: each sets its mode and picks a contour.
  for (auto [name, finish] : {std::pair{"finish", true}, {"stock", false}}) {
    auto* hidden = new QPushButton(QString::fromLatin1(name), this);
    hidden->setObjectName(QString::fromLatin1(name));
    hidden->hide();
    connect(hidden, &QPushButton::clicked, this, [this, finish] { pickInMode(finish); });
  }
  connect(pick, &QPushButton::clicked, this, &ContourDialog::pickContour);
  connect(end, &QPushButton::clicked, this, &ContourDialog::pickEnd);
  connect(m_insert, &QPushButton::clicked, this, &ContourDialog::insertAtCursor);
  connect(close, &QPushButton::clicked, this, &QDialog::hide);
}

void ContourDialog::Open() {
  // The radius and stock are reloaded from the current tool, and both modes are cleared so that an
  // ordinary pick runs with neither.
  const CamTool tool = ToolForCam(m_ctx);
  m_toolRadius->setText(latin1(FormatPlain(tool.radius)));
  m_stock->setValue(tool.offset);
  // Z depth is offered only on a mill; readSettings ignores the check while the box is disabled.
  m_zDepth->setEnabled(m_ctx.format.systemType == SystemType::Mill);
  m_endLabel->setText(latin1(m_cam.EndLabel()));
  m_cam.contourSettings().finishMode = false;
  m_cam.contourSettings().stockMode = false;
  show();
  raise();
}

void ContourDialog::readSettings() {
  ContourSettings& s = m_cam.contourSettings();
  s.side = static_cast<ContourSide>(m_side->checkedId());
  s.useZDepth = m_zDepth->isEnabled() && m_zDepth->isChecked();
}

void ContourDialog::pickContour() {
  readSettings();
  // The stock is stored as the tool offset before the command starts, so the contour uses it. The
  // old output is cleared until ContourDone fills it.
  SetCamToolOffset(m_ctx, m_stock->value());
  m_output->clear();
  m_insert->setEnabled(false);
  m_cam.Start(CamCommand::Contour);
}

void ContourDialog::pickInMode(bool finish) {
  // The modes are set before pickContour, which does not reset them.
  m_cam.contourSettings().finishMode = finish;
  m_cam.contourSettings().stockMode = !finish;
  pickContour();
}

void ContourDialog::pickEnd() {
  // Unlike a contour pick, this changes neither the offset nor the output.
  readSettings();
  m_cam.Start(CamCommand::ContourEnd);
}

// The session calls this through SetContourDone. Blocks are shown one per line, and Insert is
// enabled only when there is at least one block.
void ContourDialog::ContourDone() {
  m_endLabel->setText(latin1(m_cam.EndLabel()));
  const ContourResult& r = m_cam.contourResult();
  QStringList lines;
  for (const std::string& block : r.blocks) lines << latin1(block);
  m_output->setPlainText(lines.join(QLatin1Char('\n')));
  m_insert->setEnabled(!r.blocks.empty());
}

void ContourDialog::insertAtCursor() {
  m_cam.InsertContour();
}

}  // namespace varnek
