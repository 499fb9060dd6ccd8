#include "production/workshop/forms/TFormProduktionsStufen.h"

#include "core/datamodule/TDatenModul.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbRadioGroup.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/WindowHelpers.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPalette>

namespace vx::production {

namespace {

shell::ListFormSettings stufenSettings() {
    shell::ListFormSettings s;
    s.helpCode = 31400;
    s.objectText = QStringLiteral("diese Produktions-Stufe");
    s.saveQuestionNew = QStringLiteral("Neue Produktions-Stufe speichern?");
    s.keyFocusOnGridEdit = true;
    s.designSize = {520, 560};
    return s;
}

}  // namespace

QStringList ObjektOrte(TDatenModul& dm, bool sorvanta) {
    QStringList orte = {sorvanta ? QStringLiteral("Produktion") : QStringLiteral("Werkstatt"),
                        QStringLiteral("Büro"),
                        QStringLiteral("Extern"),
                        {},
                        {},
                        {},
                        QStringLiteral("Sonstige"),
                        QStringLiteral("Fertig")};
    db::Table* m = dm.TMandanten;
    if (m && m->isOpen()) {
        const QVariantList names = m->lookup(QStringLiteral("ID"), {dm.Mandant.ID},
                                             QStringLiteral("Objekte4;Objekte5;Objekte6"));
        for (int i = 0; i < names.size() && i < 3; ++i)
            orte[3 + i] = names[i].toString().trimmed();
    }
    return orte;
}

QColor TFormProduktionsStufen::storedColour(int value) {
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

int TFormProduktionsStufen::storedValue(const QColor& c) {
    return c.red() | (c.green() << 8) | (c.blue() << 16);
}

TFormProduktionsStufen::TFormProduktionsStufen(const QStringList& orte, QWidget* parent)
    : IntKeyListForm(QStringLiteral("TFormProduktionsStufen"),
                     DatenModul()->dataSource(DatenModul()->TProduktionsStufen), stufenSettings(),
                     parent) {
    setWindowTitle(QStringLiteral("Produktions-Stufen"));
    ToolButtonTake->setToolTip(QStringLiteral("Ausgewählten Datensatz übernehmen"));
    QGridLayout* g = addPanelGroup();
    EditKennung = addEdit(g, 0, 0, QStringLiteral("Nummer"), QStringLiteral("ID"),
                          QStringLiteral("EditKennung"));
    EditBezeichnung = addEdit(g, 1, 0, QStringLiteral("Bezeichnung"), QStringLiteral("Bezeichnung"),
                              QStringLiteral("EditBezeichnung"));
    g->addWidget(EditBezeichnung, 1, 1, 1, 3);
    EditInfoCode = addEdit(g, 2, 0, QStringLiteral("nur für Mandant"), QStringLiteral("InfoCode"),
                           QStringLiteral("EditInfoCode"));
    g->addWidget(new QLabel(QStringLiteral("Farbe"), g->parentWidget()), 2, 2);
    PanelColor = new QLabel(g->parentWidget());
    PanelColor->setObjectName(QStringLiteral("PanelColor"));
    PanelColor->setAutoFillBackground(true);
    PanelColor->setFrameShape(QFrame::Panel);
    PanelColor->setMinimumSize(60, 20);
    PanelColor->installEventFilter(this);
    g->addWidget(PanelColor, 2, 3);
    QStringList items = {QStringLiteral("nicht verändern")};
    QStringList values = {QStringLiteral("0")};
    for (int n = 1; n <= 8 && n <= orte.size(); ++n) {
        if (orte[n - 1].isEmpty())
            continue;
        items << orte[n - 1];
        values << QString::number(n);
    }
    RadioGroupAktion =
        addRadio(g->parentWidget(), QStringLiteral(" Objekt-Ort zuweisen "),
                 QStringLiteral("Aktion"), QStringLiteral("RadioGroupAktion"), items, values);
    g->addWidget(RadioGroupAktion, 3, 0, 1, 4);
    setKeyEdit(EditKennung);
    setGridColumns({{"ID", 50, "Nummer"}, {"Bezeichnung", 300, "Bezeichnung"}});
    connect(dataSource(), &db::DataSource::dataChanged, this, [this](db::Field* field) {
        if (!field || field->fieldName() == QLatin1String("Info5MitarbeiterID"))
            ShowStufenFarbe();
    });
    finishCreate();
}

void TFormProduktionsStufen::ShowStufenFarbe() {
    db::Table* t = table();
    QPalette p = PanelColor->palette();
    const db::Field* f = t && t->isOpen() && !t->isEmpty()
                             ? &t->fieldByName(QStringLiteral("Info5MitarbeiterID"))
                             : nullptr;
    p.setColor(QPalette::Window, f && !f->isNull() ? storedColour(f->asInteger())
                                                   : palette().color(QPalette::ToolTipBase));
    PanelColor->setPalette(p);
}

void TFormProduktionsStufen::PanelColorClick() {
    if (!isEditing())
        return;
    db::Field& farbe = table()->fieldByName(QStringLiteral("Info5MitarbeiterID"));
    const QColor initial = farbe.isNull() ? QColor(Qt::white) : storedColour(farbe.asInteger());
    if (const std::optional<QColor> chosen = ui::dialogs().chooseColor(initial, QString()))
        farbe.setValue(storedValue(*chosen));
    ShowStufenFarbe();
}

void TFormProduktionsStufen::showList() {
    ShowStufenFarbe();
}

void TFormProduktionsStufen::stateChanged() {
    ShowStufenFarbe();
}

bool TFormProduktionsStufen::eventFilter(QObject* watched, QEvent* event) {
    if (watched == PanelColor && event->type() == QEvent::MouseButtonRelease)
        PanelColorClick();
    return IntKeyListForm::eventFilter(watched, event);
}

void TFormProduktionsStufen::changeEvent(QEvent* event) {
    IntKeyListForm::changeEvent(event);
    ui::minimiseProgramWith(*this, event, lastState_);
}

}  // namespace vx::production
