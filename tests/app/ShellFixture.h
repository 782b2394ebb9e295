// SPDX-FileCopyrightText: 2026 The Orvadel developers
// SPDX-License-Identifier: GPL-2.0-or-later

// What the tests of the application shell share: the failure boxes a
// test opened, recorded and dismissed.
#pragma once

#include <QCursor>
#include <QElapsedTimer>
#include <QFile>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStyle>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <QWindow>
#include <cstdio>
#include <memory>
#include <new>
#include <stdexcept>

#include "app/Orvadel.h"
#include "core/NumericText.h"
#include "platform/Application.h"
#include "platform/Guard.h"
#include "platform/Hints.h"
#include "platform/RegionalSettings.h"
#include "platform/ScreenFit.h"
#include "platform/WindowBlocking.h"
#include "tests/app/TestSupport.h"
#include "ui_Errorfm.h"
#include "windows/Errorfm.h"

using namespace orvadel;
using namespace orvadel::platform;

struct ShellFixture {
  testing::BoxRecorder recorder_;
};
