// SPDX-FileCopyrightText: 2026 The Orvadel developers
// SPDX-License-Identifier: GPL-2.0-or-later

// The main window as the form lays it out: every control where the form
// puts it, in the designed fonts, below a menu bar in the desktop's menu
// font.
#include "tests/app/MainWindowFixture.h"

class MainWindowLayoutTest : public QObject, MainWindowFixture {
  Q_OBJECT

 private slots:
  void initTestCase() { Start(); }
  void init() { Reset(); }
  void cleanupTestCase() { Finish(); }

  void layoutFollowsTheTable();
  void fontsAreTheDesignedOnes();
  void menuBarAndDropDownShareOneFont();
};

void MainWindowLayoutTest::layoutFollowsTheTable() {
  const auto stored = orvadel::testing::ReadStoredForm(QStringLiteral(ORVADEL_FORMS_DIR "/Orvadel.ui"));
  QWidget* client = form_->centralWidget();
  QCOMPARE(client->geometry().top(), form_->menuBar()->geometry().bottom() + 1);
  QCOMPARE(client->size(), QSize(551, 350));
  QCOMPARE(form_->size(), QSize(551, 350 + form_->menuBar()->height()));
  // The window holds the form's controls, no more and no fewer, each where
  // the form puts it.
  QStringList designed;
  for (const auto& [name, widget] : stored) {
    if (widget.parent == client->objectName()) designed << name;
  }
  QStringList present;
  for (QWidget* widget : client->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) present << widget->objectName();
  designed.sort();
  present.sort();
  QCOMPARE(present, designed);
  for (const QString& name : designed) {
    QWidget* widget = Control(name);
    const QRect place = stored.at(name).geometry;
    // The tangent line's label sizes itself to its text; only its place is fixed.
    if (name == "Label15") {
      QCOMPARE(widget->pos(), place.topLeft());
    } else {
      QCOMPARE(widget->geometry(), place);
    }
    QVERIFY2(client->rect().contains(widget->geometry()), qPrintable(name));
  }
  QVERIFY(!(form_->windowFlags() & Qt::WindowMaximizeButtonHint));
  QVERIFY(form_->windowFlags() & Qt::WindowMinimizeButtonHint);
  QCOMPARE(form_->windowTitle(), QStringLiteral("Orvadel"));
  QVERIFY(!form_->windowIcon().pixmap(32).isNull());

  // Tab order, from the first control round to the first again.
  const QStringList order = {"Button1", "Edit2", "Edit3",  "Button3", "Button4", "Button5",   "Button6",  "Button7",
                             "Button8", "Edit4", "Edit5",  "Edit6",   "Button9", "Button10",  "Button11", "Edit7",
                             "Edit8",   "Edit9", "Edit10", "Edit11",  "Edit12",  "SpinEdit1", "Button1"};
  Control(order.first())->setFocus(Qt::OtherFocusReason);
  for (int i = 1; i < order.size(); ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QWidget* focused = QApplication::focusWidget();
    while (focused && focused->objectName().isEmpty()) focused = focused->parentWidget();
    QVERIFY(focused);
    QCOMPARE(focused->objectName(), order.at(i));
  }

  auto* menu = form_->findChild<QMenu*>("N1");
  QVERIFY(menu);
  QCOMPARE(menu->title(), QStringLiteral("Информация"));
  QStringList entries;
  for (QAction* action : menu->actions()) entries << (action->isSeparator() ? "-" : action->text());
  QCOMPARE(entries, (QStringList{"О программе", "Об авторе", "-", "FAQ"}));

  if (const QByteArray dir = qgetenv("ORVADEL_SCREENSHOT_DIR"); !dir.isEmpty()) {
    form_->grab().save(QString::fromLocal8Bit(dir) + "/main-window-offscreen.png");
  }
}

void MainWindowLayoutTest::fontsAreTheDesignedOnes() {
  for (const char* name : {"Button1", "Button9", "Label3", "Label12", "Label15"}) {
    const QFont font = Control(name)->font();
    QCOMPARE(font.pixelSize(), 19);
    QVERIFY(font.bold());
    QFontInfo info(font);
    QVERIFY2(info.family().contains("Serif") || info.family().contains("Times"), qPrintable(info.family()));
    QVERIFY(info.bold());
  }
  for (const char* name : {"Edit2", "Edit10", "SpinEdit1"}) {
    const QFont font = Control(name)->font();
    QCOMPARE(font.pixelSize(), 11);
    QVERIFY(!font.bold());
    QCOMPARE(QFontInfo(font).family(), QStringLiteral("Liberation Sans"));
  }
  QVERIFY(Control<QLabel>("Label3")->fontMetrics().inFont(QChar(u'Ш')));
}

void MainWindowLayoutTest::menuBarAndDropDownShareOneFont() {
  auto* menu = form_->findChild<QMenu*>("N1");
  QVERIFY(menu);
  const QFontInfo bar(form_->menuBar()->font());
  const QFontInfo drop_down(menu->font());
  QCOMPARE(bar.family(), drop_down.family());
  QCOMPARE(bar.pixelSize(), drop_down.pixelSize());
  QCOMPARE(bar.bold(), drop_down.bold());
  QCOMPARE(bar.italic(), drop_down.italic());
  // The desktop's menu font, not the window's small one.
  const QFontInfo desktop(QApplication::font("QMenu"));
  QCOMPARE(bar.family(), desktop.family());
  QCOMPARE(bar.pixelSize(), desktop.pixelSize());
  // The bar still fits its font: the form lies below it.
  QCOMPARE(form_->centralWidget()->geometry().top(), form_->menuBar()->geometry().bottom() + 1);
  QVERIFY(form_->menuBar()->height() >= form_->menuBar()->fontMetrics().height());
}

int main(int argc, char** argv) {
  orvadel::platform::Application application(argc, argv);
  orvadel::platform::SetApplicationTitle(QStringLiteral("Orvadel"));
  MainWindowLayoutTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "tst_mainwindow_layout.moc"
