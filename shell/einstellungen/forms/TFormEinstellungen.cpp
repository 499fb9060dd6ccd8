/*
 * Builds and runs the window in which one client record is edited, spread over nine pages of
 * data-bound controls. The constructor creates the pages once, fits them to the edition switches
 * and sizes the window. formShow then loads what is not bound directly, and formClose keeps the
 * size and closes the form lists. Bound controls work on the client record itself, while okClick
 * copies the export format and the follow-up choice into it before checking and posting. The four
 * next numbers stay outside the record: setNaechsteNummern puts them in and geaenderteNummern
 * hands them back. byField_ finds controls by field name, so buildPages must run before anything
 * that looks one up.
 */
#include "shell/einstellungen/forms/TFormEinstellungen.h"

#include "core/clientsettings/ClientSettings.h"
#include "core/datamodule/TDatenModul.h"
#include "core/settings/Switches.h"
#include "platform/db/DataSource.h"
#include "platform/db/Table.h"
#include "platform/os/UserRegistry.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/AskWithButtons.h"
#include "platform/ui/DbCheckBox.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DbLookupComboBox.h"
#include "platform/ui/DbMemo.h"
#include "platform/ui/DbRadioGroup.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/EditColours.h"
#include "platform/ui/FieldLayout.h"
#include "platform/ui/FieldLink.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/RecordSave.h"
#include "platform/ui/WindowHelpers.h"
#include "platform/ui/WindowService.h"
#include "shell/einstellungen/Nummernkreise.h"
#include "shell/einstellungen/forms/TDlgBelegNummern.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QSettings>
#include <QStyle>
#include <QTabBar>
#include <QVBoxLayout>

using vx::db::State;
using vx::ui::DialogResult;

namespace {

// The window's size as the user left it, in the user registry.
constexpr QLatin1String kBreiteKey("FormEinstellungenW");
constexpr QLatin1String kHoeheKey("FormEinstellungenH");

// The position in this list is the number stored in the client's "Farbe" field, so the order must
// not change and new names belong at the end. It holds 17 names, one more than the colour table in
// farbe(), because "Standard" at 0 has no colour of its own.
const QStringList& farbNamen() {
    static const QStringList namen = {
        QStringLiteral("Standard"),   QStringLiteral("Schwarz"), QStringLiteral("Braun"),
        QStringLiteral("Dunkelgrün"), QStringLiteral("Olive"),   QStringLiteral("Dunkelblau"),
        QStringLiteral("Violett"),    QStringLiteral("Petrol"),  QStringLiteral("Dunkelgrau"),
        QStringLiteral("Hellgrau"),   QStringLiteral("Rot"),     QStringLiteral("Hellgrün"),
        QStringLiteral("Gelb"),       QStringLiteral("Blau"),    QStringLiteral("Pink"),
        QStringLiteral("Türkis"),     QStringLiteral("Weiß")};
    return namen;
}

// The panel colour of a colour index; invalid for "Standard".
QColor farbe(int index) {
    // The table starts at index 1, so each colour sits one place before its name. Index 10, "Rot",
    // reads rgb[9], which is 0xFF0000. The range test guards the array access: 0, 17 or a negative
    // number gives an invalid QColor, which updateColour takes as leaving the panel in the
    // window's own colour.
    static const std::array<QRgb, 16> rgb = {
        0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0x808080,
        0xC0C0C0, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};
    return index >= 1 && index <= 16 ? QColor(rgb[size_t(index - 1)]) : QColor();
}

// The order is shared by nummernEdits_, start_ and gelesen_ and by the arrays that
// setNaechsteNummern and geaenderteNummern exchange with the caller: 0 user, 1 address, 2 debtor
// account, 3 creditor account. Moving an entry here means moving it in all of them.
constexpr std::array<const char*, 4> kNummernNamen = {"EditNummerBenutzer", "EditNummerAdresse",
                                                      "EditNummerDebitor", "EditNummerKreditor"};

}  // namespace

// The window's field layout with its pickers: a lookup or key edit with a picker gets the
// picker's button "Button" + picker as its caption, and F5 in it runs the picker.
class TFormEinstellungen::Builder : public vx::ui::FieldLayout {
public:
    // FieldLayout receives a pointer to byField_, so the controls made through it can later be
    // found by field name. pages_ and ds_ must be set before a Builder is created, which is why
    // the constructor makes the page control before it calls buildPages.
    Builder(TFormEinstellungen& f) : FieldLayout(f.ds_, &f.byField_), f_(f) { setPages(f.pages_); }

    // Makes a lookup bound to a client field and returns it, so a caller can still replace its
    // list source. With a null list the source, key field and list fields stay unset. The picker
    // name decides the caption: empty gives a plain label, otherwise a button that is also
    // registered for F5.
    vx::ui::DbLookupComboBox* lookup(const QString& caption, const QString& field,
                                     vx::db::Table* list, const QString& key,
                                     const QString& listFields, const QString& picker = {}) {
        auto* c = boundLookup(box(), field);
        if (list) {
            c->setListSource(f_.dm_.dataSource(list));
            c->setKeyField(key);
            c->setListFields(listFields);
        }
        // The window watches every lookup made here, also those without a picker, because
        // eventFilter handles the Delete key for all of them and F5 only for those found in
        // f5Targets_.
        c->installEventFilter(&f_);
        if (picker.isEmpty())
            captionRow(caption, c, field);
        else
            addRow(pickerButton(caption, picker, c), c);
        return c;
    }
    // A lookup over a list the data module does not hold: the key edit and its picker.
    vx::ui::DbEdit* pickEdit(const QString& caption, const QString& field, const QString& picker) {
        auto* e = boundEdit(box(), field);
        e->installEventFilter(&f_);
        addRow(pickerButton(caption, picker, e), e);
        return e;
    }

private:
    // Links three things through the picker name: the control in which F5 is pressed, the button,
    // and the list to choose from. The button is not connected here. buildPages does that at its
    // end, once both maps are filled and the bound field can be read from the target control.
    QPushButton* pickerButton(const QString& caption, const QString& picker, QWidget* target) {
        f_.f5Targets_.insert(target, picker);
        auto* b = new QPushButton(caption, box());
        b->setObjectName(QStringLiteral("Button") + picker);
        // Inside a dialog, Qt makes push buttons auto-default, so Enter in an edit could press one
        // of them. Turning this off here and on the other buttons of the window keeps Enter from
        // opening a picker or closing the window.
        b->setAutoDefault(false);
        f_.pickers_.insert(picker, b);
        return b;
    }

    TFormEinstellungen& f_;
};

// The data module and the number dialog are held by reference and must outlive this window. The
// order of the body matters: header and page control first, then the pages, then the edition
// changes, then the size, and the signal connections last, so that filling the combo boxes during
// the build triggers none of the handlers.
TFormEinstellungen::TFormEinstellungen(TDatenModul& dm, TDlgBelegNummern& nummernDialog,
                                       EinstellungenAuswahl auswahl, QWidget* parent)
    : vx::ui::Form(QStringLiteral("TFormEinstellungen"), parent),
      dm_(dm),
      nummernDialog_(nummernDialog),
      auswahl_(std::move(auswahl)),
      ds_(dm.dataSource(dm.TMandanten)) {
    setWindowTitle(QStringLiteral("Einstellungen"));
    setHelpCode(2200);

    // Header: the client, its colour, OK and cancel.
    auto* header = new QHBoxLayout;
    header->addWidget(new QLabel(QStringLiteral("Mandant"), this));
    auto* bezeichnung = new vx::ui::DbEdit(this);
    bezeichnung->setObjectName(QStringLiteral("EditBezeichnung"));
    bezeichnung->setDataSource(ds_);
    bezeichnung->setDataField(QStringLiteral("Bezeichnung"));
    bezeichnung->setReadOnly(true);
    header->addWidget(bezeichnung);
    farbPanel_ = new QWidget(this);
    farbPanel_->setObjectName(QStringLiteral("PanelFarbe"));
    farbPanel_->setAutoFillBackground(true);
    auto* farbLayout = new QHBoxLayout(farbPanel_);
    farbLayout->addWidget(new QLabel(QStringLiteral("Farbe"), farbPanel_));
    farbe_ = new QComboBox(farbPanel_);
    farbe_->setObjectName(QStringLiteral("ComboBoxFarbe"));
    farbe_->addItems(farbNamen());
    farbLayout->addWidget(farbe_);
    header->addWidget(farbPanel_);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("ButtonOK"));
    ok->setAutoDefault(false);
    vx::ui::connectGuarded(ok, &QPushButton::clicked, this, &TFormEinstellungen::okClick);
    auto* cancel = new QPushButton(QStringLiteral("Abbrechen"), this);
    cancel->setObjectName(QStringLiteral("ButtonAbbrechen"));
    cancel->setAutoDefault(false);
    vx::ui::connectGuarded(cancel, &QPushButton::clicked, this,
                           &TFormEinstellungen::abbrechenClick);
    header->addWidget(ok);
    header->addWidget(cancel);

    pages_ = new vx::ui::PageControl(this);
    pages_->setObjectName(QStringLiteral("PageControl"));
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(header);
    layout->addWidget(pages_);

    // The pages must exist before adaptToEdition, which looks up their controls by name, and both
    // must come before the size is measured, because hidden controls no longer count in a layout's
    // size hint.
    buildPages();
    adaptToEdition();
    // Opens as large as its biggest page and the whole tab row need, as far as the screen allows.
    QSize page;
    // Each page lies in its own scroll area, and expandedTo keeps the larger width and the larger
    // height separately. A page hint of 600 x 500 and another of 400 x 700 therefore give 600 x
    // 700, enough for either without scrolling.
    for (const QScrollArea* scroll : pages_->findChildren<QScrollArea*>())
        if (scroll->widget())
            page = page.expandedTo(scroll->widget()->sizeHint());
    // The frame is counted on both sides plus a fixed reserve: a style with a frame width of 1
    // gives 2 * 1 + 24 = 26. If the widest page needs 700 and the tab row 820, the window asks for
    // 820 + 26 = 846, so no tab is cut off.
    const int frame = 2 * pages_->style()->pixelMetric(QStyle::PM_DefaultFrameWidth) + 24;
    const QSize need(qMax(page.width(), pages_->tabBar()->sizeHint().width()) + frame,
                     page.height() + pages_->tabBar()->sizeHint().height() +
                         header->sizeHint().height() + frame + 2 * layout->spacing());
    vx::ui::resizeWithinScreen(this, need);
    // Then as large as the user left it last time, as far as the screen allows.
    const std::unique_ptr<QSettings> registry = vx::os::userRegistry();
    // A missing entry reads as 0, and QSize::isEmpty is true as soon as one side is 0 or less. On
    // the first start, or with only one of the two values present, the size computed from the
    // pages therefore stays in force.
    const QSize stored(registry->value(kBreiteKey, 0).toInt(),
                       registry->value(kHoeheKey, 0).toInt());
    if (!stored.isEmpty())
        vx::ui::resizeWithinScreen(this, stored);

    // QComboBox::activated fires only when the user chooses an entry, not on setCurrentIndex.
    // formShow can therefore show the stored colour without writing it back. Outside an edit the
    // choice is ignored, because a field may only be set while the record is being edited.
    vx::ui::connectGuarded(farbe_, &QComboBox::activated, this, [this](int index) {
        if (!editing())
            return;
        mandanten().fieldByName(QStringLiteral("Farbe")).setAsInteger(index);
        updateColour();
    });
    // currentIndexChanged also fires when formShow sets the index, so the fibuKontenAktiv callback
    // hears of a changed format then as well. It gets true for any format but "inaktiv" at index
    // 0. The index itself goes into the record in okClick.
    vx::ui::connectGuarded(exportFormat_, &QComboBox::currentIndexChanged, this, [this](int index) {
        showExportFormat(index);
        if (auswahl_.fibuKontenAktiv)
            auswahl_.fibuKontenAktiv(index > 0);
    });
    // Both number-range grids look at the same table, so showRanges has to narrow it again on each
    // page change. Without this the second grid would show the rows of the first one's kind.
    vx::ui::connectGuarded(pages_, &vx::ui::PageControl::pageChanged, this,
                           &TFormEinstellungen::showRanges);
    // The record can enter or leave edit mode through other controls or through a picker, so the
    // colour box follows the state signal. formShow sets the same condition once at the start,
    // since no signal need come before the first change.
    connect(ds_, &vx::db::DataSource::stateChanged, this,
            [this] { farbe_->setEnabled(mandanten().state() == State::Edit); });
    pages_->setActivePage(0);
}

TFormEinstellungen::~TFormEinstellungen() = default;

// Creates the pages in tab order. That order is part of the contract with EinstellungenSeite,
// whose values showRanges and okClick use as page indexes, so a page inserted or moved here needs
// the same change there. The Builder lives only during this call. Handlers connected here
// therefore capture the window and plain values, not the Builder.
void TFormEinstellungen::buildPages() {
    Builder b(*this);
    const QString keyName = QStringLiteral("IDa;Bezeichnung");

    // Mandant
    b.page(QStringLiteral("Mandant"));
    b.group(QStringLiteral(" Anschrift "));
    b.lookup(QStringLiteral("Anrede"), QStringLiteral("AnredeIDa"), dm_.TAnreden,
             QStringLiteral("IDa"), QStringLiteral("IDa;Anrede"), QStringLiteral("Anrede"));
    b.edit(QStringLiteral("Name-1"), QStringLiteral("Name1"));
    b.edit(QStringLiteral("Name-2"), QStringLiteral("Name2"));
    b.edit(QStringLiteral("Straße"), QStringLiteral("Strasse"));
    b.lookup(QStringLiteral("Land"), QStringLiteral("LandIDa"), dm_.TLaender, QStringLiteral("IDa"),
             keyName, QStringLiteral("Land"));
    b.edit(QStringLiteral("Plz / Ort"), QStringLiteral("Plz"));
    b.edit(QString(), QStringLiteral("Ort"));
    b.edit(QStringLiteral("Postfach-Plz/-Ort/-Nr."), QStringLiteral("PostfachPlz"));
    b.edit(QString(), QStringLiteral("PostfachOrt"));
    b.edit(QString(), QStringLiteral("Postfach"));
    b.edit(QStringLiteral("Inhaber"), QStringLiteral("Inhaber"));
    b.group(QStringLiteral(" Kommunikation "));
    b.edit(QStringLiteral("Telefon-1 / Telefon-2"), QStringLiteral("Telefon1"));
    b.edit(QString(), QStringLiteral("Telefon2"));
    b.edit(QStringLiteral("Fax-1 / Fax-2"), QStringLiteral("Fax1"));
    b.edit(QString(), QStringLiteral("Fax2"));
    b.edit(QStringLiteral("E-Mail"), QStringLiteral("EMail"));
    b.edit(QStringLiteral("Homepage"), QStringLiteral("HomePage"));
    b.group(QStringLiteral(" Bearbeitung "));
    for (const char* f :
         {"ErfasstBenutzerName", "ErfasstDatum", "GeaendertBenutzerName", "GeaendertDatum"}) {
        // These four fields are shown read-only and only where the client table has them, so a
        // table without them still opens. The first letter picks the caption: "ErfasstDatum" gives
        // "erfasst", "GeaendertDatum" gives "geändert".
        if (dm_.TMandanten->findField(QString::fromLatin1(f)))
            b.edit(QString::fromLatin1(f).startsWith(u'E') ? QStringLiteral("erfasst")
                                                           : QStringLiteral("geändert"),
                   QString::fromLatin1(f), true);
    }
    b.stretch();

    // Allgemein
    b.page(QStringLiteral("Allgemein"));
    b.group(QStringLiteral(" Optionen "));
    b.check(QStringLiteral("Fenster beim Öffnen über Aufruffenster zentrieren"),
            QStringLiteral("CenterForm"));
    b.label(QStringLiteral("nach Programmstart"), QStringLiteral("LabelNachProgrammstart"));
    b.check(QStringLiteral("letzte Adresse anwählen"), QStringLiteral("AutoJumpLastAdressen"));
    b.check(QStringLiteral("letzten Artikel anwählen"), QStringLiteral("AutoJumpLastArtikel"));
    b.check(QStringLiteral("letzten Beleg anwählen"), QStringLiteral("AutoJumpLastBelege"));
    b.check(QStringLiteral("letzten Offenen Posten anwählen"), QStringLiteral("AutoJumpLastOP"));
    b.group(QStringLiteral(" Firmenangaben "));
    b.edit(QStringLiteral("Handelsregisterblatt"), QStringLiteral("HandRegBlatt"));
    b.edit(QStringLiteral("Registergericht"), QStringLiteral("RegGericht"));
    b.edit(QStringLiteral("Steuer-Nr."), QStringLiteral("SteuerNr"));
    b.edit(QStringLiteral("USt-ID"), QStringLiteral("UStID"));
    b.edit(QStringLiteral("GLN"), QStringLiteral("GLN"))
        ->setToolTip(QStringLiteral("Global Location Number"));
    // Makes one of the four number edits. They are plain line edits without a data source, because
    // the numbers are not taken from the client record but from setNaechsteNummern. The index must
    // match the order in kNummernNamen. The validator lets digits through but also empty text, so
    // okClick still has to read and check the content.
    const auto numberEdit = [&](int i, const QString& caption) {
        auto* e = new QLineEdit(b.box());
        e->setObjectName(QString::fromLatin1(kNummernNamen[size_t(i)]));
        e->setValidator(
            new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), e));
        b.addRow(caption, e);
        nummernEdits_[size_t(i)] = e;
    };
    b.group(QStringLiteral(" nächste zu vergebende Nummer "));
    numberEdit(0, QStringLiteral("Benutzer"));
    QStringList slots;
    for (int i = 1; i <= 9; ++i)
        slots << QString::number(i);
    // The nine bare digits are only placeholders. formShow replaces them with the printer names,
    // which are asked for each time the window is shown.
    b.radio(QStringLiteral(" Standard Listendrucker "), QStringLiteral("ListenDrucker"), slots, 1);
    b.group(QStringLiteral(" Notizen "));
    auto* notizen = new vx::ui::DbMemo(b.box());
    notizen->setObjectName(QStringLiteral("MemoNotizen"));
    notizen->setDataSource(ds_);
    notizen->setDataField(QStringLiteral("Notizen"));
    b.addRow(QString(), notizen);
    b.stretch();

    // Adressen
    b.page(QStringLiteral("Adressen"));
    b.group(QStringLiteral(" Optionen "));
    b.check(QStringLiteral("Telefon-Kurzwahl"), QStringLiteral("TelefonKurzwahl"));
    b.check(QStringLiteral("12stellige Match-Codes verwenden (zzgl. Vorname / Name-2)"),
            QStringLiteral("VornameInMatchCode"));
    b.check(QStringLiteral("Hausnummer bei Adressen-Doublettenprüfung berücksichtigen"),
            QStringLiteral("DoppeltIndexHausNr"));
    b.check(QStringLiteral("Automatische Vergabe Debitor-/Kreditor-Nr. bei Kunde/Lieferant"),
            QStringLiteral("AutoDebKredNr"));
    b.check(QStringLiteral("Löschen von Terminen erlaubt"), QStringLiteral("TermineLoeschen"));
    b.check(QStringLiteral("Mehrere Bankverbindungen pro Adresse erlaubt"),
            QStringLiteral("MultiBank"));
    b.label(QStringLiteral("in Bildschirmlisten anzeigen"), QStringLiteral("LabelListen"));
    b.check(QStringLiteral("Nummer"), QStringLiteral("ListenNummer"));
    b.check(QStringLiteral("umgestellter Name"), QStringLiteral("ListenNameUmstellen"));
    b.check(QStringLiteral("Postleitzahl"), QStringLiteral("ListenPostleitzahl"));
    b.edit(QStringLiteral("allgemeines Kreditlimit"), QStringLiteral("Kreditlimit"));
    b.group(QStringLiteral(" nächste zu vergebende Nummer "));
    numberEdit(1, QStringLiteral("Adresse"));
    numberEdit(2, QStringLiteral("Debitoren-Konto"));
    numberEdit(3, QStringLiteral("Kreditoren-Konto"));
    b.radio(QStringLiteral(" Vorgabe bevorzugte Kontakt-Form "), QStringLiteral("KontaktForm"),
            {QStringLiteral("keine"), QStringLiteral("Post"), QStringLiteral("Fax"),
             QStringLiteral("eMail")});
    b.group(QStringLiteral(" Vorgaben "));
    b.lookup(QStringLiteral("Währung"), QStringLiteral("WaehrungIDa"), dm_.TWaehrungen,
             QStringLiteral("IDa"), keyName, QStringLiteral("Waehrung"));
    b.pickEdit(QStringLiteral("Sprache"), QStringLiteral("SpracheIDa"), QStringLiteral("Sprache"));
    b.lookup(QStringLiteral("Zahlungsbedingung"), QStringLiteral("ZahlungsbedingungIDa"),
             dm_.TZahlungsbedingungen, QStringLiteral("IDa"), keyName,
             QStringLiteral("Zahlungsbedingung"));
    b.lookup(QStringLiteral("Lieferbedingung"), QStringLiteral("LieferbedingungIDa"),
             dm_.TLieferbedingungen, QStringLiteral("IDa"), keyName,
             QStringLiteral("Lieferbedingung"));
    b.check(QStringLiteral("Bruttopreise"), QStringLiteral("Bruttopreise"));
    b.radio(QStringLiteral(" KW-Termine setzen auf ... "), QStringLiteral("TermineKWSet"),
            {QStringLiteral("nicht verändern"), QStringLiteral("Montag"),
             QStringLiteral("Dienstag"), QStringLiteral("Mittwoch"), QStringLiteral("Donnerstag"),
             QStringLiteral("Freitag"), QStringLiteral("Samstag"), QStringLiteral("Sonntag")});
    b.stretch();

    // Artikel
    b.page(QStringLiteral("Artikel"));
    b.group(QStringLiteral(" Optionen "));
    b.check(QStringLiteral("Keine Einkaufspreise beim Wareneingang buchen"),
            QStringLiteral("KeineEinkaufspreise"));
    b.check(QStringLiteral("EK-Netto in Belegen verwenden, wenn vorhanden"),
            QStringLiteral("EKNettoVerwenden"));
    b.group(QStringLiteral(" Nachkommastellen "));
    b.edit(QStringLiteral("Preis"), QStringLiteral("NachKommaPreis"))
        ->setToolTip(QStringLiteral("Zulässige Werte: 2, 3, 4"));
    b.edit(QStringLiteral("Menge"), QStringLiteral("NachKommaMenge"))
        ->setToolTip(QStringLiteral("Zulässige Werte: 0 bis 5"));
    b.edit(QStringLiteral("Rabatt"), QStringLiteral("NachKommaRabatt"))
        ->setToolTip(QStringLiteral("Zulässige Werte: 0 bis 5"));
    // The tooltips allow one-digit values only, so one character is enough. The cast relies on the
    // three controls being line edits made by b.edit just above; byField_ returns null for an
    // unknown name, so a renamed field must be changed in this list too.
    for (const char* f : {"NachKommaPreis", "NachKommaMenge", "NachKommaRabatt"})
        static_cast<QLineEdit*>(byField_.value(QString::fromLatin1(f)))->setMaxLength(1);
    b.group(QStringLiteral(" Vorgaben "));
    b.edit(QStringLiteral("Artikel-Typ"), QStringLiteral("ArtikelTyp"))->setMaxLength(1);
    b.lookup(QStringLiteral("USt-Satz"), QStringLiteral("MwStSatzID"), dm_.TMwStSaetze,
             QStringLiteral("ID"), QStringLiteral("ID;Bezeichnung"), QStringLiteral("MwStSatz"));
    b.lookup(QStringLiteral("Preisfindung"), QStringLiteral("PreisFindungIDa"), dm_.TPreisfindung,
             QStringLiteral("IDa"), keyName, QStringLiteral("Preisfindung"));
    // The price-finding default is optional. This button sets the field to null by clearing it,
    // and does nothing unless the record is being edited.
    auto* clearPreis = new QPushButton(QStringLiteral("X"), b.box());
    clearPreis->setObjectName(QStringLiteral("ButtonPreisfindungLeeren"));
    clearPreis->setToolTip(QStringLiteral("Preisfindung als Vorgabe entfernen"));
    clearPreis->setAutoDefault(false);
    vx::ui::connectGuarded(clearPreis, &QPushButton::clicked, this, [this] {
        if (editing())
            mandanten().fieldByName(QStringLiteral("PreisFindungIDa")).clear();
    });
    b.addRow(QString(), clearPreis);
    b.group(QStringLiteral(" Sonstige Angaben "));
    b.edit(QStringLiteral("Die neuen Preise gelten ab"), QStringLiteral("NeuePreiseAb"));
    b.edit(QStringLiteral("Datum der letzten Inventur"), QStringLiteral("InventurDatum"), true);
    // Stands in for the inventory date when the articles belong to another client. It starts
    // hidden, and formShow then shows either this label or the date field.
    inventurLabel_ =
        b.label(QStringLiteral("bei Mandant Nr."), QStringLiteral("LabelInventurMandant"));
    inventurLabel_->hide();
    b.edit(QStringLiteral("Barcode-Header"), QStringLiteral("BarcodeHeader"));
    b.edit(QStringLiteral("Barcode-Terminator"), QStringLiteral("BarcodeTerminator"));
    b.edit(QStringLiteral("Barcode-Kennungszeichen"), QStringLiteral("BarcodeChar"));
    b.edit(QStringLiteral("Code Preisdarstellung"), QStringLiteral("PreisCode"));
    b.label(QStringLiteral("[1234567890]"), QStringLiteral("LabelPreisCode"));
    b.stretch();

    // Belege-1: forms and print definitions per document kind.
    QWidget* belege1 = b.page(QStringLiteral("Belege-1"));
    Q_UNUSED(belege1);
    b.group(QStringLiteral(" Beleg-Formulare und -Druck"));
    // The caller may supply its own names for document kinds. Without a callback, or when it
    // returns an empty name, the fallback given here is used, so a row is not left without a
    // caption.
    const auto artName = [this](int art, const char* fallback) {
        const QString n = auswahl_.belegArtName ? auswahl_.belegArtName(art) : QString();
        return n.isEmpty() ? QString::fromUtf8(fallback) : n;
    };
    // Offers active forms of type 1 without file output that belong to the current client or to
    // none (MandantID 0). For client 3, a form of client 0 or 3 passes and one of client 4 does
    // not. mandantId() is read when the filter runs, not when it is created, so the list follows
    // the client shown.
    auto* docForms = formCursor([this](vx::db::Table& t) {
                         const int mandant = t.fieldByName(QStringLiteral("MandantID")).asInteger();
                         return t.fieldByName(QStringLiteral("TypID")).asInteger() == 1 &&
                                t.fieldByName(QStringLiteral("DateiAusgabe")).asInteger() == 0 &&
                                t.fieldByName(QStringLiteral("Aktiv")).asInteger() != 0 &&
                                (mandant == 0 || mandant == mandantId());
                     }).release();
    // From here formTables_ owns the cursor, and the raw pointer is only used to name it in the
    // rows below. The pointers stay valid while the vector grows, because the tables live on the
    // heap and only their owners move.
    formTables_.emplace_back(docForms);
    auto* bagForms = formTables_
                         .emplace_back(formCursor([](vx::db::Table& t) {
                             return t.fieldByName(QStringLiteral("TypID")).asInteger() == 5;
                         }))
                         .get();
    auto* letterForms = formTables_
                            .emplace_back(formCursor([](vx::db::Table& t) {
                                return t.fieldByName(QStringLiteral("TypID")).asInteger() == 9;
                            }))
                            .get();
    auto* dunForms = formTables_
                         .emplace_back(formCursor([](vx::db::Table& t) {
                             return t.fieldByName(QStringLiteral("TypID")).asInteger() == 2;
                         }))
                         .get();
    // The data module has no source for the private form cursors. Their sources are kept in
    // formSources_, in the order formCursor made them, and are found here by the table they are
    // attached to. An unknown table gives null, which leaves a lookup without a list.
    const auto sourceOf = [this](vx::db::Table* t) {
        for (auto& s : formSources_)
            if (s->dataSet() == t)
                return s.get();
        return static_cast<vx::db::DataSource*>(nullptr);
    };
    // Puts two lookups side by side in one row, the form and the print definition for a document
    // kind. The suffix completes both field names: "AT" binds "FormularAT" and "DruckAT". As the
    // controls are made without the Builder's helpers, the event filter, the object names and the
    // entries in byField_ have to be set here by hand.
    const auto formRow = [&](const QString& caption, const QString& suffix, vx::db::Table* forms) {
        auto* formular = new vx::ui::DbLookupComboBox(b.box());
        formular->setObjectName(QStringLiteral("LookupFormular") + suffix);
        formular->setDataSource(ds_);
        formular->setDataField(QStringLiteral("Formular") + suffix);
        formular->setListSource(sourceOf(forms));
        formular->setKeyField(QStringLiteral("IDa"));
        formular->setListFields(keyName);
        formular->installEventFilter(this);
        auto* druck = new vx::ui::DbLookupComboBox(b.box());
        druck->setObjectName(QStringLiteral("LookupDruck") + suffix);
        druck->setDataSource(ds_);
        druck->setDataField(QStringLiteral("Druck") + suffix);
        druck->setListSource(dm_.dataSource(dm_.TDruck));
        druck->setKeyField(QStringLiteral("IDa"));
        druck->setListFields(keyName);
        druck->installEventFilter(this);
        auto* row = new QWidget(b.box());
        auto* h = new QHBoxLayout(row);
        h->setContentsMargins(0, 0, 0, 0);
        h->addWidget(formular);
        h->addWidget(druck);
        b.addRow(caption, row);
        byField_.insert(QStringLiteral("Formular") + suffix, formular);
        byField_.insert(QStringLiteral("Druck") + suffix, druck);
    };
    formRow(QStringLiteral("Angebot"), QStringLiteral("1"), docForms);
    formRow(QStringLiteral("Auftragsbestätigung"), QStringLiteral("2"), docForms);
    formRow(QStringLiteral("Auftrag-Gesamttasche"), QStringLiteral("AT"), bagForms);
    formRow(QStringLiteral("Auftrag-Einzeltasche"), QStringLiteral("ATE"), bagForms);
    formRow(QStringLiteral("Lieferschein"), QStringLiteral("3"), docForms);
    formRow(QStringLiteral("Rechnung"), QStringLiteral("4"), docForms);
    // "&&": a label's "&" marks a shortcut key.
    formRow(QStringLiteral("Lieferschein && Rechnung"), QStringLiteral("5"), docForms);
    formRow(QStringLiteral("Barverkaufsrechnung"), QStringLiteral("6"), docForms);
    formRow(artName(7, "Rechnungskorrektur"), QStringLiteral("7"), docForms);
    formRow(artName(8, "Gutschrift"), QStringLiteral("8"), docForms);
    formRow(QStringLiteral("Preisanfrage"), QStringLiteral("9"), docForms);
    formRow(QStringLiteral("Bestellung"), QStringLiteral("10"), docForms);
    formRow(QStringLiteral("Stornierung"), QStringLiteral("11"), docForms);
    formRow(QStringLiteral("Eingangslieferschein"), QStringLiteral("12"), docForms);
    formRow(QStringLiteral("Schnell-Brief"), QStringLiteral("13"), letterForms);
    // This check box stores the texts "1" and "0", set explicitly instead of relying on the values
    // a check box has by default.
    auto* brief = b.check(QStringLiteral("Briefbogen drucken"), QStringLiteral("BriefbogenDruck"));
    brief->setValueChecked(QStringLiteral("1"));
    brief->setValueUnchecked(QStringLiteral("0"));
    b.stretch();

    // The number-range grids and their buttons.
    const auto rangeGrid = [&](int code, const QString& name, const vx::ui::GridLayout& cols) {
        auto* grid = new vx::ui::DbGrid;
        grid->setObjectName(name);
        grid->setDataSource(nummernDialog_.dataSource().dataSet() ? &nummernDialog_.dataSource()
                                                                  : nullptr);
        grid->setGridLayout(cols);
        grid->setReadOnly(true);
        b.add(grid);
        auto* row = new QWidget;
        auto* h = new QHBoxLayout(row);
        const QString suffix = code == 2 ? QStringLiteral("Beleg") : QStringLiteral("Verb");
        const std::array<std::tuple<const char*, const char*, const char*>, 3> buttons = {{
            {"Neu", "Neu", "Neuen Nummernkreis erfassen"},
            {"Aendern", "Ändern", "Nummernkreis ändern"},
            {"Loeschen", "Löschen", "Nummernkreis löschen"},
        }};
        for (const auto& [what, caption, hint] : buttons) {
            auto* button = new QPushButton(QString::fromUtf8(caption), row);
            button->setObjectName(QStringLiteral("Button") + QString::fromLatin1(what) + suffix);
            button->setToolTip(QString::fromUtf8(hint));
            button->setAutoDefault(false);
            // A copy that the handler can capture by value. The loop's variables and the button
            // table are gone once buildPages returns, while the click comes much later.
            const QString w = QString::fromLatin1(what);
            vx::ui::connectGuarded(button, &QPushButton::clicked, this, [this, w, code] {
                if (w == u"Neu")
                    nummernkreisNeu(code);
                else if (w == u"Aendern")
                    nummernkreisAendern(code);
                else
                    nummernkreisLoeschen(code);
            });
            h->addWidget(button);
        }
        h->addStretch();
        b.add(row);
        return grid;
    };
    const auto col = [](const char* field, const char* title) {
        vx::ui::ColumnLayout c;
        c.fieldName = QString::fromLatin1(field);
        c.title = QString::fromUtf8(title);
        return c;
    };

    // Belege-2
    b.page(QStringLiteral("Belege-2"));
    b.add(new QLabel(QStringLiteral("Beleg-Nummern")));
    gridBelege_ = rangeGrid(
        2, QStringLiteral("GridBelegNummern"),
        {col("AbDatum", "ab Datum"), col("Nummer1", "Angebot"), col("Nummer2", "Auftrag"),
         col("Nummer3", "Lieferschein"), col("Nummer4", "Rechnung"), col("Nummer5", "Gutschrift"),
         col("Nummer9", "Wareneingang"), col("Nummer10", "Schnell-Brief")});
    b.group(QStringLiteral(" bei Angebots-Aktivierung Nachfass-Aufgabe anlegen "),
            QStringLiteral("GroupBoxNachfass"));
    b.edit(QStringLiteral("Tage nach Angebot"), QStringLiteral("AngebotTerminTage"));
    b.pickEdit(QStringLiteral("Termin-Art"), QStringLiteral("AngebotTerminIDa"),
               QStringLiteral("TerminArt"));
    b.label(QStringLiteral("für Nachfass-Kontakte"), QStringLiteral("LabelNachfass"));
    const QStringList terminTexte = {QStringLiteral("ohne Mitarbeiter anlegen"),
                                     QStringLiteral("ausführendem Mitarbeiter zuweisen"),
                                     QStringLiteral("zugewiesenen Termin-Mitarbeiter verwenden"),
                                     QStringLiteral("dem Sachbearbeiter zuweisen")};
    // The index of a button is the value stored in "AngebotTerminBenutzer", so the order of the
    // texts must not change. Radio buttons with the same parent exclude each other in Qt, so
    // choosing one clears the others.
    for (int i = 0; i < 4; ++i) {
        auto* r = new QRadioButton(terminTexte[i], b.box());
        r->setObjectName(QStringLiteral("RadioButtonTermin%1").arg(i));
        b.addRow(QString(), r);
        terminBenutzer_[size_t(i)] = r;
    }
    b.radio(QStringLiteral(" Sammel-Debitorenkonten "), QStringLiteral("SammelDebKto"),
            {QStringLiteral("keine Sammel-Debitorenkonten"),
             QStringLiteral("Zuweisung bei Buchung manuell"),
             QStringLiteral("Automatische Zuweisung nach Name-1"),
             QStringLiteral("Automatische Zuweisung nach Match-Code")});
    b.radio(QStringLiteral(" Beleg-Kontenzuweisung bei Bankeinzug "),
            QStringLiteral("BelegBankZuweisen"),
            {QStringLiteral("keine"), QStringLiteral("manuell"), QStringLiteral("automatisch")})
        ->setToolTip(
            QStringLiteral("... wenn die Zahlungsbedingung des Beleges Bankeinzug beinhaltet"));
    b.radio(QStringLiteral(" Beleg-Kartenzuweisung bei Kreditkarte "),
            QStringLiteral("BelegKKZuweisen"),
            {QStringLiteral("keine"), QStringLiteral("manuell"), QStringLiteral("automatisch")})
        ->setToolTip(
            QStringLiteral("... wenn die Zahlungsbedingung des Beleges Kartenzahlung beinhaltet"));
    b.stretch();

    // Belege-3
    b.page(QStringLiteral("Belege-3"));
    b.group(QStringLiteral(" Optionen "));
    b.check(QStringLiteral("Kunden erhalten generell eine Rechnungskopie"),
            QStringLiteral("RechnungsKopie"));
    b.check(QStringLiteral("In Belegpositionen Artikel zuerst nach EAN-Code suchen"),
            QStringLiteral("SucheEANCode"));
    b.check(QStringLiteral("Artikelbezeichnung in Eingangs-Lieferschein übernehmen"),
            QStringLiteral("ZusatztextEingangsLfrs"));
    b.check(QStringLiteral("Volumenpunkte verwalten"), QStringLiteral("Volumenpunkte"));
    // A bound check box knows two values, but this setting has three: on, off, and null for
    // "decided per address", shown grey. It is therefore unbound: formShow reads the field and
    // writeRabattdruck writes it on each change.
    rabattdruck_ = new QCheckBox(
        QStringLiteral("Rabatte von Positionssumme abziehen (nicht vom Einzelpreis)"), b.box());
    rabattdruck_->setObjectName(QStringLiteral("CheckBoxRabattdruck"));
    rabattdruck_->setTristate(true);
    rabattdruck_->setToolTip(
        QStringLiteral("Grau: die Einstellung wird bei jeder Adresse festgelegt"));
    vx::ui::connectGuarded(rabattdruck_, &QCheckBox::stateChanged, this,
                           &TFormEinstellungen::writeRabattdruck);
    b.addRow(QString(), rabattdruck_);
    b.check(QStringLiteral("Artikel- oder Warengruppenrabatt in Belegposition übernehmen"),
            QStringLiteral("RabattInPosition"));
    b.edit(QStringLiteral("Objekt-Text"), QStringLiteral("ObjektText"))
        ->setToolTip(QStringLiteral("Für Ersetzung bei deaktivierter erster Blocktextzeile"));
    b.group(QStringLiteral(" Druck Auftrag "));
    b.check(QStringLiteral("Auftragsbestätigung"), QStringLiteral("DruckAB"));
    b.check(QStringLiteral("Gesamttasche"), QStringLiteral("DruckGesamttasche"));
    b.check(QStringLiteral("Einzeltaschen"), QStringLiteral("DruckEinzeltaschen"));
    b.group(QStringLiteral(" Ansprechpartner "));
    b.edit(QStringLiteral("Text vor Ansprechpartner"), QStringLiteral("TextVorAnsprechpartner"))
        ->setToolTip(QStringLiteral("Im Adress-Block von Belegen"));
    b.check(QStringLiteral("Briefanrede in Kopftext übernehmen"),
            QStringLiteral("AutoanredeInText"));
    b.group(QStringLiteral(" zusätzliche Produktions-Orte "));
    // The field names count from 4 but the captions from 1: i = 4 shows "Ort 1" and binds
    // "Objekte4", "Objekte4Adresse" and "Objekte4Info".
    for (int i = 4; i <= 6; ++i) {
        b.edit(QStringLiteral("Ort %1").arg(i - 3), QStringLiteral("Objekte%1").arg(i));
        b.check(QStringLiteral("Adresse zuweisen"), QStringLiteral("Objekte%1Adresse").arg(i));
        b.check(QStringLiteral("Position beim Wechsel markieren"),
                QStringLiteral("Objekte%1Info").arg(i));
    }
    b.group(QStringLiteral(" Löhne für Kalkulation "), QStringLiteral("GroupBoxLoehne"));
    for (int i = 1; i <= 3; ++i) {
        b.edit(QStringLiteral("Lohngruppe %1").arg(i), QStringLiteral("Lohnklasse%1").arg(i));
        b.edit(QStringLiteral("Stundenlohn"), QStringLiteral("Stundenlohn%1").arg(i));
    }
    b.group(QStringLiteral(" Aufschläge Kalkulation "));
    b.edit(QStringLiteral("Lohn"), QStringLiteral("AufschlagLohn"));
    b.edit(QStringLiteral("Material"), QStringLiteral("AufschlagMaterial"));
    b.edit(QStringLiteral("Fremdleistung"), QStringLiteral("AufschlagFremd"));
    b.edit(QStringLiteral("Gesamt"), QStringLiteral("AufschlagGesamt"));
    b.radio(QStringLiteral(" \"Auftrag erledigt?\" fragen "),
            QStringLiteral("AuftragErledigtFrage"),
            {QStringLiteral("nie"), QStringLiteral("bei Liefeschein"),
             QStringLiteral("bei Rechnung"), QStringLiteral("bei Lfrschein oder Rechng")});
    b.stretch();

    // Offene Posten
    b.page(QStringLiteral("Offene Posten"));
    b.group(QStringLiteral(" Mahnwesen "), QStringLiteral("GroupBoxMahnwesen"));
    const QStringList stufen = {QStringLiteral("Zahlungserinnerung"), QStringLiteral("1. Mahnung"),
                                QStringLiteral("2. Mahnung"),
                                QStringLiteral("jede weitere Mahnung")};
    // Each dunning level has its own set of numbered fields. The texts count from 0 and the fields
    // from 1, so i = 2 shows "1. Mahnung" and binds "MahnTage2", "MahnFrist2", "FormularMahn2" and
    // "DruckMahn2". Days and payment period take at most two digits.
    for (int i = 1; i <= 4; ++i) {
        b.edit(stufen[i - 1] + QStringLiteral(": nach letzter Fälligkeit"),
               QStringLiteral("MahnTage%1").arg(i))
            ->setMaxLength(2);
        b.edit(QStringLiteral("neues Zahlungsziel"), QStringLiteral("MahnFrist%1").arg(i))
            ->setMaxLength(2);
        // lookup() takes the list source from the data module, but the dunning forms come from a
        // cursor of this window. The source is therefore replaced at once by the one kept in
        // formSources_.
        b.lookup(QStringLiteral("Formular"), QStringLiteral("FormularMahn%1").arg(i), dunForms,
                 QStringLiteral("IDa"), keyName)
            ->setListSource(sourceOf(dunForms));
        b.lookup(QStringLiteral("Druck"), QStringLiteral("DruckMahn%1").arg(i), dm_.TDruck,
                 QStringLiteral("IDa"), keyName);
    }
    b.lookup(QStringLiteral("Kontoauszug"), QStringLiteral("FormularKontoauszug"), dunForms,
             QStringLiteral("IDa"), keyName)
        ->setListSource(sourceOf(dunForms));
    b.lookup(QStringLiteral("Druck"), QStringLiteral("DruckKontoauszug"), dm_.TDruck,
             QStringLiteral("IDa"), keyName);
    b.edit(QStringLiteral("höchste Mahnstufe"), QStringLiteral("HoechsteMahnstufe"));
    b.edit(QStringLiteral("Mahngebühren ab Stufe"), QStringLiteral("MahngebuehrenAbMS"));
    b.edit(QStringLiteral("Höhe"), QStringLiteral("Mahngebuehren"));
    b.edit(QStringLiteral("Zinsen ab Stufe"), QStringLiteral("ZinsenAbMahnstufe"));
    b.edit(QStringLiteral("Höhe %"), QStringLiteral("ZinsenProzent"));
    b.edit(QStringLiteral("Aufschieben um (Tage)"), QStringLiteral("AufschiebenTage"));
    b.check(QStringLiteral("Gutschrift abzgl. Skonto verbuchen"),
            QStringLiteral("GutschriftOhneSkonto"));
    b.check(QStringLiteral("Offene Posten einzeln anmahnen"), QStringLiteral("OPEinzelMahn"));
    b.group(QStringLiteral(" Lastschriften "));
    b.edit(QStringLiteral("Gläubiger-Identifikationsnummer"), QStringLiteral("GlaebigerID"));
    b.edit(QStringLiteral("Meldung bei geringeren Beträgen als"), QStringLiteral("MindAbbuchung"));
    b.edit(QStringLiteral("Bei Ratenzahlung mit Einzelabbuchung melden unter"),
           QStringLiteral("MindAbbuchungRate"));
    b.add(new QLabel(QStringLiteral("Jahr und Lfd.Nr. für Verbindlichkeiten")));
    // The same number columns carry another meaning for this kind of range: "Nummer1" is the year
    // here but the quotation number in the grid on Belege-2. Only the code in the row tells the
    // two apart.
    gridVerb_ =
        rangeGrid(3, QStringLiteral("GridVerbNummern"),
                  {col("AbDatum", "ab Datum"), col("Nummer1", "Jahr"), col("Nummer2", "Lfd.Nr.")});
    b.stretch();

    // Fibu
    b.page(QStringLiteral("Fibu"));
    b.radio(QStringLiteral(" Umsatzsteuer-Modell "), QStringLiteral("UmsatzsteuerSystem"),
            {QStringLiteral("Inlandbelege immer mit Umsatzsteuer"),
             QStringLiteral("Eigenumsatz ohne Umsatzsteuer erlaubt (Land- und Forstwirtschaft "
                            "nach §24 UStG)"),
             QStringLiteral("Generell keine Umsatzsteuer (Kleinunternehmerregelung nach §19 "
                            "UStG)")});
    b.group(QStringLiteral(" Fibu-Angaben "));
    exportFormat_ = new QComboBox(b.box());
    exportFormat_->setObjectName(QStringLiteral("ComboBoxFiBuSchnittstelle"));
    // The index is the value stored in "FiBuSchnittstelle", so entries may only be added at the
    // end. Index 0 stands for no export, which pickAccount refuses to work with, and index 3,
    // "Varial", controls the fields collected in varial_.
    exportFormat_->addItems({QStringLiteral("inaktiv"), QStringLiteral("Datev"),
                             QStringLiteral("IBM"), QStringLiteral("Varial"),
                             QStringLiteral("EinÜb")});
    b.addRow(QStringLiteral("Export-Format"), exportFormat_);
    b.edit(QStringLiteral("Fibu-Firma"), QStringLiteral("FibuFirma"));
    const std::array<std::pair<const char*, const char*>, 5> konten = {{
        {"Konto Einkauf EU", "FiBuKontoEKEU"},
        {"Konto Einkauf Welt", "FiBuKontoEKWelt"},
        {"Verkauf EU", "FiBuKontoVKEU"},
        {"Verkauf Welt", "FiBuKontoVKWelt"},
        {"Konto Kasse", "FiBuKontoKasse"},
    }};
    for (size_t i = 0; i < konten.size(); ++i) {
        const QString field = QString::fromLatin1(konten[i].second);
        auto* e = b.edit(QString::fromUtf8(konten[i].first), field);
        e->installEventFilter(this);
        // The account edits are kept apart from f5Targets_ because F5 in them must first check
        // that an export format is chosen. eventFilter asks this map first and goes to
        // pickAccount. Only the first account also gets a button for it.
        accountFields_.insert(e, field);
        if (i == 0) {
            auto* button = new QPushButton(QString::fromUtf8(konten[i].first), b.box());
            button->setObjectName(QStringLiteral("ButtonFibuKonto"));
            button->setAutoDefault(false);
            vx::ui::connectGuarded(button, &QPushButton::clicked, this,
                                   [this, field] { pickAccount(field); });
            b.addRow(QString(), button);
        }
    }
    b.edit(QStringLiteral("allg. Debitorenkonto"), QStringLiteral("DebKtoAllgemein"));
    b.edit(QStringLiteral("Das Wirtschaftsjahr beginnt mit Monat"),
           QStringLiteral("WirtschaftsJahrMonat"));
    b.edit(QStringLiteral("Varial Steuersatznummer für 0%"),
           QStringLiteral("FibuStSatzNrOhneMwSt"));
    // Collects the controls that matter for the Varial export only, so that showExportFormat can
    // switch them together. The label is searched by its object name and may come back null, which
    // is why the loop there tests each entry.
    varial_.push_back(byField_.value(QStringLiteral("FibuStSatzNrOhneMwSt")));
    varial_.push_back(findChild<QLabel*>(QStringLiteral("LabelFibuStSatzNrOhneMwSt")));
    varial_.push_back(b.check(
        QStringLiteral("Kontonummern inkl. Kontokennung (0-Sachkonto, 1-Debitor, 2-Kreditor)"),
        QStringLiteral("FibuVarialKontoInkl")));
    varial_.push_back(
        b.check(QStringLiteral("Individuelle Konten für Warengruppen, Artikel und Adressen"),
                QStringLiteral("FibuKontenIndividuell")));
    b.check(QStringLiteral("Konten bereits bei Beleg-Anlage zuweisen"),
            QStringLiteral("FibuKontenBeiAnlage"))
        ->hide();
    b.stretch();

    // The pickers.
    for (auto it = pickers_.cbegin(); it != pickers_.cend(); ++it) {
        const QString liste = it.key();
        QString field;
        // Finds the client field a picker fills by searching for the control registered under its
        // name. If no bound control is found the field stays empty, and pick() then does nothing.
        for (auto f = f5Targets_.cbegin(); f != f5Targets_.cend(); ++f) {
            if (f.value() == liste) {
                if (auto* l = qobject_cast<vx::ui::DbLookupComboBox*>(f.key()))
                    field = l->dataField();
                else if (auto* e = qobject_cast<vx::ui::DbEdit*>(f.key()))
                    field = e->dataField();
            }
        }
        // These two pickers work even when the record is not being edited, and pick() then starts
        // the edit itself. All others need an edit in progress. So clicking "Land" while only
        // viewing has no effect, while "Lieferbedingung" opens its list.
        const bool always = liste == u"Zahlungsbedingung" || liste == u"Lieferbedingung";
        vx::ui::connectGuarded(it.value(), &QPushButton::clicked, this,
                               [this, liste, field, always] { pick(liste, field, !always); });
    }
}

// Makes a separate cursor on the form table with its own filter, so that several lists can show
// different forms at once. The table is returned closed, and formShow opens it after setting the
// folder. The caller must keep the table as long as the window, because the source stored in
// formSources_ points to it without owning it.
std::unique_ptr<vx::db::Table> TFormEinstellungen::formCursor(
    const std::function<bool(vx::db::Table&)>& filter) {
    auto t = std::make_unique<vx::db::Table>(*dm_.database());
    t->setTableName(QStringLiteral("Formulare"));
    t->setFilterRecord(filter);
    auto source = std::make_unique<vx::db::DataSource>();
    source->setDataSet(t.get());
    formSources_.push_back(std::move(source));
    return t;
}

// Changes captions and visibility by the program's switches. Everything is found by names given in
// buildPages: fields through byField_, labels as "Label" plus the field name. The byField_ entries
// are mostly used without a null test, so removing one of these fields from a page means removing
// it here as well.
void TFormEinstellungen::adaptToEdition() {
    const vx::core::Switches& s = vx::core::switches();
    if (auto* v = qobject_cast<QCheckBox*>(byField_.value(QStringLiteral("Volumenpunkte"))))
        v->setText(s.EditionAuftrag ? QStringLiteral("Zeitwerte der Objekte auf Belegen erfassen")
                                    : QStringLiteral("Volumenpunkte"));
    if (!s.EditionAuftrag) {
        if (auto* g = findChild<QGroupBox*>(QStringLiteral("GroupBoxLoehne")))
            g->setTitle(QStringLiteral(" Lohngruppen "));
        for (int i = 1; i <= 3; ++i) {
            const QString f = QStringLiteral("Stundenlohn%1").arg(i);
            byField_.value(f)->hide();
            if (auto* l = findChild<QLabel*>(QStringLiteral("Label") + f))
                l->hide();
        }
    }
    if (s.EditionSorvanta) {
        byField_.value(QStringLiteral("Bruttopreise"))->hide();
        if (auto* l = findChild<QLabel*>(QStringLiteral("LabelAufschlagLohn")))
            l->setText(QStringLiteral("Produktion"));
    }
    byField_.value(QStringLiteral("SammelDebKto"))->setVisible(s.System.KontoPool);
    const bool blockText = s.System.BlockText;
    byField_.value(QStringLiteral("ObjektText"))->setVisible(blockText);
    if (auto* l = findChild<QLabel*>(QStringLiteral("LabelObjektText")))
        l->setVisible(blockText);
}

vx::db::Table& TFormEinstellungen::mandanten() const {
    return *dm_.TMandanten;
}

int TFormEinstellungen::mandantId() const {
    return mandanten().fieldByName(QStringLiteral("ID")).asInteger();
}

// Insert counts as editing too, so a new client record is treated like a changed one. The handlers
// ask this before they set a field, and okClick and canClose use it to see whether something is
// still waiting to be posted.
bool TFormEinstellungen::editing() const {
    const State s = mandanten().state();
    return s == State::Edit || s == State::Insert;
}

// Sets the edits and remembers the same numbers as the starting point for geaenderteNummern. It
// must therefore run before the user types, and calling it again moves the comparison to the new
// values.
void TFormEinstellungen::setNaechsteNummern(const std::array<int, 4>& nummern) {
    start_ = nummern;
    for (size_t i = 0; i < 4; ++i)
        nummernEdits_[i]->setText(vx::shell::nummerText(nummern[i]));
}

// Compares the text now in each edit with the number it started from, and fills one optional per
// edit in the order user, address, debtor, creditor. This window does not store the numbers
// itself, the caller has to take them from here.
std::array<std::optional<int>, 4> TFormEinstellungen::geaenderteNummern() const {
    std::array<std::optional<int>, 4> out;
    for (size_t i = 0; i < 4; ++i)
        out[i] = vx::shell::zuSpeichern(start_[i], nummernEdits_[i]->text());
    return out;
}

void TFormEinstellungen::updateColour() {
    const int index = mandanten().fieldByName(QStringLiteral("Farbe")).asInteger();
    // Starts from the window's palette, not from the panel's. Going from "Rot" back to "Standard"
    // therefore restores the normal background, as the earlier colour is not carried over.
    QPalette p = palette();
    const QColor c = farbe(index);
    if (c.isValid())
        p.setColor(QPalette::Window, c);
    farbPanel_->setPalette(p);
}

void TFormEinstellungen::showExportFormat(int format) {
    for (QWidget* w : varial_)
        if (w)
            w->setVisible(format == 3);
}

void TFormEinstellungen::showRanges(int page) {
    vx::db::Table* t = nummernDialog_.dataSource().dataSet();
    if (!t || !t->isOpen())
        return;
    // Only two pages show number ranges; any other gives 0 and leaves the table as it is.
    const int code = page == int(vx::shell::EinstellungenSeite::Belege2)        ? 2
                     : page == int(vx::shell::EinstellungenSeite::OffenePosten) ? 3
                                                                                : 0;
    if (code == 0)
        return;
    // A range works on the active index, so one is chosen first if none is set. Lower and upper
    // bound are the same, which leaves exactly the rows of this client and kind: client 3 on
    // Belege-2 uses {3, 2} for both. first() then moves to a row inside the new range.
    if (t->indexName().isEmpty())
        t->setIndexName(QStringLiteral("AnzeigeIdx"));
    t->setRange({mandantId(), code}, {mandantId(), code});
    t->first();
}

// Loads what the data binding does not cover and has to run each time the window is shown, after
// the client record is positioned. The form lists are opened before the lookups reload, and the
// first page is activated before the focus is set, because the salutation lookup lies on it.
void TFormEinstellungen::formShow() {
    const vx::db::Table& m = mandanten();
    const int farbIndex = m.findField(QStringLiteral("Farbe"))
                              ? dm_.TMandanten->fieldByName(QStringLiteral("Farbe")).asInteger()
                              : 0;
    farbe_->setCurrentIndex(farbIndex >= 0 && farbIndex < farbe_->count() ? farbIndex : 0);
    farbe_->setEnabled(m.state() == State::Edit);
    updateColour();
    const int format = dm_.TMandanten->fieldByName(QStringLiteral("FiBuSchnittstelle")).asInteger();
    // An unknown stored format falls back to 0, "inaktiv". The visibility is set separately in the
    // next step, because setting an index that is already current sends no signal, and the Varial
    // fields would then keep their former state.
    exportFormat_->setCurrentIndex(format >= 0 && format < exportFormat_->count() ? format : 0);
    showExportFormat(exportFormat_->currentIndex());
    const int termin =
        dm_.TMandanten->fieldByName(QStringLiteral("AngebotTerminBenutzer")).asInteger();
    // Values outside 1 to 3 select the first button, so an empty field or a 7 both show "ohne
    // Mitarbeiter anlegen". This also keeps the array index in range.
    terminBenutzer_[size_t(termin >= 1 && termin <= 3 ? termin : 0)]->setChecked(true);
    const QVariant rabatt = dm_.TMandanten->fieldByName(QStringLiteral("Rabattdruck")).value();
    {
        // Without the blocker, showing the value would call writeRabattdruck and write the field
        // again while the record is in edit. Null becomes the grey state, so the three cases map
        // back to the same field values.
        const QSignalBlocker block(rabattdruck_);
        rabattdruck_->setCheckState(rabatt.isNull()   ? Qt::PartiallyChecked
                                    : rabatt.toBool() ? Qt::Checked
                                                      : Qt::Unchecked);
    }

    // The list-printer slots by their names.
    if (auto* g =
            qobject_cast<vx::ui::DbRadioGroup*>(byField_.value(QStringLiteral("ListenDrucker")))) {
        QStringList items;
        // A slot with a name reads "1 - " plus that name, one without is just "1 -" and can still
        // be chosen. Slots 8 and 9 are fixed. The explicit values keep the stored slot number
        // independent of the text, and binding the field again comes last, after texts and values
        // are complete.
        for (int i = 1; i <= 7; ++i) {
            const QString name = auswahl_.druckerName ? auswahl_.druckerName(i) : QString();
            items << QString::number(i) + QStringLiteral(" -") +
                         (name.isEmpty() ? QString() : QStringLiteral(" ") + name);
        }
        items << QStringLiteral("8 - PDF-Drucker") << QStringLiteral("9 - Fax");
        g->setItems(items);
        g->setValues({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                      QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("6"),
                      QStringLiteral("7"), QStringLiteral("8"), QStringLiteral("9")});
        g->setDataField(QStringLiteral("ListenDrucker"));
    }

    // The form lists of the client's data folder.
    for (auto& t : formTables_) {
        // The folder is set while the cursor is closed, as formClose leaves it, so the lists
        // follow a change of data folder between two showings.
        if (dm_.TFormulare)
            t->setFolder(dm_.TFormulare->folder());
        try {
            t->open();
            t->setFiltered(true);
        } catch (const vx::db::DbError&) {
            // No form table yet: the lookups stay empty.
        }
    }
    // The lookups were created while the form lists were still closed, so their entries are loaded
    // only now. This covers all lookups in the window, not just those for forms.
    for (auto* l : findChildren<vx::ui::DbLookupComboBox*>())
        l->reloadList();

    // The inventory date belongs to the client that holds the articles.
    const bool eigene =
        m.findField(QStringLiteral("EigeneDatenbank")) &&
        (dm_.TMandanten->fieldByName(QStringLiteral("EigeneDatenbank")).asBoolean() ||
         dm_.TMandanten->fieldByName(QStringLiteral("EigeneArtikel")).asBoolean());
    byField_.value(QStringLiteral("InventurDatum"))->setVisible(eigene);
    inventurLabel_->setVisible(!eigene);
    if (!eigene) {
        const vx::core::ClientSettings* cs = vx::core::clientSettings();
        const QDate held = cs ? cs->Mandant.InventurDatum : QDate();
        inventurLabel_->setText(
            (held.isValid() ? held.toString(QStringLiteral("dd.MM.yyyy")) : QString()) +
            QStringLiteral("  (Mandant ") +
            dm_.TMandanten->fieldByName(QStringLiteral("HauptMandantID")).asString() +
            QStringLiteral(")"));
    }

    vx::ui::colorEditControls(this, editing());
    pages_->setActivePage(0);
    byField_.value(QStringLiteral("AnredeIDa"))->setFocus();
}

// Saves the size that the constructor reads next time. The tables are only closed, not destroyed,
// so formShow can open the same cursors again and the lookups keep their sources.
void TFormEinstellungen::formClose() {
    const std::unique_ptr<QSettings> registry = vx::os::userRegistry();
    registry->setValue(kBreiteKey, width());
    registry->setValue(kHoeheKey, height());
    for (auto& t : formTables_)
        t->close();
}

void TFormEinstellungen::writeRabattdruck(int state) {
    if (!editing())
        return;
    vx::db::Field& f = mandanten().fieldByName(QStringLiteral("Rabattdruck"));
    if (state == Qt::PartiallyChecked)
        f.clear();
    else
        f.setAsBoolean(state == Qt::Checked);
}

// Lets the user choose from a list through the caller's waehlen callback and writes the returned
// key into the client field. An empty key counts as cancelled and leaves the record untouched. No
// edit is started before a key is there, so looking at the list and leaving it does not put the
// record into edit mode.
void TFormEinstellungen::pick(const QString& liste, const QString& field, bool onlyWhileEditing) {
    if (onlyWhileEditing && !editing())
        return;
    if (!auswahl_.waehlen || field.isEmpty())
        return;
    const QString key = auswahl_.waehlen(liste);
    if (key.isEmpty())
        return;
    if (!editing())
        mandanten().edit();
    mandanten().fieldByName(field).setAsString(key);
}

// Accounts depend on the export format, so one must be chosen first. The current index of the
// combo box counts, not the stored field, which means a format just picked but not yet saved is
// enough. The pick may start an edit by itself.
void TFormEinstellungen::pickAccount(const QString& field) {
    if (exportFormat_->currentIndex() <= 0) {
        vx::ui::showError(QStringLiteral("Wählen Sie zuerst ein Export-Format!"));
        exportFormat_->setFocus();
        return;
    }
    pick(QStringLiteral("FibuKonto"), field, false);
}

// Handles keys for the controls that installed this window as a filter. Returning true ends the
// key press here, anything else goes on to the base class.
bool TFormEinstellungen::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        if (k->modifiers() == Qt::NoModifier && k->key() == Qt::Key_F5) {
            if (accountFields_.contains(watched)) {
                pickAccount(accountFields_.value(watched));
                return true;
            }
            // A control without a picker gives an empty name and so no button, and F5 passes on.
            // With a picker the button is clicked rather than pick() called, so key and mouse take
            // the same path, including the guard and a disabled button.
            if (QPushButton* b = pickers_.value(f5Targets_.value(watched))) {
                b->click();
                return true;
            }
        }
        // Delete empties a lookup, which is how a chosen entry is removed again. The key is
        // consumed even when nothing is being edited. Edits are not lookups, so Delete keeps its
        // usual meaning in them.
        if (k->key() == Qt::Key_Delete) {
            if (auto* l = qobject_cast<vx::ui::DbLookupComboBox*>(watched)) {
                if (editing())
                    l->clearValue();
                return true;
            }
        }
    }
    return vx::ui::Form::eventFilter(watched, event);
}

bool TFormEinstellungen::formKeyDown(QKeyEvent& event) {
    if (event.modifiers() != Qt::NoModifier)
        return false;
    switch (event.key()) {
        case Qt::Key_F2:
            okClick();
            return true;
        case Qt::Key_F11:
            pages_->tabBar()->setFocus();
            return true;
        // Escape is reported as handled without doing anything, so it does not close the window
        // and lose or question changes. F2 acts like the OK button and F11 moves to the tab row.
        case Qt::Key_Escape:
            return true;
        default:
            return false;
    }
}

// Order matters here: the unbound values go into the record first, then everything is checked,
// then the record is posted, and only then does the window close. A failed check leaves the window
// open and the record still in edit, so the user can go on from there.
void TFormEinstellungen::okClick() {
    if (editing()) {
        vx::db::Table& m = mandanten();
        m.fieldByName(QStringLiteral("FiBuSchnittstelle"))
            .setAsInteger(exportFormat_->currentIndex());
        // Starts at 0, so the first button needs no test of its own: if none of 1 to 3 is checked,
        // 0 is the answer.
        int termin = 0;
        for (int i = 1; i <= 3; ++i)
            if (terminBenutzer_[size_t(i)]->isChecked())
                termin = i;
        m.fieldByName(QStringLiteral("AngebotTerminBenutzer")).setAsInteger(termin);
    }
    // All four edits are read before the check, because it judges them together with the export
    // format and the country. This also happens when no edit is running, since the numbers can be
    // changed without touching the record.
    for (size_t i = 0; i < 4; ++i)
        gelesen_[i] = vx::shell::leseNummer(nummernEdits_[i]->text());
    const QString land = mandanten().fieldByName(QStringLiteral("LandIDa")).asString();
    // A result means an error, with the text and the page to show. If it names a number, that edit
    // gets the focus, otherwise the country lookup does. The page is activated first, so that the
    // control is visible when it is focused.
    if (const auto f = vx::shell::pruefeOk(gelesen_, exportFormat_->currentIndex(), land)) {
        vx::ui::showError(f->text);
        pages_->setActivePage(int(f->seite));
        if (f->nummer)
            nummernEdits_[size_t(*f->nummer)]->setFocus();
        else
            byField_.value(QStringLiteral("LandIDa"))->setFocus();
        return;
    }
    if (editing() && !vx::ui::postBoundRecord(mandanten()))
        return;
    // The window closes only once the record has left the edit state. Without an edit this holds
    // from the start. closeDecided_ is raised around setModalResult so that canClose lets the
    // window go without asking, and is lowered again because the same window can be shown another
    // time.
    if (!editing()) {
        closeDecided_ = true;
        setModalResult(DialogResult::Ok);
        closeDecided_ = false;
    }
}

// Discards the changes of the client record without a question, unlike closing the window by other
// means, which goes through canClose. Number ranges already added or deleted lie in another table
// and are not taken back.
void TFormEinstellungen::abbrechenClick() {
    if (editing())
        mandanten().cancel();
    closeDecided_ = true;
    setModalResult(DialogResult::Abort);
    closeDecided_ = false;
}

// Decides whether the window may close when neither OK nor cancel was pressed. Nothing being
// edited needs no question. Otherwise Yes saves, No discards, and any other answer keeps the
// window open with the changes intact.
bool TFormEinstellungen::canClose() {
    if (closeDecided_ || !editing())
        return true;
    switch (vx::ui::askYesNoCancel(QStringLiteral("Änderungen speichern?"))) {
        case DialogResult::Yes:
            // An aborted post is passed over without a message, a database error is shown. In both
            // cases the state of the record gives the answer: if it is still being edited, the
            // save did not go through and the window stays open.
            try {
                vx::ui::updateBoundControls(mandanten());
                mandanten().post();
            } catch (const vx::db::Aborted&) {
            } catch (const vx::db::DbError& e) {
                vx::ui::showError(e.message());
            }
            return !editing();
        case DialogResult::No:
            mandanten().cancel();
            return true;
        default:
            return false;
    }
}

// Adds a row to the number dialog's table and opens the dialog on it. Client and kind are filled
// in before prepare() so that the dialog starts with a complete key, and so that the row falls
// into the range showRanges has set for the current page.
void TFormEinstellungen::nummernkreisNeu(int code) {
    vx::db::Table* t = nummernDialog_.dataSource().dataSet();
    if (!t)
        return;
    t->append();
    t->fieldByName(QStringLiteral("MandantID")).setAsInteger(mandantId());
    t->fieldByName(QStringLiteral("Code")).setAsInteger(code);
    nummernDialog_.prepare();
    vx::ui::runModal(nummernDialog_);
}

// Edits the current row of the shared table. The kind is not needed, since showRanges has already
// narrowed the table to the ranges of the page on which the button lies. An empty range has no
// current row, so nothing happens.
void TFormEinstellungen::nummernkreisAendern(int code) {
    Q_UNUSED(code);
    vx::db::Table* t = nummernDialog_.dataSource().dataSet();
    if (!t || t->isEmpty())
        return;
    t->edit();
    nummernDialog_.prepare();
    vx::ui::runModal(nummernDialog_);
}

void TFormEinstellungen::nummernkreisLoeschen(int code) {
    vx::db::Table* t = nummernDialog_.dataSource().dataSet();
    if (!t || t->isEmpty())
        return;
    // The user has to agree twice. The second question comes only after a yes to the first, and a
    // no to either leaves the row in place. The kind only chooses the wording; the row deleted is
    // the current one in the grid.
    if (!vx::ui::askYesNo(vx::shell::nummernkreisLoeschFrage(code)) || !vx::ui::frageNochmal())
        return;
    try {
        t->deleteRecord();
    } catch (const vx::db::DbError& e) {
        vx::ui::showError(e.message());
    }
}
