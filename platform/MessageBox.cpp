// SPDX-FileCopyrightText: 2026 The Orvadel developers
// SPDX-License-Identifier: GPL-2.0-or-later

#include "platform/MessageBox.h"

#include <QApplication>
#include <QEventLoop>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <vector>

#include "platform/Announcer.h"
#include "platform/Application.h"
#include "platform/Guard.h"
#include "platform/WindowBlocking.h"
#include "platform/WindowStates.h"

namespace orvadel::platform {
namespace {
int beeps = 0;

FailureBoxObserver& Observer() {
  static FailureBoxObserver observer;
  return observer;
}

int open_boxes = 0;

// The windows a box has to block: visible, enabled program windows, a box
// opened before this one included. Popups and tooltips are not windows the
// user works in.
std::vector<QPointer<QWidget>> WindowsToBlock() {
  std::vector<QPointer<QWidget>> windows;
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (!window->isWindow() || !window->isVisible() || !window->isEnabled()) continue;
    const Qt::WindowType type = window->windowType();
    if (type == Qt::Popup || type == Qt::ToolTip || type == Qt::Desktop) continue;
    windows.emplace_back(window);
  }
  return windows;
}

constexpr char16_t kLeftToRightMark = u'\u200e';
constexpr char16_t kFirstStrongIsolate = u'\u2068';
constexpr char16_t kPopDirectionalIsolate = u'\u2069';
constexpr char16_t kPopDirectionalFormatting = u'\u202c';

bool OpensIsolate(char16_t c) { return c >= u'\u2066' && c <= u'\u2068'; }
// Left-to-right and right-to-left embeddings and overrides.
bool OpensEmbedding(char16_t c) { return (c >= u'\u202a' && c <= u'\u202b') || (c >= u'\u202d' && c <= u'\u202e'); }

// A control character, or a line or paragraph separator (which would break
// the sentence), written as its code point: the box's font has no glyph for
// the control pictures, which would all be one empty box.
QString Visible(QChar c) {
  const QChar::Category category = c.category();
  if (category == QChar::Other_Control || category == QChar::Separator_Line || category == QChar::Separator_Paragraph) {
    return QStringLiteral("<U+%1>").arg(QString::number(c.unicode(), 16).toUpper().rightJustified(4, u'0'));
  }
  return QString(c);
}

QString WithVisibleControls(QStringView text) {
  QString visible;
  visible.reserve(text.size());
  for (const QChar c : text) visible += Visible(c);
  return visible;
}

// Every isolate, embedding and override the quoted text opens is closed
// inside the quote, and a stray closing one dropped: otherwise it would
// close the quote's own isolate and let the user's text reorder what
// follows.
QString Isolated(QStringView quoted) {
  QString isolated;
  isolated.reserve(quoted.size() + 2);
  isolated += QChar(kFirstStrongIsolate);
  int isolates = 0;
  int embeddings = 0;
  for (const QChar c : quoted) {
    if (OpensIsolate(c.unicode())) {
      ++isolates;
    } else if (c.unicode() == kPopDirectionalIsolate) {
      if (isolates == 0) continue;
      --isolates;
    } else if (OpensEmbedding(c.unicode())) {
      ++embeddings;
    } else if (c.unicode() == kPopDirectionalFormatting) {
      if (embeddings == 0) continue;
      --embeddings;
    }
    isolated += c;
  }
  isolated += QString(embeddings, QChar(kPopDirectionalFormatting));
  isolated += QString(isolates + 1, QChar(kPopDirectionalIsolate));
  return isolated;
}

bool Fits(const QString& text, std::optional<QuotedText> quoted) {
  return quoted && quoted->begin >= 0 && quoted->size >= 0 && quoted->begin <= text.size() &&
         quoted->size <= text.size() - quoted->begin;
}

// The label QMessageBox draws its text in.
QLabel* TextLabel(QMessageBox& box) { return box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label")); }

const char* const kGivenText = "orvadelGivenText";

}  // namespace

QString DrawnBoxText(const QString& text, std::optional<QuotedText> quoted, const QFontMetrics& metrics,
                     int quote_width) {
  if (!Fits(text, quoted)) return text;
  const QString visible = WithVisibleControls(QStringView(text).mid(quoted->begin, quoted->size));
  const QString shown = metrics.horizontalAdvance(visible) > quote_width
                            ? metrics.elidedText(visible, Qt::ElideMiddle, quote_width)
                            : visible;
  // The sentence is the program's and reads left to right, whatever the
  // quote holds: the mark decides the paragraph's direction before any
  // character of the user's can (Qt 6.4 also looks into isolates for it).
  return QChar(kLeftToRightMark) + text.left(quoted->begin) + Isolated(shown) + text.mid(quoted->begin + quoted->size);
}

QString SpokenBoxText(const QString& text, std::optional<QuotedText> quoted) {
  if (!Fits(text, quoted)) return text;
  return text.left(quoted->begin) + WithVisibleControls(QStringView(text).mid(quoted->begin, quoted->size)) +
         text.mid(quoted->begin + quoted->size);
}

int QuoteWidthLimit(int screen_width, const QFontMetrics& metrics) {
  const int character = std::max(1, metrics.averageCharWidth());
  return std::clamp(screen_width / 4, 12 * character, 40 * character);
}

QString GivenText(const QMessageBox& box) { return box.property(kGivenText).toString(); }

void SetFailureBoxObserver(FailureBoxObserver observer) { Observer() = std::move(observer); }

int OpenFailureBoxes() { return open_boxes; }

void ShowMessageBox(const QString& caption, const QString& text, QMessageBox::Icon icon,
                    std::optional<QuotedText> quoted) {
  // Once the program is ending nobody is left to read the box.
  if (Halting()) return;

  // Only the windows that were enabled are disabled, so that exactly those
  // come back; a window already disabled by another window stays so.
  QPointer<QWidget> active = QApplication::activeWindow();
  const std::vector<QPointer<QWidget>> blocked = WindowsToBlock();

  // The box blocks input by disabling the windows behind it, not by Qt's
  // modality, which would leave the window manager free to activate them.
  QMessageBox box(icon, caption, QString(), QMessageBox::Ok);
  box.setWindowModality(Qt::NonModal);
  // A user text that looks like markup is still only text.
  box.setTextFormat(Qt::PlainText);
  box.setProperty(kGivenText, text);
  box.setText(text);
  if (Fits(text, quoted)) {
    QLabel* label = TextLabel(box);
    const QFontMetrics metrics = label ? label->fontMetrics() : box.fontMetrics();
    QScreen* screen = box.screen() ? box.screen() : QGuiApplication::primaryScreen();
    const int screen_width = screen ? screen->availableGeometry().width() : 640;
    box.setText(DrawnBoxText(text, quoted, metrics, QuoteWidthLimit(screen_width, metrics)));
    if (label) label->setAccessibleName(SpokenBoxText(text, quoted));
  }
  // The whole message, however short, read once as the box opens.
  ReadWholeWhenOpened(box, SpokenBoxText(text, quoted));
  for (const auto& window : blocked) BlockWindow(*window, box);
  // Without an owner the window manager lets a click on a blocked window
  // raise it above the box. A Qt parent would be disabled with the windows
  // it blocks, and the box with it.
  if (QWidget* owner = active ? active.data() : MainWindow()) KeepAbove(box, *owner);
  QEventLoop loop;
  QObject::connect(&box, &QMessageBox::finished, &loop, &QEventLoop::quit);
  if (Observer()) {
    QTimer::singleShot(0, &box, [&box] {
      Guard([&box] {
        if (auto& observer = Observer()) observer(box);
      });
    });
  }
  ++open_boxes;
  OfferClosingOnly(box);
  box.show();
  box.activateWindow();
  loop.exec();
  --open_boxes;

  for (const auto& window : blocked) {
    if (window) UnblockWindow(*window);
  }
  if (active && active->isVisible() && !Halting()) active->activateWindow();
}

void Beep() {
  ++beeps;
  QApplication::beep();
}

int BeepCount() { return beeps; }

}  // namespace orvadel::platform
