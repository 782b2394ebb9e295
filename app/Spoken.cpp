#include "app/Spoken.h"

namespace orvadel {

// The scientific form is padded to its width with leading spaces, which say
// nothing.
QString SpokenResult(const QString& what, const QString& result) {
  return what + QStringLiteral(": ") + result.trimmed();
}

QString SpokenRoots(const QString& x1, const QString& x2, const QString& line) {
  return QStringLiteral("Корни: X1 = %1, X2 = %2. Касательная: %3").arg(x1, x2, SpokenLine(line));
}

// The line is "y=" and then M, Kx, M+Kx or M-Kx with whole numbers M and K:
// a sign in front of the first number is its own, any later one joins the
// two terms.
QString SpokenLine(const QString& line) {
  QString words;
  QString rest = line;
  if (rest.startsWith(QLatin1String("y="))) {
    words = QStringLiteral("игрек равно");
    rest = rest.mid(2);
  }
  bool in_number = false;
  for (const QChar c : rest) {
    if (c.isDigit()) {
      if (!in_number) words += QLatin1Char(' ');
      words += c;
      in_number = true;
      continue;
    }
    in_number = false;
    if (c == QLatin1Char('+')) {
      words += QStringLiteral(" плюс");
    } else if (c == QLatin1Char('-')) {
      words += QStringLiteral(" минус");
    } else if (c == QLatin1Char('x')) {
      words += QStringLiteral(" икс");
    } else {
      words += QLatin1Char(' ');
      words += c;
    }
  }
  return words.trimmed();
}

}  // namespace orvadel
