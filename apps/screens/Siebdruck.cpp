#include "apps/screens/Siebdruck.h"

#include "core/settings/TDatenModulIni.h"

#include <QDir>
#include <QFile>

namespace vx::screens {

void Siebdruck::setzen(bool an) {
    QFile f(QDir(QString::fromLocal8Bit(qgetenv("VELMARIX_DIR")))
                .absoluteFilePath(QStringLiteral("Velmarix.ini")));
    if (an) {
        if (!f.open(QIODevice::ReadOnly))
            return;
        alt_ = f.readAll();
        f.close();
        QByteArray neu = alt_;
        // The edition takes no services: the switch goes with it, as the program asks.
        neu.replace("Modus=1", "Modus=4\nLeistungen=0");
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
