// The record of the active window, the follow-up, the search-code switch and the history views.
#include "shell/keys/forms/RecordResolver.h"

#include "core/datamodule/DatenModulFlags.h"
#include "platform/db/DataSource.h"
#include "platform/db/Table.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/TDlgSelect.h"
#include "shell/keys/KeyPorts.h"
#include "shell/keys/forms/Openers.h"
#include "shell/keys/tests/KeyTestSupport.h"
#include "shell/search/ExtraFields.h"
#include "shell/search/forms/TFormExtraFelder.h"
#include "testsupport/ScriptedWindows.h"
#include "testsupport/client/ClientFixture.h"

#include <gtest/gtest.h>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using vx::shell::Resolution;
using vx::test::ProbeForm;
using vx::ui::DialogResult;
using vx::ui::MessageKind;

namespace {

// A logged-in client whose current salutation is FR, with recording ports and scripted windows in
// place of the real ones. The tests below share this state, so a change to the row or the options
// reaches the expected keys and captions too.
class ResolverTest : public vx::test::ClientFixture {
protected:
    ResolverTest()
        : ClientFixture(vx::test::ClientStage::LoggedIn, "Modus=1\nExtraFelder=1\nProtokoll=1") {
        // The key FR comes back as linkIda and in the caption "Anrede FR". The call to first()
        // makes the row current, which a window needs to resolve a single record.
        add(*dm->TAnreden, {{"IDa", "FR"}, {"Anrede", "Frau"}});
        dm->TAnreden->first();
        // The names built here show both arguments in a message: kind 24 in the plural reads
        // "Mehrere-24", so a wrong kind or a singular fails the text comparison.
        vx::shell::setDatensatzArtName([](int kind, bool plural) {
            return QStringLiteral("%1-%2").arg(plural ? "Mehrere" : "Einer").arg(kind);
        });
    }
    // The name function is set outside the fixture object, so it is cleared here; otherwise it
    // would still answer in tests that run later.
    ~ResolverTest() override { vx::shell::setDatensatzArtName({}); }

    // A change-log row of ExtraFelder for Anrede FR.
    void logRow(int changeCount, int linkId, const char* linkIda, int gruppe, const char* ida) {
        // The link columns decide what the row stands for. A changed field uses linkId -1, linkIda
        // "FR" and gruppe -1 with the column name in ida; a deleted record uses -10000, ").(" and
        // -10000. Table 51 is the kind that TFormAnreden resolves to.
        add(*dm->TExtraFelderLink, {{"ChangeCount", changeCount},
                                    {"MandantID", 1},
                                    {"LinkTable", 51},
                                    {"LinkID", linkId},
                                    {"LinkIDa", linkIda},
                                    {"LinkGruppeID", gruppe},
                                    {"LinkBarcode", -1},
                                    {"IDa", ida},
                                    {"Inhalt", "alt"}});
    }

    vx::test::RecordingPorts ports;
    vx::test::ScriptedWindows windows;
};

// A document editor that stands on a position: it asks whether to link the document or the
// position.
class DocumentWindow : public ProbeForm, public vx::shell::RecordSource {
public:
    DocumentWindow() : ProbeForm(QStringLiteral("TFormBeleg")) {}
    // The data module and the table flag are ignored: this window always answers with the same
    // position, and just the caption passes through to the question.
    Resolution currentRecord(TDatenModul&, bool, const QString& caption) override {
        // The document and position values differ from each other (77 against 3 and 900), so a
        // test can tell from the numbers which of the two was linked.
        vx::shell::DocumentPosition p;
        p.mandantId = 1;
        p.gruppeId = 4;
        p.gruppeName = QStringLiteral("Rechnung");
        p.belegId = 77;
        p.belegNummer = QStringLiteral("4711");
        p.zeile2 = QStringLiteral("Muster GmbH");
        p.zeile6 = QStringLiteral("Köln");
        p.positionId = 3;
        p.artikelIda = QStringLiteral("A-1");
        p.barcode = 900;
        // This opens TDlgSelect, so a test that resolves this window registers a handler for that
        // dialog first. Yes gives kind 30, No gives kind 31.
        return vx::shell::resolveDocumentOrPosition(p, caption);
    }
};

// One window name with the record expected of it. With ok false just the kind is compared, and the
// fields after it are fillers.
struct RowCase {
    const char* window;
    bool forTable;
    bool ok;
    int kind;
    int mandantId;
    int linkId;
    const char* linkIda;
    const char* caption;
};

class WindowRowTest : public ResolverTest, public ::testing::WithParamInterface<RowCase> {};

}  // namespace

// The probe form carries nothing but its name, so the result depends on that name, the table flag
// and the rows of the fixture.
TEST_P(WindowRowTest, TheWindowNamesItsRecord) {
    const RowCase& c = GetParam();
    ProbeForm f(QString::fromLatin1(c.window));
    const Resolution r = vx::shell::ResolveCurrentRecord(*dm, &f, c.forTable, QStringLiteral("X"));
    EXPECT_EQ(r.ok, c.ok);
    // The kind is checked before the early return because a refusal carries one too: TFormAdressen
    // without an address still reports 10, while the unknown TDlgProbe reports 0.
    EXPECT_EQ(r.kind(), c.kind);
    if (!c.ok)
        return;
    EXPECT_EQ(r.record.context.mandantId, c.mandantId);
    EXPECT_EQ(r.record.context.linkId, c.linkId);
    EXPECT_EQ(r.record.context.linkIda, QString::fromUtf8(c.linkIda));
    EXPECT_EQ(r.record.caption, QString::fromUtf8(c.caption));
}

// With the flag false the current record is named; with it true the whole table is, shown by
// linkId -10000 and the table name in capitals. So TFormAnreden gives "FR" with "Anrede FR" in the
// first case and "X" with "ANREDEN" in the second. The client and employee rows are numbered,
// hence linkId 1, and they carry mandantId 0.
INSTANTIATE_TEST_SUITE_P(
    Windows, WindowRowTest,
    ::testing::Values(RowCase{"TFormAnreden", false, true, 51, 1, -1, "FR", "Anrede FR"},
                      RowCase{"TFormAnreden", true, true, 51, 1, -10000, "X", "ANREDEN"},
                      RowCase{"TFormMandanten", false, true, 2, 0, 1, "X", "Mandant 1"},
                      RowCase{"TFormEinstellungen", false, true, 2, 0, 1, "X", "Mandant 1"},
                      RowCase{"TFormBenutzer", false, true, 1, 0, 1, "X", "Mitarbeiter 1"},
                      // No address yet: the address list resolves no record.
                      RowCase{"TFormAdressen", false, false, 10, 0, 0, "", ""},
                      RowCase{"TFormAdressen", true, true, 10, 1, -10000, "X", "ADRESSEN"},
                      RowCase{"TDlgProbe", false, false, 0, 0, 0, "", ""}));

// In the address list the focused contact grid makes the contact the record.
TEST_F(ResolverTest, TheFocusedContactGridChoosesTheContactKind) {
    // By its name alone this window gives kind 10, as the table above shows; the grid has to turn
    // that into 11.
    ProbeForm f(QStringLiteral("TFormAdressen"));
    auto* grid = new vx::ui::DbGrid(&f);
    // The data source is the grid's one tie to the contacts, as it is given no name of its own.
    grid->setDataSource(dm->dataSource(dm->TAnsprechpartner));
    f.layout()->addWidget(grid);
    // The order matters: a widget receives the keyboard focus only in an active window, and the
    // pending events must run before the focus is read.
    f.activate();
    grid->setFocus();
    QCoreApplication::processEvents();
    // Asking for the table needs no stored contact, so the test can do without a row and expects
    // the table name as caption.
    const Resolution r = vx::shell::ResolveCurrentRecord(*dm, &f, true, QString());
    EXPECT_EQ(r.kind(), 11);
    EXPECT_EQ(r.record.caption, QStringLiteral("ANSPRECHPARTNER"));
}

// The document windows ask; each answer gives its kind and caption.
TEST_F(ResolverTest, DocumentOrPositionIsAskedInTheSharedChoiceDialog) {
    DocumentWindow w;
    QStringList shown;
    // The handler captures this variable by reference, so assigning a new answer later changes
    // what the same handler returns.
    DialogResult answer = DialogResult::Yes;
    windows.onModal(QStringLiteral("TDlgSelect"), [&](vx::ui::Form& f) {
        auto& d = static_cast<vx::ui::TDlgSelect&>(f);
        // Each opening appends four more texts, so the list is compared right after the first call
        // and not again.
        shown << d.PanelHeadline->text() << d.Button2->text() << d.Label2->text()
              << QString::number(f.helpCode());
        return answer;
    });
    // The caption passed here is worked into the explanation of the second button: "Verknüpft die
    // Datei-Ablage mit ...".
    Resolution r = vx::shell::ResolveCurrentRecord(*dm, &w, false, QStringLiteral("Datei-Ablage"));
    EXPECT_EQ(shown, (QStringList{"Womit möchten Sie verknüpfen?", "&Position",
                                  "Verknüpft die Datei-Ablage mit der aktiven Position des "
                                  "Beleges.",
                                  "50003"}));
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.kind(), 30);
    EXPECT_EQ(r.record.context.linkGruppeId, 4);
    EXPECT_EQ(r.record.context.linkId, 77);
    // The caption joins the group name in capitals, the document number and the two address lines:
    // Rechnung, 4711, Muster GmbH and Köln.
    EXPECT_EQ(r.record.caption, QStringLiteral("RECHNUNG Nr. 4711 / Muster GmbH, Köln"));
    answer = DialogResult::No;
    r = vx::shell::ResolveCurrentRecord(*dm, &w, false, QStringLiteral("Datei-Ablage"));
    // The position has its own kind and is found by its barcode 900. Its caption puts number 3 and
    // article A-1 in front of the unchanged document caption.
    EXPECT_EQ(r.kind(), 31);
    EXPECT_EQ(r.record.context.linkBarcode, 900);
    EXPECT_EQ(r.record.caption,
              QStringLiteral("POSITION Nr. 3 - A-1 zu RECHNUNG Nr. 4711 / Muster GmbH, Köln"));
    // Both ways of leaving the dialog must count as a refusal. The kind is then -1, which keeps a
    // cancelled question apart from an unknown window with its 0.
    for (DialogResult cancel : {DialogResult::Abort, DialogResult::Cancel}) {
        answer = cancel;
        r = vx::shell::ResolveCurrentRecord(*dm, &w, false, QStringLiteral("Datei-Ablage"));
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.kind(), -1);
    }
}

// Cancelling the question opens no follow-up, says nothing, and drops the row.
TEST_F(ResolverTest, ACancelledDocumentQuestionOpensNoFollowUp) {
    DocumentWindow w;
    windows.onModal(QStringLiteral("TDlgSelect"),
                    [](vx::ui::Form&) { return DialogResult::Abort; });
    // The entries are replaced with recorders, so the order of the calls becomes the result of the
    // test.
    vx::shell::KeyPorts::NewTask& task = vx::shell::keyPorts().task;
    task.create = [&] {
        ports.calls << QStringLiteral("create");
        return true;
    };
    task.fill = [&](const vx::shell::FileLinkValues&, int, const QDate&) {
        ports.calls << QStringLiteral("fill");
    };
    task.drop = [&] { ports.calls << QStringLiteral("drop"); };
    task.show = [&] { ports.calls << QStringLiteral("show"); };
    vx::shell::OpenWiedervorlage(*dm, &w);
    // A task that was created must be dropped again once the question is cancelled. Neither fill
    // nor show may appear, or an empty follow-up would reach the user.
    EXPECT_EQ(ports.calls, (QStringList{"create", "drop"}));
    // The cancel came from the user, so no message may follow it.
    EXPECT_TRUE(dialogs.transcript().empty());
}

// Linked or not, a new follow-up is of kind 3 and due today; only linkable kinds link it.
TEST_F(ResolverTest, ANewFollowUpIsDueTodayLinkedOrNot) {
    // Yes picks the document, so the position's values must not turn up in the link.
    windows.onModal(QStringLiteral("TDlgSelect"), [](vx::ui::Form&) { return DialogResult::Yes; });
    vx::shell::FileLinkValues filled;
    int art = 0;
    QDate datum;
    vx::shell::KeyPorts::NewTask& task = vx::shell::keyPorts().task;
    // Returning true lets the opener go on to fill and show the new task.
    task.create = [] { return true; };
    task.fill = [&](const vx::shell::FileLinkValues& l, int a, const QDate& d) {
        filled = l;
        art = a;
        datum = d;
    };
    task.drop = [] {};
    task.show = [&] { ports.calls << QStringLiteral("show"); };
    DocumentWindow beleg;
    vx::shell::OpenWiedervorlage(*dm, &beleg);
    // The values are client 1, kind 30, document 77, text key "X", group 4 and barcode -1. The
    // barcode 900 belongs to the position and stays out.
    EXPECT_EQ(filled, (vx::shell::FileLinkValues{1, 30, 77, QStringLiteral("X"), 4, -1}));
    EXPECT_EQ(art, 3);
    EXPECT_EQ(datum, QDate::currentDate());
    // A salutation is no record a task links to.
    ProbeForm anreden(QStringLiteral("TFormAnreden"));
    vx::shell::OpenWiedervorlage(*dm, &anreden);
    // The window does resolve to kind 51, yet the link carries kind 0 and -1 for the numbers. The
    // client 1 is kept, and the task is filled and shown all the same.
    EXPECT_EQ(filled, (vx::shell::FileLinkValues{1, 0, -1, QStringLiteral("X"), -1, -1}));
    EXPECT_EQ(art, 3);
    EXPECT_EQ(ports.calls, (QStringList{"show", "show"}));
}

// The knowledge base binds the search codes to its table while it is open, and the article
// search codes are back afterwards even when its window failed.
TEST_F(ResolverTest, TheSearchCodesAreBackAfterTheKnowledgeBaseFailed) {
    vx::db::Table& t = *dm->TSuchCode;
    // Folder, name and open state are noted before the call, as the knowledge base points this
    // same table object elsewhere.
    const QString folder = t.folder();
    const QString table = t.tableName();
    const bool wasOpen = t.isOpen();
    // The value -1 means that the window was never reached; the hook overwrites it with the mode
    // it finds.
    int modeInside = -1;
    QString tableInside;
    vx::shell::keyPorts().showKnowledgeBase = [&] {
        modeInside = vx::core::datenModulFlags().SuchCodeMode;
        tableInside = t.tableName();
        // The values are read before the throw, so the test sees the state inside the window as
        // well as the one after the failure.
        throw std::runtime_error("knowledge base failed");
    };
    // The exception has to pass through to the caller: the opener restores the search codes but
    // does not swallow the error.
    EXPECT_ANY_THROW(vx::shell::OpenKnowledgeBaseForm(*dm));
    EXPECT_EQ(vx::core::datenModulFlags().SuchCodeMode, 0);
    EXPECT_EQ(t.folder(), folder);
    EXPECT_EQ(t.tableName(), table);
    EXPECT_EQ(t.isOpen(), wasOpen);
    // The inner values say something only if the hook ran. Of the table name just the beginning is
    // compared.
    if (modeInside != -1) {
        EXPECT_EQ(modeInside, 1);
        EXPECT_TRUE(tableInside.startsWith(QStringLiteral("KnowledgeBaseSuchCode")));
    }
}

// A table whose kind keeps no history says so with the kind's plural name.
TEST_F(ResolverTest, AKindWithoutHistorySaysSo) {
    dialogs.expect(MessageKind::Information,
                   QStringLiteral("Für die aktuelle Tabelle (Mehrere-24) wird keine Historie "
                                  "geführt."));
    // The kind 24 is derived from the table behind the data source, and the field name plays no
    // part in the message.
    vx::shell::ShowChangeHistory(*dm, dm->dataSource(dm->TArtikelLose), QStringLiteral("Menge"));
    dialogs.expect(MessageKind::Information,
                   QStringLiteral("Für die aktuelle Tabelle (Mehrere-24) wird keine Historie "
                                  "geführt."));
    // Here the kind is passed directly, and the same text must come out as for the table.
    vx::shell::ShowDeletedRecords(*dm, 24);
}

// "Lieferant" is logged as "LieferantID": its changes are found under that name.
TEST_F(ResolverTest, TheChangesOfAFieldOpenTheChangeLog) {
    // The mode stays 0 until the handler has seen the window, so 0 afterwards means that nothing
    // was opened.
    int mode = 0;
    windows.onModal(QStringLiteral("TFormExtraFelder"), [&](vx::ui::Form& f) {
        mode = int(static_cast<TFormExtraFelder&>(f).mode());
        return DialogResult::Ok;
    });
    dialogs.expect(MessageKind::Information,
                   QStringLiteral("Für dieses Feld ist keine Änderung gespeichert!"));
    // The log is still empty, so the message appears in place of the window.
    vx::shell::ShowChangeHistory(*dm, dm->dataSource(dm->TAnreden), QStringLiteral("Lieferant"));
    EXPECT_EQ(mode, 0);
    // The row names the current salutation by its text key and holds the column name
    // "LieferantID", while the call below asks for "Lieferant".
    logRow(1, -1, "FR", -1, "LieferantID");
    vx::shell::ShowChangeHistory(*dm, dm->dataSource(dm->TAnreden), QStringLiteral("Lieferant"));
    EXPECT_EQ(mode, int(vx::shell::ExtraFeldMode::ChangeLog));
    // The search must not leave an index name set on the log table, as later users of the table
    // would then get a different order.
    EXPECT_TRUE(dm->TExtraFelderLink->indexName().isEmpty());
    // "Adresse" is logged under its key column too.
    mode = 0;
    // The mode was set back to 0 and the older row belongs to another field, so just this new row
    // can open the window.
    logRow(1, -1, "FR", -1, "AdresseID");
    vx::shell::ShowChangeHistory(*dm, dm->dataSource(dm->TAnreden), QStringLiteral("Adresse"));
    EXPECT_EQ(mode, int(vx::shell::ExtraFeldMode::ChangeLog));
}

// The deleted records of a kind are the rows with the deletion markers.
TEST_F(ResolverTest, DeletedRecordsOpenOnlyWhenOneIsStored) {
    int mode = 0;
    windows.onModal(QStringLiteral("TFormExtraFelder"), [&](vx::ui::Form& f) {
        mode = int(static_cast<TFormExtraFelder&>(f).mode());
        return DialogResult::Ok;
    });
    dialogs.expect(MessageKind::Information,
                   QStringLiteral("Für diese Tabelle (Mehrere-51) ist kein gelöschter Datensatz "
                                  "gespeichert!"));
    // Without a matching row the message is shown and the window stays closed.
    vx::shell::ShowDeletedRecords(*dm, 51);
    // These markers replace the -1, "FR" and -1 of a field change, which is how the two sorts of
    // row in one table are kept apart.
    logRow(1, -10000, ").(", -10000, "HR");
    vx::shell::ShowDeletedRecords(*dm, 51);
    EXPECT_EQ(mode, int(vx::shell::ExtraFeldMode::Deleted));
}

// The runner's window is made at the start and waits hidden: only a showing one refuses the
// change log and the deleted records.
struct RunnerCase {
    // The name becomes part of the test name, so it must be unique and may hold letters, digits
    // and underscores.
    const char* name;
    bool shows;
    bool deleted;  // the deleted records, else a field's changes
};

class RunnerWindowTest : public ResolverTest, public ::testing::WithParamInterface<RunnerCase> {};

TEST_P(RunnerWindowTest, OnlyAShowingRunnerRefusesTheHistory) {
    const RunnerCase& c = GetParam();
    int mode = 0;
    windows.onModal(QStringLiteral("TFormExtraFelder"), [&](vx::ui::Form& f) {
        mode = int(static_cast<TFormExtraFelder&>(f).mode());
        return DialogResult::Ok;
    });
    // The runner exists in each case and is shown in just two of them, so the cases differ in its
    // visibility and not in its existence.
    ProbeForm runner(QStringLiteral("TDlgProgress"));
    ProbeForm window(QStringLiteral("TFormAnreden"));
    if (c.shows) {
        runner.show();
        // The other window is activated after the runner is shown, so the refusal cannot depend on
        // the runner being the active window.
        window.activate();
        dialogs.expect(MessageKind::Error,
                       QStringLiteral("Gewünschtes Formular an dieser Stelle nicht verfügbar!\n"
                                      "TDlgProgress"));
    }
    // Both branches store a matching row first. Without it the view would stay closed for lack of
    // data, and a mode of 0 would prove nothing about the runner.
    if (c.deleted) {
        logRow(1, -10000, ").(", -10000, "HR");
        vx::shell::ShowDeletedRecords(*dm, 51);
    } else {
        logRow(1, -1, "FR", -1, "LieferantID");
        vx::shell::ShowChangeHistory(*dm, dm->dataSource(dm->TAnreden),
                                     QStringLiteral("Lieferant"));
    }
    const vx::shell::ExtraFeldMode opened =
        c.deleted ? vx::shell::ExtraFeldMode::Deleted : vx::shell::ExtraFeldMode::ChangeLog;
    // A refused call leaves the mode at 0; otherwise it must be the mode of the view that was
    // asked for.
    EXPECT_EQ(mode, c.shows ? 0 : int(opened));
}

const RunnerCase kRunnerCases[] = {
    {"ChangesWithTheRunnersWindowMadeOpen", false, false},
    {"ChangesWhileTheRunnerShowsAreRefused", true, false},
    {"DeletedWithTheRunnersWindowMadeOpen", false, true},
    {"DeletedWhileTheRunnerShowsAreRefused", true, true},
};

INSTANTIATE_TEST_SUITE_P(Keys, RunnerWindowTest, ::testing::ValuesIn(kRunnerCases),
                         [](const auto& info) { return std::string(info.param.name); });

// While the choice dialog is open the extra fields refuse with one box of their own: the open
// check itself says nothing.
TEST_F(ResolverTest, AnOpenChoiceDialogGivesOneBoxOnly) {
    vx::ui::TDlgSelect select;
    // The dialog is shown without waiting for an answer, so it is still open when the extra fields
    // are called.
    select.show();
    ProbeForm window(QStringLiteral("TFormAnreden"));
    dialogs.expect(MessageKind::Error, QStringLiteral("Aufruf der Extra-Felder jetzt nicht "
                                                      "möglich!\nBestätigen Sie zuerst den "
                                                      "Fragedialog."));
    vx::shell::OpenExtraFelder(*dm, &window, false, false, &window);
    // This confirms that the expected box did appear.
    dialogs.verifyAllUsed();
}
