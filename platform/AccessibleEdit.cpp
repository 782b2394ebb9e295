// SPDX-FileCopyrightText: 2026 The Orvadel developers
// SPDX-License-Identifier: GPL-2.0-or-later

#include "platform/AccessibleEdit.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFontMetrics>
#include <QAbstractSpinBox>
#include <QLineEdit>
#include <QPointer>
#include <QRect>
#include <QTextBoundaryFinder>
#include <QVariant>
#include <algorithm>
#include <vector>

#include "platform/SpinEdit.h"

namespace orvadel::platform {

namespace {

class TAccessibleEdit : public QAccessibleWidget,
                        public QAccessibleTextInterface,
                        public QAccessibleEditableTextInterface {
 public:
  explicit TAccessibleEdit(QLineEdit* edit) : QAccessibleWidget(edit, QAccessible::EditableText) {}

  // The casts to the exact base matter: each base sits at its own address in the object, and the
  // caller turns the void pointer back into that interface.
  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    if (type == QAccessible::EditableTextInterface) return static_cast<QAccessibleEditableTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
  }

  QString text(QAccessible::Text t) const override {
    QString str;
    if (t == QAccessible::Value) str = Shown();
    // An empty value falls through to the base class's answer, and the placeholder serves as
    // description only when the base has none.
    if (str.isEmpty()) str = QAccessibleWidget::text(t);
    if (str.isEmpty() && t == QAccessible::Description) str = Edit()->placeholderText();
    return str;
  }

  void setText(QAccessible::Text t, const QString& text) override {
    if (t != QAccessible::Value) return QAccessibleWidget::setText(t, text);
    if (!Edit()->isReadOnly()) Edit()->setText(text);
  }

  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    state.editable = !Edit()->isReadOnly();
    state.readOnly = Edit()->isReadOnly();
    // Every echo mode but Normal counts as a password, NoEcho included.
    state.passwordEdit = Edit()->echoMode() != QLineEdit::Normal;
    state.selectableText = true;
    return state;
  }

  // --- text ---------------------------------------------------------------

  QString text(int start, int end) const override { return Shown().mid(start, std::max(0, end - start)); }
  int characterCount() const override { return static_cast<int>(Shown().size()); }
  int cursorPosition() const override { return Edit()->cursorPosition(); }
  void setCursorPosition(int position) override { Edit()->setCursorPosition(position); }

  int selectionCount() const override { return Edit()->hasSelectedText() ? 1 : 0; }
  // The end is exclusive: "23" selected in "123" gives 1 and 3. Without a selection, or for an
  // index other than 0, both stay 0.
  void selection(int index, int* start, int* end) const override {
    *start = *end = 0;
    if (index != 0 || !Edit()->hasSelectedText()) return;
    *start = Edit()->selectionStart();
    *end = *start + static_cast<int>(Edit()->selectedText().size());
  }
  // A line edit holds one selection, so adding one replaces the old.
  void addSelection(int start, int end) override { setSelection(0, start, end); }
  void removeSelection(int index) override {
    if (index == 0) Edit()->deselect();
  }
  void setSelection(int index, int start, int end) override {
    // QLineEdit wants a length, not an end: 2 to 5 becomes start 2, length 3.
    if (index == 0) Edit()->setSelection(start, end - start);
  }

  // The field's characters all look alike: one run of no attributes over
  // the whole text.
  QString attributes(int offset, int* start, int* end) const override {
    const int count = characterCount();
    // An offset equal to the count is valid, as the caret can stand behind the last character: in
    // "120", 3 yields the run 0 to 3, while 4 yields -1 and -1.
    if (offset < 0 || offset > count) {
      *start = *end = -1;
      return QString();
    }
    *start = 0;
    *end = count;
    return QString();
  }

  // The character, word or line at, before or after an offset, which a
  // screen reader asks for after every key that moves the caret.
  QString textAtOffset(int offset, QAccessible::TextBoundaryType type, int* start, int* end) const override {
    return Item(offset, type, 0, start, end);
  }
  QString textBeforeOffset(int offset, QAccessible::TextBoundaryType type, int* start, int* end) const override {
    return Item(offset, type, -1, start, end);
  }
  QString textAfterOffset(int offset, QAccessible::TextBoundaryType type, int* start, int* end) const override {
    return Item(offset, type, 1, start, end);
  }

  // Measured from the caret, which Qt places: the text's scrolling and
  // alignment are then the field's own.
  QRect characterRect(int offset) const override {
    const QString all = Shown();
    if (offset < 0 || offset >= all.size()) return QRect();
    const QFontMetrics metrics(Edit()->font());
    const QRect caret = Edit()->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    const int caret_at = Edit()->cursorPosition();
    // With the caret at 3 and offset 1, the widths of characters 1 and 2 are taken off the caret's
    // x; from the caret onwards the widths between are added.
    const int x = offset >= caret_at ? caret.x() + metrics.horizontalAdvance(all.mid(caret_at, offset - caret_at))
                                     : caret.x() - metrics.horizontalAdvance(all.mid(offset, caret_at - offset));
    const QRect local(x, caret.y(), metrics.horizontalAdvance(all.at(offset)), caret.height());
    return QRect(Edit()->mapToGlobal(local.topLeft()), local.size());
  }
  int offsetAtPoint(const QPoint& point) const override {
    const QPoint local = Edit()->mapFromGlobal(point);
    if (!Edit()->rect().contains(local)) return -1;
    return Edit()->cursorPositionAt(local);
  }
  // The move to start comes last, so the caret ends there.
  void scrollToSubstring(int start, int end) override {
    Edit()->setCursorPosition(end);
    Edit()->setCursorPosition(start);
  }

  // --- editing --------------------------------------------------------------

  void deleteText(int start, int end) override { replaceText(start, end, QString()); }
  void insertText(int offset, const QString& text) override { replaceText(offset, offset, text); }
  // Works on a copy of the text: 1 to 3 with "x" turns "1234" into "1x4", and equal offsets insert
  // without removing. setText() then leaves the caret at the end and clears the undo history.
  void replaceText(int start, int end, const QString& text) override {
    if (Edit()->isReadOnly()) return;
    Edit()->setText(Edit()->text().replace(start, std::max(0, end - start), text));
  }

 private:
  QLineEdit* Edit() const { return static_cast<QLineEdit*>(widget()); }

  // The item of a kind at an offset (step 0), the one before it (-1) or
  // the one after it (1). Characters and words are the text's grapheme and
  // word segments (spaces and signs make segments of their own); a field
  // holds one line, which is also its one sentence and paragraph. At the
  // end of the text the character and the word are the empty item there.
  // Where there is no item before or after, the answer is the empty item
  // at that end of the text; an offset outside the text gets none (-1).
  QString Item(int offset, QAccessible::TextBoundaryType type, int step, int* start, int* end) const {
    const QString all = Shown();
    const int count = static_cast<int>(all.size());
    if (offset == -2) offset = cursorPosition();
    if (offset == -1) offset = count;
    if (offset < 0 || offset > count) {
      *start = *end = -1;
      return QString();
    }
    const bool piecewise = type == QAccessible::CharBoundary || type == QAccessible::WordBoundary;
    const std::vector<int> cuts =
        !piecewise || count == 0
            ? std::vector<int>{0, count}
            : Segments(all, type == QAccessible::CharBoundary ? QTextBoundaryFinder::Grapheme
                                                               : QTextBoundaryFinder::Word);
    int from = offset, to = offset;
    if (offset < count) {
      to = *std::upper_bound(cuts.begin(), cuts.end(), offset);
      from = *(std::upper_bound(cuts.begin(), cuts.end(), offset) - 1);
    } else if (!piecewise) {
      from = 0;
    }
    if (step < 0) {
      to = from;
      from = from == 0 ? 0 : *(std::lower_bound(cuts.begin(), cuts.end(), from) - 1);
    } else if (step > 0) {
      from = to;
      to = to == count ? count : *std::upper_bound(cuts.begin(), cuts.end(), to);
    }
    *start = from;
    *end = to;
    return all.mid(from, to - from);
  }

  // Where the text's segments of a kind begin, and its length: 0 and the
  // length are always there, so every offset below the length lies in one
  // segment. Each boundary is visited once, in order.
  static std::vector<int> Segments(const QString& all, QTextBoundaryFinder::BoundaryType kind) {
    const int count = static_cast<int>(all.size());
    std::vector<int> cuts{0};
    QTextBoundaryFinder finder(kind, all);
    for (qsizetype at = finder.toNextBoundary(); at > cuts.back() && at <= count; at = finder.toNextBoundary()) {
      cuts.push_back(static_cast<int>(at));
    }
    if (cuts.back() != count) cuts.push_back(count);
    return cuts;
  }

  // What the field shows: its text, or a star for each character of a
  // hidden one.
  QString Shown() const {
    switch (Edit()->echoMode()) {
      case QLineEdit::Normal:
        return Edit()->text();
      case QLineEdit::NoEcho:
        return QString();
      default:
        return QString(Edit()->text().size(), QLatin1Char('*'));
    }
  }
};

// The spin box: a spin button whose value is its number and whose text,
// caret and editing are its inner field's, through the field's interface
// above.
class TAccessibleSpinEdit : public QAccessibleWidget,
                            public QAccessibleValueInterface,
                            public QAccessibleTextInterface,
                            public QAccessibleEditableTextInterface {
 public:
  explicit TAccessibleSpinEdit(TSpinEdit* spin) : QAccessibleWidget(spin, QAccessible::SpinBox) {}

  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::ValueInterface) return static_cast<QAccessibleValueInterface*>(this);
    if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    if (type == QAccessible::EditableTextInterface) return static_cast<QAccessibleEditableTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
  }

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Value) return Spin()->text();
    return QAccessibleWidget::text(t);
  }

  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    state.editable = !Spin()->isReadOnly();
    state.readOnly = Spin()->isReadOnly();
    state.selectableText = true;
    return state;
  }

  // --- value ----------------------------------------------------------------

  QVariant currentValue() const override { return Spin()->value(); }
  void setCurrentValue(const QVariant& value) override {
    if (!Spin()->isReadOnly()) Spin()->setValue(value.toInt());
  }
  QVariant maximumValue() const override { return Spin()->maxValue(); }
  QVariant minimumValue() const override { return Spin()->minValue(); }
  QVariant minimumStepSize() const override { return Spin()->increment(); }

  // --- text, from the inner field ---------------------------------------------

  QString text(int start, int end) const override { return Field()->text(start, end); }
  int characterCount() const override { return Field()->characterCount(); }
  int cursorPosition() const override { return Field()->cursorPosition(); }
  void setCursorPosition(int position) override { Field()->setCursorPosition(position); }
  int selectionCount() const override { return Field()->selectionCount(); }
  void selection(int index, int* start, int* end) const override { Field()->selection(index, start, end); }
  void addSelection(int start, int end) override { Field()->addSelection(start, end); }
  void removeSelection(int index) override { Field()->removeSelection(index); }
  void setSelection(int index, int start, int end) override { Field()->setSelection(index, start, end); }
  QString attributes(int offset, int* start, int* end) const override { return Field()->attributes(offset, start, end); }
  QRect characterRect(int offset) const override { return Field()->characterRect(offset); }
  int offsetAtPoint(const QPoint& point) const override { return Field()->offsetAtPoint(point); }
  void scrollToSubstring(int start, int end) override { Field()->scrollToSubstring(start, end); }
  QString textAtOffset(int offset, QAccessible::TextBoundaryType type, int* start, int* end) const override {
    return Field()->textAtOffset(offset, type, start, end);
  }
  QString textBeforeOffset(int offset, QAccessible::TextBoundaryType type, int* start, int* end) const override {
    return Field()->textBeforeOffset(offset, type, start, end);
  }
  QString textAfterOffset(int offset, QAccessible::TextBoundaryType type, int* start, int* end) const override {
    return Field()->textAfterOffset(offset, type, start, end);
  }

  void deleteText(int start, int end) override { Editing()->deleteText(start, end); }
  void insertText(int offset, const QString& text) override { Editing()->insertText(offset, text); }
  void replaceText(int start, int end, const QString& text) override { Editing()->replaceText(start, end, text); }

 private:
  TSpinEdit* Spin() const { return static_cast<TSpinEdit*>(widget()); }
  QAccessibleInterface* Inner() const {
    return QAccessible::queryAccessibleInterface(Spin()->findChild<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly));
  }
  QAccessibleTextInterface* Field() const { return Inner()->textInterface(); }
  QAccessibleEditableTextInterface* Editing() const { return Inner()->editableTextInterface(); }
};

QAccessibleInterface* EditFactory(const QString& class_name, QObject* object) {
  if (class_name == QLatin1String("QLineEdit")) return new TAccessibleEdit(static_cast<QLineEdit*>(object));
  if (class_name == QLatin1String(TSpinEdit::staticMetaObject.className())) {
    return new TAccessibleSpinEdit(static_cast<TSpinEdit*>(object));
  }
  return nullptr;
}

// A field entered by Tab selects its text as the focus arrives, and Qt
// reports the selection and the caret before it reports the focus: Orca 43
// then reads the text once as it is selected, before the field's name, and
// again with it; leaving it, Orca 43 says "Text unselected" as the focus
// goes. Of a field's selection and caret only those of the field that has
// the focus, and whose focus has been reported, go out; the field's
// reading on focus says them. Qt's own handler is reached by putting it back for the
// one call.
QAccessible::UpdateHandler& QtHandler() {
  static QAccessible::UpdateHandler handler = nullptr;
  return handler;
}

void SendInOrder(QAccessibleEvent* event) {
  static QPointer<QObject> focused;
  const QAccessible::Event type = event->type();
  if (type == QAccessible::Focus) focused = event->object();
  QWidget* widget = qobject_cast<QLineEdit*>(event->object());
  if (!widget) widget = qobject_cast<TSpinEdit*>(event->object());
  if (widget && (widget != focused || !widget->hasFocus()) &&
      (type == QAccessible::TextSelectionChanged || type == QAccessible::TextCaretMoved)) {
    return;
  }
  QAccessible::installUpdateHandler(QtHandler());
  QAccessible::updateAccessibility(event);
  QAccessible::installUpdateHandler(&SendInOrder);
}

}  // namespace

void InstallEditAccessibility() {
  static const bool installed = [] {
    QAccessible::installFactory(EditFactory);
    QtHandler() = QAccessible::installUpdateHandler(&SendInOrder);
    return true;
  }();
  (void)installed;
}

}  // namespace orvadel::platform
