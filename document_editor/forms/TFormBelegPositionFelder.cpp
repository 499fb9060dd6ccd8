// The position fields the layout shows and hides beyond the main row: the purchase-price
// button, the supplier's article number, the price unit, VAT rate and account lookups, the
// booked-back quantity of an invoice correction, the from and to places, the delivery date's
// chooser; and the purchase-sum panel of the status bar.
#include "core/datamodule/TDatenModul.h"
#include "core/settings/Switches.h"
#include "core/settings/TDatenModulIni.h"
#include "document_editor/PositionBearbeiten.h"
#include "document_editor/PositionFeldRegeln.h"
#include "document_editor/PositionLager.h"
#include "document_editor/forms/EreignisBeobachter.h"
#include "document_editor/forms/TFormBeleg.h"
#include "documents/FeldZugriff.h"
#include "documents/forms/ScannerFilter.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/Catalogue.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbLookupComboBox.h"
#include "shell/lists/forms/EingabeListeFokus.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

void TFormBeleg::connectPositionFelder() {
    auto* grid = qobject_cast<QGridLayout*>(GroupBoxPosition->layout());
    if (!grid)
        return;
    TDatenModul& dm = kontext_.dm();
    const auto label = [this](const char* name, const char* text, QWidget* buddy) {
        auto* l = add(new QLabel(QString::fromUtf8(text), GroupBoxPosition), name);
        l->setBuddy(buddy);
        labels_.insert(l->objectName(), l);
        return l;
    };

    // The purchase price's caption is a button in some modes; it has no action of its own.
    auto* ek = add(new QPushButton(QStringLiteral("Netto-EK"), GroupBoxPosition), "ButtonEK");
    ek->setFocusPolicy(Qt::NoFocus);
    if (const int i = grid->indexOf(EditEKNetto); i >= 0) {
        int zeile = 0, spalte = 0, hoch = 0, breit = 0;
        grid->getItemPosition(i, &zeile, &spalte, &hoch, &breit);
        grid->addWidget(ek, zeile - 1, spalte);
    }

    // One row below the position's main fields.
    auto* reihe = new QHBoxLayout;
    grid->addLayout(reihe, grid->rowCount(), 0, 1, grid->columnCount());
    const auto edit = [&](const char* name, const char* field, const char* labelName,
                          const char* text) {
        auto* e = add(new vx::ui::DbEdit(GroupBoxPosition), name);
        e->setDataSource(positionen_);
        e->setDataField(QString::fromLatin1(field));
        e->setMaximumWidth(110);
        reihe->addWidget(label(labelName, text, e));
        reihe->addWidget(e);
        return e;
    };
    const auto combo = [&](const char* name, const char* field, vx::db::Table* liste,
                           const char* schluessel, const char* anzeige) {
        auto* c = add(new vx::ui::DbLookupComboBox(GroupBoxPosition), name);
        c->setDataSource(positionen_);
        c->setDataField(QString::fromLatin1(field));
        if (liste) {
            c->setListSource(dm.dataSource(liste));
            c->setKeyField(QString::fromLatin1(schluessel));
            c->setListFields(QString::fromLatin1(anzeige));
        }
        reihe->addWidget(c);
        return c;
    };

    auto* fremd =
        edit("EditFremdArtikelNr", "FremdArtikelIDa", "LabelFremdArtikelNr", "Fremd-Art.Nr.");
    // A scanned supplier number goes on to the next field, as the article number does.
    if (auto* scanner = findChild<vx::documents::ScannerFilter*>()) {
        scanner->watch(fremd, QLatin1Char('2'));
        connect(scanner, &vx::documents::ScannerFilter::gescannt, this, [this, fremd](QObject* c) {
            if (c == fremd)
                focusNextChild();
        });
    }
    // In the screen-printing edition the price unit is the position's unit.
    combo("ComboBoxPreiseinheit", "MengeneinheitIDa", dm.TPreiseinheiten, "IDa", "IDa;Bezeichnung");
    combo("ComboBoxMwStSatz", "MwStSatzID", dm.TMwStSaetze, "ID", "ID;Bezeichnung");
    auto* konto = combo("ComboBoxFibuKonto", "FiBuKonto", dm.TELLink, "IDa", "IDa;Bezeichnung");
    vx::shell::EingabeListeBeimFokus(konto, 18);
    konto->setVisible(false);

    // What an invoice correction books back; shown only there.
    auto* buchen = edit("EditMengeBuchen", "Geliefert", "LabelMengeBuchen", "Rückbuchung");
    buchen->setVisible(false);
    labels_.value(QStringLiteral("LabelMengeBuchen"))->setVisible(false);

    // The places the goods leave and reach, shown by the document kind with several stores.
    vx::beleg::PositionLager& lager = positionLager();
    for (const bool ab : {true, false}) {
        auto* e = ab ? edit("EditAbLager", "AbLager", "LabelAbLager", "Ab Lager")
                     : edit("EditZuLager", "ZuLager", "LabelZuLager", "Zu Lager");
        e->setReadOnly(true);
        auto* k = add(new QPushButton(QStringLiteral("..."), GroupBoxPosition),
                      ab ? "ButtonAbLager" : "ButtonZuLager");
        reihe->addWidget(k);
        vx::ui::connectGuarded(k, &QPushButton::clicked, this,
                               [&lager, ab] { lager.SetPositionLagerplatz(ab, false); });
        for (QWidget* w : {static_cast<QWidget*>(e), static_cast<QWidget*>(k),
                           static_cast<QWidget*>(labels_.value(
                               QString::fromLatin1(ab ? "LabelAbLager" : "LabelZuLager")))})
            w->setVisible(false);
    }
    reihe->addStretch(1);

    // Del in a lookup of the position empties its field while the position may change.
    vx::beleg::PositionFeldRegeln& felder = positionFelder();
    for (const char* name : {"ComboBoxPreiseinheit", "ComboBoxMwStSatz", "ComboBoxFibuKonto"}) {
        auto* c = qobject_cast<vx::ui::DbLookupComboBox*>(control(QString::fromLatin1(name)));
        c->installEventFilter(new EreignisBeobachter(this, [&felder, c](QObject*, QEvent* e) {
            if (e->type() != QEvent::KeyPress ||
                static_cast<QKeyEvent*>(e)->key() != Qt::Key_Delete)
                return false;
            vx::ui::guarded([&] { felder.FeldLeeren(c->dataField()); });
            return true;
        }));
    }

    // The delivery date's chooser beside its edit, in the screen-printing edition.
    QWidget* fix = control(QStringLiteral("EditFixDatum"));
    if (const int i = fix ? grid->indexOf(fix) : -1; i >= 0) {
        int zeile = 0, spalte = 0, hoch = 0, breit = 0;
        grid->getItemPosition(i, &zeile, &spalte, &hoch, &breit);
        auto* waehlen =
            add(new QPushButton(QStringLiteral("..."), GroupBoxPosition), "ButtonFixDatum");
        waehlen->setVisible(vx::core::switches().EditionSorvanta);
        grid->addWidget(waehlen, zeile, spalte + 1);
        vx::ui::connectGuarded(waehlen, &QPushButton::clicked, this, [this, fix] {
            vx::beleg::PositionBearbeiten& b = positionBearbeiten();
            const bool nehmen = b.darfAendern();
            vx::db::Field& datum =
                kontext_.TBelegPositionen.fieldByName(QStringLiteral("FixDatum"));
            // The chooser opens on the position's date.
            const QVariantHash start{
                {QStringLiteral("datum"), datum.isNull() ? QVariant() : datum.value()}};
            const std::optional<QString> tag = vx::ui::catalogue().pick(
                QStringLiteral("KalenderDatumWaehlen"), {fix, nehmen, start});
            const QDate d = tag ? QDate::fromString(*tag, QStringLiteral("dd.MM.yyyy")) : QDate();
            if (nehmen && d.isValid() && b.bearbeiten())
                datum.setValue(d);
        });
        keys_.setAction(QStringLiteral("ButtonFixDatum"), [waehlen] {
            if (waehlen->isEnabled())
                waehlen->click();
        });
    }
}

void TFormBeleg::UpdateSummeEKStatus() {
    // The screen-printing edition shows the status there.
    if (vx::core::switches().EditionSorvanta)
        return;
    const TDatenModulIni* ini = DatenModulIni();
    const bool sichtbar = vx::beleg::summeEKStatusVisible(
        layout_.preisAnzeige(), kopfRegeln_.bruttoAnzeige(), ini && ini->Belege.AnzeigeSummeBrutto);
    for (const char* name : {"LabelSTSummeEK", "StaticTextEK"})
        if (QWidget* w = control(QString::fromLatin1(name)))
            w->setVisible(sichtbar);
}
