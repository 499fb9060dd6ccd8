/*
 * Decides which entries of a print definition print and with which form. The print options are
 * gathered first, from the country and the delivery terms, and the resulting text then goes into
 * the decision about each entry. The two form lookups differ in their cursor: the check form is
 * searched on a separate one, while the alternative form moves the shared cursor, because the
 * print callback works on the record it stands on.
 */
#include "printforms/PrintDefinitions.h"

#include "core/tools/ErrorReport.h"
#include "platform/db/Table.h"
#include "printforms/OwnCursor.h"

#include <memory>

namespace vx::printforms {

namespace {

QString printDefinitionsText(db::Table& t, const char* name) {
    return t.fieldByName(QString::fromLatin1(name)).asString();
}

// A missing or closed table, an empty key and an unknown key all end in an empty option, which
// addOption ignores.
QString optionOf(db::Table* table, const QString& key) {
    if (!table || !table->isOpen() || key.isEmpty())
        return {};
    const QVariantList v = table->lookup(QStringLiteral("IDa"), {key}, QStringLiteral("OptionIDa"));
    return v.isEmpty() ? QString() : v.first().toString();
}

void addOption(QString& options, const QString& option) {
    if (!option.isEmpty() && !options.contains(option))
        options += option;
}

}  // namespace

bool IsDruckPositionActive(const DruckEintrag& e, bool mandantRechnungsKopie,
                           bool adresseRechnungsKopie, const QString& options) {
    bool active = true;
    if (e.inaktiv)
        active = false;
    else if (e.rechnungsKopie)
        active = mandantRechnungsKopie != adresseRechnungsKopie;
    // The option is applied last and reverses whatever came out before: an inactive entry whose
    // option is found prints, and an active one does not.
    if (!e.optionIDa.isEmpty() && options.contains(e.optionIDa))
        active = !active;
    return active;
}

QString CollectPrintOptions(QString options, const PrintOptionTables& t) {
    if (!t.belege)
        return options;
    db::Table& beleg = *t.belege;
    // The document's own address record takes precedence for the country, except in group 3;
    // otherwise the country comes from the document itself.
    const bool ownAddress = t.belegAdressen && t.belegAdressen->isOpen() &&
                            !t.belegAdressen->isEmpty() &&
                            beleg.fieldByName(QStringLiteral("GruppeID")).asInteger() != 3;
    const QString country = ownAddress ? printDefinitionsText(*t.belegAdressen, "LandIDa")
                                       : printDefinitionsText(beleg, "LandIDa");
    addOption(options, optionOf(t.laender, country));
    addOption(options,
              optionOf(t.lieferbedingungen, printDefinitionsText(beleg, "LieferbedingungIDa")));
    return options;
}

QString AddCountryPrintOption(QString options, db::Table* laender, const QString& country) {
    addOption(options, optionOf(laender, country));
    return options;
}

QString CheckPruefFormular(db::Table& positionen, const db::Table& formulare, int slot) {
    QString result;
    positionen.first();
    if (positionen.eof())
        return result;
    // The check form stands in the first entry, so it is read before the cursor moves on to the
    // slot.
    const QString key = printDefinitionsText(positionen, "FormularIDa");
    // The usual first entry has no form: nothing to look for and nothing to log.
    if (!key.isEmpty()) {
        const std::unique_ptr<db::Table> forms = ownCursor(formulare);
        if (!forms->locate(QStringLiteral("IDa"), {key}))
            core::ReportError(QStringLiteral("BelegFaxPDF"), QStringLiteral("CheckForm"),
                              QStringLiteral("Prüfungsformular \"") + key +
                                  QStringLiteral("\" des Drucks \"") +
                                  printDefinitionsText(positionen, "Bezeichnung") +
                                  QStringLiteral("\" nicht gefunden!"),
                              true);
        else if (forms->fieldByName(QStringLiteral("DateiAusgabe")).asInteger() == 1)
            result = key;
    }
    // This runs even when no check form was found, since the caller relies on the cursor position.
    // If no entry has the slot, the cursor ends at eof.
    while (!positionen.eof() &&
           positionen.fieldByName(QStringLiteral("Drucker")).asInteger() != slot)
        positionen.next();
    return result;
}

bool GetAlternativFormular(db::Table& formulare, const QString& alternative,
                           const QString& entryName, const std::function<bool()>& print) {
    if (alternative.isEmpty())
        return print();
    {
        // The guard's block ends before the fallback below, so a failed search has already been
        // undone when print runs with the document's form. On success, print finishes before the
        // guard restores the view.
        db::ViewGuard back(formulare);
        if (formulare.locate(QStringLiteral("IDa"), {alternative}))
            return print();
    }
    core::ReportError(QStringLiteral("BelegDrucken"), QStringLiteral("AltForm"),
                      QStringLiteral("Alternatives Formular \"") + alternative +
                          QStringLiteral("\" des Drucks \"") + entryName +
                          QStringLiteral("\" nicht gefunden!"),
                      true);
    return print();
}

}  // namespace vx::printforms
