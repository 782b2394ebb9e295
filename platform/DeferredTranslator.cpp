#include "platform/DeferredTranslator.h"

#include <QCoreApplication>
#include <QFile>
#include <cstring>

namespace orvadel::platform {
namespace {

// Read, not mapped: telling a catalogue by its first bytes leaves the
// program's memory as it was.
bool IsCatalogue(const QString& file) {
  static const unsigned char magic[16] = {0x3c, 0xb8, 0x64, 0x18, 0xca, 0xef, 0x9c, 0x95,
                                          0xcd, 0x21, 0x1c, 0xbf, 0x60, 0xa1, 0xbd, 0xdd};
  QFile catalogue(file);
  if (!catalogue.open(QIODevice::ReadOnly)) return false;
  const QByteArray head = catalogue.read(sizeof magic);
  return head.size() == sizeof magic && std::memcmp(head.constData(), magic, sizeof magic) == 0;
}

}  // namespace

DeferredTranslator::DeferredTranslator(const QString& file, const QLocale& language, QObject* parent)
    : QTranslator(parent),
      file_(file),
      found_(IsCatalogue(file)),
      layout_direction_(language.textDirection() == Qt::RightToLeft ? QStringLiteral("RTL") : QStringLiteral("LTR")) {}

// Out of the application's list before the catalogue goes, so that no
// lookup reaches a catalogue already destroyed.
DeferredTranslator::~DeferredTranslator() {
  if (QCoreApplication::instance()) QCoreApplication::removeTranslator(this);
}

bool DeferredTranslator::isEmpty() const { return opened_.load() ? catalogue_.isEmpty() : !found_; }

QString DeferredTranslator::translate(const char* context, const char* source_text, const char* disambiguation,
                                      int n) const {
  if (!found_) return {};
  // Every change of language (installing this translator is one) has
  // QGuiApplication ask for it; the catalogue's answer is its language's.
  if (qstrcmp(context, "QGuiApplication") == 0 && qstrcmp(source_text, "QT_LAYOUT_DIRECTION") == 0) {
    return layout_direction_;
  }
  return Catalogue().translate(context, source_text, disambiguation, n);
}

const QTranslator& DeferredTranslator::Catalogue() const {
  std::call_once(opening_, [this] {
    // A catalogue that fails to load leaves Qt's texts in English, as a
    // missing one does.
    (void)catalogue_.load(file_);
    opened_.store(true);
  });
  return catalogue_;
}

}  // namespace orvadel::platform
