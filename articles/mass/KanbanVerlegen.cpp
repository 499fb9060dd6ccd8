#include "articles/mass/KanbanVerlegen.h"

#include "core/datamodule/TDatenModul.h"
#include "core/records/UtilityRoutines.h"
#include "core/tools/ErrorReport.h"
#include "core/tools/NumberText.h"
#include "core/tools/ToolsGlobals.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/AskWithButtons.h"
#include "platform/ui/DialogService.h"

#include <QFile>
#include <QLocale>
#include <exception>

namespace vx::articles {

namespace {

// A number as its field shows it as text: no thousands separators, no fixed decimals.
QString zahl(double v) {
    QLocale de(QLocale::German, QLocale::Germany);
    de.setNumberOptions(QLocale::OmitGroupSeparator);
    return de.toString(v, 'g', 15);
}

// The demand in the client's quantity decimals without trailing zeros; empty when blank.
QString menge(const db::Field& f, int nachKomma) {
    return core::FormatNumber(f.asFloat(), nachKomma, f.isNull(), true);
}

// Place, demand per two weeks (and per year), and the stock kept as units × quantity of a pure
// demand record.
QString logZeile(db::Table& p, int nachKomma) {
    const auto feld = [&p](const char* name) -> db::Field& { return p.fieldByName(name); };
    const QString platz =
        feld("LagerOrtIDa").asString() + u'-' + feld("Regal").asString().trimmed() + u'-' +
        feld("Boden").asString().trimmed() + u'-' + feld("Platz").asString().trimmed();
    QString bedarf = menge(feld("Bedarf"), nachKomma);
    if (!feld("BedarfJahr").isNull())
        bedarf += QStringLiteral(" / ") + menge(feld("BedarfJahr"), nachKomma);
    const db::Field& einheiten = feld("BedarfEinheiten");
    const db::Field& je = feld("BedarfMenge");
    const QString verpackt = zahl(einheiten.asInteger() * je.asFloat()) + QStringLiteral(": ") +
                             einheiten.asString() + QStringLiteral(" x ") + je.asString();
    return platz + QStringLiteral(",  ") + bedarf + QStringLiteral(",  ") + verpackt;
}

QString fehlerText(const std::exception& e) {
    if (const auto* dbError = dynamic_cast<const db::DbError*>(&e))
        return dbError->message();
    return QString::fromLocal8Bit(e.what());
}

}  // namespace

void KanbanBedarfVerlegen(TDatenModul& dm, db::Table& lagerArtikel, const QString& s,
                          const QString& t) {
    if (t.isEmpty()) {
        ui::showInformation(QStringLiteral(
            "Wählen Sie zuerst den Zielartikel und merken Sie ihn mit der rechten Maustaste."));
        return;
    }
    if (t == s) {
        ui::showError(QStringLiteral("Quell- und Zielartikel gleich!"));
        return;
    }
    if (!ui::askYesNo(QStringLiteral("Soll der gesamte KanBan-Bedarf dieses Artikels zu Artikel ") +
                      t + QStringLiteral(" verlegt werden?")) ||
        !ui::frageNochmal())
        return;
    const QString verlegen = QStringLiteral("Verlegen von ") + s + QStringLiteral(" zu ") + t;
    // Article numbers may hold "/" or "..".
    if (!dm.UniqueFile(core::cleanFileName(QStringLiteral("KanBan ") + s + u' ' + t))) {
        core::ReportError(QStringLiteral("KanBanMove"), QStringLiteral("Artikel"),
                          verlegen + QStringLiteral("|IO-Error ") +
                              QString::number(core::toolsGlobals().LastIOResult));
        return;
    }
    core::JobLog& log = dm.UniqueFileText;
    log.writeLine(QStringLiteral("Kanban-Bedarf verlegen von Artikel ") + s +
                  QStringLiteral(" zu Artikel ") + t);
    log.writeLine(QString());
    db::Field& artikel = lagerArtikel.fieldByName("ArtikelIDa");
    int n = 0;
    bool fehler = false;
    try {
        // Each record once: a moved one leaves the range.
        db::SnapshotWalk walk(lagerArtikel);
        while (walk.next()) {
            if (artikel.asString() != s || lagerArtikel.fieldByName("KeinBestand").asInteger() != 1)
                continue;
            lagerArtikel.edit();
            // Moved or changed by someone else meanwhile.
            if (artikel.asString() != s) {
                lagerArtikel.cancel();
                continue;
            }
            artikel.setValue(t);
            // Logged once saved, so that the log names only what was moved.
            const QString zeile = logZeile(lagerArtikel, dm.Mandant.NachKommaMenge);
            lagerArtikel.post();
            log.writeLine(zeile);
            ++n;
        }
        // Every record moved leaves the range empty, which is no fault.
        lagerArtikel.last();
        if (!lagerArtikel.isEmpty() && artikel.asString() != s)
            ui::showError(
                QStringLiteral("Der Datenzeiger wurde während der Verlegung verschoben!"));
    } catch (const std::exception& e) {
        if (lagerArtikel.state() != db::State::Browse)
            lagerArtikel.cancel();
        fehler = true;
        const QString text = fehlerText(e);
        log.writeLine(QString());
        log.writeLine(QString::number(n) + QStringLiteral(" Bedarfspositionen verlegt"));
        log.writeLine(QStringLiteral("Abbruch wegen Fehler: ") + text);
        ui::showError(QStringLiteral("Abbruch wegen Fehler!\r") + text);
    }
    log.close();
    if (n == 0 && !fehler) {
        QFile::remove(dm.UniqueFileName);
        ui::showInformation(QStringLiteral("Keine Bedarfspositionen zum Verlegen vorhanden."));
        return;
    }
    // Without the file archive the log stays where it was written.
    ui::showInformation(QString::number(n) + QStringLiteral(" Bedarfspositionen zu Artikel ") + t +
                        QStringLiteral(" verlegt."));
}

}  // namespace vx::articles
