/*
 * Edits pricing schemes, each with a net row, a gross row and five price columns. A combo box
 * stores its index in the field that bears the box's object name, through Code1Change. In the
 * other direction the data source reports changes to DSPreisfindungDataChange, which has the show
 * methods set the boxes and hide the inputs that the chosen code or basis does not use. Boxes are
 * set with their signals blocked, so that showing a value never counts as a choice.
 */
#include "articles/forms/TFormPreisfindung.h"

#include "core/datamodule/TDatenModul.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbMemo.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QSignalBlocker>

namespace {

vx::shell::ListFormSettings listSettings() {
    vx::shell::ListFormSettings s;
    s.helpCode = 9780;
    s.objectText = QStringLiteral("dieses Preisfindungs-Schema");
    s.saveQuestionNew = QStringLiteral("Neuen Datensatz speichern?");
    s.keyFocusOnGridEdit = true;
    s.fixedWidth = false;
    s.designSize = {760, 640};
    return s;
}

// The position in the list is the number stored in the record, from 0 for "individuell" to 4 for
// "Menge B". Reordering the entries would change the meaning of saved schemes, and the same goes
// for the basis lists below.
const QStringList kCodes = {QStringLiteral("individuell"), QStringLiteral("Brutto"),
                            QStringLiteral("Netto"), QStringLiteral("Menge"),
                            QStringLiteral("Menge B")};
// In both head lists the entries 1 to 3 are calculated with a factor, and 4 is a fixed price
// alone. showKopfBasis relies on these positions.
const QStringList kBasisNetto = {QStringLiteral("keine Berechnung"), QStringLiteral("Netto EK"),
                                 QStringLiteral("rechn. Netto EK"),
                                 QStringLiteral("Brutto VK exkl. MwSt"),
                                 QStringLiteral("nur Fixpreise")};
const QStringList kBasisBrutto = {
    QStringLiteral("keine Berechnung"), QStringLiteral("Netto EK zzgl. MwSt"),
    QStringLiteral("rech. Netto EK zzgl. MwSt"), QStringLiteral("Netto VK zzgl. MwSt"),
    QStringLiteral("nur Fixpreise")};
// The column lists have one basis more than the head lists, so the factor applies to 1 to 4 and
// the fixed price stands at 5. The net and gross versions must keep the same length and order,
// because showCode exchanges their texts in place.
const QStringList kSpalteNetto = {
    QStringLiteral("keine Berechnung"),     QStringLiteral("Netto EK"),
    QStringLiteral("rech. Netto EK"),       QStringLiteral("Netto VK"),
    QStringLiteral("Brutto VK exkl. MwSt"), QStringLiteral("nur Fixpreise")};
const QStringList kSpalteBrutto = {QStringLiteral("keine Berechnung"),
                                   QStringLiteral("Netto EK zzgl. MwSt"),
                                   QStringLiteral("rech. Netto EK zzgl. MwSt"),
                                   QStringLiteral("Netto VK zzgl. MwSt"),
                                   QStringLiteral("Brutto VK"),
                                   QStringLiteral("nur Fixpreise")};

// Shows `index` without taking it as a choice.
void zeige(QComboBox* box, int index) {
    // Without the blocker the new index would reach Code1Change, which would write it to the
    // record during an edit.
    const QSignalBlocker still(box);
    box->setCurrentIndex(index);
}

}  // namespace

TFormPreisfindung::TFormPreisfindung(QWidget* parent)
    : TextKeyListForm(QStringLiteral("TFormPreisfindung"),
                      DatenModul()->dataSource(DatenModul()->TPreisfindung), listSettings(),
                      parent) {
    setWindowTitle(QStringLiteral("Staffelvorgaben und Preisfindungs-Formeln"));
    QGridLayout* k = addPanelGroup(QStringLiteral(" Kennung "), QStringLiteral("GroupBoxKennung"));
    EditKennung = addEdit(k, 0, 0, QStringLiteral("Kennung"), QStringLiteral("IDa"),
                          QStringLiteral("EditKennung"), true);
    addEdit(k, 0, 2, QStringLiteral("Bezeichnung"), QStringLiteral("Bezeichnung"),
            QStringLiteral("EditBezeichnung"));
    k->addWidget(new QLabel(QStringLiteral("Verwendung"), k->parentWidget()), 1, 0);
    k->addWidget(
        addMemo(k->parentWidget(), QStringLiteral("Verwendung"), QStringLiteral("MemoVerwendung")),
        1, 1, 1, 3);

    QGridLayout* p = addPanelGroup(QStringLiteral(" Preis-Schlüssel "),
                                   QStringLiteral("GroupBoxPreisSchluessel"));
    QWidget* box = p->parentWidget();
    // An edit in the column after `column`; the row's head names it, so it has no label.
    auto feld = [&](int row, int column, const QString& field, const QString& name) {
        vx::ui::DbEdit* e = addEdit(p, row, column, {}, field, name);
        // addEdit also creates a label, which is recognised by having the new edit as its buddy.
        // findChildren returns a separate list, so deleting a label does not disturb the loop.
        for (QLabel* l : box->findChildren<QLabel*>())
            if (l->buddy() == e)
                delete l;
        return e;
    };
    // Column 0 belongs to the row captions, so the headings start at 1. An edit added at column 3
    // stands under "Faktor" in column 4, since its own label would have taken column 3.
    int spalte = 1;
    for (const char* titel : {"Code", "Menge", "Basis", "Faktor", "+ Fixpreis"})
        p->addWidget(new QLabel(QString::fromUtf8(titel), box), 0, spalte++);
    auto kopf = [&](int row, const char* label, const char* suffix, const QStringList& liste,
                    Zeile& z) {
        // The suffix completes the field names: Netto gives BasisNetto, FaktorNetto and
        // BetragNetto.
        const QString s = QString::fromLatin1(suffix);
        p->addWidget(new QLabel(QString::fromUtf8(label), box), row, 0);
        z.basis = addChoice(box, QStringLiteral("Basis") + s, liste);
        p->addWidget(z.basis, row, 3);
        z.faktor = feld(row, 3, QStringLiteral("Faktor") + s, QStringLiteral("EditFaktor") + s);
        z.betrag = feld(row, 4, QStringLiteral("Betrag") + s, QStringLiteral("EditBetrag") + s);
    };
    kopf(1, "Netto VK", "Netto", kBasisNetto, netto_);
    kopf(2, "Brutto VK", "Brutto", kBasisBrutto, brutto_);
    BasisNetto = netto_.basis;
    BasisBrutto = brutto_.basis;
    for (int n = 1; n <= 5; ++n) {
        const QString s = QString::number(n);
        // Row 0 holds the headings and rows 1 and 2 the net and gross prices, so price column 1
        // lands in row 3 and column 5 in row 7. The arrays are indexed by the column number
        // itself, from 1 to 5.
        const int row = n + 2;
        Zeile& z = spalten_[size_t(n)];
        p->addWidget(new QLabel(QStringLiteral("Spalte ") + s, box), row, 0);
        Code[size_t(n)] = addChoice(box, QStringLiteral("Code") + s, kCodes);
        p->addWidget(Code[size_t(n)], row, 1);
        z.menge = feld(row, 1, QStringLiteral("Menge") + s, QStringLiteral("EditMenge") + s);
        // The gross texts are a starting point; showCode puts in the ones that fit the code.
        z.basis = Basis[size_t(n)] = addChoice(box, QStringLiteral("Basis") + s, kSpalteBrutto);
        p->addWidget(z.basis, row, 3);
        z.faktor = feld(row, 3, QStringLiteral("Faktor") + s, QStringLiteral("EditFaktor") + s);
        z.betrag = feld(row, 4, QStringLiteral("Betrag") + s, QStringLiteral("EditBetrag") + s);
    }
    setKeyEdit(EditKennung);
    setGridColumns({{"IDa", 95, "Kennung"},
                    {"Bezeichnung", 300, "Bezeichnung"},
                    {"FaktorTextN", 50, "F-N"},
                    {"FaktorTextB", 50, "F-B"},
                    {"FaktorText1", 50, "F-1"},
                    {"FaktorText2", 50, "F-2"},
                    {"FaktorText3", 50, "F-3"},
                    {"FaktorText4", 50, "F-4"},
                    {"FaktorText5", 50, "F-5"}});
    connect(dataSource(), &vx::db::DataSource::dataChanged, this,
            [this](vx::db::Field* field) { DSPreisfindungDataChange(field); });
    finishCreate();
    // A first call without a field brings all boxes and inputs in line with the current record,
    // whatever signals were sent during creation.
    DSPreisfindungDataChange(nullptr);
}

// The field name becomes the object name, which is how Code1Change knows where to write. The
// entries go in before the signal is connected, because filling an empty box selects its first
// entry and would look like a choice.
QComboBox* TFormPreisfindung::addChoice(QWidget* parent, const QString& field,
                                        const QStringList& items) {
    auto* box = new QComboBox(parent);
    box->setObjectName(field);
    box->addItems(items);
    connect(box, &QComboBox::currentIndexChanged, this, [this, box] { Code1Change(box); });
    return box;
}

// A closed or absent table reads as 0, the value for no calculation, which hides the optional
// inputs.
int TFormPreisfindung::wert(const QString& field) const {
    vx::db::Table* t = table();
    return t && t->isOpen() ? t->fieldByName(field).asInteger() : 0;
}

void TFormPreisfindung::Code1Change(QComboBox* box) {
    vx::db::Table* t = table();
    if (!t || !t->isOpen())
        return;
    // Outside an edit the choice is taken back: with 2 stored, picking 4 makes the box return to
    // 2. The record is thus not changed by opening a list while browsing.
    if (isEditing())
        t->fieldByName(box->objectName()).setValue(box->currentIndex());
    else
        zeige(box, wert(box->objectName()));
}

void TFormPreisfindung::showKopfBasis(bool netto) {
    const Zeile& z = netto ? netto_ : brutto_;
    const int basis = wert(netto ? QStringLiteral("BasisNetto") : QStringLiteral("BasisBrutto"));
    zeige(z.basis, basis);
    // Basis 2 shows both factor and amount, basis 4 the amount alone, and basis 0 neither.
    z.faktor->setVisible(basis >= 1 && basis <= 3);
    z.betrag->setVisible(basis > 0);
}

void TFormPreisfindung::showCode(int n) {
    const QString s = QString::number(n);
    const int code = wert(QStringLiteral("Code") + s);
    const Zeile& z = spalten_[size_t(n)];
    zeige(Code[size_t(n)], code);
    // A quantity is asked for by the codes 3 and 4 alone. Code 0 needs no basis either, so that
    // box disappears too.
    z.menge->setVisible(code > 2);
    z.basis->setVisible(code > 0);
    // Codes 2 and 3 take the net texts; 0, 1 and 4 take the gross ones.
    const QStringList& liste = code == 2 || code == 3 ? kSpalteNetto : kSpalteBrutto;
    {
        // The texts are replaced one by one instead of refilling the box, which would lose the
        // selected index.
        const QSignalBlocker still(z.basis);
        for (int i = 0; i < liste.size(); ++i)
            z.basis->setItemText(i, liste[i]);
    }
    // The factor and the amount depend on the code as well as on the basis, so a changed code has
    // to refresh them too.
    showBasis(n);
}

void TFormPreisfindung::showBasis(int n) {
    const QString s = QString::number(n);
    const int code = wert(QStringLiteral("Code") + s);
    const int basis = wert(QStringLiteral("Basis") + s);
    const Zeile& z = spalten_[size_t(n)];
    zeige(z.basis, basis);
    // Code 3 with basis 5 shows the amount without a factor. Code 0 hides both even if a basis
    // from an earlier code is still stored.
    z.faktor->setVisible(code > 0 && basis >= 1 && basis <= 4);
    z.betrag->setVisible(code > 0 && basis > 0);
}

void TFormPreisfindung::DSPreisfindungDataChange(const vx::db::Field* field) {
    // No field means that the record as a whole may have changed, for instance after a move to
    // another row, so everything is shown anew.
    if (!field) {
        showKopfBasis(true);
        showKopfBasis(false);
        for (int n = 1; n <= 5; ++n)
            showCode(n);
        return;
    }
    const QString name = field->fieldName();
    // A change to a single field refreshes just the row it affects.
    if (name == u"BasisNetto" || name == u"BasisBrutto") {
        showKopfBasis(name == u"BasisNetto");
        return;
    }
    // Code is tested before Basis, and showCode already includes showBasis. Other fields, such as
    // the factors, match no name here and change nothing in the display.
    for (int n = 1; n <= 5; ++n) {
        if (name == QStringLiteral("Code") + QString::number(n))
            showCode(n);
        else if (name == QStringLiteral("Basis") + QString::number(n))
            showBasis(n);
    }
}
