#include "calendar/archive/EintragVorgaben.h"

#include "core/records/UtilityRoutines.h"
#include "core/tools/DateTools.h"

namespace vx::calendar {

QString AblageTitel(int ablage, bool verfuegbar) {
    const QString name = ablage == Dynamisch ? QStringLiteral("dynamisch")
                         : ablage == Mobil   ? QStringLiteral("mobil")
                                             : QStringLiteral("statisch");
    return verfuegbar ? name : QStringLiteral("n/a  (") + name + u')';
}

std::optional<QString> PruefeAblage(int ablage, const AblageVerfuegbarkeit& flags) {
    if (flags.verfuegbar(ablage))
        return std::nullopt;
    return QStringLiteral(
        "Das Verzeichniss für die gewählte Ablage existieren nicht!\n"
        "Wählen Sie eine andere.");
}

std::optional<QString> PruefeDateiName(QString& name) {
    name = core::cleanFileName(name);
    if (!name.trimmed().isEmpty())
        return std::nullopt;
    return QStringLiteral("Geben Sie einen Dateinamen ein!");
}

QString GruppenBeschreibung(const QString& gruppe, const QString& eintrag) {
    if (gruppe.isEmpty())
        return eintrag;
    if (!gruppe.endsWith(u'*'))
        return gruppe;
    QString vorn = gruppe.chopped(1);
    while (vorn.endsWith(u' '))
        vorn.chop(1);
    return vorn + u' ' + eintrag;
}

QDate AblaufInMonaten(const QDate& heute, int monate) {
    return core::AddDaysAsMonths(30 * monate, heute);
}

QDate AblaufInJahren(const QDate& heute, int jahre) {
    return heute.addYears(jahre);
}

bool GruppenVorgabe::anwenden(const QString& gruppe) {
    if (gruppe.isEmpty() || gruppe == angewandt_)
        return false;
    angewandt_ = gruppe;
    return true;
}

}  // namespace vx::calendar
