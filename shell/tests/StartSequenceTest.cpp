/*
 * Tests the order in which the program start creates windows and data modules, the progress steps
 * shown meanwhile, and the registry that creates them by name. A Recorder serves both as the
 * progress display and as the target of stub factories, so captions and creations land in one log
 * in the order they happen. runCreation() works through the creation table under a set of
 * switches, asks the registry for each class and moves the StartProgress on; the tests compare its
 * report, the log and the progress.
 */
#include "shell/ModuleRegistry.h"
#include "shell/StartSequence.h"

#include <gtest/gtest.h>

using namespace vx::shell;

namespace {

// Records steps and creations in one log, in the order they happen.
struct Recorder : StartDisplay {
    // A step with a caption is logged with the prefix "step:", one without as a bare "|". Class
    // names are logged as they are, which lets createdOnly() tell creations from steps.
    void showNextStep(int position, const QString& text) override {
        positions << position;
        log << (text.isEmpty() ? QStringLiteral("|") : QStringLiteral("step:") + text);
    }
    QStringList log;
    QList<int> positions;
};

// Takes the names from the creation table itself, whatever the switches say, and passes over rows
// that create nothing.
QStringList allClassNames() {
    QStringList names;
    for (const CreationRow& row : creationTable())
        if (row.kind == CreationRow::Kind::Create)
            names << row.text;
    return names;
}

// Names that a case switches off get a factory too, so a window created by mistake appears in the
// log as an extra entry. The factories refer to rec, which must live as long as they can be
// called; the name is copied because the list it comes from is temporary.
void registerAll(ModuleRegistry& registry, Recorder& rec) {
    for (const QString& name : allClassNames())
        registry.addFactory(name, [&rec, name] { rec.log << name; });
}

QStringList createdOnly(const QStringList& log) {
    QStringList out;
    for (const QString& e : log)
        if (e != u"|" && !e.startsWith(u"step:"))
            out << e;
    return out;
}

}  // namespace

// The two desktop cases differ only in four options, and each adds one creation and one step: 22
// planned steps become 26. In the terminal case the 10 passed in comes back as the number of
// steps.
TEST(StartSequence, CreationOrderAndStepsForThreeSwitchSets) {
    // schritte is the planned number of steps, weite the width of one on a bar of 1000, and shown
    // the number really taken. With 22 steps the width is 1000 / 22 = 45 in whole numbers; 23
    // steps are shown, so the position ends at 23 * 45 = 1035.
    struct Case {
        const char* name;
        CreationSwitches switches;
        int terminalSchritte;
        int schritte;
        int weite;
        int shown;
        QStringList order;
    };
    // The 23 windows common to both desktop cases. The order is part of the expectation, and the
    // data modules follow after them.
    const QStringList normalForms = {"TVelmarixMainForm",    "TDlgSelect",
                                     "TDlgIndexSuche",       "TFormBelegAdresse",
                                     "TFormBelegPositionen", "TFormProjekte",
                                     "TFormAdressen",        "TFormAdresse",
                                     "TFormArtikel",         "TFormArtikelMaske",
                                     "TFormBelege",          "TFormBeleg",
                                     "TFormOffenePosten",    "TFormEingabeListen",
                                     "TFormAnsprechpartner", "TFormZusatzadressen",
                                     "TDlgSchnellsuche",     "TDlgSpeichern",
                                     "TDlgDrucken",          "TDlgBelegArt",
                                     "TDlgBelegGruppe",      "TDlgBelegPosUebernehmen",
                                     "TDlgProgress"};
    CreationSwitches plain;
    CreationSwitches options;
    // Geburtstag, Objekte and Termine add their entries before TDatenModul, whereas EditionAuftrag
    // adds its module after TDatenModulListen.
    options.Geburtstag = options.Objekte = options.Termine = options.EditionAuftrag = true;
    CreationSwitches term;
    term.terminal = term.AnAbMelden = term.Termine = true;
    term.Objekte = term.Geburtstag = true;  // desktop-only rows stay out of the terminal

    const std::vector<Case> cases = {
        {"desktop without options", plain, 0, 22, 45, 23,
         normalForms + QStringList{"TDatenModul", "TDatenModulListen"}},
        {"desktop with four options", options, 0, 26, 38, 27,
         normalForms + QStringList{"TDatenModulGeburtstag", "TFormObjekte", "TDatenModulTermin",
                                   "TDatenModul", "TDatenModulListen", "TDatenModulAuftrag"}},
        {"terminal",
         term,
         10,
         10,
         100,
         11,
         {"TVelmarixMainForm", "TDlgSelect", "TDlgTimeMessage", "TDlgEinstellungenZeit",
          "TFormZeiterfassung", "TFormDateTime", "TDatenModulArbeitszeit", "TDatenModulTermin",
          "TDatenModul", "TDatenModulListen", "TDatenModulZeit"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ModuleRegistry registry;
        Recorder rec;
        registerAll(registry, rec);
        StartProgress progress(startSchritte(c.switches, c.terminalSchritte), &rec);
        EXPECT_EQ(progress.StartSchritte(), c.schritte);
        EXPECT_EQ(progress.StartSchrittweite(), c.weite);
        const CreationReport report = runCreation(c.switches, registry, progress);
        EXPECT_EQ(report.created, c.order);
        // The report tells what runCreation() claims, the log which factories really ran; both
        // must agree with the expected order.
        EXPECT_EQ(createdOnly(rec.log), c.order);
        EXPECT_TRUE(report.missing.isEmpty());
        EXPECT_EQ(progress.stepsDone(), c.shown);
        EXPECT_EQ(progress.StartPosition(), c.shown * c.weite);
        // The bar is full at or just before the last step.
        EXPECT_GE(progress.StartPosition() + c.weite, 1000);
    }
}

// The sequence needs EditionAuftrag switched on, because one of the captions belongs to its data
// module.
TEST(StartSequence, CaptionedStepsComeBeforeTheirCreations) {
    ModuleRegistry registry;
    Recorder rec;
    registerAll(registry, rec);
    CreationSwitches s;
    s.EditionAuftrag = true;
    StartProgress progress(startSchritte(s, 0), &rec);
    runCreation(s, registry, progress);
    const QStringList& log = rec.log;
    EXPECT_EQ(log.first(), QStringLiteral("step:Erstelle: Hauptformulare ..."));
    // The + 1 demands that the window follows its caption directly, with no other step or creation
    // between. A missing caption gives -1 + 1 = 0, where the log holds its first caption, so the
    // comparison fails then as well.
    EXPECT_EQ(log.indexOf("step:Erstelle: Unterformulare ...") + 1,
              log.indexOf("TFormEingabeListen"));
    EXPECT_EQ(log.indexOf("step:Erstelle: Dialoge ...") + 1, log.indexOf("TDlgSchnellsuche"));
    EXPECT_EQ(log.indexOf("step:Erstelle: Datenmodul ...") + 1, log.indexOf("TDatenModul"));
    EXPECT_EQ(log.indexOf("step:Erstelle: Datenmodul Auftrag ...") + 1,
              log.indexOf("TDatenModulAuftrag"));
    // The central data module comes after every window.
    EXPECT_GT(log.indexOf("TDatenModul"), log.indexOf("TDlgProgress"));
}

// Without options the table asks for 25 classes. Two have a factory, so 23 are reported missing,
// yet all 23 steps are counted: the progress does not depend on what is registered.
TEST(StartSequence, StepsCountWithoutTheWindowsBehindThem) {
    ModuleRegistry registry;
    Recorder rec;
    registry.addFactory("TVelmarixMainForm", [&rec] { rec.log << "TVelmarixMainForm"; });
    registry.addFactory("TDatenModul", [&rec] { rec.log << "TDatenModul"; });
    const CreationSwitches s;
    StartProgress progress(startSchritte(s, 0), &rec);
    const CreationReport report = runCreation(s, registry, progress);
    EXPECT_EQ(report.created, (QStringList{"TVelmarixMainForm", "TDatenModul"}));
    EXPECT_EQ(report.missing.size(), 23);
    EXPECT_EQ(progress.stepsDone(), 23);
}

// An unknown class, module or command is answered with false or 0 and raises no error, so callers
// can ask for parts that did not register.
TEST(ModuleRegistry, MissingProvidersAnswerNotPresentAndShutdownRunsInOrder) {
    ModuleRegistry registry;
    EXPECT_FALSE(registry.create("TFormAdressen"));
    EXPECT_EQ(registry.showModule(Modul::Adressen), 0);
    EXPECT_FALSE(registry.run("Mandanten1"));
    registry.addModuleWindow(Modul::Artikel, [] { return 3; });
    EXPECT_EQ(registry.showModule(Modul::Artikel), 3);
    QStringList order;
    // Added out of order on purpose: the lower number runs first, and steps with the same number
    // keep the order in which they were added, so b comes before c.
    registry.addShutdownStep(20, [&] { order << "b"; });
    registry.addShutdownStep(10, [&] { order << "a"; });
    registry.addShutdownStep(20, [&] { order << "c"; });
    registry.runShutdown();
    EXPECT_EQ(order, (QStringList{"a", "b", "c"}));
}
