// SPDX-FileCopyrightText: 2026 The Orvadel developers
// SPDX-License-Identifier: GPL-2.0-or-later

// Baseline for the start-up benchmark: a plain Qt Widgets window holding the
// same number and kinds of controls as the main window (10 push buttons,
// 11 line edits, 1 spin box, 15 labels, 5 lines, a menu bar with one menu of
// four entries), at the same places and in the same fonts, with Qt's Russian
// catalogue and the program's window icon, loaded as every Qt program loads
// them, and linked against the same libraries; and nothing else: no
// calculation, no handlers. Whatever the real program takes beyond this
// window's start-up time and memory is our own cost.
#include <QApplication>
#include <QDir>
#include <QFont>
#include <QFrame>
#include <QIcon>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QTranslator>

namespace {

struct Box {
  int x, y, w, h;
};

void place(QWidget* w, Box b) { w->setGeometry(b.x, b.y, b.w, b.h); }

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QTranslator qt_texts;
  if (qt_texts.load(QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase_ru.qm"))) {
    app.installTranslator(&qt_texts);
  }
  QIcon icon;
  for (const QString& file : QDir(QStringLiteral(":/icons")).entryList(QDir::Files)) {
    icon.addFile(QStringLiteral(":/icons/") + file);
  }
  app.setWindowIcon(icon);
  QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));

  QFont windowFont(QStringLiteral("MS Sans Serif"));
  windowFont.setPixelSize(11);
  QFont captionFont(QStringLiteral("Times New Roman"));
  captionFont.setPixelSize(19);
  captionFont.setBold(true);

  QMainWindow window;
  window.setWindowTitle(QStringLiteral("Orvadel baseline"));
  window.setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                        Qt::WindowCloseButtonHint);
  window.setFont(windowFont);

  // The menu bar is drawn in the desktop's menu font, as the program's is.
  window.menuBar()->setFont(QApplication::font("QMenu"));
  QMenu* menu = window.menuBar()->addMenu(QStringLiteral("Информация"));
  menu->addAction(QStringLiteral("О программе"));
  menu->addAction(QStringLiteral("Об авторе"));
  menu->addSeparator();
  menu->addAction(QStringLiteral("FAQ"));

  auto* client = new QWidget;
  client->setFixedSize(551, 350);
  window.setCentralWidget(client);

  const struct {
    const char* text;
    Box box;
  } buttons[] = {
      {"n !", {232, 0, 75, 25}},           {"Sin", {16, 72, 75, 25}},     {"Cos", {104, 72, 75, 25}},
      {"Tg", {192, 72, 75, 25}},           {"Ctg", {280, 72, 75, 25}},    {"Sc", {368, 72, 75, 25}},
      {"Csc", {456, 72, 75, 25}},          {"Решить", {48, 216, 75, 25}}, {"Подсчитать", {224, 192, 113, 25}},
      {"Подсчитать", {432, 216, 113, 25}},
  };
  for (const auto& b : buttons) {
    auto* w = new QPushButton(QString::fromUtf8(b.text), client);
    w->setFont(captionFont);
    place(w, b.box);
  }

  const Box edits[] = {
      {352, 0, 177, 21},   {176, 40, 177, 21},  {184, 104, 169, 21}, {104, 136, 121, 21},
      {256, 136, 121, 21}, {56, 248, 121, 21},  {56, 280, 121, 21},  {408, 136, 121, 21},
      {32, 328, 121, 21},  {208, 224, 153, 21}, {376, 248, 169, 21},
  };
  for (const auto& b : edits) place(new QLineEdit(client), b);

  auto* spin = new QSpinBox(client);
  spin->setRange(1, 65535);
  place(spin, {16, 0, 185, 22});

  const struct {
    const char* text;
    Box box;
  } labels[] = {
      {"Пусть", {16, 136, 51, 22}},
      {"a=", {80, 136, 21, 22}},
      {"b=", {232, 136, 21, 22}},
      {"c=", {384, 136, 20, 22}},
      {"Решения уравнения ", {8, 168, 178, 22}},
      {"ax*x+bx+c=0", {32, 192, 109, 22}},
      {"X1=", {16, 248, 34, 22}},
      {"X2=", {16, 280, 34, 22}},
      {"a в степени b", {224, 168, 114, 22}},
      {"Количество", {376, 168, 104, 22}},
      {"комбинаций из", {376, 192, 133, 22}},
      {"a по b", {376, 216, 51, 22}},
      {"Уравнение касательной к графику в точке с абциссой ", {0, 304, 480, 22}},
      {"X=", {8, 328, 24, 22}},
      {"", {160, 328, 5, 22}},
  };
  for (const auto& l : labels) {
    auto* w = new QLabel(QString::fromUtf8(l.text), client);
    w->setFont(captionFont);
    place(w, l.box);
  }

  const struct {
    QFrame::Shape shape;
    QFrame::Shadow shadow;
    Box box;
  } lines[] = {
      {QFrame::HLine, QFrame::Sunken, {0, 32, 537, 17}},   {QFrame::HLine, QFrame::Sunken, {16, 128, 513, 17}},
      {QFrame::VLine, QFrame::Raised, {192, 168, 9, 153}}, {QFrame::VLine, QFrame::Raised, {368, 168, 17, 137}},
      {QFrame::HLine, QFrame::Raised, {192, 296, 353, 9}},
  };
  for (const auto& l : lines) {
    auto* w = new QFrame(client);
    w->setFrameShape(l.shape);
    w->setFrameShadow(l.shadow);
    place(w, l.box);
  }

  window.adjustSize();
  window.setFixedSize(window.sizeHint());
  const QRect screen = window.screen()->availableGeometry();
  window.move(screen.center() - window.rect().center());
  window.show();
  return app.exec();
}
