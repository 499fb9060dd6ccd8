/*
 * Works out what the position controls must show after a row or field change, without touching a
 * control itself. Everything is returned as a value: control states by name, plus a list of editor
 * routines for the caller to run in the order they were added. A field name restricts the result
 * to what depends on that field, while an empty name stands for a new current row and asks for
 * everything. The table is only read.
 */
#include "document_editor/PositionAnzeige.h"

#include "documents/PositionBetraege.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"

#include <QColor>

namespace vx::beleg {

namespace {

db::Field* feldZeiger(db::Table& t, const char* name) {
    return t.findField(QString::fromLatin1(name));
}

// A missing field, a null and an empty text all count as not set.
bool positionAnzeigeGesetzt(db::Table& t, const char* name) {
    const db::Field* f = feldZeiger(t, name);
    return f && !f->isNull() && !f->asString().isEmpty();
}

// Gives an empty text for a missing field or an invalid date, so the caption is cleared instead of
// keeping the previous row's date.
QString datumText(db::Table& t, const char* name) {
    const db::Field* f = feldZeiger(t, name);
    const QDate d = f ? f->asDate() : QDate();
    return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

}  // namespace

PositionAnzeige PositionDatenAenderung(db::Table& t, const QString& name,
                                       const PositionAnzeigeLage& lage) {
    PositionAnzeige a;
    LayoutSpec& l = a.controls;
    const bool satz = name.isEmpty();
    // True when one of the listed fields has changed, and for every list when the whole row is
    // new. The name comparison is case-sensitive.
    const auto bei = [&](std::initializer_list<const char*> felder) {
        if (satz)
            return true;
        for (const char* f : felder)
            if (name == QLatin1String(f))
                return true;
        return false;
    };

    if (bei({"ID2"}))
        a.aufrufe << PositionAufruf::PositionEinfuegenItem;
    if (!lage.EditionSorvanta && bei({"MultiplikatorJN"})) {
        // A missing field hides the multiplier just as false does.
        const db::Field* m = feldZeiger(t, "MultiplikatorJN");
        l.show({"LabelMultiplikator", "EditMultiplikator"}, m && m->asBoolean());
    }
    if (bei({"EKRabatt"}))
        a.aufrufe << PositionAufruf::EinkaufspreisMode;
    if (bei({"Rabatt"}))
        a.aufrufe << PositionAufruf::EinzelpreisVisible;
    if (bei({"ArtikelTyp"}))
        a.aufrufe << PositionAufruf::LayoutPositionPage;
    if (bei({"AbgabeCode"}))
        l.show({"ButtonAbgabe"}, positionAnzeigeGesetzt(t, "AbgabeCode"));
    if (bei({"ArtikelBestellt"}))
        a.aufrufe << PositionAufruf::ArtikelBestand;
    // The button depends on both article number and type, so a change of either asks for it, but
    // only where editing is allowed.
    if (lage.Bearbeitbar && bei({"ArtikelIDa", "ArtikelTyp"}))
        a.aufrufe << PositionAufruf::AuftragArtikelButton;
    if (lage.ArtikelLose && bei({"LosID"})) {
        const bool los = positionAnzeigeGesetzt(t, "LosID");
        // Once a lot is set, the best-before date is locked even while editing.
        // PositionZustandAenderung applies the same rule through LosGefuellt, so the two must be
        // changed together.
        l[QStringLiteral("EditMHDatum")].readOnly = lage.Browse || los;
        const db::Field* gruppe = feldZeiger(t, "BelegGruppeID");
        const db::Field* typ = feldZeiger(t, "ArtikelTyp");
        // Locked only for article type 9 in document group 9 with a lot set. In all other cases
        // the entry is explicitly unlocked again.
        l[QStringLiteral("EditFremdArtikelIDa")].readOnly =
            gruppe && gruppe->asInteger() == 9 && typ && typ->asInteger() == 9 && los;
    }
    // Needs a new row in browse state; the change of a single field never asks for the text lines.
    if (lage.BlockText && satz && lage.Browse)
        a.aufrufe << PositionAufruf::PositionTextZeilen;
    // Evaluated for a new row only, so editing Vorkalkulation alone does not recolour the button.
    // The invalid QColor stands for no colour of its own.
    if ((lage.AufKalkAktiv || lage.EditionSorvanta) && satz)
        l[QStringLiteral("ButtonVorKalk")].color =
            positionAnzeigeGesetzt(t, "Vorkalkulation") ? QColor(Qt::red) : QColor();
    if (lage.EditionSorvanta && bei({"FixDatum"}))
        l[QStringLiteral("EditFixDatum")].caption = datumText(t, "FixDatum");
    if (lage.ArtikelLose && bei({"MHDatum"}))
        l[QStringLiteral("EditMHDatum")].caption = datumText(t, "MHDatum");
    if (bei({"Bestellen"})) {
        const db::Field* b = feldZeiger(t, "Bestellen");
        // Null and values outside the box give -1, meaning no selection. With three items, 0 to 2
        // are kept and a stored 3 becomes -1.
        const int i = b && !b->isNull() ? b->asInteger() : -1;
        l[QStringLiteral("ComboBoxWiderruf")].index = i >= 0 && i < lage.WiderrufAnzahl ? i : -1;
    }
    if (lage.EditionSorvanta && bei({"Druck"})) {
        const db::Field* d = feldZeiger(t, "Druck");
        const int druck = d ? d->asInteger() : 0;
        // 0 picks the first button, 1 the second and any other value the third. A missing field
        // counts as 0.
        const char* knopf = druck == 0   ? "RadioButtonDruck1"
                            : druck == 1 ? "RadioButtonDruck2"
                                         : "RadioButtonDruck3";
        l[QString::fromLatin1(knopf)].checked = true;
    }
    if (bei({"Aktion"})) {
        const db::Field* aktion = feldZeiger(t, "Aktion");
        l[QStringLiteral("StaticTextObjektOrt")].caption =
            u' ' + documents::PositionAktion(aktion ? aktion->asInteger() : 0);
    }
    if (lage.WizardSichtbar && bei({"ArtikelTyp"}))
        a.aufrufe << PositionAufruf::WizardLosControls;
    return a;
}

PositionAnzeige PositionZustandAenderung(const PositionZustand& z) {
    PositionAnzeige a;
    LayoutSpec& l = a.controls;
    // When the table returns to browsing while the take-over source was being chosen, the
    // selection controls give way to the plain display again.
    if (z.Browse && z.GruppeWahlSichtbar) {
        l.show({"EditUebernahme"}, true);
        l[QStringLiteral("ButtonUebernommen")].enabled = z.Bearbeitbar;
        l.show({"ComboBoxGruppe", "EditUebernommenBeleg", "EditUebernommenID"}, false);
    }
    l[QStringLiteral("EditFixDatum")].readOnly = z.Browse;
    l[QStringLiteral("EditMHDatum")].readOnly = z.Browse || z.LosGefuellt;
    // Requested on every state change, with no condition on the state reached.
    a.aufrufe << PositionAufruf::PositionEinfuegenItem;
    return a;
}

}  // namespace vx::beleg
