#include "shell/StartSequence.h"

#include "shell/ModuleRegistry.h"

#include <algorithm>

namespace vx::shell {

namespace {

using Row = CreationRow;
using M = Row::Mode;
using C = Row::Condition;

std::vector<Row> buildTable() {
    std::vector<Row> t;
    auto step = [&t](M m, const char* caption = "", C c = C::None) {
        t.push_back({m, c, Row::Kind::Step, QString::fromUtf8(caption)});
    };
    auto make = [&t](M m, const char* name, C c = C::None) {
        t.push_back({m, c, Row::Kind::Create, QString::fromUtf8(name)});
    };
    step(M::Both, "Erstelle: Hauptformulare ...");
    make(M::Both, "TVelmarixMainForm");
    make(M::Both, "TDlgSelect");
    step(M::Both);
    for (const char* name :
         {"TDlgTimeMessage", "TDlgEinstellungenZeit", "TFormZeiterfassung", "TFormDateTime"}) {
        make(M::Terminal, name);
        step(M::Terminal);
    }
    make(M::Terminal, "TDatenModulArbeitszeit", C::AnAbMelden);
    make(M::Terminal, "TDatenModulArbeitsvorgang", C::ArbVorgaenge);

    const char* mainForms[] = {"TDlgIndexSuche", "TFormBelegAdresse", "TFormBelegPositionen",
                               "TFormProjekte",  "TFormAdressen",     "TFormAdresse",
                               "TFormArtikel",   "TFormArtikelMaske", "TFormBelege",
                               "TFormBeleg",     "TFormOffenePosten"};
    for (size_t i = 0; i < std::size(mainForms); ++i) {
        if (i > 0)
            step(M::Normal);
        make(M::Normal, mainForms[i]);
    }
    step(M::Normal, "Erstelle: Unterformulare ...");
    make(M::Normal, "TFormEingabeListen");
    step(M::Normal);
    make(M::Normal, "TFormAnsprechpartner");
    step(M::Normal);
    make(M::Normal, "TFormZusatzadressen");

    step(M::Normal, "Erstelle: Dialoge ...");
    make(M::Normal, "TDlgSchnellsuche");
    step(M::Normal);
    make(M::Normal, "TDlgSpeichern");
    step(M::Normal);
    make(M::Normal, "TDlgDrucken");
    step(M::Normal);
    make(M::Normal, "TDlgBelegArt");
    make(M::Normal, "TDlgBelegGruppe");
    step(M::Normal);
    make(M::Normal, "TDlgBelegPosUebernehmen");
    step(M::Normal);
    make(M::Normal, "TDlgProgress");

    struct Optional {
        M mode;
        C cond;
        const char* name;
    };
    for (const Optional& o : {Optional{M::Normal, C::Geburtstag, "TDatenModulGeburtstag"},
                              Optional{M::Normal, C::Objekte, "TFormObjekte"},
                              Optional{M::Normal, C::WebShop, "TDatenModulWebShop"},
                              Optional{M::Both, C::Termine, "TDatenModulTermin"},
                              Optional{M::Both, C::EditionSorvanta, "TDatenModulSorvanta"},
                              Optional{M::Both, C::AufTypen, "TDlgAuftragsTyp"}}) {
        step(o.mode, "", o.cond);
        make(o.mode, o.name, o.cond);
    }
    step(M::Both, "Erstelle: Datenmodul ...");
    make(M::Both, "TDatenModul");
    step(M::Both, "Erstelle: Datenmodul Listen ...");
    make(M::Both, "TDatenModulListen");
    step(M::Both, "Erstelle: Datenmodul Auftrag ...", C::EditionAuftrag);
    make(M::Both, "TDatenModulAuftrag", C::EditionAuftrag);
    step(M::Terminal, "Erstelle: Datenmodul Zeit ...");
    make(M::Terminal, "TDatenModulZeit");
    step(M::Terminal);
    return t;
}

bool conditionHolds(C c, const CreationSwitches& s) {
    switch (c) {
        case C::None:
            return true;
        case C::Geburtstag:
            return s.Geburtstag;
        case C::Objekte:
            return s.Objekte;
        case C::WebShop:
            return s.WebShop;
        case C::Termine:
            return s.Termine;
        case C::EditionSorvanta:
            return s.EditionSorvanta;
        case C::AufTypen:
            return s.AufTypen;
        case C::EditionAuftrag:
            return s.EditionAuftrag;
        case C::AnAbMelden:
            return s.AnAbMelden;
        case C::ArbVorgaenge:
            return s.ArbVorgaenge;
    }
    return false;
}

}  // namespace

const std::vector<CreationRow>& creationTable() {
    static const std::vector<CreationRow> table = buildTable();
    return table;
}

bool rowApplies(const CreationRow& row, const CreationSwitches& s) {
    if (row.mode == M::Normal && s.terminal)
        return false;
    if (row.mode == M::Terminal && !s.terminal)
        return false;
    return conditionHolds(row.condition, s);
}

int startSchritte(const CreationSwitches& s, int terminalSchritte) {
    if (s.terminal)
        return terminalSchritte;
    int n = 22;
    for (bool on : {s.EditionAuftrag, s.Geburtstag, s.Termine, s.EditionSorvanta, s.Objekte,
                    s.AufTypen, s.WebShop})
        n += on ? 1 : 0;
    return n;
}

StartProgress::StartProgress(int schritte, StartDisplay* display)
    : schritte_(schritte), weite_(schritte > 0 ? 1000 / schritte : 1000), display_(display) {}

void StartProgress::StartStep(const QString& text) {
    position_ += weite_;
    ++steps_;
    if (display_)
        display_->showNextStep(position_, text);
}

CreationReport runCreation(const CreationSwitches& s, const ModuleRegistry& registry,
                           StartProgress& progress) {
    CreationReport report;
    for (const CreationRow& row : creationTable()) {
        if (!rowApplies(row, s))
            continue;
        if (row.kind == CreationRow::Kind::Step) {
            progress.StartStep(row.text);
        } else if (registry.create(row.text)) {
            report.created << row.text;
        } else {
            report.missing << row.text;
        }
    }
    return report;
}

}  // namespace vx::shell
