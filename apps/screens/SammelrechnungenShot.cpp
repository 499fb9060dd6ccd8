/*
 * Prepares booking data, then runs the document list's own menu command and takes two pictures on
 * the way. The data step writes through cursors of its own and refreshes the data module's tables,
 * so it has to finish before the list is shown. The pictures are taken inside a modal runner that
 * handles two dialogs by name and passes others to the previous runner, while file and message
 * boxes are answered by a separate callback. The result is true only when both pictures were saved
 * and an open item was found.
 */
#include "apps/screens/SammelrechnungenShot.h"

#include "apps/screens/Antworten.h"
#include "apps/screens/SampleDatabase.h"
#include "core/datamodule/TDatenModul.h"
#include "documents/forms/DocumentListRegistration.h"
#include "documents/forms/TFormBelege.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/Form.h"
#include "platform/ui/WindowService.h"
#include "shell/ModuleRegistry.h"

#include <QAction>
#include <QCheckBox>
#include <QFileDialog>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <cstdio>

namespace vx::screens {

namespace {

constexpr int kKunde = 1001;
constexpr int kErsteNotiz = 311;

// Notes 3/311..313 of the sample customer, one position of 10.00 net each, 1 to 3 pieces.
bool notizenAnlegen(TDatenModul& dm) {
    // A cursor of its own leaves the data module's address table on its current row while this one
    // is moved and edited.
    db::Table adressen(*dm.database());
    adressen.setFolder(dm.TAdressen->folder());
    adressen.setTableName(dm.TAdressen->tableName());
    adressen.open();
    if (!adressen.locate(QStringLiteral("ID"), {kKunde})) {
        std::fprintf(stderr, "vx_screens: no sample customer %d\n", kKunde);
        return false;
    }
    // The booking posts to the customer's debtor account.
    if (adressen.fieldByName(QStringLiteral("DebitorenKonto")).isNull()) {
        adressen.edit();
        // Customer 1001 gets account 10000 + 1001 % 1000 = 10001; an account already set is kept.
        adressen.fieldByName(QStringLiteral("DebitorenKonto")).setValue(10000 + kKunde % 1000);
        adressen.post();
    }
    // Booking needs the client's currency; the sample client has none set.
    if (dm.Mandant.WaehrungIDa.isEmpty()) {
        db::Table mandanten(*dm.database());
        mandanten.setFolder(dm.TMandanten->folder());
        mandanten.setTableName(dm.TMandanten->tableName());
        mandanten.open();
        if (mandanten.locate(QStringLiteral("ID"), {dm.Mandant.ID})) {
            mandanten.edit();
            mandanten.fieldByName(QStringLiteral("WaehrungIDa")).setValue(QStringLiteral("€"));
            mandanten.post();
        }
        // The loaded client data is held in memory apart from the table, so it is set as well as
        // the row, and even when the row is not found.
        dm.Mandant.WaehrungIDa = QStringLiteral("€");
    }
    const QString matchCode = adressen.fieldByName(QStringLiteral("MatchCode")).asString();
    // The first note stands for all three: once 3/311 exists no rows are added, though the account
    // and currency above are still checked first.
    if (dm.TBelege->locate(QStringLiteral("GruppeID;ID"), {3, kErsteNotiz}))
        return true;
    // n = 0 to 2 gives notes 311 to 313, dated 1 to 3 April 2026, with 1, 2 and 3 pieces, so 10,
    // 20 and 30 net.
    for (int n = 0; n < 3; ++n) {
        const int id = kErsteNotiz + n;
        addSampleRow(*dm.TBelege, {{"GruppeID", 3},
                                   {"ID", id},
                                   {"ArtID", 3},
                                   {"AdresseID", kKunde},
                                   {"MatchCode", matchCode},
                                   {"Status", 6},
                                   {"StatusGruppe", 1},
                                   {"Belegdatum", QDate(2026, 4, n + 1)},
                                   {"WaehrungIDa", QStringLiteral("€")},
                                   {"Bruttopreise", false},
                                   {"MwStfrei", false}});
        addSampleRow(*dm.TBelegPositionen, {{"BelegGruppeID", 3},
                                            {"BelegID", id},
                                            {"ID", 1},
                                            {"ArtikelIDa", QStringLiteral("1000")},
                                            {"ArtikelTyp", 2},
                                            {"MwStSatzID", 1},
                                            {"Bezeichnung", QStringLiteral("Schrauben")},
                                            {"Menge", n + 1},
                                            {"EinzelPreis", 10.0}});
    }
    for (db::Table* t : {dm.TAdressen, dm.TBelege, dm.TBelegPositionen})
        t->refresh();
    return true;
}

}  // namespace

bool photographCollectiveInvoices(const QDir& out, int settleMs) {
    TDatenModul* dm = DatenModul();
    if (!dm || !notizenAnlegen(*dm))
        return false;
    shell::ModuleRegistry& registry = shell::ModuleRegistry::instance();
    if (!registry.create(QStringLiteral("TFormBelege")) ||
        !registry.create(QStringLiteral("TFormBeleg")))
        return false;
    TFormBelege* liste = documents::formBelege();
    if (!liste)
        return false;
    liste->resize(1000, 600);
    liste->show();
    liste->SwitchToBelegGruppe(3);
    // Checks that the notes can be found after the switch to group 3, and leaves the table on
    // 3/311 before the menu command runs.
    if (!dm->TBelege->locate(QStringLiteral("GruppeID;ID"), {3, kErsteNotiz})) {
        std::fprintf(stderr, "vx_screens: the list does not show note 3/%d\n", kErsteNotiz);
        return false;
    }

    const QString wahlBild =
        out.absoluteFilePath(QStringLiteral("TDlgLfrInRech-Sammelrechnungen.png"));
    const QString listeBild =
        out.absoluteFilePath(QStringLiteral("TFormOffenePosten-Sammelrechnungen.png"));
    bool wahl = false, offen = false;
    ui::WindowService& fenster = ui::WindowService::instance();
    // Declared before the call because the lambda refers to it; it holds the previous runner by
    // the time a dialog is opened below.
    ui::WindowService::ModalRunner vorher;
    vorher = fenster.setModalRunner([&](ui::Form& dlg) {
        const QString name = dlg.objectName();
        std::fprintf(stderr, "vx_screens: modal %s\n", qUtf8Printable(name));
        if (name == u"TDlgLfrInRech") {
            // Collective invoices of this customer's notes, saved, printed and booked.
            dlg.show();
            for (const char* knopf : {"RadioGroupStatus1", "RadioGroupRechnung3"})
                if (auto* r = dlg.findChild<QRadioButton*>(QString::fromLatin1(knopf)))
                    r->setChecked(true);
            if (auto* nur = dlg.findChild<QCheckBox*>(QStringLiteral("CheckBoxAdresse"));
                nur && nur->isEnabled())
                nur->setChecked(true);
            QTest::qWait(settleMs);
            // The picture has to be taken before OK is clicked; the result returned below is read
            // after that click.
            wahl = gespeichert(dlg.grab(), wahlBild);
            if (auto* ok = dlg.findChild<QPushButton*>(QStringLiteral("ButtonOK")))
                ok->click();
            dlg.hide();
            return dlg.modalResult();
        }
        if (name == u"TFormOffenePosten") {
            dlg.resize(1000, 600);
            dlg.show();
            QTest::qWait(settleMs);
            offen = gespeichert(dlg.grab(), listeBild);
            dlg.hide();
            return ui::DialogResult::Cancel;
        }
        return vorher(dlg);
    });
    // The print goes to a PDF file in the program folder.
    const QString pdf =
        QDir(dm->programDir()).absoluteFilePath(QStringLiteral("Sammelrechnungen.pdf"));
    const auto kasten = [pdf](QWidget* modal) {
        if (auto* datei = qobject_cast<QFileDialog*>(modal)) {
            datei->selectFile(pdf);
            // QFileDialog makes accept() protected, so the call goes through the QDialog base;
            // being virtual, it still runs the file dialog's version.
            static_cast<QDialog*>(datei)->accept();
        } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            std::printf("box %s\n", qUtf8Printable(box->text()));
            box->accept();
        }
    };
    mitAntworten(
        [&] {
            // The menu is not opened on screen, so its signal is sent by hand to let connected
            // code update the item before isEnabled() is asked.
            Q_EMIT liste->item(QStringLiteral("MenuBeleg"))->menu()->aboutToShow();
            if (QAction* a = liste->item(QStringLiteral("LieferscheineInRechnungen"));
                a && a->isEnabled())
                a->trigger();
        },
        kasten, settleMs);
    liste->hide();
    // A run that booked nothing would show an empty list.
    db::Table posten(*dm->database());
    posten.setFolder(dm->TOffenePosten->folder());
    posten.setTableName(dm->TOffenePosten->tableName());
    posten.open();
    // Looks for an open item of the customer with a cursor opened after the run. Without one
    // `wahl` turns false, so the second picture is skipped and the call fails even if the first
    // file was written.
    if (!posten.locate(QStringLiteral("OPArt;AdresseID"), {QStringLiteral("O"), kKunde})) {
        std::fprintf(stderr, "vx_screens: no open item was booked\n");
        wahl = false;
    }
    if (wahl && registry.create(QStringLiteral("TFormOffenePosten")))
        mitAntworten([&] { registry.showModule(shell::Modul::OffenePosten); }, kasten, settleMs);
    // The runner refers to local variables, so it must be replaced before this function returns; a
    // return added after its installation has to do this too.
    fenster.setModalRunner(std::move(vorher));
    if (!wahl)
        std::printf("FAILED %s\n", qUtf8Printable(wahlBild));
    if (!offen)
        std::printf("FAILED %s\n", qUtf8Printable(listeBild));
    return wahl && offen;
}

}  // namespace vx::screens
