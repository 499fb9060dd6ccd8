#include "accounting/DebitorenKonto.h"

#include "core/datamodule/TDatenModul.h"
#include "core/records/NumberRanges.h"
#include "core/settings/TDatenModulIni.h"
#include "core/tools/Clock.h"
#include "core/tools/ErrorReport.h"
#include "documents/FeldZugriff.h"
#include "documents/booking/BuchungsDienste.h"
#include "platform/db/Table.h"
#include "platform/ui/DialogService.h"
#include "printforms/OwnCursor.h"

#include <exception>

namespace vx::accounting {

using documents::feld;
using documents::leer;

int AssignDebKredKto(TDatenModul& dm, int adresseId, bool debitor) {
    const std::unique_ptr<db::Table> adressen = printforms::ownCursor(*dm.TAdressen);
    if (!adressen->locate(QStringLiteral("ID"), {adresseId}))
        return -1;
    const char* spalte = debitor ? "DebitorenKonto" : "KreditorenKonto";
    if (!leer(*adressen, spalte)) {
        core::ReportError(QStringLiteral("AssignDebKredKto"),
                          debitor ? QStringLiteral("1") : QStringLiteral("0"),
                          QStringLiteral("Die Adresse Nummer %1 hat bereits eine %2itoren-"
                                         "Kontonummer!")
                              .arg(adresseId)
                              .arg(debitor ? QStringLiteral("Deb") : QStringLiteral("Kred")));
        return -1;
    }
    core::NumberRanges* nummern = dm.numberRanges();
    const int nummer = nummern ? nummern->NummerVergeben(core::NummerZiehen, core::NummernStamm,
                                                         debitor ? 2 : 3, core::Clock::today())
                               : -1;
    if (nummer <= 0)
        return -1;
    try {
        adressen->edit();
        feld(*adressen, spalte).setValue(nummer);
        adressen->post();
    } catch (const std::exception& e) {
        if (documents::bearbeitet(*adressen))
            adressen->cancel();
        core::ReportError(
            QStringLiteral("AssignDebKredKto"), QString::number(adresseId),
            QString::fromUtf8(e.what()) + QStringLiteral("|Fehler beim Zuweisen des Kontos!"));
        return -1;
    }
    return nummer;
}

namespace {

bool kontoSetzen(db::Table& belege, const documents::BelegDaten& b, int konto) {
    try {
        belege.edit();
        feld(belege, "DebKredKonto").setValue(konto);
        belege.post();
        return true;
    } catch (const std::exception& e) {
        if (documents::bearbeitet(belege))
            belege.cancel();
        core::ReportError(QStringLiteral("CheckDebitorenKonto"),
                          QStringLiteral("%1-%2").arg(b.GruppeID).arg(b.ID),
                          QString::fromUtf8(e.what()) +
                              QStringLiteral("|Fehler beim Zuweisen der Debitoren-Kontonummer!"));
        return false;
    }
}

}  // namespace

bool DebitorenKontoPruefen(TDatenModul& dm, const documents::BelegDaten& b) {
    const TDatenModulIni* ini = DatenModulIni();
    const std::unique_ptr<db::Table> belege = printforms::ownCursor(*dm.TBelege);
    if (!belege->locate(QStringLiteral("GruppeID;ID"), {b.GruppeID, b.ID}))
        return false;
    bool ok = !leer(*belege, "DebKredKonto");
    if (ini && !ini->Belege.CheckDebKredKonto)
        return true;
    const bool ekvb = feld(*belege, "BelegAnEKVB").asBoolean() && !leer(*belege, "EKVBID");
    const int adresse = ekvb ? feld(*belege, "EKVBID").asInteger() : b.AdresseID;
    const std::unique_ptr<db::Table> adressen = printforms::ownCursor(*dm.TAdressen);
    const bool gefunden = adressen->locate(QStringLiteral("ID"), {adresse});
    if (!gefunden) {
        core::ReportError(QStringLiteral("CheckDebitorenKonto"),
                          QStringLiteral("%1-%2").arg(b.GruppeID).arg(b.ID),
                          QStringLiteral("Fehler beim Laden der Adresse Nummer %1!").arg(adresse));
    } else if (!leer(*adressen, "DebitorenKonto")) {
        const int beiAdresse = feld(*adressen, "DebitorenKonto").asInteger();
        if (!ok)
            return kontoSetzen(*belege, b, beiAdresse);
        const int beimBeleg = feld(*belege, "DebKredKonto").asInteger();
        if (beimBeleg == beiAdresse)
            return true;
        ui::MessageRequest r;
        r.kind = ui::MessageKind::Warning;
        r.text = QStringLiteral(
                     "Bei der Adresse ist eine andere Debitoren-Kontonummer (%1) als "
                     "beim Beleg (%2) hinterlegt!\rNummer aus Adresse übernehmen?")
                     .arg(beiAdresse)
                     .arg(beimBeleg);
        r.buttons = {ui::DialogResult::Yes, ui::DialogResult::No};
        if (ui::dialogs().message(r) == ui::DialogResult::Yes)
            return kontoSetzen(*belege, b, beiAdresse);
        return true;
    }
    if (ok || !gefunden)
        return ok;
    if (ekvb) {
        ui::showError(
            QStringLiteral("Einkaufsverbände benötigen eigene Debitoren-Konten und können nicht "
                           "auf Sammelkonten gebucht werden!"));
        return false;
    }
    core::NumberRanges* nummern = dm.numberRanges();
    const int naechste = nummern ? nummern->NummerVergeben(core::NummerLesen, core::NummernStamm, 2,
                                                           core::Clock::today())
                                 : -1;
    if (naechste < 1) {
        ui::showError(
            QStringLiteral("Die Adresse hat kein Debitoren-Konto und im Mandantenstamm ist keine "
                           "Nummer hinterlegt!\rBuchen nicht möglich."));
        return false;
    }
    const bool ohneFrage = dm.Mandant.AutoDebKredNr || (ini && !ini->Belege.AskDebKredKonto);
    if (!ohneFrage && !ui::askYesNo(QStringLiteral("Die Adresse hat kein Debitoren-Konto!\rSoll "
                                                   "das nächste freie zugewiesen werden?")))
        return false;
    const int konto = AssignDebKredKto(dm, adresse, true);
    return konto > 0 && kontoSetzen(*belege, b, konto);
}

}  // namespace vx::accounting
