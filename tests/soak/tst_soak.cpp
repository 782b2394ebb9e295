// SPDX-FileCopyrightText: 2026 The Orvadel developers
// SPDX-License-Identifier: GPL-2.0-or-later

// Thousands of random user actions on the real windows: typing any kind of
// text into the fields, pressing every button, opening and closing every
// secondary window, answering failure boxes. After each action the program's
// state must be consistent, and over the run its memory must not grow.
#include <QAbstractButton>
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <limits>
#include <optional>
#include <random>
#include <vector>
#include <gmpxx.h>
#include <malloc.h>
#include <unistd.h>

#include "app/Orvadel.h"
#include "core/NumericText.h"
#include "platform/Application.h"
#include "platform/FailureDisplay.h"
#include "platform/MessageBox.h"
#include "platform/SpinEdit.h"
#include "tests/app/TestSupport.h"
#include "ui_Errorfm.h"
#include "ui_Orvadel.h"
#include "ui_authabout.h"
#include "ui_prabout.h"
#include "windows/Errorfm.h"
#include "windows/Faq.h"
#include "windows/authabout.h"
#include "windows/prabout.h"

using namespace orvadel;

namespace {

// The process's anonymous resident memory (heap, stacks, anonymous maps).
// Pages of the shared libraries are left out: they come in as the run
// reaches code it had not run before, and say nothing about what the
// program keeps.
long ResidentBytes() {
  long kib = 0;
  if (FILE* status = std::fopen("/proc/self/status", "r")) {
    char line[256];
    while (std::fgets(line, sizeof line, status)) {
      if (std::sscanf(line, "RssAnon: %ld kB", &kib) == 1) break;
    }
    std::fclose(status);
  }
  return kib * 1024;
}

// The bytes the program holds allocated. Unlike the resident size it does
// not include the pages the allocator keeps for blocks freed between
// fragments, which come and go with the order of allocations.
long LiveHeapBytes() {
  QCoreApplication::processEvents();
  const struct mallinfo2 info = mallinfo2();
  return long(info.uordblks + info.hblkhd);
}

int EnvNumber(const char* name, int fallback) {
  const char* text = std::getenv(name);
  return text ? std::atoi(text) : fallback;
}

std::string Utf8(const QString& text) { return text.toStdString(); }

// The texts a pupil might type, or paste, or mistype.
class TextSource {
 public:
  explicit TextSource(unsigned seed) : random_(seed) {}

  QString Next() {
    switch (Pick(10)) {
      case 0:
        return QString::number(Between(-40, 40));
      case 1:
        return QString::number(Between(-2147483647, 2147483647));
      case 2:
        return "$" + QString::number(unsigned(Between(0, 2147483647)) * 2u, 16).toUpper();
      case 3:
        return QString::number(Between(-1000, 1000)) + "," + QString::number(Between(0, 99999));
      case 4:
        return QString::number(Between(1, 9)) + "E" + QString::number(Between(-5000, 5000));
      case 5:
        return Junk(Between(0, 12));
      case 6:
        return QStringLiteral("%s%n%x%p");
      case 7:
        return QStringLiteral("абв") + QString::number(Between(0, 9));
      case 8:
        return QString(Between(1000, 20000), QChar(u"0123456789,x "[Pick(13)]));
      default:
        return QString();
    }
  }

  int Pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(random_); }
  int Between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

 private:
  QString Junk(int length) {
    static const QString alphabet = QStringLiteral("0123456789+-,.eE$ \tAFaf%sЁжщ&|");
    QString text;
    for (int i = 0; i < length; ++i) text += alphabet[Pick(int(alphabet.size()))];
    return text;
  }

  std::mt19937 random_;
};

// The line edit that holds a field's text (the spin field keeps one inside).
QLineEdit* EditorOf(QWidget* field) {
  if (auto* edit = qobject_cast<QLineEdit*>(field)) return edit;
  return field->findChild<QLineEdit*>();
}

struct PressResult;

class SoakTest : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase();
  void randomActions();
  void cleanupTestCase();

 private:
  Ui::TForm1& Main() { return form_->Controls(); }
  // The four secondary windows, null where not yet opened.
  std::vector<QWidget*> SecondaryWindows() const {
    return {form_->ErrorWindow(), form_->AboutWindow(), form_->AuthorWindow(), form_->FaqWindow()};
  }
  bool AnySecondaryVisible() const;
  QStringList Outputs();
  void TypeRandomText(TextSource& source);
  void PressCalculation(TextSource& source);
  PressResult Press(QPushButton* button);
  void CheckPress(int which, const QStringList& before, const PressResult& after);
  void OpenInformationWindow(TextSource& source);
  void CloseSecondaryWindow(TextSource& source);
  void CheckConsistent(const char* action);

  std::unique_ptr<TForm1> form_;
  // Only the count and the last text: keeping every text would itself grow.
  std::size_t box_count_ = 0;
  QString last_box_;
  int max_open_boxes_ = 0;
};

void SoakTest::initTestCase() {
  platform::SetFailureBoxObserver([this](QMessageBox& box) {
    ++box_count_;
    last_box_ = platform::GivenText(box);
    max_open_boxes_ = std::max(max_open_boxes_, platform::OpenFailureBoxes());
    box.button(QMessageBox::Ok)->click();
  });
  form_ = CreateMainForm();
  form_->show();
  QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
}

void SoakTest::cleanupTestCase() {
  platform::SetFailureBoxObserver({});
  form_.reset();
}

bool SoakTest::AnySecondaryVisible() const {
  for (QWidget* window : SecondaryWindows()) {
    if (window && window->isVisible()) return true;
  }
  return false;
}

QStringList SoakTest::Outputs() {
  return {Main().Edit2->text(),   Main().Edit4->text(),  Main().Edit7->text(), Main().Edit8->text(),
          Main().Label15->text(), Main().Edit11->text(), Main().Edit12->text()};
}

void SoakTest::TypeRandomText(TextSource& source) {
  QWidget* fields[] = {Main().SpinEdit1, Main().Edit3, Main().Edit5, Main().Edit6, Main().Edit9, Main().Edit10};
  QWidget* field = fields[source.Pick(6)];
  const QString text = source.Next();
  if (!form_->isEnabled()) {
    // Typing at a blocked window reaches nothing.
    const QString before = field->property("text").toString();
    QTest::keyClicks(field, "7");
    QCOMPARE(field->property("text").toString(), before);
    return;
  }
  if (text.size() > 64) {
    // Pasted rather than typed: keystrokes would only make the run slow.
    EditorOf(field)->setText(text);
  } else {
    QTest::mouseClick(field, Qt::LeftButton);
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(field, Qt::Key_Delete);
    for (const QChar ch : text) {
      if (ch.unicode() > 32 && ch.unicode() < 127) {
        QTest::keyClick(field, char(ch.unicode()));
      } else {
        // Beyond what the test library can map to keys: the key event with
        // the character's text, as an input method would deliver it.
        QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString(ch), Qt::NoModifier);
      }
    }
  }
}

// What one press of a button left behind.
struct PressResult {
  QStringList outputs;
  std::size_t boxes = 0;  // failure boxes it opened
  QString box;            // the last box's text
  QString sentence;       // the error window's, empty when it stayed closed
};

// The general format: a whole number, or digits with a comma and an
// exponent, with no trailing zeros after the comma.
bool IsGeneralNumber(const QString& text) {
  static const QRegularExpression general(QStringLiteral("^-?(0|[1-9][0-9]*)(,[0-9]*[1-9])?(E-?[1-9][0-9]*)?$"));
  return general.match(text).hasMatch();
}

// The power's fixed format: a sign or a space, 15 digits and a 4-digit exponent.
bool IsPowerNumber(const QString& text) {
  static const QRegularExpression power(QStringLiteral("^[ -][0-9]\\.[0-9]{14}E[+-][0-9]{4}$"));
  return power.match(text).hasMatch();
}

// Any whole number, for a x0^2 with 32-bit a and x0 on every machine.
using Wide = mpz_class;

// The whole number a field holds, as the calculations read it (the reader
// has tests of its own); nothing when it is not one.
std::optional<Wide> FieldInteger(QWidget* field) {
  try {
    return StrToInt(Utf8(field->property("text").toString()));
  } catch (const Exception&) {
    return std::nullopt;
  }
}

// A signed run of digits, of any length a tangent may need.
std::optional<Wide> WideInteger(QStringView text) {
  bool negative = false;
  if (!text.isEmpty() && (text[0] == u'-' || text[0] == u'+')) {
    negative = text[0] == u'-';
    text = text.mid(1);
  }
  if (text.isEmpty() || text.size() > 36) return std::nullopt;
  Wide value = 0;
  for (const QChar ch : text) {
    if (ch < u'0' || ch > u'9') return std::nullopt;
    value = value * 10 + (ch.unicode() - u'0');
  }
  return negative ? -value : value;
}

// The tangent's text "y=M+Kx" (a zero term left out) as M and K.
std::optional<std::pair<Wide, Wide>> TangentTerms(const QString& text) {
  if (!text.startsWith(QStringLiteral("y="))) return std::nullopt;
  const QStringView body = QStringView(text).mid(2);
  if (!body.endsWith(u'x')) {
    const auto m = WideInteger(body);
    return m ? std::optional(std::pair(*m, Wide(0))) : std::nullopt;
  }
  const QStringView terms = body.chopped(1);
  qsizetype split = std::max(terms.lastIndexOf(u'+'), terms.lastIndexOf(u'-'));
  if (split < 0) split = 0;
  const auto k = WideInteger(terms.mid(split));
  const auto m = split == 0 ? std::optional<Wide>(0) : WideInteger(terms.first(split));
  if (!k || !m || *k == 0) return std::nullopt;
  return std::pair(*m, *k);
}

// Presses one of the ten buttons. The results are not recomputed here (the
// unit tests hold them against independent values); the press is checked
// for what must hold whatever the inputs: the right fields written or
// emptied, numbers in their field's format, a tangent that touches the
// parabola, the same outcome from the same inputs.
void SoakTest::PressCalculation(TextSource& source) {
  const int which = source.Pick(10);
  auto* button = form_->findChild<QPushButton*>(testing::kCalculationButtons[which]);
  const QStringList before = Outputs();
  const bool enabled = form_->isEnabled();
  const bool error_window_was_visible = form_->ErrorWindow() && form_->ErrorWindow()->isVisible();

  const PressResult first = Press(button);
  if (!enabled) {
    QCOMPARE(first.outputs, before);
    QCOMPARE(first.boxes, std::size_t(0));
    return;
  }
  QVERIFY(!error_window_was_visible);
  CheckPress(which, before, first);
  if (QTest::currentTestFailed()) return;
  // Unless the error window now blocks it, the same inputs again give the
  // same outcome.
  if (form_->isEnabled()) {
    const PressResult again = Press(button);
    QCOMPARE(again.outputs, first.outputs);
    QCOMPARE(again.boxes, first.boxes);
    QCOMPARE(again.box, first.box);
    QVERIFY(again.sentence.isEmpty());
  }
}

PressResult SoakTest::Press(QPushButton* button) {
  const std::size_t boxes_before = box_count_;
  last_box_.clear();
  QTest::mouseClick(button, Qt::LeftButton);
  PressResult result;
  result.outputs = Outputs();
  result.boxes = box_count_ - boxes_before;
  result.box = last_box_;
  if (form_->ErrorWindow() && form_->ErrorWindow()->isVisible()) {
    result.sentence = form_->ErrorWindow()->Controls().Label1->text();
  }
  return result;
}

void SoakTest::CheckPress(int which, const QStringList& before, const PressResult& after) {
  // Which of Outputs() each button writes, the fields it reads, and the
  // codes it may give.
  struct Button {
    std::vector<int> outputs;
    std::vector<QWidget*> inputs;
    std::vector<const char*> codes;
  };
  const Button buttons[] = {
      {{0}, {Main().SpinEdit1}, {}},
      {{1}, {Main().Edit3}, {}},
      {{1}, {Main().Edit3}, {}},
      {{1}, {Main().Edit3}, {}},
      {{1}, {Main().Edit3}, {"ctg"}},
      {{1}, {Main().Edit3}, {}},
      {{1}, {Main().Edit3}, {"csc"}},
      {{2, 3, 4}, {Main().Edit5, Main().Edit6, Main().Edit9, Main().Edit10}, {"dlz", "aiz"}},
      {{5}, {Main().Edit5, Main().Edit6}, {"biz"}},
      {{6}, {Main().Edit5, Main().Edit6}, {"mln"}},
  };
  const Button& pressed = buttons[which];
  const auto written = [&](int output) {
    return std::find(pressed.outputs.begin(), pressed.outputs.end(), output) != pressed.outputs.end();
  };
  for (int output = 0; output < int(before.size()); ++output) {
    if (!written(output)) QCOMPARE(after.outputs[output], before[output]);
  }
  const bool roots = which == 7;
  // The last field a button writes is the one a failure or a code leaves empty.
  const QString& last = after.outputs[pressed.outputs.back()];

  QVERIFY(after.boxes <= 1);
  if (after.boxes == 1) {
    QStringList messages = {"Floating point division by zero",
                            "Invalid floating point operation",
                            "Floating point overflow",
                            "Floating point underflow",
                            "Division by zero",
                            "Integer overflow",
                            "Range check error"};
    for (QWidget* input : pressed.inputs) {
      const QString text = input->property("text").toString();
      messages << "'" + text + "' is not a valid integer value"
               << "'" + text + "' is not a valid floating point value";
    }
    bool known = false;
    for (const QString& message : messages) known = known || after.box == platform::FailureBoxText(Utf8(message));
    QVERIFY2(known, qPrintable(after.box));
    QCOMPARE(last, QString());
  }

  if (!after.sentence.isEmpty()) {
    QString code;
    for (const char* candidate : pressed.codes) {
      if (after.sentence == orvadel::testing::SentenceOf(candidate)) code = candidate;
    }
    QVERIFY2(!code.isEmpty(), qPrintable(after.sentence));
    for (const int output : pressed.outputs) {
      // Only the tangent is drawn without real roots.
      if (!(roots && output == 4 && code == u"dlz")) QCOMPARE(after.outputs[output], QString());
    }
  }
  if (after.boxes != 0) return;

  for (const int output : pressed.outputs) {
    const QString& text = after.outputs[output];
    if (text.isEmpty()) {
      // Emptied only by a code: the roots without real ones, or everything
      // without a leading coefficient.
      QVERIFY2(!after.sentence.isEmpty(), qPrintable(QStringLiteral("output %1 left empty").arg(output)));
      continue;
    }
    if (output == 5) {
      QVERIFY2(IsPowerNumber(text), qPrintable(text));
    } else if (output != 4) {
      QVERIFY2(IsGeneralNumber(text), qPrintable(text));
    }
  }
  if (roots && !after.outputs[4].isEmpty()) {
    // y = M + Kx touches y = ax^2 + bx + c at x0: K = 2a x0 + b, and both
    // agree at x0, in exact integers. The tangent was drawn, so every field
    // holds a whole number.
    const auto terms = TangentTerms(after.outputs[4]);
    QVERIFY2(terms, qPrintable(after.outputs[4]));
    const auto a = FieldInteger(Main().Edit5), b = FieldInteger(Main().Edit6);
    const auto c = FieldInteger(Main().Edit9), x0 = FieldInteger(Main().Edit10);
    QVERIFY(a && b && c && x0);
    const auto [m, k] = *terms;
    QVERIFY2(k == 2 * *a * *x0 + *b, qPrintable(after.outputs[4]));
    QVERIFY2(m + k * *x0 == *a * *x0 * *x0 + *b * *x0 + *c, qPrintable(after.outputs[4]));
  }
}

void SoakTest::OpenInformationWindow(TextSource& source) {
  static const char* entries[] = {"N2", "N3", "N5"};
  QAction* entry = form_->findChild<QAction*>(entries[source.Pick(3)]);
  QVERIFY(entry);
  // A blocked window's menu cannot be reached.
  if (form_->isEnabled()) entry->trigger();
}

void SoakTest::CloseSecondaryWindow(TextSource& source) {
  const bool by_button = source.Pick(2) == 0;
  if (form_->ErrorWindow() && form_->ErrorWindow()->isVisible()) {
    by_button ? form_->ErrorWindow()->Controls().Button1->click() : void(form_->ErrorWindow()->close());
  } else if (form_->AboutWindow() && form_->AboutWindow()->isVisible()) {
    by_button ? form_->AboutWindow()->Controls().Button1->click() : void(form_->AboutWindow()->close());
  } else if (form_->AuthorWindow() && form_->AuthorWindow()->isVisible()) {
    by_button ? form_->AuthorWindow()->Controls().Button1->click() : void(form_->AuthorWindow()->close());
  } else if (form_->FaqWindow() && form_->FaqWindow()->isVisible()) {
    form_->FaqWindow()->close();
  }
}

void SoakTest::CheckConsistent(const char* action) {
  if (form_->isEnabled() == AnySecondaryVisible()) {
    QFAIL(
        qPrintable(QStringLiteral("after %1 the main window is %2 with %3 secondary window visible")
                       .arg(action, form_->isEnabled() ? "enabled" : "disabled", AnySecondaryVisible() ? "a" : "no")));
  }
  QCOMPARE(platform::OpenFailureBoxes(), 0);
  QVERIFY(max_open_boxes_ <= 1);
  int visible_secondary = 0;
  for (QWidget* window : SecondaryWindows()) {
    if (window && window->isVisible()) {
      ++visible_secondary;
      QVERIFY(window->isEnabled());
    }
  }
  QVERIFY(visible_secondary <= 1);
}

void SoakTest::randomActions() {
  int actions = EnvNumber("ORVADEL_SOAK_ACTIONS", 10000);
  const unsigned seed = unsigned(EnvNumber("ORVADEL_SOAK_SEED", 20261222));
  TextSource source(seed);
  // A line edit's undo history keeps one entry per deleted character in a
  // vector whose capacity stays at its largest; deleting the longest text
  // once in every field takes it there before the measurement starts.
  for (QWidget* field : {static_cast<QWidget*>(Main().SpinEdit1), static_cast<QWidget*>(Main().Edit3),
                         static_cast<QWidget*>(Main().Edit5), static_cast<QWidget*>(Main().Edit6),
                         static_cast<QWidget*>(Main().Edit9), static_cast<QWidget*>(Main().Edit10)}) {
    QLineEdit* editor = EditorOf(field);
    editor->setText(QString(20000, u'9'));
    QTest::mouseClick(field, Qt::LeftButton);
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(editor, Qt::Key_Delete);
    QVERIFY(editor->text().isEmpty());
  }

  // The live heap is sampled every hundred actions, and the lowest sample of
  // each thousand is its level: caches at their limit drop entries in batches
  // and swing above it, while what the program keeps raises the level itself.
  // Caches fill first (with Qt 6.8, every message box's standard icon is
  // cached anew, some 11 KiB a box, until Qt's 10 MiB pixmap cache is full,
  // several thousand actions in), so the warm-up lasts until the level stops
  // rising; the bound then holds for the given number of actions after it.
#if defined(__SANITIZE_ADDRESS__)
  constexpr bool kHeapChecked = false;  // the sanitizer's allocator keeps freed blocks
#else
  constexpr bool kHeapChecked = true;
#endif
  constexpr long kLevelledRise = 128 * 1024;  // per thousand actions
  constexpr int kMaxWarmUp = 20000;
  if (kHeapChecked) actions = (actions + 999) / 1000 * 1000;
  std::vector<long> levels;  // one per thousand actions
  long resident_at_level = 0;
  long level = std::numeric_limits<long>::max();
  int levelled_at = kHeapChecked ? -1 : 0;
  int i = 0;
  for (; levelled_at < 0 || i < levelled_at + actions; ++i) {
    if (i % 100 == 0) level = std::min(level, LiveHeapBytes());
    if (i % 1000 == 999) {
      levels.push_back(level);
      level = std::numeric_limits<long>::max();
      const std::size_t n = levels.size();
      if (levelled_at < 0 && n >= 2 && levels[n - 1] - levels[n - 2] < kLevelledRise) {
        levelled_at = i + 1;
        resident_at_level = ResidentBytes();
      }
      if (levelled_at < 0 && i + 1 >= kMaxWarmUp) break;
    }
    const int kind = source.Pick(100);
    const char* action = nullptr;
    if (kind < 40) {
      action = "typing";
      TypeRandomText(source);
    } else if (kind < 85) {
      action = "a calculation";
      PressCalculation(source);
    } else if (kind < 92) {
      action = "opening a window";
      OpenInformationWindow(source);
    } else {
      action = "closing a window";
      CloseSecondaryWindow(source);
    }
    if (QTest::currentTestFailed()) {
      qWarning("action %d (%s) failed; seed %u", i, action, seed);
      return;
    }
    CheckConsistent(action);
    if (QTest::currentTestFailed()) return;
  }
  QString profile;
  for (std::size_t k = 1; k < levels.size(); ++k)
    profile += QStringLiteral(" %1").arg((levels[k] - levels[k - 1]) / 1024);
  std::fprintf(stderr, "%d actions, %zu failure boxes; the live heap's rise per thousand actions, in KiB:%s\n", i,
               box_count_, qPrintable(profile));
  if (!kHeapChecked) return;
  QVERIFY2(levelled_at >= 0, qPrintable(QStringLiteral("the live heap was still rising by %1 KiB a thousand actions "
                                                       "after %2 actions")
                                            .arg((levels.back() - levels[levels.size() - 2]) / 1024)
                                            .arg(kMaxWarmUp)));
  // The level of the thousand that ended the warm-up against the last one.
  const long growth = levels.back() - levels[std::size_t(levelled_at / 1000 - 1)];
  std::fprintf(stderr,
               "levelled after %d actions; over the %d actions after that the live heap grew by %ld KiB, anonymous "
               "resident memory by %ld KiB\n",
               levelled_at, actions, growth / 1024, (ResidentBytes() - resident_at_level) / 1024);
  QVERIFY2(growth < 1024 * 1024, qPrintable(QStringLiteral("the live heap grew by %1 bytes").arg(growth)));
}

}  // namespace

int main(int argc, char** argv) {
  platform::Application application(argc, argv);
  platform::SetApplicationTitle(QStringLiteral("Orvadel"));
  SoakTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "tst_soak.moc"
