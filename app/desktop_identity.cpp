#include "desktop_identity.h"

#include <QGuiApplication>
#include <QString>

#include <tarvelo/version.h>

namespace tarvelo {

void setDesktopIdentity() {
    QGuiApplication::setApplicationName(
        QString::fromUtf8(programName.data(), static_cast<qsizetype>(programName.size())));
    // 1.1.0.5, the version the package and the metainfo carry.
    QGuiApplication::setApplicationVersion(QStringLiteral("%1.%2.%3.%4")
                                               .arg(versionMajor)
                                               .arg(versionMinor)
                                               .arg(versionPatch)
                                               .arg(versionTweak));
    // The desktop entry's name without ".desktop" (set by CMake from the one app id).
    QGuiApplication::setDesktopFileName(QStringLiteral(TARVELO_APPLICATION_ID));
}

}  // namespace tarvelo
