/*
 * Builds a modal grid of date and time rows and turns each pair of times into a quantity. Leaving
 * an edit normalises its text and stores the result, so daten_ and mengen_ follow what the edits
 * show. "Weiter" runs the same exits again for all rows, then adds up the quantities and notes the
 * chosen article. Callers set the start date before showing the form and read the rows, sum and
 * article after it has closed with Yes. The event filter adds typing shortcuts on the date and
 * time edits.
 */
#include "addresses/services/forms/TDlgLeistungZeit.h"

#include "core/tools/DateTools.h"
#include "platform/ui/ActionGuard.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

const QString kLeistungZeitFormat = QStringLiteral("dd.MM.yyyy");

}  // namespace

TDlgLeistungZeit::TDlgLeistungZeit(const QStringList& artikel, QWidget* parent)
    : Form(QStringLiteral("TDlgLeistungZeit"), parent) {
    setWindowTitle(QStringLiteral(" Leistung-Zeit"));
    setHelpCode(87300);
    setKeyPreview(true);
    auto* column = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    const char* heads[] = {"---  Datum  ---", "---------------  Zeit  ---------------", "", "",
                           "Menge"};
    // The time heading spans grid columns 1 to 3, over the from-time, the "bis" label and the
    // to-time; the empty heads leave room for it.
    for (int c = 0; c < 5; ++c)
        grid->addWidget(new QLabel(QString::fromUtf8(heads[c]), this), 0, c == 1 ? 1 : c, 1,
                        c == 1 ? 3 : 1);
    // The "row" property is how eventFilter recognises these edits and finds their row. Object
    // names count from 1, so row 0 gives "EditDatum1".
    auto edit = [this](const QString& name, int row) {
        auto* e = new QLineEdit(this);
        e->setObjectName(name.arg(row + 1));
        e->setProperty("row", row);
        e->installEventFilter(this);
        return e;
    };
    for (int r = 0; r < Rows; ++r) {
        EditDatum[r] = edit(QStringLiteral("EditDatum%1"), r);
        EditZeitVon[r] = edit(QStringLiteral("EditZeitVon%1"), r);
        EditZeitBis[r] = edit(QStringLiteral("EditZeitBis%1"), r);
        EditMenge[r] = edit(QStringLiteral("EditMenge%1"), r);
        // The quantity is calculated, never typed. Without a focus policy, Tab goes from the
        // to-time straight to the next row's date.
        EditMenge[r]->setReadOnly(true);
        EditMenge[r]->setFocusPolicy(Qt::NoFocus);
        grid->addWidget(EditDatum[r], r + 1, 0);
        grid->addWidget(EditZeitVon[r], r + 1, 1);
        grid->addWidget(new QLabel(QStringLiteral("bis"), this), r + 1, 2);
        grid->addWidget(EditZeitBis[r], r + 1, 3);
        grid->addWidget(new QLabel(QStringLiteral("="), this), r + 1, 4);
        grid->addWidget(EditMenge[r], r + 1, 5);
        connect(EditDatum[r], &QLineEdit::editingFinished, this, [this, r] { datumExit(r); });
        // Either time recalculates the row, so the two can be entered or corrected in any order.
        for (QLineEdit* t : {EditZeitVon[r], EditZeitBis[r]})
            connect(t, &QLineEdit::editingFinished, this, [this, t, r] { zeitExit(t, r); });
    }
    column->addLayout(grid);
    RadioGroupArtikel = new QGroupBox(QStringLiteral(" Leistung "), this);
    RadioGroupArtikel->setObjectName(QStringLiteral("RadioGroupArtikel"));
    auto* radios = new QVBoxLayout(RadioGroupArtikel);
    for (int i = 0; i < artikel.size(); ++i) {
        auto* b = new QRadioButton(artikel[i], RadioGroupArtikel);
        b->setObjectName(QStringLiteral("RadioArtikel%1").arg(i + 1));
        radios->addWidget(b);
        RadioArtikel << b;
    }
    // A first entry of "-" leaves no radio checked, and artikel() then stays 0 unless the user
    // picks one. The empty test has to come first, since first() needs a non-empty list.
    if (!RadioArtikel.isEmpty() && artikel.first() != u"-")
        RadioArtikel.first()->setChecked(true);
    RadioGroupArtikel->setVisible(!artikel.isEmpty());
    column->addWidget(RadioGroupArtikel);
    auto* row = new QHBoxLayout;
    row->addStretch();
    ButtonWeiter = new QPushButton(QStringLiteral("Weiter"), this);
    ButtonWeiter->setObjectName(QStringLiteral("ButtonWeiter"));
    ButtonAbbrechen = new QPushButton(QStringLiteral("Abbrechen"), this);
    ButtonAbbrechen->setObjectName(QStringLiteral("ButtonAbbrechen"));
    row->addWidget(ButtonWeiter);
    row->addWidget(ButtonAbbrechen);
    column->addLayout(row);
    vx::ui::connectGuarded(ButtonWeiter, &QPushButton::clicked, this,
                           [this] { ButtonWeiterClick(); });
    vx::ui::connectGuarded(ButtonAbbrechen, &QPushButton::clicked, this,
                           [this] { setModalResult(vx::ui::DialogResult::Cancel); });
}

void TDlgLeistungZeit::formShow() {
    // Each showing starts afresh: only the first row gets a date, the one from setDatum, and an
    // invalid one shows as empty. The times are cleared before ZeileBerechnen so that mengen_ is
    // worked out from the empty texts.
    daten_ = {};
    daten_[0] = datum1_;
    for (int r = 0; r < Rows; ++r) {
        EditDatum[r]->setText(daten_[r].isValid() ? daten_[r].toString(kLeistungZeitFormat)
                                                  : QString());
        EditZeitVon[r]->clear();
        EditZeitBis[r]->clear();
        ZeileBerechnen(r);
    }
    summe_ = 0;
    EditDatum[0]->setFocus();
}

void TDlgLeistungZeit::ZeileBerechnen(int row) {
    // The qualified name is needed: inside the class a plain ZeileBerechnen would find this method
    // instead of the calculation.
    mengen_[row] =
        vx::addresses::ZeileBerechnen(EditZeitVon[row]->text(), EditZeitBis[row]->text());
    EditMenge[row]->setText(vx::addresses::MengeText(mengen_[row]));
}

void TDlgLeistungZeit::datumExit(int row) {
    // Text that is no date becomes an invalid QDate and empties the edit, so text and daten_
    // cannot disagree.
    daten_[row] = vx::core::TextToDate(EditDatum[row]->text()).value_or(QDate());
    EditDatum[row]->setText(daten_[row].isValid() ? daten_[row].toString(kLeistungZeitFormat)
                                                  : QString());
}

void TDlgLeistungZeit::zeitExit(QLineEdit* edit, int row) {
    // An empty time stays empty, but the row is still recalculated, so deleting a time also
    // updates its quantity.
    if (!edit->text().isEmpty())
        edit->setText(vx::core::NormalizeTimeText(edit->text()));
    ZeileBerechnen(row);
}

vx::addresses::ZeitZeilen TDlgLeistungZeit::zeilen() const {
    vx::addresses::ZeitZeilen z;
    // Texts come straight from the edits and quantities from mengen_, so the two match once the
    // exits have run, as they have after "Weiter".
    for (int r = 0; r < Rows; ++r)
        z[r] = {EditDatum[r]->text(), EditZeitVon[r]->text(), EditZeitBis[r]->text(), mengen_[r]};
    return z;
}

void TDlgLeistungZeit::ButtonWeiterClick() {
    // The edit being left is taken first.
    ButtonWeiter->setFocus();
    // Text set by code emits no editingFinished, so the exits are run here for all rows instead of
    // relying on the signals.
    for (int r = 0; r < Rows; ++r) {
        datumExit(r);
        for (QLineEdit* t : {EditZeitVon[r], EditZeitBis[r]})
            zeitExit(t, r);
    }
    summe_ = 0;
    for (double m : mengen_)
        summe_ += m;
    // The position is 1-based: the second radio gives 2, and 0 remains when none is checked.
    artikel_ = 0;
    for (int i = 0; i < RadioArtikel.size(); ++i)
        if (RadioArtikel[i]->isChecked())
            artikel_ = i + 1;
    setModalResult(vx::ui::DialogResult::Yes);
}

bool TDlgLeistungZeit::formKeyDown(QKeyEvent& event) {
    if (event.key() == Qt::Key_F2 && event.modifiers() == Qt::NoModifier) {
        ButtonWeiter->click();
        return true;
    }
    return false;
}

bool TDlgLeistungZeit::eventFilter(QObject* watched, QEvent* event) {
    auto* edit = qobject_cast<QLineEdit*>(watched);
    if (!edit || !edit->property("row").isValid())
        return Form::eventFilter(watched, event);
    const int row = edit->property("row").toInt();
    // Entering an empty date in the second or a later row takes over the date above, in the text
    // and in daten_ alike. If the row above is empty too, nothing visible changes.
    if (event->type() == QEvent::FocusIn && edit == EditDatum[row] && row > 0 &&
        edit->text().isEmpty()) {
        edit->setText(EditDatum[row - 1]->text());
        daten_[row] = daten_[row - 1];
    }
    if (event->type() == QEvent::KeyPress) {
        const QString text = static_cast<QKeyEvent*>(event)->text();
        if (edit == EditDatum[row] && (text == u"+" || text == u"-")) {
            // The typed text is taken first, so "+" right after typing 28.02.2026 gives
            // 01.03.2026. Without a valid date there is nothing to step from; the key is swallowed
            // either way and the sign never reaches the edit.
            datumExit(row);
            if (daten_[row].isValid()) {
                daten_[row] = daten_[row].addDays(text == u"+" ? 1 : -1);
                edit->setText(daten_[row].toString(kLeistungZeitFormat));
            }
            return true;
        }
        // A comma or point is entered as a colon, so "8,30" typed on the number pad becomes
        // "8:30".
        if ((edit == EditZeitVon[row] || edit == EditZeitBis[row]) &&
            (text == u"," || text == u".")) {
            edit->insert(QStringLiteral(":"));
            return true;
        }
    }
    return Form::eventFilter(watched, event);
}
