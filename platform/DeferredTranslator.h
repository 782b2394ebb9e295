// A Qt catalogue that is opened at the first text wanted from it.
#pragma once

#include <QLocale>
#include <QString>
#include <QTranslator>
#include <atomic>
#include <mutex>

namespace orvadel::platform {

// Loading a catalogue maps it and walks its blocks, which brings most of its
// pages into the program's memory; Qt's own texts, though, are first wanted
// only when the user opens a context menu or a standard box, if ever. This
// translator opens the catalogue at the first text asked of it, and answers
// without the file the one question installing it raises: the layout
// direction of the catalogue's language.
class DeferredTranslator : public QTranslator {
 public:
  // `language` is the catalogue's, given by its file name.
  DeferredTranslator(const QString& file, const QLocale& language, QObject* parent = nullptr);
  ~DeferredTranslator() override;

  // Until the catalogue is opened, empty unless the file is a catalogue;
  // then as the catalogue is.
  bool isEmpty() const override;
  QString translate(const char* context, const char* source_text, const char* disambiguation, int n) const override;

 private:
  const QTranslator& Catalogue() const;

  const QString file_;
  const bool found_;
  const QString layout_direction_;
  // QCoreApplication::translate may run in any thread.
  mutable std::once_flag opening_;
  mutable std::atomic<bool> opened_{false};
  mutable QTranslator catalogue_;
};

}  // namespace orvadel::platform
