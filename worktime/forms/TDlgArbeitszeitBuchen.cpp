#include "worktime/forms/TDlgArbeitszeitBuchen.h"

#include "core/tools/DateTools.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/WindowService.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace vx::worktime {

namespace {

// The amount takes digits and ":" only; ",", "." and ";" become ":".
class BetragTasten : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        const QString text = key->text();
        if (text.size() != 1 || !text[0].isPrint() || (key->modifiers() & Qt::ControlModifier))
            return false;
        if (text == u"," || text == u"." || text == u";") {
            QKeyEvent colon(QEvent::KeyPress, Qt::Key_Colon, key->modifiers(), QStringLiteral(":"));
            QCoreApplication::sendEvent(watched, &colon);
            return true;
        }
        return !(text[0] >= u'0' && text[0] <= u':');
    }
};

}  // namespace

TDlgArbeitszeitBuchen::TDlgArbeitszeitBuchen(const QString& mitarbeiter, int gleitZeit,
                                             int ueberStunden, QWidget* parent)
    : ui::Form(QStringLiteral("TDlgArbeitszeitBuchen"), parent),
      gleitZeit_(gleitZeit),
      ueberStunden_(ueberStunden) {
    setWindowTitle(QStringLiteral(" Arbeitszeit-Abrechnung buchen"));
    setHelpCode(80800);
    auto* v = new QVBoxLayout(this);
    LabelMitarbeiter = new QLabel(mitarbeiter, this);
    LabelMitarbeiter->setObjectName(QStringLiteral("LabelMitarbeiter"));
    v->addWidget(LabelMitarbeiter);
    auto* werte = new QGridLayout;
    const auto readOnly = [this, werte](int row, const QString& label, int minutes) {
        werte->addWidget(new QLabel(label, this), row, 0);
        auto* e = new QLineEdit(core::MinutesToText(minutes), this);
        e->setReadOnly(true);
        werte->addWidget(e, row, 1);
        return e;
    };
    EditGleitZeit = readOnly(0, QStringLiteral("Gleitzeit"), gleitZeit);
    EditGleitZeit->setObjectName(QStringLiteral("EditGleitZeit"));
    EditUeberStunden = readOnly(1, QStringLiteral("Überstunden"), ueberStunden);
    EditUeberStunden->setObjectName(QStringLiteral("EditUeberStunden"));
    v->addLayout(werte);
    auto* group = new QGroupBox(QStringLiteral(" Verrechnung "), this);
    group->setObjectName(QStringLiteral("RadioGroupVerrechnung"));
    auto* gv = new QVBoxLayout(group);
    const QStringList items = {
        QStringLiteral("Standard nach Grenzen"), QStringLiteral("Grenzen ignorieren"),
        QStringLiteral("Gleitzeit ausbezahlen"), QStringLiteral("Überstunden auf Gleitzeit"),
        QStringLiteral("Keine Änderung")};
    for (int i = 0; i < 5; ++i) {
        RadioVerrechnung[i] = new QRadioButton(items[i], group);
        gv->addWidget(RadioVerrechnung[i]);
        ui::connectGuarded(RadioVerrechnung[i], &QRadioButton::clicked, this,
                           [this, i] { choose(i); });
    }
    v->addWidget(group);
    GroupBoxBetrag = new QGroupBox(this);
    GroupBoxBetrag->setObjectName(QStringLiteral("GroupBoxBetrag"));
    auto* bh = new QHBoxLayout(GroupBoxBetrag);
    LabelBetrag = new QLabel(GroupBoxBetrag);
    EditBetrag = new QLineEdit(GroupBoxBetrag);
    EditBetrag->setObjectName(QStringLiteral("EditBetrag"));
    EditBetrag->installEventFilter(new BetragTasten(EditBetrag));
    bh->addWidget(LabelBetrag);
    bh->addWidget(EditBetrag);
    v->addWidget(GroupBoxBetrag);
    auto* buttons = new QHBoxLayout;
    ButtonBuchen = new QPushButton(QStringLiteral("Buchen"), this);
    ButtonBuchen->setObjectName(QStringLiteral("ButtonBuchen"));
    ButtonBuchen->setDefault(true);
    auto* abbrechen = new QPushButton(QStringLiteral("Abbrechen"), this);
    abbrechen->setObjectName(QStringLiteral("ButtonAbbrechen"));
    buttons->addStretch();
    buttons->addWidget(ButtonBuchen);
    buttons->addWidget(abbrechen);
    v->addLayout(buttons);
    ui::connectGuarded(ButtonBuchen, &QPushButton::clicked, this,
                       &TDlgArbeitszeitBuchen::ButtonBuchenClick);
    ui::connectGuarded(abbrechen, &QPushButton::clicked, this,
                       [this] { setModalResult(ui::DialogResult::Cancel); });
    RadioVerrechnung[0]->setChecked(true);
    choose(0);
}

int TDlgArbeitszeitBuchen::item() const {
    for (int i = 0; i < 5; ++i)
        if (RadioVerrechnung[i]->isChecked())
            return i;
    return 0;
}

void TDlgArbeitszeitBuchen::choose(int i) {
    RadioVerrechnung[i]->setChecked(true);
    if (i == 2) {
        GroupBoxBetrag->setTitle(QStringLiteral(" ausbezahlen "));
        LabelBetrag->setText(QStringLiteral("Gleitzeit"));
        EditBetrag->setText(EditGleitZeit->text());
    } else if (i == 3) {
        GroupBoxBetrag->setTitle(QStringLiteral(" verrechnen "));
        LabelBetrag->setText(QStringLiteral("Überstunden"));
        EditBetrag->setText(EditUeberStunden->text());
    }
    const bool betrag = i == 2 || i == 3;
    LabelBetrag->setEnabled(betrag);
    EditBetrag->setReadOnly(!betrag);
    if (betrag)
        EditBetrag->setFocus();
}

void TDlgArbeitszeitBuchen::ButtonBuchenClick() {
    const int i = item();
    choice_ = BookingChoice{static_cast<Verrechnung>(i), 0};
    if (i == 2 || i == 3) {
        const int minutes = qMax(0, core::TextToMinutes(EditBetrag->text()));
        const auto refuse = [this](const QString& text) {
            ui::showError(text);
            EditBetrag->setFocus();
        };
        if (minutes < 1)
            return refuse(QStringLiteral("Ungültiger Zeitwert!"));
        if (i == 2 && minutes > gleitZeit_)
            return refuse(
                QStringLiteral("Sie können nicht mehr Gleitzeit ausbezahlten als vorhanden!"));
        if (i == 3 && minutes > ueberStunden_)
            return refuse(
                QStringLiteral("Sie können nicht mehr Überstunden verrechnen als vorhanden!"));
        choice_.minutes = minutes;
    }
    setModalResult(ui::DialogResult::Ok);
}

std::optional<BookingChoice> ArbeitszeitBuchenDialog(const QString& mitarbeiter, int gleitZeit,
                                                     int ueberStunden) {
    TDlgArbeitszeitBuchen dlg(mitarbeiter, gleitZeit, ueberStunden);
    if (ui::runModal(dlg) != ui::DialogResult::Ok)
        return std::nullopt;
    return dlg.choice();
}

}  // namespace vx::worktime
