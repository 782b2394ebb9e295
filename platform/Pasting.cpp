// SPDX-FileCopyrightText: 2026 The Orvadel developers
// SPDX-License-Identifier: GPL-2.0-or-later

#include "platform/Pasting.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>
#include <algorithm>

namespace orvadel::platform {
namespace {

// Pastes up to this long can be undone step by step.
constexpr qsizetype kUndoablePaste = 4096;

// The field a widget edits: the field itself, or the one inside a spin field.
QLineEdit* FieldOf(QObject* widget) {
  if (auto* field = qobject_cast<QLineEdit*>(widget)) return field;
  if (auto* spin = qobject_cast<QAbstractSpinBox*>(widget)) return spin->findChild<QLineEdit*>();
  return nullptr;
}

// Unicode's white space (QChar::isSpace: the spaces, no-break ones among
// them, tabs, line and paragraph breaks) and the spaces of no width, which
// show as nothing at all.
bool IsBlank(QChar c) {
  switch (c.unicode()) {
    case u'\u200B':  // zero width space
    case u'\u2060':  // word joiner
    case u'\uFEFF':  // zero width no-break space, the byte order mark
      return true;
    default:
      return c.isSpace();
  }
}

bool IsLineBreak(QChar c) {
  switch (c.unicode()) {
    case u'\n':
    case u'\v':
    case u'\f':
    case u'\r':
    case u'\u0085':  // next line
    case u'\u2028':  // line separator
    case u'\u2029':  // paragraph separator
      return true;
    default:
      return false;
  }
}

void InsertPasted(QLineEdit& field, QClipboard::Mode mode);
void InsertLong(QLineEdit& field, const QString& text);

class PasteFilter : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->matches(QKeySequence::Paste)) {
      QLineEdit* field = FieldOf(watched);
      if (field && !field->isReadOnly()) {
        PasteKeepingText(*field);
        return true;
      }
    } else if (event->type() == QEvent::MouseButtonRelease &&
               static_cast<QMouseEvent*>(event)->button() == Qt::MiddleButton &&
               QGuiApplication::clipboard()->supportsSelection()) {
      // The selection pasted by the middle button, as the field does it:
      // at the place the press put the cursor.
      auto* field = qobject_cast<QLineEdit*>(watched);
      if (field && !field->isReadOnly()) {
        field->deselect();
        InsertPasted(*field, QClipboard::Selection);
        return true;
      }
    } else if (event->type() == QEvent::Drop) {
      // A long text dropped from another program would fill the undo
      // history just as a long paste does.
      auto* drop = static_cast<QDropEvent*>(event);
      auto* field = qobject_cast<QLineEdit*>(watched);
      if (field && !field->isReadOnly() && !field->validator() && drop->source() != field && drop->mimeData() &&
          drop->mimeData()->hasText()) {
        const QString text = drop->mimeData()->text();
        if (text.size() > kUndoablePaste) {
          field->setCursorPosition(field->cursorPositionAt(drop->position().toPoint()));
          InsertLong(*field, text);
          drop->acceptProposedAction();
          return true;
        }
      }
    } else if (event->type() == QEvent::Show) {
      TakeOverMenuPaste(watched);
    }
    return false;
  }

 private:
  // The standard context menu of a field pastes through the field's paste
  // slot; its entry is given ours instead when the menu opens.
  static void TakeOverMenuPaste(QObject* watched) {
    auto* menu = qobject_cast<QMenu*>(watched);
    if (!menu || menu->objectName() != QLatin1String("qt_edit_menu")) return;
    QLineEdit* field = FieldOf(menu->parent());
    if (!field) return;
    for (QAction* action : menu->actions()) {
      if (action->objectName() != QLatin1String("edit-paste") && !action->text().startsWith(QLineEdit::tr("&Paste"))) {
        continue;
      }
      QObject::disconnect(action, nullptr, field, nullptr);
      QPointer<QLineEdit> target(field);
      QObject::connect(action, &QAction::triggered, field, [target] {
        if (target && !target->isReadOnly()) PasteKeepingText(*target);
      });
    }
  }
};

void InsertPasted(QLineEdit& field, QClipboard::Mode mode) {
  // Each question to the clipboard's owner can take Qt's whole wait, and
  // text() alone asks up to three (the owner's formats, two text formats)
  // when the owner gives no formats. Asked for its formats first, an owner
  // that does not answer costs that wait once; the text is asked for only
  // from one that did.
  const QMimeData* offer = QGuiApplication::clipboard()->mimeData(mode);
  if (!offer || offer->formats().isEmpty()) return;
  // Nothing but white space pastes nothing, as an empty clipboard does.
  const QString text = PastedText(offer->text());
  if (text.isEmpty()) return;
  if (text.size() <= kUndoablePaste || field.validator()) {
    field.insert(text);
    return;
  }
  InsertLong(field, text);
}

void InsertLong(QLineEdit& field, const QString& text) {
  // The field's undo history keeps one step for every character inserted
  // and every one the paste replaces, and never lets go of them: a long
  // text is set as the field's whole text instead, which starts a new
  // history, so that repeated long pastes hold no more than the last.
  const QString old = field.text();
  const int start = field.hasSelectedText() ? field.selectionStart() : field.cursorPosition();
  const int replaced = field.hasSelectedText() ? static_cast<int>(field.selectedText().size()) : 0;
  const int room = std::max(0, field.maxLength() - (static_cast<int>(old.size()) - replaced));
  const QString inserted = text.left(room);
  field.setText(old.left(start) + inserted + old.mid(start + replaced));
  field.setCursorPosition(start + static_cast<int>(inserted.size()));
  // Still the user's edit, as the short paste is.
  emit field.textEdited(field.text());
}

}  // namespace

QString PastedText(const QString& text) {
  const qsizetype size = text.size();
  qsizetype begin = 0;
  while (begin < size) {
    qsizetype end = begin;
    while (end < size && !IsLineBreak(text.at(end))) ++end;
    qsizetype first = begin;
    qsizetype last = end;
    while (first < last && IsBlank(text.at(first))) ++first;
    while (last > first && IsBlank(text.at(last - 1))) --last;
    if (first < last) {
      QString line = text.mid(first, last - first);
      line.replace(QChar(u'\u2212'), QChar(u'-'));
      return line;
    }
    begin = end + 1;
  }
  return QString();
}

void PasteKeepingText(QLineEdit& field) { InsertPasted(field, QClipboard::Clipboard); }

void KeepTextOnFailedPaste(QApplication& application) { application.installEventFilter(new PasteFilter(&application)); }

}  // namespace orvadel::platform
