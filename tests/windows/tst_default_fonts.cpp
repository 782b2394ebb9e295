// SPDX-FileCopyrightText: 2026 The Orvadel developers
// SPDX-License-Identifier: GPL-2.0-or-later

// What Qt draws in the desktop's font rather than in a form's own: the
// failure box's text and button, the menu bar and its menu, the fields'
// context menu, the hints. Each must come out in a proportional family, as
// fontconfig resolves it on this machine (run_list_fonts.py restricts it to
// the fonts the run list installs).
#include <QApplication>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QToolTip>
#include <memory>

#include "app/Orvadel.h"
#include "platform/Application.h"
#include "ui_Orvadel.h"

namespace orvadel {
namespace {

class DefaultFontsTest : public QObject {
  Q_OBJECT

 private slots:
  void proportional_data();
  void proportional();
};

QFont FontOf(const QString& what) {
  if (what == "failure box text" || what == "failure box button") {
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Orvadel"),
                    QStringLiteral("'abc' is not a valid integer value."), QMessageBox::Ok);
    box.ensurePolished();
    if (what == "failure box button") return box.button(QMessageBox::Ok)->font();
    return box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))->font();
  }
  if (what == "hint") return QToolTip::font();
  TForm1 form;
  form.ensurePolished();
  if (what == "menu bar") return form.Controls().MainMenu1->font();
  if (what == "menu") return form.Controls().N1->font();
  // the standard context menu of a field
  std::unique_ptr<QMenu> menu(form.Controls().Edit3->createStandardContextMenu());
  menu->ensurePolished();
  return menu->font();
}

void DefaultFontsTest::proportional_data() {
  QTest::addColumn<QString>("what");
  for (const char* what : {"failure box text", "failure box button", "menu bar", "menu", "context menu", "hint"}) {
    QTest::newRow(what) << QString::fromLatin1(what);
  }
}

void DefaultFontsTest::proportional() {
  QFETCH(QString, what);
  const QFontInfo info(FontOf(what));
  const QString family = info.family();
  qInfo("%s: %s", qPrintable(what), qPrintable(family));
  QVERIFY2(!info.fixedPitch() && !family.contains(QLatin1String("Mono"), Qt::CaseInsensitive),
           qPrintable(what + QStringLiteral(" is drawn in the monospaced ") + family));
}

}  // namespace
}  // namespace orvadel

int main(int argc, char** argv) {
  orvadel::platform::Application application(argc, argv);
  orvadel::DefaultFontsTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "tst_default_fonts.moc"
