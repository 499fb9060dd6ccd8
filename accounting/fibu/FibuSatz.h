#pragma once

#include "accounting/fibu/FibuSatzKontext.h"

#include <QChar>
#include <QDate>
#include <QString>
#include <memory>

namespace vx::accounting::fibu {

// The kind of one accounting line: what record it books and how.
struct FibuSatzArt {
    // 1 document, 2 open item or payable, 3 payment or allocation, 4 open item of a debit run.
    int Art = 1;
    // The VAT slot '1'..'5' of a document or open item, '0' the whole document.
    QChar Slot = u'0';
    // The VAT code whose accounts are used; -1 none.
    int MwStSatzID = -1;
    bool Einkauf = false;
    bool Gutschrift = false;
    // A reversal line: the sign turns; a missing payment term is no error.
    bool Storno = false;
    // Payments: 1 payment, 2 discount of a settlement, 3 allocation to a fixed account,
    // 4 allocation with its own account. Debit run: 1 amount, 2 discount. Else 0.
    int Unterart = 0;
};

// The booking lines of the accounting export, built over a context. A failure is shown to the
// user and gives false; nothing is thrown to the caller, who decides whether its job goes on.
class FibuSatzBauer {
public:
    explicit FibuSatzBauer(FibuSatzKontext& kontext);
    ~FibuSatzBauer();
    FibuSatzBauer(const FibuSatzBauer&) = delete;
    FibuSatzBauer& operator=(const FibuSatzBauer&) = delete;

    // One line of the run's format into `satz` (emptied first); false with an empty or partial
    // line when it could not be built or the format has no lines of this kind.
    bool GetFibuSatz(QString& satz, const FibuSatzArt& art);
    // The column names of the DATEV file.
    QString GetFibuKopfzeile() const;

    // The error report of a line: the box "Fibu: " + text, for documents with the group and
    // number; the line fails.
    void FibuFehler(const QString& text);
    // Account and tax key of the VAT code of the current line: "K" the revenue or expense
    // account, "Sk" the discount account; the accounts valid from the code's date on once the
    // tax date reaches it.
    QString FibuKontoAusMwSt(const QString& buchstaben);
    // A client account setting as text; an empty one is an error naming `bezeichnung`.
    QString FibuMandantKonto(int wert, const QString& bezeichnung);

    FibuSatzKontext& kontext() { return k_; }

private:
    struct Lauf;
    bool bauen(QString& satz, const FibuSatzArt& art);
    bool datev(QString& satz, Lauf& l);
    // The fixed-length line of 175 characters; `bedingung` is the document's payment term when
    // the line carries it, else null.
    bool ibm(QString& satz, const FibuSatzArt& art, db::Table* bedingung);
    // The record kind's date, address, currency, document fields, account and text.
    bool quelle(Lauf& l);
    // The counter account of the line (and its tax key where an account of a VAT code or of
    // the item's slot is taken).
    void gegenkonto(Lauf& l, db::Table& adresse, int zone);
    // The allocations of the current payment until one names an open item with an account.
    void gegenkontoAusBuchungen(Lauf& l);
    double betrag(const FibuSatzArt& art) const;
    // A text field without the separator and the mask; line breaks become blanks.
    QString rein(QString text) const;

    FibuSatzKontext& k_;
    struct Cursoren;
    std::unique_ptr<Cursoren> c_;
    Lauf* l_ = nullptr;
    bool ok_ = true;
};

// A text field of a DATEV line without the separator's first character and the mask; line
// breaks become blanks.
QString FibuTextRein(const FibuLauf& lauf, QString text);

// A date as digits without separators: day, month, four-digit year, or with `kurz` two.
QString FibuDatum(bool kurz, const QDate& datum);

}  // namespace vx::accounting::fibu
