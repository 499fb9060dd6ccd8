#pragma once

#include <QChar>
#include <QDate>
#include <QString>
#include <array>

namespace vx::accounting::exports {

// The fixed-width records of the Varial input files, laid out from values their builders
// computed. Number fields take their values as text (amounts already with their sign); the
// record lengths hold whatever the values are.

// The head every booking and tax record starts with.
struct VarialKopf {
    QString firma;    // accounting firm number
    QString periode;  // yyyymm of the document date
    QDate exportDatum;
    QString laufNr;  // running number of the export file + 1
    QString satzNr;  // count of main records, or of tax records
};

// The term block of a main record, positions 461 to 516.
struct VarialZahlungsblock {
    enum class Art { Ohne, KeineBedingung, Bedingung };
    Art art = Art::Ohne;  // Ohne: a split line (blanks)
    QString skontoTage, skontoProzent, nettoTage;
    QString skontoDatum;  // yymmdd or "000000"
    QDate faellig;
    QString skontofaehig;  // with its sign
};

struct VarialHauptsatzWerte {
    VarialKopf kopf;
    QString satzArt;  // "BUC", "DIV", "SAB"
    QChar kontoArt = u' ';
    QString konto;
    QChar gegenkontoArt = u' ';
    QString gegenkonto;
    QString belegId;
    QDate belegdatum;
    QString valuta;    // yymmdd or six blanks
    QString belegTyp;  // "AR " or "AG "
    QChar buchungsArt = u'1';
    QString brutto;  // with sign 1
    QString mwst;    // with sign 2; empty: blanks
    QString steuerNr;
    QString prozent;
    QString text;
    VarialZahlungsblock zahlung;
};

// One slot of a tax record; an unused slot has empty values (blanks).
struct VarialSteuerSlot {
    QString steuerNr, mwst, netto;
};

struct VarialSteuersatzWerte {
    VarialKopf kopf;
    QChar kontoArt = u' ';
    QString konto;
    QString belegId;
    QDate belegdatum;
    std::array<VarialSteuerSlot, 5> slots;
};

// The address's values of the account and address records.
struct VarialAdressWerte {
    QString firma;
    QChar art = u'1';  // 1 debtor, 2 creditor
    QString konto;
    QString matchCode;
    QString name, name2, postfachPlz, postfach, strasse, plz, ort, postfachOrt;
    QString name1;  // as stored, for the short name
    QString anrede;
    QString telefon1, telefon2, fax;
    QString ustLand;      // two characters, "**" without a VAT number
    QString ustNummer;    // its digits
    QString lastschrift;  // "**" for a debtor
    QString inhaber;
    QString bankArt;  // "0" or "4"
    QString blz, kontoNr, bank, iban;
    QString email, homepage;
};

inline constexpr int kVarialHauptsatzLaenge = 632;
inline constexpr int kVarialSteuersatzLaenge = 389;
inline constexpr int kVarialKontosatzLaenge = 338;
inline constexpr int kVarialAdresssatzLaenge = 1333;

QString VarialHauptsatz(const VarialHauptsatzWerte& w);
QString VarialSteuersatz(const VarialSteuersatzWerte& w);
QString VarialKontosatz(const VarialAdressWerte& w);
QString VarialAdresssatz(const VarialAdressWerte& w);

// An amount with two decimals and a decimal comma whatever the locale, then its sign.
QString VarialBetrag(double betrag, QChar vorzeichen = {});

}  // namespace vx::accounting::exports
