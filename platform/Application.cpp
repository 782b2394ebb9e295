// SPDX-FileCopyrightText: 2026 The Orvadel developers
// SPDX-License-Identifier: GPL-2.0-or-later

#include "platform/Application.h"

#include <cxxabi.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QTranslator>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <typeinfo>

#include "core/Types.h"
#include "platform/AccessibleEdit.h"
#include "platform/Appearance.h"
#include "platform/FailureDisplay.h"
#include "platform/FailurePeriods.h"
#include "platform/Guard.h"
#include "platform/Hints.h"
#include "platform/MessageBox.h"
#include "platform/OrvadelStyle.h"
#include "platform/Pasting.h"
#include "platform/RegionalSettings.h"
#include "platform/ScreenFit.h"
#include "platform/StartEnvironment.h"
#include "platform/WindowStates.h"

namespace orvadel::platform {
namespace {

QString& Title() {
  static QString title;
  return title;
}

QString& ModuleName() {
  static QString name = QStringLiteral("orvadel");
  return name;
}

bool halting = false;

QPointer<QWidget>& MainWindowPointer() {
  static QPointer<QWidget> window;
  return window;
}

QString Demangled(const char* name) {
  int status = 0;
  char* demangled = abi::__cxa_demangle(name, nullptr, nullptr, &status);
  QString result = QString::fromLatin1(status == 0 && demangled ? demangled : name);
  std::free(demangled);
  return result;
}

// What a halted program must no longer react to.
bool StopsWhenHalting(QEvent::Type type) {
  switch (type) {
    case QEvent::Timer:
    case QEvent::MetaCall:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Wheel:
    case QEvent::Shortcut:
    case QEvent::ShortcutOverride:
    case QEvent::ToolTip:
    case QEvent::Close:
      return true;
    default:
      return false;
  }
}

}  // namespace

QString ApplicationTitle() { return Title(); }

QWidget* MainWindow() { return MainWindowPointer(); }

void SetMainWindow(QWidget* window) { MainWindowPointer() = window; }

void SetApplicationTitle(const QString& title) {
  Title() = title;
  if (qGuiApp) qGuiApp->setApplicationName(title);
}

QString QtTranslationFile() {
  return QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase_ru.qm");
}

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {
  // The texts Qt draws itself (the edit fields' context menus, the standard
  // buttons) in the program's language, whatever the user's locale says.
  // The program's own texts are not for translation.
  auto* qt_translation = new QTranslator(this);
  qt_translation_installed_ = qt_translation->load(QtTranslationFile()) && installTranslator(qt_translation);
  // The window layouts name the fonts they were designed with. Times New
  // Roman resolves through fontconfig to its metric twin Liberation Serif;
  // MS Sans Serif would fall to DejaVu Sans, which is much wider.
  QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));
  QFont::insertSubstitution(QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif"));
  setStyle(new OrvadelStyle);
  InstallHints(*this);
  // After the style, which would otherwise set its own palette over ours.
  FollowDesktopAppearance(*this);
  InstallEditAccessibility();
  KeepTextOnFailedPaste(*this);
  WatchRegionalSettings(*this);
  KeepWindowsOnScreen(*this);
  KeepFixedWindowsUnmaximised(*this);
  if (platformName().startsWith(QLatin1String("wayland"))) KeepWaylandTitleBarsHarmless(*this);
}

bool Application::notify(QObject* receiver, QEvent* event) {
  if (halting && StopsWhenHalting(event->type())) return true;
  bool result = false;
  Guard([&] { result = QApplication::notify(receiver, event); });
  return result;
}

QString LastResortText(std::exception_ptr failure, const QString& module, const void* address) {
  QString class_name;
  std::string message;
  try {
    std::rethrow_exception(failure);
  } catch (const Exception& e) {
    class_name = QString::fromLatin1(e.ClassName());
    message = e.Message();
  } catch (const std::exception& e) {
    class_name = Demangled(typeid(e).name());
    message = e.what();
  } catch (...) {
    const std::type_info* type = abi::__cxa_current_exception_type();
    class_name = type ? Demangled(type->name()) : QStringLiteral("Exception");
  }
  if (LastResortAppendsPeriod(message)) message += '.';
  const QString where = QString::number(reinterpret_cast<quintptr>(address), 16).toUpper().rightJustified(16, u'0');
  return QStringLiteral("Exception %1 in module %2 at %3.\n%4")
      .arg(class_name, module, where, QString::fromUtf8(message.data(), qsizetype(message.size())));
}

void ShowLastResortReport(std::exception_ptr failure, const void* address) noexcept {
  try {
    const QString text = LastResortText(failure, ModuleName(), address);
    if (qApp) {
      ShowMessageBox(QStringLiteral("Application Error"), text, QMessageBox::Critical);
    } else {
      std::fprintf(stderr, "Application Error\n%s\n", text.toLocal8Bit().constData());
    }
  } catch (...) {
    std::fputs("Application Error\n", stderr);
  }
}

namespace {

// Qt adds the binary's own folder to where it looks for plugins while the
// application object is made, and loads the platform plugin and its theme
// from there before any code of ours could take it out. Paths set before
// the application object exists are not kept as they are: Qt replays on
// its new list what was taken out of the list it had before. So the folder
// is first put in that list (through QT_PLUGIN_PATH, read once, when the
// list is first made), then taken out; what remains is Qt's own folder and
// QT_PLUGIN_PATH's, as for any Qt program.
void KeepPluginsInQtFolders() {
  const QString own = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
  if (own.isEmpty()) return;
  const QByteArray user_paths = qgetenv("QT_PLUGIN_PATH");
  qputenv("QT_PLUGIN_PATH", QFile::encodeName(own) + QDir::listSeparator().toLatin1() + user_paths);
  QStringList paths = QCoreApplication::libraryPaths();
  if (user_paths.isNull()) {
    qunsetenv("QT_PLUGIN_PATH");
  } else {
    qputenv("QT_PLUGIN_PATH", user_paths);
  }
  paths.removeAll(own);
  QCoreApplication::setLibraryPaths(paths);
}

// Qt hands the X server each window's picture through shared memory whose
// segment comes as a descriptor; with none left (a descriptor limit
// reached) the X connection breaks and the program ends. Its windows are
// small enough to go through the connection itself.
void PaintWithoutSharedMemory() {
  if (!qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM")) qputenv("QT_XCB_NO_MITSHM", "1");
}

}  // namespace

int RunApplication(int& argc, char** argv, const MainWindowFactory& start, const WindowSize& largest_window) {
  KeepPluginsInQtFolders();
  PaintWithoutSharedMemory();
  GiveUtf8CharacterType();
  NameRuntimeDirectory();
  // Qt takes its scale once, as the application object is made.
  ScaleToDesktopText(largest_window);
  if (argc > 0 && argv[0]) ModuleName() = QFileInfo(QString::fromLocal8Bit(argv[0])).fileName();

  Application application(argc, argv);
  std::unique_ptr<QWidget> main_window;
  try {
    main_window = start();
    SetMainWindow(main_window.get());
    if (main_window) main_window->show();
  } catch (...) {
    ShowLastResortReport(std::current_exception(), reinterpret_cast<const void*>(&RunApplication));
    return 1;
  }
  const int exit_code = application.exec();
  main_window.reset();
  return exit_code;
}

void Halt(int exit_code) {
  halting = true;
  QCoreApplication::exit(exit_code);
}

bool Halting() { return halting; }

}  // namespace orvadel::platform
