/*
 * Checks which controls the document editor shows, hides, renames or locks for a given group,
 * feature set and display mode, without opening a window. The layout functions return a LayoutSpec
 * of changes per control, in which an unset value means that the control stays as it is.
 * EditorLayout remembers the current group and modes and passes a spec to its view only when
 * something changes. Its tests therefore use a recording view and count what arrives there.
 */
#include "document_editor/EditButtonsState.h"
#include "document_editor/EditorLayout.h"
#include "document_editor/EditorView.h"
#include "document_editor/LayoutSpec.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

using namespace vx::beleg;

// Two cases give nullopt: the spec does not mention the control, or it mentions it without a word
// on visibility. Either way its visibility is left alone.
std::optional<bool> sichtbar(const LayoutSpec& l, const char* c) {
    const ControlState* s = l.find(QString::fromLatin1(c));
    return s ? s->visible : std::nullopt;
}

// Gives an unset caption a readable marker, which also keeps it apart from a caption set to empty
// text.
QString text(const std::optional<QString>& t) {
    return t.value_or(QStringLiteral("<unverändert>"));
}

QString caption(const LayoutSpec& l, const char* c) {
    const ControlState* s = l.find(QString::fromLatin1(c));
    return s ? text(s->caption) : QStringLiteral("<unverändert>");
}

// In the two optionals false expects the control to be hidden, while an empty value expects the
// spec to leave its visibility alone.
struct GruppenFall {
    bool sorvanta;
    int gruppe;
    bool auftragsTypNummer;
    std::optional<bool> auftragsnummer;
    std::optional<bool> label;
    const char* labelText;
};

// The order number shows for orders and quick letters only, there exactly with the order type's
// number; the offer keeps its valid-until date.
TEST(LayoutSpecTest, OrderNumberAndValidUntilByGroup) {
    const std::vector<GruppenFall> faelle = {
        {false, 1, true, false, true, "gültig bis"},
        {false, 2, true, true, true, "Nummer"},
        {false, 2, false, false, false, "Nummer"},
        {false, 10, true, true, true, "Nummer"},
        {false, 10, false, false, false, "Nummer"},
        {false, 3, true, false, false, "Nummer"},
        {false, 4, true, false, false, "Nummer"},
        {false, 6, true, false, false, "Nummer"},
        {true, 1, true, false, true, "gültig bis"},
        {true, 2, true, std::nullopt, true, "Liefertermin"},
        {true, 4, true, false, false, "Liefertermin"},
    };
    for (const GruppenFall& f : faelle) {
        SCOPED_TRACE(testing::Message() << "Sorvanta " << f.sorvanta << " group " << f.gruppe
                                        << " number " << f.auftragsTypNummer);
        Merkmale m;
        m.EditionSorvanta = f.sorvanta;
        // The second argument is the group shown before, with 0 for none.
        const LayoutSpec l = gruppenLayout(f.gruppe, 0, m, f.auftragsTypNummer);
        EXPECT_EQ(sichtbar(l, "EditAuftragsnummer"), f.auftragsnummer);
        EXPECT_EQ(sichtbar(l, "LabelGueltigBis"), f.label);
        EXPECT_EQ(caption(l, "LabelGueltigBis"), QString::fromUtf8(f.labelText));
    }
    const LayoutSpec angebot = gruppenLayout(1, 0, {}, false);
    EXPECT_EQ(angebot.find(QStringLiteral("LabelGueltigBis"))->buddy,
              QStringLiteral("EditGueltigBis"));
    EXPECT_EQ(sichtbar(angebot, "EditGueltigBis"), true);
    // With EditionSorvanta an order uses the valid-until field for its delivery date: the label
    // reads "Liefertermin" and the field is locked.
    Merkmale sv;
    sv.EditionSorvanta = true;
    EXPECT_EQ(gruppenLayout(2, 0, sv, false).find(QStringLiteral("EditGueltigBis"))->readOnly,
              true);
}

TEST(LayoutSpecTest, HintsAndOrderTypesByGroup) {
    Merkmale m;
    m.AufTypen = true;
    // Groups up to 5 speak of debtors, the others of creditors. Group 3 offers the invoice address
    // where the others offer the delivery address. Group 9 has the Ausführung field instead of the
    // order type, and group 10 has MemoAnlagen instead of the positions page.
    for (int g = 1; g <= 10; ++g) {
        SCOPED_TRACE(g);
        const LayoutSpec l = gruppenLayout(g, 0, m, false);
        EXPECT_EQ(l.find(QStringLiteral("ButtonBelegAdresse"))->hint,
                  g == 3 ? QStringLiteral("Rechnungsadresse [Alt]+[F3]")
                         : QStringLiteral("Lieferadresse [Alt]+[F3]"));
        EXPECT_EQ(l.find(QStringLiteral("EditAdresseID"))->hint,
                  g <= 5 ? QStringLiteral("Nummer [F5] Debitorenkonto [F6]")
                         : QStringLiteral("Nummer [F5] Kreditorenkonto [F6]"));
        EXPECT_EQ(sichtbar(l, "ButtonAuftragsTyp"), g != 9);
        EXPECT_EQ(sichtbar(l, "LabelAusfuehrung"), g == 9);
        EXPECT_EQ(sichtbar(l, "EditAusfuehrung"), g == 9);
        EXPECT_EQ(sichtbar(l, "DBGridPositionen.2"), g == 2);
        EXPECT_EQ(sichtbar(l, "TabSheetPositionen"), g != 10);
        EXPECT_EQ(sichtbar(l, "MemoAnlagen"), g == 10);
        EXPECT_EQ(caption(l, "ButtonAnrede"),
                  g == 10 ? QStringLiteral("Brieftext") : QStringLiteral("&Kopftext"));
    }
}

// The previous group decides whether these controls are mentioned at all. From 0 to 4 the sales
// set is shown, from 4 to 7 revenue is hidden and the purchase price appears, and from 1 to 4 the
// spec stays silent.
TEST(LayoutSpecTest, SalesOrPurchaseOnlyWhenTheSideChanges) {
    Merkmale m;
    m.Volumenpunkte = true;
    const LayoutSpec verkauf = gruppenLayout(4, 0, m, false);
    EXPECT_EQ(sichtbar(verkauf, "EditErloesProzent"), true);
    EXPECT_EQ(sichtbar(verkauf, "EditVolumenPunkte"), true);
    EXPECT_EQ(caption(verkauf, "LabelSummeVK"), QStringLiteral("Summe-VK"));
    const LayoutSpec einkauf = gruppenLayout(7, 4, m, false);
    EXPECT_EQ(sichtbar(einkauf, "EditErloesBetrag"), false);
    EXPECT_EQ(sichtbar(einkauf, "LabelEK"), true);
    EXPECT_EQ(caption(einkauf, "LabelSummeVK"), QStringLiteral("Summe-EK"));
    // Offer to invoice stays on the sales side: nothing of it is touched.
    EXPECT_EQ(sichtbar(gruppenLayout(4, 1, m, false), "EditErloesBetrag"), std::nullopt);
}

// With no prices shown the revenue fields are hidden in every group.
TEST(LayoutSpecTest, PriceDisplayTwoHidesRevenueAndPurchasePrice) {
    Merkmale m;
    m.PreisAnzeige = 2;
    for (int g = 1; g <= 10; ++g) {
        SCOPED_TRACE(g);
        const LayoutSpec l = gruppenLayout(g, 0, m, false);
        // Comparing with NE accepts both hidden and untouched; what counts is that no group
        // switches these fields on.
        EXPECT_NE(sichtbar(l, "EditErloesBetrag"), true);
        EXPECT_NE(sichtbar(l, "EditErloesProzent"), true);
    }
    const LayoutSpec p = preisAnzeigeLayout(2, false);
    EXPECT_EQ(sichtbar(p, "EditErloesBetrag"), false);
    EXPECT_EQ(sichtbar(p, "LabelErloes"), false);
    // Display 2 hides the field and leaves its binding alone, whereas display 1 binds it to
    // ErloesBetragCode.
    EXPECT_EQ(p.find(QStringLiteral("EditErloesBetrag"))->field, std::nullopt);
    EXPECT_EQ(einkaufspreisMode(false, 4, 2, true), 5);
    EXPECT_EQ(sichtbar(einkaufspreisLayout(5), "EditEKNetto"), false);
    EXPECT_EQ(preisAnzeigeLayout(1, false).find(QStringLiteral("EditErloesBetrag"))->field,
              QStringLiteral("ErloesBetragCode"));
    EXPECT_EQ(caption(preisAnzeigeLayout(1, true), "LabelSTSummeEK"),
              QStringLiteral("<unverändert>"));
}

struct ModusFall {
    bool objekt;
    int gruppe;
    int preise;
    bool ekRabattLeer;
    int ek, summe, rabatt;
};

TEST(LayoutSpecTest, DisplayModesOfThePositionPage) {
    // Object mode wins over the group, and a purchase group wins over the price display: group 8
    // gives mode 1 even at display 1. In group 4 display 1 gives purchase price mode 4 and display
    // 2 gives 5. At display 0 it is 0, or 6 when ekRabattLeer is false.
    const std::vector<ModusFall> faelle = {
        {true, 4, 0, true, 2, 2, 2},  {false, 6, 0, true, 1, 1, 0}, {false, 8, 1, true, 1, 1, 0},
        {false, 9, 0, true, 3, 3, 3}, {false, 4, 0, true, 0, 0, 0}, {false, 4, 0, false, 6, 0, 0},
        {false, 4, 1, true, 4, 4, 0}, {false, 4, 2, true, 5, 5, 0},
    };
    for (const ModusFall& f : faelle) {
        SCOPED_TRACE(testing::Message() << f.objekt << " " << f.gruppe << " " << f.preise);
        EXPECT_EQ(einkaufspreisMode(f.objekt, f.gruppe, f.preise, f.ekRabattLeer), f.ek);
        EXPECT_EQ(summeEKMode(f.objekt, f.gruppe, f.preise), f.summe);
        EXPECT_EQ(posRabattMode(f.objekt, f.gruppe, false), f.rabatt);
    }
    // The third argument turns the discount mode of group 4 from 0 into 1, the mode that hides
    // EditPosRabatt.
    EXPECT_EQ(posRabattMode(false, 4, true), 1);
    const LayoutSpec vier = einkaufspreisLayout(4);
    EXPECT_EQ(vier.find(QStringLiteral("EditEKNetto"))->field, QStringLiteral("EKNettoCode"));
    // In this mode the field is bound to EKNettoCode and not to the editable price, so it is
    // locked.
    EXPECT_EQ(vier.find(QStringLiteral("EditEKNetto"))->readOnly, true);
    EXPECT_EQ(caption(vier, "LabelVKNetto"), QStringLiteral("Beschaffung"));
    EXPECT_EQ(caption(einkaufspreisLayout(0), "LabelVKNetto"), QStringLiteral("Netto-VK"));
    EXPECT_EQ(sichtbar(einkaufspreisLayout(3), "EditEKNetto"), std::nullopt);
    EXPECT_EQ(sichtbar(posRabattLayout(1, false), "EditPosRabatt"), false);
    EXPECT_EQ(caption(posRabattLayout(2, false), "LabelPosRabatt"), QStringLiteral("Gebühren"));
    EXPECT_EQ(caption(summeEKLayout(2), "LabelSummeEK"), QStringLiteral("Zeitwert"));
}

TEST(LayoutSpecTest, PositionPageByPosition) {
    Merkmale m;
    PositionLage haupt0;
    haupt0.ID2 = 0;
    // ID2 keeps its default here, which is empty and so a different case from the 0 of haupt0.
    PositionLage hauptLeer;
    PositionLage unter;
    unter.ID2 = 2;
    // ID2 0 is a main position, but only an empty ID2 opens the invoice correction fields.
    EXPECT_EQ(sichtbar(positionLayout(haupt0, 7, 4, m, true), "EditKurzbezeichnung"), false);
    EXPECT_EQ(sichtbar(positionLayout(haupt0, 7, 4, m, true), "EditMengeBuchen"), false);
    // The field needs both group 7 and an empty ID2; the same position in group 4 does not show
    // it.
    EXPECT_EQ(sichtbar(positionLayout(hauptLeer, 7, 4, m, true), "EditMengeBuchen"), true);
    EXPECT_EQ(sichtbar(positionLayout(hauptLeer, 4, 4, m, true), "EditMengeBuchen"), false);
    // A sub-position shows the short name, but VAT rate and discount are hidden.
    const LayoutSpec u = positionLayout(unter, 4, 4, m, true);
    EXPECT_EQ(sichtbar(u, "EditKurzbezeichnung"), true);
    EXPECT_EQ(sichtbar(u, "ComboBoxMwStSatzPos"), false);
    EXPECT_EQ(sichtbar(u, "EditPosRabatt"), false);
    PositionLage set;
    set.ArtikelTyp = 5;
    EXPECT_EQ(positionLayout(set, 4, 4, m, true).find(QStringLiteral("EditGewichtPos"))->readOnly,
              true);
    PositionLage rabatt;
    // A discount brings up the net unit price, except in group 9, where the same position hides
    // it.
    rabatt.RabattLeer = false;
    EXPECT_EQ(sichtbar(positionLayout(rabatt, 4, 4, m, true), "EditEPNetto"), true);
    rabatt.BelegGruppeID = 9;
    EXPECT_EQ(sichtbar(positionLayout(rabatt, 4, 9, m, true), "EditEPNetto"), false);
    m.BlockText = true;
    EXPECT_EQ(textModus(m, 4, 3), 2);
    EXPECT_EQ(textModus(m, 4, 1), 1);
    // Switched off so that the next results come from ArtikelLose alone. That gives mode 2 in
    // group 9 for a last argument of 9, while group 4 with the same argument falls back to 0.
    m.BlockText = false;
    m.ArtikelLose = true;
    EXPECT_EQ(textModus(m, 9, 9), 2);
    EXPECT_EQ(textModus(m, 9, 1), 1);
    EXPECT_EQ(textModus(m, 4, 9), 0);
}

TEST(LayoutSpecTest, FeatureLayout) {
    Merkmale m;
    m.AusfuehrungListe = 2;
    m.Ausfuehrung = QStringLiteral("Ausführung");
    LayoutSpec l = featureLayout(m);
    EXPECT_EQ(sichtbar(l, "EditAusfuehrung"), false);
    EXPECT_EQ(sichtbar(l, "ComboBoxAusfuehrung"), true);
    EXPECT_EQ(sichtbar(l, "TabSheetAuftrag"), false);
    EXPECT_EQ(caption(l, "LabelAusfuehrung"), QStringLiteral("Ausführung"));
    EXPECT_EQ(l.find(QStringLiteral("EditAenderungPreis"))->field, QString());
    m.EditionAuftrag = true;
    m.EditionSorvanta = true;
    // A spec does not follow later changes to m, so it is built anew. With EditionAuftrag the
    // order page is left alone; without it the page was hidden.
    l = featureLayout(m);
    EXPECT_EQ(caption(l, "LabelVolumenPunkte"), QStringLiteral("Summe Zeitwerte"));
    EXPECT_EQ(sichtbar(l, "TabSheetAuftrag"), std::nullopt);
    EXPECT_EQ(caption(l, "ButtonTour"), QStringLiteral("Ablage"));
    EXPECT_EQ(sichtbar(l, "CheckBoxBruttopreise"), false);
}

TEST(LayoutSpecTest, ContractMode) {
    // Mode 2 shows the contract page and takes away record navigation and the address button; mode
    // 1 shows the booking button.
    const LayoutSpec v = vertragLayout(2);
    EXPECT_EQ(sichtbar(v, "TabSheetVertrag"), true);
    EXPECT_EQ(sichtbar(v, "DBNavigator"), false);
    EXPECT_EQ(sichtbar(v, "SpeedButtonAdresseID"), false);
    EXPECT_EQ(sichtbar(vertragLayout(1), "ToolButtonBelegBuchen"), true);
}

// Records what the editor hands its window.
class Aufzeichnung : public NullEditorView {
public:
    void applyLayout(const LayoutSpec& s) override { layouts.push_back(s); }
    // Also calls the base class, because the tests read the current page back through
    // aktiveSeite(). applyLayout only keeps a copy of the spec.
    void showPage(Seite s) override {
        seiten.push_back(s);
        NullEditorView::showPage(s);
    }
    std::vector<LayoutSpec> layouts;
    std::vector<Seite> seiten;
};

TEST(EditorLayoutTest, SetupActsOnlyOnAChangeOfGroup) {
    Aufzeichnung view;
    EditorLayout layout(view);
    layout.ApplyFeatureLayout();
    const PositionLage p;
    EXPECT_FALSE(layout.SetupForBelegArt(4, false, 4, p, 4)) << "before the first show";
    // Setup is refused until this call, and after it still for groups of 0 or below. A valid group
    // goes through once: a repeated 4, even with a changed second argument, returns false and
    // sends nothing to the view.
    layout.erlaubeEinrichten();
    EXPECT_FALSE(layout.SetupForBelegArt(0, false, 0, p, 0));
    EXPECT_FALSE(layout.SetupForBelegArt(-3, false, 0, p, 0));
    EXPECT_TRUE(layout.SetupForBelegArt(4, false, 4, p, 4));
    view.layouts.clear();
    EXPECT_FALSE(layout.SetupForBelegArt(4, true, 4, p, 4));
    EXPECT_TRUE(view.layouts.empty());
    EXPECT_EQ(layout.eingerichteteGruppe(), 4);
}

TEST(EditorLayoutTest, QuickLetterShowsTheHeaderPageFirst) {
    Aufzeichnung view;
    EditorLayout layout(view);
    layout.erlaubeEinrichten();
    const PositionLage p;
    layout.SetupForBelegArt(4, false, 4, p, 4);
    EXPECT_TRUE(view.seiten.empty());
    view.showPage(EditorView::Seite::Positionen);
    view.seiten.clear();
    // Group 10 hides the positions page, which is open at this moment, so the layout has to move
    // to the header page, and does so exactly once.
    layout.SetupForBelegArt(10, false, 10, p, 14);
    ASSERT_EQ(view.seiten.size(), 1u);
    EXPECT_EQ(view.aktiveSeite(), EditorView::Seite::Kopf);
    view.layouts.clear();
    // Leaving group 10 stays on the header page, but the first spec must make the positions tab
    // visible again.
    layout.SetupForBelegArt(2, false, 2, p, 2);
    EXPECT_EQ(view.aktiveSeite(), EditorView::Seite::Kopf);
    ASSERT_FALSE(view.layouts.empty());
    EXPECT_EQ(sichtbar(view.layouts.front(), "TabSheetPositionen"), true);
}

TEST(EditorLayoutTest, ModesAndPriceDisplayApplyOnlyChanges) {
    Aufzeichnung view;
    EditorLayout layout(view);
    layout.SetEinkaufspreisMode(0);
    layout.SetSummeEKMode(0);
    layout.ApplyPreisAnzeige(0);
    EXPECT_TRUE(view.layouts.empty()) << "mode 0 is the design state";
    layout.SetEinkaufspreisMode(4);
    // A repeated mode sends nothing, so the two calls with 4 leave one spec. The two calls with
    // price display 2 likewise add only one.
    layout.SetEinkaufspreisMode(4);
    EXPECT_EQ(view.layouts.size(), 1u);
    layout.ApplyPreisAnzeige(2);
    layout.ApplyPreisAnzeige(2);
    EXPECT_EQ(view.layouts.size(), 2u);
    // SetBelegMode takes the current mode by reference and updates it. Entering 2 keeps the open
    // contract page, while going back to 1 moves from there to the header page.
    int modus = 1;
    layout.SetBelegMode(modus, 1);
    EXPECT_EQ(view.layouts.size(), 2u);
    view.showPage(EditorView::Seite::Vertrag);
    layout.SetBelegMode(modus, 2);
    EXPECT_EQ(modus, 2);
    EXPECT_EQ(view.aktiveSeite(), EditorView::Seite::Vertrag);
    layout.SetBelegMode(modus, 1);
    EXPECT_EQ(view.aktiveSeite(), EditorView::Seite::Kopf);
}

TEST(EditorLayoutTest, ObjectModeForOrdersWithOrderTypePrices) {
    Aufzeichnung view;
    EditorLayout layout(view);
    const PositionLage p;
    // Group 4 does not get object mode even when it is asked for. Group 2 does, and with it
    // purchase price mode 2, the value einkaufspreisMode gives for objects.
    layout.SetObjektMode(true, 4, true, 4, p);
    EXPECT_FALSE(layout.objektModus());
    view.layouts.clear();
    layout.SetObjektMode(true, 2, true, 2, p);
    EXPECT_TRUE(layout.objektModus());
    EXPECT_EQ(layout.einkaufspreisModus(), 2);
    EXPECT_EQ(caption(view.layouts.front(), "LabelKurzbezeichnung"), QStringLiteral("Objekt"));
    EXPECT_EQ(view.layouts.front().find(QStringLiteral("EditMenge"))->readOnly, true);
}

struct KnopfFall {
    bool bearbeiten;
    int status;
    bool sorvanta;
    bool neu, lieferscheine, leistungen, sorten;
};

TEST(EditButtonsStateTest, BrowseAndEdit) {
    // In browse state new and delete are off, and leistungen is on unless sorvanta is set. When
    // editing, status 2 allows new, delete and delivery notes, while status 3 allows none of them.
    // With sorvanta, status 3 still allows new, delete and sorten, and status 4 ends that.
    const std::vector<KnopfFall> faelle = {
        {false, 0, false, false, false, true, false}, {true, 2, false, true, true, false, false},
        {true, 3, false, false, false, false, false}, {true, 3, true, true, false, false, true},
        {true, 4, true, false, false, false, false},  {false, 0, true, false, false, false, false},
    };
    for (const KnopfFall& f : faelle) {
        SCOPED_TRACE(testing::Message() << f.bearbeiten << " " << f.status << " " << f.sorvanta);
        const EditButtonsState s = editButtonsState(f.bearbeiten, f.status, f.sorvanta);
        // These four follow the edit state alone, whatever the status and edition.
        EXPECT_EQ(s.navigatorEnabled, !f.bearbeiten);
        EXPECT_EQ(s.copyEnabled, !f.bearbeiten);
        EXPECT_EQ(s.speichernVisible, f.bearbeiten);
        EXPECT_EQ(s.verschiebenEnabled, f.bearbeiten);
        EXPECT_EQ(s.neuEnabled, f.neu);
        EXPECT_EQ(s.loeschenEnabled, f.neu);
        EXPECT_EQ(s.lieferscheineEnabled, f.lieferscheine);
        EXPECT_EQ(s.leistungenEnabled, f.leistungen);
        EXPECT_EQ(s.sortenEnabled, f.sorten);
    }
}

}  // namespace
