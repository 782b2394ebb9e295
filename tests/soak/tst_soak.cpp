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
#include <QTest>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <limits>
#include <random>
#include <vector>
#include <malloc.h>
#include <unistd.h>

#include "app/Orvadel.h"
#include "core/Calculator.h"
#include "core/FloatEnv.h"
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
QString FromUtf8(const std::string& text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

// The texts a pupil might type, or paste, or mistype.
class TextSource {
 public:
  explicit TextSource(unsigned seed) : random_(seed) {}

  QString Next() {
    switch (Pick(10)) {
      case 0: return QString::number(Between(-40, 40));
      case 1: return QString::number(Between(-2147483647, 2147483647));
      case 2: return "$" + QString::number(unsigned(Between(0, 2147483647)) * 2u, 16).toUpper();
      case 3: return QString::number(Between(-1000, 1000)) + "," + QString::number(Between(0, 99999));
      case 4: return QString::number(Between(1, 9)) + "E" + QString::number(Between(-5000, 5000));
      case 5: return Junk(Between(0, 12));
      case 6: return QStringLiteral("%s%n%x%p");
      case 7: return QStringLiteral("абв") + QString::number(Between(0, 9));
      case 8: return QString(Between(1000, 20000), QChar(u"0123456789,x "[Pick(13)]));
      default: return QString();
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
  return {Main().Edit2->text(), Main().Edit4->text(), Main().Edit7->text(), Main().Edit8->text(),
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

// Presses one of the ten buttons and checks the result against the core,
// computed from the texts the handler read.
void SoakTest::PressCalculation(TextSource& source) {
  const int which = source.Pick(10);
  auto* button = form_->findChild<QPushButton*>(testing::kCalculationButtons[which]);
  const QStringList before = Outputs();
  const std::size_t boxes_before = box_count_;
  const bool enabled = form_->isEnabled();
  const bool error_window_was_visible = form_->ErrorWindow() && form_->ErrorWindow()->isVisible();

  QTest::mouseClick(button, Qt::LeftButton);

  if (!enabled) {
    QCOMPARE(Outputs(), before);
    QCOMPARE(box_count_, boxes_before);
    return;
  }
  QVERIFY(!error_window_was_visible);

  const std::string n = Utf8(Main().SpinEdit1->text()), x = Utf8(Main().Edit3->text());
  const std::string a = Utf8(Main().Edit5->text()), b = Utf8(Main().Edit6->text());
  const std::string c = Utf8(Main().Edit9->text()), at = Utf8(Main().Edit10->text());
  const std::function<CalcOutcome()> operations[] = {
      [&] { return CalcFactorial(n); }, [&] { return CalcSin(x); }, [&] { return CalcCos(x); },
      [&] { return CalcTg(x); },        [&] { return CalcCtg(x); }, [&] { return CalcSc(x); },
      [&] { return CalcCsc(x); },       [&] { return CalcRoots(a, b, c); }, [&] { return CalcPower(a, b); },
      [&] { return CalcCombinations(a, b); }};
  const int output_of[] = {0, 1, 1, 1, 1, 1, 1, -1, 5, 6};

  // The button's outputs hold what this press wrote, or nothing.
  QStringList expected = before;
  if (which == 7) {
    expected[2] = expected[3] = expected[4] = QString();
  } else {
    expected[output_of[which]] = QString();
  }
  std::string code;
  std::string failure;
  try {
    const CalcOutcome outcome = operations[which]();
    code = ErrorCodeText(outcome.error);
    if (which == 7 && code != "aiz") {
      if (code.empty()) {
        expected[2] = FromUtf8(outcome.results.at(0));
        expected[3] = FromUtf8(outcome.results.at(1));
      }
      // The tangent is drawn also when there are no real roots.
      const CalcOutcome line = CalcTangent(a, b, c, at);
      expected[4] = FromUtf8(line.results.at(0));
    } else if (code.empty() && which != 7) {
      expected[output_of[which]] = FromUtf8(outcome.results.at(0));
    }
  } catch (const Exception& e) {
    failure = e.Message();
  }
  SetDefaultFloatingPointSettings();

  QCOMPARE(Outputs(), expected);
  QCOMPARE(box_count_, boxes_before + (failure.empty() ? 0 : 1));
  if (!failure.empty()) QCOMPARE(last_box_, platform::FailureBoxText(failure));
  if (!code.empty()) {
    QVERIFY(form_->ErrorWindow() && form_->ErrorWindow()->isVisible());
    QCOMPARE(form_->ErrorWindow()->Controls().Label1->text(), orvadel::testing::SentenceOf(code));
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
    QFAIL(qPrintable(QStringLiteral("after %1 the main window is %2 with %3 secondary window visible")
                         .arg(action, form_->isEnabled() ? "enabled" : "disabled",
                              AnySecondaryVisible() ? "a" : "no")));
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
  for (std::size_t k = 1; k < levels.size(); ++k) profile += QStringLiteral(" %1").arg((levels[k] - levels[k - 1]) / 1024);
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
  SetDefaultFloatingPointSettings();
  platform::Application application(argc, argv);
  platform::SetApplicationTitle(QStringLiteral("Orvadel"));
  SoakTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "tst_soak.moc"
