// A caption as assistive tools read it out.
#pragma once

#include <QString>

namespace tarvelo::ui {

// "&&" is a literal "&", a single "&" marks the access key: "Save && &Quit" → "Save & Quit".
inline QString withoutAccessKeyMarker(const QString& caption) {
    QString spoken;
    spoken.reserve(caption.size());
    for (qsizetype index = 0; index < caption.size(); ++index) {
        if (caption[index] == u'&' && index + 1 < caption.size()) {
            ++index;
        }
        spoken += caption[index];
    }
    return spoken;
}

}  // namespace tarvelo::ui
