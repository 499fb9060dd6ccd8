/*
 * Lays out four kinds of fixed-width record as lists of fields, each with a 1-based start
 * position, a width and a kind, and has FixedRecord turn a list into one string. The small helpers
 * in the unnamed namespace make one field each, and the record functions chain them so that a
 * field starts where the one before it ends. The widths don't depend on the values, so a layout
 * that fits once also fits for other values. No state is kept between calls and no line end is
 * added. Amounts go into the value structs as text, in the form VarialBetrag gives them.
 */
#include "accounting/export/VarialSatz.h"

#include "accounting/export/FixedRecord.h"

#include <vector>

namespace vx::accounting::exports {

namespace {

using K = FixedField::Kind;

// The width is taken from the text, so the literal fills its field exactly. A text of another
// length moves the end of the field, and the next field's start then leaves a gap or an overlap,
// which FixedRecord answers with std::logic_error.
FixedField lit(int pos, const QString& text) {
    return {pos, int(text.size()), K::Literal, text};
}

// Latin-1 gives one character per byte, so the width equals the byte count of the constant.
FixedField lit(int pos, const char* text) {
    return lit(pos, QString::fromLatin1(text));
}

// A null QChar would enter the record as the character U+0000. A blank takes its place, and the
// field is one wide either way.
FixedField zeichen(int pos, QChar c) {
    return lit(pos, QString(c.isNull() ? QChar(u' ') : c));
}

// Zeros as a literal and not as a number field, because a number field with an empty value comes
// out as blanks.
FixedField nullen(int pos, int width) {
    return {pos, width, K::Literal, QString(width, QLatin1Char('0'))};
}

// Not the same as text() with an empty value, which starts with a star.
FixedField leer(int pos, int width) {
    return {pos, width, K::Blank};
}

// Right-aligned with zeros in front, and a blank inside the value becomes a zero too: "1 23" in
// six places gives 001023. An empty value leaves the field blank, which keeps "no value" apart
// from zero.
FixedField zahl(int pos, int width, const QString& v) {
    return {pos, width, K::N, v};
}

// Left-aligned, filled with blanks and cut at the width: "Müllerin" in five places gives "Mülle".
// An empty value gives a star followed by blanks.
FixedField text(int pos, int width, const QString& v) {
    return {pos, width, K::T, v};
}

// Six places as yymmdd, so 31 January 2024 gives 240131. The empty braces stand for the text
// member, so that the date reaches the member after it.
FixedField datum(int pos, const QDate& d) {
    return {pos, 6, K::D, {}, d};
}

// Builds the block as a record of its own, counted from 1, so block position p lands at 460 + p of
// the main record: the due date at 36 becomes 496. Each way out gives 56 characters.
// VarialHauptsatz relies on that, since it inserts the block as a literal and goes on at 517.
QString zahlungsblock(const VarialZahlungsblock& z) {
    // There is no default branch, so a compiler that checks enum switches can point out a new Art.
    // Bedingung alone leaves the switch and reaches the layout below it.
    switch (z.art) {
        case VarialZahlungsblock::Art::Ohne:
            return FixedRecord(56, {leer(1, 56)});
        case VarialZahlungsblock::Art::KeineBedingung:
            return FixedRecord(56, {lit(1, "000"), leer(4, 53)});
        case VarialZahlungsblock::Art::Bedingung:
            break;
    }
    // The first three places tell the cases apart: 999 here, 000 without a condition, blanks for
    // Ohne. The last field starts at 42 and is 15 wide, which ends the block at 56.
    return FixedRecord(
        56, {lit(1, "999"), zahl(4, 3, z.skontoTage), zahl(7, 5, z.skontoProzent), lit(12, "000"),
             lit(15, "00,00"), zahl(20, 4, z.nettoTage), zahl(24, 6, z.skontoDatum),
             lit(30, "000000"), datum(36, z.faellig), zahl(42, 15, z.skontofaehig)});
}

}  // namespace

QString VarialBetrag(double betrag, QChar vorzeichen) {
    // asprintf formats by the C locale, so a dot stands before the decimals and no group
    // separators appear; the replacement below depends on both. 1234.5 becomes "1234.50" and then
    // "1234,50".
    QString s = QString::asprintf("%1.2f", betrag);
    s.replace(u'.', u',');
    // The default argument is a null QChar and adds nothing. The sign is the caller's choice and
    // isn't derived from the amount: 123.45 with '+' gives "123,45+", and a negative amount keeps
    // its own minus in front as well.
    if (!vorzeichen.isNull())
        s += vorzeichen;
    return s;
}

QString VarialHauptsatz(const VarialHauptsatzWerte& w) {
    const VarialKopf& k = w.kopf;
    // A field's position is the previous position plus the previous width, up to the J at 632.
    // Widening a field means moving those after it and raising the record length, or taking the
    // places from a blank field next to it. A gross amount "123,45+" fills 116 to 130 as
    // 00000000123,45+. The blank added to the booking text keeps that value from being empty,
    // which a text field would mark with a star; from 50 characters on, the cut removes it again.
    return FixedRecord(kVarialHauptsatzLaenge, {lit(1, "VX"),
                                                zahl(3, 3, k.firma),
                                                zahl(6, 6, k.periode),
                                                datum(12, k.exportDatum),
                                                zahl(18, 6, k.laufNr),
                                                zahl(24, 5, k.satzNr),
                                                lit(29, "00000"),
                                                text(34, 3, w.satzArt),
                                                leer(37, 3),
                                                zeichen(40, w.kontoArt),
                                                zahl(41, 8, w.konto),
                                                zeichen(49, w.gegenkontoArt),
                                                zahl(50, 8, w.gegenkonto),
                                                leer(58, 11),
                                                zahl(69, 11, w.belegId),
                                                leer(80, 3),
                                                datum(83, w.belegdatum),
                                                zahl(89, 6, w.valuta),
                                                text(95, 3, w.belegTyp),
                                                leer(98, 6),
                                                text(104, 10, QStringLiteral("RechAus")),
                                                zeichen(114, w.buchungsArt),
                                                leer(115, 1),
                                                zahl(116, 15, w.brutto),
                                                zahl(131, 15, w.mwst),
                                                leer(146, 15),
                                                zahl(161, 3, w.steuerNr),
                                                leer(164, 5),
                                                zahl(169, 6, w.prozent),
                                                leer(175, 93),
                                                lit(268, "000"),
                                                leer(271, 67),
                                                text(338, 50, w.text + u' '),
                                                leer(388, 73),
                                                lit(461, zahlungsblock(w.zahlung)),
                                                leer(517, 115),
                                                lit(632, "J")});
}

QString VarialSteuersatz(const VarialSteuersatzWerte& w) {
    const VarialKopf& k = w.kopf;
    // Positions 1 to 33 match the main record's head, and from 34 on the two layouts differ. The
    // list is a vector because the slot fields are added in loops.
    std::vector<FixedField> f{lit(1, "VX"),
                              zahl(3, 3, k.firma),
                              zahl(6, 6, k.periode),
                              datum(12, k.exportDatum),
                              zahl(18, 6, k.laufNr),
                              zahl(24, 5, k.satzNr),
                              lit(29, "00000"),
                              zeichen(34, w.kontoArt),
                              zahl(35, 8, w.konto),
                              zahl(43, 11, w.belegId),
                              leer(54, 3),
                              datum(57, w.belegdatum),
                              leer(63, 5)};
    // The slots are stored by column, not one slot after the other: first the five tax numbers,
    // then the five tax amounts, then the five net amounts. The slot with index 2 has its number
    // at 74, its tax at 113 and its net amount at 188.
    for (int i = 0; i < 5; ++i)
        f.push_back(zahl(68 + 3 * i, 3, w.slots[i].steuerNr));
    // Starts at 83 because the five numbers of three places end at 82.
    for (int i = 0; i < 5; ++i)
        f.push_back(zahl(83 + 15 * i, 15, w.slots[i].mwst));
    // Starts at 158 because the five tax amounts of 15 places end at 157.
    for (int i = 0; i < 5; ++i)
        f.push_back(zahl(158 + 15 * i, 15, w.slots[i].netto));
    // Fills 233 to 389, the end of the record. Another slot would move this field and both amount
    // columns.
    f.push_back(leer(233, 157));
    return FixedRecord(kVarialSteuersatzLaenge, f);
}

QString VarialKontosatz(const VarialAdressWerte& w) {
    // Only the firm, the kind, the account and the match code come from the values; the rest is
    // constant. The blank at the end of "11000 " belongs to the layout: without it position 112
    // would be uncovered and FixedRecord would throw.
    return FixedRecord(kVarialKontosatzLaenge, {lit(1, "VX"),
                                                zahl(3, 3, w.firma),
                                                zeichen(6, w.art),
                                                zahl(7, 8, w.konto),
                                                text(15, 15, w.matchCode),
                                                lit(30, "000"),
                                                leer(33, 3),
                                                nullen(36, 24),
                                                lit(60, "000"),
                                                leer(63, 2),
                                                nullen(65, 12),
                                                leer(77, 2),
                                                nullen(79, 12),
                                                leer(91, 2),
                                                nullen(93, 12),
                                                leer(105, 2),
                                                lit(107, "11000 "),
                                                nullen(113, 11),
                                                lit(124, "999"),
                                                nullen(127, 18),
                                                leer(145, 15),
                                                nullen(160, 27),
                                                leer(187, 15),
                                                leer(202, 1),
                                                nullen(203, 24),
                                                leer(227, 10),
                                                lit(237, "00000"),
                                                leer(242, 25),
                                                nullen(267, 19),
                                                leer(286, 45),
                                                leer(331, 2),
                                                lit(333, "000000")});
}

QString VarialAdresssatz(const VarialAdressWerte& w) {
    // Passed to text fields that have no value here. They come out as a star and blanks, so
    // replacing them with leer() would change the record's content.
    const QString leerText;
    // The country part as it stands, a single character followed by a blank.
    const QString land = w.ustLand.left(2).leftJustified(2, u' ');
    // The short name at 375 is ten characters of name1, a blank and the town, cut at 20:
    // "Hausverwaltung" and "Bremen" give "Hausverwal Bremen", and at least nine characters of the
    // town fit. The second telephone number stands before the first. The country goes in as a
    // literal, which works because it was brought to exactly two characters above; as a text field
    // an empty one would show a star.
    return FixedRecord(kVarialAdresssatzLaenge, {lit(1, "VX"),
                                                 zahl(3, 3, w.firma),
                                                 zeichen(6, w.art),
                                                 zahl(7, 8, w.konto),
                                                 nullen(15, 11),
                                                 text(26, 15, w.matchCode),
                                                 lit(41, "000"),
                                                 leer(44, 10),
                                                 text(54, 40, w.name),
                                                 text(94, 40, w.name2),
                                                 text(134, 40, leerText),
                                                 text(174, 10, w.postfachPlz),
                                                 text(184, 10, w.postfach),
                                                 text(194, 40, w.strasse),
                                                 text(234, 10, w.plz),
                                                 text(244, 40, w.ort),
                                                 text(284, 40, leerText),
                                                 text(324, 40, w.postfachOrt),
                                                 text(364, 3, leerText),
                                                 text(367, 3, leerText),
                                                 lit(370, "00000"),
                                                 text(375, 20, w.name1.left(10) + u' ' + w.ort),
                                                 text(395, 50, w.anrede),
                                                 text(445, 20, w.telefon2),
                                                 text(465, 20, w.telefon1),
                                                 text(485, 20, leerText),
                                                 text(505, 20, w.fax),
                                                 text(525, 20, leerText),
                                                 text(545, 20, leerText),
                                                 text(565, 20, leerText),
                                                 lit(585, land),
                                                 text(587, 13, w.ustNummer),
                                                 leer(600, 2),
                                                 nullen(602, 57),
                                                 text(659, 10, leerText),
                                                 text(669, 10, leerText),
                                                 text(679, 25, leerText),
                                                 lit(704, "001000"),
                                                 leer(710, 4),
                                                 lit(714, "000"),
                                                 nullen(717, 12),
                                                 zahl(729, 2, w.lastschrift),
                                                 nullen(731, 9),
                                                 text(740, 40, w.inhaber),
                                                 nullen(780, 7),
                                                 text(787, 10, leerText),
                                                 zahl(797, 3, w.bankArt),
                                                 text(800, 15, w.blz),
                                                 text(815, 25, w.kontoNr),
                                                 text(840, 40, w.bank),
                                                 lit(880, "000"),
                                                 text(883, 15, leerText),
                                                 text(898, 25, leerText),
                                                 text(923, 40, leerText),
                                                 lit(963, "000"),
                                                 text(966, 10, leerText),
                                                 text(976, 15, leerText),
                                                 text(991, 25, leerText),
                                                 text(1016, 40, leerText),
                                                 text(1056, 40, leerText),
                                                 text(1096, 40, leerText),
                                                 text(1136, 40, leerText),
                                                 leer(1176, 7),
                                                 nullen(1183, 9),
                                                 leer(1192, 1),
                                                 text(1193, 35, w.iban),
                                                 nullen(1228, 8),
                                                 text(1236, 40, w.email),
                                                 lit(1276, "0"),
                                                 text(1277, 50, w.homepage),
                                                 nullen(1327, 7)});
}

}  // namespace vx::accounting::exports
