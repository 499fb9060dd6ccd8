/*
 * Works out which controls of the document editor are visible, what they are called, which field
 * they show and whether they can be written, without touching a widget. Each layout function
 * returns a LayoutSpec that holds just the properties it decides; the rest stay unset. Specs are
 * stacked with +=, where the later one wins property by property. Several functions set the same
 * control, so the order of adding is part of the result. The ...Mode functions first reduce the
 * situation to a number, which the matching layout function turns into control states.
 */
#include "document_editor/LayoutSpec.h"

namespace vx::beleg {

namespace {

// Captions contain umlauts and are read as UTF-8; the control names are plain ASCII, for which
// fromLatin1 is enough.
QString s(const char* text) {
    return QString::fromUtf8(text);
}

// Unset means no statement and keeps the earlier value. An empty QString is a set value and does
// replace it, which is how a layout blanks a caption or field.
template <class T>
void take(std::optional<T>& to, const std::optional<T>& from) {
    if (from)
        to = from;
}

}  // namespace

// Returns nullptr for a control no layout has mentioned, which differs from an entry whose
// properties are all unset. The pointer leads into this spec and must not outlive it.
const ControlState* LayoutSpec::find(const QString& control) const {
    const auto it = controls_.constFind(control);
    return it == controls_.constEnd() ? nullptr : &it.value();
}

// Merges per property, not per control: if one spec sets a caption and the next just visible =
// false, the result has both. Controls unknown so far get a new entry.
LayoutSpec& LayoutSpec::operator+=(const LayoutSpec& other) {
    for (auto it = other.controls_.cbegin(); it != other.controls_.cend(); ++it) {
        ControlState& c = controls_[it.key()];
        take(c.visible, it->visible);
        take(c.caption, it->caption);
        take(c.field, it->field);
        take(c.readOnly, it->readOnly);
        take(c.hint, it->hint);
        take(c.buddy, it->buddy);
        take(c.enabled, it->enabled);
        take(c.index, it->index);
        take(c.color, it->color);
        take(c.checked, it->checked);
    }
    return *this;
}

// Sets visible alone and replaces what an earlier call in the same spec said, so within one
// function the last call for a name counts. False is a statement too: it hides a control that an
// earlier spec showed.
void LayoutSpec::show(std::initializer_list<const char*> names, bool visible) {
    for (const char* n : names)
        controls_[QString::fromLatin1(n)].visible = visible;
}

// The base layer, which depends on the features alone and not on document or position.
// gruppenLayout and positionLayout decide some of the same controls again and more narrowly, so
// they have to be added after it.
LayoutSpec featureLayout(const Merkmale& m) {
    LayoutSpec l;
    const bool ohneTypen = !m.AufTypen;
    l.show({"LabelAusfuehrung"}, ohneTypen);
    // Free text field and selection list exclude each other: AusfuehrungListe 0 shows the field, a
    // value above 0 the list with its two buttons. With AufTypen neither shows.
    l.show({"EditAusfuehrung"}, ohneTypen && m.AusfuehrungListe == 0);
    l.show({"ComboBoxAusfuehrung", "ButtonAdd", "ButtonRemove"},
           ohneTypen && m.AusfuehrungListe > 0);
    l.show({"ButtonAuftragsTyp", "ComboBoxAuftragsTyp", "TextAuftragsTyp"}, m.AufTypen);
    l.show({"ButtonVerteiler"}, m.Verteiler);
    l.show({"ButtonMaterial"}, m.EditionAuftrag);
    l.show({"ButtonKalender"}, m.Termine);
    l.show({"ButtonExport"}, m.EditionSorvanta);
    l.show({"ButtonTextSelect"}, m.ArtikelTextPlus);
    if (m.EditionAuftrag) {
        l["LabelVolumenPunkte"].caption = s("Summe Zeitwerte");
        l["LabelVolumenpunktePos"].caption = s("Zeitwert");
    } else {
        l["LabelVolumenPunkte"].caption = s("Volumenpunkte");
        l["LabelVolumenpunktePos"].caption = s("Volumenpunkte");
        // The empty name is set on purpose instead of leaving the property unset, since take would
        // skip an unset one and an earlier field would stay.
        l["EditAenderungPreis"].field = QString();
        l.show({"TabSheetAuftrag"}, false);
    }
    if (m.EditionSorvanta) {
        l["LabelSTSummeEK"].caption = s("Status");
        l["ButtonTour"].caption = s("Ablage");
        l.show({"CheckBoxBruttopreise", "CheckBoxSkonto"}, false);
    }
    if (m.BlockText) {
        l.show({"ButtonLieferscheine", "ButtonLeistungen", "PageControlPos", "MemoBezeichnung"},
               false);
        l.show({"GroupBoxD4"}, true);
        l["ButtonVorKalk"].hint = s("Vorkalkulation [F6]");
        // A name with a dot and a number addresses one column of the positions grid. Here three
        // columns get other fields and two are hidden.
        l["DBGridPositionen.7"].field = s("Preis1");
        l["DBGridPositionen.8"].field = s("PreiseinheitMenge");
        l["DBGridPositionen.10"].field = s("PreisNetto");
        l.show({"DBGridPositionen.4", "DBGridPositionen.9"}, false);
    }
    // The lots take the place of the position number.
    const bool leistungenSichtbar = !m.BlockText;
    l.show({"ButtonSorten"}, m.EditionSorvanta && !leistungenSichtbar);
    // Nothing is said in the other case, so without lots the position number keeps the visibility
    // it had.
    if (m.ArtikelLose)
        l.show({"LabelPosition", "EditPosition"}, false);
    l.show({"ButtonFibuKonto", "ComboBoxFibuKonto"}, m.FibuKontenIndividuell);
    if (!m.Ausfuehrung.isEmpty())
        l["LabelAusfuehrung"].caption = m.Ausfuehrung;
    return l;
}

// Step 0 shows the proceeds with amount and percentage, step 1 the coded amount under neutral
// captions and without the percentage, and from step 2 on the whole group is hidden. As nothing is
// visible then, no captions are set for it.
LayoutSpec preisAnzeigeLayout(int p, bool sorvanta) {
    LayoutSpec l;
    if (p == 0) {
        l["EditErloesBetrag"].field = s("ErloesBetrag");
        l["LabelErloes"].caption = s("Erlös o. Skonto");
        l["LabelSTErloes"].caption = s("Erlös");
        // With sorvanta this label already carries the caption Status from featureLayout, which
        // must not be overwritten.
        if (!sorvanta)
            l["LabelSTSummeEK"].caption = s("Summe EK");
    } else if (p == 1) {
        l["EditErloesBetrag"].field = s("ErloesBetragCode");
        l["LabelErloes"].caption = s("Intern");
        l["StaticTextErloes"].caption = QString();
        l["StaticTextEK"].caption = QString();
        l["LabelSTErloes"].caption = s("Intern");
        if (!sorvanta)
            l["LabelSTSummeEK"].caption = s("Beschaffung");
    }
    l.show({"EditErloesProzent"}, p == 0);
    l.show({"EditErloesBetrag", "LabelErloes", "StaticTextErloes", "LabelSTErloes"}, p < 2);
    return l;
}

// False from price step 2 on, and also when gross display and anzeigeSummeBrutto come together,
// the case in which BruttoNettoBeschriftung supplies Endbetrag.
bool summeEKStatusVisible(int preisAnzeige, bool bruttoAnzeige, bool anzeigeSummeBrutto) {
    return preisAnzeige < 2 && (!bruttoAnzeige || !anzeigeSummeBrutto);
}

// The order of the tests is the priority: object mode beats the group, and the group beats the
// price step. Group 7 at step 0 gives 1, not 0 or 6. For group 2 at step 0, ekRabattLeer decides
// between 0, the writable Einkaufspreis, and 6, the read-only EKNetto; at other steps it has no
// effect.
int einkaufspreisMode(bool objekt, int gruppeAktuell, int preisAnzeige, bool ekRabattLeer) {
    if (objekt)
        return 2;
    if (gruppeAktuell >= 6 && gruppeAktuell <= 8)
        return 1;
    if (gruppeAktuell == 9)
        return 3;
    if (preisAnzeige == 0)
        return ekRabattLeer ? 0 : 6;
    return preisAnzeige == 1 ? 4 : 5;
}

LayoutSpec einkaufspreisLayout(int mode) {
    LayoutSpec l;
    ControlState& ek = l["EditEKNetto"];
    switch (mode) {
        case 0:
            l.show({"ButtonEK", "EditEKNetto"}, true);
            l.show({"LabelVKNetto"}, false);
            ek.field = s("Einkaufspreis");
            ek.readOnly = false;
            break;
        // The field is hidden in these modes, so its binding and write state are left unset and
        // keep their earlier values.
        case 1:
        case 2:
        case 5:
            l.show({"ButtonEK", "EditEKNetto", "LabelVKNetto"}, false);
            break;
        // The mode of group 9 leaves the visibility of EditEKNetto and LabelVKNetto open, because
        // textLayout decides it there by the lot.
        case 3:
            l.show({"ButtonEK"}, false);
            ek.field = s("Einkaufspreis");
            ek.readOnly = false;
            break;
        case 4:
            l.show({"ButtonEK"}, false);
            l.show({"EditEKNetto", "LabelVKNetto"}, true);
            ek.field = s("EKNettoCode");
            ek.readOnly = true;
            break;
        case 6:
            l.show({"ButtonEK", "EditEKNetto"}, true);
            l.show({"LabelVKNetto"}, false);
            ek.field = s("EKNetto");
            ek.readOnly = true;
            break;
        default:
            break;
    }
    // Set in every mode, also where the label is hidden, so that the caption Beschaffung of mode 4
    // does not linger after a change of mode.
    l["LabelVKNetto"].caption = mode == 4 ? s("Beschaffung") : s("Netto-VK");
    return l;
}

// Same priority and numbers as einkaufspreisMode, except that step 0 has no variant 6 here.
int summeEKMode(bool objekt, int gruppeAktuell, int preisAnzeige) {
    if (objekt)
        return 2;
    if (gruppeAktuell >= 6 && gruppeAktuell <= 8)
        return 1;
    if (gruppeAktuell == 9)
        return 3;
    return preisAnzeige == 0 ? 0 : preisAnzeige == 1 ? 4 : 5;
}

LayoutSpec summeEKLayout(int mode) {
    LayoutSpec l;
    ControlState& label = l["LabelSummeEK"];
    ControlState& edit = l["EditSummeEK"];
    switch (mode) {
        case 0:
            label.caption = s("Summe-EK");
            edit.field = s("SummeEK");
            edit.readOnly = true;
            l.show({"LabelSummeEK", "EditSummeEK"}, true);
            break;
        case 1:
        case 4:
        case 5:
            l.show({"LabelSummeEK", "EditSummeEK"}, false);
            break;
        // In object mode the purchase sum makes room for a writable time value, which is kept in
        // Volumenpunkte.
        case 2:
            label.caption = s("Zeitwert");
            edit.field = s("Volumenpunkte");
            edit.readOnly = false;
            l.show({"LabelSummeEK", "EditSummeEK"}, true);
            break;
        // Only the caption changes; whether the pair shows in group 9 comes from textLayout.
        case 3:
            label.caption = s("Summe-VK");
            break;
        default:
            l.show({"LabelSummeEK", "EditSummeEK"}, true);
            break;
    }
    return l;
}

// The numbers differ from those of the two functions above: 1 stands for EditionAuftrag here, and
// groups 6 to 8 have no case of their own. Passing a mode of one family to the layout of another
// gives wrong fields.
int posRabattMode(bool objekt, int gruppeAktuell, bool editionAuftrag) {
    if (objekt)
        return 2;
    if (gruppeAktuell == 9)
        return 3;
    return editionAuftrag ? 1 : 0;
}

LayoutSpec posRabattLayout(int mode, bool volumenpunkte) {
    LayoutSpec l;
    ControlState& label = l["LabelPosRabatt"];
    ControlState& edit = l["EditPosRabatt"];
    // Stays empty for mode 3 and unknown modes, which leaves all four controls as they were; for
    // group 9 textLayout sets them.
    std::optional<bool> sichtbar;
    switch (mode) {
        case 0:
            label.caption = s("Rabatt");
            edit.field = s("Rabatt");
            sichtbar = true;
            break;
        case 1:
            label.caption = s("Zeitwert");
            edit.field = s("Volumenpunkte");
            sichtbar = volumenpunkte;
            break;
        case 2:
            label.caption = s("Gebühren");
            edit.field = s("Preis1");
            sichtbar = true;
            break;
        case 3:
            label.caption = s("Brutto-VK");
            break;
        default:
            break;
    }
    // The unit price is switched along with the discount here, but positionLayout decides that
    // pair again for the current position and must therefore be added later.
    if (sichtbar)
        l.show({"LabelEinzelpreis", "EditEPNetto", "LabelPosRabatt", "EditPosRabatt"}, *sichtbar);
    return l;
}

// The unit price shows only beside a visible discount that is filled in; with no discount the
// condition fails. Group 9 is excluded whatever the discount.
bool einzelpreisVisible(bool rabattSichtbar, const PositionLage& p) {
    return rabattSichtbar && p.BelegGruppeID != 9 && !p.RabattLeer;
}

// Only groups 2 and 10 can be in object mode, and only if the order type brings prices. The result
// is the objekt argument of the mode functions, where it beats every other condition.
bool objektModus(bool auftragsTypPreise, int gruppe) {
    return auftragsTypPreise && (gruppe == 2 || gruppe == 10);
}

LayoutSpec objektLayout(bool objekt, bool belegEditierbar) {
    LayoutSpec l;
    l["LabelKurzbezeichnung"].caption = objekt ? s("Objekt") : s("Kurzbezeichnung");
    // Leaving object mode does not unlock the quantity if the document itself can't be edited.
    l["EditMenge"].readOnly = !belegEditierbar || objekt;
    return l;
}

// Groups 1 to 5 and 10 are the sales side; 6 to 9, and also 0, count as not sales.
bool istVerkauf(int gruppe) {
    return (gruppe >= 1 && gruppe <= 5) || gruppe == 10;
}

// Three answers: groups other than 2 and 10 hide the number, sorvanta makes no statement for those
// two, and otherwise the order type decides.
std::optional<bool> auftragsnummerVisible(int gruppe, bool sorvanta, bool auftragsTypNummer) {
    if (gruppe != 2 && gruppe != 10)
        return false;
    if (sorvanta)
        return std::nullopt;
    return auftragsTypNummer;
}

// g is the new group and vorher the one before; 0 or less means that there was none. vorher
// matters just for the last block, while everything else is set anew on each call.
LayoutSpec gruppenLayout(int g, int vorher, const Merkmale& m, bool auftragsTypNummer) {
    LayoutSpec l;
    const bool sv = m.EditionSorvanta;
    // featureLayout hides the Ausfuehrung controls when there are order types; group 9 swaps them
    // back in, which works only if this spec is added afterwards.
    if (m.AufTypen) {
        l.show({"ButtonAuftragsTyp", "ComboBoxAuftragsTyp", "TextAuftragsTyp"}, g != 9);
        l.show({"LabelAusfuehrung"}, g == 9);
        l.show({"EditAusfuehrung"}, g == 9 && m.AusfuehrungListe == 0);
        l.show({"ComboBoxAusfuehrung", "ButtonAdd", "ButtonRemove"},
               g == 9 && m.AusfuehrungListe > 0);
    }
    l["EditAdresseID"].hint =
        g <= 5 ? s("Nummer [F5] Debitorenkonto [F6]") : s("Nummer [F5] Kreditorenkonto [F6]");
    l["ButtonBelegAdresse"].hint =
        g == 3 ? s("Rechnungsadresse [Alt]+[F3]") : s("Lieferadresse [Alt]+[F3]");
    if (!sv)
        l.show({"DBGridPositionen.2"}, g == 2);

    // Offers keep their valid-until date; orders and quick letters show their order number.
    ControlState& gueltigBis = l["EditGueltigBis"];
    gueltigBis.visible = g == 1 || (sv && g == 2);
    if (sv && g == 2)
        gueltigBis.readOnly = true;
    // One label serves three fields: valid until, delivery date or number. Group 2 without
    // sorvanta and with auftragsTypNummer gives Nummer and shows label and field; group 3 gives nr
    // = false and hides both.
    ControlState& label = l["LabelGueltigBis"];
    if (g == 1) {
        label.caption = s("gültig bis");
        label.buddy = s("EditGueltigBis");
        label.visible = true;
    } else if (sv) {
        label.caption = s("Liefertermin");
        label.visible = g == 2;
    } else {
        label.caption = s("Nummer");
        label.buddy = s("EditAuftragsnummer");
    }
    if (g != 1) {
        if (const std::optional<bool> nr = auftragsnummerVisible(g, sv, auftragsTypNummer)) {
            // With sorvanta the label belongs to the delivery date and its visibility is already
            // set, so the order number must not change it. A nullopt skips this block and leaves
            // the number field as it was.
            l["EditAuftragsnummer"].visible = *nr;
            if (!sv)
                label.visible = *nr;
        }
    } else {
        l["EditAuftragsnummer"].visible = false;
    }
    l.show({"ComboBoxTeilLieferung", "LabelTeilLieferung", "CheckBoxNachlieferVersand"}, g == 2);
    // Narrows featureLayout, which shows ButtonMaterial for every group of this edition.
    if (m.EditionAuftrag) {
        l.show({"ButtonMasse", "ButtonMaterial", "LabelKurzbezeichnung", "EditKurzbezeichnung"},
               g == 2 || g == 10);
        l.show({"TabSheetAuftrag", "ButtonVorKalk", "StaticTextKalkulation"},
               g == 1 || g == 2 || g == 10);
    }
    if (sv) {
        l.show({"LabelAlteAuftraege", "EditAlteAuftraege"}, g == 2);
        // Groups 1 and 6 work with four print runs side by side, the other groups with a single
        // run and its price; the two sets of controls swap places, and grid column 1 follows with
        // its field.
        l.show({"LabelAuflage", "BevelAuflage",      "LabelVorkalk",      "LabelPreis",
                "EditAuflage1", "EditAuflage2",      "EditAuflage3",      "EditAuflage4",
                "EditVorkalk1", "EditVorkalk2",      "EditVorkalk3",      "EditVorkalk4",
                "EditPreis1",   "EditPreis2",        "EditPreis3",        "EditPreis4",
                "LabelDruck",   "RadioButtonDruck1", "RadioButtonDruck2", "RadioButtonDruck3",
                "ButtonVorKalk"},
               g == 1 || g == 6);
        l["DBGridPositionen.1"].field = (g == 1 || g == 6) ? s("Auflage1") : s("Menge");
        l.show({"LabelAuflageD4", "EditAuflage", "ButtonPreis", "EditPreis", "LabelPreisNetto",
                "EditPreisNetto", "LabelMwSt", "TextMwSt", "EditMwSt", "LabelPreisBrutto",
                "EditPreisBrutto"},
               g != 1 && g != 6);
        l.show({"EditProduziert", "LabelProduziert"}, g == 2 || g == 3);
        // Outside groups 2 and 3 these controls are hidden, so hint and caption need no third
        // case.
        if (g == 2) {
            l["EditProduziert"].hint = s("Zum Auf- oder Abbau von Lagerbeständen");
            l["LabelProduziert"].caption = s("Produzieren");
        } else if (g == 3) {
            l["EditProduziert"].hint = s("Wird ins Lager gebucht");
            l["LabelProduziert"].caption = s("Produziert");
        }
        l.show({"ButtonProduktionsStufe", "ComboBoxProduktionsStufe", "StaticTextObjektOrt"},
               g == 2);
        l.show({"ButtonLieferdatum", "EditFixDatum", "ButtonFixDatum"},
               g == 2 || g == 4 || g == 5 || g == 7);
        l.show({"CheckBoxKalenderwoche", "EditKalenderwoche"}, g == 2 || g == 7);
        l.show({"CheckBoxNurText"}, g == 4 || g == 5);
    }

    // The quick letter is a letter without positions.
    const bool brief = g == 10;
    l.show({"GroupBoxBelegfuss", "TabSheetPositionen"}, !brief);
    l.show({"LabelAnlagen", "MemoAnlagen"}, brief);
    l["ButtonAnrede"].caption = brief ? s("Brieftext") : s("&Kopftext");

    const bool verkauf = istVerkauf(g);
    // Runs on the first group or when the side changes. From 1 to 3 both are sales and the
    // controls stay untouched; from 3 to 6 they switch. preisAnzeigeLayout sets the same Erloes
    // controls without looking at the group, so whichever spec is added last decides.
    if (vorher <= 0 || verkauf != istVerkauf(vorher)) {
        l.show({"LabelErloes", "EditErloesBetrag"}, verkauf && m.PreisAnzeige < 2);
        l.show({"EditErloesProzent"}, verkauf && m.PreisAnzeige == 0);
        l.show({"LabelVolumenPunkte", "EditVolumenPunkte"}, verkauf && m.Volumenpunkte);
        l.show({"ButtonKalkulation"}, verkauf);
        l.show({"LabelEK"}, !verkauf);
        l["LabelSummeVK"].caption = verkauf ? s("Summe-VK") : s("Summe-EK");
    }
    return l;
}

// 2 means a text position under BlockText but a lot in group 9, and 0 means that there is nothing
// to switch. BlockText is tested first and so wins in group 9 too.
int textModus(const Merkmale& m, int gruppe, int artikelTyp) {
    if (m.BlockText)
        return (artikelTyp == 3 || artikelTyp == 4) ? 2 : 1;
    if (gruppe == 9)
        return (m.ArtikelLose && artikelTyp == 9) ? 2 : 1;
    return 0;
}

// Needs the same features and group that textModus got, as the meaning of modus depends on them.
// Without BlockText and outside group 9 the spec is empty and changes nothing.
LayoutSpec textLayout(int modus, const Merkmale& m, int gruppe) {
    LayoutSpec l;
    if (m.BlockText) {
        const bool text = modus == 2;
        // For a text position the memo is also detached from its field, not just hidden, as
        // MemoText takes its place.
        l["MemoBezeichnung"].field = text ? QString() : s("Bezeichnung");
        l.show({"MemoBezeichnung"}, !text);
        l.show({"MemoText", "ListBoxText", "ButtonDruck"}, text);
        l.show({"LabelBezeichnung"}, !text);
    } else if (gruppe == 9) {
        const bool lose = modus == 2;
        // Fills in the visibility that mode 3 of the purchase price, purchase sum and discount
        // layouts leaves open: prices show for a lot only if lots carry prices.
        l.show({"LabelVKNetto", "EditEKNetto", "LabelSummeEK", "EditSummeEK", "LabelPosRabatt",
                "EditPosRabatt", "LabelEinzelpreis", "EditEPNetto"},
               lose && m.ArtikelLosePreis);
        l.show({"LabelLosIDa", "EditLosIDa", "LabelMHD", "EditMHDatum"}, lose);
    }
    return l;
}

LayoutSpec positionLayout(const PositionLage& p, int artId, int gruppe, const Merkmale& m,
                          bool rabattSichtbar) {
    LayoutSpec l;
    // Two tests with a gap between them: no ID2 is a main position, above 0 a sub-position. An ID2
    // of 0 is neither, so the VAT controls show without sorvanta, but the parts reserved for main
    // positions do not.
    const bool unterposition = p.ID2.value_or(0) > 0;
    const bool haupt = !p.ID2.has_value();
    if (!m.EditionSorvanta) {
        l.show({"LabelKurzbezeichnung", "EditKurzbezeichnung"}, unterposition);
        l.show({"ComboBoxMwStSatzPos", "ButtonMwStPos", "DBTextMwSt"}, !unterposition);
        l.show({"EditPosRabatt", "LabelPosRabatt"}, !unterposition && rabattSichtbar);
    }
    l.show({"LabelMengeBuchen", "EditMengeBuchen", "LabelWiderruf", "ComboBoxWiderruf"},
           artId == 7 && haupt);
    if (m.ArtikelLose) {
        // Both must fit: an article of type 9 and one of the listed document kinds. Without
        // ArtikelLose nothing is said about the lot controls.
        const bool los = p.ArtikelTyp == 9 && (artId == 3 || artId == 5 || artId == 6 ||
                                               artId == 7 || artId == 12 || artId == 13);
        l.show({"ButtonLosID", "EditLosID", "SpeedButtonLosID"}, los);
    }
    l["EditGewichtPos"].readOnly = p.ArtikelTyp == 5;
    if (m.EditionSorvanta) {
        // On a main position with MultiplikatorJN the print runs can be read but not typed over.
        const bool lauf = haupt && p.MultiplikatorJN;
        if (gruppe == 1 || gruppe == 6) {
            for (const char* n : {"EditAuflage1", "EditAuflage2", "EditAuflage3", "EditAuflage4"})
                l[QString::fromLatin1(n)].readOnly = lauf;
            // gruppenLayout has shown these for the group; a position that is not a main one takes
            // them away again. Added in the reverse order, they would reappear.
            l.show({"EditPreis1", "EditPreis2", "EditPreis3", "EditPreis4", "LabelUebernahme",
                    "EditUebernahme", "ButtonUebernommen", "ButtonVorKalk", "BevelAuflage",
                    "LabelVorkalk", "EditVorkalk1", "EditVorkalk2", "EditVorkalk3", "EditVorkalk4",
                    "LabelPreis"},
                   haupt);
        } else {
            l["EditAuflage"].readOnly = lauf;
            l.show(
                {"EditPreis", "ButtonPreis", "LabelPreisNetto", "EditPreisNetto", "LabelMwSt",
                 "TextMwSt", "EditMwSt", "LabelPreisBrutto", "EditPreisBrutto", "LabelProduziert",
                 "EditProduziert", "ButtonLieferdatum", "EditFixDatum", "ButtonFixDatum",
                 "CheckBoxKalenderwoche", "EditKalenderwoche", "ButtonProduktionsStufe"},
                haupt);
        }
    }
    // Replaces what posRabattLayout said about this pair. With BelegGruppeID 9 it is false, while
    // textLayout may show the pair for a lot, so the order of those two specs matters.
    l.show({"LabelEinzelpreis", "EditEPNetto"}, einzelpreisVisible(rabattSichtbar, p));
    return l;
}

// Mode 1 shows the document tools and mode 2 the contract tab; any other number hides both.
LayoutSpec vertragLayout(int modus) {
    LayoutSpec l;
    const bool beleg = modus == 1;
    l.show({"TabSheetVertrag"}, modus == 2);
    l.show({"DBNavigator", "ButtonCopy", "Trenner2", "ToolButtonBelegStornieren",
            "ToolButtonBelegBuchen", "SpeedButtonAdresseID", "SpeedButtonMatchCode"},
           beleg);
    return l;
}

}  // namespace vx::beleg
