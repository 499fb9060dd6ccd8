/*
 * Builds the edit form for payment terms and adapts its day fields to the payment kind. The
 * constructor creates four groups (terms, printed texts, part payments, web shop) and then moves
 * them from the panel's own layout into two columns. ZahlArtAnzeige reads the kind from the table
 * and shows, hides or relabels the day fields; it runs once during construction and again whenever
 * the record or the kind changes. The ledger account can be picked from the combo box or the
 * button, both through the same click handler.
 */
#include "shell/lists/forms/TFormZahlungsbedingungen.h"

#include "core/datamodule/TDatenModul.h"
#include "platform/db/DataSource.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbLookupComboBox.h"
#include "platform/ui/DbMemo.h"
#include "platform/ui/DbRadioGroup.h"
#include "shell/lists/TDatenModulListen.h"

#include <QGridLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>
#include <utility>

namespace {

vx::shell::ListFormSettings zahlungsbedingungenListSettings() {
    vx::shell::ListFormSettings s;
    s.helpCode = 9520;
    s.objectText = QStringLiteral("diese Zahlungsbedingung");
    s.saveQuestionNew = QStringLiteral("Neue Zahlungsbedingung speichern?");
    s.designSize = {920, 640};
    return s;
}

// Finds a label that addEdit has created in the grid and names it, so that it can be changed
// later. The cell must already hold a QLabel: an empty cell gives a null item and another kind of
// widget a null cast, and the result is used without a test.
QLabel* labelAt(QGridLayout* g, int row, int column, const char* name) {
    auto* l = qobject_cast<QLabel*>(g->itemAtPosition(row, column)->widget());
    l->setObjectName(QString::fromLatin1(name));
    return l;
}

}  // namespace

TFormZahlungsbedingungen::TFormZahlungsbedingungen(QWidget* parent)
    : TextKeyListForm(QStringLiteral("TFormZahlungsbedingungen"),
                      DatenModul()->dataSource(DatenModul()->TZahlungsbedingungen),
                      zahlungsbedingungenListSettings(), parent) {
    setWindowTitle(QStringLiteral("Zahlungsbedingung"));
    QGridLayout* g = addPanelGroup();
    EditKennung = addEdit(g, 0, 0, QStringLiteral("Kennung"), QStringLiteral("IDa"),
                          QStringLiteral("EditKennung"), true);
    addEdit(g, 0, 2, QStringLiteral("Bezeichnung"), QStringLiteral("Bezeichnung"),
            QStringLiteral("EditBezeichnung"));
    addEdit(g, 1, 0, QStringLiteral("Skonto Prozent"), QStringLiteral("SkontoProzent"),
            QStringLiteral("EditSkontoProzent"));
    EditSkontoTage = addEdit(g, 1, 2, QStringLiteral("Skonto Tage"), QStringLiteral("SkontoTage"),
                             QStringLiteral("EditSkontoTage"));
    // Must follow the addEdit call for the same row and column, which puts the label there.
    LabelSkontoTage = labelAt(g, 1, 2, "LabelSkontoTage");
    EditNettoTage = addEdit(g, 2, 0, QStringLiteral("Netto Tage"), QStringLiteral("NettoTage"),
                            QStringLiteral("EditNettoTage"));
    LabelNettoTage = labelAt(g, 2, 0, "LabelNettoTage");
    addEdit(g, 2, 2, QStringLiteral("Mahnungen maximal"), QStringLiteral("MaxAnzahlMahnungen"),
            QStringLiteral("EditMaxAnzahlMahnungen"));
    // Display order and stored values differ: "Vorkasse" stores 3, "Bankeinzug" 1 and
    // "Kreditkarte" 2. ZahlArtAnzeige relies on "normal" being 0.
    RadioGroupBankeinzug = addRadio(
        g->parentWidget(), QStringLiteral(" Zahl-Art "), QStringLiteral("Bankeinzug"),
        QStringLiteral("RadioGroupBankeinzug"),
        {QStringLiteral("normal"), QStringLiteral("Vorkasse"), QStringLiteral("Bankeinzug"),
         QStringLiteral("Kreditkarte")},
        {QStringLiteral("0"), QStringLiteral("3"), QStringLiteral("1"), QStringLiteral("2")});
    sideBySide(RadioGroupBankeinzug);
    g->addWidget(RadioGroupBankeinzug, 3, 0, 1, 4);
    // The callback reads ButtonFibuKonto when it runs, not when it is created, so the button may
    // be built a few lines further down. Going through click() gives combo box and button the same
    // guarded handler.
    auto* fibu = addLookup(g, 4, 0, QStringLiteral("Fibu-Konto"), QStringLiteral("FiBuKonto"),
                           QStringLiteral("ComboBoxFibuKonto"),
                           DatenModulListen() ? DatenModulListen()->DSFibuKonten : nullptr,
                           QStringLiteral("ID"), QStringLiteral("ID;Bezeichnung"),
                           [this] { ButtonFibuKonto->click(); });
    fibu->setToolTip(QStringLiteral("für Buchung des Zahlungseingangs bei Anzahlung und Vorkasse"));
    ButtonFibuKonto = new QToolButton(g->parentWidget());
    ButtonFibuKonto->setObjectName(QStringLiteral("ButtonFibuKonto"));
    ButtonFibuKonto->setText(QStringLiteral("Fibu-Konto"));
    g->addWidget(ButtonFibuKonto, 4, 2, Qt::AlignLeft);
    vx::ui::connectGuarded(ButtonFibuKonto, &QToolButton::clicked, this, [this] {
        pickFibuKonto(
            QStringLiteral("FiBuKonto"),
            QStringLiteral("In den Einstellungen ist keine Fibuschnittstelle ausgewählt!"));
    });

    QGridLayout* t = addPanelGroup();
    t->addWidget(new QLabel(QStringLiteral("Rechnungs-Text"), t->parentWidget()), 0, 0);
    t->addWidget(
        addMemo(t->parentWidget(), QStringLiteral("Drucktext"), QStringLiteral("MemoDrucktext")), 1,
        0);
    t->addWidget(new QLabel(QStringLiteral("Gutschrift-Text"), t->parentWidget()), 0, 1);
    t->addWidget(addMemo(t->parentWidget(), QStringLiteral("DrucktextGutschrift"),
                         QStringLiteral("MemoDrucktextGutschrift")),
                 1, 1);

    QGridLayout* a =
        addPanelGroup(QStringLiteral(" Abschlagszahlungen "), QStringLiteral("GroupBoxAbschlag"));
    addCheck(a, 0, -1, QStringLiteral("Abschläge"), QStringLiteral("Abschlaege"),
             QStringLiteral("CheckBoxAbschlaege"));
    addEdit(a, 1, 0, QStringLiteral("erster Abschlag"), QStringLiteral("Prozent1"),
            QStringLiteral("EditProzent1"));
    a->addWidget(new QLabel(QStringLiteral("vom Auftragswert"), a->parentWidget()), 1, 2);
    addEdit(a, 2, 0, QStringLiteral("zweiter Abschlag"), QStringLiteral("Prozent2"),
            QStringLiteral("EditProzent2"));
    // The second percentage has another base than the first: going by the labels, 30 percent of
    // 1000 is 300, and 50 percent after that applies to the remaining 700, which gives 350.
    a->addWidget(new QLabel(QStringLiteral("vom Rest nach 1. Abschlag"), a->parentWidget()), 2, 2);
    auto* runden = addRadio(a->parentWidget(), QStringLiteral(" Runden "), QStringLiteral("Runden"),
                            QStringLiteral("RadioGroupRunden"),
                            {QStringLiteral("nicht"), QStringLiteral("auf"), QStringLiteral("ab")},
                            {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2")});
    sideBySide(runden);
    a->addWidget(runden, 3, 0, 1, 2);
    addEdit(a, 3, 2, QStringLiteral("kleinste Einheit"), QStringLiteral("RundenAuf"),
            QStringLiteral("EditRundenAuf"));
    QGridLayout* w = addPanelGroup(QStringLiteral(" WebShop "));
    addEdit(w, 0, 0, QStringLiteral("Shop-Bezeichnung"), QStringLiteral("WebShop"),
            QStringLiteral("EditWebShop"));

    // The groups in two columns: one above the other they do not fit a small screen.
    auto* columns = new QGridLayout;
    // Each group with its target column; within a column the groups keep the order of this list.
    const std::pair<QLayout*, int> places[] = {{g, 0}, {t, 0}, {a, 1}, {w, 1}};
    // Next free row of each column. The loop places the terms at row 0 and the texts at row 1 of
    // column 0, then part payments at row 0 and web shop at row 1 of column 1.
    int rows[2] = {0, 0};
    for (const auto& [group, column] : places) {
        // The layout's parent widget is the box around the group, and it is the box that has to
        // move.
        QWidget* box = group->parentWidget();
        // Taken out of the old layout first, so that two layouts do not manage the same box.
        panelLayout()->removeWidget(box);
        columns->addWidget(box, rows[column]++, column);
    }
    // Spare height goes to the second row, where the text memos can use it.
    columns->setRowStretch(1, 1);
    // Position 0 puts the columns ahead of anything else the panel layout still holds.
    panelLayout()->insertLayout(0, columns);

    setKeyEdit(EditKennung);
    setGridColumns({{"IDa", 60, "Kennung"},
                    {"Bezeichnung", 240, "Bezeichnung"},
                    {"ZahlArt", 90, "Zahl-Art"},
                    {"SkontoProzent", 60, "Skonto"},
                    {"NettoTage", 60, "Netto"}});
    // A null field covers changes such as a move to another record, where the kind may differ as
    // well. Changes to other single fields are ignored.
    connect(dataSource(), &vx::db::DataSource::dataChanged, this, [this](vx::db::Field* f) {
        if (!f || f->fieldName() == QStringLiteral("Bankeinzug"))
            ZahlArtAnzeige();
    });
    // Sets the first state directly, without waiting for a data change to arrive.
    ZahlArtAnzeige();
    finishCreate();
}

void TFormZahlungsbedingungen::ZahlArtAnzeige() {
    vx::db::Table* t = table();
    // A missing or closed table counts as kind 0, so the form then shows the normal fields.
    const int kind =
        t && t->isOpen() ? t->fieldByName(QStringLiteral("Bankeinzug")).asInteger() : 0;
    // The focus moves before the edit is hidden; otherwise Qt would pick the next widget itself.
    if (kind != 0 && EditNettoTage->hasFocus())
        EditSkontoTage->setFocus();
    // Only the display changes: a net-days value already in the record stays there while its edit
    // is hidden.
    LabelNettoTage->setVisible(kind == 0);
    EditNettoTage->setVisible(kind == 0);
    // The edit stays bound to SkontoTage for every kind; just its label changes.
    LabelSkontoTage->setText(kind == 0 ? QStringLiteral("Skonto Tage")
                                       : QStringLiteral("Valuta Tage"));
}
