#pragma once

#include <QColor>
#include <QDate>
#include <QString>
#include <functional>
#include <optional>
#include <utility>

namespace vx::db {
class Table;
}

namespace vx::beleg {

class Kontext;
class PositionBearbeiten;

// The colours of an appointment row; nothing: drawn normally.
struct TerminFarbe {
    QColor text;
    QColor hintergrund;
};
// Open appointments (status "O") by their date against today: overdue red, today yellow
// (blue text), later lime (green text); a selected row gets black text on the colour.
std::optional<TerminFarbe> TerminFarben(const QString& status, const QDate& datum,
                                        const QDate& heute, bool ausgewaehlt);

// Restricts the appointments view to the current position: (client,) group, document and
// barcode on the view's position index.
void RangeTermineShowToPosition(db::Table& termine, db::Table& position, bool termineGlobal,
                                int mandantId);

// The subsystems the order page reaches: the production-order module of the order edition,
// the run calculation, the stock and the calendar. Each installs its entries when it is there;
// an absent one leaves its button inert.
struct AuftragPorts {
    // The order record's text part (1 to 3) and its saving.
    std::function<QString(int teil)> auftragText;
    std::function<void(int teil, const QString& text)> memoSpeichern;
    // Puts the order record into edit state and marks it modified.
    std::function<void()> auftragBearbeiten;
    // The customer measurements of a position.
    std::function<void(int gruppe, int belegId, int barcode)> adresseMasse;
    // The material window of the position; false when it may not open.
    std::function<bool()> materialDarfOeffnen;
    std::function<void()> material;
    // The run calculation of the position, the screen-printing pre-calculation and the
    // post-calculation of the order position.
    std::function<void()> aufKalk;
    std::function<void()> vorkalkulation;
    std::function<void()> kalkulation;
    // The open order positions of an article in other documents.
    std::function<void(int gruppe, const QString& artikel, int belegId)> artikelAuftraege;
    // The week calendar: whether it is open, and it in delivery-date mode.
    std::function<bool()> kalenderOffen;
    std::function<void()> lieferterminKalender;
    // The order types, for choosing while `auswahl`; the type chosen.
    std::function<std::optional<QString>(bool auswahl)> auftragsTypen;
    // The order-type choice of a new order: the key chosen and its name; nullopt: none.
    std::function<std::optional<std::pair<QString, QString>>()> auftragsTypWaehlen;
};

// The editor's side of the order page of a position: the three order texts, the production
// data buttons and the order type of the header.
class AuftragSeite {
public:
    AuftragSeite(Kontext& k, PositionBearbeiten& bearbeiten) : k_(k), bearbeiten_(bearbeiten) {}

    AuftragPorts ports;
    // The order memo: shows a text (and clears its modified mark), and what it holds.
    std::function<void(const QString& text)> memoZeigen;
    std::function<QString()> memoText;

    int teil() const { return teil_; }
    static QString GruppenTitel(int teil);

    // Puts the current part into the memo.
    void LoadAuftragMemo();
    // A toggle button chose `teil`: the part shown before is saved first. True when the part
    // changed.
    bool AuftragTextZeigen(int teil, bool auftragsEdition);
    // A key in the memo.
    void MemoAuftragKeyDown();

    void ButtonMasseClick();
    void ButtonMaterialClick();
    void ButtonVorKalkClick(bool aufKalkAktiv, bool sorvanta, bool kalkulation,
                            bool auftragsEdition);
    void ButtonProduktionsStufeClick();
    void ButtonAuftragArtikelClick();
    void ButtonLieferdatumClick();
    void ButtonAuftragsTypClick();

private:
    Kontext& k_;
    PositionBearbeiten& bearbeiten_;
    int teil_ = 1;
};

}  // namespace vx::beleg
