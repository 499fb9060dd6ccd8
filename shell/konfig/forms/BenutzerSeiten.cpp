#include "shell/konfig/forms/BenutzerSeiten.h"

#include "core/settings/Switches.h"
#include "core/settings/TDatenModulIni.h"
#include "platform/db/DataSource.h"
#include "platform/db/Table.h"
#include "platform/print/InstalledPrinters.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/DbCheckBox.h"
#include "platform/ui/DbComboBox.h"
#include "platform/ui/DbLookupComboBox.h"
#include "shell/konfig/BenutzerRegeln.h"
#include "shell/lists/forms/TFormTextbausteine.h"
#include "shell/lists/forms/Waehlen.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>

namespace vx::shell {

namespace {

bool editing(db::DataSource* ds) {
    db::Table* t = ds ? ds->dataSet() : nullptr;
    return t && (t->state() == db::State::Edit || t->state() == db::State::Insert);
}

bool holdsValue(db::DataSource* ds, const QString& field) {
    db::Table* t = ds ? ds->dataSet() : nullptr;
    if (!t || !t->isOpen() || field.isEmpty())
        return false;
    const db::Field* f = t->findField(field);
    return f && !f->asString().isEmpty();
}

QToolButton* clearButton(const QString& name, const QString& hint) {
    auto* b = new QToolButton;
    b->setObjectName(name);
    b->setText(QStringLiteral("X"));
    b->setToolTip(hint);
    return b;
}

}  // namespace

QStringList installedPrinters() {
    // The queues and the program's own devices, as the print channel finds them.
    QStringList names = print::ListInstalledPrinters();
    names.sort(Qt::CaseInsensitive);
    return names;
}

DruckerZuweisung::DruckerZuweisung(db::DataSource* benutzer, const QStringList& printers,
                                   QWidget* owner)
    : QObject(owner), ds_(benutzer) {
    const QString hint = QStringLiteral("Drucker-Zuordnung entfernen");
    const auto slot = [&](int n, QGridLayout* g, int row, QLabel* label) {
        auto* combo = new vx::ui::DbComboBox;
        combo->setObjectName(QStringLiteral("ComboBoxDrucker%1").arg(n));
        combo->addItems(printers);
        combo->setDataSource(ds_);
        combo->setDataField(QStringLiteral("Drucker%1").arg(n));
        combo->installEventFilter(this);
        combos[size_t(n)] = combo;
        auto* clear = clearButton(QStringLiteral("ButtonDelDrucker%1").arg(n), hint);
        clear->setProperty("tag", n);
        vx::ui::connectGuarded(clear, &QToolButton::clicked, this, [this, n] { clearSlot(n); });
        clearButtons[size_t(n)] = clear;
        g->addWidget(label, row, 0);
        g->addWidget(combo, row, 1);
        g->addWidget(clear, row, 2);
    };
    zuweisung_ = new QGroupBox(QStringLiteral(" Druckerzuweisung "));
    auto* g = new QGridLayout(zuweisung_);
    for (int n = 1; n <= 7; ++n) {
        labels[size_t(n)] = new QLabel(QStringLiteral("Drucker %1").arg(n));
        labels[size_t(n)]->setObjectName(QStringLiteral("LabelDruckerName%1").arg(n));
        slot(n, g, n - 1, labels[size_t(n)]);
    }
    vorDruckEdit = new vx::ui::DbCheckBox;
    vorDruckEdit->setObjectName(QStringLiteral("CheckBoxVorDruckEdit"));
    vorDruckEdit->setText(QStringLiteral("Belegdruck-Dialog vor dem Drucken anzeigen"));
    vorDruckEdit->setDataSource(ds_);
    vorDruckEdit->setDataField(QStringLiteral("DruckdatenBearbeiten"));
    g->addWidget(vorDruckEdit, 7, 1, 1, 2);
    g->setColumnStretch(1, 1);

    pdfFax_ = new QGroupBox(QStringLiteral(" PDF / Fax "));
    auto* p = new QGridLayout(pdfFax_);
    slot(8, p, 0, new QLabel(QStringLiteral("PDF-Drucker")));
    slot(9, p, 1, new QLabel(QStringLiteral("Fax")));
    p->setColumnStretch(1, 1);

    connect(ds_, &db::DataSource::dataChanged, this, [this](db::Field*) { updateButtons(); });
    connect(ds_, &db::DataSource::stateChanged, this, &DruckerZuweisung::updateButtons);
}

void DruckerZuweisung::setSlotNames() {
    const TDatenModulIni* ini = DatenModulIni();
    if (!ini)
        return;
    for (int n = 1; n <= 7; ++n)
        labels[size_t(n)]->setText(ini->Drucker.Name[size_t(n)]);
}

void DruckerZuweisung::updateButtons() {
    for (int n = 1; n <= 9; ++n)
        clearButtons[size_t(n)]->setEnabled(holdsValue(ds_, QStringLiteral("Drucker%1").arg(n)));
}

void DruckerZuweisung::clearSlot(int n) {
    if (!editing(ds_))
        return;
    ds_->dataSet()->fieldByName(QStringLiteral("Drucker%1").arg(n)).setValue(QVariant());
}

bool DruckerZuweisung::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
        for (int n = 1; n <= 9; ++n) {
            if (watched == combos[size_t(n)]) {
                clearSlot(n);
                return true;
            }
        }
    }
    return QObject::eventFilter(watched, event);
}

TextbausteinZuweisung::TextbausteinZuweisung(db::DataSource* benutzer,
                                             db::DataSource* textbausteine, QWidget* owner)
    : QObject(owner), ds_(benutzer), owner_(owner) {
    box_ = new QGroupBox(QStringLiteral(" Textbausteine "));
    auto* g = new QGridLayout(box_);
    list = new QListWidget;
    list->setObjectName(QStringLiteral("ListBoxBelegTypen"));
    list->setToolTip(QStringLiteral("Beleg-Gruppe auswählen"));
    list->addItems(belegArtNamen(core::switches().EditionSorvanta));
    g->addWidget(list, 0, 0, 4, 1);
    const char* names[] = {"Kopf1", "Kopf2", "Fuss1", "Fuss2"};
    const QStringList captions = {QStringLiteral("Kopf 1"), QStringLiteral("Kopf 2"),
                                  QStringLiteral("Fuß 1"), QStringLiteral("Fuß 2")};
    for (int z = 0; z < 4; ++z) {
        auto* picker = new QPushButton(captions[z]);
        picker->setObjectName(QStringLiteral("Button") + QLatin1String(names[z]));
        picker->setToolTip(QStringLiteral("Liste der Textbausteine zur Bearbeitung öffnen"));
        vx::ui::connectGuarded(picker, &QPushButton::clicked, this, [this, z] { pick(z); });
        auto* lookup = new vx::ui::DbLookupComboBox;
        lookup->setObjectName(QStringLiteral("DBLookup") + QLatin1String(names[z]));
        lookup->setDataSource(ds_);
        lookup->setListSource(textbausteine);
        lookup->setKeyField(QStringLiteral("IDa"));
        lookup->setListFields(QStringLiteral("IDa;Bezeichnung"));
        lookup->installEventFilter(this);
        auto* clear = clearButton(QStringLiteral("ButtonDel") + QLatin1String(names[z]),
                                  QStringLiteral("Textbaustein-Zuordnung entfernen"));
        vx::ui::connectGuarded(clear, &QToolButton::clicked, this, [this, z] { clearRow(z); });
        pickers[size_t(z)] = picker;
        lookups[size_t(z)] = lookup;
        clearButtons[size_t(z)] = clear;
        g->addWidget(picker, z, 1);
        g->addWidget(lookup, z, 2);
        g->addWidget(clear, z, 3);
    }
    g->setColumnStretch(2, 1);
    vx::ui::connectGuarded(list, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0 && row + 1 != art_)
            selectArt(row + 1);
    });
    connect(ds_, &db::DataSource::dataChanged, this, [this](db::Field*) { updateButtons(); });
    connect(ds_, &db::DataSource::stateChanged, this, &TextbausteinZuweisung::updateButtons);
    selectArt(1);
}

void TextbausteinZuweisung::selectArt(int art) {
    art_ = art;
    list->setCurrentRow(art - 1);
    for (int z = 0; z < 4; ++z) {
        const QString feld = tbsFeldDerZeile(art, z);
        const bool shown = !feld.isEmpty();
        pickers[size_t(z)]->setVisible(shown);
        lookups[size_t(z)]->setVisible(shown);
        clearButtons[size_t(z)]->setVisible(shown);
        if (shown)
            lookups[size_t(z)]->setDataField(feld);
    }
    updateButtons();
}

void TextbausteinZuweisung::focusFeld(int art, const QString& feld) {
    selectArt(art);
    const int z = tbsZeileDesFelds(art, feld);
    if (z >= 0)
        lookups[size_t(z)]->setFocus();
}

void TextbausteinZuweisung::updateButtons() {
    for (int z = 0; z < 4; ++z)
        clearButtons[size_t(z)]->setEnabled(holdsValue(ds_, tbsFeldDerZeile(art_, z)));
}

void TextbausteinZuweisung::clearRow(int zeile) {
    const QString feld = tbsFeldDerZeile(art_, zeile);
    if (editing(ds_) && !feld.isEmpty())
        ds_->dataSet()->fieldByName(feld).setValue(QVariant());
}

void TextbausteinZuweisung::pick(int zeile) {
    TFormTextbausteine::TakeResult.clear();
    TextbausteinWaehlen(owner_, true);
    const QString taken = TFormTextbausteine::TakeResult;
    const QString feld = tbsFeldDerZeile(art_, zeile);
    if (editing(ds_) && !taken.isEmpty() && !feld.isEmpty())
        ds_->dataSet()->fieldByName(feld).setAsString(taken);
}

bool TextbausteinZuweisung::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
        for (int z = 0; z < 4; ++z) {
            if (watched == lookups[size_t(z)]) {
                clearRow(z);
                return true;
            }
        }
    }
    if (event->type() == QEvent::FocusOut)
        updateButtons();
    return QObject::eventFilter(watched, event);
}

}  // namespace vx::shell
