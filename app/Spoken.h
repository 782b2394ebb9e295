// SPDX-FileCopyrightText: 2026 The Orvadel developers
// SPDX-License-Identifier: GPL-2.0-or-later

// What a screen reader says after a calculation: what was computed and its
// result, in words a pupil would use reading the window aloud.
#pragma once

#include <QString>

namespace orvadel {

// "120, факториал", "0 запятая 4 7 9 …, синус": the result read out as
// SpokenNumber gives it, then what was computed. The number comes first,
// since it is what the pupil waits for: said after the name (and after the
// screen reader's own words, its key echo and "уведомление"), its first
// digit would come well over a second after the key. No colon: a screen
// reader says "двоеточие".
QString SpokenResult(const QString& what, const QString& result);

// Both roots and the tangent line: "Корни 2 и 1. Касательная игрек равно 2
// минус 3 икс".
QString SpokenRoots(const QString& x1, const QString& x2, const QString& line);

// The tangent line alone, after "Касательная", for when there are no real
// roots to go with it.
QString SpokenTangent(const QString& line);

// A number as a pupil reads it aloud: the minus sign as "минус", the
// decimal comma or point as "запятая" or "точка", the digits after it one
// by one (a synthesizer would read them as one large number, or as a whole
// number with the comma lost), and the power of ten as "умножить на десять
// в степени" and its exponent without its plus and leading zeros:
// "-0,25" is "минус 0 запятая 2 5", " 1.02400000000000E+0003" is "1 точка
// 0 2 4 0 … 0 умножить на десять в степени 3". Digits stay digits, which
// the synthesizer reads in the reader's language. A text that is not a
// number is given back as it is.
QString SpokenNumber(const QString& number);

// The tangent line's text in words: "y=2-3x" is "игрек равно 2 минус 3
// икс".
QString SpokenLine(const QString& line);

}  // namespace orvadel
