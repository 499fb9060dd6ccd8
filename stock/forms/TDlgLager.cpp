/*
 * Collects the ranges of shelves, levels and places to create, together with the dimensions of the
 * new places. The constructor builds three rows of from/to edits and three rows for width, depth
 * and height. ButtonOKClick copies the ranges into bereich_ and hands them with the dimension
 * texts to LagerplatzBereichPruefen. Its result either closes the dialog with OK or puts the focus
 * on the row at fault, so bereich() is meant to be read after OK.
 */
#include "stock/forms/TDlgLager.h"

#include "platform/ui/ActionGuard.h"
#include "platform/ui/OkCancelButtons.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace {

// Range fields hold what the keys hold: upper case.
void grossSchreiben(QLineEdit* e) {
    // textEdited fires for typing but not for setText, so the correction below does not call this
    // handler again. setText moves the cursor to the end, therefore the position is kept and put
    // back; otherwise typing a letter in the middle of a text would throw the cursor behind the
    // last character.
    QObject::connect(e, &QLineEdit::textEdited, e, [e](const QString& text) {
        const QString gross = text.toUpper();
        if (gross != text) {
            const int pos = e->cursorPosition();
            e->setText(gross);
            e->setCursorPosition(pos);
        }
    });
}

}  // namespace

TDlgLager::TDlgLager(QWidget* parent) : vx::ui::Form(QStringLiteral("TDlgLager"), parent) {
    setWindowTitle(QStringLiteral(" Lagerplätze anlegen"));
    setHelpCode(86900);
    auto* g = new QGridLayout;
    const QString namen[] = {QStringLiteral("Regal / Schrank"),
                             QStringLiteral("Boden / Fach / Schublade"), QStringLiteral("Platz")};
    // Row i of the grid belongs to index i of both arrays, while the object names count from 1:
    // index 0 is Edit1Von and Edit1Bis. ButtonOKClick uses the same index for bereich_ and for the
    // focus.
    for (int i = 0; i < 3; ++i) {
        EditVon[size_t(i)] = new QLineEdit(this);
        EditVon[size_t(i)]->setObjectName(QStringLiteral("Edit%1Von").arg(i + 1));
        EditVon[size_t(i)]->setAccessibleName(namen[i] + QStringLiteral(" von"));
        EditBis[size_t(i)] = new QLineEdit(this);
        EditBis[size_t(i)]->setObjectName(QStringLiteral("Edit%1Bis").arg(i + 1));
        EditBis[size_t(i)]->setAccessibleName(namen[i] + QStringLiteral(" bis"));
        for (QLineEdit* e : {EditVon[size_t(i)], EditBis[size_t(i)]}) {
            e->setMaxLength(3);
            grossSchreiben(e);
        }
        g->addWidget(new QLabel(namen[i] + QStringLiteral(" von"), this), i, 0);
        g->addWidget(EditVon[size_t(i)], i, 1);
        g->addWidget(new QLabel(QStringLiteral("bis"), this), i, 2);
        g->addWidget(EditBis[size_t(i)], i, 3);
    }
    // Builds one dimension row and returns its edit. The pattern admits digits and also an empty
    // text, so a missing dimension is not caught while typing but left to the check at OK.
    const auto mass = [&](int row, const QString& label, const char* name) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QLatin1String(name));
        e->setAccessibleName(label);
        e->setValidator(
            new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), e));
        g->addWidget(new QLabel(label, this), row, 0);
        g->addWidget(e, row, 1);
        g->addWidget(new QLabel(QStringLiteral("mm"), this), row, 2);
        return e;
    };
    EditBreit = mass(3, QStringLiteral("Lagerplatz-Breite"), "EditBreit");
    EditTief = mass(4, QStringLiteral("Tiefe"), "EditTief");
    EditHoch = mass(5, QStringLiteral("Höhe"), "EditHoch");
    auto* hinweis = new QLabel(QStringLiteral("Bei offener Platznummer wird ein Bereich angelegt, "
                                              "der millimeterweise in der Breite abgebucht werden "
                                              "kann."),
                               this);
    hinweis->setWordWrap(true);
    g->addWidget(hinweis, 6, 0, 1, 4);
    const vx::ui::OkCancelButtons buttons = vx::ui::okCancelButtons(this);
    ButtonOK = buttons.ok;
    ButtonAbbrechen = buttons.cancel;
    vx::ui::connectGuarded(ButtonOK, &QPushButton::clicked, this, [this] { ButtonOKClick(); });
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(g);
    layout->addLayout(vx::ui::buttonRow(buttons));
    EditVon[0]->setFocus();
}

bool TDlgLager::ButtonOKClick() {
    for (size_t i = 0; i < 3; ++i) {
        // The texts are stored before they are checked, so after a failed check bereich_ holds the
        // refused input until the next click.
        bereich_.von[i] = EditVon[i]->text();
        bereich_.bis[i] = EditBis[i]->text();
    }
    using vx::stock::BereichFehler;
    // The dimensions go in as width, height, depth, whereas the form shows width, depth, height.
    // All three are texts, so the compiler would not notice a swap.
    const BereichFehler fehler = vx::stock::LagerplatzBereichPruefen(
        bereich_, EditBreit->text(), EditHoch->text(), EditTief->text());
    switch (fehler) {
        case BereichFehler::Keiner:
            setModalResult(vx::ui::DialogResult::Ok);
            return true;
        case BereichFehler::Dimensionen:
            EditBreit->setFocus();
            return false;
        default:
            // The other errors are turned into a row by their distance from Regal: Regal itself
            // gives index 0, the next enumerator index 1. This needs the range errors to follow
            // Regal in the order of the rows; an enumerator further away would index past the
            // three edits.
            EditVon[size_t(fehler) - size_t(BereichFehler::Regal)]->setFocus();
            return false;
    }
}
