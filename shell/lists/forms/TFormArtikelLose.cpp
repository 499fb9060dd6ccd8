/*
 * Shows the lots of an article with their quantities, expiry date and, if switched on, prices, and
 * lets the user change some of the fields. The constructor builds the panel once from the system
 * switches, while showList brings the price mode and the lot filter up to date. The filter lives
 * in the shared list settings as "J" or "N": a click on a radio button stores it there and then
 * calls LosFilterGeaendert, which applies it to the data. EKPreisAnzeige works on the widgets
 * collected in ekWidgets_, so the constructor has to fill that list first.
 */
#include "shell/lists/forms/TFormArtikelLose.h"

#include "core/datamodule/TDatenModul.h"
#include "core/employees/EmployeeRights.h"
#include "core/settings/Switches.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/DataSetKeys.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbMemo.h"
#include "platform/ui/DbRadioGroup.h"
#include "shell/lists/ListSettings.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

namespace {

vx::shell::ListFormSettings artikelLoseListSettings() {
    vx::shell::ListFormSettings s;
    s.helpCode = 24000;
    s.saveQuestionNew = QStringLiteral("Neues Los speichern?");
    s.keyFocusOnGridEdit = true;
    s.designSize = {600, 560};
    return s;
}

}  // namespace

TFormArtikelLose::TFormArtikelLose(QWidget* parent)
    : IntKeyListForm(QStringLiteral("TFormArtikelLose"),
                     DatenModul()->dataSource(DatenModul()->TArtikelLose),
                     artikelLoseListSettings(), parent) {
    setWindowTitle(QStringLiteral("Artikel-Lose"));
    const bool preise = vx::core::switches().System.ArtikelLosePreis;
    QGridLayout* g = addPanelGroup();
    addEdit(g, 0, 0, QStringLiteral("Nummer"), QStringLiteral("ID"), QStringLiteral("EditID"))
        ->setReadOnly(true);
    addEdit(g, 0, 2, QStringLiteral("Datum"), QStringLiteral("Datum"), QStringLiteral("EditDatum"))
        ->setReadOnly(true);
    EditLosIDa = addEdit(g, 1, 0, QStringLiteral("Hersteller-Los"), QStringLiteral("LosIDa"),
                         QStringLiteral("EditLosIDa"));
    addEdit(g, 1, 2, QStringLiteral("MHD"), QStringLiteral("MHDatum"),
            QStringLiteral("EditMHDatum"));
    g->addWidget(new QLabel(QStringLiteral("Beschreibung"), g->parentWidget()), 2, 0);
    g->addWidget(addMemo(g->parentWidget(), QStringLiteral("Bezeichnung"),
                         QStringLiteral("MemoBezeichnung")),
                 2, 1, 1, 3);
    // The price switch also changes the wording of both quantities; the fields behind them stay
    // the same, and neither can be typed into.
    addEdit(g, 3, 0, preise ? QStringLiteral("Menge") : QStringLiteral("Gesamtmenge"),
            QStringLiteral("Menge"), QStringLiteral("EditMenge"))
        ->setReadOnly(true);
    addEdit(g, 3, 2, preise ? QStringLiteral("Menge frei") : QStringLiteral("noch verfügbar"),
            QStringLiteral("MengeFrei"), QStringLiteral("EditMengeFrei"))
        ->setReadOnly(true);
    auto* groesse =
        addEdit(g, 4, 0, QStringLiteral("Konfektionsgröße"), QStringLiteral("Konfektionsgroesse"),
                QStringLiteral("EditKonfektionsgroesse"));
    const bool auftrag = vx::core::switches().EditionAuftrag;
    groesse->setVisible(auftrag);
    // The label in column 0 was created by addEdit and has to be hidden along with its edit, or it
    // would stand alone in the row.
    g->itemAtPosition(4, 0)->widget()->setVisible(auftrag);

    // Prices per lot only with their switch.
    QGridLayout* p = addPanelGroup(QString(), QStringLiteral("GroupBoxPreise"));
    priceBlock_ = p->parentWidget();
    LabelEK = new QLabel(QStringLiteral("Netto EK"), priceBlock_);
    LabelEK->setObjectName(QStringLiteral("LabelEK"));
    p->addWidget(LabelEK, 0, 0);
    for (const char* f : {"EKNetto", "VKNetto", "VKBrutto"}) {
        auto* e = new vx::ui::DbEdit(priceBlock_);
        e->setObjectName(QStringLiteral("Edit") + QString::fromLatin1(f));
        e->setDataSource(dataSource());
        e->setDataField(QString::fromLatin1(f));
        if (QString::fromLatin1(f) == QStringLiteral("EKNetto")) {
            ekWidgets_ << e;
            p->addWidget(e, 0, 1);
        } else {
            // The third letter tells the two sales prices apart: "VKNetto" has N and goes to row
            // 1, "VKBrutto" has B and goes to row 2. Row 0 belongs to the purchase price.
            p->addWidget(
                new QLabel(f[2] == 'N' ? QStringLiteral("VK Netto") : QStringLiteral("VK Brutto"),
                           priceBlock_),
                f[2] == 'N' ? 1 : 2, 0);
            p->addWidget(e, f[2] == 'N' ? 1 : 2, 1);
        }
    }
    // The label joins its edit here so that EKPreisAnzeige shows and hides both together.
    ekWidgets_ << LabelEK;
    // Hiding the block covers its children too: when EKPreisAnzeige later makes the purchase price
    // visible, it still does not appear while the block is hidden.
    priceBlock_->setVisible(preise);

    auto* hint = new QLabel(QStringLiteral("!! Oben steht das neueste Los !!"), Panel);
    hint->setStyleSheet(QStringLiteral("color: red; font-weight: bold"));
    panelLayout()->insertWidget(0, hint);
    RadioGroupLos = new vx::ui::DbRadioGroup(Panel);
    RadioGroupLos->setObjectName(QStringLiteral("RadioGroupLos"));
    RadioGroupLos->setTitle(QStringLiteral(" Anzeige "));
    RadioGroupLos->setItems({QStringLiteral("verfügbare"), QStringLiteral("erledigte")});
    panelLayout()->insertWidget(1, RadioGroupLos);
    for (QRadioButton* b : RadioGroupLos->findChildren<QRadioButton*>()) {
        // Reacts to clicked, so the setChecked calls in showList do not trigger the callback. The
        // setting is stored before the callback runs, which can then read the new value. The
        // callback may be empty and is tested first.
        vx::ui::connectGuarded(b, &QRadioButton::clicked, this, [this, b] {
            vx::shell::listenEinstellungen().LosFilter = b->text() == QStringLiteral("erledigte")
                                                             ? QStringLiteral("J")
                                                             : QStringLiteral("N");
            if (LosFilterGeaendert)
                LosFilterGeaendert();
        });
    }

    setKeyEdit(EditLosIDa);
    setGridColumns({{"ID", 60, "Nummer"},
                    {"Datum", 90, "Datum"},
                    {"LosIDa", 140, "Hersteller-Los"},
                    {"MHDatum", 90, "MHD"},
                    {"MengeFrei", 80, "verfügbar"}});
    finishCreate();
}

int TFormArtikelLose::keyOptions() const {
    // Lots come and go with stock bookings, never by keys.
    const int navigation = vx::ui::KeyOptionNavigate | vx::ui::KeyOptionNavigateAlt;
    // With read-only rights the edit key goes as well and just the navigation keys are left.
    return vx::core::NurLesen() ? navigation : navigation | vx::ui::KeyOptionEdit;
}

void TFormArtikelLose::EKPreisAnzeige() {
    const int mode = vx::shell::listenEinstellungen().EKPreisModus;
    // shownMode_ starts at -1, so the first call with a mode of 0 or more gets through; later
    // calls do work only when the mode has changed.
    if (mode == shownMode_)
        return;
    shownMode_ = mode;
    LabelEK->setText(mode == 1 ? QStringLiteral("Beschaffung") : QStringLiteral("Netto EK"));
    // Modes 0 and 1 show the purchase price, under different labels; from mode 2 on, label and
    // edit are hidden.
    for (QWidget* w : ekWidgets_)
        w->setVisible(mode < 2);
}

void TFormArtikelLose::showList() {
    EKPreisAnzeige();
    const bool done = vx::shell::listenEinstellungen().LosFilter == QStringLiteral("J");
    const auto buttons = RadioGroupLos->findChildren<QRadioButton*>();
    // The buttons are found by their caption, so the text here, in the click handler and in
    // setItems has to stay identical. With "J" the button "erledigte" is checked; every other
    // setting value selects "verfügbare".
    for (QRadioButton* b : buttons)
        b->setChecked((b->text() == QStringLiteral("erledigte")) == done);
}
