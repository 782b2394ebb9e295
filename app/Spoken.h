// What a screen reader says after a calculation: what was computed and its
// result, in words a pupil would use reading the window aloud.
#pragma once

#include <QString>

namespace orvadel {

// "Факториал: 120", "Синус: 0.5": the calculation's name, then its result
// exactly as the field shows it (a scientific form included).
QString SpokenResult(const QString& what, const QString& result);

// Both roots and the tangent line, the line read out as a pupil says it:
// "y=2-3x" is "игрек равно 2 минус 3 икс".
QString SpokenRoots(const QString& x1, const QString& x2, const QString& line);

// The tangent line's text in words.
QString SpokenLine(const QString& line);

}  // namespace orvadel
