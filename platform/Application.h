// SPDX-FileCopyrightText: 2026 The Orvadel developers
// SPDX-License-Identifier: GPL-2.0-or-later

// The application object: title, start-up settings, the failure display and
// the last-resort report.
#pragma once

#include <QApplication>
#include <QString>
#include <exception>
#include <functional>
#include <memory>

#include "platform/Appearance.h"

class QWidget;

namespace orvadel::platform {

// The title: the caption of every failure box and the program's name on the
// desktop. Kept apart from QGuiApplication::applicationDisplayName, which
// Qt would append to every window caption.
QString ApplicationTitle();
void SetApplicationTitle(const QString& title);

// The one application object. Constructing it installs what every window of
// the program relies on: Qt's own texts in Russian, the hint timing, the
// fonts' stand-ins and the decimal separator of the user's regional settings.
class Application : public QApplication {
  Q_OBJECT
 public:
  Application(int& argc, char** argv);

  // Last net only: our handlers catch their failures in Guard before they
  // reach Qt. Once the program is ending, no input or tick is delivered.
  bool notify(QObject* receiver, QEvent* event) override;

  // Whether Qt's Russian catalogue was found and installed. Without it the
  // program runs on, with Qt's texts in English.
  bool QtTranslationInstalled() const noexcept { return qt_translation_installed_; }

 private:
  bool qt_translation_installed_ = false;
};

// Where Qt's Russian catalogue is looked for.
QString QtTranslationFile();

// The program's main window: the one the entry routine's start creates.
// Windows that open with no active window to stand above stand above it.
QWidget* MainWindow();
void SetMainWindow(QWidget* window);

// The entry routine's frame: establishes the floating-point settings,
// creates the application object, runs `start` (which sets the title and
// creates the main window), shows the main window and runs the event loop.
// A failure raised before the loop runs gets the last-resort report and
// the result 1; otherwise the loop's exit code is returned.
// Where the desktop's text is larger than Qt would show it, every window is
// scaled up, as far as `largest_window` fits on the screen
// (ScaleToDesktopText); an empty size sets no limit.
using MainWindowFactory = std::function<std::unique_ptr<QWidget>()>;
int RunApplication(int& argc, char** argv, const MainWindowFactory& start,
                   const WindowSize& largest_window = WindowSize());

// The last-resort report of a failure that no handler caught: a box
// captioned "Application Error" naming the failure's class, the program
// file and an address in it, then the message.
QString LastResortText(std::exception_ptr failure, const QString& module, const void* address);
void ShowLastResortReport(std::exception_ptr failure, const void* address) noexcept;

// Ends the program with the exit code: no further input or tick reaches the
// program, and the event loop, nested ones included, returns the code.
void Halt(int exit_code);
bool Halting();

}  // namespace orvadel::platform
