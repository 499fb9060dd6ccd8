/*
 * Lets the user tick which differing fields or text blocks to take over. An entry is one string
 * with parts separated by tabs; the first part is not displayed and the next three fill the
 * columns. spaltenSetzen works out the column starts from the list's width, and both the header
 * labels and the delegate use them, so they have to be recomputed whenever the width or the mode
 * changes. Every change of a tick leads to freigeben, which allows the take-over only while
 * something is ticked.
 */
#include "document_editor/forms/TDlgBelegAdresseCheck.h"

#include "document_editor/forms/DialogKnoepfe.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QVBoxLayout>
#include <cmath>

namespace {

constexpr int kBelegAdresseCheckHelpCode = 82300;
// Height of a list row; the header strip is 4 higher.
constexpr int kZeilenHoehe = 15;
constexpr int kRand = 23;

// Draws the three parts of an entry into their columns; the check mark stays the list's.
class SpaltenDelegate : public QStyledItemDelegate {
public:
    // The dialog is held by reference and asked for its column starts at each painting, so new
    // starts need only a repaint.
    SpaltenDelegate(const TDlgBelegAdresseCheck& dlg, QObject* parent)
        : QStyledItemDelegate(parent), dlg_(dlg) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyleOptionViewItem o(option);
        initStyleOption(&o, index);
        // The text is set aside and cleared so that the style draws just the background, selection
        // and check box; otherwise the raw string would appear beneath the columns.
        const QString text = o.text;
        o.text.clear();
        QStyle* style = o.widget ? o.widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &o, painter, o.widget);
        const QRect feld = style->subElementRect(QStyle::SE_ItemViewItemText, &o, o.widget);
        const QStringList teile = TDlgBelegAdresseCheck::Spalten(text);
        const std::array<int, 3>& start = dlg_.spaltenStart();
        painter->save();
        painter->setPen(o.palette.color(
            (o.state & QStyle::State_Selected) ? QPalette::HighlightedText : QPalette::Text));
        for (int i = 0; i < teile.size() && i < 3; ++i) {
            // With starts 0, 112 and 307 the second column runs from 114 to 307, counted from the
            // left of the text area; the third one ends at the right edge of that area.
            const int links = feld.left() + start[size_t(i)] + 2;
            const int rechts = i < 2 ? feld.left() + start[size_t(i) + 1] : feld.right();
            painter->drawText(QRect(links, feld.top(), rechts - links, feld.height()),
                              Qt::AlignVCenter | Qt::AlignLeft, teile[i]);
        }
        painter->restore();
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize s = QStyledItemDelegate::sizeHint(option, index);
        s.setHeight(kZeilenHoehe);
        return s;
    }

private:
    const TDlgBelegAdresseCheck& dlg_;
};

}  // namespace

TDlgBelegAdresseCheck::TDlgBelegAdresseCheck(QWidget* parent)
    : vx::ui::Form(QStringLiteral("TDlgBelegAdresseCheck"), parent) {
    setWindowTitle(QStringLiteral(" ") + QApplication::applicationDisplayName());
    setHelpCode(kBelegAdresseCheckHelpCode);
    auto* column = new QVBoxLayout(this);
    const auto label = [this, column](const char* name) {
        auto* l = new QLabel(this);
        l->setObjectName(QString::fromLatin1(name));
        column->addWidget(l);
        return l;
    };
    PanelHeadline = label("PanelHeadline");
    LabelText = label("LabelText");
    QFont fett = LabelText->font();
    fett.setBold(true);
    PanelHeadline->setFont(fett);
    LabelText->setFont(fett);
    LabelText->setWordWrap(true);

    // The headers stand where their columns start.
    auto* kopf = new QWidget(this);
    kopf->setObjectName(QStringLiteral("PanelSpalten"));
    kopf->setFixedHeight(kZeilenHoehe + 4);
    LabelFeld = new QLabel(QStringLiteral("      Feld"), kopf);
    LabelFeld->setObjectName(QStringLiteral("LabelFeld"));
    LabelLinks = new QLabel(kopf);
    LabelLinks->setObjectName(QStringLiteral("LabelLinks"));
    LabelRechts = new QLabel(kopf);
    LabelRechts->setObjectName(QStringLiteral("LabelRechts"));
    column->addWidget(kopf);

    CheckListBox = new QListWidget(this);
    CheckListBox->setObjectName(QStringLiteral("CheckListBox"));
    CheckListBox->setItemDelegate(new SpaltenDelegate(*this, CheckListBox));
    CheckListBox->setUniformItemSizes(true);
    column->addWidget(CheckListBox, 1);

    auto* knoepfe = new QHBoxLayout;
    const auto knopf = [this, knoepfe](const char* name, const char* text) {
        return vx::beleg::knopfInZeile(this, knoepfe, name, text);
    };
    ButtonAlle = knopf("ButtonAlle", "Alle");
    ButtonKeine = knopf("ButtonKeine", "Keines");
    knoepfe->addStretch(1);
    ButtonUebernehmen = knopf("ButtonUebernehmen", "&Übernehmen");
    ButtonAbbrechen = knopf("ButtonAbbrechen", "Abbrechen");
    ButtonUebernehmen->setDefault(true);
    // Nothing is ticked yet; freigeben enables the button with the first tick.
    ButtonUebernehmen->setEnabled(false);
    column->addLayout(knoepfe);

    connect(ButtonAlle, &QPushButton::clicked, this, [this] { alle(true); });
    connect(ButtonKeine, &QPushButton::clicked, this, [this] { alle(false); });
    connect(ButtonUebernehmen, &QPushButton::clicked, this,
            [this] { setModalResult(vx::ui::DialogResult::Ok); });
    connect(ButtonAbbrechen, &QPushButton::clicked, this, &TDlgBelegAdresseCheck::reject);
    connect(CheckListBox, &QListWidget::itemChanged, this, [this] { freigeben(); });
    resize(560, 320);
    spaltenSetzen();
}

// Sets the texts for the mode; `vertrag` appears only in modes 2 to 9. A mode outside 1 to 10
// keeps the texts and the previous mode.
void TDlgBelegAdresseCheck::SetMode(int modus, const QString& vertrag) {
    const QString auswahl = QStringLiteral(
        "Wählen Sie aus, welche Felder der Adresse Sie "
        "übernehmen möchten.");
    if (modus == 1) {
        PanelHeadline->setText(QStringLiteral("Datenabweichung nach Belegübernahme"));
        LabelText->setText(QStringLiteral("Folgende Felder der Adresse stimmen nicht mit denen "
                                          "des Beleges überein!\n") +
                           auswahl);
        LabelRechts->setText(QStringLiteral("Beleg"));
    } else if (modus >= 2 && modus <= 9) {
        PanelHeadline->setText(QStringLiteral("Vertragsdatenabweichung nach Adressänderung"));
        LabelText->setText(
            QStringLiteral("Folgende Felder stimmen nicht mit denen des Vertrages ") + vertrag +
            QStringLiteral(" überein!\n") + auswahl);
        LabelRechts->setText(QStringLiteral("Vertrag"));
    } else if (modus == 10) {
        PanelHeadline->setText(QStringLiteral("Textbaustein-Konflikt"));
        LabelText->setText(
            QStringLiteral("Folgende Mitarbeiter-Textbausteine kollidieren mit "
                           "denen des Beleges!\nWählen Sie aus, welche "
                           "Textbausteine des Mitarbeiters Sie übernehmen "
                           "möchten."));
        LabelLinks->setText(QStringLiteral("Mitarbeiter"));
        ButtonKeine->setText(QStringLiteral("Keine"));
    }
    // Mode 10 words these two differently, so the other modes set them back in case the dialog is
    // used again.
    if (modus >= 1 && modus <= 9) {
        LabelLinks->setText(QStringLiteral("Adresse"));
        ButtonKeine->setText(QStringLiteral("Keines"));
    }
    if (modus >= 1 && modus <= 10)
        modus_ = modus;
    // Has to follow the change of modus_, which selects the proportions, and the new label texts,
    // whose sizes are adjusted there.
    spaltenSetzen();
}

void TDlgBelegAdresseCheck::spaltenSetzen() {
    spaltenBreite_ = CheckListBox->width() - kRand;
    const double b = spaltenBreite_;
    // For a width of 500 after the margin, mode 10 starts its columns at 0, 51 and 272, the other
    // modes at 0, 112 and 307. Mode 10 thus has a much narrower first column.
    if (modus_ == 10)
        start_ = {0, int(std::lround(b / 9.8)), int(std::lround(b / 1.84))};
    else
        start_ = {0, int(std::lround(b / 4.45)), int(std::lround(b / 1.63))};
    const int x = CheckListBox->geometry().left() + kRand / 2;
    LabelFeld->move(x, 0);
    // The extra 24 shifts these two headers to the right of the bare column start.
    LabelLinks->move(x + start_[1] + 24, 0);
    LabelRechts->move(x + start_[2] + 24, 0);
    for (QLabel* l : {LabelFeld, LabelLinks, LabelRechts})
        l->adjustSize();
    // The list does not notice that start_ has changed, so its rows are repainted explicitly.
    CheckListBox->viewport()->update();
}

void TDlgBelegAdresseCheck::resizeEvent(QResizeEvent* event) {
    vx::ui::Form::resizeEvent(event);
    spaltenSetzen();
}

// The text needs a leading part before its first tab, which Spalten drops. Entries start unticked,
// so nothing is taken over without a choice.
void TDlgBelegAdresseCheck::addEntry(const QString& text) {
    auto* item = new QListWidgetItem(text, CheckListBox);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Unchecked);
}

int TDlgBelegAdresseCheck::count() const {
    return CheckListBox->count();
}

bool TDlgBelegAdresseCheck::isChecked(int index) const {
    // An index outside the list gives no item and counts as not ticked.
    const QListWidgetItem* item = CheckListBox->item(index);
    return item && item->checkState() == Qt::Checked;
}

void TDlgBelegAdresseCheck::setChecked(int index, bool an) {
    if (QListWidgetItem* item = CheckListBox->item(index))
        item->setCheckState(an ? Qt::Checked : Qt::Unchecked);
}

void TDlgBelegAdresseCheck::alle(bool an) {
    for (int i = 0; i < count(); ++i)
        setChecked(i, an);
    // Ticks that do not change send no signal, so the button is brought up to date here in any
    // case.
    freigeben();
}

void TDlgBelegAdresseCheck::freigeben() {
    bool eins = false;
    for (int i = 0; i < count() && !eins; ++i)
        eins = isChecked(i);
    ButtonUebernehmen->setEnabled(eins);
}

void TDlgBelegAdresseCheck::formShow() {
    // The constructor computed the columns before the layout had given the list its final width.
    spaltenSetzen();
    freigeben();
}

void TDlgBelegAdresseCheck::reject() {
    done(int(vx::ui::DialogResult::Abort));
}

// Cuts the first part off `text` and returns it: "Ort\tBonn" returns "Ort" and leaves "Bonn".
// Without a tab the whole text is returned and `text` becomes empty, which ends the loop in
// Spalten. A character with code 1 inside a part is displayed as " - ".
QString TDlgBelegAdresseCheck::NaechsteSpalte(QString& text) {
    const qsizetype tab = text.indexOf(u'\t');
    QString teil = tab < 0 ? text : text.left(tab);
    text = tab < 0 ? QString() : text.mid(tab + 1);
    teil.replace(QChar(1), QStringLiteral(" - "));
    return teil;
}

// Works on its own copy, so the entry's text stays whole. "7\tOrt\tBonn\tKiel" gives Ort, Bonn and
// Kiel. An empty part in the middle keeps its place, but one at the end is dropped, so there can
// be fewer than three parts; a text without a tab gives none.
QStringList TDlgBelegAdresseCheck::Spalten(QString text) {
    NaechsteSpalte(text);
    QStringList teile;
    for (int i = 0; i < 3 && !text.isEmpty(); ++i)
        teile << NaechsteSpalte(text);
    return teile;
}
