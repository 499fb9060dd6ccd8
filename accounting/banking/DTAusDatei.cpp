#include "accounting/banking/DTAusDatei.h"

#include "accounting/banking/DTAusFelder.h"
#include "accounting/export/FixedRecord.h"

#include <utility>

namespace vx::accounting::banking {

namespace {

using exports::FixedField;
using exports::FixedRecord;
using Kind = FixedField::Kind;

QString n(const QString& value, int width) {
    return DTAusNumberField(value, width).text;
}

QString blanks(int width) {
    return QString(width, QLatin1Char(' '));
}

constexpr qint64 kHoechstC = 99999999999LL;    // 11 digits
constexpr qint64 kHoechstE = 9999999999999LL;  // 13 digits
constexpr int kAbschnitt = 128;

void auffuellen(QString& satz) {
    const int rest = int(satz.size() % kAbschnitt);
    if (rest)
        satz += blanks(kAbschnitt - rest);
}

}  // namespace

QString DTAusDatei::aSatz() const {
    return FixedRecord(128, {{1, 4, Kind::Literal, QStringLiteral("0128")},
                             {5, 1, Kind::Literal, QStringLiteral("A")},
                             {6, 2, Kind::Literal,
                              kopf_.lastschrift ? QStringLiteral("LK") : QStringLiteral("GK")},
                             {8, 8, Kind::Literal, n(kopf_.Blz, 8)},
                             {16, 8, Kind::Literal, QStringLiteral("00000000")},
                             {24, 27, Kind::Literal, DTAusText(kopf_.Empfaenger, 27)},
                             {51, 6, Kind::Literal, kopf_.datum.toString(QStringLiteral("ddMMyy"))},
                             {57, 4, Kind::Blank},
                             {61, 10, Kind::Literal, n(kopf_.KontoNr, 10)},
                             {71, 57, Kind::Blank},
                             {128, 1, Kind::Literal, QStringLiteral("1")}});
}

bool DTAusDatei::cSatzPasst(qint64 cents) const {
    return cents >= 0 && cents <= kHoechstC && summeCent_ + cents <= kHoechstE;
}

QString DTAusDatei::cSatz(const DTAusTransaktion& t) {
    const int teile = int(qMin<qsizetype>(qMax<qsizetype>(t.zwecke.size() - 1, 0), 15));
    const QString zweck = t.anzahl == 1 || t.zwecke.isEmpty() ? t.einzelZweck : t.zwecke.first();
    const DTAusZahl blz = DTAusNumberField(t.Blz, 8);
    const DTAusZahl konto = DTAusNumberField(t.KontoNr, 10);
    QString satz = FixedRecord(
        187, {{1, 4, Kind::Literal, QLatin1Char('0') + PadDTAusNumber(3, 187 + 29 * teile)},
              {5, 1, Kind::Literal, QStringLiteral("C")},
              {6, 8, Kind::Literal, QStringLiteral("00000000")},
              {14, 8, Kind::Literal, blz.text},
              {22, 10, Kind::Literal, konto.text},
              {32, 13, Kind::Literal,
               QLatin1Char('0') + PadDTAusNumber(11, t.adresseId) + QLatin1Char('0')},
              {45, 2, Kind::Literal, t.textschluessel},
              {47, 3, Kind::Literal, QStringLiteral("000")},
              {50, 1, Kind::Blank},
              {51, 11, Kind::Literal, QStringLiteral("00000000000")},
              {62, 8, Kind::Literal, n(kopf_.Blz, 8)},
              {70, 10, Kind::Literal, n(kopf_.KontoNr, 10)},
              {80, 11, Kind::Literal, PadDTAusNumber(11, t.cents)},
              {91, 3, Kind::Blank},
              {94, 27, Kind::Literal, DTAusText(t.Name, 27)},
              {121, 8, Kind::Blank},
              {129, 27, Kind::Literal, DTAusText(kopf_.Empfaenger, 27)},
              {156, 27, Kind::Literal, DTAusText(zweck, 27)},
              {183, 1, Kind::Literal, QStringLiteral("1")},
              {184, 2, Kind::Blank},
              {186, 2, Kind::Literal, PadDTAusNumber(2, teile)}});
    // Two parts complete the first 256 bytes, four fill each further section.
    for (int i = 1; i <= teile; ++i) {
        if (i >= 3 && (i - 3) % 4 == 0)
            auffuellen(satz);
        satz += QStringLiteral("02") + DTAusText(t.zwecke[i], 27);
    }
    auffuellen(satz);
    ++anzahl_;
    summeCent_ += t.cents;
    summeKonto_ += konto.wert.value_or(0);
    summeBlz_ += blz.wert.value_or(0);
    return satz;
}

QString DTAusDatei::eSatz() const {
    return FixedRecord(128, {{1, 4, Kind::Literal, QStringLiteral("0128")},
                             {5, 1, Kind::Literal, QStringLiteral("E")},
                             {6, 5, Kind::Blank},
                             {11, 7, Kind::Literal, PadDTAusNumber(7, anzahl_)},
                             {18, 13, Kind::Literal, PadDTAusNumber(13, 0)},
                             {31, 17, Kind::Literal, PadDTAusNumber(17, summeKonto_)},
                             {48, 17, Kind::Literal, PadDTAusNumber(17, summeBlz_)},
                             {65, 13, Kind::Literal, PadDTAusNumber(13, summeCent_)},
                             {78, 51, Kind::Blank}});
}

}  // namespace vx::accounting::banking
