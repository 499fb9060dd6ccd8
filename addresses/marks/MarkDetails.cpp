/*
 * Works out what a mark shows beyond its stored fields and feeds it into the calculated fields of
 * the mark table. markDetailOf does the fetching, in a cheap form for browsing and a full form for
 * output. MarkCalcFields hooks it into the table's onCalcFields for as long as the object lives,
 * and TDatenModulMark::DetailBerechnung decides at each calculation which form is used.
 */
#include "addresses/marks/MarkDetails.h"

#include "addresses/LetterTexts.h"
#include "addresses/marks/TDatenModulMark.h"
#include "core/datamodule/TDatenModul.h"
#include "core/tools/NameText.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"

#include <optional>

namespace vx::addresses {

using db::Table;

namespace {

const QString kRule = QStringLiteral("MarkCalcFields");

QString text(Table& t, const char* field) {
    return t.fieldByName(QString::fromLatin1(field)).asString();
}

constexpr struct {
    const char* name;
    int size;
    const char* label;
} kFields[] = {{"Ort", 35, "Ort"},
               {"Land", 40, "Land"},
               {"Anrede", 30, "Anrede"},
               {"ZuHaenden", 90, "ZuHaenden"},
               {"Briefanrede", 100, "Briefanrede"},
               {"Telefon", 25, "Telefon"},
               {"Fax", 25, "Fax"},
               {"Mobil", 25, "Mobil"},
               {"EMail", 50, "eMail"}};

}  // namespace

MarkDetail markDetailOf(TDatenModul& dm, Table& mark, bool full) {
    MarkDetail d;
    const int id = mark.fieldByName(QStringLiteral("AdresseID")).asInteger();
    if (!full) {
        // Without an open lookup table the mark simply shows no town, and adresse stays false.
        if (!dm.TAdressenLink || !dm.TAdressenLink->isOpen())
            return d;
        const QVariantList v =
            dm.TAdressenLink->lookup(QStringLiteral("ID"), {id}, QStringLiteral("Ort"));
        d.adresse = !v.isEmpty();
        // For an empty result value(0) is an invalid variant, which gives an empty town.
        d.ort = v.value(0).toString();
        return d;
    }
    Table& adresse = *dm.TAdressen;
    // findKey searches by the current index, so the address table must be in key order here; it
    // also moves the table to the record the lines below read.
    if (!adresse.findKey({id}))
        return d;
    d.adresse = true;
    d.ort = text(adresse, "Ort");
    d.land = landFuerAnschrift(dm, text(adresse, "LandIDa"));
    const db::Field& ansId = mark.fieldByName(QStringLiteral("AnsprechpartnerID"));
    Table& person = *dm.TAnsprechpartner;
    const bool found = !ansId.isNull() && person.findKey({ansId.asInteger()});
    // A mark without a contact person is complete and leaves this false; a mark with contact
    // person 7 whose record is not found sets it.
    d.ansprechpartnerFehlt = !ansId.isNull() && !found;
    if (const std::optional<AnredeTexte> a = anredeTexte(dm, text(adresse, "AnredeIDa"))) {
        d.anrede = a->anrede;
        d.briefanrede = core::FillNamePlaceholders(text(adresse, "Name1"), a->briefanrede);
    }
    // The contact person's number where he has one; his mobile number even when empty.
    const auto pick = [&](const char* own, const char* ofAddress, bool evenEmpty) {
        // With a contact person whose Telefon is empty, the address's Telefon1 is taken; with
        // evenEmpty his empty value stands. Without a contact person the address's value is used
        // in both cases.
        if (found) {
            const QString v = text(person, own);
            if (evenEmpty || !v.isEmpty())
                return v;
        }
        return text(adresse, ofAddress);
    };
    d.telefon = pick("Telefon", "Telefon1", false);
    d.fax = pick("Fax", "Fax", false);
    d.mobil = pick("TelefonMobil", "TelefonMobil", true);
    d.email = pick("EMail", "EMail", false);
    if (found) {
        const std::optional<AnredeTexte> a = anredeTexte(dm, text(person, "AnredeIDa"));
        d.zuHaenden = zuHaendenText(dm, person, a ? a->anrede : QString());
        // The contact person's letter salutation replaces the address's only when there is one;
        // otherwise the text built from Name1 above stays.
        if (a && !a->briefanrede.isEmpty())
            d.briefanrede = core::FillNamePlaceholders(text(person, "Name"), a->briefanrede);
    }
    return d;
}

// Runs from the constructors of both TDatenModulMark and MarkCalcFields; the findField test keeps
// a second run from adding a field twice.
void MarkCalcFields::addFields(Table& mark) {
    for (const auto& c : kFields) {
        const QString name = QString::fromLatin1(c.name);
        if (mark.findField(name))
            continue;
        mark.addCalculatedField(name, db::FieldType::String, c.size)
            .setDisplayLabel(QString::fromLatin1(c.label));
    }
    // The stored fields exist while the table is open.
    if (db::Field* land = mark.findField(QStringLiteral("LandIDa")))
        land->setDisplayLabel(QStringLiteral("Land"));
    if (db::Field* code = mark.findField(QStringLiteral("MatchCode")))
        code->setDisplayLabel(QStringLiteral("Match-Code"));
}

MarkCalcFields::MarkCalcFields(TDatenModul& dm, TDatenModulMark& marks) : mark_(marks.TMark()) {
    addFields(mark_);
    // The lambda holds dm and marks by reference, so both must outlive this object.
    // DetailBerechnung is read inside it, so a switch takes effect at the next calculation without
    // a new registration.
    mark_.onCalcFields.add(kRule, db::RulePhase::Check, [&dm, &marks](Table& t) {
        const MarkDetail d = markDetailOf(dm, t, marks.DetailBerechnung);
        const std::pair<const char*, const QString*> values[] = {{"Ort", &d.ort},
                                                                 {"Land", &d.land},
                                                                 {"Anrede", &d.anrede},
                                                                 {"ZuHaenden", &d.zuHaenden},
                                                                 {"Briefanrede", &d.briefanrede},
                                                                 {"Telefon", &d.telefon},
                                                                 {"Fax", &d.fax},
                                                                 {"Mobil", &d.mobil},
                                                                 {"EMail", &d.email}};
        for (const auto& [name, value] : values)
            t.fieldByName(QString::fromLatin1(name)).setValue(*value);
    });
}

MarkCalcFields::~MarkCalcFields() {
    // The rule is found by its name; left in place, it would go on using the captured references.
    mark_.onCalcFields.remove(kRule);
}

}  // namespace vx::addresses
