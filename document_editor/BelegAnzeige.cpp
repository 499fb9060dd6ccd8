/*
 * Works out how the document editor's controls should look, as LayoutSpec values that the caller
 * applies; the table is only read. BelegDatenAenderung runs a list of rules, each tied to the
 * fields it depends on, so that one changed field refreshes just the controls concerned, while an
 * empty field name refreshes them all. BelegZustandAenderung and BelegInfoButtons add what may be
 * edited or clicked in the current state. The rules share no state except the LayoutSpec they
 * write to one after the other, so a later rule can override an earlier one.
 */
#include "document_editor/BelegAnzeige.h"

#include "core/tools/NumberText.h"
#include "documents/BelegListeAnzeige.h"
#include "documents/BelegTexte.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"

#include <QColor>
#include <cstdlib>
#include <functional>
#include <vector>

namespace vx::beleg {

namespace {

db::Field& anzeigeFeld(db::Table& t, const char* name) {
    return t.fieldByName(QString::fromLatin1(name));
}

bool gesetzt(db::Table& t, const char* name) {
    return !anzeigeFeld(t, name).isNull();
}

int zahl(db::Table& t, const char* name) {
    return anzeigeFeld(t, name).asInteger();
}

QString betragText(double betrag, const QString& waehrung) {
    return documents::BelegBetragText(betrag, waehrung);
}

// Purchase-related amounts go through here instead of betragText, so that the display mode and the
// price code take effect on them.
QString wertText(db::Table& t, const char* name, const AnzeigeMerkmale& m) {
    return documents::BelegWertText(anzeigeFeld(t, name).asFloat(),
                                    anzeigeFeld(t, "WaehrungIDa").asString(),
                                    m.EinkaufspreisAnzeige, m.PreisCode);
}

// A rule runs when one of its fields changes. The first name in the list has a second role: the
// rule is skipped when the table has no such field, so put the field there that decides whether
// the rule makes sense.
struct Regel {
    std::vector<const char*> felder;
    std::function<void(db::Table&, const AnzeigeMerkmale&, LayoutSpec&)> anwenden;
};

void ekvb(db::Table& t, const AnzeigeMerkmale&, LayoutSpec& l) {
    ControlState& c = l[QStringLiteral("CheckBoxEKVB")];
    c.visible = zahl(t, "ArtID") < 9 && gesetzt(t, "EKVBID");
    c.caption = QStringLiteral("Beleg an EKVB ") + anzeigeFeld(t, "EKVBID").asString();
}

// Contracts carry negative ArtID values and so fall under the customer account here, as do the
// kinds below 9; from 9 on the supplier account is named.
void art(db::Table& t, const AnzeigeMerkmale& m, LayoutSpec& l) {
    const int a = zahl(t, "ArtID");
    l.show({"ButtonLieferscheine"}, a == 4);
    l.show({"ButtonLeistungen"}, a == 4 && m.Leistungen);
    l[QStringLiteral("LabelDebKredKonto")].caption =
        a < 9 ? QStringLiteral("Debitorenkonto") : QStringLiteral("Kreditorenkonto");
    // Kind 3 shows both warehouse rows, 5 and 6 only the one for Ab, 7 and 12 only the one for Zu.
    // Without MultiLager the rule writes nothing about these controls.
    if (m.MultiLager) {
        l.show({"LabelAbLager", "EditAbLager", "ButtonAbLager"}, a == 3 || a == 5 || a == 6);
        l.show({"LabelZuLager", "EditZuLager", "ButtonZuLager"}, a == 3 || a == 7 || a == 12);
    }
}

void belegart(db::Table& t, const AnzeigeMerkmale& m, LayoutSpec& l) {
    if (!gesetzt(t, "ArtID"))
        return;
    // Keeps its sign for telling contracts apart, while the name is looked up by the absolute
    // value: without an order type, -4 gives " Vertrag: 4 - " and the name of kind 4.
    const int a = zahl(t, "ArtID");
    const int absolut = std::abs(a);
    const QString name = documents::BelegArtIDName(absolut);
    QString text;
    // Looked up with findField because the field may be missing from the table; the caption then
    // falls back to number and name.
    const db::Field* typ = t.findField(QStringLiteral("AuftragsTyp"));
    if (m.EditionAuftrag && typ && !typ->asString().isEmpty())
        text = u' ' + QString::number(a) + QStringLiteral(" - ") + name + QStringLiteral(": ") +
               typ->asString();
    else if (a < 0)
        text =
            QStringLiteral(" Vertrag: ") + QString::number(absolut) + QStringLiteral(" - ") + name;
    else
        text = u' ' + QString::number(a) + QStringLiteral(" - ") + name;
    l[QStringLiteral("StaticTextBelegart")].caption = text;
}

void status(db::Table& t, const AnzeigeMerkmale&, LayoutSpec& l) {
    ControlState& c = l[QStringLiteral("StaticTextStatus")];
    const int gruppe = zahl(t, "GruppeID");
    const int s = zahl(t, "Status");
    // Contracts have a negative GruppeID and know two texts only: status 1 is active, every other
    // value has run out. The invalid colour replaces the status colour that documents get below.
    if (gruppe < 0) {
        c.caption = s == 1 ? QStringLiteral(" aktiv") : QStringLiteral(" ausgelaufen");
        c.color = QColor();
        return;
    }
    c.caption = u' ' + documents::AktivStatusText(gruppe, s);
    c.color = documents::BelegStatusFarbe(zahl(t, "ArtID"), s);
}

// An invoice taken over from an order can become a partial or a final invoice.
void abschlag(db::Table& t, const AnzeigeMerkmale&, LayoutSpec& l) {
    // Both buttons need an invoice (group 4) that came from kind 2. The check box also requires an
    // empty MwStBetrag2, since summenBlock uses the second VAT row for the order volume once
    // AbschlagNetto is set, leaving a second VAT amount without a row.
    const bool ausAuftrag = zahl(t, "GruppeID") == 4 && zahl(t, "UebernommenAusArtID") == 2;
    const bool ohneAbschlag = !gesetzt(t, "AbschlagNetto");
    l.show({"CheckBoxAbschlag"}, ausAuftrag && !gesetzt(t, "MwStBetrag2") && ohneAbschlag);
    l.show({"ButtonAbschluss"}, ausAuftrag && !anzeigeFeld(t, "Abschlag").asBoolean());
    // The same button works in both directions, so its hint follows AbschlagNetto: empty offers
    // the conversion into a final invoice, filled offers to undo it.
    l[QStringLiteral("ButtonAbschluss")].hint =
        ohneAbschlag ? QStringLiteral("In Schlussrechnung wandeln")
                     : QStringLiteral("Schlussrechnung rückgängig machen");
}

// After partial invoices the sums block shows the order volume, their sum and the rest.
void summenBlock(db::Table& t, const AnzeigeMerkmale&, LayoutSpec& l) {
    const bool abschlag = gesetzt(t, "AbschlagNetto");
    l[QStringLiteral("LabelMwSt2")].caption =
        abschlag ? QStringLiteral("= Auftragsvolumen") : QStringLiteral("+ 2. MwSt");
    l[QStringLiteral("LabelMwSt3")].caption =
        abschlag ? QStringLiteral("- Summe Abschläge") : QStringLiteral("+ 3. MwSt");
    // The edits are bound to other fields rather than filled with text. With partial invoices
    // BetragBrutto moves up into the second row, AbschlagSumme takes the third, and the bottom
    // line shows Endbetrag.
    l[QStringLiteral("EditMwStBetrag2")].field =
        abschlag ? QStringLiteral("BetragBrutto") : QStringLiteral("MwStBetrag2");
    l[QStringLiteral("EditMwStBetrag3")].field =
        abschlag ? QStringLiteral("AbschlagSumme") : QStringLiteral("MwStBetrag3");
    l[QStringLiteral("EditBetragBrutto")].field =
        abschlag ? QStringLiteral("Endbetrag") : QStringLiteral("BetragBrutto");
    // Volume and partial sum have no VAT rate. mwstZeilen does not touch these two edits while
    // AbschlagNetto is set, so they stay hidden when both rules run in one pass.
    if (abschlag)
        l.show({"EditMwStSatz2", "EditMwStSatz3"}, false);
    l.show({"BevelAbschlag"}, abschlag);
}

// Shows a VAT row only when its amount is filled: with MwStBetrag1 and MwStBetrag2 set and the
// third empty, rows 1 and 2 appear. Row 1 follows this test even after partial invoices, because
// only rows 2 and 3 are reused.
void mwstZeilen(db::Table& t, const AnzeigeMerkmale&, LayoutSpec& l) {
    const bool abschlag = gesetzt(t, "AbschlagNetto");
    for (int n = 1; n <= 3; ++n) {
        if (n > 1 && abschlag) {
            // The rows hold the order volume and the partial invoices now.
            for (const QString& name :
                 {QStringLiteral("LabelMwSt%1"), QStringLiteral("EditMwStBetrag%1")})
                l[name.arg(n)].visible = true;
            continue;
        }
        // The temporary byte array lives until the end of this whole expression, so the pointer is
        // valid during the call; it must not be kept in a variable beyond it.
        const bool sichtbar =
            gesetzt(t, QStringLiteral("MwStBetrag%1").arg(n).toLatin1().constData());
        for (const QString& name : {QStringLiteral("LabelMwSt%1"), QStringLiteral("EditMwStSatz%1"),
                                    QStringLiteral("EditMwStBetrag%1")})
            l[name.arg(n)].visible = sichtbar;
    }
}

void mwstFrei(db::Table& t, const AnzeigeMerkmale&, LayoutSpec& l) {
    l[QStringLiteral("ComboBoxFibu")].enabled = anzeigeFeld(t, "MwStfrei").asBoolean();
}

void skonto(db::Table& t, const AnzeigeMerkmale&, LayoutSpec& l) {
    const bool s = anzeigeFeld(t, "VorSummenSkonto").asBoolean();
    l[QStringLiteral("LabelRabatt")].caption =
        s ? QStringLiteral("Skonto") : QStringLiteral("&Rabatt");
    l[QStringLiteral("LabelRabattBetrag")].caption =
        s ? QStringLiteral("- Skonto") : QStringLiteral("- Rabatt");
}

void rabatt(db::Table& t, const AnzeigeMerkmale& m, LayoutSpec& l) {
    // With GesamtRabatt on and a rate of 0, the input stays visible so that a rate can be entered,
    // but the amounts are hidden. A rate of 5 shows them too, and the caption becomes "% auf" to
    // lead to the base amount. An existing rate is shown even with GesamtRabatt off.
    const bool rabatt = anzeigeFeld(t, "RabattProzent").asFloat() != 0.0;
    l.show({"LabelRabatt", "EditRabattProzent", "LabelRabattProzent"}, m.GesamtRabatt || rabatt);
    l.show({"LabelRabattBetrag", "EditRabattFaehigerBetrag", "EditRabatt"}, rabatt);
    l[QStringLiteral("LabelRabattProzent")].caption =
        rabatt ? QStringLiteral("% auf") : QStringLiteral("%");
}

void kunde(db::Table& t, const AnzeigeMerkmale&, LayoutSpec& l) {
    l[QStringLiteral("StaticTextKunde")].caption = u' ' + anzeigeFeld(t, "Zeile2").asString() +
                                                   QStringLiteral("  /  ") +
                                                   anzeigeFeld(t, "Zeile6").asString();
}

void nummer(db::Table& t, const AnzeigeMerkmale&, LayoutSpec& l) {
    l[QStringLiteral("StaticTextID")].caption = anzeigeFeld(t, "ID").asString() + u' ';
}

void datum(db::Table& t, const AnzeigeMerkmale&, LayoutSpec& l) {
    const QDate d = anzeigeFeld(t, "Belegdatum").asDate();
    l[QStringLiteral("StaticTextDatum")].caption =
        u' ' + (d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QString());
}

void gewicht(db::Table& t, const AnzeigeMerkmale&, LayoutSpec& l) {
    const db::Field& g = anzeigeFeld(t, "Gewicht");
    l[QStringLiteral("StaticTextGewicht")].caption =
        (g.isNull() ? QString() : core::FormatNumber(g.asFloat(), 3)) + QStringLiteral("kg ");
}

void erloes(db::Table& t, const AnzeigeMerkmale& m, LayoutSpec& l) {
    QString text;
    // Only mode 0 shows percentage and amount in clear; every other mode leaves the form of the
    // amount to BelegWertText and drops the percentage.
    if (m.EinkaufspreisAnzeige == 0)
        text = core::FormatNumber(anzeigeFeld(t, "Erloesprozent").asFloat(), 2) +
               QStringLiteral(" %  /  ") +
               betragText(anzeigeFeld(t, "ErloesBetrag").asFloat(),
                          anzeigeFeld(t, "WaehrungIDa").asString());
    else
        text = wertText(t, "ErloesBetrag", m);
    l[QStringLiteral("StaticTextErloes")].caption = text;
}

void einkauf(db::Table& t, const AnzeigeMerkmale& m, LayoutSpec& l) {
    if (!m.EditionSorvanta)
        l[QStringLiteral("StaticTextEK")].caption = wertText(t, "EK", m);
}

void verkauf(db::Table& t, const AnzeigeMerkmale& m, LayoutSpec& l) {
    // The gross total needs both the setting and a document with gross prices; otherwise the net
    // total is shown.
    const bool brutto = m.AnzeigeSummeBrutto && anzeigeFeld(t, "Bruttopreise").asBoolean();
    l[QStringLiteral("StaticTextVK")].caption =
        betragText(anzeigeFeld(t, brutto ? "BetragBrutto" : "BetragNetto").asFloat(),
                   anzeigeFeld(t, "WaehrungIDa").asString());
}

// A stored value outside the box's items selects nothing.
int eintrag(db::Table& t, const char* name, int anzahl) {
    const db::Field& f = anzeigeFeld(t, name);
    // With 4 items, a stored 3 gives index 3, while 4, -1 and an empty field all give -1.
    return !f.isNull() && f.asInteger() >= 0 && f.asInteger() < anzahl ? f.asInteger() : -1;
}

void fibuZone(db::Table& t, const AnzeigeMerkmale& m, LayoutSpec& l) {
    const int i = eintrag(t, "FiBuZone", m.FibuZoneAnzahl);
    // Without a valid entry no index is written, so the spec says nothing about the box's
    // selection.
    if (i >= 0)
        l[QStringLiteral("ComboBoxFibu")].index = i;
}

void teilLieferung(db::Table& t, const AnzeigeMerkmale& m, LayoutSpec& l) {
    const int i = eintrag(t, "TeilLieferung", m.TeilLieferungAnzahl);
    // Unlike fibuZone, an empty field does write index -1 and so clears the selection; only a
    // filled value outside the items writes nothing.
    if (i >= 0 || !gesetzt(t, "TeilLieferung"))
        l[QStringLiteral("ComboBoxTeilLieferung")].index = i;
}

void ansprechpartner(db::Table& t, const AnzeigeMerkmale&, LayoutSpec& l) {
    l += AnsprechpartnerZeileFarbe(gesetzt(t, "AnprechpartnerID"), zahl(t, "AnsprechpartnerZeile"),
                                   QColor(), "EditZeile3", "EditZeile4");
}

void vertragLeistung(db::Table& t, const AnzeigeMerkmale& m, LayoutSpec& l) {
    l.show({"CheckBoxVertragLeistung"},
           m.Leistungen && zahl(t, "Typ") == 2 && zahl(t, "GruppeID") == -4);
}

// Pairs each optional field with the button that clears it. regeln() makes one rule from every
// line, so a new pair needs no further code.
constexpr struct {
    const char* feld;
    const char* knopf;
} kLoeschKnoepfe[] = {
    {"LandIDa", "ButtonDelLand"},
    {"Mitarbeiter2ID", "ButtonDelSachbearbeiter"},
    {"MitarbeiterID", "ButtonDelVertreter"},
    {"KennungIDa", "ButtonDelKennung"},
    {"ProjektID", "ButtonDelProjekt"},
    {"TourIDa", "ButtonDelTour"},
    {"TBSKopf1IDa", "ButtonDelTBSKopf1"},
    {"TBSKopf2IDa", "ButtonDelTBSKopf2"},
    {"ZahlungsbedingungIDa", "ButtonDelZahlBed"},
    {"LieferbedingungIDa", "ButtonDelLfrBed"},
    {"WaehrungIDa", "ButtonDelWaehrung"},
    {"SpracheIDa", "ButtonDelSprache"},
    {"PreisStaffel", "ButtonDelPreisStaffel"},
    {"TBSFuss1IDa", "ButtonDelTBSFuss1"},
    {"TBSFuss2IDa", "ButtonDelTBSFuss2"},
    {"BankverbindungID", "ButtonDelBankverbindung"},
};

// Built once on first use and then shared. The order of the list is the order of application in
// BelegDatenAenderung.
const std::vector<Regel>& regeln() {
    static const std::vector<Regel> r = [] {
        std::vector<Regel> out = {
            {{"EKVBID"}, ekvb},
            {{"ArtID"}, art},
            {{"ArtID", "AuftragsTypIDa"}, belegart},
            {{"Status"}, status},
            {{"GruppeID", "UebernommenAusArtID", "Abschlag", "AbschlagNetto", "MwStBetrag2"},
             abschlag},
            {{"AbschlagNetto"}, summenBlock},
            {{"Bruttopreise", "MwStfrei"}, mwstFrei},
            {{"VorSummenSkonto"}, skonto},
            {{"RabattProzent"}, rabatt},
            {{"MwStSatzID1", "MwStSatzID2", "MwStSatzID3"}, mwstZeilen},
            {{"Zeile2", "Zeile6"}, kunde},
            {{"ID"}, nummer},
            {{"Belegdatum"}, datum},
            {{"Gewicht"}, gewicht},
            {{"ErloesBetrag", "Erloesprozent"}, erloes},
            {{"BetragBrutto"}, einkauf},
            {{"BetragNetto", "BetragBrutto"}, verkauf},
            {{"FiBuZone"}, fibuZone},
            {{"TeilLieferung"}, teilLieferung},
            {{"AnsprechpartnerZeile", "AnprechpartnerID"}, ansprechpartner},
            {{"GruppeID"}, vertragLeistung},
        };
        for (const auto& k : kLoeschKnoepfe) {
            // The lambda copies the two pointers, not the loop variable; they point to string
            // literals and so stay valid as long as the rule list.
            const char* name = k.feld;
            const char* knopf = k.knopf;
            out.push_back(
                {{name}, [name, knopf](db::Table& t, const AnzeigeMerkmale&, LayoutSpec& l) {
                     const db::Field& f = anzeigeFeld(t, name);
                     // PreisStaffel is a number whose 0 means none, though its text would not be
                     // empty, so it is compared as a number. The other fields count as set when
                     // their text is not empty.
                     const bool an = QByteArrayView(name) == "PreisStaffel"
                                         ? f.asInteger() > 0
                                         : !f.isNull() && !f.asString().isEmpty();
                     l[QString::fromLatin1(knopf)].enabled = an;
                 }});
        }
        return out;
    }();
    return r;
}

}  // namespace

LayoutSpec BelegDatenAenderung(db::Table& belege, const QString& name, const AnzeigeMerkmale& m) {
    LayoutSpec l;
    for (const Regel& r : regeln()) {
        // An empty name stands for a change of the whole record and affects every rule.
        bool betroffen = name.isEmpty();
        for (const char* f : r.felder)
            betroffen = betroffen || name == QLatin1String(f);
        if (betroffen && belege.findField(QString::fromLatin1(r.felder.front())))
            r.anwenden(belege, m, l);
    }
    return l;
}

// Gives an empty text unless both origin fields are filled. Kind -2 with number 15 reads "
// Übernommen aus Vertrags-", the name of kind 2 and " Nr. 15"; a kind without a name gives the
// error text instead.
QString UebernommenAusText(db::Table& belege) {
    const db::Field& art = anzeigeFeld(belege, "UebernommenAusArtID");
    const db::Field& id = anzeigeFeld(belege, "UebernommenAusID");
    if (art.isNull() || id.isNull())
        return {};
    const QString name = documents::BelegArtIDName(std::abs(art.asInteger()));
    if (name.isEmpty())
        return QStringLiteral(" Fehler in Übernahmedaten");
    return QStringLiteral(" Übernommen aus ") +
           (art.asInteger() < 0 ? QStringLiteral("Vertrags-") : QString()) + name +
           QStringLiteral(" Nr. ") + id.asString();
}

// Two permissions are applied separately: BelegEditierbar for quantities, articles and address,
// PreiseEditierbar for prices and terms. The conditions say when a control may be edited and are
// negated, because nurLesen takes the read-only flag.
LayoutSpec BelegZustandAenderung(const ZustandLage& z) {
    LayoutSpec l;
    const auto nurLesen = [&l](std::initializer_list<const char*> names, bool readOnly) {
        for (const char* n : names)
            l[QString::fromLatin1(n)].readOnly = readOnly;
    };
    const bool beleg = z.BelegEditierbar;
    const bool preise = z.PreiseEditierbar;
    nurLesen({"EditBelegeBelegDatum"}, !(beleg && z.Bearbeiten));
    nurLesen({"EditAdresseID", "EditMatchCode"}, !(beleg && !z.Vertragsmodus));
    nurLesen(
        {"CheckBoxAbschlag", "EditMengeBuchen", "EditMultiplikator", "EditArtikelIDa", "EditLosID"},
        !beleg);
    nurLesen({"EditMenge"}, !(beleg && !z.Objektmodus));
    nurLesen({"CheckBoxEKVB", "ComboBoxKZahlBed", "ComboBoxWaehrung", "ComboBoxSprache",
              "EditAnzahlung", "EditRabattProzent", "EditPosRabatt", "EditEinzelPreis",
              "EditMaxAnzMahn", "EditValutaTage", "EditEKNetto", "EditEK", "EditEKRabatt",
              "ComboBoxMwStSatzPos", "CheckBoxRabatt"},
             !preise);
    if (z.EditionSorvanta) {
        nurLesen({"EditAuflage", "ComboBoxPreiseinheit"}, !beleg);
        nurLesen({"EditPreis"}, !preise);
    }
    nurLesen({"EditGueltigBis"}, !z.Bearbeiten);
    // Runs opposite to the other controls: the conversion is available only while the document is
    // not being edited.
    l[QStringLiteral("ButtonAbschluss")].enabled = !z.Bearbeiten;
    for (const char* n : {"MemoAuftrag", "MemoText"})
        l[QString::fromLatin1(n)].readOnly = !z.Bearbeiten;
    for (const char* n :
         {"RadioButtonDruck1", "RadioButtonDruck2", "RadioButtonDruck3", "ButtonUebernommen"})
        l[QString::fromLatin1(n)].enabled = z.Bearbeiten;
    return l;
}

// Each button follows one pattern: during editing it opens once the document has what the entry
// hangs on, an address or a number; otherwise only when there is something to look at. A numbered
// document without a bank account thus enables ButtonBelegBank only while editing.
LayoutSpec BelegInfoButtons(db::Table& t, bool bearbeiten, bool belegAdresseOffen,
                            bool abweichendeAdresse) {
    LayoutSpec l;
    const bool adresse = gesetzt(t, "AdresseID");
    const bool nummeriert = gesetzt(t, "ID");
    l[QStringLiteral("ButtonZusatzAdresse")].enabled =
        (bearbeiten && adresse) || gesetzt(t, "ZusatzadressID");
    l[QStringLiteral("ButtonAnsprechpartner")].enabled =
        (bearbeiten && adresse) || gesetzt(t, "AnprechpartnerID");
    // When this is false, no entry for the button is written at all, rather than a disabled one.
    if (belegAdresseOffen)
        l[QStringLiteral("ButtonBelegAdresse")].enabled =
            (bearbeiten && nummeriert) || abweichendeAdresse;
    // A document of a positive group with VertragJahr filled opens the remark even when its own
    // text is empty.
    l[QStringLiteral("ButtonBelegBemerkung")].enabled =
        (bearbeiten && nummeriert) || !anzeigeFeld(t, "Bemerkung").asString().isEmpty() ||
        (zahl(t, "GruppeID") > 0 && gesetzt(t, "VertragJahr"));
    l[QStringLiteral("ButtonBelegBank")].enabled =
        (bearbeiten && nummeriert) || gesetzt(t, "BankverbindungID");
    return l;
}

LayoutSpec AnsprechpartnerZeileFarbe(bool mitAnsprechpartner, int zeile, const QColor& zeile2,
                                     const char* zeile3Name, const char* zeile4Name) {
    LayoutSpec l;
    const QColor teal(0x00, 0x80, 0x80);
    ControlState& z3 = l[QString::fromLatin1(zeile3Name)];
    ControlState& z4 = l[QString::fromLatin1(zeile4Name)];
    z3.color = zeile2;
    z4.color = zeile2;
    if (mitAnsprechpartner && zeile >= 1)
        (zeile == 4 ? z4 : z3).color = teal;
    return l;
}

}  // namespace vx::beleg
