/*
 * Turns stored inventory codes into display text, takes a typed number apart and decides the
 * maintenance notice of a save. The functions keep no state; today's date is handed in, so the
 * notice follows from its arguments alone.
 */
#include "stock/inventory/InventarTexte.h"

#include "core/settings/TDatenModulIni.h"

namespace vx::stock {

QString inventarNummer(const QString& ida, const QVariant& id) {
    const QString nummer = id.isNull() ? QString() : QString::number(id.toLongLong());
    // The settings module formats the number when it is there. Without it WZ and 7 give WZ-007,
    // and a longer number such as 1234 is kept whole.
    if (TDatenModulIni* ini = DatenModulIni())
        return ini->BuildInventarNummer(ida, nummer);
    return ida.isEmpty() || nummer.isEmpty() ? QString()
                                             : ida + u'-' + nummer.rightJustified(3, u'0');
}

QString verbleibText(int einsatz) {
    static const char* const texte[] = {"Lager", "Einsatz", "Wartung", "verliehen", "ausgemustert"};
    return einsatz >= 0 && einsatz <= 4 ? QString::fromUtf8(texte[einsatz]) : QString();
}

QString einheitText(int einheit) {
    static const char* const texte[] = {"Einsätze", "Stunden", "Minuten", "Kilometer", "Zyklen"};
    return einheit >= 0 && einheit <= 4 ? QString::fromUtf8(texte[einheit]) : QString();
}

QString inventarLagerOrt(const QString& ort, const QString& regal, const QString& boden,
                         const QString& platz) {
    if (ort.isEmpty())
        return {};
    // An empty part keeps its dash, so the parts stay in place: L1 without a shelf, level 3, place
    // 4 gives L1--3-4.
    return ort + u'-' + regal.trimmed() + u'-' + boden.trimmed() + u'-' + platz.trimmed();
}

std::pair<QString, int> inventarNummerTeile(const QString& text) {
    const qsizetype strich = text.indexOf(u'-');
    if (strich < 0)
        return {text, 0};
    return {text.left(strich), text.mid(strich + 1).trimmed().toInt()};
}

WartungsMeldung wartungsMeldung(const WartungsEingabe& e, const QDate& heute) {
    QDate faellig = e.naechsteWartung;
    // Pulls a missing or later date to today but leaves an overdue one: due in five days becomes
    // today, due three days ago stays.
    const auto sofort = [&] {
        if (!faellig.isValid() || faellig >= heute)
            faellig = heute;
    };
    if (e.nachNutzung && e.grenzWert && e.nutzWert && *e.nutzWert >= *e.grenzWert)
        sofort();
    if (e.beiZustand)
        sofort();
    if (!faellig.isValid())
        return {0, {}, false};
    // A notice set for later than the due date is replaced by a fresh one, so an earlier
    // acknowledgement does not hide it.
    if (e.meldung < 1 || (e.meldeDatum.isValid() && e.meldeDatum > faellig))
        return {1, faellig, true};
    return {e.meldung, e.meldeDatum, false};
}

}  // namespace vx::stock
