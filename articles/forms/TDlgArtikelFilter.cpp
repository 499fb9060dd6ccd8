/*
 * Asks for values to filter articles by, with up to five rows whose fields come from the settings.
 * The constructor builds each row with a text box, a yes/no box and a lookup, and measures the
 * full height once. PrepareQuickFilter then decides per slot which of the three is shown and
 * stores that in kinds_, which values() later uses to read the matching control. fields() and
 * values() run in parallel, one entry per slot, so PrepareQuickFilter has to run before the dialog
 * is shown and before either list is read.
 */
#include "articles/forms/TDlgArtikelFilter.h"

#include "articles/ArticleFilterBuilder.h"
#include "articles/forms/ArticleLookupList.h"
#include "core/settings/TDatenModulIni.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/DataSetKeys.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int kArtikelFilterHelpCode = 92300;
// Rows are fixed to this height so that rowDistance() can calculate how much the dialog shrinks
// without measuring widgets.
constexpr int kRowHeight = 28;

}  // namespace

TDlgArtikelFilter::TDlgArtikelFilter(QWidget* parent)
    : vx::ui::Form(QStringLiteral("TDlgArtikelFilter"), parent) {
    setWindowTitle(QLatin1Char(' ') + QApplication::applicationName());
    setHelpCode(kArtikelFilterHelpCode);
    setKeyPreview(true);
    auto* layout = new QVBoxLayout(this);
    auto* headline = new QLabel(QStringLiteral("Artikel-Schnellfilter"), this);
    headline->setObjectName(QStringLiteral("LabelHeadline"));
    QFont bold = headline->font();
    bold.setBold(true);
    headline->setFont(bold);
    layout->addWidget(headline);
    for (int i = 0; i < kSlots; ++i) {
        const QString n = QString::number(i + 1);
        rows[i] = new QWidget(this);
        rows[i]->setFixedHeight(kRowHeight);
        auto* row = new QHBoxLayout(rows[i]);
        row->setContentsMargins(0, 0, 0, 0);
        LabelFilter[i] = new QLabel(rows[i]);
        LabelFilter[i]->setObjectName(QStringLiteral("LabelFilter") + n);
        LabelFilter[i]->setMinimumWidth(120);
        EditFilter[i] = new QLineEdit(rows[i]);
        EditFilter[i]->setObjectName(QStringLiteral("EditFilter") + n);
        ComboBoxBoolean[i] = new QComboBox(rows[i]);
        ComboBoxBoolean[i]->setObjectName(QStringLiteral("ComboBoxBoolean") + n);
        ComboBoxBoolean[i]->addItems(
            {QStringLiteral("Ja"), QStringLiteral("Nein"), QStringLiteral("Undefiniert")});
        // Starts on "Undefiniert", which values() turns into an empty text, so an untouched yes/no
        // row sets no value.
        ComboBoxBoolean[i]->setCurrentIndex(2);
        ComboBoxFilter[i] = new QComboBox(rows[i]);
        ComboBoxFilter[i]->setObjectName(QStringLiteral("ComboBoxFilter") + n);
        ComboBoxFilter[i]->installEventFilter(this);
        ButtonDel[i] = new QToolButton(rows[i]);
        ButtonDel[i]->setObjectName(QStringLiteral("ButtonDel") + n);
        ButtonDel[i]->setText(QStringLiteral("X"));
        ButtonDel[i]->setToolTip(QStringLiteral("Auswahl löschen"));
        connect(ButtonDel[i], &QToolButton::clicked, this,
                [this, i] { ComboBoxFilter[i]->setCurrentIndex(-1); });
        row->addWidget(LabelFilter[i]);
        row->addWidget(EditFilter[i], 1);
        row->addWidget(ComboBoxBoolean[i], 1);
        row->addWidget(ComboBoxFilter[i], 1);
        row->addWidget(ButtonDel[i]);
        layout->addWidget(rows[i]);
        kinds_[i] = Unused;
        rows[i]->setVisible(false);
    }
    auto* buttons = new QHBoxLayout();
    buttons->addStretch();
    ButtonFilter = new QPushButton(QStringLiteral("&Filtern"), this);
    ButtonFilter->setObjectName(QStringLiteral("ButtonFilter"));
    ButtonFilter->setDefault(true);
    ButtonAbbrechen = new QPushButton(QStringLiteral("Abbrechen"), this);
    ButtonAbbrechen->setObjectName(QStringLiteral("ButtonAbbrechen"));
    buttons->addWidget(ButtonFilter);
    buttons->addWidget(ButtonAbbrechen);
    layout->addLayout(buttons);
    connect(ButtonFilter, &QPushButton::clicked, this,
            [this] { setModalResult(vx::ui::DialogResult::Ok); });
    connect(ButtonAbbrechen, &QPushButton::clicked, this,
            [this] { setModalResult(vx::ui::DialogResult::Cancel); });
    // A layout leaves hidden widgets out of its size hint, so the rows are shown just for this
    // measurement. Without it fullHeight_ would lack the five rows and the subtraction in
    // PrepareQuickFilter would cut the dialog too short.
    for (QWidget* r : rows)
        r->setVisible(true);
    fullHeight_ = layout->sizeHint().height();
    for (QWidget* r : rows)
        r->setVisible(false);
}

TDlgArtikelFilter::~TDlgArtikelFilter() = default;

int TDlgArtikelFilter::rowDistance() const {
    return kRowHeight + layout()->spacing();
}

// May be called again on the same dialog: kinds and field names are rebuilt from scratch, while
// the text and yes/no boxes are not reset and keep what was entered last time.
void TDlgArtikelFilter::PrepareQuickFilter(const vx::db::Table& artikel,
                                           const std::array<QString, 6>& names) {
    fields_.clear();
    for (int i = 0; i < kSlots; ++i) {
        kinds_[i] = Unused;
        QString proper;
        // The settings count from 1, the slots from 0: slot 0 reads names[1], slot 4 reads
        // names[5], and names[0] is not used.
        if (const QString& name = names[i + 1]; !name.isEmpty()) {
            if (const std::optional<QString> f = vx::articles::quickFilterField(artikel, name)) {
                proper = *f;
                const vx::db::Field* field = artikel.findField(proper);
                LabelFilter[i]->setText(field->displayLabel());
                // Without loaded settings both flags count as set.
                const TDatenModulIni* ini = DatenModulIni();
                const int lookup = vx::articles::LookupKind(proper, !ini || ini->Artikel.Kennung2L,
                                                            !ini || ini->Artikel.Kennung3L);
                // A lookup whose list is not there is a text box.
                if (lookup > 0 &&
                    vx::articles::fillArticleLookup(*ComboBoxFilter[i], lookup, eingabelisten_))
                    kinds_[i] = Lookup;
                else
                    kinds_[i] = field->dataType() == vx::db::FieldType::Boolean ? JaNein : Text;
            }
        }
        // Appended even when empty, so that the list has one entry per slot and its positions
        // match those of values().
        fields_ << proper;
        rows[i]->setVisible(kinds_[i] != Unused);
        EditFilter[i]->setVisible(kinds_[i] == Text);
        ComboBoxBoolean[i]->setVisible(kinds_[i] == JaNein);
        ComboBoxFilter[i]->setVisible(kinds_[i] == Lookup);
        ButtonDel[i]->setVisible(kinds_[i] == Lookup);
    }
    // The dialog loses one row for each unused slot at its end, the first slot always kept.
    int unused = 0;
    // Counting stops at the first used slot from the end. With slots Text, Unused, JaNein, Unused,
    // Unused the count is 2; the gap at index 1 is hidden but not counted. At a spacing of 6 the
    // dialog then loses 2 * (28 + 6) = 68 pixels.
    for (int i = kSlots - 1; i >= 1 && kinds_[i] == Unused; --i)
        ++unused;
    setFixedHeight(fullHeight_ - unused * rowDistance());
}

QStringList TDlgArtikelFilter::values() const {
    QStringList v;
    for (int i = 0; i < kSlots; ++i) {
        switch (kinds_[i]) {
            case JaNein: {
                const int c = ComboBoxBoolean[i]->currentIndex();
                // Item 0 "Ja" gives "1", item 1 "Nein" gives "0"; item 2 and a box without a
                // selection give an empty text.
                v << (c == 0 ? QStringLiteral("1") : c == 1 ? QStringLiteral("0") : QString());
                break;
            }
            case Unused:
                v << QString();
                break;
            case Lookup:
                // A cleared lookup has index -1 and yields an empty text. Otherwise the row's key
                // is returned, not the text shown in the box.
                v << (ComboBoxFilter[i]->currentIndex() >= 0
                          ? ComboBoxFilter[i]->currentData().toString()
                          : QString());
                break;
            default:
                v << EditFilter[i]->text();
        }
    }
    return v;
}

bool TDlgArtikelFilter::eventFilter(QObject* watched, QEvent* event) {
    // Del in a lookup clears it.
    if (event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete)
        for (QComboBox* box : ComboBoxFilter)
            if (watched == box) {
                // Consumed here, since the combo box itself would not clear its selection on this
                // key.
                box->setCurrentIndex(-1);
                return true;
            }
    return vx::ui::Form::eventFilter(watched, event);
}

bool TDlgArtikelFilter::formKeyDown(QKeyEvent& event) {
    // Goes through the button's click, so the key ends the dialog in the same way as the mouse.
    // With a modifier held the key is left to others.
    if (event.key() == vx::ui::KeyPost && event.modifiers() == Qt::NoModifier &&
        ButtonFilter->isEnabled()) {
        ButtonFilter->click();
        return true;
    }
    return false;
}
