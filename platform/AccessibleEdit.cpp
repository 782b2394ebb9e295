/*
 * Gives line edits an accessible interface that keeps no data of its own and asks the widget anew
 * at each query. Text handed out passes through Shown(), so a hidden field yields stars or
 * nothing, while lengths and edits work on the real text. Inserting and deleting both end in
 * replaceText(), which writes the whole text back. A factory registered with QAccessible creates
 * the objects.
 */
#include "platform/AccessibleEdit.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFontMetrics>
#include <QLineEdit>
#include <QRect>
#include <algorithm>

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
  int characterCount() const override { return static_cast<int>(Edit()->text().size()); }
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

// A null result lets QAccessible look further. Matching the class name first is what makes the
// cast valid, here and in Edit().
QAccessibleInterface* EditFactory(const QString& class_name, QObject* object) {
  if (class_name != QLatin1String("QLineEdit")) return nullptr;
  return new TAccessibleEdit(static_cast<QLineEdit*>(object));
}

}  // namespace

void InstallEditAccessibility() {
  // The static's initializer runs once, so repeated calls register the factory a single time.
  static const bool installed = (QAccessible::installFactory(EditFactory), true);
  (void)installed;
}

}  // namespace orvadel::platform
