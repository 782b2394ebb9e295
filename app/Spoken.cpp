// SPDX-FileCopyrightText: 2026 The Orvadel developers
// SPDX-License-Identifier: GPL-2.0-or-later

#include "app/Spoken.h"

#include <QStringList>

namespace orvadel {

namespace {

// An empty text is refused, so SpokenNumber never puts into words a number lacking digits before
// or after its separator, or after E.
bool AllDigits(QStringView text) {
  if (text.isEmpty()) return false;
  for (const QChar c : text) {
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
  }
  return true;
}

// "479" is "4 7 9".
QString OneByOne(QStringView digits) {
  QStringList each;
  for (const QChar c : digits) each << QString(c);
  return each.join(QLatin1Char(' '));
}

}  // namespace

QString SpokenResult(const QString& what, const QString& result) {
  return SpokenNumber(result) + QStringLiteral(", ") + what;
}

QString SpokenRoots(const QString& x1, const QString& x2, const QString& line) {
  // Given several strings, arg() fills all places in one pass, so a percent sign inside a text is
  // not taken for another place.
  return QStringLiteral("Корни %1 и %2. %3").arg(SpokenNumber(x1), SpokenNumber(x2), SpokenTangent(line));
}

QString SpokenTangent(const QString& line) { return QStringLiteral("Касательная ") + SpokenLine(line); }

// The forms the results take: [-]digits[(,|.)digits][E(+|-)digits], the
// power's padded to its width with leading blanks.
QString SpokenNumber(const QString& number) {
  // The views point into number's own characters; each refusal below returns number itself, blanks
  // included.
  QStringView rest = QStringView(number).trimmed();
  QStringList words;
  if (rest.startsWith(QLatin1Char('-'))) {
    words << QStringLiteral("минус");
    rest = rest.mid(1);
  }
  QStringView exponent;
  // The exponent is cut off first, so that the digit checks on the mantissa do not meet the E.
  const qsizetype e = rest.indexOf(QLatin1Char('E'));
  if (e >= 0) {
    exponent = rest.mid(e + 1);
    rest = rest.left(e);
  }
  const qsizetype comma = rest.indexOf(QLatin1Char(','));
  const qsizetype point = rest.indexOf(QLatin1Char('.'));
  // With both marks present the comma is taken, and the point left in one of the parts fails
  // AllDigits: 1,234.5 comes back unchanged.
  const qsizetype separator = comma >= 0 ? comma : point;
  const QStringView whole = separator >= 0 ? rest.left(separator) : rest;
  if (!AllDigits(whole)) return number;
  words << whole.toString();
  if (separator >= 0) {
    const QStringView fraction = rest.mid(separator + 1);
    if (!AllDigits(fraction)) return number;
    words << (comma >= 0 ? QStringLiteral("запятая") : QStringLiteral("точка")) << OneByOne(fraction);
  }
  if (e >= 0) {
    words << QStringLiteral("умножить на десять в степени");
    if (exponent.startsWith(QLatin1Char('-'))) {
      words << QStringLiteral("минус");
      exponent = exponent.mid(1);
    } else if (exponent.startsWith(QLatin1Char('+'))) {
      exponent = exponent.mid(1);
    }
    // Checked once the sign is gone, so a bare E or E+ is refused; then +0003 becomes 3, while
    // 0000 keeps its last zero.
    if (!AllDigits(exponent)) return number;
    while (exponent.size() > 1 && exponent.startsWith(QLatin1Char('0'))) exponent = exponent.mid(1);
    words << exponent.toString();
  }
  return words.join(QLatin1Char(' '));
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
  // Set while digits follow one another, so only the first gets a blank: in y=2-13x the 13 stays
  // one number.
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
  // Without y= in front the text begins with the blank put before its first word, which goes here.
  return words.trimmed();
}

}  // namespace orvadel
