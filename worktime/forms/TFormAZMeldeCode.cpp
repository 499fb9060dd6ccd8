/*
 * Maintains the report codes of DSAZMeldeCode and lets the user pick the colour of each. Most
 * controls are bound to their fields by the base's helpers, but the colour panel is a plain label
 * that the form keeps in step itself. Record and state changes lead to ShowColour, which paints
 * the panel from the fields; a click on the panel comes in through the event filter and leads to
 * PanelFarbeClick, which writes the field and repaints.
 */
#include "worktime/forms/TFormAZMeldeCode.h"

#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/DbCheckBox.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbRadioGroup.h"
#include "worktime/TDatenModulArbeitszeit.h"
#include "worktime/forms/CodeColour.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>

namespace vx::worktime {

TFormAZMeldeCode::TFormAZMeldeCode(TDatenModulArbeitszeit& az, QWidget* parent)
    : AZListForm(
          QStringLiteral("TFormAZMeldeCode"), &az.DSAZMeldeCode,
          [] {
              shell::ListFormSettings s;
              s.helpCode = 850;
              s.objectText = QStringLiteral("diesen Melde-Code");
              s.askTwice = true;
              s.saveQuestionNew = QStringLiteral("Neuen Datensatz speichern?");
              s.designSize = {600, 560};
              s.keyFocusOnGridEdit = true;
              return s;
          }(),
          parent) {
    setWindowTitle(QStringLiteral("Arbeitszeit Melde-Code"));
    QGridLayout* k = addPanelGroup(QStringLiteral(" Kennung "), QStringLiteral("GroupBoxKennung"));
    QWidget* box = k->parentWidget();
    setKeyEdit(addEdit(k, 0, 0, QStringLiteral("Kennung"), QStringLiteral("IDa"),
                       QStringLiteral("EditIDa"), true));
    addEdit(k, 0, 2, QStringLiteral("Bezeichnung"), QStringLiteral("Bezeichnung"),
            QStringLiteral("EditBezeichnung"));
    addCheck(k, 1, 0, QStringLiteral("Kennung für allgemeine Fehltage"),
             QStringLiteral("Allgemein"), QStringLiteral("CheckBoxAllgemein"));
    k->addWidget(new QLabel(QStringLiteral("Farbe"), box), 2, 0);
    PanelFarbe = new QLabel(QStringLiteral("zur Anzeige in der Übersicht"), box);
    PanelFarbe->setObjectName(QStringLiteral("PanelFarbe"));
    PanelFarbe->setAlignment(Qt::AlignCenter);
    // A label leaves its background unpainted by default; without this the Window colour set in
    // ShowColour would not be seen.
    PanelFarbe->setAutoFillBackground(true);
    PanelFarbe->setFrameShape(QFrame::Panel);
    PanelFarbe->setMinimumHeight(24);
    // QLabel has no clicked signal, so the form watches the label's mouse events itself.
    PanelFarbe->installEventFilter(this);
    k->addWidget(PanelFarbe, 2, 1);
    addCheck(k, 2, 1, QStringLiteral("Text in weiß"), QStringLiteral("TextWeiss"),
             QStringLiteral("CheckBoxTextWeiss"));
    // The stored values "1" to "6" follow the order of the captions. TFormArbeitszeiten::unpaid
    // relies on 3 being the unpaid kind when it marks rows in red, so the numbers must stay as
    // they are.
    ui::DbRadioGroup* v = addRadio(
        box, QStringLiteral(" Verrechnung "), QStringLiteral("Verrechnung"),
        QStringLiteral("RadioGroupVerrechnung"),
        {QStringLiteral("Urlaub        (wird vom Jahresurlaub abgebucht)"),
         QStringLiteral("bezahlt       (wird wie Anwesenheit gewertet, z.B. Dienstreise, "
                        "Berufschule)"),
         QStringLiteral("unbezahlt   (setzt die Soll-Arbeitszeit herab)"),
         QStringLiteral("Feiertag      (wird wie bezahlt gewertet, Sonntagszuschläge bei "
                        "Anwesenheit)"),
         QStringLiteral("Gleitzeit abbuchen  (bucht die Soll-Arbeitszeit von der Gleitzeit ab)"),
         QStringLiteral("Sofern vorhanden Überstunden abbuchen, sonst Gleitzeit")},
        {"1", "2", "3", "4", "5", "6"});
    k->addWidget(v, 3, 0, 1, 4);
    setGridColumns({{"IDa", 50, "Kennung"},
                    {"Bezeichnung", 240, "Bezeichnung"},
                    {"Allgemein", 60, "Allgemein"},
                    {"VerrechnungText", 60, "Verrechnung"}});
    finishCreate();
    // Every record change repaints the panel, whichever control or key moved the record.
    connect(dataSource(), &db::DataSource::dataChanged, this, [this] { ShowColour(); });
    // Both signals may arrive for one user action; that does no harm, as ShowColour only reads the
    // fields and sets the palette.
    connect(dataSource(), &db::DataSource::stateChanged, this, [this] { ShowColour(); });
}

// The panel is painted once here for the record that is current after the base has shown the list,
// without waiting for the next change signal.
void TFormAZMeldeCode::showList() {
    AZListForm::showList();
    ShowColour();
}

// With no open table there is no field to read, and the panel keeps its last colours. Otherwise a
// copy of the palette gets two roles changed and is set back as a whole, which triggers the
// repaint.
void TFormAZMeldeCode::ShowColour() {
    db::Table* t = table();
    if (!t || !t->isOpen())
        return;
    QPalette p = PanelFarbe->palette();
    p.setColor(QPalette::Window, codeColour(t->fieldByName(QStringLiteral("Farbe")).asInteger()));
    p.setColor(QPalette::WindowText, t->fieldByName(QStringLiteral("TextWeiss")).asBoolean()
                                         ? QColor(Qt::white)
                                         : QColor(Qt::black));
    PanelFarbe->setPalette(p);
}

// Outside editing the click is ignored, since the field may only be written while the record is
// edited. The dialog starts from the stored colour; when it returns no colour, Farbe stays
// untouched.
void TFormAZMeldeCode::PanelFarbeClick() {
    if (!isEditing())
        return;
    db::Field& farbe = table()->fieldByName(QStringLiteral("Farbe"));
    if (const auto chosen = ui::dialogs().chooseColor(codeColour(farbe.asInteger()), QString()))
        farbe.setAsInteger(codeColourValue(*chosen));
    ShowColour();
}

// The release of any mouse button on the panel counts as a click. The event is still passed on to
// the base, whose own filtering must keep working for the other watched widgets.
bool TFormAZMeldeCode::eventFilter(QObject* watched, QEvent* event) {
    if (watched == PanelFarbe && event->type() == QEvent::MouseButtonRelease)
        PanelFarbeClick();
    return AZListForm::eventFilter(watched, event);
}

}  // namespace vx::worktime
