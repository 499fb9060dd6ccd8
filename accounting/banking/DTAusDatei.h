#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace vx::accounting::banking {

// The client account a bank file is written for, its kind and day.
struct DTAusKopf {
    bool lastschrift = true;  // "LK" debits, else "GK" transfers
    QString Blz, KontoNr, Empfaenger;
    QDate datum;
};

// One transaction (one C record): the payee or payer, the text key, the amount and the purpose.
struct DTAusTransaktion {
    int adresseId = 0;
    QString Blz, KontoNr, Name;
    QString textschluessel;  // "04", "05" or "51"
    QString einzelZweck;     // the purpose of a transaction of one item
    QStringList zwecke;      // the purpose lines; the first stands in the record, up to 15 follow
    int anzahl = 0;
    qint64 cents = 0;
};

// The records of a DTAUS file (A, C per transaction, E) with the run totals. Texts are taken as
// stored; the file writes them as Windows-1252.
class DTAusDatei {
public:
    explicit DTAusDatei(DTAusKopf kopf) : kopf_(std::move(kopf)) {}

    QString aSatz() const;
    // The C record of `t`, added to the totals. The caller has checked its bank code, account
    // number (whole numbers) and amount (cSatzPasst).
    QString cSatz(const DTAusTransaktion& t);
    QString eSatz() const;

    // False when the amount does not fit the C record or the new sum the E record.
    bool cSatzPasst(qint64 cents) const;

    qint64 anzahl() const { return anzahl_; }
    qint64 summeCent() const { return summeCent_; }

private:
    DTAusKopf kopf_;
    qint64 anzahl_ = 0, summeCent_ = 0, summeKonto_ = 0, summeBlz_ = 0;
};

}  // namespace vx::accounting::banking
