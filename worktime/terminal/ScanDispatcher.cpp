#include "worktime/terminal/ScanDispatcher.h"

#include "core/datamodule/TDatenModul.h"
#include "core/settings/Switches.h"
#include "core/tools/ToolsGlobals.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "worktime/terminal/TDatenModulZeit.h"

namespace vx::worktime {

namespace {

void melden(const QString& text) {
    TDatenModulZeit::ShowTimeMessage(text);
}

}  // namespace

ScanDispatcher::ScanDispatcher(TDatenModulZeit& zeit) : zeit_(zeit) {}

bool ScanDispatcher::Anmelden(qint32 nummer) {
    TDatenModul& dm = zeit_.datenModul();
    db::Table* b = dm.TBenutzer;
    if (!b || !b->isOpen() || !b->locate(QStringLiteral("ID"), {nummer})) {
        melden(QStringLiteral("Mitarbeiter Nr. ") + QString::number(nummer) +
               QStringLiteral(" nicht gefunden!"));
        return false;
    }
    const QString name = b->fieldByName(QStringLiteral("Name")).asString();
    if (!b->fieldByName(QStringLiteral("Aktiv")).asBoolean()) {
        melden(QStringLiteral("Der Mitarbeiter \"") + name + QStringLiteral("\" ist nicht aktiv!"));
        return false;
    }
    core::toolsGlobals().CurrentUserID = nummer;
    // A new employee starts from nothing: no order, cost centre or right of the last one.
    TDatenModulZeit& z = zeit_;
    z.ScanGruppeID = 0;
    z.ScanBelegID = z.ScanBelegPosID = z.ScanBarcode = z.ScanAdresseID = 0;
    z.PositionProdStufe = 0;
    z.AuftragText.clear();
    z.KostenstelleID = z.KostenstelleProdStufe = 0;
    z.KostenstelleOhneAuftrag = false;
    z.ArbeitsvorgangID = 0;
    const auto recht = [b](const char* feld) {
        return b->fieldByName(QString::fromLatin1(feld)).asBoolean();
    };
    z.DarfOhneAuftrag = recht("ZeitOhneAuftrag");
    z.DarfKostenstelle = recht("ZeitKostenstelle");
    z.DarfMaterial = recht("ZeitMaterial");
    z.DarfLieferscheine = recht("AZLieferscheine");
    z.DarfInfo = recht("ZeitInfo");
    z.DarfParallel = recht("ZeitParallel");
    if (angemeldet)
        angemeldet(QString::number(nummer) + QStringLiteral(" - ") + name);
    return true;
}

void ScanDispatcher::ProcessScan(const Scan& scan) {
    const ScanInhalt i = ScanLesen(scan, core::switches().System.ZeitGlobal);
    if (i.folge == ScanInhalt::Folge::Fehler) {
        melden(i.meldung);
        return;
    }
    if (i.folge == ScanInhalt::Folge::Ignorieren)
        return;
    switch (scan.ScanArt) {
        case 1:
            Anmelden(i.nummer);
            break;
        case 7:
            if (!core::switches().System.ArbVorgaenge)
                melden(QStringLiteral("Keine Verarbeitung von Arbeitsvorgängen!"));
            break;
        case 20:
            melden(QStringLiteral("Artikel an dieser Stelle nicht zulässig!"));
            break;
        case 40:
            melden(QStringLiteral("Offene Posten an dieser Stelle nicht zulässig!"));
            break;
        case 31:
            if (i.gruppe != 2 && i.gruppe != 10)
                melden(
                    QStringLiteral("Für die Zeiterfassung müssen Sie die Position eines "
                                   "Auftrages oder einer Produktion scannen!"));
            else if (i.barcode == 0)
                melden(QStringLiteral("Keine gültige Positionsnummer!"));
            break;
        case 99:
            Befehl(i.nummer);
            break;
        default:
            break;
    }
}

void ScanDispatcher::Befehl(qint32 n) {
    const TDatenModulZeit& z = zeit_;
    switch (n) {
        // Commands whose work is done elsewhere and is not wired to the terminal here.
        case 1:
        case 2:
        case 3:
        case 5:
        case 6:
        case 7:
        case 9:
        case 20:
        case 21:
        case 22:
        case 23:
        case 25:
        case 27:
        case 30:
            break;
        case 4:
            if (returnToClock)
                returnToClock();
            break;
        case 10:
            if (z.DarfKostenstelle)
                melden(QStringLiteral("Kostenstelle"));
            break;
        case 11:
            if (z.DarfKostenstelle)
                melden(QStringLiteral("Arbeitsvorgang"));
            break;
        case 15:
            if (z.DarfMaterial)
                melden(QStringLiteral("Material"));
            break;
        case 35:
            melden(QStringLiteral("Funktion noch nicht verfügbar!"));
            break;
        default:
            melden(QString::number(n) + QStringLiteral(" - Unbekannter Befehl!"));
            break;
    }
}

bool CollectScanKey(ScanCollector& collector, ScanDispatcher& dispatcher, QChar key) {
    switch (collector.feed(key)) {
        case ScanCollector::Ergebnis::Weitergeben:
            return false;
        case ScanCollector::Ergebnis::Verschluckt:
            return true;
        case ScanCollector::Ergebnis::Ungueltig:
            melden(QStringLiteral("Ungültiger Scan! (1)"));
            return true;
        case ScanCollector::Ergebnis::Fertig:
            dispatcher.ProcessScan(collector.scan());
            return true;
    }
    return true;
}

}  // namespace vx::worktime
