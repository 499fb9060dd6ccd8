/*
 * Registers two catalogue windows whose factories fill empty tables with sample rows and return a
 * form ready to be shown. Registration stores the factories; the database work happens when a
 * window is created, and it goes through the shared data module, which must exist by then. Each
 * factory looks for existing rows first, so creating a window again adds no duplicates. A factory
 * that lacks its module or table returns null instead of a form.
 */
#include "apps/screens/KnowledgeProjectShots.h"

#include "calendar/knowledge/TDatenModulKnowledgeBase.h"
#include "calendar/knowledge/forms/TFormKnowledgeBase.h"
#include "calendar/projects/forms/TFormProjekte.h"
#include "core/datamodule/OptionalModules.h"
#include "core/datamodule/TDatenModul.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "shell/lists/ListSettings.h"

#include <QDate>

namespace vx::screens {

namespace {

// The modules live as long as the window that shows them.
class KnowledgeShotHolder : public QObject {
public:
    explicit KnowledgeShotHolder(TDatenModul& dm) : modules(dm) {}
    // Built from the data module that the holder is given, so that data module has to outlive the
    // window.
    core::OptionalModules modules;
};

// Appends and posts one entry. Code, headline, source and keywords vary by call; issue, page and
// description are the same in each entry. The texts arrive as UTF-8.
void knowledgeSample(db::Table& t, const char* code, const char* headline, const char* quelle,
                     const char* worte) {
    t.append();
    t.fieldByName(QStringLiteral("SuchCode")).setValue(QString::fromUtf8(code));
    t.fieldByName(QStringLiteral("Headline")).setValue(QString::fromUtf8(headline));
    t.fieldByName(QStringLiteral("QuelleIDa")).setValue(QString::fromUtf8(quelle));
    t.fieldByName(QStringLiteral("Ausgabe")).setValue(QStringLiteral("12/05"));
    t.fieldByName(QStringLiteral("Seite")).setValue(112);
    t.fieldByName(QStringLiteral("Schlagworte")).setValue(QString::fromUtf8(worte));
    t.fieldByName(QStringLiteral("Beschreibung"))
        .setValue(QStringLiteral("Zugang über das Verwaltungsmenü, danach neu starten."));
    t.post();
}

}  // namespace

void addKnowledgeProjectShots(ui::Catalogue& c) {
    c.addWindow({QStringLiteral("TFormKnowledgeBase"), 0, QStringLiteral("-"), QStringLiteral("-"),
                 [](ui::WindowContext&) -> std::unique_ptr<QObject> {
                     TDatenModul& dm = *DatenModul();
                     // The holder has no parent yet, so until setParent below each early return
                     // has to delete it by hand.
                     auto* holder = new KnowledgeShotHolder(dm);
                     auto* m = calendar::knowledge::CheckDMKnowledgeBase(holder->modules);
                     if (!m) {
                         delete holder;
                         return nullptr;
                     }
                     if (m->TKnowledgeBase.isEmpty()) {
                         knowledgeSample(m->TKnowledgeBase, "NETZ", "Router einrichten", "CT",
                                         "Netz Router");
                         knowledgeSample(m->TKnowledgeBase, "DRUCK", "Drucker im Netz freigeben",
                                         "PC", "Drucker Netz");
                     }
                     // Appending leaves the cursor on the last new row; the form is built with the
                     // first entry current.
                     m->TKnowledgeBase.first();
                     auto form = std::make_unique<calendar::knowledge::TFormKnowledgeBase>(
                         *m, calendar::knowledge::KnowledgeBaseDienste{});
                     // The window's last child: the module goes after the window's controls.
                     holder->setParent(form.get());
                     return form;
                 }});
    c.addWindow({QStringLiteral("TFormProjekte"), 0, QStringLiteral("-"), QStringLiteral("-"),
                 [](ui::WindowContext&) -> std::unique_ptr<QObject> {
                     TDatenModul& dm = *DatenModul();
                     if (!dm.TProjekte)
                         return nullptr;
                     auto form = std::make_unique<calendar::projects::TFormProjekte>(dm, -1);
                     db::Table& t = *dm.TProjekte;
                     // This setting is shared and keeps -1 after the picture. It has to be set
                     // before the filter is applied, and it matches the AdresseID of the sample
                     // row below.
                     shell::listenEinstellungen().ProjektAdresseID = -1;
                     form->ApplyStatusFilter();
                     // Emptiness is judged after the filter, so projects that the filter hides do
                     // not stop the sample row from being added.
                     if (t.isEmpty()) {
                         t.append();
                         // The sample's fields as the list rules give a new general project.
                         t.fieldByName(QStringLiteral("AdresseID")).setValue(-1);
                         t.fieldByName(QStringLiteral("LfdNummer")).setValue(1);
                         t.fieldByName(QStringLiteral("Status")).setValue(0);
                         t.fieldByName(QStringLiteral("Datum")).setValue(QDate(2026, 1, 12));
                         t.fieldByName(QStringLiteral("Bezeichnung"))
                             .setValue(QStringLiteral("Umbau Halle 3"));
                         t.fieldByName(QStringLiteral("Submission")).setValue(QDate(2026, 3, 2));
                         t.post();
                     }
                     // Applied a second time so that the list is built with the new row already
                     // posted.
                     form->ApplyStatusFilter();
                     return form;
                 }});
}

}  // namespace vx::screens
