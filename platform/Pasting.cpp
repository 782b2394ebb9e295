#include "platform/Pasting.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPointer>

namespace orvadel::platform {
namespace {

// The field a widget edits: the field itself, or the one inside a spin field.
QLineEdit* FieldOf(QObject* widget) {
  if (auto* field = qobject_cast<QLineEdit*>(widget)) return field;
  if (auto* spin = qobject_cast<QAbstractSpinBox*>(widget)) return spin->findChild<QLineEdit*>();
  return nullptr;
}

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
      if (action->objectName() != QLatin1String("edit-paste") &&
          !action->text().startsWith(QLineEdit::tr("&Paste"))) {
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

}  // namespace

void PasteKeepingText(QLineEdit& field) {
  // Each question to the clipboard's owner can take Qt's whole wait, and
  // text() alone asks up to three (the owner's formats, two text formats)
  // when the owner gives no formats. Asked for its formats first, an owner
  // that does not answer costs that wait once; the text is asked for only
  // from one that did.
  const QMimeData* offer = QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard);
  if (!offer || offer->formats().isEmpty()) return;
  const QString text = offer->text();
  if (!text.isEmpty()) field.insert(text);
}

void KeepTextOnFailedPaste(QApplication& application) {
  application.installEventFilter(new PasteFilter(&application));
}

}  // namespace orvadel::platform
