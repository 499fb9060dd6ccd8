// The article editor's shop page, its sub-article number parts, the storage place and the
// replacement and option articles.
#include "addresses/forms/PickerBinding.h"
#include "articles/ArticleNumberRules.h"
#include "articles/ArticleRules.h"
#include "articles/forms/TDlgArtikelCode.h"
#include "articles/forms/TFormArtikelMaske.h"
#include "core/datamodule/TDatenModul.h"
#include "core/records/DatasetHelpers.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/Catalogue.h"
#include "platform/ui/DbCheckBox.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DbMemo.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/FieldLayout.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/WindowService.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

using vx::db::Table;

// The object name is more than a label here: the shop buttons pass it to the catalogue as the name
// of the command to run, so renaming such a button cuts it off from its command.
QPushButton* artikelMaskeSeitenButton(QWidget* parent, const QString& caption, const char* name) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    return b;
}

// A check box of a small-integer flag.
void flag(vx::ui::FieldLayout& b, const QString& caption, const QString& field) {
    // The field receives 1 or 0 instead of the box's own idea of true and false. The field name is
    // assigned again after both values are in place.
    vx::ui::DbCheckBox* c = b.check(caption, field);
    c->setValueChecked(QStringLiteral("1"));
    c->setValueUnchecked(QStringLiteral("0"));
    c->setDataField(field);
}

}  // namespace

// Fills the shop page from top to bottom through the layout helper: each call to group starts a
// new box, and the rows that follow go into it. The order of the calls is therefore the order on
// the screen, and b.box() means the group opened last.
void TFormArtikelMaske::buildWebShopPage(vx::ui::FieldLayout& b) {
    b.page(QStringLiteral("WebShop"));
    b.group(QStringLiteral(" Angaben zum Shop "), QStringLiteral("GroupBoxShop"));
    flag(b, QStringLiteral("Shop-Artikel"), QStringLiteral("Shop"));
    b.edit(QStringLiteral("Status"), QStringLiteral("ShopStatus"), true);
    flag(b, QStringLiteral("Topseller"), QStringLiteral("Topseller"));
    flag(b, QStringLiteral("versandkostenfrei"), QStringLiteral("Versandkostenfrei"));
    flag(b, QStringLiteral("Abverkauf"), QStringLiteral("Abverkauf"));
    b.edit(QStringLiteral("Pseudo-Preis"), QStringLiteral("PseudoPreis"));
    b.edit(QStringLiteral("Mindestabnahme"), QStringLiteral("MinPerOrder"));
    b.edit(QStringLiteral("Maximal pro Bestellung"), QStringLiteral("MaxPerOrder"));
    b.edit(QStringLiteral("Lieferzeit [Tage]"), QStringLiteral("Lieferzeit"));
    b.group(QStringLiteral(" Meta-Daten "), QStringLiteral("GroupBoxMeta"));
    for (const auto& [caption, field] :
         {std::pair{"Descriptions", "MetaDescriptions"}, std::pair{"Keywords", "MetaKeywords"}}) {
        // A memo would normally take the Tab key as text. Passing it on as a change of focus lets
        // the user walk through the page by keyboard, and the height limit keeps both memos from
        // pushing the categories down.
        vx::ui::DbMemo* m = b.boundMemo(b.box(), QLatin1String(field));
        m->setTabChangesFocus(true);
        m->setMaximumHeight(60);
        b.addRow(QLatin1String(caption), m);
    }
    b.group(QStringLiteral(" Kategorien "), QStringLiteral("GroupBoxKategorien"));
    DBGridKategorien = new vx::ui::DbGrid(b.box());
    DBGridKategorien->setObjectName(QStringLiteral("DBGridKategorien"));
    // The grid takes no typing. Assigning, removing and editing categories is left to the three
    // buttons below it.
    DBGridKategorien->setReadOnly(true);
    b.add(DBGridKategorien);
    auto* row = new QWidget(b.box());
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    ButtonShopKatNew = artikelMaskeSeitenButton(row, QStringLiteral("Shop-Kategorie zuweisen"),
                                                "ButtonShopKatNew");
    ButtonShopKatDelete = artikelMaskeSeitenButton(row, QStringLiteral("Shop-Kategorie entfernen"),
                                                   "ButtonShopKatDelete");
    ButtonShopKatEdit = artikelMaskeSeitenButton(row, QStringLiteral("Shop-Kategorien bearbeiten"),
                                                 "ButtonShopKatEdit");
    // The shop's categories and their window come with the shop module, through its commands.
    for (QPushButton* k : {ButtonShopKatNew, ButtonShopKatDelete, ButtonShopKatEdit}) {
        // The buttons start disabled, so a click does nothing until other code enables them. The
        // lambda copies the pointer k, because the loop variable is gone by the time a click
        // arrives.
        k->setEnabled(false);
        h->addWidget(k);
        vx::ui::connectGuarded(k, &QPushButton::clicked, this,
                               [k] { vx::ui::catalogue().run(k->objectName(), k); });
    }
    h->addStretch();
    b.add(row);
    b.stretch();
}

// Builds two halves side by side, the parts of the number on the left and the values of the
// selected part on the right. It creates the widgets and connects the buttons; the tables are
// attached later by bindArtikelCode.
void TFormArtikelMaske::buildUnterartikelPage() {
    auto* page = new QWidget(PageControl);
    page->setObjectName(QStringLiteral("TabSheetUnterartikelDefinition"));
    PageControl->addTab(page, QStringLiteral("Unterartikel-Definition"));
    auto* column = new QHBoxLayout(page);
    // Builds one half. The grid comes by reference and the buttons as addresses of the form's
    // member pointers, so that the members themselves are set; they must be filled before the
    // connections further down use them.
    const auto side = [&](const QString& title, vx::ui::DbGrid*& grid, const char* gridName,
                          std::initializer_list<std::pair<QPushButton**, const char*>> buttons) {
        auto* box = new QGroupBox(title, page);
        auto* v = new QVBoxLayout(box);
        grid = new vx::ui::DbGrid(box);
        grid->setObjectName(QLatin1String(gridName));
        grid->setReadOnly(true);
        v->addWidget(grid, 1);
        auto* h = new QHBoxLayout;
        for (const auto& [target, name] : buttons) {
            const QString n = QLatin1String(name);
            // The caption follows from the end of the object name: ButtonWDelete becomes "Löschen"
            // and ButtonRUp becomes "Auf". A name with none of the four tested endings falls
            // through to "Ab", so a button of a new kind needs its own branch here.
            const QString caption = n.endsWith(u"New")      ? QStringLiteral("Neu")
                                    : n.endsWith(u"Delete") ? QStringLiteral("Löschen")
                                    : n.endsWith(u"Edit")   ? QStringLiteral("Bearbeiten")
                                    : n.endsWith(u"Up")     ? QStringLiteral("Auf")
                                                            : QStringLiteral("Ab");
            *target = artikelMaskeSeitenButton(box, caption, name);
            h->addWidget(*target);
        }
        h->addStretch();
        v->addLayout(h);
        column->addWidget(box, 1);
    };
    side(QStringLiteral(" Aufteilung der Artikelnummer "), DBGridCode, "DBGridCode",
         {{&ButtonRNew, "ButtonRNew"},
          {&ButtonRDelete, "ButtonRDelete"},
          {&ButtonREdit, "ButtonREdit"},
          {&ButtonRUp, "ButtonRUp"},
          {&ButtonRDown, "ButtonRDown"}});
    side(QStringLiteral(" Mögliche Werte "), DBGridWerte, "DBGridWerte",
         {{&ButtonWNew, "ButtonWNew"},
          {&ButtonWDelete, "ButtonWDelete"},
          {&ButtonWEdit, "ButtonWEdit"}});
    const auto on = [this](QPushButton* b, auto f) {
        vx::ui::connectGuarded(b, &QPushButton::clicked, this, f);
    };
    // The number passed on selects the table: 1 stands for the parts in the left grid, 2 for the
    // values in the right one. The flag tells a new row from a change to the current one.
    on(ButtonRNew, [this] { EditArtikelCode(1, true); });
    on(ButtonREdit, [this] { EditArtikelCode(1, false); });
    on(ButtonRDelete, [this] { DeleteArtikelCode(1); });
    on(ButtonWNew, [this] { EditArtikelCode(2, true); });
    on(ButtonWEdit, [this] { EditArtikelCode(2, false); });
    on(ButtonWDelete, [this] { DeleteArtikelCode(2); });
    on(ButtonRUp, [this] { MoveArtikelCode(true); });
    on(ButtonRDown, [this] { MoveArtikelCode(false); });
    // Moving is for the parts: the buttons work while their grid has the focus.
    for (QPushButton* b : {ButtonRUp, ButtonRDown})
        b->setFocusPolicy(Qt::NoFocus);
}

// Links, opens and shows the two tables on first use, and returns false while the data module, the
// article source or one of the tables is absent. Each step checks whether it has been done
// already, so callers can run it before every action.
bool TFormArtikelMaske::bindArtikelCode() {
    TDatenModul* dm = DatenModul();
    if (!dm || !source_ || !dm->TArtikelCode || !dm->TArtikelCodeWerte)
        return false;
    Table& code = *dm->TArtikelCode;
    Table& werte = *dm->TArtikelCodeWerte;
    // The parts follow the article through IDa. An existing master link is left as it is, so this
    // form does not take the table away from whoever linked it before.
    if (!code.masterSource()) {
        code.setIndexName(QStringLiteral("ArtikelIdx"));
        code.setMasterFields(QStringLiteral("IDa"));
        code.setMasterSource(source_);
    }
    // The values hang on the parts table in turn, through its ID. Moving to another article thus
    // changes the parts, and moving to another part changes the values.
    if (!werte.masterSource()) {
        werte.setIndexName(QString());
        werte.setMasterFields(QStringLiteral("ID"));
        werte.setMasterSource(dm->dataSource(&code));
    }
    // Opening comes after the links, so that the tables start out limited to the current master
    // row.
    if (!code.isOpen())
        code.open();
    if (!werte.isOpen())
        werte.open();
    // The left grid's source stands for both grids, because the two are given theirs together in
    // this block. The layouts are thus set once and not on each call.
    if (!DBGridCode->dataSource()) {
        DBGridCode->setDataSource(dm->dataSource(&code));
        DBGridCode->setGridLayout({{QStringLiteral("Laenge"), 50, true,
                                    vx::ui::ColumnAlignment::Right, QStringLiteral("Länge")},
                                   {QStringLiteral("LaengeGenau"), 24, true,
                                    vx::ui::ColumnAlignment::Left, QStringLiteral("g")},
                                   {QStringLiteral("Bezeichnung"), 180, true,
                                    vx::ui::ColumnAlignment::Left, QStringLiteral("Bezeichnung")},
                                   {QStringLiteral("EigenePreise"), 50, true,
                                    vx::ui::ColumnAlignment::Left, QStringLiteral("Preise")}});
        DBGridWerte->setDataSource(dm->dataSource(&werte));
        DBGridWerte->setGridLayout({{QStringLiteral("TeilIDa"), 70, true,
                                     vx::ui::ColumnAlignment::Left, QStringLiteral("Teil-Nr.")},
                                    {QStringLiteral("Bezeichnung"), 200, true,
                                     vx::ui::ColumnAlignment::Left, QStringLiteral("Bezeichnung")},
                                    {QStringLiteral("EigeneZeile"), 50, true,
                                     vx::ui::ColumnAlignment::Left, QStringLiteral("Zeile")}});
        // The descriptions take the width the other columns leave.
        vx::ui::fitGridColumns(DBGridCode, 2);
        // The number is the position in the layout above, counted from 0: Bezeichnung is third in
        // the left grid, hence 2, and second in the right one, hence 1. It has to move along when
        // columns are inserted.
        vx::ui::fitGridColumns(DBGridWerte, 1);
    }
    return true;
}

// Runs the dialog for one part (mode 1) or one value (mode 2). The checks come first and leave the
// tables untouched; after them the row is put into edit or insert state, the dialog runs, and a
// row still open afterwards is cancelled. The data module pointer is used only once
// bindArtikelCode has confirmed it.
void TFormArtikelMaske::EditArtikelCode(int mode, bool neu) {
    TDatenModul* dm = DatenModul();
    if (!bindArtikelCode())
        return;
    Table& t = artikel();
    // The parts are linked through IDa, so without an article number there is nothing a new part
    // could belong to.
    const QString ida = t.fieldByName(QStringLiteral("IDa")).asString();
    if (ida.isEmpty()) {
        vx::ui::showInformation(QStringLiteral("Legen Sie zuerst einen Artikel an!"));
        return;
    }
    if (editing()) {
        vx::ui::showInformation(QStringLiteral("Speichern Sie zuerst den Artikel!"));
        return;
    }
    Table& code = *dm->TArtikelCode;
    Table& werte = *dm->TArtikelCodeWerte;
    // A value needs a part as its master row, so an empty parts table ends the call even for a new
    // value.
    if (mode == 2 && code.isEmpty()) {
        vx::ui::showInformation(QStringLiteral("Legen Sie zuerst eine Kennung an!"));
        return;
    }
    // Changing needs a current row. On an empty grid the button simply has no effect, without a
    // message.
    if (mode == 1 && !neu && code.isEmpty())
        return;
    if (mode == 2 && !neu && werte.isEmpty())
        return;
    if (mode == 1) {
        // The characters the number and the other parts take, each part with its separator.
        const QVariant eigene = neu ? QVariant() : code.fieldByName(QStringLiteral("ID")).value();
        // With the four-character number A100 and parts of length 3 and 2, the sum is 4 + (3 + 1)
        // + (2 + 1) = 11. When the part of length 3 is being changed, it is 4 + 3 = 7.
        int belegt = int(ida.size());
        {
            // The loop moves the cursor of the very table the grid shows. Both guards end with
            // this block, before the row is appended or edited.
            const vx::db::ViewGuard view(code);
            const vx::db::ControlsGuard quiet(code);
            for (code.first(); !code.eof(); code.next())
                if (code.fieldByName(QStringLiteral("ID")).value() != eigene)
                    belegt += code.fieldByName(QStringLiteral("Laenge")).asInteger() + 1;
        }
        // The limit holds for new parts only. An existing part can still be opened when the number
        // is full, for instance to shorten it.
        if (neu && belegt >= 15) {
            vx::ui::showInformation(
                QStringLiteral("Die Artikelnummer ist voll, kein Platz für weitere Unternummern!"));
            return;
        }
        // The occupied length goes into the shared rules object, where it stays until the next
        // call sets it. The getter may be unset or return null, and then the step is left out.
        if (vx::articles::ArticleNumberRules* n = numbers_ ? numbers_() : nullptr)
            n->NummernLaengeBelegt = belegt;
    }
    Table& row = mode == 1 ? code : werte;
    TDlgArtikelCode dlg(*dm->dataSource(&code), *dm->dataSource(&werte), this);
    // The row is opened before SetMode, so the dialog meets a table that is already in insert or
    // edit state.
    if (neu)
        row.append();
    else
        row.edit();
    dlg.SetMode(mode);
    // Once an existing part has its exact-length mark stored, the box is locked and the mark
    // cannot be taken back in this dialog. A new part leaves the box open.
    if (mode == 1 && !neu)
        dlg.CheckBoxGenau->setReadOnly(code.fieldByName(QStringLiteral("LaengeGenau")).asBoolean());
    vx::ui::runModal(dlg);
    // The dialog's result is not looked at; the state of the table decides. A saved row is back in
    // Browse, while anything else is an entry left open and is dropped, so no half-filled row
    // stays behind.
    if (row.state() != vx::db::State::Browse)
        row.cancel();
    (mode == 1 ? DBGridCode : DBGridWerte)->setFocus();
}

// Deletes the current part or value after a question. The table is checked first, so an empty grid
// raises no question.
void TFormArtikelMaske::DeleteArtikelCode(int mode) {
    TDatenModul* dm = DatenModul();
    if (!bindArtikelCode())
        return;
    Table& row = mode == 1 ? *dm->TArtikelCode : *dm->TArtikelCodeWerte;
    if (row.isEmpty() ||
        !vx::ui::askYesNo(mode == 1 ? QStringLiteral("Unterartikelkennung löschen?")
                                    : QStringLiteral("Unterartikelwert löschen?")))
        return;
    row.deleteRecord();
}

// Moves the current part within the article. A click on the buttons leaves the focus in the grid
// because they take none themselves; if the focus is elsewhere, for example in the values grid,
// nothing moves.
void TFormArtikelMaske::MoveArtikelCode(bool up) {
    if (!bindArtikelCode() || !DBGridCode->hasFocus())
        return;
    // Moving changes no length: the room check has nothing to add.
    if (vx::articles::ArticleNumberRules* n = numbers_ ? numbers_() : nullptr)
        n->NummernLaengeBelegt = 0;
    // A move that MovePosition reports as not done is answered with a beep instead of a message.
    if (!vx::core::MovePosition(*DatenModul()->TArtikelCode, up, QStringLiteral("ArtikelIDa")))
        QApplication::beep();
}

void TFormArtikelMaske::ButtonLagerOrtClick() {
    EditLagerOrtIDa->setFocus();
    if (!editing())
        return;
    // The warehouse and its places come with the stock module: shelf, floor and bin follow
    // the place, separated by tabs.
    const std::optional<QString> platz =
        vx::ui::catalogue().pick(QStringLiteral("ChooseLagerPlatz"), {ButtonLagerOrt, true, {}});
    // The edit state is tested again because the choice runs in between and the record may have
    // left it by then. A choice without a result leaves the four fields as they were.
    if (!platz || !editing())
        return;
    // The text A, tab, 3, tab, tab, 12 gives place A, shelf 3, an empty floor and bin 12. Empty or
    // absent pieces clear their field, so nothing of the former place remains next to the new one;
    // a fifth piece would be ignored.
    const QStringList teile = platz->split(QLatin1Char('\t'));
    const char* felder[] = {"LagerOrtIDa", "LagerRegal", "LagerBoden", "LagerPlatz"};
    for (int i = 0; i < 4; ++i) {
        vx::db::Field& f = artikel().fieldByName(QLatin1String(felder[i]));
        if (i < teile.size() && !teile[i].isEmpty())
            f.setValue(teile[i]);
        else
            f.clear();
    }
}

// Clears the same four fields that the choice of a place fills, so the two lists must stay alike.
// Outside an edit it does nothing.
void TFormArtikelMaske::ButtonDelLagerOrtClick() {
    if (!editing())
        return;
    for (const char* f : {"LagerOrtIDa", "LagerRegal", "LagerBoden", "LagerPlatz"})
        artikel().fieldByName(QLatin1String(f)).clear();
}

namespace {

// The article the list remembered; empty without one.
QString gemerkt(vx::articles::ArticleRules* rules) {
    // Both the rules object and its hook may be absent; either case reads like an article that was
    // never remembered.
    if (!rules || !rules->hooks().gemerkterArtikel)
        return {};
    return rules->hooks().gemerkterArtikel();
}

}  // namespace

// Taking a replacement also locks the article, whereas taking an option article leaves the lock
// alone.
void TFormArtikelMaske::ButtonErsatzIDaClick() {
    takeRemembered(EditErsatzIDa, true);
}

void TFormArtikelMaske::ButtonOptionsIDaClick() {
    takeRemembered(EditOptionsArtikelIDa, false);
}

// Writes the remembered article into the field the edit is bound to. The value goes through the
// table rather than the edit's text, so one method serves both edits.
void TFormArtikelMaske::takeRemembered(vx::ui::DbEdit* edit, bool sperren) {
    if (!editing())
        return;
    const QString ida = gemerkt(rules());
    if (ida.isEmpty()) {
        vx::ui::showInformation(QStringLiteral("Sie haben derzeit keinen Artikel gemerkt."));
        return;
    }
    artikel().fieldByName(edit->dataField()).setValue(ida);
    // The lock is set in the same edit as the replacement, so saving or cancelling the record
    // covers both. Nothing here resets it when the replacement is removed later.
    if (sperren)
        artikel().fieldByName(QStringLiteral("Gesperrt")).setValue(true);
    edit->setFocus();
}
