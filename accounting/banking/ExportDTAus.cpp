#include "accounting/banking/ExportDTAus.h"

#include "accounting/banking/DTAusDatei.h"
#include "accounting/banking/DTAusFelder.h"
#include "accounting/banking/OffenerBetrag.h"
#include "accounting/export/ExportCents.h"
#include "accounting/export/ExportRun.h"
#include "accounting/records/RegelCursor.h"
#include "accounting/export/ExportFields.h"
#include "core/datamodule/TDatenModul.h"
#include "core/tools/Clock.h"
#include "core/tools/ErrorReport.h"
#include "core/tools/NumberText.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/DialogService.h"
#include "printforms/OwnCursor.h"

#include <exception>
#include <optional>
#include <stdexcept>

namespace vx::accounting::banking {

namespace {

double feldZahl(db::Table& t, const char* name) {
    return t.fieldByName(name).asFloat();
}
int feldGanz(db::Table& t, const char* name) {
    return t.fieldByName(name).asInteger();
}
QString feldText(db::Table& t, const char* name) {
    return t.fieldByName(name).asString();
}

// The single purpose of an item: "RE " + number + ", " + date.
QString einzelZweck(db::Table& op) {
    return QStringLiteral("RE ") + feldText(op, "BelegNummer") + QStringLiteral(", ") +
           op.fieldByName("BelegDatum").asDate().toString(QStringLiteral("dd.MM.yyyy"));
}

// The run's state: the file, the transaction under construction and the totals.
class DTAusSchreiber {
public:
    DTAusSchreiber(TDatenModul& dm, const DTAusAuftrag& a, exports::ExportRun& run,
                   std::vector<SkontoRuecknahme>& korrekturen)
        : dm_(dm),
          a_(a),
          run_(run),
          korrekturen_(korrekturen),
          // One predicate for the file's kind and every text key: a debit is a run of
          // receivables that is neither a credit transfer nor a reverse booking.
          lastschrift_(a.OPArt == u'O' && !a.Gutschriften && !a.Umkehrbuchung),
          saetze_({lastschrift_, a.firmenBank.Blz, a.firmenBank.KontoNr, a.firmenBank.Empfaenger,
                   core::Clock::today()}) {}

    BankLauf lauf() {
        korrekturen_.clear();
        if (vorbereiten()) {
            if (a_.Gutschriften)
                gutschriften();
            else if (a_.Erneuern)
                erneuern();
            else
                abbuchen();
            if (lauf_.JobAktiv)
                FlushDTAusRecord(true, 0);
            if (lauf_.JobAktiv)
                schreiben(saetze_.eSatz(), QStringLiteral("E-Satz"));
        }
        lauf_.SatzAnzahl = saetze_.anzahl();
        lauf_.SummeCent = saetze_.summeCent();
        if (!lauf_.JobAktiv) {
            // A stopped run leaves no file that looks complete and books nothing.
            run_.discard();
            korrekturen_.clear();
        }
        return lauf_;
    }

private:
    bool vorbereiten() {
        if (!CheckFirmenBank(a_.firmenBank.Blz, a_.firmenBank.KontoNr)) {
            lauf_.JobAktiv = false;
            return false;
        }
        const QString ordner = dm_.tableFolders().data + QStringLiteral("/DTAus");
        if (!exports::EnsureExportDirectory(ordner, QStringLiteral("DTAus-Export"))) {
            lauf_.JobAktiv = false;
            return false;
        }
        const QString buchstabe = a_.Gutschriften ? QStringLiteral("G") : QString(a_.OPArt);
        lauf_.FibuDatei = buchstabe + QLatin1Char('_') +
                          core::Clock::today().toString(QStringLiteral("yyyyMMdd")) +
                          (a_.Erneuern ? QStringLiteral("_Neu") : QString());
        lauf_.ExportDatei = ordner + QLatin1Char('/') + lauf_.FibuDatei + QStringLiteral(".DTA");
        if (!exports::MayReplaceExport(lauf_.ExportDatei)) {
            lauf_.JobAktiv = false;
            return false;
        }
        file_ = &run_.add();
        if (!file_->open(lauf_.ExportDatei, exports::PendingExportFile::Mode::Replace)) {
            ui::showError(QLatin1Char('"') + lauf_.ExportDatei + QStringLiteral("\"\rIO-Error ") +
                          file_->errorString());
            lauf_.JobAktiv = false;
            return false;
        }
        schreiben(saetze_.aSatz(), QStringLiteral("A-Satz"));
        return true;
    }

    void schreiben(const QString& satz, const QString& was) {
        if (!file_->write(satz))
            core::ReportError(
                QStringLiteral("ExportDTAus"), was,
                QStringLiteral("Zeichen ohne Windows-1252-Code als \"?\" geschrieben"), true);
    }

    QString textschluessel() const {
        if (!lastschrift_)
            return QStringLiteral("51");
        return t_.lastschriftArt == 2 ? QStringLiteral("04") : QStringLiteral("05");
    }

    // The payee or payer taken over when a transaction begins.
    void uebernehmen(const BankAdresse& adr, const BankKonto& konto, const QString& zweck) {
        t_.d = {};
        t_.d.adresseId = adr.ID;
        t_.d.Blz = konto.Blz;
        t_.d.KontoNr = konto.KontoNr;
        t_.d.Name = konto.Empfaenger;
        t_.d.einzelZweck = zweck;
        t_.lastschriftArt = adr.LastschriftArt;
        t_.sammel = adr.SammelAbbuchung;
        t_.liste = adr.SammelAbbuchungListe;
    }

    // Whether the transaction under construction is finished before an item of `adresseId`; it
    // is written then. True when a new one begins.
    bool FlushDTAusRecord(bool final, int adresseId, bool sammel = true) {
        if (t_.d.anzahl == 0)
            return true;
        const bool schreibenJetzt = final || a_.Gutschriften || adresseId != t_.d.adresseId ||
                                    (a_.OPArt == u'O' && !sammel) || t_.d.zwecke.size() > 15;
        if (!schreibenJetzt)
            return false;
        WriteDTAusCRecord();
        t_.d.zwecke.clear();
        t_.d.cents = 0;
        t_.d.anzahl = 0;
        return true;
    }

    void AddVerwendungszweck(const QString& belegNummer) {
        QStringList& z = t_.d.zwecke;
        if (z.isEmpty())
            z << QStringLiteral("RE ") + belegNummer;
        else if (t_.liste)
            z.first() = QStringLiteral("ABBUCHUNG NACH AUFSTELLUNG");
        else if (z.last().size() + belegNummer.size() + 2 <= 27)
            z.last() += QStringLiteral(", ") + belegNummer;
        else
            z << belegNummer;
    }

    void posten(int id, qint64 cents, const QString& belegNummer) {
        t_.d.cents += cents;
        ++t_.d.anzahl;
        AddVerwendungszweck(belegNummer);
        ++lauf_.PostenAnzahl;
        lauf_.posten.push_back({id, cents});
    }

    // A bank code or account number the file cannot hold stops the run.
    bool feldPruefen(const QString& wert, const char* fehlt, const char* ungueltig, int laenge) {
        QString v = wert;
        v.remove(QLatin1Char(' '));
        if (v.isEmpty()) {
            ui::showError(QString::fromUtf8(fehlt));
            return false;
        }
        const DTAusZahl z = DTAusNumberField(v, laenge);
        const bool passt = laenge == 8 ? v.size() == 8 : v.size() <= 10;
        if (!z.wert || !passt) {
            ui::showError(QString::fromUtf8(ungueltig) + wert + QStringLiteral(")!"));
            return false;
        }
        return true;
    }

    void WriteDTAusCRecord() {
        if (!feldPruefen(t_.d.KontoNr, "Kontonummer fehlt!", "Ungültige Kontonummer (", 10) ||
            !feldPruefen(t_.d.Blz, "Bankleitzahl fehlt!", "Ungültige Bankleitzahl (", 8)) {
            lauf_.JobAktiv = false;
            return;
        }
        if (!saetze_.cSatzPasst(t_.d.cents)) {
            ui::showError(QStringLiteral("Der Betrag ist für die DTAus-Datei zu groß!"));
            lauf_.JobAktiv = false;
            return;
        }
        t_.d.textschluessel = textschluessel();
        schreiben(saetze_.cSatz(t_.d),
                  QStringLiteral("C-Satz Adresse ") + QString::number(t_.d.adresseId));
    }

    // Marked open items of the kind and view in work, in the table's order.
    void abbuchen() {
        const std::unique_ptr<db::Table> op = printforms::ownCursor(*dm_.TOffenePosten);
        op->setIndexName(QStringLiteral("IDIdx"));
        op->setRange({QString(a_.OPArt)}, {QString(a_.OPArt)});
        const int stellen = dm_.Mandant.NachKommaWaehrung;
        for (op->first(); !op->eof() && lauf_.JobAktiv; op->next()) {
            if (!ImEinzugMarkiert(*op, a_.EinzugArt))
                continue;
            const int id = feldGanz(*op, "ID");
            const double betrag = feldZahl(*op, "AbbuchenBetrag");
            if (betrag < 0.01) {
                ui::showError(QStringLiteral("Kein abzubuchender Betrag vorhanden!\rOP-Nummer: ") +
                              QString::number(id));
                lauf_.JobAktiv = false;
                continue;
            }
            const int adresseId = feldGanz(*op, "AdresseID");
            const BankAdresse* adr = leser_.imLauf(adresseId);
            if (!adr) {
                AbortWithOPError(lauf_, id, AdresseFehltText(adresseId), 2);
                continue;
            }
            BankKonto konto;
            konto.Empfaenger = adr->KontoInhaber;
            konto.KontoNr = adr->KontoNr;
            konto.Blz = adr->Blz;
            if (dm_.Mandant.MultiBank) {
                const int bvId = feldGanz(*op, "BankverbindungID");
                const std::optional<BankKonto> k = CheckEinzugBankverbindung(
                    *adr, {bvId, false, QStringLiteral("zum Offenen Posten "), a_.OPArt, true, id},
                    lauf_);
                if (!k) {
                    const QString wort = a_.OPArt == u'O' ? QStringLiteral("Lastschrift")
                                                          : QStringLiteral("Überweisung");
                    AbortWithOPError(
                        lauf_, id,
                        bvId < 1
                            ? QStringLiteral("Bei Adresse Nummer ") + QString::number(adresseId) +
                                  QStringLiteral(" ist keine Bankverbindung für ") + wort +
                                  QStringLiteral(" freigegeben!")
                            : QStringLiteral("Die zum Offenene Posten hinterlegte "
                                             "Bankverbindung wurde bei der Adresse nicht "
                                             "gefunden!"),
                        3);
                    continue;
                }
                konto = *k;
            }
            if (NochOffenAmSatz(*op, records::OPArt(a_.OPArt.toLatin1()), stellen) <= 0.0009)
                continue;
            if (FlushDTAusRecord(false, adresseId, adr->SammelAbbuchung))
                uebernehmen(*adr, konto, einzelZweck(*op));
            if (!lauf_.JobAktiv)
                continue;
            posten(id, exports::toCents(betrag), feldText(*op, "BelegNummer"));
        }
    }

    // Credits marked for transfer, one record each; the purpose is the payment's own.
    void gutschriften() {
        const std::unique_ptr<db::Table> z = printforms::ownCursor(*dm_.TZahlungen);
        for (z->first(); !z->eof() && lauf_.JobAktiv; z->next()) {
            if (feldGanz(*z, "Ueberweisen") != 1 || feldText(*z, "OPArt") != QString(a_.OPArt))
                continue;
            const int id = feldGanz(*z, "ID");
            const double betrag = feldZahl(*z, "UWBetrag") + feldZahl(*z, "UWVersand");
            if (betrag < 0.01) {
                ui::showError(
                    QStringLiteral("Kein zu überweisenden Betrag vorhanden!\rZahlung-Nummer: ") +
                    QString::number(id));
                lauf_.JobAktiv = false;
                continue;
            }
            const int adresseId = feldGanz(*z, "AdresseID");
            const BankAdresse* adr = leser_.imLauf(adresseId);
            if (!adr) {
                AbortWithZahlungError(lauf_, id, AdresseFehltText(adresseId), 2);
                continue;
            }
            const std::optional<BankKonto> k =
                CheckEinzugBankverbindung(*adr,
                                          {feldGanz(*z, "UWBankverbindungID"), false,
                                           QStringLiteral("zur Überweisung "), a_.OPArt, true, 0},
                                          lauf_);
            if (!k) {
                // Paying the credit out without its transfer would lose it: the run stops.
                lauf_.JobAktiv = false;
                continue;
            }
            QString zweck = feldText(*z, "Bemerkung");
            if (zweck.isEmpty())
                zweck = QStringLiteral("Guthaben vom ") +
                        z->fieldByName("Datum").asDate().toString(QStringLiteral("dd.MM.yyyy"));
            zweck = zweck.left(27);
            FlushDTAusRecord(false, adresseId);
            uebernehmen(*adr, *k, zweck);
            t_.d.cents += exports::toCents(betrag);
            ++t_.d.anzahl;
            t_.d.zwecke << zweck;
            ++lauf_.PostenAnzahl;
            lauf_.posten.push_back({id, exports::toCents(betrag)});
        }
    }

    // The payments of a booked run again, one record per payment (another when its purpose
    // lines pass 16).
    void erneuern() {
        const QString zahlungsArt =
            a_.OPArt == u'O' ? QStringLiteral("BEZ") : QStringLiteral("DTA");
        const std::unique_ptr<db::Table> z = printforms::ownCursor(*dm_.TZahlungen);
        z->setIndexName(QStringLiteral("DatumIdx"));
        z->setRange({QString(a_.OPArt), a_.laufDatum}, {QString(a_.OPArt), a_.laufDatum});
        const std::unique_ptr<db::Table> b = printforms::ownCursor(*dm_.TZahlungBuchungen);
        b->setIndexName(QString());
        const std::unique_ptr<db::Table> op = printforms::ownCursor(*dm_.TOffenePosten);
        const int stellen = dm_.Mandant.NachKommaWaehrung;
        for (z->first(); !z->eof() && lauf_.JobAktiv; z->next()) {
            if (feldText(*z, "ZahlungsArtIDa") != zahlungsArt)
                continue;
            const int zahlungId = feldGanz(*z, "ID");
            const int adresseId = feldGanz(*z, "AdresseID");
            const std::optional<BankAdresse> adr = leser_.lesen(adresseId);
            if (!adr) {
                ui::showError(QStringLiteral("Adresse Nr. ") + QString::number(adresseId) +
                              QStringLiteral(" nicht gefunden!"));
                lauf_.JobAktiv = false;
                continue;
            }
            BankKonto konto;
            konto.Empfaenger = adr->KontoInhaber;
            konto.KontoNr = adr->KontoNr;
            konto.Blz = adr->Blz;
            if (dm_.Mandant.MultiBank) {
                const int bvId = feldGanz(*z, "BankverbindungID");
                std::optional<BankKonto> k;
                if (bvId > 0)
                    k = CheckEinzugBankverbindung(
                        *adr, {bvId, false, QStringLiteral("bei der Zahlung "), a_.OPArt, true, 0},
                        lauf_);
                if (!k) {
                    ui::showError(QStringLiteral("Adresse Nr. ") + QString::number(adresseId) +
                                  QStringLiteral(": Fehler bei der Anwahl der Bankverbindung (") +
                                  QString::number(bvId) + QStringLiteral(")!"));
                    lauf_.JobAktiv = false;
                    continue;
                }
                konto = *k;
            }
            uebernehmen(*adr, konto, QString());
            double skontoSumme = 0;
            b->setRange({zahlungId}, {zahlungId});
            for (b->first(); !b->eof() && lauf_.JobAktiv; b->next()) {
                const int opId = feldGanz(*b, "OffenePostenID");
                if (!op->locate(QStringLiteral("OPArt;ID"), {QString(a_.OPArt), opId})) {
                    ui::showError(QStringLiteral("Offener Posten Nr. ") + QString::number(opId) +
                                  QStringLiteral(" nicht gefunden!"));
                    lauf_.JobAktiv = false;
                    continue;
                }
                double betrag = feldZahl(*b, "Betrag");
                if (a_.SkontoRetournieren) {
                    const double prozent = feldZahl(*op, "SkontoProzent");
                    if (prozent <= 0.009 || feldZahl(*b, "BetragSkonto") >= 0.01)
                        continue;
                    const double neu = core::RundeWert(stellen, betrag * (100 - prozent) / 100);
                    const double skonto = core::RundeWert(stellen, betrag - neu);
                    korrekturen_.push_back({zahlungId, opId, neu, skonto});
                    skontoSumme += skonto;
                    betrag = skonto;
                }
                // A payment whose purpose lines pass 16 goes on in another record.
                if (t_.d.zwecke.size() > 15 && FlushDTAusRecord(true, adresseId))
                    uebernehmen(*adr, konto, QString());
                t_.d.einzelZweck = einzelZweck(*op);
                posten(opId, exports::toCents(betrag), feldText(*op, "BelegNummer"));
            }
            if (!lauf_.JobAktiv)
                continue;
            if (QString(t_.d.Blz).remove(QLatin1Char(' ')).isEmpty() ||
                QString(t_.d.KontoNr).remove(QLatin1Char(' ')).isEmpty()) {
                ui::showError(QStringLiteral("Fehlende Blz oder Konto-Nr bei Adresse ") +
                              QString::number(adresseId) + QLatin1Char('!'));
                lauf_.JobAktiv = false;
                continue;
            }
            if (t_.d.cents > 0)
                FlushDTAusRecord(true, adresseId);
            t_.d = {};
            if (skontoSumme > 0.009)
                korrekturen_.push_back({zahlungId, 0, 0, skontoSumme});
        }
    }

    struct Transaktion {
        DTAusTransaktion d;
        int lastschriftArt = 0;
        bool sammel = false, liste = false;
    };

    TDatenModul& dm_;
    const DTAusAuftrag& a_;
    exports::ExportRun& run_;
    std::vector<SkontoRuecknahme>& korrekturen_;
    const bool lastschrift_;
    BankAdressenLeser leser_{dm_};
    DTAusDatei saetze_;
    exports::PendingExportFile* file_ = nullptr;
    Transaktion t_;
    BankLauf lauf_;
};

}  // namespace

BankLauf ExportDTAus(TDatenModul& dm, const DTAusAuftrag& a, exports::ExportRun& run,
                     std::vector<SkontoRuecknahme>& korrekturen) {
    return DTAusSchreiber(dm, a, run, korrekturen).lauf();
}

void SkontoRuecknahmeBuchen(TDatenModul& dm, const std::vector<SkontoRuecknahme>& korrekturen) {
    const std::unique_ptr<db::Table> op = records::regelCursor(*dm.TOffenePosten);
    const std::unique_ptr<db::Table> b = records::regelCursor(*dm.TZahlungBuchungen);
    const std::unique_ptr<db::Table> z = records::regelCursor(*dm.TZahlungen);
    b->setIndexName(QString());
    for (const SkontoRuecknahme& k : korrekturen) {
        if (k.opId == 0) {
            // The payment loses the discount its allocations gave back.
            if (!z->locate(QStringLiteral("ID"), {k.zahlungId}))
                throw std::runtime_error("Zahlung nicht gefunden");
            z->edit();
            z->fieldByName("Betrag").setValue(core::RundeWert(
                dm.Mandant.NachKommaWaehrung, feldZahl(*z, "Betrag") - k.betragSkonto));
            z->post();
            continue;
        }
        if (!op->locate(QStringLiteral("ID"), {k.opId}) ||
            !b->locate(QStringLiteral("ZahlungID;OffenePostenID"), {k.zahlungId, k.opId}))
            throw std::runtime_error("Offener Posten oder Buchung nicht gefunden");
        op->edit();
        op->fieldByName("BisherBezahlt").setValue(feldZahl(*op, "BisherBezahlt") - k.betragSkonto);
        op->fieldByName("BisherBezahltSkonto")
            .setValue(feldZahl(*op, "BisherBezahltSkonto") + k.betragSkonto);
        op->post();
        b->edit();
        b->fieldByName("BetragSkonto").setValue(k.betragSkonto);
        b->fieldByName("Betrag").setValue(k.betrag);
        b->post();
    }
}

BankLauf DTAusLauf(TDatenModul& dm, const DTAusAuftrag& a,
                   const std::function<bool(const BankLauf&)>& buchen) {
    exports::ExportRun run;
    std::vector<SkontoRuecknahme> korrekturen;
    BankLauf lauf = ExportDTAus(dm, a, run, korrekturen);
    if (!lauf.JobAktiv)
        return lauf;
    const exports::ExportRun::Result r = run.finish(*dm.database(), [&] {
        if (buchen && !buchen(lauf))
            return false;
        try {
            SkontoRuecknahmeBuchen(dm, korrekturen);
        } catch (const std::exception& e) {
            core::ReportError(QStringLiteral("ExportDTAus"), QString(),
                              QStringLiteral("Fehler bei Korrektur des Offenen Posten und der "
                                             "Buchung!\r") +
                                  QString::fromUtf8(e.what()));
            return false;
        }
        return true;
    });
    if (!r.booked)
        lauf.JobAktiv = false;
    return lauf;
}

}  // namespace vx::accounting::banking
