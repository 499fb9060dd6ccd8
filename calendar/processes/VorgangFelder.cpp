/*
 * Turns plain process values into derived ones: a sort date, a deadline change, display texts and
 * layout file names. The functions keep no state between calls and can be called in any order.
 * Layout loading and saving build their names through the same two helpers, so both agree on the
 * cleaned type code and the folder check.
 */
#include "calendar/processes/VorgangFelder.h"

#include "calendar/tasks/TaskFields.h"
#include "core/tools/DateTools.h"
#include "core/tools/TextTools.h"
#include "platform/os/PathInside.h"

#include <QDir>

namespace vx::calendar::processes {

QDate DatumIndexOf(int status, const QDate& datum, const QDateTime& erledigt) {
    if (status == 1)
        return datum.isValid() ? datum : core::MaxDate;
    return tasks::InvertedDate(erledigt).date();
}

FristAenderung FristAusAufgabe(const QDate& datum, int aktion,
                               const std::optional<FristAufgabe>& aufgabe) {
    QDate d;
    // A task with `statusGruppe` above 5 leaves `d` invalid, just like having no task.
    if (aufgabe && aufgabe->statusGruppe <= 5)
        d = aufgabe->datum.isValid() ? aufgabe->datum : aufgabe->deadline;
    // A process with a deadline keeps it when no task gives one; an equal date needs no write.
    if ((datum.isValid() && !d.isValid()) || datum == d)
        return {};
    FristAenderung a;
    if (!d.isValid()) {
        a.aendern = aktion < 1;
        return a;
    }
    // With `aktion` below 1 the deadline follows the task either way; from 1 on it only moves
    // earlier. With `aktion` 2 and a deadline of 10 May, a task on 12 May changes nothing, while
    // one on 8 May moves it and asks for the action to be cleared.
    if (aktion < 1 || (datum.isValid() && datum > d)) {
        a.aendern = true;
        a.datum = d;
        a.aktionLoeschen = true;
    }
    return a;
}

QString BelegGruppenName(int gruppe) {
    static const char* const kNamen[] = {
        "Angebot",      "Auftrag",    "Lieferschein", "Rechnung",     "Gutschrift",
        "Preisanfrage", "Bestellung", "Stornierung",  "Wareneingang", "Schnell-Brief"};
    if (gruppe < 1 || gruppe > 10)
        return {};
    return QString::fromUtf8(kNamen[gruppe - 1]);
}

int KennungListeArt(int feldKennungListe) {
    static const int kArten[] = {7, 6, 2, 23, 22, 21, 20, 15};
    // 0 to 7 are positions in the table, so 3 gives 23; other values, such as 8, pass through
    // unchanged.
    if (feldKennungListe >= 0 && feldKennungListe <= 7)
        return kArten[feldKennungListe];
    return feldKennungListe;
}

namespace {

// The type code as part of a file name: only file-name characters, no separator, no "..".
QString typTeil(const QString& typIDa) {
    QString t = core::KeepAllowedChars(typIDa);
    t.remove(QLatin1Char('/'));
    t.remove(QLatin1Char('\\'));
    // Comes after the separators are removed, since taking the slash out of "./." would form a new
    // "..".
    t.replace(QStringLiteral(".."), QString());
    return t;
}

QString dateiIn(const QString& folder, const QString& name) {
    const QString path = QDir(folder).filePath(name);
    return os::pathInside(path, folder) ? path : QString();
}

}  // namespace

QString VorColsDatei(const QString& folder, const QString& typIDa, bool dpi120) {
    return dateiIn(folder, QStringLiteral("VorCols") + typTeil(typIDa) +
                               (dpi120 ? QStringLiteral("1.conf") : QStringLiteral("0.conf")));
}

QString VorColsLaden(const QString& folder, const QString& typIDa, bool dpi120,
                     const std::function<bool(const QString&)>& exists) {
    const QString typ = typTeil(typIDa);
    QStringList names;
    // A code that cleans to nothing would only list the standard names twice.
    if (!typ.isEmpty()) {
        if (dpi120)
            names << QStringLiteral("VorCols") + typ + QStringLiteral("1.conf");
        names << QStringLiteral("VorCols") + typ + QStringLiteral("0.conf");
    }
    if (dpi120)
        names << QStringLiteral("VorCols1.conf");
    names << QStringLiteral("VorCols0.conf");
    // For a cleaned type "A" at 120 dpi the order is VorColsA1, VorColsA0, VorCols1, VorCols0.
    for (const QString& n : names) {
        const QString path = dateiIn(folder, n);
        if (!path.isEmpty() && exists(path))
            return path;
    }
    return {};
}

QString VorgangLinkText(const VorgangLinkWerte& v) {
    QString text = QStringLiteral("V-") + v.typ;
    const std::pair<const char*, const QString*> teile[] = {
        {", #", &v.nummer}, {", ", &v.kennung}, {", ", &v.zahl}, {", ", &v.wert}, {", ", &v.text}};
    // Type "R", number "12" and value "5" with the rest empty give "V-R, #12, 5" before the
    // description.
    for (const auto& [vor, wert] : teile)
        if (!wert->isEmpty())
            text += QLatin1String(vor) + *wert;
    QString zeile = v.beschreibung;
    // Pairs go first, so a Windows line break becomes one space instead of two.
    zeile.replace(QLatin1String("\r\n"), QLatin1String(" "));
    zeile.replace(u'\n', u' ').replace(u'\r', u' ');
    return text + QStringLiteral(", ") + zeile.left(50);
}

}  // namespace vx::calendar::processes
