#include "articles/stocktaking/StockTakingActions.h"
#include "articles/stocktaking/forms/StockTakingRegistration.h"
#include "articles/stocktaking/forms/TFormArtikelInventur.h"
#include "articles/stocktaking/forms/tests/StockTakingFixture.h"
#include "platform/db/DataSource.h"
#include "platform/db/DbError.h"
#include "platform/ui/CursorModel.h"
#include "shell/search/forms/TDlgSchnellsuche.h"

#include <QAbstractItemDelegate>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

using vx::ui::DialogResult;
using vx::ui::MessageKind;

namespace {

std::vector<QString> fieldsOf(const TFormArtikelInventur& form) {
    std::vector<QString> out;
    for (const vx::ui::ColumnLayout& c : form.DBGrid->cursorModel()->columns())
        out.push_back(c.fieldName);
    return out;
}

std::vector<QString> names(std::initializer_list<const char*> list) {
    std::vector<QString> out;
    for (const char* n : list)
        out.push_back(QLatin1String(n));
    return out;
}

class ArtikelInventurTest : public vx::test::StockTakingFixture {
protected:
    ArtikelInventurTest() {
        saveArticle(QStringLiteral("A1"),
                    {{"ArtikelTyp", 2}, {"EANCode", QStringLiteral("4006381333931")}});
        saveArticle(QStringLiteral("A2"), {{"ArtikelTyp", 1}});
        saveArticle(QStringLiteral("A3"),
                    {{"ArtikelTyp", 4}, {"EANCode", QStringLiteral("0012345678905")}});
        saveArticle(QStringLiteral("A4"), {{"ArtikelTyp", 5}});
        artikel().first();
    }
    std::unique_ptr<TFormArtikelInventur> grid(vx::articles::EntryGridPrinting p = {}) {
        return std::make_unique<TFormArtikelInventur>(*dm->dataSource(&artikel()), *runner,
                                                      std::move(p));
    }
};

const auto kFixed = {"IDa", "SuchCode", "ArtikelTyp", "BezeichnungGrid"};

std::vector<QString> fixedAnd(std::initializer_list<const char*> more) {
    std::vector<QString> out = names(kFixed);
    for (const char* n : more)
        out.push_back(QLatin1String(n));
    return out;
}

TEST_F(ArtikelInventurTest, EachModeBuildsItsColumnsBehindTheFourFixedOnes) {
    auto form = grid();
    form->SetMode(1);
    EXPECT_EQ(form->windowTitle(), u"Artikel - Inventurbestände erfassen");
    EXPECT_EQ(fieldsOf(*form), fixedAnd({"Bestand", "InventurBestandNeu", "LagerOrtIDa"}));
    form->DBGrid->setColumnWidth(5, 120);
    form->SetMode(1);
    EXPECT_EQ(form->DBGrid->columnWidth(5), 120) << "the same mode again changes nothing";
    form->SetMode(3);
    EXPECT_EQ(form->windowTitle(), u"Artikel - Bestände für Bestellwesen anpassen");
    EXPECT_EQ(fieldsOf(*form), fixedAnd({"Bestand", "MeldeBestand", "MindestBestand", "NotBestand",
                                         "BestellMenge"}));
    const auto editable = [&form](int column) {
        std::unique_ptr<QWidget> editor(form->DBGrid->itemDelegate()->createEditor(
            form->DBGrid->viewport(), {}, form->DBGrid->model()->index(0, column)));
        return editor != nullptr;
    };
    EXPECT_FALSE(editable(4)) << "Bestand";
    EXPECT_TRUE(editable(5)) << "MeldeBestand";
    EXPECT_FALSE(editable(0)) << "IDa";
    form->SetMode(2, {QStringLiteral("neuer Netto EK"), QStringLiteral("errechneter Netto EK")});
    EXPECT_EQ(form->windowTitle(), u"Artikel - Preise bearbeiten");
    EXPECT_EQ(fieldsOf(*form), fixedAnd({"NeuEKNetto", "NeuEKNettoRech"}));
    EXPECT_TRUE(form->ButtonReset->isHidden());
    EXPECT_TRUE(form->ButtonDrucken->isHidden());
    form->SetMode(1);
    form->SetMode(2, {QStringLiteral("errechneter Netto EK"), QStringLiteral("Netto VK")});
    EXPECT_EQ(fieldsOf(*form), fixedAnd({"VKNetto", "EKNettoRech"}));
    EXPECT_EQ(form->DBGrid->cursorModel()->columns()[4].title, u"Netto VK");
}

// Every column of every mode has a title of words, never the bare field name.
TEST_F(ArtikelInventurTest, EveryModeTitlesItsColumns) {
    auto form = grid();
    const auto titles = [&form] {
        std::vector<QString> out;
        for (const vx::ui::ColumnLayout& c : form->DBGrid->cursorModel()->columns())
            out.push_back(c.title);
        return out;
    };
    const auto header = [&form](int column) {
        return form->DBGrid->model()->headerData(column, Qt::Horizontal).toString();
    };
    const std::vector<QString> fixed = names({"Artikel-Nr.", "Such-Code", "Typ", "Bezeichnung"});
    const struct {
        int mode;
        std::vector<QString> more;
    } cases[] = {
        {1, names({"Bestand", "Inventur-Bestand", "Lagerort"})},
        {3, names({"Bestand", "Meldebestand", "Mindestbestand", "Notbestand", "Bestellmenge"})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        form->SetMode(c.mode);
        std::vector<QString> expected = fixed;
        expected.insert(expected.end(), c.more.begin(), c.more.end());
        EXPECT_EQ(titles(), expected);
        EXPECT_EQ(header(5), expected[5]);
    }
}

TEST_F(ArtikelInventurTest, TheListOpensTheTypesTwoToFourAndGetsItsOrderBack) {
    int sortOrder = 1;
    windows.onModal("TFormArtikelInventur", [&](vx::ui::Form& f) {
        auto& form = static_cast<TFormArtikelInventur&>(f);
        EXPECT_EQ(form.helpCode(), 20200);
        EXPECT_EQ(form.mode(), 1);
        EXPECT_EQ(artikel().recordCount(), 2);
        EXPECT_EQ(artikel().indexName(), u"SuchCodeIdx");
        EXPECT_TRUE(dm->dataSource(&artikel())->autoEdit());
        // The grid edits articles but creates none: an insert stops without a message.
        EXPECT_THROW(artikel().append(), vx::db::Aborted);
        EXPECT_EQ(artikel().state(), vx::db::State::Browse);
        EXPECT_EQ(form.DBGrid->currentIndex().column(), 6) << "the last column is selected";
        form.SetSortOrder(3);
        return DialogResult::Ok;
    });
    dm->dataSource(&artikel())->setAutoEdit(false);
    vx::articles::ArtikelInventurErfassen(*dm, 1, *runner, {}, sortOrder);
    EXPECT_EQ(sortOrder, 3);
    EXPECT_EQ(artikel().recordCount(), 4);
    EXPECT_FALSE(artikel().filtered());
    EXPECT_EQ(artikel().indexName(), QString());
    EXPECT_FALSE(dm->dataSource(&artikel())->autoEdit());
    artikel().append();
    EXPECT_EQ(artikel().state(), vx::db::State::Insert);
    artikel().cancel();
}

TEST_F(ArtikelInventurTest, TheEanSearchFindsCodesWithLeadingZeros) {
    auto form = grid();
    form->SetMode(1);
    form->show();
    form->SetSortOrder(3);
    for (const auto& [typed, found] :
         {std::pair{"0012345678905", "A3"}, std::pair{"4006381333931", "A1"}}) {
        form->EditSuchtext->setFocus();
        form->EditSuchtext->setText(QLatin1String(typed));
        EXPECT_TRUE(press(*form, Qt::Key_Enter));
        EXPECT_EQ(f("IDa").asString(), QLatin1String(found)) << typed;
        EXPECT_EQ(form->focusWidget(), form->DBGrid);
    }
}

TEST_F(ArtikelInventurTest, EscapeOpensTheQuickSearchInTheGridsOrders) {
    auto form = grid();
    form->SetMode(1);
    form->show();
    form->DBGrid->setFocus();
    windows.onModal("TDlgSchnellsuche", [&](vx::ui::Form& f) {
        auto& dlg = static_cast<TDlgSchnellsuche&>(f);
        dlg.SearchRow = 3;
        dlg.SearchText = QStringLiteral("0012345678905");
        return DialogResult::Ok;
    });
    EXPECT_TRUE(press(*form, Qt::Key_Escape));
    EXPECT_EQ(form->sortOrder(), 3);
    EXPECT_EQ(form->EditSuchtext->text(), u"0012345678905");
    EXPECT_EQ(f("IDa").asString(), u"A3");
    windows.onModal("TDlgSchnellsuche", [](vx::ui::Form&) { return DialogResult::Cancel; });
    form->EditSuchtext->setFocus();
    EXPECT_TRUE(press(*form, Qt::Key_Escape)) << "in the search field it is only swallowed";
    EXPECT_EQ(windows.shown().size(), 1);
    form->ComboBoxSortieren->setFocus();
    EXPECT_TRUE(press(*form, Qt::Key_Escape));
    EXPECT_EQ(windows.shown().size(), 2);
    EXPECT_EQ(form->focusWidget(), form->DBGrid);
}

TEST_F(ArtikelInventurTest, TheResetRunsTheArticleModeAndGoesToTheFirstArticle) {
    installFakeAction(vx::articles::kAktionInventurZuruecksetzen, 4);
    auto form = grid();
    form->SetMode(1);
    artikel().last();
    dialogs
        .expect(MessageKind::Confirmation,
                QStringLiteral("Alle bereits erfassten Inventur-Bestände zurücksetzen?"),
                DialogResult::Yes)
        .expect(MessageKind::Warning, QStringLiteral("Nicht nochmal anders überlegt?"),
                DialogResult::No)
        .expect(MessageKind::Information, QStringLiteral("4 Inventur-Bestände zurückgesetzt!"));
    form->ButtonReset->click();
    dialogs.verifyAllUsed();
    EXPECT_EQ(std::vector<int>(params.begin(), params.end()),
              std::vector<int>{vx::articles::kInventurArtikel});
    EXPECT_EQ(f("IDa").asString(), u"A1");
}

// A label dialog set to picking, done after two labels.
class PickingLabels : public vx::articles::LabelPrinting {
public:
    explicit PickingLabels(QStringList& log) : log_(log) {}
    ~PickingLabels() override { log_ << QStringLiteral("released"); }
    bool picking() const override { return true; }
    bool addLabel() override {
        log_ << QStringLiteral("label ") +
                    DatenModul()->TArtikel->fieldByName(QStringLiteral("IDa")).asString();
        return ++added_ == 2;
    }
    void printCollected() override { log_ << QStringLiteral("printed"); }

private:
    QStringList& log_;
    int added_ = 0;
};

TEST_F(ArtikelInventurTest, PrintingNeedsThePrintServicesAndPicksLabelsByDoubleClick) {
    EXPECT_FALSE(grid()->ButtonDrucken->isEnabled());
    QStringList log;
    vx::articles::EntryGridPrinting p;
    p.liste = [&log](const QString& form, vx::db::Table&) {
        log << QStringLiteral("list ") + form;
    };
    p.etiketten = [&log](const QString& form, vx::db::Table&) {
        log << QStringLiteral("labels ") + form;
        return std::make_unique<PickingLabels>(log);
    };
    p.formularWaehlen = [] { return std::optional<QString>(QStringLiteral("ArtBlatt")); };
    std::optional<QString> description;
    p.formularBeschreibung = [&description](const QString&) { return description; };
    p.formularDrucken = [&log](const QString& name, const QString& caption) {
        log << name + QStringLiteral(": ") + caption;
    };
    auto form = grid(std::move(p));
    form->SetMode(1);
    form->show();
    EXPECT_TRUE(form->ButtonDrucken->isEnabled());
    form->findChild<QAction*>(QStringLiteral("DruckListe"))->trigger();
    form->findChild<QAction*>(QStringLiteral("DruckEtiketten"))->trigger();
    EXPECT_TRUE(form->picking());
    EXPECT_TRUE(form->ButtonDrucken->isChecked());
    EXPECT_EQ(form->DBGrid->cellStyle(1, 0, false, false).background, QColor(Qt::cyan));
    const QModelIndex cell = form->DBGrid->model()->index(0, 0);
    Q_EMIT form->DBGrid->doubleClicked(cell);
    artikel().next();
    Q_EMIT form->DBGrid->doubleClicked(cell);
    EXPECT_FALSE(form->picking()) << "the dialog said it is done";
    EXPECT_FALSE(form->ButtonDrucken->isChecked());
    // Pressing the button while picking asks whether to print.
    form->findChild<QAction*>(QStringLiteral("DruckEtiketten"))->trigger();
    dialogs.expect(MessageKind::Confirmation, QStringLiteral("Etiketten drucken?"),
                   DialogResult::Yes);
    form->ButtonDrucken->click();
    EXPECT_FALSE(form->picking());
    form->findChild<QAction*>(QStringLiteral("DruckEtiketten"))->trigger();
    form->reject();
    EXPECT_FALSE(form->picking()) << "closing ends the picking without the question";
    dialogs.expect(MessageKind::Error, QStringLiteral("Formular ArtBlatt nicht gefunden!"));
    form->PrintForm();
    description = QStringLiteral("Preise & Bestände");
    form->PrintForm();
    dialogs.verifyAllUsed();
    EXPECT_EQ(log, (QStringList{"list LiInventur", "labels EtInventur", "label A1", "label A2",
                                "released", "labels EtInventur", "printed", "released",
                                "labels EtInventur", "released", "ArtBlatt: Preise && Bestände"}));
}

}  // namespace
