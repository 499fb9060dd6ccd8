/*
 * Replaces text in Velmarix.ini below VELMARIX_DIR when an object is created and writes the old
 * bytes back when it is destroyed, rereading the settings after each.
 */
#include "apps/screens/Siebdruck.h"

#include "core/settings/TDatenModulIni.h"

#include <QDir>
#include <QFile>
#include <utility>

namespace vx::screens {

IniErsatz::IniErsatz(QObject* parent, QByteArray von, QByteArray zu)
    : QObject(parent), von_(std::move(von)), zu_(std::move(zu)) {
    setzen(true);
}

void IniErsatz::setzen(bool an) {
    QFile f(QDir(QString::fromLocal8Bit(qgetenv("VELMARIX_DIR")))
                .absoluteFilePath(QStringLiteral("Velmarix.ini")));
    if (an) {
        if (!f.open(QIODevice::ReadOnly))
            return;
        // The untouched bytes for the way back; if they stay empty because reading failed, the
        // destructor leaves the file alone.
        alt_ = f.readAll();
        f.close();
        QByteArray neu = alt_;
        neu.replace(von_, zu_);
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            f.write(neu);
    } else if (!alt_.isEmpty() && f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        f.write(alt_);
    }
    f.close();
    if (TDatenModulIni* ini = DatenModulIni())
        ini->ReadIniSettings();
}

}  // namespace vx::screens
