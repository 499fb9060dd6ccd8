/*
 * Holds the rules that turn stored export choices into a separator, a quote and a contact-form
 * test, and moves the choices from and to the settings file. Loading repairs values outside the
 * known ranges, so the dialog and the export start from valid numbers. Reading and writing use the
 * same section and key names, which must change together.
 */
#include "addresses/mailmerge/SteuerdateiOptionen.h"

namespace vx::addresses {

namespace {

const QString kSection = QStringLiteral("Steuerdatei");
// The position is the contact form's number and the index into `kontakt`: "KontaktFax" at 2
// belongs to kontakt[2].
const char* const kKontaktKeys[] = {"KontaktKeine", "KontaktPost", "KontaktFax", "KontaktEMail"};

// 1, 3 and 4 (with a character) as stored; everything else the default 2.
int choice(int stored, const QString& own) {
    if (stored == 1 || stored == 3)
        return stored;
    if (stored == 4 && !own.isEmpty())
        return 4;
    return 2;
}

QString bit(bool on) {
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

}  // namespace

QChar SteuerdateiOptionen::separator() const {
    switch (trennung) {
        case 1:
            return u'\t';
        case 3:
            return u',';
        case 4:
            // Loaded options never reach the blank, since choice() turns an empty 4 into 2; the
            // dialog can, when its fourth button is chosen and the field left empty.
            return trennzeichen.isEmpty() ? QChar(u' ') : trennzeichen.at(0);
        default:
            return u';';
    }
}

QString SteuerdateiOptionen::quote() const {
    switch (maske) {
        case 1:
            return {};
        case 3:
            return QStringLiteral("'");
        case 4:
            return maskierungszeichen.isEmpty() ? QStringLiteral(" ") : maskierungszeichen.left(1);
        default:
            return QStringLiteral("\"");
    }
}

bool SteuerdateiOptionen::kontaktFormErlaubt(int kontaktForm) const {
    // The range is tested first, so a number such as -1 or 4 from the table is refused before it
    // could index the array.
    return kontaktForm >= 0 && kontaktForm < int(kontakt.size()) && kontakt[size_t(kontaktForm)];
}

SteuerdateiOptionen loadSteuerdateiOptionen(const core::IniFile& ini) {
    SteuerdateiOptionen o;
    o.nurWerbepost = ini.readBool(kSection, QStringLiteral("Werbepost"), true);
    o.nieAnschreiben = ini.readBool(kSection, QStringLiteral("NieAnschreiben"), true);
    o.ansMind = ini.readBool(kSection, QStringLiteral("MindEinenAns"), false);
    o.extensionTxt = ini.readBool(kSection, QStringLiteral("ExtensionTXT"), false);
    o.ansprechpartner = ini.readInt(kSection, QStringLiteral("Ansprechpartner"), 2);
    if (o.ansprechpartner < 0 || o.ansprechpartner > 3)
        o.ansprechpartner = 2;
    for (size_t i = 0; i < o.kontakt.size(); ++i)
        o.kontakt[i] = ini.readBool(kSection, QString::fromLatin1(kKontaktKeys[i]), true);
    // The character is read before the number because choice() needs it to decide whether 4 may
    // stand.
    o.trennzeichen = ini.readString(kSection, QStringLiteral("Trennzeichen")).left(1);
    o.trennung = choice(ini.readInt(kSection, QStringLiteral("Trennung"), 2), o.trennzeichen);
    o.maskierungszeichen = ini.readString(kSection, QStringLiteral("Maskierungszeichen")).left(1);
    o.maske = choice(ini.readInt(kSection, QStringLiteral("Maske"), 2), o.maskierungszeichen);
    return o;
}

QList<core::IniEdit> steuerdateiEdits(const SteuerdateiOptionen& o) {
    // The own characters are written even when another choice is active, so they are there again
    // when the user returns to "Anderes:".
    QList<core::IniEdit> edits{
        {kSection, QStringLiteral("Werbepost"), bit(o.nurWerbepost)},
        {kSection, QStringLiteral("NieAnschreiben"), bit(o.nieAnschreiben)},
        {kSection, QStringLiteral("MindEinenAns"), bit(o.ansMind)},
        {kSection, QStringLiteral("ExtensionTXT"), bit(o.extensionTxt)},
        {kSection, QStringLiteral("Ansprechpartner"), QString::number(o.ansprechpartner)},
        {kSection, QStringLiteral("Trennung"), QString::number(o.trennung)},
        {kSection, QStringLiteral("Trennzeichen"), o.trennzeichen},
        {kSection, QStringLiteral("Maske"), QString::number(o.maske)},
        {kSection, QStringLiteral("Maskierungszeichen"), o.maskierungszeichen}};
    for (size_t i = 0; i < o.kontakt.size(); ++i)
        edits.append({kSection, QString::fromLatin1(kKontaktKeys[i]), bit(o.kontakt[i])});
    return edits;
}

}  // namespace vx::addresses
