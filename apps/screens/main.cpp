// Opens the program's windows one by one on a sample database and saves a picture of each, for
// reviewing layouts without a desktop. Modal runs are answered by ModalAnswers and messages by
// the console stand-in, so that nothing waits for input.

#include "apps/screens/ConversionShots.h"
#include "apps/screens/KeyShots.h"
#include "apps/screens/LabelRunShot.h"
#include "apps/screens/ModalAnswers.h"
#include "apps/screens/ModalPictures.h"
#include "apps/screens/OrderDelivery.h"
#include "apps/screens/Photograph.h"
#include "apps/screens/RoutingShots.h"
#include "apps/screens/SammelrechnungenShot.h"
#include "apps/screens/SampleDatabase.h"
#include "apps/screens/ScreenWindows.h"
#include "apps/screens/WizardShots.h"
#include "core/datamodule/TDatenModul.h"
#include "platform/db/Table.h"
#include "platform/ui/AskWithButtons.h"
#include "platform/ui/GuardedApplication.h"
#include "platform/ui/QtDialogService.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDialog>
#include <QDir>
#include <QLocale>
#include <QPixmap>
#include <QScopeGuard>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <exception>
#include <functional>
#include <optional>

#ifndef VX_SCREENS_OUT
// Default of --out when the build defines no folder; being relative, it is resolved against the
// working directory.
#define VX_SCREENS_OUT "build/screens"
#endif

namespace {

// Makes the window of `entry`, saves its picture named after its class and lets it go.
bool photographWindow(const vx::ui::WindowEntry& entry, const QDir& out, int settleMs) {
    // A list window ranges the documents on its group; the next case finds its own again.
    vx::db::Table* belege = DatenModul() ? DatenModul()->TBelege : nullptr;
    // Stays empty when the table is missing or closed, and then nothing is put back afterwards.
    std::optional<vx::db::Table::View> ansicht;
    if (belege && belege->isOpen())
        ansicht = belege->saveView();
    // Runs on every way out, including the early return and a caught exception, and only after the
    // window is gone, since that lives in the inner try block. The module, the table pointer and
    // the open state are checked again because the window may have changed them in the meantime.
    const auto zurueck = qScopeGuard([&] {
        if (ansicht && DatenModul() && DatenModul()->TBelege == belege && belege->isOpen())
            belege->restoreView(*ansicht);
    });
    // Declared outside the try block so that it outlives the window created with it.
    vx::ui::WindowContext context;
    bool saved = false;
    try {
        std::unique_ptr<QObject> object = entry.create(context);
        // Factories return a plain QObject; one that isn't a widget can't be pictured and counts
        // as a failure.
        auto* window = qobject_cast<QWidget*>(object.get());
        if (!window) {
            std::fprintf(stderr, "vx_screens: %s is no window\n", qUtf8Printable(entry.className));
            return false;
        }
        saved = vx::screens::photograph(
            *window, out.absoluteFilePath(entry.className + QStringLiteral(".png")), settleMs);
        // Destroyed here, still inside the try block, so that the deferred deletions this triggers
        // can be carried out by the next line.
        object.reset();
        // No event loop runs between two windows, so objects released with deleteLater would
        // otherwise linger into the next picture.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    } catch (const std::exception& e) {
        // The exception ends here, so one failing window doesn't stop the windows after it.
        std::fprintf(stderr, "vx_screens: %s: %s\n", qUtf8Printable(entry.className), e.what());
    }
    return saved;
}

// Runs `show`, which opens a box of the program's dialog service, and saves the box's picture
// as Meldung.png.
bool photographShownBox(const std::function<void()>& show, const QDir& out, int settleMs) {
    vx::ui::QtDialogService service;
    // The service lives on this function's stack, so the previous one has to be installed again
    // before returning.
    vx::ui::DialogService* before = vx::ui::installDialogService(&service);
    const QString file = out.absoluteFilePath(QStringLiteral("Meldung.png"));
    bool saved = false;
    // Armed before show() is called, because show() blocks in the box's own event loop; the timer
    // fires inside that loop, takes the picture and ends the box, which lets show() return. With
    // no modal widget at that moment, saved stays false and the result is reported as FAILED.
    QTimer::singleShot(settleMs, [&] {
        if (QWidget* box = QApplication::activeModalWidget()) {
            saved = box->grab().save(file);
            // A box without an escape button ignores close(): end its run directly.
            if (auto* dialog = qobject_cast<QDialog*>(box))
                dialog->done(0);
            else
                box->close();
        }
    });
    show();
    vx::ui::installDialogService(before);
    std::printf("%s %s\n", saved ? "wrote" : "FAILED", qUtf8Printable(file));
    return saved;
}

// Shows a box of the program's dialog service, as a routine asks it, and saves its picture.
// `spec`: the text ("\n" for a line break), then "||" and the button captions split by "|".
bool photographBox(const QString& spec, const QDir& out, int settleMs) {
    // For example, "Speichern?||Ja|Nein" gives the text "Speichern?" and the captions "Ja" and
    // "Nein". Without "||" the second part is empty, which leaves no captions.
    const QStringList parts = spec.split(QStringLiteral("||"));
    // The command line delivers a backslash followed by an n as two characters; they become one
    // real line break here.
    const QString text = parts.value(0).replace(QStringLiteral("\\n"), QStringLiteral("\n"));
    const QStringList captions = parts.value(1).split(u'|', Qt::SkipEmptyParts);
    // Results are paired with captions by position, for up to four buttons: two captions take Yes
    // and No, three add Ok. The order therefore decides which result a caption stands for.
    static const QList<vx::ui::DialogResult> kResults = {
        vx::ui::DialogResult::Yes, vx::ui::DialogResult::No, vx::ui::DialogResult::Ok,
        vx::ui::DialogResult::Retry};
    return photographShownBox(
        [&] {
            // With no captions the box gets a single Ok button.
            vx::ui::askWithButtons(text, vx::ui::MessageKind::Confirmation,
                                   captions.isEmpty()
                                       ? QList<vx::ui::DialogResult>{vx::ui::DialogResult::Ok}
                                       : kResults.mid(0, captions.size()),
                                   captions);
        },
        out, settleMs);
}

// Shows `text` ("|" or "\n" between lines) in the error box a routine reports a failure with.
bool photographErrorBox(const QString& text, const QDir& out, int settleMs) {
    QString shown = text;
    // Every "|" is a line break here, unlike in photographBox, where it separates captions;
    // "A|B\nC" gives three lines.
    shown.replace(QStringLiteral("\\n"), QStringLiteral("\n")).replace(u'|', u'\n');
    return photographShownBox([&] { vx::ui::showError(shown); }, out, settleMs);
}

}  // namespace

int main(int argc, char** argv) {
    vx::ui::GuardedApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Velmarix"));
    QApplication::setOrganizationName(QStringLiteral("Velmarix"));
    // Windows are opened and closed one after another; with Qt's default, closing the last visible
    // one would ask the application to quit in the middle of the run.
    QApplication::setQuitOnLastWindowClosed(false);
    // Set before any window is made, so that default-constructed QLocale objects format the German
    // way, with a decimal comma.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Saves a picture of each window, shown on a sample database."));
    parser.addHelpOption();
    const QCommandLineOption outOption({QStringLiteral("o"), QStringLiteral("out")},
                                       QStringLiteral("Folder of the pictures."),
                                       QStringLiteral("folder"), QStringLiteral(VX_SCREENS_OUT));
    const QCommandLineOption onlyOption(QStringLiteral("only"),
                                        QStringLiteral("Only this window (may be repeated)."),
                                        QStringLiteral("class"));
    const QCommandLineOption listOption(QStringLiteral("list"),
                                        QStringLiteral("Lists the windows and ends."));
    const QCommandLineOption waitOption(QStringLiteral("wait"),
                                        QStringLiteral("Milliseconds to settle (default 300)."),
                                        QStringLiteral("ms"), QStringLiteral("300"));
    const QCommandLineOption gruppeOption(
        QStringLiteral("gruppe"),
        QStringLiteral("The sample document of this group is current (default 4, the invoice)."),
        QStringLiteral("group"), QStringLiteral("4"));
    const QCommandLineOption boxOption(
        QStringLiteral("meldung"),
        QStringLiteral("Only this box of the dialog service: its text (\\n between lines), then "
                       "|| and its button captions split by |."),
        QStringLiteral("text"));
    const QCommandLineOption fehlerOption(
        QStringLiteral("fehlermeldung"),
        QStringLiteral("Only this error box, as a routine reports a failure: its text (| or \\n "
                       "between lines)."),
        QStringLiteral("text"));
    const QCommandLineOption lieferungOption(
        QStringLiteral("lieferung"),
        QStringLiteral("Only the editor delivering an active order by F4, with its result."));
    const QCommandLineOption umwandlungOption(
        QStringLiteral("umwandlungen"),
        QStringLiteral("Only the editor's conversions: delivery, final invoice, document info."));
    const QCommandLineOption tastenOption(
        QStringLiteral("tasten"),
        QStringLiteral("Only the global keys: field information, change history, extra fields "
                       "and the address list from the client settings."));
    const QCommandLineOption assistentOption(
        QStringLiteral("assistent"),
        QStringLiteral("Only the document wizard's three steps for a new offer."));
    const QCommandLineOption routingOption(
        QStringLiteral("dpd-routing"),
        QStringLiteral("Only the DPD routing import from the main menu: check, question, import "
                       "and a refused delivery."));
    const QCommandLineOption etikettenOption(
        QStringLiteral("etiketten-lauf"),
        QStringLiteral("Only the address labels from the label dialog: the runner's bar while they "
                       "print."));
    const QCommandLineOption sammelOption(
        QStringLiteral("sammelrechnungen-gebucht"),
        QStringLiteral("Only three delivery notes of one customer made into collective invoices, "
                       "saved, printed and booked, and the open-items list after it."));
    parser.addOptions({outOption, onlyOption, listOption, waitOption, gruppeOption, boxOption,
                       lieferungOption, umwandlungOption, tastenOption, assistentOption,
                       routingOption, etikettenOption, sammelOption, fehlerOption});
    parser.addPositionalArgument(
        QStringLiteral("folder"),
        QStringLiteral("Where the program folder is made (default: a temporary folder)."),
        QStringLiteral("[folder]"));
    // Ends the program by itself for --help and for an unknown option, so the code below sees only
    // valid options.
    parser.process(app);

    // Text that is not a number gives 0, not the default of 300, and negative values are raised to
    // 0.
    const int settleMs = qMax(0, parser.value(waitOption).toInt());
    QDir out(parser.value(outOption));
    // Made absolute before the folder is handed on, so every picture path is built from the same
    // fixed base.
    out.makeAbsolute();
    // Declared ahead of the window list and the answers, which both receive it, so it outlives the
    // whole run.
    vx::screens::ModalPictures pictures(out, settleMs);
    const std::vector<vx::ui::WindowEntry>& windows = vx::screens::screenWindows(pictures);
    // Answered before the picture folder is created and the sample database started, so listing
    // needs neither.
    if (parser.isSet(listOption)) {
        for (const vx::ui::WindowEntry& w : windows)
            std::printf("%s\n", qUtf8Printable(w.className));
        return 0;
    }
    const QStringList only = parser.values(onlyOption);
    // Exit code 1 means the run could not begin; 2 means that at least one picture failed.
    if (!out.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "vx_screens: cannot create %s\n", qUtf8Printable(out.path()));
        return 1;
    }
    // The two box modes need no data and therefore return before the sample database is started.
    // Of several modes given together, the first one checked wins.
    if (parser.isSet(boxOption))
        return photographBox(parser.value(boxOption), out, settleMs) ? 0 : 2;
    if (parser.isSet(fehlerOption))
        return photographErrorBox(parser.value(fehlerOption), out, settleMs) ? 0 : 2;

    const QStringList positional = parser.positionalArguments();
    // Kept outside the block below, so the sample database is already closed down when the exit
    // code is formed from it.
    int failed = 0;
    {
        // Lives until the end of the block; the returns inside it destroy it too, after the
        // answers declared later.
        vx::screens::SampleDatabase sample(positional.value(0));
        if (!sample.start())
            return 1;
        std::printf("program folder %s\n", qUtf8Printable(sample.programFolder()));
        // Makes one document current for the windows that follow: with the default group this
        // looks for GruppeID 4 and ID 1. It is skipped when the table isn't open.
        if (TDatenModul* dm = DatenModul(); dm && dm->TBelege && dm->TBelege->isOpen())
            dm->TBelege->locate(QStringLiteral("GruppeID;ID"),
                                {parser.value(gruppeOption).toInt(), 1});
        // Needs the started sample for its login name and password, and stays in place for the
        // special runs as well as for the window loop, since each may open modal dialogs.
        const vx::screens::ModalAnswers answers(sample.loginName(), sample.password(), pictures);
        // From here on each special run replaces the window loop, so --only has no effect together
        // with one of them.
        if (parser.isSet(lieferungOption))
            return vx::screens::photographDelivery(out, settleMs) ? 0 : 2;
        if (parser.isSet(assistentOption))
            return vx::screens::photographWizard(out, settleMs) ? 0 : 2;
        if (parser.isSet(tastenOption))
            return vx::screens::photographKeys(out, settleMs, pictures) ? 0 : 2;
        if (parser.isSet(routingOption))
            return vx::screens::photographDpdRouting(out, settleMs) ? 0 : 2;
        if (parser.isSet(etikettenOption))
            return vx::screens::photographLabelRun(out, settleMs) ? 0 : 2;
        if (parser.isSet(sammelOption))
            return vx::screens::photographCollectiveInvoices(out, settleMs) ? 0 : 2;
        if (parser.isSet(umwandlungOption))
            return vx::screens::photographConversions(out, settleMs, pictures) ? 0 : 2;
        for (const vx::ui::WindowEntry& w : windows) {
            // Names are compared whole and with their case; without --only every window is taken.
            if (!only.isEmpty() && !only.contains(w.className))
                continue;
            // A failure is only counted and the loop goes on, so one run shows all windows that
            // fail.
            if (!photographWindow(w, out, settleMs))
                ++failed;
        }
    }
    return failed == 0 ? 0 : 2;
}
