/*
 * Finds the wording by which a user knows a column, from a fixed list of captions. The display
 * name builds on that lookup, and the message for an empty required field builds on the display
 * name, so a new caption shows up in both.
 */
#include "core/schema/FieldCaptions.h"

#include "platform/db/Field.h"

namespace vx::core::schema {

namespace {

struct Caption {
    const char* table;  // nullptr: every table with that field
    const char* field;
    const char* caption;
};

// As the address, article, document and list windows label them.
constexpr Caption kCaptions[] = {
    {"Adressen", "ID", "Adress-Nr."},
    {"Artikel", "IDa", "Nummer"},
    {"Belege", "ID", "Belegnummer"},
    {"Belege", "ArtID", "Belegart"},
    {"Belege", "Belegdatum", "Datum"},
    {"BelegPositionen", "ArtikelIDa", "Artikel"},
    {nullptr, "IDa", "Kennung"},
    {nullptr, "ID", "Nummer"},
    {nullptr, "AdresseID", "Adresse"},
    {nullptr, "Name1", "Name-1"},
    {nullptr, "Name2", "Name-2"},
    {nullptr, "SpracheIDa", "Sprache"},
    {nullptr, "WaehrungIDa", "Währung"},
    {nullptr, "LandIDa", "Land"},
    {nullptr, "AnredeIDa", "Anrede"},
    {nullptr, "MwStSatzID", "USt-Satz"},
    {nullptr, "ZahlungsbedingungIDa", "Zahlungsbedingung"},
    {nullptr, "LieferbedingungIDa", "Lieferbedingung"},
    {nullptr, "Bezeichnung", "Bezeichnung"},
};

// Table and field names are read as Latin-1 and should stay plain ASCII; captions are converted
// from UTF-8 and may hold umlauts.
bool same(const char* name, QStringView text) {
    return text.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
}

}  // namespace

// A row for the table wins wherever it stands, as the general match is only remembered until the
// loop ends: IDa gives "Nummer" for Artikel and "Kennung" for other tables.
QString fieldCaption(QStringView table, QStringView field) {
    const Caption* general = nullptr;
    for (const Caption& c : kCaptions) {
        if (!same(c.field, field))
            continue;
        if (!c.table)
            general = general ? general : &c;
        else if (same(c.table, table))
            return QString::fromUtf8(c.caption);
    }
    return general ? QString::fromUtf8(general->caption) : QString();
}

QString fieldDisplayName(QStringView table, const db::Field& field) {
    // A label equal to the column name counts as not set.
    if (field.displayLabel() != field.fieldName())
        return field.displayLabel();
    const QString caption = fieldCaption(table, field.fieldName());
    return caption.isEmpty() ? field.fieldName() : caption;
}

QString requiredFieldMessage(QStringView table, const db::Field& field) {
    return QStringLiteral("Feld '%1' muss einen Wert haben.").arg(fieldDisplayName(table, field));
}

}  // namespace vx::core::schema
