// The screen-printing panel of a position: its text as lines with print classes and block
// names beside them, what of the position prints, and the prices of its four runs.
#include "articles/TDatenModulSorvanta.h"
#include "articles/forms/BlockTextMemo.h"
#include "core/datamodule/TDatenModul.h"
#include "core/settings/Switches.h"
#include "document_editor/AuflagePreise.h"
#include "document_editor/PositionsText.h"
#include "document_editor/forms/EreignisBeobachter.h"
#include "document_editor/forms/TDlgBlockText.h"
#include "document_editor/forms/TFormBeleg.h"
#include "documents/DocumentModule.h"
#include "documents/FeldZugriff.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/FieldLink.h"
#include "platform/ui/TDlgSelect.h"
#include "platform/ui/WindowService.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QRadioButton>
#include <QScrollBar>
#include <QTextBlock>
#include <QToolButton>
#include <QVBoxLayout>
#include <array>

using vx::documents::bearbeitet;

namespace {

// The position in this array is the bit of the class mask: entry n belongs to bit n, to CheckBox n
// + 1 and to the class number n + 1 shown in the list. Reordering the names would put captions on
// the wrong bits.
const char* const kKlassen[7] = {
    "Angebot",      "Auftragsbestätigung",     "Tasche", "Lieferschein", "Rechnung / Gutschrift",
    "Preisanfrage", "Bestellung / Stornierung"};
// The index of a caption is the value RadioButtonDruckClick writes into the field Druck, 0 to 2,
// so the order is part of the stored data.
const char* const kDruck[3] = {"normal", "nur Auflage und Preis", "nur Text"};

// The text a row of the list shows: the block name, or the classes of a section without one.
QString anzeige(const QString& eintrag) {
    // An empty entry marks a line that starts no section, so its row stays blank.
    if (eintrag.isEmpty())
        return {};
    // The first character of an entry holds the classes, and the block name follows it.
    if (eintrag.size() > 1)
        return eintrag.mid(1);
    QStringList klassen;
    // An entry of one character has classes but no name. Bit n is shown as the number n + 1, so a
    // mask of 5 (bits 0 and 2) gives "1,3".
    const int k = vx::beleg::PositionsText::klassenVon(eintrag);
    for (int n = 0; n < 7; ++n) {
        if ((k >> n) & 1)
            klassen << QString::number(n + 1);
    }
    return klassen.join(QLatin1Char(','));
}

}  // namespace

// Holds the widgets and the state of the text panel. The lines live in the memo and the section
// entries in text.eintraege, one entry for each line, empty where no section starts. Every change
// of the line count has to be applied to both, or names and classes slip to other lines. The
// widgets are created under the form's own; the pointers here only refer to them.
struct TFormBeleg::PositionsTextTeile {
    PositionsTextTeile(TFormBeleg& form, TDatenModul& dm)
        : f(form), codec(dm), auflagen(form.kontext_.TBelegPositionen) {}

    TFormBeleg& f;
    vx::articles::TDatenModulSorvanta codec;
    vx::beleg::PositionsText text;
    vx::beleg::AuflagePreise auflagen;

    QGroupBox* GroupBoxD4 = nullptr;
    BlockTextMemo* MemoText = nullptr;
    QListWidget* ListBoxText = nullptr;
    QToolButton *ButtonDruck = nullptr, *ButtonBlockText = nullptr;
    QGroupBox* GroupBoxDruck = nullptr;
    std::array<QCheckBox*, 7> CheckBox{};
    std::array<QRadioButton*, 3> RadioButtonDruck{};
    std::array<vx::ui::DbEdit*, 4> EditAuflage{}, EditPreis{};

    // Line of the caret when ZeileFinden last ran. MemoTextChange needs it as the position before
    // an edit.
    int zeile = 0;
    // Line count the entries were last matched to. A different blockCount() means that lines were
    // added or removed and the entries have not followed yet.
    int zeilen = 1;
    // Line on which the section of the caret starts; -1 means that none is on display. While it is
    // -1, ZeileFinden does not take over the boxes for a section being left.
    int abschnitt = -1;
    int abschnitte = 0;
    // Set when lines or classes differ from the record; Store writes only then and clears it.
    bool modified = false;
    // True while the code itself writes into the memo, so that the text and caret handlers do not
    // take it for typing.
    bool busy = false;

    vx::db::Table& pos() { return f.kontext_.TBelegPositionen; }
    bool blockText() const { return vx::core::switches().System.BlockText; }
    // Only the article types 3 and 4 have their text handled as lines. A closed table or one
    // without a current record counts as no text article, so callers need no check of their own
    // before Load or Store.
    bool textArtikel() {
        vx::db::Table& t = pos();
        if (!t.isOpen() || t.eof())
            return false;
        const int typ = t.fieldByName(QStringLiteral("ArtikelTyp")).asInteger();
        return typ == 3 || typ == 4;
    }
    bool editierbar() const {
        return f.positionen_->autoEdit() && f.kontext_.schalter.BelegEditierbar;
    }
    // The group currently chosen in the module has priority if it is above 0; otherwise the group
    // of the document record decides, and 0 is used when there is no record. KlasseUmschalten
    // expects that the resulting class can be below 1.
    int druckKlasse() {
        vx::db::Table& b = f.kontext_.TBelege;
        const int aktuell = f.kontext_.module().zustand().BelegGruppeAktuell;
        const int gruppe = aktuell > 0 ? aktuell
                           : b.isOpen() && !b.eof()
                               ? b.fieldByName(QStringLiteral("GruppeID")).asInteger()
                               : 0;
        return vx::articles::TDatenModulSorvanta::TextDruckKlasse(gruppe);
    }
    // An empty memo gives one empty string and not an empty list, which matches blockCount(),
    // where an empty document also has one line.
    QStringList memoZeilen() const { return MemoText->toPlainText().split(QLatin1Char('\n')); }

    void build();
    void connectHandlers();
    void setzeMemo(const QStringList& zeilen, int caret);
    void ListBoxTextZeigen();
    void Load();
    void Store();
    void ZeileFinden();
    void KlassenAnzeigen();
    void KlassenSpeichern();
    void NaechsteZeile();
    void PositionBearbeiten();
    void DruckGruppeZeigen(bool zeigen);
    void MemoTextChange();
    bool MemoTextKeyDown(QKeyEvent& e);
    void MemoTextEnter();
    void MemoTextExit();
    void KlasseUmschalten();
    void ButtonDruckClick();
    void ButtonBlockTextClick();
    void BlockTextBearbeiten(int wahl);
    void RadioButtonDruckClick(int druck);
    void EditAuflageEnter(int n);
    void EditAuflageExit(int n);
};

// build has to come first, since connectHandlers attaches to the widgets it creates. The callback
// holds a plain pointer and does not keep the object alive, so positionsText_ must stay set as
// long as the callback can be called.
void TFormBeleg::connectPositionsText() {
    positionsText_ = std::make_shared<PositionsTextTeile>(*this, kontext_.dm());
    positionsText_->build();
    positionsText_->connectHandlers();
    // A position whose block text was typed in counts as changed, also when nothing else was.
    speichern_.memoTextGeaendert = [t = positionsText_.get()] {
        return t->blockText() && t->modified;
    };
}

void TFormBeleg::LoadPositionTextLines() {
    positionsText_->Load();
}

void TFormBeleg::StorePositionTextLines() {
    positionsText_->Store();
}

const QStringList& TFormBeleg::PositionTextEintraege() const {
    return positionsText_->text.eintraege;
}

vx::beleg::AuflagePreise& TFormBeleg::auflagePreise() {
    return positionsText_->auflagen;
}

// The layout of GroupBoxPosition must already be a grid with its columns in place, because the new
// box goes into the next free row and spans the columns present at that moment. The box starts
// hidden.
void TFormBeleg::PositionsTextTeile::build() {
    auto* grid = qobject_cast<QGridLayout*>(f.GroupBoxPosition->layout());
    GroupBoxD4 =
        f.add(new QGroupBox(QStringLiteral(" Position "), f.GroupBoxPosition), "GroupBoxD4");
    GroupBoxD4->setVisible(false);
    grid->addWidget(GroupBoxD4, grid->rowCount(), 0, 1, grid->columnCount());
    auto* d4 = new QGridLayout(GroupBoxD4);

    const auto label = [this](const char* name, const char* text) {
        auto* l = f.add(new QLabel(QString::fromUtf8(text), GroupBoxD4), name);
        f.labels_.insert(QString::fromLatin1(name), l);
        return l;
    };
    d4->addWidget(label("LabelAuflage", "Auflage"), 0, 0);
    d4->addWidget(label("LabelPreis", "Preis"), 1, 0);
    // Object names and field names are built from the same number: n = 0 gives EditAuflage1 on the
    // field Auflage1 and EditPreis1 on Preis1. The handlers later rely on these numbers running
    // from 1 to 4.
    for (int n = 0; n < 4; ++n) {
        const QByteArray nr = QByteArray::number(n + 1);
        const auto edit = [this, &nr](const char* stamm) {
            const QByteArray name = "Edit" + QByteArray(stamm) + nr;
            auto* e = f.add(new vx::ui::DbEdit(GroupBoxD4), name.constData());
            e->setDataSource(f.positionen_);
            e->setDataField(QString::fromLatin1(stamm) + QString::fromLatin1(nr));
            e->setAlignment(Qt::AlignRight);
            return e;
        };
        EditAuflage[n] = edit("Auflage");
        EditPreis[n] = edit("Preis");
        d4->addWidget(EditAuflage[n], 0, n + 1);
        d4->addWidget(EditPreis[n], 1, n + 1);
    }
    d4->addWidget(label("LabelDruck", "Druck"), 2, 0);
    auto* radios = new QHBoxLayout;
    auto* gruppe = new QButtonGroup(GroupBoxD4);
    for (int n = 0; n < 3; ++n) {
        const QByteArray name = "RadioButtonDruck" + QByteArray::number(n + 1);
        RadioButtonDruck[n] =
            f.add(new QRadioButton(QString::fromUtf8(kDruck[n]), GroupBoxD4), name.constData());
        gruppe->addButton(RadioButtonDruck[n], n);
        radios->addWidget(RadioButtonDruck[n]);
    }
    radios->addStretch(1);
    d4->addLayout(radios, 2, 1, 1, 4);

    auto* knoepfe = new QVBoxLayout;
    ButtonDruck = f.add(new QToolButton(GroupBoxD4), "ButtonDruck");
    ButtonDruck->setText(QStringLiteral("Druck auf ->"));
    ButtonDruck->setToolTip(QStringLiteral("Druck für Belegtypen einstellen [Strg-F3]"));
    ButtonDruck->setCheckable(true);
    ButtonDruck->setEnabled(false);
    ButtonBlockText = f.add(new QToolButton(GroupBoxD4), "ButtonBlockText");
    ButtonBlockText->setText(QStringLiteral("Block"));
    ButtonBlockText->setToolTip(QStringLiteral("Blocktext-Zeilen bearbeiten [F10]"));
    ButtonBlockText->setEnabled(false);
    ButtonBlockText->setVisible(false);
    // The buttons must not take the focus. If a click took it from the memo, MemoTextExit would
    // run first and could disable the buttons and hide the group before the click was handled.
    for (QToolButton* b : {ButtonDruck, ButtonBlockText}) {
        b->setFocusPolicy(Qt::NoFocus);
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        knoepfe->addWidget(b);
    }
    knoepfe->addStretch(1);

    auto* text = new QHBoxLayout;
    text->setSpacing(1);
    text->addLayout(knoepfe);
    ListBoxText = f.add(new QListWidget(GroupBoxD4), "ListBoxText");
    ListBoxText->setFocusPolicy(Qt::NoFocus);
    ListBoxText->setFixedWidth(110);
    ListBoxText->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ListBoxText->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Scrolling by item makes the scroll bar count rows, as the memo's counts lines. The value of
    // one can therefore be passed straight to the other to keep both side by side.
    ListBoxText->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    ListBoxText->setSelectionMode(QAbstractItemView::NoSelection);
    ListBoxText->setSpacing(0);
    ListBoxText->setUniformItemSizes(true);
    MemoText = f.add(new BlockTextMemo(GroupBoxD4), "MemoText");
    // Without the document margin, and with the same font in the list, the first row starts level
    // with the first line, and the rows take the height of the lines.
    MemoText->document()->setDocumentMargin(0);
    ListBoxText->setFont(MemoText->font());
    MemoText->setMinimumHeight(MemoText->fontMetrics().lineSpacing() * 6);
    text->addWidget(ListBoxText);
    text->addWidget(MemoText, 1);
    GroupBoxDruck =
        f.add(new QGroupBox(QStringLiteral(" Drucken auf ... "), GroupBoxD4), "GroupBoxDruck");
    auto* boxes = new QVBoxLayout(GroupBoxDruck);
    for (int n = 0; n < 7; ++n) {
        const QByteArray name = "CheckBox" + QByteArray::number(n + 1);
        CheckBox[n] =
            f.add(new QCheckBox(QString::fromUtf8(kKlassen[n]), GroupBoxDruck), name.constData());
        // As with the buttons, a click on a box leaves the focus in the memo, so the group of
        // boxes stays open while classes are set.
        CheckBox[n]->setFocusPolicy(Qt::NoFocus);
        boxes->addWidget(CheckBox[n]);
    }
    GroupBoxDruck->setVisible(false);
    text->addWidget(GroupBoxDruck);
    d4->addLayout(text, 3, 0, 1, 6);
    d4->setColumnStretch(5, 1);
}

void TFormBeleg::PositionsTextTeile::connectHandlers() {
    // Wraps a handler in the guard and keeps its own copy of it. The wrapper takes no arguments,
    // so it also fits signals such as clicked(bool).
    const auto guarded = [](auto fn) { return [fn] { vx::ui::guarded(fn); }; };
    QObject::connect(MemoText, &QPlainTextEdit::textChanged, &f,
                     guarded([this] { MemoTextChange(); }));
    // A caret move alone; a change of the line count is followed by its own handler.
    QObject::connect(MemoText, &QPlainTextEdit::cursorPositionChanged, &f, [this] {
        // Example: Ctrl+Enter raises the count from 3 to 4 while zeilen is still 3. Running
        // ZeileFinden now would look up sections in entries that have not been shifted, so this
        // call is left out and MemoTextChange does the work.
        if (!busy && MemoText->blockCount() == zeilen)
            vx::ui::guarded([this] { ZeileFinden(); });
    });
    QObject::connect(MemoText->verticalScrollBar(), &QScrollBar::valueChanged,
                     ListBoxText->verticalScrollBar(), &QScrollBar::setValue);
    QObject::connect(ButtonDruck, &QToolButton::clicked, &f,
                     guarded([this] { ButtonDruckClick(); }));
    QObject::connect(ButtonBlockText, &QToolButton::clicked, &f,
                     guarded([this] { ButtonBlockTextClick(); }));
    for (int n = 0; n < 3; ++n)
        QObject::connect(RadioButtonDruck[n], &QRadioButton::clicked, &f,
                         guarded([this, n] { RadioButtonDruckClick(n); }));
    QObject::connect(f.positionen_, &vx::db::DataSource::stateChanged, &f,
                     [this] { MemoText->setReadOnly(!editierbar()); });
    // As a bound control does: a move that finds no field changed drops the edit, so the lines
    // and classes changed here go into the record before the table decides.
    QObject::connect(f.positionen_, &vx::db::DataSource::updateData, &f, [this] { Store(); });
    // stateChanged reports later changes only, so the starting state has to be set here.
    MemoText->setReadOnly(!editierbar());

    // One filter serves the memo, the four run edits and three further edits; the object that sent
    // the event decides which branch applies.
    auto* filter = new EreignisBeobachter(&f, [this](QObject* o, QEvent* e) {
        const QEvent::Type typ = e->type();
        if (o == MemoText) {
            if (typ == QEvent::KeyPress) {
                bool used = false;
                vx::ui::guarded([&] { used = MemoTextKeyDown(*static_cast<QKeyEvent*>(e)); });
                // True ends the key here and the memo never sees it; false lets the memo insert or
                // move as usual.
                return used;
            }
            if (typ == QEvent::FocusIn)
                vx::ui::guarded([this] { MemoTextEnter(); });
            else if (typ == QEvent::FocusOut)
                vx::ui::guarded([this] { MemoTextExit(); });
            return false;
        }
        for (int n = 0; n < 4; ++n) {
            if (o != EditAuflage[n])
                continue;
            if (typ == QEvent::FocusIn)
                vx::ui::guarded([this, n] { EditAuflageEnter(n + 1); });
            else if (typ == QEvent::FocusOut)
                vx::ui::guarded([this, n] { EditAuflageExit(n + 1); });
            return false;
        }
        // What gets this far are the edits EditEinzelPreis, EditAuflage and EditProduziert.
        // Entering one of them marks a price entry, which stays set until the save hook below
        // clears it.
        if (typ == QEvent::FocusIn)
            auflagen.PreisEingabe = true;
        return false;
    });
    MemoText->installEventFilter(filter);
    for (vx::ui::DbEdit* e : EditAuflage)
        e->installEventFilter(filter);
    for (const char* name : {"EditEinzelPreis", "EditAuflage", "EditProduziert"}) {
        // Controls the form does not have are passed over.
        if (QWidget* w = f.control(QString::fromLatin1(name)))
            w->installEventFilter(filter);
    }

    f.keys_.setAction(QStringLiteral("ButtonDruck"), [this] {
        if (ButtonDruck->isEnabled())
            ButtonDruck->click();
    });
    f.blockText.lesen = [this]() -> std::optional<vx::beleg::BlockTextStand> {
        // isHidden() is true only if the memo itself was hidden, not if a parent is merely not
        // shown yet, so the text can be read before the form appears.
        if (!blockText() || MemoText->isHidden())
            return std::nullopt;
        return vx::beleg::BlockTextStand{memoZeilen(), text.eintraege, zeile};
    };
    // The entries are set before the memo, because setzeMemo fits them to the new line count.
    // Since the handlers are silent during that, the change is marked and the sections are looked
    // up by hand afterwards.
    f.blockText.schreiben = [this](const vx::beleg::BlockTextStand& stand) {
        text.eintraege = stand.eintraege;
        setzeMemo(stand.zeilen, stand.zeile);
        modified = true;
        ZeileFinden();
    };

    vx::documents::PositionHooks& hooks = f.kontext_.module().positionRegeln().hooks();
    // The hooks are stored in the module and may be called after the form is gone. The QPointer is
    // null by then and the hooks do nothing.
    QPointer<TFormBeleg> form(&f);
    hooks.positionTextZeilenLaden = [form] {
        if (form)
            form->LoadPositionTextLines();
    };
    hooks.positionTextZeilenSpeichern = [form] {
        if (!form)
            return;
        form->StorePositionTextLines();
        // Cleared only after the text has been stored; from here on the price entry of this
        // position counts as finished.
        form->auflagePreise().PreisEingabe = false;
    };
}

void TFormBeleg::PositionsTextTeile::setzeMemo(const QStringList& zeilenListe, int caret) {
    busy = true;
    MemoText->setPlainText(zeilenListe.join(QLatin1Char('\n')));
    QTextCursor c(
        MemoText->document()->findBlockByNumber(std::clamp(caret, 0, MemoText->blockCount() - 1)));
    MemoText->setTextCursor(c);
    busy = false;
    zeilen = MemoText->blockCount();
    text.zeilenAngleichen(zeilen);
}

// Rebuilds the list with one row for each memo line. Bold marks the section starts that print in
// the class of the current document; lines without an entry are never bold.
void TFormBeleg::PositionsTextTeile::ListBoxTextZeigen() {
    const int klasse = druckKlasse();
    const int hoehe = MemoText->fontMetrics().lineSpacing();
    ListBoxText->clear();
    for (int i = 0; i < MemoText->blockCount(); ++i) {
        const QString e = text.eintraege.value(i);
        auto* item = new QListWidgetItem(anzeige(e), ListBoxText);
        item->setSizeHint(QSize(ListBoxText->width(), hoehe));
        QFont font = ListBoxText->font();
        font.setBold(!e.isEmpty() && text.druckt(i, klasse));
        item->setFont(font);
    }
    // Clearing the list loses its scroll position, so it is taken from the memo again.
    ListBoxText->verticalScrollBar()->setValue(MemoText->verticalScrollBar()->value());
}

// Fills the panel from the current position. An article without text lines leaves an empty memo,
// so nothing of the previous position remains in it.
void TFormBeleg::PositionsTextTeile::Load() {
    if (!blockText())
        return;
    QStringList zeilenListe;
    text.eintraege.clear();
    if (textArtikel()) {
        codec.SplitArtikelText(pos().fieldByName(QStringLiteral("Bezeichnung")).asString(),
                               text.eintraege, zeilenListe);
        // A section start after the last line keeps a line of its own.
        while (zeilenListe.size() < text.eintraege.size())
            zeilenListe << QString();
    }
    setzeMemo(zeilenListe, 0);
    modified = false;
    // The boxes still show the previous position. With -1, ZeileFinden does not save them into the
    // text just loaded.
    abschnitt = -1;
    abschnitte = 0;
    ZeileFinden();
}

// Writes lines and entries back into the record. It is reached from updateData as well as from the
// save hook; a second call finds modified cleared and does nothing, unless open boxes bring a new
// change.
void TFormBeleg::PositionsTextTeile::Store() {
    if (!blockText() || !textArtikel())
        return;
    // The boxes shown may hold changes not taken yet; taking them marks the text changed.
    if (ButtonDruck->isChecked())
        KlassenSpeichern();
    if (!modified)
        return;
    vx::db::Table& t = pos();
    t.fieldByName(QStringLiteral("Bezeichnung"))
        .setValue(codec.JoinArtikelText(text.eintraege, memoZeilen()));
    // FirstTextLine is read after JoinArtikelText, so that it reflects what that call leaves in
    // the codec.
    t.fieldByName(QStringLiteral("Beschriftung")).setValue(codec.FirstTextLine);
    modified = false;
}

// Brings section, boxes and list in line with the caret. It runs after caret moves, edits, loading
// and block changes, and it expects the entries to match the memo lines already.
void TFormBeleg::PositionsTextTeile::ZeileFinden() {
    const int neu = MemoText->textCursor().blockNumber();
    const int kopf = text.abschnitt(neu);
    const int n = text.abschnitteBis(neu);
    // The boxes shown belong to the section being left.
    if (kopf != abschnitt && abschnitt >= 0 && ButtonDruck->isChecked())
        KlassenSpeichern();
    // The start line alone is not enough, as the number of sections up to the caret can change
    // while the start line has the same index. Either difference reloads the boxes.
    const bool zeigen = n != abschnitte || kopf != abschnitt;
    // Updated only after KlassenSpeichern, which writes to the section still held in abschnitt.
    // Setting it earlier would give the new section the classes of the old one.
    abschnitt = kopf;
    abschnitte = n;
    zeile = neu;
    zeilen = MemoText->blockCount();
    if (zeigen)
        KlassenAnzeigen();
    ListBoxTextZeigen();
}

void TFormBeleg::PositionsTextTeile::KlassenAnzeigen() {
    const int k = text.klassen(std::max(abschnitt, 0));
    for (int n = 0; n < 7; ++n)
        CheckBox[n]->setChecked((k >> n) & 1);
}

// The reverse of KlassenAnzeigen: each checked box sets its bit, so boxes 1 and 4 give 1 + 8 = 9.
// The text is marked changed only if setzeKlassen returns true, so merely leaving a section does
// not force a write.
void TFormBeleg::PositionsTextTeile::KlassenSpeichern() {
    int k = 0;
    for (int n = 0; n < 7; ++n) {
        if (CheckBox[n]->isChecked())
            k |= 1 << n;
    }
    if (text.setzeKlassen(std::max(abschnitt, 0), k)) {
        modified = true;
        ListBoxTextZeigen();
    }
}

// Moves to the next line and selects it up to its end, so typing replaces the line. On the last
// line there is nothing to move to, and the caret goes to the end of the text.
void TFormBeleg::PositionsTextTeile::NaechsteZeile() {
    QTextCursor c = MemoText->textCursor();
    if (c.blockNumber() + 1 >= MemoText->blockCount()) {
        c.movePosition(QTextCursor::End);
    } else {
        c.movePosition(QTextCursor::NextBlock);
        c.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    }
    MemoText->setTextCursor(c);
}

// Starts editing only from Browse. A record already being edited or inserted is left as it is, and
// without edit rights nothing happens, so callers can use this before any change.
void TFormBeleg::PositionsTextTeile::PositionBearbeiten() {
    vx::db::Table& t = pos();
    if (editierbar() && t.isOpen() && t.state() == vx::db::State::Browse)
        t.edit();
}

// A request to hide is overruled while ButtonDruck is checked, so the boxes stay open when the
// memo loses the focus.
void TFormBeleg::PositionsTextTeile::DruckGruppeZeigen(bool zeigen) {
    const bool offen = zeigen || ButtonDruck->isChecked();
    GroupBoxDruck->setVisible(offen);
    ButtonBlockText->setVisible(offen);
}

void TFormBeleg::PositionsTextTeile::MemoTextChange() {
    if (busy || !codec.TextCodecReady)
        return;
    modified = true;
    // Line count and caret line from before the edit are kept here, because ZeileFinden overwrites
    // both at the end.
    const int vorher = zeilen;
    const int alteZeile = zeile;
    const int nachher = MemoText->blockCount();
    const int neueZeile = MemoText->textCursor().blockNumber();
    // Backspace joins a line to the one above and moves the caret up, while Delete pulls the next
    // line up and leaves the caret where it is. The two need different handling of the entries.
    const bool backspace = MemoText->lastKey() == Qt::Key_Backspace;
    if (text.zeilenGeaendert(vorher, nachher, alteZeile, neueZeile, backspace) ==
        vx::beleg::PositionsText::Folge::Zurueck) {
        // A section start joined to the line above comes back at once.
        busy = true;
        // Puts the line break back with busy set, so that this insertion does not start the
        // handler again.
        MemoText->insertPlainText(QStringLiteral("\n"));
        // After the insertion the caret stands at the start of the lower line. That is where
        // Backspace was pressed, but Delete was pressed at the end of the upper line, one
        // character back.
        if (!backspace)
            MemoText->moveCursor(QTextCursor::PreviousCharacter);
        busy = false;
    }
    zeilen = vorher;
    ZeileFinden();
}

bool TFormBeleg::PositionsTextTeile::MemoTextKeyDown(QKeyEvent& e) {
    // Other modifiers are dropped, above all the keypad one; otherwise Enter, plus and minus on
    // the number pad would not match the comparisons below.
    const Qt::KeyboardModifiers mod =
        e.modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    const int key = e.key();
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    // The record goes into edit mode before the key changes anything, so the change meets a record
    // that can take it.
    if (vx::ui::isEditingKey(e) || enter || key == Qt::Key_F3)
        PositionBearbeiten();
    if (enter && mod == Qt::NoModifier) {
        NaechsteZeile();
        return true;
    }
    if (enter && mod == Qt::ControlModifier) {
        // Read-only stops the user's typing but not insertions made by code, so it has to be asked
        // for here and in the next branch.
        if (!MemoText->isReadOnly())
            MemoText->insertLineBreak();
        return true;
    }
    if (mod == Qt::ControlModifier && (key == Qt::Key_Plus || key == Qt::Key_Minus)) {
        if (!MemoText->isReadOnly())
            MemoText->insertPlainText(key == Qt::Key_Plus ? QStringLiteral("{+}")
                                                          : QStringLiteral("{-}"));
        return true;
    }
    if (key == Qt::Key_F3 && mod == Qt::NoModifier) {
        KlasseUmschalten();
        return true;
    }
    if (key == Qt::Key_F10 && mod == Qt::NoModifier) {
        if (ButtonBlockText->isEnabled())
            ButtonBlockTextClick();
        return true;
    }
    // Shift+Insert, a usual key for pasting, is taken here, so the memo does not paste on it.
    if (key == Qt::Key_Insert && mod == Qt::ShiftModifier)
        return true;
    return false;
}

void TFormBeleg::PositionsTextTeile::KlasseUmschalten() {
    const int klasse = druckKlasse();
    if (klasse < 1 || !editierbar())
        return;
    // Flips one bit and leaves the others: with class 3 the bit is 4, so a mask of 5 becomes 1 and
    // the next press makes it 5 again.
    const int k = text.klassen(std::max(abschnitt, 0)) ^ (1 << (klasse - 1));
    text.setzeKlassen(std::max(abschnitt, 0), k);
    modified = true;
    // The boxes must follow at once. With ButtonDruck checked, a later KlassenSpeichern would
    // otherwise write their old state over the switched class.
    KlassenAnzeigen();
    ListBoxTextZeigen();
}

void TFormBeleg::PositionsTextTeile::MemoTextEnter() {
    ButtonDruck->setEnabled(editierbar());
    ButtonBlockText->setEnabled(editierbar());
    DruckGruppeZeigen(true);
    ZeileFinden();
}

void TFormBeleg::PositionsTextTeile::MemoTextExit() {
    DruckGruppeZeigen(false);
    // While ButtonDruck is checked both buttons stay enabled, so that it can still be released
    // after the focus has gone elsewhere.
    if (!ButtonDruck->isChecked()) {
        ButtonDruck->setEnabled(false);
        ButtonBlockText->setEnabled(false);
    }
}

void TFormBeleg::PositionsTextTeile::ButtonDruckClick() {
    PositionBearbeiten();
    // The button has already changed its state when this runs. Pressing it marks the text changed
    // in advance, since the boxes are read later, by Store or on leaving the section; releasing it
    // reads them now.
    if (ButtonDruck->isChecked())
        modified = true;
    else
        KlassenSpeichern();
    DruckGruppeZeigen(MemoText->hasFocus());
    for (QCheckBox* box : CheckBox) {
        QFont font = box->font();
        // Bold captions show that the boxes are being taken over, which happens only while the
        // button is down and at its release.
        font.setBold(ButtonDruck->isChecked());
        box->setFont(font);
    }
}

void TFormBeleg::PositionsTextTeile::ButtonBlockTextClick() {
    PositionBearbeiten();
    // The order of the choices is the value BlockTextBearbeiten receives: 0 inserts, 1 changes, 2
    // deletes.
    const std::optional<int> wahl = vx::ui::selectChoiceIndex(
        {QStringLiteral("Blocktext-Bezeichnung ..."),
         {QStringLiteral("&Einfügen"), QStringLiteral("&Ändern"), QStringLiteral("&Löschen")},
         {}},
        &f);
    if (!wahl)
        return;
    busy = true;
    vx::ui::guarded([this, &wahl] { BlockTextBearbeiten(*wahl); });
    // setzeMemo clears the flag itself, but a cancelled dialog or a declined question returns
    // before that, so it is cleared here too.
    busy = false;
    // Lines may have moved, so the old section number no longer fits. With -1, ZeileFinden does
    // not save the boxes to a wrong line.
    abschnitt = -1;
    ZeileFinden();
}

void TFormBeleg::PositionsTextTeile::BlockTextBearbeiten(int wahl) {
    QStringList zeilenListe = memoZeilen();
    // Lines and entries are inserted and removed by the same index below, so both lists must have
    // the same length first. The lines are a copy that setzeMemo puts back, while the entries are
    // changed directly, and only after the user has confirmed.
    text.zeilenAngleichen(int(zeilenListe.size()));
    const int kopf = std::max(abschnitt, 0);
    const int ende = text.abschnittEnde(kopf, int(zeilenListe.size()));
    const QString name = text.name(kopf);
    int caret = kopf;
    if (wahl == 2) {
        if (!vx::ui::askYesNo(QStringLiteral("Eintrag \"") + name +
                              QStringLiteral("\" entfernen?")))
            return;
        for (int i = ende; i >= kopf; --i) {
            zeilenListe.removeAt(i);
            text.eintraege.removeAt(i);
        }
        caret = std::max(kopf - 1, 0);
    } else {
        TDlgBlockText dlg(&f);
        dlg.SetMode(wahl == 0);
        dlg.SetBlockName(name);
        // Only a change starts from the present name and classes in the input fields; an insertion
        // leaves them to the dialog.
        if (wahl == 1) {
            dlg.EditBezeichnung->setText(name);
            dlg.SetDruckMaske(text.klassen(kopf));
        }
        if (vx::ui::runModal(dlg) != vx::ui::DialogResult::Ok)
            return;
        const QString neu = vx::beleg::PositionsText::eintrag(
            dlg.DruckMaske, dlg.EditBezeichnung->text().trimmed());
        if (wahl == 1) {
            text.eintraege[kopf] = neu;
        } else {
            caret = dlg.RadioButtonHinter->isChecked() ? ende + 1 : kopf;
            zeilenListe.insert(caret, QString());
            text.eintraege.insert(caret, neu);
        }
    }
    setzeMemo(zeilenListe, caret);
    modified = true;
}

void TFormBeleg::PositionsTextTeile::RadioButtonDruckClick(int druck) {
    vx::db::Table& t = pos();
    if (!editierbar() || !t.isOpen() || t.eof())
        return;
    vx::db::Field& feld = t.fieldByName(QStringLiteral("Druck"));
    // A null field is written even if its integer value would equal the choice, so that a chosen 0
    // is stored as a value. Clicking the option already stored does not put the record into edit
    // mode.
    if (!feld.isNull() && feld.asInteger() == druck)
        return;
    PositionBearbeiten();
    feld.setValue(druck);
}

// Hands the run as it stands before typing to auflagen; EditAuflageExit later passes on the new
// one. n counts from 1 like the field names, and a closed table gives 0.
void TFormBeleg::PositionsTextTeile::EditAuflageEnter(int n) {
    vx::db::Table& t = pos();
    auflagen.EditAuflageEnter(
        t.isOpen() ? t.fieldByName(QStringLiteral("Auflage") + QString::number(n)).asFloat() : 0);
    auflagen.PreisEingabe = true;
    f.kontext_.auswahl.MemoBezeichnungZuletzt = false;
}

void TFormBeleg::PositionsTextTeile::EditAuflageExit(int n) {
    vx::ui::DbEdit* edit = EditAuflage[n - 1];
    // The typed run goes into the field first.
    if (!edit->link()->updateRecord())
        return;
    vx::db::Table& t = pos();
    // The run is read from the field and not from the edit's text, so it is the value the field
    // accepted.
    auflagen.EditAuflageExit(
        n, t.fieldByName(QStringLiteral("Auflage") + QString::number(n)).asFloat(),
        f.kontext_.dm().Mandant.NachKommaPreis);
}
