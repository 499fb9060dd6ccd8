#pragma once

#include <QString>

namespace vx::printforms {

class FormInterpreter;
struct FormState;

// A sub-list's table number and whether its footer prints without records.
struct SubListNumber {
    int table = 0;
    bool always = false;
};

// Divides the form into areas and runs them: the main flow, headers and footers at a page
// change, the initialisation and the sub-lists of a record.
class AreaRunner {
public:
    static constexpr int MaxAreas = 20;

    explicit AreaRunner(FormInterpreter& in);

    void SetBereiche();
    void ResetFormularRun(bool full);
    void RunInitialisierung();
    void PrintBereich(int area);
    void PrintKopfBereich(int area);
    void PrintSeitenwechsel();
    // The groups of three areas whose footers are `first`, `first` + 3, ... below the area
    // count less `reserved`; `always` honours a footer's "A" flag.
    void PrintUnterlisten(int first = 6, int reserved = 0, bool always = true);
    bool CheckUnterlisteNummer(int currentTable, int subList);
    // The collected records in the order of their sort keys; keys below the minimum are
    // skipped but counted.
    void PrintSortiert();
    // The current article's bookings of the turnover table, as its caller restricted it: their
    // lead, one area each and their trailer; the article's trailer prints in any case.
    void PrintArtikelUmsatz();
    void ShowListeProgress(const QString& text);
    // The lines after the file-output line, which the channel prints at the end.
    QStringList controlArea() const;

private:
    void readFileOutputLine(const QString& line);
    bool validArea(int area);
    void runArea(int area, bool headFoot);
    QString separatorText(int area) const;
    SubListNumber GetUnterlistenNummer(int area);
    bool alwaysFlag(int area) const;
    FormInterpreter& in_;
    FormState& s_;
};

}  // namespace vx::printforms
