#pragma once

#include "document_editor/LayoutSpec.h"

namespace vx::beleg {

class EditorView;

// The layout the editor last applied: each setter compares with it and hands the view only what
// changed. The comparison values start at 0, so the design state of the form stands for mode 0.
class EditorLayout {
public:
    explicit EditorLayout(EditorView& view) : view_(view) {}

    void setMerkmale(const Merkmale& m) { merkmale_ = m; }
    const Merkmale& merkmale() const { return merkmale_; }

    // Creation: the features; from then on the position page may be laid out.
    void ApplyFeatureLayout();
    // The first show allows the set-up per group.
    void erlaubeEinrichten() { einrichtenErlaubt_ = true; }
    void ApplyPreisAnzeige(int preisAnzeige);

    // Nothing before the first show, for groups of 0 and below, or for the group already set up.
    bool SetupForBelegArt(int gruppe, bool auftragsTypNummer, int gruppeAktuell,
                          const PositionLage& p, int artId);
    int eingerichteteGruppe() const { return gruppe_; }
    int preisAnzeige() const { return preisAnzeige_; }

    void SetObjektMode(bool auftragsTypPreise, int gruppe, bool belegEditierbar, int gruppeAktuell,
                       const PositionLage& p);
    bool objektModus() const { return objekt_; }

    void SetEinkaufspreisMode(int mode);
    void SetSummeEKMode(int mode);
    void SetPosRabattMode(int mode);
    int einkaufspreisModus() const { return ekMode_; }
    int summeEKModus() const { return summeMode_; }
    int posRabattModus() const { return rabattMode_; }
    void applyModes(int gruppeAktuell, const PositionLage& p);

    void LayoutPositionPage(const PositionLage& p, int artId);
    int textModus() const { return textModus_; }

    // Mode 1 documents, 2 contracts; `modus` is the current one and takes the new value.
    void SetBelegMode(int& modus, int neu);

private:
    void apply(const LayoutSpec& spec);

    EditorView& view_;
    Merkmale merkmale_;
    bool layoutAktiv_ = false;
    bool einrichtenErlaubt_ = false;
    int gruppe_ = 0;
    bool objekt_ = false;
    int ekMode_ = 0;
    int summeMode_ = 0;
    int rabattMode_ = 0;
    int textModus_ = 0;
    int preisAnzeige_ = 0;
    std::optional<bool> auftragsnummer_;
};

}  // namespace vx::beleg
