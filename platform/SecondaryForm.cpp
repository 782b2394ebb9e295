#include "SecondaryForm.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCloseEvent>
#include <QPointer>
#include <QScreen>
#include <QShowEvent>
#include <QWindow>

#include "Guard.h"

namespace orvadel::platform {
namespace {

// Lives among the owner's QObject children and takes the window with it.
class OwnedWindow : public QObject {
 public:
  OwnedWindow(QObject* owner, QWidget* window) : QObject(owner), window_(window) {}
  ~OwnedWindow() override { delete window_.data(); }

 private:
  QPointer<QWidget> window_;
};

// A plain top-level QWidget is announced as a mere client area; a window the
// user has to close before going on is announced as a dialog, by its caption.
QAccessibleInterface* SecondaryFormAccessibleFactory(const QString& class_name, QObject* object) {
  if (class_name != QLatin1String(TSecondaryForm::staticMetaObject.className())) return nullptr;
  auto* form = qobject_cast<TSecondaryForm*>(object);
  return form ? new QAccessibleWidget(form, QAccessible::Dialog) : nullptr;
}

}  // namespace

TSecondaryForm::TSecondaryForm(QWidget* owner)
    // A dialog-type window: only those does the window manager keep above
    // their owner (X11 records the link for them alone), and like an owned
    // window they stay out of the taskbar.
    : QWidget(nullptr, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint),
      owner_(owner) {
  static const bool factory_installed = [] {
    QAccessible::installFactory(&SecondaryFormAccessibleFactory);
    return true;
  }();
  (void)factory_installed;
  new OwnedWindow(owner, this);
  if (QWidget* owner_window = owner->window()) {
    owner_window->winId();
    winId();
    if (windowHandle() && owner_window->windowHandle()) {
      windowHandle()->setTransientParent(owner_window->windowHandle());
    }
  }
}

TSecondaryForm::~TSecondaryForm() = default;

void TSecondaryForm::ShowOver() {
  owner_->setEnabled(false);
  show();
  raise();
  activateWindow();
}

void TSecondaryForm::HideAndEnableOwner() {
  hide();
  owner_->setEnabled(true);
}

void TSecondaryForm::showEvent(QShowEvent* event) {
  Guard([&] {
    if (!event->spontaneous()) {
      CentreOnScreen(*this);
      FormShow();
    }
  });
}

void TSecondaryForm::closeEvent(QCloseEvent* event) {
  event->accept();
  Guard([this] { FormClose(); });
}

// The client area is what is centred: before the first showing the window
// manager's frame is not known yet, and centring the frame on later showings
// would place the same window differently each time.
void CentreOnScreen(QWidget& window) {
  QScreen* screen = window.screen();
  if (!screen) return;
  const QRect area = screen->geometry();
  const QSize size = window.size();
  window.setGeometry(QRect(QPoint(area.x() + (area.width() - size.width()) / 2,
                                  area.y() + (area.height() - size.height()) / 2),
                           size));
}

void ApplyFontPixelSizes(QWidget& root) {
  auto apply = [](QWidget& widget) {
    bool ok = false;
    const int pixels = widget.property("fontPixelSize").toInt(&ok);
    if (!ok || pixels <= 0) return;
    QFont font = widget.font();
    font.setPixelSize(pixels);
    widget.setFont(font);
  };
  apply(root);
  // findChildren lists in creation order, parents before their children.
  for (QWidget* child : root.findChildren<QWidget*>()) apply(*child);
}

}  // namespace orvadel::platform
