#pragma once

#include "accounting/fibu/FibuLauf.h"
#include "core/settings/IniValues.h"

#include <QString>
#include <functional>
#include <optional>

class TDatenModul;

namespace vx::db {
class Table;
}

namespace vx::accounting::fibu {

// What the accounting line builder reads besides the records it looks up by key: the run, the
// settings, the client and the edition, the records the calling job positioned, and the fields
// it shares with its caller.
struct FibuSatzKontext {
    // Loads the active client's values and the settings the program read.
    explicit FibuSatzKontext(TDatenModul& dm, FibuLauf lauf = {});

    TDatenModul& dm;
    FibuLauf lauf;
    core::FibuIni fibu;

    // The client.
    int UmsatzsteuerSystem = 0;
    int FiBuKontoVKEU = 0;  // 0: none
    int FiBuKontoVKWelt = 0;
    int SammelDebKto = 0;
    QString MandantWaehrung;
    int NachKommaWaehrung = 2;
    // The accounting firm, the Varial tax number of documents without VAT (empty: none) and
    // whether an address has several bank connections.
    int FibuFirma = 0;
    QString FibuStSatzNrOhneMwSt;
    bool MultiBank = false;
    // Varial: the positions' own sales accounts split a document.
    bool FibuKontenIndividuell = false;
    // The switch of the collective debtor accounts and the edition.
    bool KontoPool = false;
    bool Sorvanta = false;
    // The collective debtor account of the pool range that holds the key, 0 when none; empty
    // while there is no pool.
    std::function<int(const QString& schluessel)> sammelDebKonto;

    // The records the caller positioned, by record kind: the document (also the settled
    // document of a discount line), the open item or payable, the payment and its allocation,
    // and the client's bank account of a debit run.
    db::Table* beleg = nullptr;
    db::Table* posten = nullptr;
    db::Table* zahlung = nullptr;
    db::Table* zahlungBuchung = nullptr;
    db::Table* mandantBank = nullptr;

    // Shared with the caller: account and counter account of the last line, the amount in
    // cents of payment and debit-run lines, and the archive link of the document's file
    // (emptied after every line).
    QString Konto;
    QString Gegenkonto;
    qint32 BetragCent = 0;
    QString FibuDateiLink;
    // The rounding log of the run (none: corrections are not logged) and its count of lines.
    std::function<void(const QString& zeile)> RundungProtokoll;
    int RundungAnzahl = 0;
};

// The debtor account of a cash sale without a customer account: the client's general one. When
// the client has none, the missing setting is reported for the document and nothing is given.
std::optional<QString> BarverkaufKonto(const FibuLauf& lauf, int gruppeId, const QString& belegId);

}  // namespace vx::accounting::fibu
