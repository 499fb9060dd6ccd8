/*
 * Runs the contracts job up to a date the user picks and reports how many documents it made. The
 * dialog is preset from the settings file, and its choices reach the job through the shared
 * document state, not as arguments. For the run the lists lose their ranges and indexes, and a
 * guard object puts them back on whichever path leaves the function. The guard is built before the
 * address view is narrowed, so it covers the early return for an empty result and a job that the
 * runner refuses.
 */
#include "documents/Vertragslauf.h"

#include "core/datamodule/TDatenModul.h"
#include "core/jobs/BatchRunner.h"
#include "core/settings/IniFile.h"
#include "platform/db/Table.h"
#include "platform/ui/DialogService.h"

namespace vx::documents {

namespace {

const QString kAbschnitt = QStringLiteral("Vertrage");
constexpr qint16 kVertragsJob = 115;

VertragslaufWahl gespeicherteWahl(const VertragslaufUmgebung& u) {
    VertragslaufWahl w;
    core::IniFile ini;
    if (u.einstellungsDatei.isEmpty() || !ini.load(u.einstellungsDatei))
        return w;
    const QString druck = ini.readString(kAbschnitt, QStringLiteral("Druck"));
    // A stored key is used only if its print definition can be confirmed; otherwise Druck and
    // AltDruck both keep their defaults.
    if (!druck.isEmpty() && u.druckVorhanden && u.druckVorhanden(druck)) {
        w.Druck = druck;
        w.AltDruck = ini.readBool(kAbschnitt, QStringLiteral("AltDruck"), false);
    }
    // Stored one higher than used: a lacking entry reads as 0 and becomes -1, a stored 3 becomes
    // 2.
    w.Verarbeitung = ini.readInt(kAbschnitt, QStringLiteral("Verarbeitung"), 0) - 1;
    return w;
}

void wahlSpeichern(const VertragslaufUmgebung& u, const VertragslaufWahl& w) {
    if (!w.Speichern || u.einstellungsDatei.isEmpty())
        return;
    // Settings that cannot be written are skipped: the next run starts from the defaults.
    core::IniFile::update(
        u.einstellungsDatei,
        {{kAbschnitt, QStringLiteral("Verarbeitung"), QString::number(w.Verarbeitung + 1)},
         {kAbschnitt, QStringLiteral("AltDruck"), w.AltDruck ? "1" : "0"},
         {kAbschnitt, QStringLiteral("Druck"), w.Druck}});
}

// Puts the lists, the editor and the switches back whatever the run did.
class LaufAufraeumen {
public:
    LaufAufraeumen(TDatenModul& dm, BelegZustand& z, bool fuerAdresse,
                   const VertragslaufUmgebung& u)
        : dm_(dm), z_(z), fuerAdresse_(fuerAdresse), u_(u) {}
    ~LaufAufraeumen() {
        z_.VertragslaufAktiv = false;
        z_.BelegListeNachfuehren = true;
        // The run for one address leaves this view's range and index untouched, so there is
        // nothing to put back.
        if (!fuerAdresse_) {
            dm_.TAdresseBelege->cancelRange();
            dm_.TAdresseBelege->setIndexName(QStringLiteral("AdresseBelegeIdx"));
        }
        if (u_.editorBelegModus)
            u_.editorBelegModus(1);
        if (u_.listeGruppeAnwenden)
            u_.listeGruppeAnwenden();
    }
    LaufAufraeumen(const LaufAufraeumen&) = delete;
    LaufAufraeumen& operator=(const LaufAufraeumen&) = delete;

private:
    TDatenModul& dm_;
    BelegZustand& z_;
    bool fuerAdresse_;
    const VertragslaufUmgebung& u_;
};

}  // namespace

void VertraegeAusfuehren(TDatenModul& dm, BelegZustand& zustand, bool fuerAdresse,
                         const VertragslaufUmgebung& u) {
    if (!u.dialog || (u.darfOeffnen && !u.darfOeffnen()))
        return;
    const QString headline = fuerAdresse ? QStringLiteral("Verträge für Adresse ausführen")
                                         : QStringLiteral("Verträge ausführen");
    const std::optional<VertragslaufWahl> wahl = u.dialog(headline, gespeicherteWahl(u));
    if (!wahl)
        return;
    wahlSpeichern(u, *wahl);
    zustand.Vertragslauf = *wahl;

    dm.TBelege->cancelRange();
    dm.TBelege->setIndexName(QString());
    zustand.BelegListeNachfuehren = false;
    zustand.VertragslaufAktiv = true;
    // Destroyed at the end of the function, so the lists come back after the closing message box.
    // The guard keeps references, so its arguments must outlive it.
    const LaufAufraeumen aufraeumen(dm, zustand, fuerAdresse, u);

    if (!fuerAdresse) {
        db::Table& vertraege = *dm.TAdresseBelege;
        // Set before the range, whose bounds give a 2 and a date as key values.
        vertraege.setIndexName(QStringLiteral("VertragIdx"));
        // From the earliest date on: contracts without a due date are never due.
        vertraege.setRange({2, QDate(1899, 12, 31)}, {2, wahl->Bis});
        if (vertraege.isEmpty()) {
            ui::showInformation(QStringLiteral("Bis zum ") +
                                wahl->Bis.toString(QStringLiteral("dd.MM.yyyy")) +
                                QStringLiteral(" ist für keinen Vertrag ein neuer Beleg fällig!"));
            return;
        }
    }
    batch::BatchRunner& runner = u.runner ? *u.runner : batch::runner();
    // A refused job ends here without a message; the guard still restores the lists.
    if (!runner.SetAktion(kVertragsJob))
        return;
    runner.Execute();
    const QString anzahl =
        QString::number(runner.state().Counter1) + QStringLiteral(" Belege erzeugt.");
    if (runner.state().JobOk)
        ui::showInformation(anzahl);
    else
        ui::showError(anzahl + QStringLiteral("\rFunktion abgebrochen!"));
}

}  // namespace vx::documents
