/*
 * Works out what two choice dialogs show and allow from the arguments alone, without touching a
 * widget or a table. For the save choice, speichernLayout takes its output word from ausgabeWort,
 * and both that function and speichernTaste go through ausgabeArt, so captions and letters agree
 * on what an unknown output means. For the document kinds, belegArtErlaubt finds the row of a kind
 * in belegArtZeilen by its position and then asks for the write right of that row's group.
 */
#include "shell/einstellungen/Auswahldialoge.h"

namespace vx::shell {

// Counts the captions that are not empty: use 3 fills two of the four and gives 2, an unknown use
// gives 0.
int SpeichernLayout::sichtbar() const {
    int n = 0;
    for (const QString& b : buttons)
        n += b.isEmpty() ? 0 : 1;
    return n;
}

// The result stays within 1 to 3, whatever comes in: 3 stays 3, while 0, 7 or -1 become 1.
// ausgabeWort relies on this range for its array index.
int ausgabeArt(int ausgabe) {
    return ausgabe == 2 || ausgabe == 3 ? ausgabe : 1;
}

QString ausgabeWort(int ausgabe, bool mitAccelerator) {
    static const std::array<QString, 3> mit = {QStringLiteral("&Drucken"), QStringLiteral("&Faxen"),
                                               QStringLiteral("P&DF-Export")};
    static const std::array<QString, 3> ohne = {QStringLiteral("Drucken"), QStringLiteral("Faxen"),
                                                QStringLiteral("PDF-Export")};
    const size_t i = size_t(ausgabeArt(ausgabe) - 1);
    return mitAccelerator ? mit[i] : ohne[i];
}

SpeichernLayout speichernLayout(int verwendung, int ausgabe, int belegGruppe) {
    const QString lsRe = QStringLiteral("Lieferschein &+ Rechnung");
    const QString bar = QStringLiteral("Bar&verkaufsrechnung");
    const QString aendern = QStringLiteral("Belegart ändern in ...");
    switch (verwendung) {
        case 1: {
            // The plain word is needed here because the fourth caption already carries its
            // accelerator in "S&peichern".
            const QString wort = ausgabeWort(ausgabe, false);
            // Only the word order of the fourth caption depends on the group: with PDF, group 2
            // gives "S&peichern, Buchen, PDF-Export" and group 4 "S&peichern, PDF-Export, Buchen".
            const bool buchenZuerst = belegGruppe == 2 || belegGruppe == 10;
            const QString vier =
                buchenZuerst
                    ? QString(QStringLiteral("S&peichern, Buchen, ") + wort)
                    : QString(QStringLiteral("S&peichern, ") + wort + QStringLiteral(", Buchen"));
            return {QStringLiteral("Beleg speichern ..."),
                    {QStringLiteral("&Speichern"),
                     QStringLiteral("Speichern && ") + ausgabeWort(ausgabe, true),
                     QStringLiteral("Speichern && &Buchen"), vier}};
        }
        case 2:
            return {QStringLiteral("Lieferschein-Status ..."),
                    {QStringLiteral("&Keine automatische Übernahme"),
                     QStringLiteral("Übernahme in &Einzelrechnung"),
                     QStringLiteral("&Sammelrechnung erlaubt"), QStringLiteral("Er&ledigt")}};
        // Uses 3, 4 and 5 offer two kinds out of the same three, so a caption changes its place:
        // delivery note plus invoice is button 1 in use 3 but button 2 in use 5. A button number
        // therefore has a meaning only together with its use.
        case 3:
            return {aendern, {lsRe, bar, {}, {}}};
        case 4:
            return {aendern, {QStringLiteral("&Rechnung"), bar, {}, {}}};
        case 5:
            return {aendern, {QStringLiteral("&Rechnung"), lsRe, {}, {}}};
        case 8:
            return {QStringLiteral("Auftrag aktivieren ..."),
                    {QStringLiteral("Manuelle Auslieferung"),
                     QStringLiteral("Automatische Übernahme"),
                     {},
                     {}}};
        case 9:
            return {QStringLiteral("Auftrag übernehmen in ..."),
                    {QStringLiteral("&Lieferschein"), lsRe, bar, {}}};
        default:
            return {};
    }
}

int speichernTaste(int verwendung, int ausgabe, QChar zeichen) {
    if (verwendung != 1)
        return 0;
    // Lower case first, so that "D" typed with Shift or Caps Lock works like "d".
    const QChar c = zeichen.toLower();
    // "d" presses button 2 for fax as well, although the fax caption marks the "F"; "f" counts for
    // fax alone.
    if (c == u'd' || (c == u'f' && ausgabeArt(ausgabe) == 2))
        return 2;
    if (c == u'b')
        return 3;
    return 0;
}

// The row of kind n must stand at position n - 1, because belegArtErlaubt indexes the table that
// way instead of searching it. Several kinds may share a group: 4, 5 and 6 all depend on the right
// of group 4.
const std::array<BelegArtZeile, 13>& belegArtZeilen() {
    static const std::array<BelegArtZeile, 13> zeilen = {{
        {1, 1, false},
        {2, 2, false},
        {3, 3, false},
        {4, 4, false},
        {5, 4, false},
        {6, 4, false},
        {7, 5, false},
        {8, 5, false},
        {9, 6, true},
        {10, 7, false},
        {11, 8, true},
        {12, 9, true},
        {13, 10, true},
    }};
    return zeilen;
}

// Kind 8 is the one caption that depends on the edition; a number outside 1 to 13 gives an empty
// text.
QString belegArtCaption(int art, bool editionSorvanta) {
    switch (art) {
        case 1:
            return QStringLiteral("&Angebot");
        case 2:
            return QStringLiteral("Au&ftrag");
        case 3:
            return QStringLiteral("&Lieferschein");
        case 4:
            return QStringLiteral("&Rechnung");
        case 5:
            return QStringLiteral("Lieferschein &+ Rechnung");
        case 6:
            return QStringLiteral("Bar&verkaufsrechnung");
        case 7:
            return QStringLiteral("Rechnungs&korrektur");
        case 8:
            return editionSorvanta ? QStringLiteral("Pr&ovisions-Gutschrift")
                                   : QStringLiteral("&Gutschrift");
        case 9:
            return QStringLiteral("&Preisanfrage");
        case 10:
            return QStringLiteral("&Bestellung");
        case 11:
            return QStringLiteral("&Stornierung");
        case 12:
            return QStringLiteral("Waren&eingangs-Lieferschein");
        case 13:
            return QStringLiteral("Schnell-Br&ief");
        default:
            return {};
    }
}

QString belegArtHeadline(int editorModus) {
    return editorModus == 1 ? QStringLiteral("Beleg-Art wählen ...")
                            : QStringLiteral("Beleg-Art für Vertrag wählen ...");
}

bool belegArtErlaubt(int art, const std::array<bool, 11>& schreiben, int editorModus) {
    // Has to come before the lookup, since art - 1 is used as an index without a further check.
    if (art < 1 || art > 13)
        return false;
    const BelegArtZeile& z = belegArtZeilen()[size_t(art - 1)];
    if (editorModus == 2 && z.vertragNicht)
        return false;
    // Kind 9 asks for schreiben[6] and kind 13 for schreiben[10]. The groups in the table run from
    // 1 to 10, so slot 0 is not read.
    return schreiben[size_t(z.gruppe)];
}

}  // namespace vx::shell
