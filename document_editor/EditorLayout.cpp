/*
 * Turns changes of group, mode and price display into layout specs and passes them to the view.
 * SetupForBelegArt and SetObjektMode both end in applyModes, which derives the three price modes
 * from the object mode and the features. SetupForBelegArt then lays out the position page, which
 * reads the group and discount mode set just before. It does nothing until erlaubeEinrichten was
 * called, and the position page waits for ApplyFeatureLayout.
 */
#include "document_editor/EditorLayout.h"

#include "document_editor/EditorView.h"

namespace vx::beleg {

void EditorLayout::apply(const LayoutSpec& spec) {
    if (!spec.empty())
        view_.applyLayout(spec);
}

void EditorLayout::ApplyFeatureLayout() {
    apply(featureLayout(merkmale_));
    layoutAktiv_ = true;
}

void EditorLayout::ApplyPreisAnzeige(int preisAnzeige) {
    // Stored even if the display stays the same, since applyModes and the layout functions read
    // the value from the features.
    merkmale_.PreisAnzeige = preisAnzeige;
    if (preisAnzeige == preisAnzeige_)
        return;
    preisAnzeige_ = preisAnzeige;
    apply(preisAnzeigeLayout(preisAnzeige, merkmale_.EditionSorvanta));
}

bool EditorLayout::SetupForBelegArt(int gruppe, bool auftragsTypNummer, int gruppeAktuell,
                                    const PositionLage& p, int artId) {
    if (!einrichtenErlaubt_ || gruppe <= 0 || gruppe == gruppe_)
        return false;
    // A quick letter has no positions page: the header page shows first.
    if ((gruppe == 10) != (gruppe_ == 10))
        view_.showPage(EditorView::Seite::Kopf);
    LayoutSpec spec = gruppenLayout(gruppe, gruppe_, merkmale_, auftragsTypNummer);
    // The order number control pair changes only when its visibility does.
    const std::optional<bool> nummer =
        gruppe == 1 ? std::optional<bool>(false)
                    : auftragsnummerVisible(gruppe, merkmale_.EditionSorvanta, auftragsTypNummer);
    // With unchanged visibility the entries are reset, so the spec no longer touches it. Group 1
    // keeps its entries.
    if (nummer && nummer == auftragsnummer_ && gruppe != 1) {
        ControlState& e = spec["EditAuftragsnummer"];
        e.visible.reset();
        if (!merkmale_.EditionSorvanta)
            spec["LabelGueltigBis"].visible.reset();
    }
    if (nummer)
        auftragsnummer_ = nummer;
    apply(spec);
    // Set only now because gruppenLayout needs the previous group, yet before LayoutPositionPage,
    // which needs the new one.
    gruppe_ = gruppe;
    applyModes(gruppeAktuell, p);
    // Forgets the old text mode, so that a mode other than 0 is applied afresh for the new group.
    textModus_ = 0;
    LayoutPositionPage(p, artId);
    return true;
}

void EditorLayout::SetObjektMode(bool auftragsTypPreise, int gruppe, bool belegEditierbar,
                                 int gruppeAktuell, const PositionLage& p) {
    const bool objekt = beleg::objektModus(auftragsTypPreise, gruppe);
    LayoutSpec spec;
    if (objekt != objekt_)
        spec = objektLayout(objekt, belegEditierbar);
    // Set on each call, because the document can become editable or locked while the object mode
    // stays the same.
    spec["EditMenge"].readOnly = !belegEditierbar || objekt;
    objekt_ = objekt;
    apply(spec);
    applyModes(gruppeAktuell, p);
}

void EditorLayout::SetEinkaufspreisMode(int mode) {
    if (mode == ekMode_)
        return;
    ekMode_ = mode;
    apply(einkaufspreisLayout(mode));
}

void EditorLayout::SetSummeEKMode(int mode) {
    if (mode == summeMode_)
        return;
    summeMode_ = mode;
    apply(summeEKLayout(mode));
}

void EditorLayout::SetPosRabattMode(int mode) {
    if (mode == rabattMode_)
        return;
    rabattMode_ = mode;
    apply(posRabattLayout(mode, merkmale_.Volumenpunkte));
}

void EditorLayout::applyModes(int gruppeAktuell, const PositionLage& p) {
    const int preise = merkmale_.PreisAnzeige;
    SetEinkaufspreisMode(einkaufspreisMode(objekt_, gruppeAktuell, preise, p.EKRabattLeer));
    SetSummeEKMode(summeEKMode(objekt_, gruppeAktuell, preise));
    SetPosRabattMode(posRabattMode(objekt_, gruppeAktuell, merkmale_.EditionAuftrag));
}

void EditorLayout::LayoutPositionPage(const PositionLage& p, int artId) {
    if (!layoutAktiv_)
        return;
    // Depends on rabattMode_, so applyModes has to run before the page is laid out.
    const bool rabatt = rabattMode_ != 1 || merkmale_.Volumenpunkte;
    LayoutSpec spec = positionLayout(p, artId, gruppe_, merkmale_, rabatt);
    const int text = beleg::textModus(merkmale_, gruppe_, p.ArtikelTyp);
    if (text != textModus_) {
        textModus_ = text;
        spec += textLayout(text, merkmale_, gruppe_);
    }
    apply(spec);
}

void EditorLayout::SetBelegMode(int& modus, int neu) {
    if (neu == modus)
        return;
    // Leaves the contract page before the layout of a mode other than 2 is applied.
    if (neu != 2 && view_.aktiveSeite() == EditorView::Seite::Vertrag)
        view_.showPage(EditorView::Seite::Kopf);
    apply(vertragLayout(neu));
    modus = neu;
}

}  // namespace vx::beleg
