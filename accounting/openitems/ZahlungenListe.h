#pragma once

#include <QChar>
#include <QDate>
#include <QObject>
#include <QString>
#include <QVariant>
#include <memory>
#include <optional>

class TDatenModul;

namespace vx::db {
class Field;
class Table;
}  // namespace vx::db

namespace vx::accounting::records {
struct OPZustand;
}

namespace vx::accounting::openitems {

// The text of an allocation's target: the open item (with its document while `mitBeleg`;
// `belegId` nullopt: no such item), the dunning fees (-1), the overpayment (-2), or, without a
// target, the amount paid out (with a bank account: transferred).
QString BuchText(const QVariant& offenePostenId, bool bankverbindung, bool mitBeleg,
                 const std::optional<QVariant>& belegId);

// An allocation's payment as the open item shows it: kind, date, amount and remark.
QString ZahlungText(const QString& zahlungsArt, const QDate& datum, double betrag,
                    const QString& bemerkung);

// The payments and allocations of the data module's cursors: their record rules, and the
// payment list that follows the address of the current open item.
class ZahlungenListe : public QObject {
    Q_OBJECT

public:
    ZahlungenListe(TDatenModul& dm, records::OPZustand& zustand);
    ~ZahlungenListe() override;
    ZahlungenListe(const ZahlungenListe&) = delete;
    ZahlungenListe& operator=(const ZahlungenListe&) = delete;

    void install();

    // Restricts the payments to the current open item's address: of the kind shown and, unless
    // the open-items window shows one address only, of the payment display chosen. Nothing
    // while the payments are not synchronised.
    void SetZahlungenRange();
    // After the current open item changed: restricts the payments again when its address is
    // another than the one they were restricted to.
    void folgen();
    // The next change of the current item restricts the payments anew.
    void vergessen() { ZahlungenAdresseID = -1; }

    // Operations that walk many items or payments switch this off for their duration.
    bool ZahlungenSynchron = true;
    // The address the payments were last restricted to (-1 none).
    int ZahlungenAdresseID = -1;
    // 'N' the payments with something left to allocate, 'J' the settled ones.
    QChar ZahlungenErledigt = QLatin1Char('N');
    // While set, an allocation's text names the item's document.
    bool VerrechnungMitBeleg = false;
    // The open-items window shows one address only.
    bool NurEineAdresse = false;

Q_SIGNALS:
    // The current payment moved or its date changed.
    void zahlungsDatumGeaendert(const QVariant& datum);

private:
    struct Cursors;
    void buchungAnzeigen(db::Table& t);
    void zuordnungAnzeigen(db::Table& t);

    TDatenModul& dm_;
    records::OPZustand& zustand_;
    std::unique_ptr<Cursors> cursors_;
    QMetaObject::Connection posten_, zahlungen_;
};

// For the scope of a routine that moves the open items itself: the payments do not follow
// them, and are restricted anew to the current item's address at its end.
class ZahlungenRuhen {
public:
    explicit ZahlungenRuhen(ZahlungenListe* liste);
    ~ZahlungenRuhen();
    ZahlungenRuhen(const ZahlungenRuhen&) = delete;
    ZahlungenRuhen& operator=(const ZahlungenRuhen&) = delete;

private:
    ZahlungenListe* liste_;
    bool vorher_ = true;
};

}  // namespace vx::accounting::openitems
