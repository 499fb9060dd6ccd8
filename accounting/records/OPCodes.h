#pragma once

#include <QString>
#include <optional>

namespace vx::accounting::records {

// The codes the open items, payments, allocations, cash book and turnover rows carry; each
// enum's value is the stored code, each text function gives the system's own words.

// Receivable (customer side) or payable (supplier side); `OPArt` of items and payments.
enum class OPArt : char { Forderung = 'O', Verbindlichkeit = 'V' };

// `OffenePosten.Status`.
enum class OPStatus : char { Offen = 'O', Erledigt = 'E', Storniert = 'S', Gutschrift = 'G' };

// `OffenePosten.MahnStatus`; 'E' and 'S' copy the status.
enum class MahnStatus : char {
    Mahnbar = 'O',
    Mahnbescheid = 'M',
    Bankeinzug = 'B',
    Kreditkarte = 'K',
    Mahnstopp = 'L',
    Erledigt = 'E',
    Storniert = 'S',
    FreigabeWartend = 'F',
    FreigabeAbgelehnt = 'X',
};

// `OffenePosten.Bankeinzug` of a receivable; a payable stores 1 while due for transfer.
enum class Bankeinzug : int { Normal = 0, Lastschrift = 1, Kreditkarte = 2, Vorkasse = 3 };

// `OffenePosten.Aktion` of a payable.
enum class Aktion : int {
    Ueberweisen = 1,
    Abbuchung = 2,
    Bar = 3,
    Ueberwiesen = 4,
    Scheck = 5,
    Manuell = 6,
};

// `OffenePosten.Freigabe` of a payable; an empty field means released.
enum class Freigabe : int { NichtBenoetigt = 0, Wartend = 1, Abgelehnt = 2, Wiedervorlage = 3 };

// `OffenePosten.FiBuStatus` of a payable.
enum class FibuStatus : int { Erfasst = 1, Rechnungseingangsbuch = 2, Fibu = 3 };

// `FiBuExport` of payments and allocations; 2 and above mean reversed after export.
enum class FibuExport : int { Offen = 0, Exportiert = 1, Storniert = 2 };

// `Zahlungen.Erledigt`.
enum class ZahlungErledigt : char { Ja = 'J', Nein = 'N' };

// `ZahlungBuchungen.OffenePostenID` below 1.
enum class Buchungsziel : int { Mahngebuehren = -1, Ueberzahlung = -2 };

// `Kasse.BuchungsArt`.
enum class KassenArt : int { Einnahme = 1, Ausgabe = -1, Barzahlung = 2, BarzahlungStorno = -2 };

// `Umsatz.Code`.
enum class UmsatzCode : int { Kunde = 1, Lieferant = 2 };

// The payment types the system writes itself.
namespace zahlungsart {
inline const QString Vorkasse = QStringLiteral("VK");
inline const QString Gutschrift = QStringLiteral("GS");
inline const QString Bankeinzug = QStringLiteral("BEZ");
inline const QString Kreditkarte = QStringLiteral("KK");
inline const QString Ueberweisungslauf = QStringLiteral("DTA");
}  // namespace zahlungsart

inline QString code(char c) {
    return QString(QLatin1Char(c));
}
template <class E>
QString code(E e) {
    return code(static_cast<char>(e));
}

QString text(OPArt a);
QString text(OPStatus s, OPArt a = OPArt::Forderung);
QString text(Bankeinzug b);
QString text(Aktion a);
// Empty (a null value) is released.
QString freigabeText(const std::optional<int>& f);
QString text(FibuStatus s);
// What an allocation's target is: "OP-Nr. n", the fees, the overpayment, or the pay-out.
QString buchungszielText(const std::optional<int>& offenePostenId, bool mitBankverbindung);
// The hint of a due payable by its settling kind; empty for the others.
QString faelligHinweis(Aktion a);

}  // namespace vx::accounting::records
