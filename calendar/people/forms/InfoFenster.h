#pragma once

#include <memory>

class QWidget;

namespace vx::calendar {

class TDatenModulTermin;
class TDlgInfo;

// The info dialog, made at its first use and kept while this lives, put into the appointment
// module's window entries; and the infos window, made for each opening.
class InfoFenster {
public:
    explicit InfoFenster(TDatenModulTermin& modul);
    ~InfoFenster();
    InfoFenster(const InfoFenster&) = delete;
    InfoFenster& operator=(const InfoFenster&) = delete;

    // The infos window in `mode` + 1 (0: the received infos), shown modally.
    void ShowFormKontaktInfos(int mode, QWidget* parent = nullptr);
    TDlgInfo* dialog() const { return dialog_.get(); }

private:
    TDatenModulTermin& modul_;
    std::unique_ptr<TDlgInfo> dialog_;
};

}  // namespace vx::calendar
