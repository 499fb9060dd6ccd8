/*
 * Builds the rows that certain tables are filled with when they are created, each as a list of
 * field names paired with values. The functions share no state and write nothing themselves; each
 * call returns a fresh list that the caller owns. Field names are plain text, matched to a table
 * only when the row is stored, so renaming a field in a layout means renaming it here too.
 */
#include "core/schema/InitialRecords.h"

#include "core/tools/Clock.h"

namespace vx::core::schema {

// The record names itself as its creator: ID and ErfasstBenutzerID are both 1 and must stay equal.
// ErfasstDatum is the day of the call.
InitialRecord administratorRecord() {
    return {
        {"ID", 1},
        {"Name", QStringLiteral("Administrator")},
        {"Kennung", QStringLiteral("ADM")},
        {"Passwort", QVariant()},
        {"PasswortHash", QVariant()},
        {"Aktiv", true},
        {"AutoLogin", false},
        {"DruckdatenBearbeiten", true},
        {"DarfBenutzerBearbeiten", true},
        {"DarfMandantWechseln", true},
        {"Buchhaltung", true},
        {"DarfNurLesen", false},
        {"VersionInfo", kInitialVersionInfo},
        {"ErfasstBenutzerID", 1},
        {"ErfasstDatum", Clock::today()},
    };
}

InitialRecord firstClientRecord() {
    return {
        {"ID", 1},
        {"Bezeichnung", QStringLiteral("Mein Mandant")},
    };
}

// A row is told apart by Kennung and IDa together, since "L" occurs in list 4 and in list 5.
std::vector<InitialRecord> inputListRecords() {
    struct Row {
        int kennung;
        const char* ida;  // keys of list 13 end in a blank where they are written so
        const char* text;
    };
    static const Row rows[] = {
        {4, "K", "Kunde"},
        {4, "L", "Lieferant"},
        {4, "LK", "Lieferant & Kunde"},
        {4, "E", "Einkaufsverband"},
        {5, "L", "Lieferanschrift"},
        {5, "M", "Mahnanschrift"},
        {5, "W", "Werbepostanschrift"},
        {10, "KK", "Kreditkarte"},
        {13, "VK ", "Vorkasse"},
        {13, "BEZ", "Bankeinzug"},
        {13, "KK ", "Kreditkarte"},
    };
    std::vector<InitialRecord> out;
    for (const Row& r : rows) {
        // The conversion keeps a trailing blank, so "VK " is stored with three characters.
        out.push_back({{"Kennung", r.kennung},
                       {"IDa", QString::fromUtf8(r.ida)},
                       {"Bezeichnung", QString::fromUtf8(r.text)},
                       {"Permanent", true}});
    }
    return out;
}

InitialRecord stockProtocolRecord() {
    return {{"ID", 0}};
}

// AblaufTage 720 is the two years, at 360 days each, that the Verwendung text promises; change
// both together.
InitialRecord fileGroupRecord() {
    return {
        {"IDa", QStringLiteral("VELMARIX")},
        {"Bezeichnung", QStringLiteral("Vom System abgelegte Datei")},
        {"AblaufTage", 720},
        {"AblaufTrigger", 1},
        {"Verwendung",
         QStringLiteral("Velmarix legt sämtliche Arbeitsprotokolle in der allgemeinen Ablage des "
                        "jeweiligen Programmmoduls ab. Auch Sicherheitskopien z.B. von "
                        "Fibu-Exportdateien werden hier angelegt. Die vorgegebene Ablaufzeit von "
                        "zwei Jahren können Sie in diesem Datensatz ändern.")},
        {"Ablage", 1},
        {"BildAnzeige", 0},
        {"BildWerbung", 0},
        {"BildWebShop", 0},
        {"DateiKlasse", 99},
    };
}

InitialRecord holidayCodeRecord() {
    return {
        {"IDa", QStringLiteral("FT")},
        {"Bezeichnung", QStringLiteral("Feiertag")},
        {"Verrechnung", 4},
        {"Loeschbar", false},
        {"Farbe", 255},
        {"TextWeiss", true},
    };
}

}  // namespace vx::core::schema
