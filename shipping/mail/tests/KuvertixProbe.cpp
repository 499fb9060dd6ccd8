// A second program for the mail-file crash test: hands the direct mail of kind 3 (the form kept
// for the user, to address 1) to the mail folder on client 1 in a process of its own and dies by
// SIGKILL at the n-th record of the mail's list (n > 0; 0 never). Prints "done" when it got
// through.
//   <program folder> <mail folder> <n>
#include "core/datamodule/ProgramVersion.h"
#include "core/datamodule/TDatenModul.h"
#include "core/settings/Switches.h"
#include "core/settings/TDatenModulIni.h"
#include "core/tools/ToolsGlobals.h"
#include "documents/DocumentModule.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/print/RecordingDevice.h"
#include "printforms/engine/EngineState.h"
#include "printforms/language/Ports.h"
#include "printforms/printing/DocumentPrinting.h"
#include "shipping/mail/TDatenModulKuvertix.h"
#include "testsupport/client/ProbeClient.h"
#include "testsupport/client/ProbeKill.h"

#include <QGuiApplication>
#include <csignal>
#include <cstdio>

namespace {

// The list's progress, which steps once a record: the process dies at the chosen one.
class KillAtRecord final : public vx::printforms::ListProgress {
public:
    explicit KillAtRecord(int n) : n_(n) {}
    bool visible() const override { return true; }
    void setRange(int) override {}
    void step(const QString&) override {
        // With n = 2 the first record counts to 1 and the second to 2, which ends the process.
        // With 0 the left side fails and nothing is counted. SIGKILL cannot be caught, so no
        // destructor runs and no buffer is flushed, as in a real crash.
        if (n_ > 0 && ++seen_ == n_)
            std::raise(SIGKILL);
    }
    void showCaption(const QString&) override {}
    void restoreCaption() override {}

private:
    int n_, seen_ = 0;
};

}  // namespace

// Builds just enough of the program to send one mail, with printer, mail folder and recipient
// replaced by fixed ones. Exit code 2 means too few arguments, 3 that the program version could
// not be read, and other nonzero codes come from opening the client.
int main(int argc, char** argv) {
    // Lets the probe run without a display, while a platform set by the caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    vx::test::ProbeDialogs dialogs;
    vx::ui::installDialogService(&dialogs);
    const QStringList args = app.arguments().mid(1);
    if (args.size() < 3)
        return 2;
    const QString folder = args[0], mailFolder = args[1];
    vx::core::InitSettingDefaults();
    if (!vx::core::GetProgrammVersion())
        return 3;
    vx::core::toolsGlobals().ReportDir = folder;
    TDatenModulIni ini;
    TDatenModul dm(folder);
    if (const int failed = vx::test::openProbeClient(dm))
        return failed;
    vx::documents::DocumentModule documents(dm);
    documents.install();
    // Starts from the program's own sources and replaces three of them. This must be done before
    // `s` is moved into the printing object.
    vx::printforms::DeviceSources s = vx::printforms::programDeviceSources(dm);
    s.installed = [] { return QStringList{QStringLiteral("Laser")}; };
    s.open = [](const QString& name) -> std::unique_ptr<vx::print::PrintDevice> {
        return std::make_unique<vx::print::RecordingDevice>(name);
    };
    s.mailFolder = [mailFolder] { return mailFolder; };
    vx::printforms::DocumentPrinting printing(dm, std::move(s));
    KillAtRecord killer(args[2].toInt());
    printing.ports().progress = &killer;

    vx::shipping::mail::KuvertixDienste d;
    d.empfaenger = [](const vx::shipping::mail::EmpfaengerFrage&, QString&) {
        return std::optional<QString>(QStringLiteral("k@x.de"));
    };
    // Opens a table of its own for each request and places it on the form with this key; an
    // unknown key gives a null pointer. The data module's TFormulare keeps its position.
    const auto form = [&dm](const QString& key) {
        auto t = std::make_unique<vx::db::Table>(*dm.database());
        t->setFolder(dm.TFormulare->folder());
        t->setTableName(dm.TFormulare->tableName());
        t->open();
        if (!t->locate(QStringLiteral("IDa"), {key}))
            t.reset();
        return t;
    };
    d.formularText = [form](const QString& key) -> std::optional<QString> {
        const auto t = form(key);
        if (!t)
            return std::nullopt;
        return t->fieldByName(QStringLiteral("Formular")).asString();
    };
    // Prints the job's list into the mail file; false tells the module that the form was not found
    // or the print failed.
    d.drucken = [&printing, form](const QString& key, int job, const QString& email,
                                  const vx::shipping::mail::MailAnlass&) {
        const auto t = form(key);
        if (!t)
            return false;
        vx::printforms::EngineState& e = printing.engine();
        // The engine takes its output mode, job number and recipient from this state, so it has to
        // be filled before PrintListe. The mail address travels in FaxNummer and is marked as
        // known.
        e.Ausgabe = vx::printforms::AusgabeModus::Kuvertix;
        e.TextFileMode = true;
        e.KuvertixJobNr = job;
        e.FaxNummer = email;
        e.FaxNummerBekannt = true;
        return printing.PrintListe(*t, 10, 1);
    };
    d.laufSichtbar = [] { return true; };
    // The services refer to `printing` and `dm`, so both are declared earlier and outlive this
    // object.
    vx::shipping::mail::TDatenModulKuvertix kuvertix(dm, std::move(d));
    vx::shipping::mail::MailAnlass anlass;
    anlass.AdresseID = 1;
    kuvertix.RunKuvertixEvent(0, 3, QString(), anlass);
    // RunKuvertixEvent returns nothing, so "done" and exit code 0 say that the process survived,
    // not that a mail was written. The test checks the job and the file for that.
    std::printf("done\n");
    std::fflush(stdout);
    return 0;
}
