/*
 * Shows the current row of TBelegPosSumme and collects what the user decides about it in one of
 * three modes: take-over, quantities or object location. SetMode chooses the visible controls and
 * has to come before SetHint, setObjektOrt and any showing of the storage place controls, because
 * it sets their visibility anew. Showing the dialog clears most results, the buttons check the
 * input and close it, and formClose gathers the location. Several checks ask whether a control is
 * visible, so visibility is part of the state here and not just appearance.
 */
#include "document_editor/forms/TDlgBelegPosCopySV.h"

#include "articles/TDatenModulSorvanta.h"
#include "core/clientsettings/ClientSettings.h"
#include "core/datamodule/TDatenModul.h"
#include "core/settings/Switches.h"
#include "document_editor/PositionsKopieEingaben.h"
#include "document_editor/forms/DialogKnoepfe.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/Catalogue.h"
#include "platform/ui/DataSetKeys.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/WindowHelpers.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QVBoxLayout>

using vx::ui::DialogResult;
using vx::ui::named;

namespace {

constexpr int kBelegPosCopySVHelpCode = 83200;

vx::db::Table* quelle() {
    TDatenModul* dm = DatenModul();
    return dm ? dm->TBelegPosSumme : nullptr;
}

// Reads a field of the current source row and gives an empty QVariant when the table is absent,
// closed or empty or the field is unknown. Callers can convert it without checking: toInt() then
// yields 0 and toString() an empty text.
QVariant quellWert(const char* name) {
    vx::db::Table* t = quelle();
    if (!t || !t->isOpen() || t->isEmpty())
        return {};
    const vx::db::Field* f = t->findField(QString::fromLatin1(name));
    return f ? f->value() : QVariant();
}

// The client's switch that allows location 4, 5 or 6 with an address.
bool mitAdresseErlaubt(int ort) {
    TDatenModul* dm = DatenModul();
    vx::db::Table* m = dm ? dm->TMandanten : nullptr;
    if (!m || !m->isOpen())
        return false;
    // The field name carries the location number: 5 reads "Objekte5Adresse" from the record of the
    // current client.
    return m
        ->lookup(QStringLiteral("ID"), {dm->Mandant.ID},
                 QStringLiteral("Objekte%1Adresse").arg(ort))
        .value(0)
        .toBool();
}

// Returns 0 when nothing was picked or the key is not a number, which ButtonExternClick takes as
// no choice.
int adresseAusListe() {
    const std::optional<QString> key =
        vx::ui::Catalogue::instance().pick(QStringLiteral("AdresseWaehlen"), {nullptr, true, {}});
    return key ? key->toInt() : 0;
}

// An empty name is possible even for a chosen address, for instance while TAdressen is closed.
// That is why adresseFehlt tests AdresseID and not the text on screen.
QString adressName(int id) {
    TDatenModul* dm = DatenModul();
    if (!dm || !dm->TAdressen || !dm->TAdressen->isOpen())
        return {};
    return dm->TAdressen->lookup(QStringLiteral("ID"), {id}, QStringLiteral("Name1"))
        .value(0)
        .toString();
}

}  // namespace

TDlgBelegPosCopySV::TDlgBelegPosCopySV(QWidget* parent)
    : vx::ui::Form(QStringLiteral("TDlgBelegPosCopySV"), parent) {
    setWindowTitle(QStringLiteral(" Beleg-Positition übernehmen ..."));
    setHelpCode(kBelegPosCopySVHelpCode);
    setKeyPreview(true);
    TDatenModul* dm = DatenModul();
    vx::db::DataSource* dsQuelle = dm ? dm->dataSource(dm->TBelegPosSumme) : nullptr;
    vx::db::DataSource* dsZiel = dm ? dm->dataSource(dm->TBelegPositionen) : nullptr;

    auto* column = new QVBoxLayout(this);
    auto* oben = new QHBoxLayout;
    column->addLayout(oben);
    GroupBoxPosition = named(new QGroupBox(QStringLiteral(" Position "), this), "GroupBoxPosition");
    oben->addWidget(GroupBoxPosition, 1);
    auto* grid = new QGridLayout(GroupBoxPosition);
    // Fields are read-only unless the caller lifts it afterwards, which happens for
    // EditFremdArtikelIDa alone. EditPreisNetto also reads from the target table but stays locked.
    const auto edit = [this](const char* name, const char* field, vx::db::DataSource* source) {
        auto* e = named(new vx::ui::DbEdit(GroupBoxPosition), name);
        e->setDataSource(source);
        e->setDataField(QString::fromLatin1(field));
        e->setReadOnly(true);
        return e;
    };
    const auto label = [this](const char* name, const char* text) {
        return named(new QLabel(QString::fromUtf8(text), GroupBoxPosition), name);
    };
    grid->addWidget(label("LabelPos", "Position"), 0, 0);
    EditPos = edit("EditPos", "Pos", dsQuelle);
    grid->addWidget(EditPos, 0, 1);
    grid->addWidget(label("LabelArtikelIDa", "Artikel"), 0, 2);
    EditArtikelIDa = edit("EditArtikelIDa", "ArtikelIDa", dsQuelle);
    grid->addWidget(EditArtikelIDa, 0, 3);
    LabelFremdArtNr = label("LabelFremdArtNr", "Fremd-Art.-Nr.");
    grid->addWidget(LabelFremdArtNr, 1, 2);
    EditFremdArtikelIDa = edit("EditFremdArtikelIDa", "FremdArtikelIDa", dsZiel);
    EditFremdArtikelIDa->setReadOnly(false);
    grid->addWidget(EditFremdArtikelIDa, 1, 3);

    ListBoxText = named(new QListWidget(GroupBoxPosition), "ListBoxText");
    // Merely a column beside the text, so it takes no focus from clicks or the Tab key.
    ListBoxText->setFocusPolicy(Qt::NoFocus);
    ListBoxText->setFixedWidth(40);
    MemoText = named(new QPlainTextEdit(GroupBoxPosition), "MemoText");
    MemoText->setReadOnly(true);
    auto* text = new QHBoxLayout;
    // No gap between the two boxes, since positionsText fills them as two halves of the same
    // lines.
    text->setSpacing(0);
    text->addWidget(ListBoxText);
    text->addWidget(MemoText, 1);
    grid->addLayout(text, 2, 0, 1, 4);

    // One quantity, or the four runs with their pre-calculated and final prices.
    LabelMengeAuflage = label("LabelMengeAuflage", "Menge");
    EditAuflage = edit("EditAuflage", "Menge", dsQuelle);
    LabelEinzelPreis = label("LabelEinzelPreis", "Preis");
    EditPreis = edit("EditPreis", "Preis1", dsQuelle);
    LabelPreiseinheit = label("LabelPreiseinheit", "PE");
    EditPreiseinheit = edit("EditPreiseinheit", "Preiseinheit", dsQuelle);
    LabelPreisNetto = label("LabelPreisNetto", "Netto");
    EditPreisNetto = edit("EditPreisNetto", "PreisNetto", dsZiel);
    auto* einzeln = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{
             LabelMengeAuflage, EditAuflage, LabelEinzelPreis, EditPreis, LabelPreiseinheit,
             EditPreiseinheit, LabelPreisNetto, EditPreisNetto})
        einzeln->addWidget(w);
    grid->addLayout(einzeln, 3, 0, 1, 4);
    auto* laeufe = new QGridLayout;
    LabelAuflage = label("LabelAuflage", "Auflage");
    LabelVorkalk = label("LabelVorkalk", "Vorkalk.");
    LabelPreis = label("LabelPreis", "Preis");
    laeufe->addWidget(LabelAuflage, 0, 0);
    laeufe->addWidget(LabelVorkalk, 1, 0);
    laeufe->addWidget(LabelPreis, 2, 0);
    // Field and object names count from 1, the arrays from 0: i = 0 creates EditAuflage1 on field
    // Auflage1, EditKalkPreisPE1 on KalkPreisPE1 and EditPreis1 on Preis1. Grid column 0 holds the
    // labels, hence i + 1. The temporary byte arrays live until the call to edit has returned.
    for (int i = 0; i < 4; ++i) {
        const QByteArray n = QByteArray::number(i + 1);
        EditAuflagen[size_t(i)] = edit(QByteArray("EditAuflage" + n).constData(),
                                       QByteArray("Auflage" + n).constData(), dsQuelle);
        EditKalkPreise[size_t(i)] = edit(QByteArray("EditKalkPreisPE" + n).constData(),
                                         QByteArray("KalkPreisPE" + n).constData(), dsQuelle);
        EditPreise[size_t(i)] = edit(QByteArray("EditPreis" + n).constData(),
                                     QByteArray("Preis" + n).constData(), dsQuelle);
        laeufe->addWidget(EditAuflagen[size_t(i)], 0, i + 1);
        laeufe->addWidget(EditKalkPreise[size_t(i)], 1, i + 1);
        laeufe->addWidget(EditPreise[size_t(i)], 2, i + 1);
    }
    grid->addLayout(laeufe, 4, 0, 1, 4);

    // The object location, only in mode 3.
    GroupBoxObjektOrt =
        named(new QGroupBox(QStringLiteral(" Objekt-Ort "), this), "GroupBoxObjektOrt");
    auto* orte = new QVBoxLayout(GroupBoxObjektOrt);
    // The empty first entry lets the index equal the location number. These texts are replaced
    // when SetMode(3) runs.
    static const char* const kOrte[] = {"",  "Werkstatt", "Büro",     "Extern", "4",
                                        "5", "6",         "Sonstige", "Fertig"};
    for (int i = 1; i <= 8; ++i) {
        RadioButton[size_t(i)] = new QRadioButton(QString::fromUtf8(kOrte[i]), GroupBoxObjektOrt);
        RadioButton[size_t(i)]->setObjectName(QStringLiteral("RadioButton%1").arg(i));
        orte->addWidget(RadioButton[size_t(i)]);
        connect(RadioButton[size_t(i)], &QRadioButton::toggled, this, [this] { ortGewechselt(); });
        // Locations 3 to 6 get a second button for the variant with address. It has the same
        // parent as the plain ones, so Qt treats all twelve as one exclusive group and checking a
        // variant unchecks the plain location.
        if (i >= 3 && i <= 6) {
            auto* a = new QRadioButton(QString::fromUtf8(kOrte[i]) + QStringLiteral(" mit Adresse"),
                                       GroupBoxObjektOrt);
            a->setObjectName(QStringLiteral("RadioButton%1A").arg(i));
            RadioButtonA[size_t(i)] = a;
            orte->addWidget(a);
            connect(a, &QRadioButton::toggled, this, [this] { ortGewechselt(); });
        }
    }
    // One location is checked from the start, so formClose finds a choice even if the user touches
    // nothing; setObjektOrt can move it.
    RadioButton[2]->setChecked(true);
    auto* extern_ = new QHBoxLayout;
    LabelExtern = named(new QLabel(QStringLiteral("Adresse"), GroupBoxObjektOrt), "LabelExtern");
    EditExtern = named(new QLineEdit(GroupBoxObjektOrt), "EditExtern");
    EditExtern->setReadOnly(true);
    ButtonExtern = named(new QPushButton(QStringLiteral("..."), GroupBoxObjektOrt), "ButtonExtern");
    ButtonExtern->setToolTip(QStringLiteral("Adresse auswählen"));
    // Keeps Enter with ButtonJa; an auto-default button would take it over while it has the focus.
    ButtonExtern->setAutoDefault(false);
    extern_->addWidget(LabelExtern);
    extern_->addWidget(EditExtern, 1);
    extern_->addWidget(ButtonExtern);
    orte->addLayout(extern_);
    CheckBoxMarkieren = named(new QCheckBox(QStringLiteral("Objekt markieren"), GroupBoxObjektOrt),
                              "CheckBoxMarkieren");
    orte->addWidget(CheckBoxMarkieren);
    orte->addStretch();
    oben->addWidget(GroupBoxObjektOrt);
    GroupBoxObjektOrt->hide();
    connect(ButtonExtern, &QPushButton::clicked, this, &TDlgBelegPosCopySV::ButtonExternClick);

    // The order, the quantities and the storage place.
    auto* unten = new QGridLayout;
    column->addLayout(unten);
    LabelAuftrag = named(new QLabel(QStringLiteral("Auftrag"), this), "LabelAuftrag");
    MemoAuftrag = named(new QPlainTextEdit(this), "MemoAuftrag");
    MemoAuftrag->setReadOnly(true);
    MemoAuftrag->setMaximumHeight(60);
    LabelInfo = named(new QLabel(this), "LabelInfo");
    LabelInfo->setWordWrap(true);
    LabelMenge = named(new QLabel(QStringLiteral("Liefermenge"), this), "LabelMenge");
    EditMenge = named(new QLineEdit(this), "EditMenge");
    CheckBoxSorten =
        named(new QCheckBox(QStringLiteral("Sorten übernehmen"), this), "CheckBoxSorten");
    CheckBoxSorten->setChecked(true);
    LabelProduziert = named(new QLabel(QStringLiteral("Produziert"), this), "LabelProduziert");
    EditProduziert = named(new QLineEdit(this), "EditProduziert");
    LabelLagerOrt = named(new QLabel(QStringLiteral("Lagerort"), this), "LabelLagerOrt");
    EditLagerOrt = named(new QLineEdit(this), "EditLagerOrt");
    EditLagerOrt->setReadOnly(true);
    ButtonLagerOrt = named(new QPushButton(QStringLiteral("..."), this), "ButtonLagerOrt");
    ButtonLagerOrt->setToolTip(QStringLiteral("Lagerplatz auswählen [F5]"));
    ButtonLagerOrt->setAutoDefault(false);
    unten->addWidget(LabelAuftrag, 0, 0);
    unten->addWidget(MemoAuftrag, 0, 1, 1, 3);
    unten->addWidget(LabelInfo, 1, 0, 1, 4);
    unten->addWidget(LabelProduziert, 2, 0);
    unten->addWidget(EditProduziert, 2, 1);
    unten->addWidget(LabelMenge, 3, 0);
    unten->addWidget(EditMenge, 3, 1);
    // Shares its cell with EditMenge. SetHint sees to it that at most one of the two is visible.
    unten->addWidget(CheckBoxSorten, 3, 1);
    unten->addWidget(LabelLagerOrt, 4, 0);
    unten->addWidget(EditLagerOrt, 4, 1, 1, 2);
    unten->addWidget(ButtonLagerOrt, 4, 3);
    // false leaves the choice of the place to the user; true is for callers that want the
    // automatic one.
    connect(ButtonLagerOrt, &QPushButton::clicked, this, [this] { SelectLagerplatz(false); });

    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    const auto knopf = [this, knoepfe](const char* name, const char* t) {
        return vx::beleg::knopfInZeile(this, knoepfe, name, t);
    };
    ButtonJa = knopf("ButtonJa", "&Ja");
    ButtonNein = knopf("ButtonNein", "&Nein");
    ButtonAlle = knopf("ButtonAlle", "&Alle");
    ButtonAbbrechen = knopf("ButtonAbbrechen", "Abbrechen");
    ButtonJa->setDefault(true);
    column->addLayout(knoepfe);
    connect(ButtonJa, &QPushButton::clicked, this, &TDlgBelegPosCopySV::ButtonJaClick);
    connect(ButtonNein, &QPushButton::clicked, this, [this] { setModalResult(DialogResult::No); });
    connect(ButtonAlle, &QPushButton::clicked, this, &TDlgBelegPosCopySV::ButtonAlleClick);
    connect(ButtonAbbrechen, &QPushButton::clicked, this,
            [this] { setModalResult(DialogResult::Cancel); });

    // The text follows the source position.
    if (dsQuelle)
        connect(dsQuelle, &vx::db::DataSource::dataChanged, this, [this](vx::db::Field* f) {
            // A signal without a field, or one for ArtikelIDa, renews the text. Changes to other
            // fields, such as Menge, do not split and refill it again.
            if (!f || f->fieldName() == QLatin1String("ArtikelIDa"))
                positionsText();
        });
    // Has to stay at the end, as it touches nearly every control created above.
    SetMode(1);
}

// Sets up the controls for a mode and refreshes them from the source row. Modes 2 and 3 rename
// ButtonJa and hide ButtonNein, and mode 3 also changes the title; a later call with 1 does not
// set these back, so mode 1 needs a dialog that has not been switched.
void TDlgBelegPosCopySV::SetMode(int modus) {
    modus_ = modus;
    const bool zwei = modus == 2, drei = modus == 3;
    if (zwei || drei) {
        ButtonJa->setText(QStringLiteral("OK"));
        ButtonNein->hide();
    }
    ButtonAlle->setVisible(!zwei);
    if (drei) {
        const QStringList namen =
            DatenModul() ? DatenModul()->clientSettings().AktionTexte() : QStringList();
        // Works out caption and visibility of each location button from the client's action texts
        // and the three switches, whose positions 0 to 2 stand for locations 4 to 6. The result is
        // indexed by location number, just like the button arrays.
        const vx::beleg::ObjektOrtKnoepfe k = vx::beleg::objektOrtKnoepfe(
            namen, {mitAdresseErlaubt(4), mitAdresseErlaubt(5), mitAdresseErlaubt(6)});
        for (int i = 1; i <= 8; ++i) {
            RadioButton[size_t(i)]->setText(k.text[size_t(i)]);
            RadioButton[size_t(i)]->setVisible(k.sichtbar[size_t(i)]);
        }
        for (int i = 3; i <= 6; ++i) {
            RadioButtonA[size_t(i)]->setText(k.mitAdresseText[size_t(i)]);
            RadioButtonA[size_t(i)]->setVisible(k.mitAdresseSichtbar[size_t(i)]);
        }
        setWindowTitle(QStringLiteral(" Objekt-Ort zuweisen"));
    }
    GroupBoxObjektOrt->setVisible(drei);
    // The address controls depend on the mode as well as on the checked button, and a change of
    // mode alone sends no toggled signal.
    ortGewechselt();
    for (QWidget* w : std::initializer_list<QWidget*>{LabelAuftrag, MemoAuftrag, LabelInfo,
                                                      LabelMenge, EditMenge})
        w->setVisible(zwei);
    // Hidden in every mode. A caller that needs them shows them after SetMode, and another call to
    // SetMode hides them again.
    for (QWidget* w : std::initializer_list<QWidget*>{LabelLagerOrt, EditLagerOrt, ButtonLagerOrt,
                                                      LabelProduziert, EditProduziert})
        w->hide();
    // Must follow the loop that shows EditMenge in mode 2, because it decides between that field
    // and the sorts box. The start state is the quantity.
    SetHint(1);
    LabelFremdArtNr->setVisible(modus == 1);
    EditFremdArtikelIDa->setVisible(modus == 1);
    quelleZeigen();
}

// Chooses between the single quantity and the table of four runs. Only SetMode calls it, so the
// layout follows the row that is current at that moment, while a later change of row renews just
// the text. The source row therefore has to be in place before SetMode.
void TDlgBelegPosCopySV::quelleZeigen() {
    // The sign is dropped, so -6 is treated like 6. In mode 1 groups 1 and 6 show the four runs;
    // group 2 shows one quantity labelled "Auflage"; without a source row the group is 0 and the
    // label reads "Menge".
    const int gruppe = std::abs(quellWert("BelegGruppeID").toInt());
    LabelMengeAuflage->setText(gruppe == 2 ? QStringLiteral("Auflage") : QStringLiteral("Menge"));
    const bool laeufe = modus_ == 1 && (gruppe == 1 || gruppe == 6);
    for (QWidget* w : std::initializer_list<QWidget*>{LabelAuflage, LabelVorkalk, LabelPreis})
        w->setVisible(laeufe);
    for (size_t i = 0; i < 4; ++i) {
        EditAuflagen[i]->setVisible(laeufe);
        EditKalkPreise[i]->setVisible(laeufe);
        EditPreise[i]->setVisible(laeufe);
    }
    LabelMengeAuflage->setVisible(!laeufe);
    EditAuflage->setVisible(!laeufe);
    // Prices appear only in mode 1 and only beside the single quantity; the table of runs has its
    // own price rows. Modes 2 and 3 keep the bare quantity.
    const bool preise = modus_ == 1 && !laeufe;
    for (QWidget* w :
         std::initializer_list<QWidget*>{LabelEinzelPreis, EditPreis, LabelPreiseinheit,
                                         EditPreiseinheit, LabelPreisNetto, EditPreisNetto})
        w->setVisible(preise);
    positionsText();
}

// Outside mode 2 both inputs stay hidden whatever art says. With art 2 the sorts box replaces
// EditMenge, and ButtonJaClick recognises from the box's visibility which of the two was asked.
void TDlgBelegPosCopySV::SetHint(int art) {
    const bool sorten = art == 2;
    LabelInfo->setText(
        sorten
            ? QStringLiteral(
                  "Diese Position enthält mehrere Sorten. Sollen davon welche übernommen werden?")
            : QStringLiteral(
                  "Lassen Sie die Menge(n) leer, wenn Sie die Position nicht übernehmen wollen."));
    CheckBoxSorten->setVisible(modus_ == 2 && sorten);
    EditMenge->setVisible(modus_ == 2 && !sorten);
}

void TDlgBelegPosCopySV::setObjektOrt(int ort) {
    // Needs the visibility set by SetMode(3). It asks isHidden and not isVisible, because no child
    // counts as visible before the dialog itself is shown. A hidden location or a number outside 1
    // to 8 leaves the earlier choice checked, and the variants with address cannot be preset here.
    if (ort >= 1 && ort <= 8 && !RadioButton[size_t(ort)]->isHidden())
        RadioButton[size_t(ort)]->setChecked(true);
}

void TDlgBelegPosCopySV::positionsText() {
    // Without this switch both boxes are left untouched.
    if (!vx::core::switches().System.BlockText)
        return;
    TDatenModul* dm = DatenModul();
    const QString bezeichnung = quellWert("Bezeichnung").toString();
    const int typ = quellWert("ArtikelTyp").toInt();
    ListBoxText->clear();
    // Article types 3 and 4 have a text that is split into two columns, r for the list on the left
    // and l for the memo. Wrapping must be off for them: a wrapped line would take two rows in the
    // memo and push everything below it out of step with the list.
    if ((typ == 3 || typ == 4) && dm) {
        QStringList r, l;
        vx::articles::TDatenModulSorvanta(*dm).SplitArtikelText(bezeichnung, r, l);
        MemoText->setLineWrapMode(QPlainTextEdit::NoWrap);
        MemoText->setPlainText(l.join(QLatin1Char('\n')));
        for (const QString& e : r) {
            // Drops the first character of the entry, so "abc" appears as "bc". The list passed to
            // the constructor takes ownership of the item.
            auto* item = new QListWidgetItem(e.mid(1), ListBoxText);
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        }
    } else {
        // Other types show the description as running text, wrapped at the width of the box,
        // beside a single empty list row.
        MemoText->setLineWrapMode(QPlainTextEdit::WidgetWidth);
        MemoText->setPlainText(bezeichnung);
        ListBoxText->addItem(QString());
    }
    // Makes a long text start at its first line.
    MemoText->verticalScrollBar()->setValue(0);
}

// Looks up a storage place for the article of the source row and keeps it in Platz. A place set
// before the dialog appears does not last, because formShow resets Platz.
void TDlgBelegPosCopySV::SelectLagerplatz(bool automatisch) {
    vx::db::Table* plaetze = nullptr;
    if (lagerArtikel) {
        plaetze = lagerArtikel();
    } else if (TDatenModul* dm = DatenModul()) {
        // The dialog's own table is created on first use and kept until the dialog is destroyed,
        // so repeated lookups share it. plaetze only borrows the pointer.
        if (!eigenePlaetze_)
            eigenePlaetze_ = vx::beleg::lagerplatzTabelle(*dm);
        plaetze = eigenePlaetze_.get();
    }
    const std::optional<vx::beleg::Lagerplatz> p =
        vx::beleg::LagerplatzWaehlen(plaetze, quellWert("ArtikelIDa").toString(), automatisch,
                                     platzWaehlen ? platzWaehlen : vx::beleg::lagerplatzListe());
    // When nothing is chosen, an earlier place and its text remain.
    if (!p)
        return;
    // Field and text change together, but ButtonJaClick relies on Platz alone.
    Platz = p;
    EditLagerOrt->setText(p->text());
}

// Starts at 3 because the entries of RadioButtonA below that are null.
bool TDlgBelegPosCopySV::mitAdresse() const {
    for (int i = 3; i <= 6; ++i)
        if (RadioButtonA[size_t(i)]->isChecked())
            return true;
    return false;
}

void TDlgBelegPosCopySV::ortGewechselt() {
    // The start location is checked before the address controls exist.
    if (!LabelExtern)
        return;
    const bool an = modus_ == 3 && mitAdresse();
    LabelExtern->setVisible(an);
    EditExtern->setVisible(an);
    ButtonExtern->setVisible(an);
}

// Reports the missing address itself, so callers only have to return. In modes 1 and 2 it is false
// without a message.
bool TDlgBelegPosCopySV::adresseFehlt() const {
    if (modus_ != 3 || !mitAdresse() || AdresseID > 0)
        return false;
    vx::ui::showError(QStringLiteral("Keine Adresse ausgewählt!"));
    return true;
}

void TDlgBelegPosCopySV::ButtonJaClick() {
    if (modus_ == 2) {
        // Three states: no value when the sorts box was not offered, otherwise its check mark.
        // This lets mengenLesen tell "not asked" from "declined".
        const std::optional<bool> sorten = CheckBoxSorten->isVisibleTo(this)
                                               ? std::optional<bool>(CheckBoxSorten->isChecked())
                                               : std::nullopt;
        // A missing place is passed on only while EditLagerOrt is shown, that is, when the caller
        // asked for a place.
        const vx::beleg::MengenPruefung p =
            vx::beleg::mengenLesen(EditProduziert->text(), EditMenge->text(), sorten,
                                   EditLagerOrt->isVisibleTo(this) && !Platz);
        // On an error the dialog stays open and the public result fields keep their values; they
        // are filled only from a complete result.
        if (!p.mengen) {
            vx::ui::showError(p.fehler);
            return;
        }
        Produziert = p.mengen->Produziert;
        Liefer = p.mengen->Liefer;
        ProduziertGegeben = p.mengen->ProduziertGegeben;
        LieferGegeben = p.mengen->LieferGegeben;
    } else if (adresseFehlt()) {
        return;
    }
    setModalResult(DialogResult::Yes);
}

// Reads no quantities, since the button is hidden in mode 2, but in mode 3 a location with address
// needs its address here just as with OK.
void TDlgBelegPosCopySV::ButtonAlleClick() {
    if (adresseFehlt())
        return;
    setModalResult(DialogResult::All);
}

void TDlgBelegPosCopySV::ButtonExternClick() {
    const int id = adresseWaehlen ? adresseWaehlen() : adresseAusListe();
    // Leaving the selection without a choice keeps the address picked before.
    if (id <= 0)
        return;
    AdresseID = id;
    EditExtern->setText(adressName(id));
}

// Clears results and inputs, so a dialog shown again for the next position does not hand over
// values of the last one. AdresseID is not reset here; formClose decides whether it still applies.
void TDlgBelegPosCopySV::formShow() {
    Produziert = Liefer = 0;
    ProduziertGegeben = LieferGegeben = false;
    Platz.reset();
    ObjektOrt = 0;
    Markieren = false;
    EditProduziert->clear();
    EditMenge->clear();
    EditLagerOrt->clear();
    // Puts the focus on the first useful control of the mode. In mode 2 that is the sorts box or
    // the quantity, whichever SetHint left visible.
    if (modus_ == 1)
        EditArtikelIDa->setFocus();
    else if (modus_ == 2)
        (CheckBoxSorten->isVisibleTo(this) ? static_cast<QWidget*>(CheckBoxSorten) : EditMenge)
            ->setFocus();
    else
        RadioButton[1]->setFocus();
}

// Collects the location on closing and not in a button handler, so Yes and All share the same
// code.
void TDlgBelegPosCopySV::formClose() {
    if (modus_ != 3)
        return;
    // The first checked button in the order of the locations; a variant counts as its place.
    ObjektOrt = 0;
    // The loop ends with the first hit. With RadioButton5A checked, i reaches 5 and ObjektOrt
    // becomes 5, the same as for the plain button; only AdresseID tells the two apart.
    for (int i = 1; i <= 8 && ObjektOrt == 0; ++i)
        if (RadioButton[size_t(i)]->isChecked() ||
            (i >= 3 && i <= 6 && RadioButtonA[size_t(i)]->isChecked()))
            ObjektOrt = i;
    Markieren = CheckBoxMarkieren->isChecked();
    // Drops an address that was picked before the user moved to a location without one.
    if (!mitAdresse())
        AdresseID = 0;
}

bool TDlgBelegPosCopySV::formKeyDown(QKeyEvent& event) {
    // Names the three modifiers one by one, so arrow keys from the numeric keypad, which carry a
    // modifier of their own, still work.
    if (event.modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))
        return false;
    // Up and Down move between the two quantities as they stand on screen, produced above
    // delivered. The target must be visible, since EditProduziert appears only when the caller
    // shows it; otherwise the key goes on unhandled.
    if (event.key() == Qt::Key_Up && focusWidget() == EditMenge &&
        EditProduziert->isVisibleTo(this)) {
        EditProduziert->setFocus();
        return true;
    }
    if (event.key() == Qt::Key_Down && focusWidget() == EditProduziert &&
        EditMenge->isVisibleTo(this)) {
        EditMenge->setFocus();
        return true;
    }
    // The lookup key works only while the place controls are shown, and click() takes the same
    // path as the mouse.
    if (event.key() == vx::ui::KeyLookup && ButtonLagerOrt->isVisibleTo(this)) {
        ButtonLagerOrt->click();
        return true;
    }
    return false;
}

// Escape ends with Cancel here, whereas TDlgBelegPosCopy answers it with No.
void TDlgBelegPosCopySV::reject() {
    setModalResult(DialogResult::Cancel);
}
