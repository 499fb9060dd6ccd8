#pragma once

#include "documents/booking/BuchungsDienste.h"

#include <QSet>
#include <deque>
#include <memory>

class TDatenModul;

namespace vx::db {
class Table;
}

namespace vx::test {

// Recording stand-ins for the services booking calls. They write the rows their services promise
// (article stock, open items, cash entries, credits, article turnover per position) through
// cursors of their own, so that those writes join the booking step's transaction, and log each
// call as one line.
class BuchungsFakes final : public documents::FibuDienst,
                            public documents::LagerDienst,
                            public documents::KalenderDienst,
                            public documents::ProduktionDienst,
                            public documents::DruckDienst,
                            public documents::BuchungsDialoge {
public:
    explicit BuchungsFakes(TDatenModul& dm);
    ~BuchungsFakes() override;

    documents::BuchungsDienste dienste();

    QStringList aufrufe;
    bool debitorOk = true;
    bool sperreBeiPruefung = false;  // the record check meets another workstation's lock
    QSet<int> mengeAbgelehnt;        // stock actions the stock booking refuses
    QString mengeMeldung;            // a box the stock booking shows while it books
    bool masseAbbrechen = false;
    std::deque<std::optional<int>> wahlen;  // answers of the choice dialogs, in order
    std::optional<documents::ObjektOrtWahl> objektOrtWahl;  // the object location answer

    bool CheckMandantWaehrung(const documents::BelegDaten& b) override;
    bool CheckDebitorenKonto(const documents::BelegDaten& b) override;
    bool OPBuchen(const documents::BelegDaten& b, QString& fehler) override;
    bool BarzahlungBuchen(const documents::BelegDaten& b, int modus, QString& fehler) override;
    bool GutschriftBuchen(const documents::BelegDaten& b, QChar art, QString& fehler) override;
    bool OPStornieren(const documents::BelegDaten& b, QString& fehler) override;
    bool VerbindlichkeitStornieren(const documents::BelegDaten& b, QChar art,
                                   QString& fehler) override;
    bool MengeBuchen(const documents::BelegDaten& b, int aktion, QString& fehler) override;
    bool UmsatzBuchen(const documents::BelegDaten& b, bool storno, QString& fehler) override;
    bool BelegArtBuchtLager(int) const override { return true; }
    void BelegAufgabe(const documents::BelegDaten& b, int modus) override;
    documents::MasseUebernahme StoreMasseFragen(int gruppe, int belegId, int barcode,
                                                const QString& text) override;
    bool StoreMasseInAdresse(int gruppe, int code, int belegId, int barcode, int empfaengerId,
                             documents::MasseUebernahme wahl, QString& fehler) override;
    bool BookAllMaterial(int gruppe, int belegId, int barcode, bool storno,
                         QString& fehler) override;
    void BelegDrucken(const documents::BelegDaten& b) override;
    std::optional<int> speichernWahl(const QString& modus, const QStringList& optionen,
                                     int vorgabe) override;
    std::optional<int> auswahl(const QString& titel, const QStringList& knoepfe,
                               const QStringList& texte) override;
    std::optional<documents::ObjektOrtWahl> objektOrt(int aktion, int gruppe, int belegId,
                                                      int positionId) override;

private:
    db::Table& cursor(const char* table, const db::Table& like);
    std::optional<int> naechsteWahl(const QString& was);

    TDatenModul& dm_;
    std::vector<std::unique_ptr<db::Table>> cursors_;
};

}  // namespace vx::test
