// SPDX-FileCopyrightText: 2026 The Orvadel developers
// SPDX-License-Identifier: GPL-2.0-or-later

// What a Designer form stores for its widgets, read from the .ui file the
// program is built from, so that the tests compare the running windows with
// the one stored layout instead of a copy of it.
#pragma once

#include <QFile>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>
#include <map>

namespace orvadel::testing {

struct StoredWidget {
  QString parent;  // the enclosing widget's name, empty for the form itself
  QRect geometry;
  std::map<QString, int> numbers;  // the properties held as <number>
};

// The form's widgets by name; empty when the file cannot be read.
inline std::map<QString, StoredWidget> ReadStoredForm(const QString& path) {
  std::map<QString, StoredWidget> widgets;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return widgets;
  QXmlStreamReader xml(&file);
  QStringList elements;  // the open elements, outermost first
  QStringList owners;    // the open widgets' names
  QString property;      // a property of owners.last() being read
  while (xml.readNext() != QXmlStreamReader::EndDocument && !xml.hasError()) {
    if (xml.isStartElement()) {
      const QString tag = xml.name().toString();
      const QString parent_tag = elements.isEmpty() ? QString() : elements.last();
      elements << tag;
      if (tag == u"widget") {
        const QString name = xml.attributes().value(QLatin1String("name")).toString();
        widgets[name].parent = owners.isEmpty() ? QString() : owners.last();
        owners << name;
      } else if (tag == u"property" && parent_tag == u"widget") {
        property = xml.attributes().value(QLatin1String("name")).toString();
      } else if (!property.isEmpty()) {
        StoredWidget& widget = widgets[owners.last()];
        const auto read = [&] {
          elements.removeLast();
          return xml.readElementText().toInt();
        };
        if (property == u"geometry" && tag == u"x")
          widget.geometry.moveLeft(read());
        else if (property == u"geometry" && tag == u"y")
          widget.geometry.moveTop(read());
        else if (property == u"geometry" && tag == u"width")
          widget.geometry.setWidth(read());
        else if (property == u"geometry" && tag == u"height")
          widget.geometry.setHeight(read());
        else if (tag == u"number")
          widget.numbers[property] = read();
      }
    } else if (xml.isEndElement()) {
      const QString tag = elements.takeLast();
      if (tag == u"widget") owners.removeLast();
      if (tag == u"property") property.clear();
    }
  }
  if (xml.hasError()) widgets.clear();
  return widgets;
}

}  // namespace orvadel::testing
