/*
 * Shows one of three appointment lists on a cursor of its own and returns the date of the row the
 * user picks. ShowFormTermine builds the dialog, setMode opens the table and narrows it to an
 * index range, and calcFields fills the display columns according to mode_. The date travels back
 * through TermineWahlDatum, which is cleared when the form shows and set by ButtonOKClick just
 * before the result becomes Ok.
 */
#include "calendar/appointments/forms/TFormTermine.h"

#include "calendar/appointments/TDatenModulTermin.h"
#include "calendar/appointments/TerminTexte.h"
#include "core/datamodule/TDatenModul.h"
#include "core/records/OwnCursor.h"
#include "core/settings/Switches.h"
#include "core/tools/ToolsGlobals.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DesignColumns.h"
#include "platform/ui/WindowService.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace vx::calendar {

namespace {

db::Field& lookFeld(db::Table& t, const char* name) {
    return t.fieldByName(QString::fromLatin1(name));
}

// Notes or descriptions as one line of at most 50 characters.
QString einzeilig(const QString& text) {
    QString s = text;
    // The pair goes first, so a Windows line break becomes one space; with the single characters
    // replaced first, "a\r\nb" would get two.
    s.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    s.replace(u'\r', u' ');
    s.replace(u'\n', u' ');
    return s.left(50);
}

}  // namespace

TFormTermine::TFormTermine(TDatenModulTermin& modul, QWidget* parent)
    : Form(QStringLiteral("TFormTermine"), parent), modul_(modul) {
    setWindowTitle(QStringLiteral("Übersicht offener Termine"));
    setHelpCode(230);
    TDatenModul& dm = modul_.dataModule();
    // The calculated and lookup fields are added while the table is still closed; setMode opens it
    // later.
    look_ = std::make_unique<db::Table>(*dm.database(), QStringLiteral("TTermineLook"));
    look_->addCalculatedField(QStringLiteral("DatumGrid"), db::FieldType::String, 10)
        .setDisplayLabel(QStringLiteral("Datum"));
    look_->addCalculatedField(QStringLiteral("Link"), db::FieldType::String, 50)
        .setDisplayLabel(QStringLiteral("Beleg"));
    // Finds the address by AdresseID = ID and shows its Name1. The field is created only when the
    // link table exists.
    if (dm.TAdressenLink)
        look_
            ->addLookupField(QStringLiteral("Adresse"), db::FieldType::String, 45,
                             {dm.TAdressenLink, QStringLiteral("AdresseID"), QStringLiteral("ID"),
                              QStringLiteral("Name1")})
            .setDisplayLabel(QStringLiteral("Name"));
    look_->onCalcFields.add(QStringLiteral("calendar.termineLook"), db::RulePhase::Check,
                            [this](db::Table& t) { calcFields(t); });
    // source_ points at look_ without owning it. It is declared after look_ in the class, so it is
    // destroyed first.
    source_ = std::make_unique<db::DataSource>(look_.get());
    source_->setAutoEdit(false);
    auto* column = new QVBoxLayout(this);
    DBGrid = new ui::DbGrid(this);
    DBGrid->setObjectName(QStringLiteral("DBGrid"));
    DBGrid->setReadOnly(true);
    DBGrid->setDataSource(source_.get());
    column->addWidget(DBGrid, 1);
    auto* buttons = new QHBoxLayout;
    ButtonOK = new QPushButton(QStringLiteral("OK"), this);
    ButtonOK->setObjectName(QStringLiteral("ButtonOK"));
    ButtonAbbrechen = new QPushButton(QStringLiteral("Abbrechen"), this);
    ButtonAbbrechen->setObjectName(QStringLiteral("ButtonAbbrechen"));
    buttons->addStretch();
    buttons->addWidget(ButtonOK);
    buttons->addWidget(ButtonAbbrechen);
    column->addLayout(buttons);
    ui::connectGuarded(ButtonOK, &QPushButton::clicked, this, [this] { ButtonOKClick(); });
    connect(ButtonAbbrechen, &QPushButton::clicked, this,
            [this] { setModalResult(ui::DialogResult::Cancel); });
    resize(620, 400);
}

// Defined here because the header only forward-declares Table and DataSource, and the unique_ptr
// members need the complete types to delete them.
TFormTermine::~TFormTermine() = default;

void TFormTermine::calcFields(db::Table& t) {
    // An appointment for a whole week shows its week number instead of a day: 15 January 2024
    // becomes "   KW 3", otherwise "15.01.2024". Both forms fit the field's 10 characters.
    lookFeld(t, "DatumGrid")
        .setValue(lookFeld(t, "Kalenderwoche").asBoolean()
                      ? QStringLiteral("   KW ") +
                            QString::number(lookFeld(t, "Datum").asDate().weekNumber())
                      : lookFeld(t, "Datum").asDate().toString(QStringLiteral("dd.MM.yyyy")));
    // Outside mode 1 the Link column carries the notes, and no document is looked up.
    if (mode_ != 1) {
        lookFeld(t, "Link").setValue(einzeilig(lookFeld(t, "Notizen").asString()));
        return;
    }
    const int gruppe = lookFeld(t, "BelegGruppeID").asInteger();
    const int beleg = lookFeld(t, "BelegID").asInteger();
    // Both numbers must be positive to name a document; otherwise the column stays empty.
    if (gruppe <= 0 || beleg <= 0) {
        lookFeld(t, "Link").clear();
        return;
    }
    // Indexed by document group. The leading blank fills position 0, so group 1 gives "A" and
    // group 10 gives "I"; higher groups fall back to a space.
    static const QString letters = QStringLiteral(" ATLRGPBSEI");
    // The bare number is the fallback, kept when the position table is closed or holds no matching
    // row.
    QString link = QString::number(beleg);
    TDatenModul& dm = modul_.dataModule();
    if (dm.TBelegPosTermin && dm.TBelegPosTermin->isOpen()) {
        db::Table& p = core::ownCursor(positionen_, *dm.TBelegPosTermin);
        // The cursor stays in positionen_ from row to row, so the index is set only when it
        // differs. findKey below relies on its order of group, document, barcode.
        if (p.indexName() != u"BarcodeIdx")
            p.setIndexName(QStringLiteral("BarcodeIdx"));
        if (p.findKey({gruppe, beleg, lookFeld(t, "Barcode").asInteger()}))
            link = (gruppe < letters.size() ? letters[gruppe] : u' ') + QString::number(beleg) +
                   u' ' + einzeilig(lookFeld(p, "Bezeichnung").asString());
    }
    // The description alone may take 50 characters, so the text with its prefix is cut again to
    // the field's size.
    lookFeld(t, "Link").setValue(link.left(50));
}

void TFormTermine::setMode(int mode, const QDate& start) {
    // Must be set before the table opens, since calcFields reads it for each row it computes.
    mode_ = mode;
    db::Table& t = *look_;
    const db::Table& like = *modul_.TTermine;
    // Closed before folder and name change, then opened on the same table the module's TTermine
    // uses, leaving that cursor's index, range and position alone.
    t.close();
    t.setFolder(like.folder());
    t.setTableName(like.tableName());
    t.open();
    TDatenModul& dm = modul_.dataModule();
    const int ich = core::toolsGlobals().CurrentUserID;
    const QString name = dm.MitarbeiterText(ich);
    // A text with this prefix is only a number in words, so the captions below leave it out.
    const bool bekannt = !name.startsWith(QStringLiteral("Mitarbeiter-Nr. "));
    const QString T = QStringLiteral("T");
    if (mode == 1) {
        t.setIndexName(QStringLiteral("StatusIdx"));
        // The same key serves as lower and upper bound, which fixes the leading index columns and
        // leaves the date free. With TermineGlobal on and client 3 it is T, 3, O; with it off, T,
        // O. The order must match StatusIdx.
        QVariantList key{T};
        if (core::switches().TermineGlobal)
            key << dm.Mandant.ID;
        key << QStringLiteral("O");
        t.setRange(key, key);
        // The start date only positions the cursor; rows with earlier dates stay in the range and
        // can be scrolled to.
        t.findNearest(key + QVariantList{start});
    } else if (mode == 2) {
        // Mode 1 keeps the caption and the "OK" text from the constructor; the other two lists
        // replace both.
        setWindowTitle(bekannt ? QStringLiteral("Persönliche Termine ") + name
                               : QStringLiteral("Persönliche Termine"));
        ButtonOK->setText(QStringLiteral("Gehe zu ..."));
        t.setIndexName(QStringLiteral("BenutzerIdx"));
        const QVariantList key{T, QStringLiteral("N"), ich};
        t.setRange(key, key);
        t.findNearest(key + QVariantList{start});
    } else {
        setWindowTitle(bekannt ? QStringLiteral("Erinnerungen ") + name
                               : QStringLiteral("Erinnerungen"));
        ButtonOK->setText(QStringLiteral("Gehe zu ..."));
        t.setIndexName(QStringLiteral("ErinnernIdx"));
        const QVariantList key{ich, 1};
        t.setRange(key, key);
        t.findNearest(key + QVariantList{start});
    }
    // The headings follow calcFields: Link is titled "Beleg" for mode 1 and "Notizen" for modes 2
    // and 3, where it holds the notes.
    if (mode == 3)
        DBGrid->setGridLayout(ui::designLayout({{"ErinnernDatum", 80, "Erinnern"},
                                                {"ErinnernZeit", 50, "um"},
                                                {"DatumGrid", 80, "Datum"},
                                                {"Zeit", 50, "Zeit"},
                                                {"ArtIDa", 40, "Art"},
                                                {"Adresse", 140, "Name"},
                                                {"Link", 200, "Notizen"}}));
    else if (mode == 2)
        DBGrid->setGridLayout(ui::designLayout({{"DatumGrid", 80, "Datum"},
                                                {"Zeit", 50, "Zeit"},
                                                {"ArtIDa", 40, "Art"},
                                                {"Adresse", 140, "Name"},
                                                {"Link", 200, "Notizen"}}));
    else
        DBGrid->setGridLayout(ui::designLayout({{"DatumGrid", 80, "Datum"},
                                                {"Zeit", 50, "Zeit"},
                                                {"ArtIDa", 40, "Art"},
                                                {"Adresse", 140, "Name"},
                                                {"Link", 160, "Beleg"},
                                                {"DruckAB", 20, "A"},
                                                {"DruckTasche", 20, "T"}}));
}

void TFormTermine::formShow() {
    TermineWahlDatum = QDate();
}

void TFormTermine::ButtonOKClick() {
    db::Table& t = *look_;
    // With no row to take a date from, OK ends the dialog like Cancel, so callers get an invalid
    // date.
    if (!t.isOpen() || t.isEmpty()) {
        setModalResult(ui::DialogResult::Cancel);
        return;
    }
    // Takes the appointment's own date in every mode, also in the reminder list, which shows
    // ErinnernDatum first.
    TermineWahlDatum = lookFeld(t, "Datum").asDate();
    setModalResult(ui::DialogResult::Ok);
}

QDate ShowFormTermine(TDatenModulTermin& modul, int mode, const QDate& start) {
    TFormTermine form(modul);
    form.setMode(mode, start);
    if (ui::runModal(form) != ui::DialogResult::Ok)
        return {};
    // The date is returned by value, so it outlives the local form.
    return form.TermineWahlDatum;
}

}  // namespace vx::calendar
