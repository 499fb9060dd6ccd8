/*
 * Runs the user's commands around the accounting export: starting the export job, taking back the
 * exported state of documents, copying an export file and assigning a debtor account. The commands
 * test state, rights and the user's answers before they write to a document or start the job, and
 * a failed test or a cancelled question ends them there. The export itself only picks the year,
 * fills the runner's state and hands over to the registered job. The document commands work on the
 * row where the shared TBelege cursor stands.
 */
#include "documents/commands/FibuExportBefehle.h"

#include "core/datamodule/ClientRules.h"
#include "core/datamodule/TDatenModul.h"
#include "core/jobs/BatchRunner.h"
#include "core/settings/IniFile.h"
#include "core/settings/TDatenModulIni.h"
#include "core/tools/ToolsGlobals.h"
#include "documents/FeldZugriff.h"
#include "documents/booking/BelegBuchung.h"
#include "documents/commands/BelegListeBefehle.h"
#include "platform/db/Table.h"
#include "platform/ui/AskWithButtons.h"
#include "platform/ui/DialogService.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdlib>

namespace vx::documents {

// The verb follows the sum and each noun its own count: 1 and 0 gives "liegt noch 1 offene
// Rechnung", 1 and 1 gives "liegen noch 1 offene Rechnung und 1 offene Gutschrift". At least one
// count has to be above 0, else the sentence has no subject.
QString offeneBelegeFrage(int rechnungen, int gutschriften, const QDate& bis) {
    QString text =
        QStringLiteral("Es ") +
        (rechnungen + gutschriften > 1 ? QStringLiteral("liegen") : QStringLiteral("liegt")) +
        QStringLiteral(" noch ");
    if (rechnungen > 0)
        text += QString::number(rechnungen) + QStringLiteral(" offene Rechnung") +
                (rechnungen > 1 ? QStringLiteral("en") : QString());
    if (rechnungen > 0 && gutschriften > 0)
        text += QStringLiteral(" und ");
    if (gutschriften > 0)
        text += QString::number(gutschriften) + QStringLiteral(" offene Gutschrift") +
                (gutschriften > 1 ? QStringLiteral("en") : QString());
    return text + QStringLiteral(" bis ") + bis.toString(QStringLiteral("dd.MM.yyyy")) +
           QStringLiteral(" vor!\rRechnungs-Ausgangsbuch dennoch drucken und buchen?");
}

// With a start month of 7, 15 March 2024 gives 2023 and 1 July 2024 gives 2024. A start month of 1
// or below gives the calendar year.
int fibuExportJahrVorgabe(const QDate& heute, int wirtschaftsJahrMonat) {
    return wirtschaftsJahrMonat > 1 && heute.month() < wirtschaftsJahrMonat ? heute.year() - 1
                                                                            : heute.year();
}

// Works on the row under the cursor; the result lets a caller count just the rows that really
// changed.
bool ResetFibuExportStatus(db::Table& t) {
    if (feld(t, "Status").asInteger() != 17)
        return false;
    belegStatusSpeichern(t, 15);
    return true;
}

void FibuExportStornieren(TDatenModul& dm, bool folgende, BelegAnzeige anzeige, int indexWahl) {
    db::Table& t = *dm.TBelege;
    // Any other employee gets no message here, nor does anyone on a closed or empty list.
    if (core::toolsGlobals().CurrentUserID != 1 || !t.isOpen() || t.isEmpty())
        return;
    // The sign is dropped, so a group of -4 passes as 4.
    const int gruppe = std::abs(feld(t, "GruppeID").asInteger());
    if (gruppe != 4 && gruppe != 5) {
        ui::showError(QStringLiteral("Sie können nur Rechnungen und Gutschriften stornieren!"));
        return;
    }
    if (!darfBelegSchreiben(gruppe))
        return;
    if (!folgende) {
        if (ui::askYesNo(QStringLiteral("Fibu-Export des aktuellen Beleges stornieren?")))
            ResetFibuExportStatus(t);
        return;
    }
    // "Following" means the rows after the cursor as the list shows them, so a narrowed list would
    // leave documents out.
    if (anzeige != BelegAnzeige::Alle) {
        ui::showError(QStringLiteral("Die Auswahl der Belege muß auf \"Alle Belege\" stehen!"));
        return;
    }
    // Number and date order give "following" its meaning, and a changed status does not move a row
    // within them while the loop walks.
    if (indexWahl != IndexNummer && indexWahl != IndexDatum) {
        ui::showError(QStringLiteral("Die Belege müssen nach Nummer oder Datum sortiert sein!"));
        return;
    }
    if (!ui::askYesNo(
            QStringLiteral("Fibu-Export des aktuellen Beleges und aller folgenden stornieren?")) ||
        !ui::frageNochmal())
        return;
    int anzahl = 0;
    // Starts at the cursor, not at the first row. Rows with another status are passed over
    // uncounted: 17, 15, 17 reports 2.
    for (; !t.eof(); t.next())
        if (ResetFibuExportStatus(t))
            ++anzahl;
    ui::showInformation(QStringLiteral("Fibu-Export von ") + QString::number(anzahl) +
                        QStringLiteral(" Beleg(en) storniert."));
}

}  // namespace vx::documents

namespace vx::documents {

void FibuExport(TDatenModul& dm, const FibuExportDienste& dienste, bool alteForm) {
    batch::BatchRunner& r = dienste.runner ? *dienste.runner : batch::runner();
    // The busy and registration tests come first, so SetLastMandant is not called when the job
    // could not start anyway.
    if (r.isBusy() || !r.isRegistered(kFibuExportJob) || !core::SetLastMandant(dm, false))
        return;
    // The export marks the documents it wrote.
    if (!darfBelegSchreiben(4) || !darfBelegSchreiben(5))
        return;
    db::Table& m = *dm.TMandanten;
    // Interface 2 needs a company number above 0; the other interfaces start without one.
    if (feld(m, "FiBuSchnittstelle").asInteger() == 2 && feld(m, "FibuFirma").asInteger() <= 0) {
        ui::showError(QStringLiteral("Keine Fibu-Firma in den Einstellungen hinterlegt!"));
        return;
    }
    // Stays 0 for the older form, which goes to the job without a year.
    int jahr = 0;
    if (!alteForm) {
        if (!dienste.jahrWahl)
            return;
        const QDate heute = dienste.heute ? dienste.heute() : QDate::currentDate();
        jahr = dienste.jahrWahl(
            fibuExportJahrVorgabe(heute, feld(m, "WirtschaftsJahrMonat").asInteger()));
        if (jahr < 1)
            return;
    }
    // Year and variant are written only after the runner took the job, so a refusal leaves them
    // alone.
    if (!r.SetAktion(kFibuExportJob))
        return;
    r.state().JobYear = qint16(jahr);
    r.state().JobVariante = alteForm ? 1 : 0;
    r.SetHeadline(QStringLiteral("Fibu-Datei(en) schreiben"));
    r.Execute();
}

// Loads the settings file on each call, so a changed target counts from the next copy on.
QString FibuDisketteZiel() {
    core::IniFile ini;
    ini.load(TDatenModulIni::IniFileName());
    return ini.readString(QStringLiteral("System"), QStringLiteral("FibuDiskette"));
}

void FibuDateiAufDiskette(const QString& exportOrdner, const QString& ziel, int mandant,
                          const std::function<bool(const QString&)>& ordnerAnlegen) {
    if (ziel.isEmpty())
        return;
    if (!(ordnerAnlegen ? ordnerAnlegen(exportOrdner) : QDir().mkpath(exportOrdner)))
        return;
    ui::FileRequest wahl;
    wahl.caption = QStringLiteral("Wählen Sie eine Fibu-Datei ...");
    wahl.folder = exportOrdner;
    // Client 12 gives the filter "*.12".
    wahl.filter = QStringLiteral("Fibu-Dateien (*.%1)").arg(mandant);
    wahl.fileName = QStringLiteral("*.rpt");
    const QStringList dateien = ui::dialogs().chooseFiles(wahl);
    if (dateien.isEmpty())
        return;
    if (QFileInfo::exists(ziel) &&
        !ui::askYesNo(QStringLiteral(
            "Auf der Diskette befindet sich bereits eine Fibu-Datei!\rÜberschreiben?")))
        return;
    // Copy beside the target first, so a failed copy leaves the old file in place.
    const QString neu = ziel + QStringLiteral(".neu");
    // QFile::copy does not overwrite, so a leftover from an earlier try would make the copy fail.
    QFile::remove(neu);
    bool ok = QFile::copy(dateien.first(), neu);
    if (ok) {
        // QFile::rename does not replace an existing file either, so the old one has to go first.
        QFile::remove(ziel);
        ok = QFile::rename(neu, ziel);
    }
    if (!ok) {
        QFile::remove(neu);
        ui::showError(QStringLiteral("Fehler beim Kopieren der Datei!"));
        return;
    }
    ui::showInformation(QStringLiteral("Fibu-Datei ") + QFileInfo(dateien.first()).fileName() +
                        QStringLiteral(" auf Diskette kopiert."));
}

void DebitorenKontoZuweisen(TDatenModul& dm, const std::function<int()>& pool) {
    db::Table& t = *dm.TBelege;
    if (!t.isOpen() || t.isEmpty() || leer(t, "GruppeID"))
        return;
    // A status of 3 or more counts as booked, and the account is then fixed.
    if (feld(t, "Status").asInteger() > 2) {
        ui::showError(QStringLiteral("Der Beleg wurde bereits gebucht!"));
        return;
    }
    if (!darfBelegSchreiben(feld(t, "GruppeID").asInteger()))
        return;
    const QVariantList eigene = dm.TAdressenLink->lookup(
        QStringLiteral("ID"), {feld(t, "AdresseID").asInteger()}, QStringLiteral("DebitorenKonto"));
    // An address that is not found or has no account gives 0, and the pool is then used without a
    // question.
    const int kunde = eigene.isEmpty() ? 0 : eigene.first().toInt();
    int nummer = 0;
    if (kunde > 0) {
        const ui::DialogResult wahl = ui::askWithButtons(
            QStringLiteral("Welche Nummer möchten Sie zuweisen?"), ui::MessageKind::Confirmation,
            {ui::DialogResult::Yes, ui::DialogResult::No, ui::DialogResult::Cancel},
            {QStringLiteral("&Nummer des Kunden"), QStringLiteral("&Sammel-Konto"), QString()});
        if (wahl == ui::DialogResult::Yes)
            nummer = kunde;
        else if (wahl == ui::DialogResult::No && pool)
            nummer = pool();
    } else if (pool) {
        nummer = pool();
    }
    // Covers a cancelled question, an absent pool and a pool choice of 0: the document stays as it
    // is.
    if (nummer <= 0)
        return;
    try {
        t.edit();
        feld(t, "DebKredKonto").setValue(nummer);
        t.post();
    } catch (const std::exception&) {
        // Takes the row out of edit mode, so the refused value does not linger in the open record.
        t.cancel();
        ui::showError(QStringLiteral("Fehler beim Zuweisen der Debitoren-Kontonummer!"));
    }
}

}  // namespace vx::documents
