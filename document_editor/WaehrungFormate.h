#pragma once

#include <QColor>
#include <QSet>
#include <QString>

class TDatenModul;

namespace vx::db {
class Table;
}

namespace vx::beleg {

// The display formats of the amounts of documents and open items by their currency's decimals,
// and the small look-ups the documents share, each remembering its last answer.
class WaehrungFormate {
public:
    explicit WaehrungFormate(TDatenModul& dm) : dm_(dm) {}
    ~WaehrungFormate();
    WaehrungFormate(const WaehrungFormate&) = delete;
    WaehrungFormate& operator=(const WaehrungFormate&) = delete;

    // Forgets the answers whenever the client's documents open anew (a client switch) and
    // whenever a currency or an address is saved or deleted.
    void install();

    // "#,###,##0." and one "0" per decimal.
    static QString zahlenFormat(int nachkomma);
    // The colour of client colour number 1 .. 16; an invalid colour (the button face) otherwise.
    static QColor GetMandantFarbe(int nummer);

    // Formats the amount fields of the current document (or open item) for its currency; false
    // when the currency is empty or the one formatted last. The table's change handlers do not
    // see the change of format.
    bool SetBelegWaehrungFormat(db::Table& belege, bool editionAuftrag);
    bool SetOPWaehrungFormat(db::Table& offenePosten);
    // The decimals of the last formatted document currency, for display only.
    int anzeigeNachkomma() const { return nachkomma_; }

    // The international code of a currency; its own key when it has none, empty when unknown.
    QString GetWaehrungInternational(const QString& waehrung);
    // The article-text identifiers an address wants on its documents.
    QSet<QChar> BelegArtikelTextLaden(int adresseId);

    // Forgets every remembered answer: a client switch, a saved currency or address.
    void zuruecksetzen();

private:
    int nachkommaVon(const QString& waehrung);

    TDatenModul& dm_;
    bool installiert_ = false;
    QString belegWaehrung_;
    QString opWaehrung_;
    int nachkomma_ = 2;
    QString internationalKey_;
    QString internationalAntwort_;
    int artikelTextAdresse_ = 0;
    QSet<QChar> artikelText_;
};

}  // namespace vx::beleg
