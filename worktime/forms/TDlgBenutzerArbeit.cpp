#include "worktime/forms/TDlgBenutzerArbeit.h"

#include "core/tools/DateTools.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/DataSetKeys.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbLookupComboBox.h"
#include "platform/ui/FieldLayout.h"
#include "platform/ui/RecordSave.h"
#include "worktime/TDatenModulArbeitszeit.h"
#include "worktime/forms/ArbeitszeitFenster.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vx::worktime {

TDlgBenutzerArbeit::TDlgBenutzerArbeit(TDatenModulArbeitszeit& az, QWidget* parent)
    : ui::Form(QStringLiteral("TDlgBenutzerArbeit"), parent),
      az_(az),
      fields_(std::make_unique<ui::FieldLayout>(&az.DSBenutzerAZ)) {
    setWindowTitle(QStringLiteral(" Arbeitszeit"));
    setHelpCode(83500);
    setKeyPreview(true);
    auto* box = new QGroupBox(this);
    auto* g = new QGridLayout(box);
    const auto label = [&](const QString& text, int row, QWidget* buddy) {
        auto* l = new QLabel(text, box);
        l->setBuddy(buddy);
        g->addWidget(l, row, 0);
        g->addWidget(buddy, row, 1);
    };
    EditDatumAb = new QLineEdit(box);
    EditDatumAb->setObjectName(QStringLiteral("EditDatumAb"));
    EditDatumAb->installEventFilter(this);
    label(QStringLiteral("ab Datum"), 0, EditDatumAb);
    EditVerdienst = fields_->boundEdit(box, QStringLiteral("Verdienst"));
    label(QStringLiteral("Verdienst"), 1, EditVerdienst);
    EditStundenWert = fields_->boundEdit(box, QStringLiteral("StundenWert"));
    label(QStringLiteral("Stundenwert"), 2, EditStundenWert);
    EditJahresUrlaub = fields_->boundEdit(box, QStringLiteral("JahresUrlaub"));
    label(QStringLiteral("Jahresurlaub"), 3, EditJahresUrlaub);
    const auto lookup = [&](int row, const char* field, const char* name, const QString& caption,
                            db::DataSource* list, QPushButton*& button) {
        ui::DbLookupComboBox* c =
            fields_->boundLookup(box, QString::fromLatin1(field), QString::fromLatin1(name));
        c->setKeyField(QStringLiteral("IDa"));
        c->setListFields(QStringLiteral("IDa;Bezeichnung"));
        c->setListSource(list);
        button = new QPushButton(caption, box);
        button->setObjectName(QStringLiteral("Button") + caption);
        button->setAutoDefault(false);
        ui::connectGuarded(button, &QPushButton::clicked, this, [this, button] { pick(button); });
        g->addWidget(button, row, 0);
        g->addWidget(c, row, 1);
        return c;
    };
    ComboBoxZeiten = lookup(4, "ZeitenIDa", "ComboBoxZeiten", QStringLiteral("Zeiten"),
                            &az.DSAZZeiten, ButtonZeiten);
    ComboBoxZuschlag = lookup(5, "ZuschlagIDa", "ComboBoxZuschlag", QStringLiteral("Zuschlag"),
                              &az.DSAZZuschlag, ButtonZuschlag);
    ComboBoxGrenzen = lookup(6, "GrenzenIDa", "ComboBoxGrenzen", QStringLiteral("Grenzen"),
                             &az.DSAZGrenzen, ButtonGrenzen);

    auto* audit = new QGroupBox(QStringLiteral(" Bearbeitung "), this);
    audit->setObjectName(QStringLiteral("GroupBoxEdit"));
    auto* a = new QGridLayout(audit);
    const char* const rows[2][3] = {{"erfasst", "ErfasstDatum", "ErfasstBenutzerName"},
                                    {"geändert", "GeaendertDatum", "GeaendertBenutzerName"}};
    for (int r = 0; r < 2; ++r) {
        a->addWidget(new QLabel(QString::fromUtf8(rows[r][0]), audit), r, 0);
        for (int c = 1; c <= 2; ++c) {
            ui::DbEdit* e = fields_->boundEdit(audit, QString::fromLatin1(rows[r][c]));
            e->setReadOnly(true);
            e->setFocusPolicy(Qt::NoFocus);
            a->addWidget(e, r, c);
        }
    }

    ButtonSpeichern = new QPushButton(QStringLiteral("Speichern"), this);
    ButtonSpeichern->setObjectName(QStringLiteral("ButtonSpeichern"));
    ButtonSpeichern->setAutoDefault(false);
    ButtonAbbrechen = new QPushButton(QStringLiteral("Abbrechen"), this);
    ButtonAbbrechen->setObjectName(QStringLiteral("ButtonAbbrechen"));
    ButtonAbbrechen->setAutoDefault(false);
    ui::connectGuarded(ButtonSpeichern, &QPushButton::clicked, this,
                       [this] { ButtonSpeichernClick(); });
    ui::connectGuarded(ButtonAbbrechen, &QPushButton::clicked, this,
                       [this] { setModalResult(ui::DialogResult::Cancel); });
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ButtonSpeichern);
    buttons->addWidget(ButtonAbbrechen);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(box);
    layout->addWidget(audit);
    layout->addLayout(buttons);
}

TDlgBenutzerArbeit::~TDlgBenutzerArbeit() = default;

bool TDlgBenutzerArbeit::editing() const {
    const db::State s = az_.TBenutzerAZ.state();
    return s == db::State::Edit || s == db::State::Insert;
}

void TDlgBenutzerArbeit::showDate() {
    db::Table& t = az_.TBenutzerAZ;
    EditDatumAb->setText(t.isOpen() ? t.fieldByName(QStringLiteral("DatumAb")).asString()
                                    : QString());
}

void TDlgBenutzerArbeit::storeDate() {
    db::Table& t = az_.TBenutzerAZ;
    if (!editing())
        return;
    db::Field& f = t.fieldByName(QStringLiteral("DatumAb"));
    std::optional<QDate> d;
    if (!f.isNull())
        d = f.asDate();
    if (core::ValidateDateText(EditDatumAb->text().trimmed(), d)) {
        if (d)
            f.setAsDate(*d);
        else
            f.clear();
    }
    showDate();
}

void TDlgBenutzerArbeit::formShow() {
    showDate();
    EditDatumAb->setFocus();
}

void TDlgBenutzerArbeit::ButtonSpeichernClick() {
    storeDate();
    if (ui::postBoundRecord(az_.TBenutzerAZ))
        setModalResult(ui::DialogResult::Ok);
}

bool TDlgBenutzerArbeit::canClose() {
    if (modalResult() == ui::DialogResult::Ok || !editing())
        return true;
    db::Table& t = az_.TBenutzerAZ;
    if (EditDatumAb->text() != t.fieldByName(QStringLiteral("DatumAb")).asString())
        storeDate();
    return ui::askSaveRecord(t, t.state() == db::State::Insert
                                    ? QStringLiteral("Neue Arbeitszeitangaben speichern?")
                                    : QStringLiteral("Änderung speichern?"));
}

void TDlgBenutzerArbeit::pick(QPushButton* button) {
    const bool edit = editing();
    const QString taken = button == ButtonZeiten     ? ShowFormAZZeiten(az_, this, edit)
                          : button == ButtonZuschlag ? ShowFormAZZuschlag(az_, this, edit)
                                                     : ShowFormAZGrenzen(az_, this, edit);
    if (taken.isEmpty() || !editing())
        return;
    const QString field = button == ButtonZeiten     ? QStringLiteral("ZeitenIDa")
                          : button == ButtonZuschlag ? QStringLiteral("ZuschlagIDa")
                                                     : QStringLiteral("GrenzenIDa");
    az_.TBenutzerAZ.fieldByName(field).setValue(taken);
}

bool TDlgBenutzerArbeit::formKeyDown(QKeyEvent& event) {
    if (event.modifiers() & Qt::ShiftModifier)
        return false;
    if (event.key() == ui::KeyLookup) {
        QWidget* focus = focusWidget();
        QPushButton* button = focus == ComboBoxZeiten     ? ButtonZeiten
                              : focus == ComboBoxZuschlag ? ButtonZuschlag
                              : focus == ComboBoxGrenzen  ? ButtonGrenzen
                                                          : nullptr;
        if (!button)
            return false;
        button->click();
        return true;
    }
    if (event.key() == ui::KeyPost) {
        ButtonSpeichern->click();
        return true;
    }
    if (event.key() == Qt::Key_Escape) {
        setModalResult(ui::DialogResult::Cancel);
        return true;
    }
    return false;
}

bool TDlgBenutzerArbeit::eventFilter(QObject* watched, QEvent* event) {
    if (watched != EditDatumAb)
        return ui::Form::eventFilter(watched, event);
    if (event->type() == QEvent::FocusOut) {
        storeDate();
    } else if (event->type() == QEvent::KeyPress) {
        const QString text = static_cast<QKeyEvent*>(event)->text();
        if ((text == u"+" || text == u"-") && editing()) {
            storeDate();
            db::Field& f = az_.TBenutzerAZ.fieldByName(QStringLiteral("DatumAb"));
            if (!f.isNull())
                f.setAsDate(f.asDate().addDays(text == u"+" ? 1 : -1));
            showDate();
            return true;
        }
    }
    return ui::Form::eventFilter(watched, event);
}

}  // namespace vx::worktime
